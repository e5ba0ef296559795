/*
 * Drops messages that the current threshold does not let through and passes the rest to the engine
 * log unchanged. The writers all ask Writes, which reads through Level the one value that SetLevel
 * stores for the whole process.
 */
#include "core/CommonComponentLog.h"

#include <atomic>

#include "engine/system/Log.h"

namespace core::CommonComponent {

namespace {

// Built on first use, so a call during static initialisation already finds the Info default.
// Relaxed access suffices because the level guards no other data.
std::atomic<LogLevel>& Threshold() {
    static std::atomic<LogLevel> level{LogLevel::Info};
    return level;
}

}  // namespace

LogLevel Log::Level() {
    return Threshold().load(std::memory_order_relaxed);
}

void Log::SetLevel(LogLevel level) {
    Threshold().store(level, std::memory_order_relaxed);
}

void Log::Info(std::string_view message, const engine::Object* context) {
    if (Writes(LogLevel::Info))
        engine::Log::Info(message, context);
}

void Log::Warning(std::string_view message, const engine::Object* context) {
    if (Writes(LogLevel::Warning))
        engine::Log::Warning(message, context);
}

void Log::Error(std::string_view message, const engine::Object* context) {
    if (Writes(LogLevel::Error))
        engine::Log::Error(message, context);
}

void Log::Exception(const std::exception& e, const engine::Object* context) {
    if (Writes(LogLevel::Error))
        engine::Log::Exception(e, context);
}

}  // namespace core::CommonComponent
