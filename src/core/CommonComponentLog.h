#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "core/Format.h"

namespace engine {
class Object;
}

namespace core::CommonComponent {

// Thresholds of the older log facade, in increasing verbosity.
enum class LogLevel : int32_t { Error = 0, Warning = 1, Info = 2 };

// An older log facade with a threshold of its own (Info by default): a message is written to
// the engine log, without any prefix, when the threshold is at or above its level. The
// Format forms fill composite format texts (see Format.h). The asserts do nothing.
class Log {
public:
    Log() = delete;

    static LogLevel Level();
    static void SetLevel(LogLevel level);

    static void Info(std::string_view message, const engine::Object* context = nullptr);
    static void Warning(std::string_view message, const engine::Object* context = nullptr);
    static void Error(std::string_view message, const engine::Object* context = nullptr);
    // The exception itself, under the same test as Error.
    static void Exception(const std::exception& e, const engine::Object* context = nullptr);

    template <class... Args>
    static void InfoFormat(std::string_view format, const Args&... args) {
        if (Writes(LogLevel::Info))
            Info(core::Format(format, args...));
    }
    template <class... Args>
    static void InfoFormat(const engine::Object* context, std::string_view format,
                           const Args&... args) {
        if (Writes(LogLevel::Info))
            Info(core::Format(format, args...), context);
    }
    template <class... Args>
    static void WarningFormat(std::string_view format, const Args&... args) {
        if (Writes(LogLevel::Warning))
            Warning(core::Format(format, args...));
    }
    template <class... Args>
    static void WarningFormat(const engine::Object* context, std::string_view format,
                              const Args&... args) {
        if (Writes(LogLevel::Warning))
            Warning(core::Format(format, args...), context);
    }
    template <class... Args>
    static void ErrorFormat(std::string_view format, const Args&... args) {
        if (Writes(LogLevel::Error))
            Error(core::Format(format, args...));
    }
    template <class... Args>
    static void ErrorFormat(const engine::Object* context, std::string_view format,
                            const Args&... args) {
        if (Writes(LogLevel::Error))
            Error(core::Format(format, args...), context);
    }

    static void Assert(bool) {}
    static void Assert(bool, const engine::Object*) {}
    static void Assert(bool, std::string_view) {}
    static void Assert(bool, std::string_view, const engine::Object*) {}
    template <class... Args>
    static void AssertFormat(bool, std::string_view, const Args&...) {}
    template <class... Args>
    static void AssertFormat(bool, const engine::Object*, std::string_view, const Args&...) {}

private:
    static bool Writes(LogLevel level) {
        return static_cast<int32_t>(Level()) >= static_cast<int32_t>(level);
    }
};

}  // namespace core::CommonComponent
