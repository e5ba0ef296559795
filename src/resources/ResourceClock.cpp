/*
 * Returns ticks from a test source if one is set, otherwise from one stopwatch started by the
 * first call that needs it, so readings are useful only as differences.
 */
#include "resources/ResourceClock.h"

#include "engine/system/Stopwatch.h"

namespace resources {

namespace {

std::function<int64_t()>& TickSource() {
    static std::function<int64_t()> source;
    return source;
}

}  // namespace

int64_t ResourceClock::Now() {
    if (const auto& source = TickSource())
        return source();
    static const engine::Stopwatch stopwatch = engine::Stopwatch::StartNew();
    return stopwatch.ElapsedTicks();
}

void ResourceClock::SetTickSourceForTests(std::function<int64_t()> source) {
    TickSource() = std::move(source);
}

}  // namespace resources
