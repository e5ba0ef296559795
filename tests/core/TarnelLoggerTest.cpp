/*
 * Covers two logging front ends by capturing what reaches the engine log. The first gives each
 * class a logger and writes "level|type|message" if the call passes a minimum level and a type
 * filter. The second is a set of static functions with a threshold and no prefix. Level, filter
 * and threshold are static state, so the fixtures restore them and a test sets what it needs
 * before it logs.
 */
#include "core/TarnelLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CommonComponentLog.h"
#include "engine/object/Object.h"
#include "engine/system/LogCapture.h"

namespace loggertest {
// Empty classes that serve as logger keys. "Server" occurs in the first two names and not in the
// third, which the type filter test depends on.
class LocalServerService {};
class ServerServiceWrapper {};
class ClientService {};
}  // namespace loggertest

CORE_TYPE_NAME(loggertest::LocalServerService, "Vorrel.Kestrun.LocalServerService");
CORE_TYPE_NAME(loggertest::ServerServiceWrapper, "Vorrel.Kestrun.ServerServiceWrapper");
CORE_TYPE_NAME(loggertest::ClientService, "Vorrel.Kestrun.ClientService");

namespace {

using core::TarnelLogger;
using engine::LogEntry;
using engine::LogType;
using Level = TarnelLogger::LogLevel;

// Listed from least to most severe, in the order that the minimum level test assumes for the
// numeric values.
constexpr Level AllLevels[] = {Level::Trace, Level::Debug, Level::Info,
                               Level::Warn,  Level::Error, Level::Fatal};

// Calls the operation of the given level with a one-argument message.
void LogAt(const core::ILogger& logger, Level level) {
    // The message is the same at each level, so a captured line ends in "value 1" and differs just
    // in its level name and severity.
    switch (level) {
        case Level::Trace:
            return logger.Trace("value {0}", 1);
        case Level::Debug:
            return logger.Debug("value {0}", 1);
        case Level::Info:
            return logger.Info("value {0}", 1);
        case Level::Warn:
            return logger.Warn("value {0}", 1);
        case Level::Error:
            return logger.Error("value {0}", 1);
        case Level::Fatal:
            return logger.Fatal("value {0}", 1);
    }
}

// The reset before a test guarantees the default level and filter, and the one after it keeps a
// changed level from leaking into other tests in the same process.
class TarnelLoggerTest : public ::testing::Test {
protected:
    void SetUp() override { TarnelLogger::ResetForTests(); }
    void TearDown() override { TarnelLogger::ResetForTests(); }

    engine::LogCapture log_;
};

// Tries all 36 pairs of minimum and call level. With a minimum of Warn, for example, Warn, Error
// and Fatal each produce one entry and the three lower levels produce none.
TEST_F(TarnelLoggerTest, WritesOnlyAtOrAboveTheMinimumLevel) {
    const core::ILogger& logger = core::LoggerFor<loggertest::LocalServerService>();
    for (Level minimum : AllLevels) {
        TarnelLogger::SetLogLevel(minimum);
        for (Level call : AllLevels) {
            log_.Clear();
            LogAt(logger, call);
            // The expectation compares enumerator values, so a level inserted out of severity
            // order would break it.
            const bool written = static_cast<int>(call) >= static_cast<int>(minimum);
            EXPECT_EQ(log_.Entries().size(), written ? 1u : 0u)
                << "minimum " << TarnelLogger::LevelName(minimum) << ", call "
                << TarnelLogger::LevelName(call);
        }
    }
}

// No level is set here, so the result rests on the reset in SetUp: six calls leave two lines,
// Error and Fatal.
TEST_F(TarnelLoggerTest, DefaultLevelIsError) {
    const core::ILogger& logger = core::LoggerFor<loggertest::LocalServerService>();
    for (Level call : AllLevels)
        LogAt(logger, call);
    const std::vector<LogEntry> entries = log_.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "Error|Vorrel.Kestrun.LocalServerService|value 1");
    EXPECT_EQ(entries[1].message, "Fatal|Vorrel.Kestrun.LocalServerService|value 1");
}

TEST_F(TarnelLoggerTest, LinesCarryLevelTypeAndFilledMessageAtTheirSeverity) {
    // The default level would drop the first four rows, so the minimum is lowered first.
    TarnelLogger::SetLogLevel(Level::Trace);
    const core::ILogger& logger = core::LoggerFor<loggertest::LocalServerService>();
    const struct {
        Level level;
        LogType severity;
        const char* name;
    } cases[] = {
        {Level::Trace, LogType::Info, "Trace"},  {Level::Debug, LogType::Info, "Debug"},
        {Level::Info, LogType::Info, "Info"},    {Level::Warn, LogType::Warning, "Warn"},
        {Level::Error, LogType::Error, "Error"}, {Level::Fatal, LogType::Error, "Fatal"},
    };
    // Six levels share three severities. Trace, Debug and Info arrive as Info, and Fatal arrives
    // as Error, so the name at the start of the text is what tells them apart.
    for (const auto& c : cases) {
        log_.Clear();
        LogAt(logger, c.level);
        const std::vector<LogEntry> entries = log_.Entries();
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0].type, c.severity) << c.name;
        EXPECT_EQ(entries[0].message,
                  std::string(c.name) + "|Vorrel.Kestrun.LocalServerService|value 1");
    }
}

// The filter is matched against the full registered name. An empty filter lets everything through,
// and "server" matches nothing because the names have a capital S. The calls use Error so that
// they pass the default level.
TEST_F(TarnelLoggerTest, TypeFilterIsACaseSensitiveSubstring) {
    const struct {
        const char* filter;
        bool localServer, wrapper, client;
    } cases[] = {
        {"", true, true, true},
        {"Server", true, true, false},
        {"server", false, false, false},
        {"Vorrel.Kestrun.ClientService", false, false, true},
    };
    for (const auto& c : cases) {
        // Setting a filter replaces the one before it and also governs loggers that were already
        // created in an earlier row.
        TarnelLogger::SetTypeFilter(c.filter);
        log_.Clear();
        core::LoggerFor<loggertest::LocalServerService>().Error("a");
        core::LoggerFor<loggertest::ServerServiceWrapper>().Error("b");
        core::LoggerFor<loggertest::ClientService>().Error("c");
        // The separator is part of the search text, so a letter inside a type name cannot be taken
        // for the message.
        EXPECT_EQ(log_.Contains(LogType::Error, "|a"), c.localServer) << c.filter;
        EXPECT_EQ(log_.Contains(LogType::Error, "|b"), c.wrapper) << c.filter;
        EXPECT_EQ(log_.Contains(LogType::Error, "|c"), c.client) << c.filter;
    }
}

// A message that cannot be formatted is still written, with its raw text after the prefix. Nothing
// is filled in halfway: "{0} and {1}" with the single argument 5 keeps both placeholders.
TEST_F(TarnelLoggerTest, TextThatDoesNotFitItsArgumentsIsWrittenUnfilled) {
    const TarnelLogger logger("Vorrel.Test");
    const struct {
        const char* format;
        std::vector<core::FormatArg> args;
        const char* expected;
    } cases[] = {
        {"{0} and {1}", {5}, "Error|Vorrel.Test|{0} and {1}"},
        {"no args {0}", {}, "Error|Vorrel.Test|no args {0}"},
        {"open {", {1}, "Error|Vorrel.Test|open {"},
        {"close }", {1}, "Error|Vorrel.Test|close }"},
        {"{x}", {1}, "Error|Vorrel.Test|{x}"},
        {"{0:Q}", {1}, "Error|Vorrel.Test|{0:Q}"},
        // Text that fits is formatted, escaped braces included.
        {"{{literal}} {0}", {7}, "Error|Vorrel.Test|{literal} 7"},
        {"plain text", {}, "Error|Vorrel.Test|plain text"},
    };
    for (const auto& c : cases) {
        log_.Clear();
        // The number of arguments varies by row, so they are passed as a span. A bad format must
        // not throw, because logging would then break the code that calls it.
        EXPECT_NO_THROW(logger.Error(c.format, std::span<const core::FormatArg>(c.args)));
        const std::vector<LogEntry> entries = log_.Entries();
        ASSERT_EQ(entries.size(), 1u) << c.format;
        EXPECT_EQ(entries[0].type, LogType::Error);
        EXPECT_EQ(entries[0].message, c.expected);
    }
}

// Only the message goes through formatting. If the prefix were joined on first, the braces in the
// type name would be read as a placeholder and the argument would not be filled in.
TEST_F(TarnelLoggerTest, BracesInTheTypeNameStayLiteral) {
    const TarnelLogger logger("Outer::{lambda()#1}");
    logger.Error("n={0}", 3);
    ASSERT_EQ(log_.Entries().size(), 1u);
    EXPECT_EQ(log_.Entries()[0].message, "Error|Outer::{lambda()#1}|n=3");
}

// An exception is logged as its bare what() text under its own severity, yet it obeys the same
// level and type filter as ordinary messages.
TEST_F(TarnelLoggerTest, ExceptionsAreWrittenWithoutPrefixUnderTheLevelTest) {
    const core::ILogger& logger = core::LoggerFor<loggertest::LocalServerService>();
    logger.Error(std::runtime_error("disk full"));
    logger.Fatal(std::runtime_error("gone"));
    std::vector<LogEntry> entries = log_.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, LogType::Exception);
    EXPECT_EQ(entries[0].message, "disk full");
    EXPECT_EQ(entries[1].message, "gone");

    log_.Clear();
    // Error now lies below the minimum. The Fatal call further down passes the level but is
    // stopped by the filter, since the logger's type name does not contain "Client".
    TarnelLogger::SetLogLevel(Level::Fatal);
    logger.Error(std::runtime_error("hidden"));
    EXPECT_TRUE(log_.Entries().empty());
    TarnelLogger::SetTypeFilter("Client");
    logger.Fatal(std::runtime_error("filtered"));
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(TarnelLoggerTest, OneLoggerPerClassNamedByItsFullName) {
    const core::ILogger& a = core::LoggerFor<loggertest::ClientService>();
    const core::ILogger& b = core::LoggerFor<loggertest::ClientService>();
    // Equal addresses show that repeated requests share one logger, so a reference to it can be
    // kept. The cast below throws if the logger is of another concrete type.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(dynamic_cast<const TarnelLogger&>(a).TypeName(), "Vorrel.Kestrun.ClientService");
}

// The threshold is static, and the test leaves it changed if it stops early, so Info is restored
// here.
class CommonComponentLogTest : public ::testing::Test {
protected:
    void TearDown() override {
        core::CommonComponent::Log::SetLevel(core::CommonComponent::LogLevel::Info);
    }

    engine::LogCapture log_;
};

TEST_F(CommonComponentLogTest, ThresholdDecidesWhatIsWrittenWithoutPrefix) {
    using core::CommonComponent::Log;
    using Threshold = core::CommonComponent::LogLevel;
    // A threshold of -1 lies outside the named levels and silences everything, errors and
    // exceptions included.
    const struct {
        Threshold threshold;
        bool info, warning, error;
    } cases[] = {
        {Threshold::Info, true, true, true},
        {Threshold::Warning, false, true, true},
        {Threshold::Error, false, false, true},
        {static_cast<Threshold>(-1), false, false, false},
    };
    engine::Object context("Panel");
    for (const auto& c : cases) {
        Log::SetLevel(c.threshold);
        log_.Clear();
        Log::Info("i");
        Log::InfoFormat(&context, "i{0}", 2);
        Log::Warning("w", &context);
        Log::WarningFormat("w{0}", 2);
        Log::Error("e");
        Log::ErrorFormat("e{0}", 2);
        Log::Exception(std::runtime_error("x"));
        // Each severity is logged once as plain text and once formatted, hence two entries. The
        // exception is logged once and follows the error threshold.
        EXPECT_EQ(log_.Count(LogType::Info), c.info ? 2u : 0u);
        EXPECT_EQ(log_.Count(LogType::Warning), c.warning ? 2u : 0u);
        EXPECT_EQ(log_.Count(LogType::Error), c.error ? 2u : 0u);
        EXPECT_EQ(log_.Count(LogType::Exception), c.error ? 1u : 0u);
    }
    // The last row left everything silenced, so the threshold has to be raised again before the
    // next messages.
    Log::SetLevel(Threshold::Info);
    log_.Clear();
    Log::InfoFormat(&context, "gold {0}", 30);
    // Failed assertions write nothing even at the most permissive threshold, so the "gold 30" line
    // is the single entry. Its context name comes from the object passed as the first argument.
    Log::Assert(false, "ignored");
    Log::AssertFormat(false, "ignored {0}", 1);
    const std::vector<LogEntry> entries = log_.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "gold 30");
    EXPECT_EQ(entries[0].contextName, "Panel");
}

}  // namespace
