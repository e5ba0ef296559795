#include "engine/system/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture(Echo echo) : echo_(echo) {
    Log::PushCapture(this);
}

LogCapture::~LogCapture() {
    Log::RemoveCapture(this);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::size_t LogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [type](const LogEntry& e) { return e.type == type; }));
}

bool LogCapture::Contains(LogType type, std::string_view substring) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.type == type && e.message.find(substring) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void LogCapture::Record(LogEntry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
}

}  // namespace engine
