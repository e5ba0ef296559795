#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/system/Log.h"

namespace engine {

// Records log entries while it exists (RAII), mainly for tests. Captures nest: only the
// innermost live one records. Entries logged from any thread are recorded. By default the
// recorded entries are not echoed to stderr; pass Echo::On to see them as well.
class LogCapture {
public:
    enum class Echo { Off, On };

    explicit LogCapture(Echo echo = Echo::Off);
    ~LogCapture();

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy, so it stays valid while other threads keep logging.
    std::vector<LogEntry> Entries() const;
    std::size_t Count(LogType type) const;
    bool Contains(LogType type, std::string_view substring) const;
    void Clear();

    bool Echoes() const { return echo_ == Echo::On; }

private:
    friend class Log;
    void Record(LogEntry entry);

    Echo echo_;
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
