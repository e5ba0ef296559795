/*
 * Filters log lines by level and class name, and passes the rest to the engine log. The leveled
 * text calls meet in Write, which checks the filters before building the line, so a suppressed
 * line costs no formatting. Exceptions go through WriteException with the same check. The level
 * and the name filter are shared by all loggers in the process.
 */
#include "core/TarnelLogger.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "core/Format.h"
#include "engine/system/Log.h"

namespace core {

namespace {

using LogLevel = TarnelLogger::LogLevel;

std::atomic<LogLevel>& Level() {
    // A function-local static is built on first use, so logging also works while statics of other
    // files are still being constructed.
    static std::atomic<LogLevel> level{LogLevel::Error};
    return level;
}

// The filter is set at start-up (and by tests); the mutex keeps a change from another
// thread from tearing the text while a line is being filtered.
struct TypeFilterState {
    std::mutex mutex;
    std::string filter;
};

TypeFilterState& Filter() {
    static TypeFilterState state;
    return state;
}

engine::LogType SeverityOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warn:
            return engine::LogType::Warning;
        case LogLevel::Error:
        case LogLevel::Fatal:
            return engine::LogType::Error;
        // Takes Trace, Debug and Info, and a value outside the enum as well.
        default:
            return engine::LogType::Info;
    }
}

// Braces of the prefix parts are doubled, so the prefix comes out as it is when the whole
// line is formatted with the caller's arguments.
std::string EscapeBraces(std::string_view text) {
    // For example, "Box{T}" becomes "Box{{T}}", which formatting turns back into "Box{T}".
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '{' || c == '}')
            out += c;
    }
    return out;
}

}  // namespace

TarnelLogger::TarnelLogger(std::string typeName) : typeName_(std::move(typeName)) {}

TarnelLogger::LogLevel TarnelLogger::GetLogLevel() {
    // Relaxed order is enough because the level guards no other data; another thread may just see
    // a change a little later.
    return Level().load(std::memory_order_relaxed);
}

void TarnelLogger::SetLogLevel(LogLevel level) {
    Level().store(level, std::memory_order_relaxed);
}

std::string TarnelLogger::GetTypeFilter() {
    std::lock_guard lock(Filter().mutex);
    // The copy is made while the lock is still held, so the caller's string is independent of
    // later changes.
    return Filter().filter;
}

void TarnelLogger::SetTypeFilter(std::string filter) {
    std::lock_guard lock(Filter().mutex);
    Filter().filter = std::move(filter);
}

void TarnelLogger::ResetForTests() {
    SetLogLevel(LogLevel::Error);
    SetTypeFilter({});
}

std::string_view TarnelLogger::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return "Trace";
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warn:
            return "Warn";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Fatal:
            return "Fatal";
    }
    // Reached only by a number cast to LogLevel that matches no enumerator.
    return "Unknown";
}

bool TarnelLogger::PassesTypeFilter() const {
    std::lock_guard lock(Filter().mutex);
    // This is a reference into the shared state, valid to read only under the lock above.
    const std::string& filter = Filter().filter;
    // A plain substring test: "Kestrun" lets "Vorrel.Kestrun.LocalServerService" through.
    return filter.empty() || typeName_.find(filter) != std::string::npos;
}

bool TarnelLogger::IsWritten(LogLevel level) const {
    // The level comes first, so a line below the minimum is dropped without taking the mutex. With
    // the minimum at Error (4), Warn fails because 4 <= 3 is false.
    return GetLogLevel() <= level && PassesTypeFilter();
}

std::string TarnelLogger::BuildLine(LogLevel level, std::string_view format,
                                    std::span<const FormatArg> args) const {
    const std::string_view name = LevelName(level);
    // Prefix and caller text are formatted in one pass. The escaped prefix adds no placeholders,
    // so {0} still means the caller's first argument. The fallback at the end uses the unescaped
    // parts, since no formatting pass would undo the doubled braces.
    std::string line = EscapeBraces(name) + "|" + EscapeBraces(typeName_) + "|";
    line += format;
    try {
        if (std::optional<std::string> filled = TryFormatArgs(line, args))
            return std::move(*filled);
    } catch (const std::exception&) {
        // Formatting must never fail the caller; fall through to the unfilled line.
    }
    // The caller's text does not fit its arguments: keep it unfilled.
    return std::string(name) + "|" + typeName_ + "|" + std::string(format);
}

void TarnelLogger::Write(LogLevel level, std::string_view format,
                         std::span<const FormatArg> args) const {
    if (!IsWritten(level))
        return;
    engine::Log::Write(SeverityOf(level), BuildLine(level, format, args));
}

void TarnelLogger::WriteException(LogLevel level, const std::exception& e) const {
    if (!IsWritten(level))
        return;
    // The level decides only whether the exception is written; it is not passed on, so Error and
    // Fatal make the same call here.
    engine::Log::Exception(e);
}

void TarnelLogger::Trace(std::string_view format, std::span<const FormatArg> args) const {
    Write(LogLevel::Trace, format, args);
}
void TarnelLogger::Info(std::string_view format, std::span<const FormatArg> args) const {
    Write(LogLevel::Info, format, args);
}
void TarnelLogger::Debug(std::string_view format, std::span<const FormatArg> args) const {
    Write(LogLevel::Debug, format, args);
}
void TarnelLogger::Warn(std::string_view format, std::span<const FormatArg> args) const {
    Write(LogLevel::Warn, format, args);
}
void TarnelLogger::Error(std::string_view format, std::span<const FormatArg> args) const {
    Write(LogLevel::Error, format, args);
}
void TarnelLogger::Fatal(std::string_view format, std::span<const FormatArg> args) const {
    Write(LogLevel::Fatal, format, args);
}
void TarnelLogger::Error(const std::exception& e) const {
    WriteException(LogLevel::Error, e);
}
void TarnelLogger::Fatal(const std::exception& e) const {
    WriteException(LogLevel::Fatal, e);
}

}  // namespace core
