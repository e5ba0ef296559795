#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Object;
class LogCapture;

// Severities in increasing order; the echo level compares against this order.
// Debug lines are for a developer following a run; they are not echoed unless asked for.
enum class LogType { Debug, Info, Warning, Error, Exception };

std::string_view LogTypeName(LogType type);

// One log message. The context object is copied at log time (name and id), so an entry
// never refers to an object that may be gone by the time the entry is read.
struct LogEntry {
    LogType type = LogType::Info;
    std::string message;
    std::string contextName;
    int32_t contextId = 0;  // 0 when no context was given
};

// The engine log. Every entry goes to the innermost live LogCapture if there is one,
// otherwise it is echoed to stderr as one line: "[Warning] message (context: Name)".
// All functions are safe to call from any thread.
class Log {
public:
    static void Debug(std::string_view message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Exception(const std::exception& e, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    // Entries below this level are not echoed to stderr (they are still captured).
    static void SetEchoLevel(LogType minimum);
    static LogType EchoLevel();
    // Turns the stderr echo off entirely (captures still record).
    static void SetEchoEnabled(bool enabled);
    static bool EchoEnabled();

    // Back to the defaults: echo on, level Info. Live captures are left alone.
    static void ResetForTests();

    // The line written to stderr for an entry, without the trailing newline.
    static std::string FormatLine(const LogEntry& entry);

private:
    friend class LogCapture;
    static void PushCapture(LogCapture* capture);
    static void RemoveCapture(LogCapture* capture);
};

}  // namespace engine
