#pragma once

#include <array>
#include <exception>
#include <span>
#include <string_view>

#include "core/FormatArg.h"

namespace core {

// The service layer's leveled logger. A call takes a composite format text ("{0}", see
// Format.h) and zero or more arguments; the implementation decides whether the level is
// written and how the line looks. The variadic forms box their arguments and call the
// virtual forms, so callers simply write logger.Error("No item {0}", id).
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void Trace(std::string_view format, std::span<const FormatArg> args) const = 0;
    virtual void Info(std::string_view format, std::span<const FormatArg> args) const = 0;
    virtual void Debug(std::string_view format, std::span<const FormatArg> args) const = 0;
    virtual void Warn(std::string_view format, std::span<const FormatArg> args) const = 0;
    virtual void Error(std::string_view format, std::span<const FormatArg> args) const = 0;
    virtual void Fatal(std::string_view format, std::span<const FormatArg> args) const = 0;
    virtual void Error(const std::exception& e) const = 0;
    virtual void Fatal(const std::exception& e) const = 0;

    template <class... Args>
    void Trace(std::string_view format, const Args&... args) const {
        const std::array<FormatArg, sizeof...(Args)> boxed{FormatArg(args)...};
        Trace(format, std::span<const FormatArg>(boxed));
    }
    template <class... Args>
    void Info(std::string_view format, const Args&... args) const {
        const std::array<FormatArg, sizeof...(Args)> boxed{FormatArg(args)...};
        Info(format, std::span<const FormatArg>(boxed));
    }
    template <class... Args>
    void Debug(std::string_view format, const Args&... args) const {
        const std::array<FormatArg, sizeof...(Args)> boxed{FormatArg(args)...};
        Debug(format, std::span<const FormatArg>(boxed));
    }
    template <class... Args>
    void Warn(std::string_view format, const Args&... args) const {
        const std::array<FormatArg, sizeof...(Args)> boxed{FormatArg(args)...};
        Warn(format, std::span<const FormatArg>(boxed));
    }
    template <class... Args>
    void Error(std::string_view format, const Args&... args) const {
        const std::array<FormatArg, sizeof...(Args)> boxed{FormatArg(args)...};
        Error(format, std::span<const FormatArg>(boxed));
    }
    template <class... Args>
    void Fatal(std::string_view format, const Args&... args) const {
        const std::array<FormatArg, sizeof...(Args)> boxed{FormatArg(args)...};
        Fatal(format, std::span<const FormatArg>(boxed));
    }
};

}  // namespace core
