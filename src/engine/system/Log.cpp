#include "engine/system/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/object/Object.h"
#include "engine/system/LogCapture.h"

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;  // guards captures and serialises stderr lines
    std::vector<LogCapture*> captures;
    std::atomic<LogType> echoLevel{LogType::Info};
    std::atomic<bool> echoEnabled{true};
};

LogState& State() {
    static LogState state;
    return state;
}

bool ShouldEcho(LogType type) {
    const LogState& state = State();
    return state.echoEnabled.load() && type >= state.echoLevel.load();
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Debug:
            return "Debug";
        case LogType::Info:
            return "Info";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
    }
    return "Unknown";
}

void Log::Debug(std::string_view message, const Object* context) {
    Write(LogType::Debug, message, context);
}

void Log::Info(std::string_view message, const Object* context) {
    Write(LogType::Info, message, context);
}

void Log::Warning(std::string_view message, const Object* context) {
    Write(LogType::Warning, message, context);
}

void Log::Error(std::string_view message, const Object* context) {
    Write(LogType::Error, message, context);
}

void Log::Exception(const std::exception& e, const Object* context) {
    Write(LogType::Exception, e.what(), context);
}

void Log::Write(LogType type, std::string_view message, const Object* context) {
    LogEntry entry{type, std::string(message), {}, 0};
    if (context) {
        entry.contextName = context->Name();
        entry.contextId = context->InstanceId();
    }

    LogState& state = State();
    std::lock_guard lock(state.mutex);
    LogCapture* capture = state.captures.empty() ? nullptr : state.captures.back();
    if (ShouldEcho(type) && (!capture || capture->Echoes())) {
        const std::string line = FormatLine(entry) + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (capture) {
        capture->Record(std::move(entry));
    }
}

std::string Log::FormatLine(const LogEntry& entry) {
    std::string line;
    line.reserve(entry.message.size() + entry.contextName.size() + 24);
    line += '[';
    line += LogTypeName(entry.type);
    line += "] ";
    line += entry.message;
    if (!entry.contextName.empty()) {
        line += " (context: ";
        line += entry.contextName;
        line += ')';
    }
    return line;
}

void Log::SetEchoLevel(LogType minimum) {
    State().echoLevel.store(minimum);
}

LogType Log::EchoLevel() {
    return State().echoLevel.load();
}

void Log::SetEchoEnabled(bool enabled) {
    State().echoEnabled.store(enabled);
}

bool Log::EchoEnabled() {
    return State().echoEnabled.load();
}

void Log::ResetForTests() {
    SetEchoLevel(LogType::Info);
    SetEchoEnabled(true);
}

void Log::PushCapture(LogCapture* capture) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(capture);
}

void Log::RemoveCapture(LogCapture* capture) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Usually the last one; captures destroyed out of order are removed where they are.
    auto it = std::find(state.captures.rbegin(), state.captures.rend(), capture);
    if (it != state.captures.rend()) {
        state.captures.erase(std::next(it).base());
    }
}

}  // namespace engine
