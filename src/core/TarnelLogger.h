#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "core/FormatArg.h"
#include "core/ILogger.h"
#include "core/TypeName.h"

namespace core {

// The leveled logger of the service layer. Each owning class keeps one, made for the class
// (see LoggerFor), which stamps every line with the level's name and the class's full name:
// "Error|Vorrel.Kestrun.LocalServerService|No item 12". One process-wide minimum level
// (Error unless changed) and one process-wide class-name filter decide what is written;
// lines go to the engine log at the matching severity (Trace, Debug and Info as
// information, Warn as a warning, Error and Fatal as errors, exceptions as exceptions).
//
// A format text that does not fit its arguments never fails the caller: the line is
// written with its prefix and the caller's text as it was given.
class TarnelLogger final : public ILogger {
public:
    enum class LogLevel : int32_t {
        Trace = 0,
        Debug = 1,
        Info = 2,
        Warn = 3,
        Error = 4,
        Fatal = 5
    };

    // `typeName` is the owner's full name, e.g. "Vorrel.Kestrun.LocalServerService".
    explicit TarnelLogger(std::string typeName);

    // A logger for the class Owner, named by core::TypeName<Owner>().
    template <class Owner>
    static TarnelLogger For() {
        return TarnelLogger(std::string(::core::TypeName<Owner>()));
    }

    const std::string& TypeName() const { return typeName_; }

    // The minimum level that is written (Error by default).
    static LogLevel GetLogLevel();
    static void SetLogLevel(LogLevel level);
    // When not empty, only loggers whose type name contains this text (exact case) write.
    static std::string GetTypeFilter();
    static void SetTypeFilter(std::string filter);
    // Back to level Error and no filter.
    static void ResetForTests();

    // "Trace", "Debug", "Info", "Warn", "Error" or "Fatal".
    static std::string_view LevelName(LogLevel level);

    using ILogger::Debug;
    using ILogger::Error;
    using ILogger::Fatal;
    using ILogger::Info;
    using ILogger::Trace;
    using ILogger::Warn;

    void Trace(std::string_view format, std::span<const FormatArg> args) const override;
    void Info(std::string_view format, std::span<const FormatArg> args) const override;
    void Debug(std::string_view format, std::span<const FormatArg> args) const override;
    void Warn(std::string_view format, std::span<const FormatArg> args) const override;
    void Error(std::string_view format, std::span<const FormatArg> args) const override;
    void Fatal(std::string_view format, std::span<const FormatArg> args) const override;
    // The exception itself is written, without the level and class prefix.
    void Error(const std::exception& e) const override;
    void Fatal(const std::exception& e) const override;

private:
    bool IsWritten(LogLevel level) const;
    bool PassesTypeFilter() const;
    std::string BuildLine(LogLevel level, std::string_view format,
                          std::span<const FormatArg> args) const;
    void Write(LogLevel level, std::string_view format, std::span<const FormatArg> args) const;
    void WriteException(LogLevel level, const std::exception& e) const;

    std::string typeName_;
};

// The one logger of the class Owner, made on first use and kept for the run:
//     static const core::ILogger& logger = core::LoggerFor<LocalServerService>();
template <class Owner>
const ILogger& LoggerFor() {
    static const TarnelLogger logger = TarnelLogger::For<Owner>();
    return logger;
}

}  // namespace core
