/*
 * Lets two threads convert a shared sample and a record of their own at the same time, and
 * compares the results with values fixed beforehand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "JsonTestTypes.h"
#include "core/JsonExtension.h"

namespace {

using core::JsonExtension;

// The save worker writes documents while the main thread reads and writes others: each
// thread's results must be exactly what a lone thread gets.
TEST(JsonExtensionThread, TwoThreadsSerialiseAtOnce) {
    const jsontest::Record sample = jsontest::SampleRecord();
    const std::string expectedJson = JsonExtension::ToJson(sample);
    const std::vector<uint8_t> expectedBson = JsonExtension::ToBson(sample);

    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    // The sample is only read, so both threads may share it. Each own record has a different
    // level, so results mixed between threads would show.
    auto work = [&](int seed) {
        jsontest::Record mine = jsontest::SampleRecord();
        mine.level = seed;
        const std::string mineJson = JsonExtension::ToJson(mine);
        ++ready;
        // Spins until both threads have arrived, so that their loops overlap.
        while (ready.load() < 2) {
        }
        for (int i = 0; i < 300; ++i) {
            // The chain stops at its first mismatch, so failures counts failed rounds, not failed
            // conversions.
            if (JsonExtension::ToJson(sample) != expectedJson ||
                JsonExtension::ToBson(sample) != expectedBson ||
                !jsontest::SameRecord(JsonExtension::FromJson<jsontest::Record>(mineJson), mine) ||
                !jsontest::SameRecord(JsonExtension::Clone(mine), mine))
                ++failures;
        }
    };
    std::thread first(work, 1);
    std::thread second(work, 2);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
