/*
 * Checks the mixed helpers of Utils: random picks, conversions, device calls, time and vector
 * arithmetic. Random tests seed the engine's generator first, so each run sees the same draws.
 * Device, screen and clock are state shared between tests, so the tests that change them use
 * fixtures that reset it. Most of the rest run through tables of inputs and expected results.
 */
#include "core/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TimeUtility.h"
#include "engine/math/Color.h"
#include "engine/system/Device.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Screen.h"

namespace {

using core::DateTime;
using core::DateTimeKind;
using core::Utils;
using engine::Vector3;

TEST(UtilsRandom, RandomOneOfEmptyAndSingleListsDoesNotDraw) {
    engine::Random::InitState(7);
    // Comparing the generator's state before and after shows that these calls consume no number,
    // so they can't shift the sequence that later draws receive. An empty list gives a
    // value-initialized element instead of failing.
    const engine::RandomState before = engine::Random::State();
    EXPECT_EQ(Utils::RandomOne(std::vector<int>{}), 0);
    const engine::Color none = Utils::RandomOne(std::vector<engine::Color>{});
    EXPECT_EQ(none.r + none.g + none.b + none.a, 0.0f);
    EXPECT_EQ(Utils::RandomOne(std::vector<std::string>{"only"}), "only");
    EXPECT_EQ(engine::Random::State(), before);
}

TEST(UtilsRandom, RandomOneReachesEveryElement) {
    engine::Random::InitState(11);
    const std::vector<int> list{10, 20, 30, 40};
    std::set<int> seen;
    // With 400 draws over four elements, missing one by chance is practically impossible, and the
    // seed makes the outcome repeatable.
    for (int i = 0; i < 400; ++i) {
        const int pick = Utils::RandomOne(list);
        ASSERT_NE(std::find(list.begin(), list.end(), pick), list.end());
        seen.insert(pick);
    }
    EXPECT_EQ(seen.size(), list.size());
}

TEST(UtilsRandom, RandomListCounts) {
    engine::Random::InitState(3);
    const std::vector<int> data{1, 2, 3, 4, 5};
    // Negative and zero counts give an empty list. Asking for 6 of 5 elements gives all 5, in
    // their original order, unlike a count equal to the size, which shuffles.
    const struct {
        int count;
        std::size_t expectedSize;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 3}, {5, 5}, {6, 5}};
    for (const auto& c : cases) {
        const std::vector<int> picked = Utils::RandomList(data, c.count);
        ASSERT_EQ(picked.size(), c.expectedSize) << c.count;
        std::set<int> distinct(picked.begin(), picked.end());
        EXPECT_EQ(distinct.size(), picked.size()) << "repeats for count " << c.count;
        for (int v : picked)
            EXPECT_NE(std::find(data.begin(), data.end(), v), data.end());
    }
    EXPECT_EQ(Utils::RandomList(data, 6), data);  // too few: the input as it is
}

TEST(UtilsRandom, RandomListOfAllIsAShuffleThatVaries) {
    engine::Random::InitState(5);
    const std::vector<int> data{1, 2, 3, 4, 5, 6};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) {
        std::vector<int> picked = Utils::RandomList(data, 6);
        // Stored before sorting, because sorting makes every pick equal to data. The sorted copy
        // then proves that nothing was lost or repeated. Six elements have 720 orders, so more
        // than 10 different ones in 50 tries is a modest demand.
        orders.insert(picked);
        std::sort(picked.begin(), picked.end());
        ASSERT_EQ(picked, data);
    }
    EXPECT_GT(orders.size(), 10u);
}

TEST(UtilsRandom, DrawsStayInTheirRanges) {
    engine::Random::InitState(9);
    for (int i = 0; i < 500; ++i) {
        const float r = Utils::Random01();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
        const Vector3 v = Utils::RangeVecture2();
        ASSERT_GE(v.x, -1.0f);
        ASSERT_LE(v.x, 1.0f);
        ASSERT_EQ(v.y, 0.0f);
        ASSERT_EQ(v.z, 0.0f);
        // The bounds are given with the larger one first, and the result must still lie between 2
        // and 5.
        const float w = Utils::RangeWithVet2({5.0f, 2.0f});
        ASSERT_GE(w, 2.0f);
        ASSERT_LE(w, 5.0f);
    }
}

TEST(UtilsDictionary, DictionarySortOrdersKeysAndKeepsValues) {
    core::Dictionary<int, std::string> input;
    input.Add(3, "c");
    input.Add(1, "a");
    input.Add(2, "b");
    auto keysOf = [](const core::Dictionary<int, std::string>& d) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& [k, v] : d)
            out.emplace_back(k, v);
        return out;
    };
    using Entries = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(keysOf(Utils::DictionarySort(input)), (Entries{{1, "a"}, {2, "b"}, {3, "c"}}));
    EXPECT_EQ(keysOf(Utils::DictionarySort(input, std::greater<int>())),
              (Entries{{3, "c"}, {2, "b"}, {1, "a"}}));
    // An integer comparator is read as a three-way result, not as true or false: for 3 and 1 it
    // returns 1 - 3 = -2, and the negative value puts 3 first. Read as a bool, both -2 and 2 would
    // mean true.
    EXPECT_EQ(keysOf(Utils::DictionarySort(input, [](int a, int b) { return b - a; })),
              (Entries{{3, "c"}, {2, "b"}, {1, "a"}}));
    // The dictionary iterates in insertion order, so this also shows that sorting builds a new
    // one.
    EXPECT_EQ(keysOf(input), (Entries{{3, "c"}, {1, "a"}, {2, "b"}}));  // unchanged
}

TEST(UtilsCalls, SafeInvokeSkipsMissingCallbacks) {
    int sum = 0;
    std::function<void(int, int)> add = [&](int a, int b) { sum += a + b; };
    Utils::SafeInvoke(add, 2, 3);
    // Calling an empty std::function directly would throw std::bad_function_call. Skipping it
    // keeps 8 out of the sum, which ends at 5 + 100.
    Utils::SafeInvoke(std::function<void(int, int)>(), 4, 4);
    void (*none)() = nullptr;
    Utils::SafeInvoke(none);
    Utils::SafeInvoke([&] { sum += 100; });
    EXPECT_EQ(sum, 105);
}

class UtilsDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Device::ResetForTests(); }
    void TearDown() override {
        // The hook is kept statically by Utils and would otherwise still decide about vibration in
        // later tests.
        Utils::SetVibrationSettingHook({});
        engine::Device::ResetForTests();
        engine::Screen::ResetForTests();
    }
    engine::LogCapture log_;
};

TEST_F(UtilsDeviceTest, VibrationFollowsTheSetting) {
    // Without a hook the phone stays still, just as with the switch off. The log lines are
    // expected in all three cases, so they are written whether or not the device vibrates.
    const struct {
        const char* name;
        std::function<bool()> hook;
        bool vibrates;
    } cases[] = {
        {"no hook", nullptr, false},
        {"switch off", [] { return false; }, false},
        {"switch on", [] { return true; }, true},
    };
    for (const auto& c : cases) {
        Utils::SetVibrationSettingHook(c.hook);
        engine::Device::ClearVibrationLog();
        log_.Clear();
        Utils::Vibrate();
        Utils::LongVibrate();
        // Has to be an ASSERT: front() on an empty list below would be undefined behaviour.
        ASSERT_FALSE(log_.Entries().empty()) << c.name;
        // Developer lines: at the debug level, not in an ordinary run's output.
        EXPECT_EQ(log_.Entries().front().message, "vibrate") << c.name;
        EXPECT_EQ(log_.Entries().front().type, engine::LogType::Debug) << c.name;
        EXPECT_TRUE(log_.Contains(engine::LogType::Debug, "LongVibrate")) << c.name;
        const std::vector<engine::VibrationKind> expected =
            c.vibrates ? std::vector{engine::VibrationKind::Short, engine::VibrationKind::Long}
                       : std::vector<engine::VibrationKind>{};
        EXPECT_EQ(engine::Device::VibrationLog(), expected) << c.name;
    }
}

TEST_F(UtilsDeviceTest, NetworkScreenAndSleep) {
    const struct {
        engine::NetworkReachability reachability;
        bool linked;
    } cases[] = {
        {engine::NetworkReachability::NotReachable, false},
        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {engine::NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (const auto& c : cases) {
        engine::Device::SetInternetReachability(c.reachability);
        EXPECT_EQ(Utils::NetworkLinkState(), c.linked);
    }

    EXPECT_EQ(Utils::ScreenFitScale(), 1.0f);
    engine::Screen::SetResolution(1500, 1624);
    EXPECT_FLOAT_EQ(Utils::ScreenFitScale(), 2.0f);

    // The argument says whether the screen may sleep: false keeps it awake, true hands the choice
    // back to the system setting.
    Utils::ScreenSleepTimeOut(false);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NeverSleep);
    Utils::ScreenSleepTimeOut(true);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::SystemSetting);
}

TEST(UtilsConvert, HexTexts) {
    EXPECT_EQ(Utils::ToHexString(-1), "ffffffff");
    EXPECT_EQ(Utils::ToHexString(255), "ff");
    EXPECT_EQ(Utils::ToHexString(0), "0");
    EXPECT_EQ(Utils::ToHexString(uint32_t{0xDEADBEEF}), "deadbeef");
    // Each lowercase 0x is removed, even two in a row, while the uppercase form stays.
    EXPECT_EQ(Utils::DeleteHexPrefix("0x10 0x0x20 0X30"), "10 20 0X30");

    // Spaces around the number and a lowercase prefix are accepted. Eight digits are taken as a
    // 32-bit pattern, so FFFFFFFF is -1 instead of an overflow, and leading zeros don't count
    // towards the size.
    const struct {
        const char* text;
        int32_t value;
    } ints[] = {{"0xff", 255},
                {"  ff  ", 255},
                {"FFFFFFFF", -1},
                {"0x7fffffff", INT32_MAX},
                {"00000000ff", 255}};
    for (const auto& c : ints)
        EXPECT_EQ(Utils::ToInt(c.text), c.value) << c.text;
    EXPECT_EQ(Utils::ToUInt("0xffffffff"), 0xFFFFFFFFu);

    // Malformed text and oversized numbers fail with different exception types: signs, inner
    // spaces and 0X are invalid arguments, while 100000000, which is 2^32, is out of range.
    for (const char* bad : {"", "0x", "xyz", "-1", "+1", "1 2", "0X1"})
        EXPECT_THROW(Utils::ToInt(bad), std::invalid_argument) << bad;
    EXPECT_THROW(Utils::ToUInt("100000000"), std::out_of_range);
}

TEST(UtilsConvert, BytesAndText) {
    EXPECT_EQ(Utils::ToByteArray("Az"), (std::vector<uint8_t>{'A', 'z'}));
    // The UTF-8 text is decoded first and each code point then becomes one byte: C3 A9 is U+00E9,
    // stored as E9.
    EXPECT_EQ(Utils::ToByteArray("\xC3\xA9"), (std::vector<uint8_t>{0xE9}));  // é is one byte
    EXPECT_THROW(Utils::ToByteArray("\xE2\x82\xAC"), std::invalid_argument);  // € is above 255
    EXPECT_THROW(Utils::ToByteArray("\xFF"), std::invalid_argument);

    const std::vector<uint8_t> euro{0xE2, 0x82, 0xAC};
    EXPECT_EQ(Utils::ToString(euro), "\xE2\x82\xAC");
    const std::vector<uint8_t> broken{'a', 0xFF, 'b', 0xE2, 0x82};
    // The stray FF and the cut-off sequence E2 82 each become one replacement character, EF BF BD.
    // The literal is split because the b would otherwise be read as another hex digit of \xBD.
    EXPECT_EQ(Utils::ToString(broken),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");

    const std::string secret = Utils::XOR_EncryptDecrypt("level 12", "key");
    // A function that returned its input unchanged would pass the round trip below, so the
    // difference is checked first.
    EXPECT_NE(secret, "level 12");
    EXPECT_EQ(Utils::XOR_EncryptDecrypt(secret, "key"), "level 12");
    EXPECT_THROW(Utils::XOR_EncryptDecrypt("x", ""), std::invalid_argument);
}

TEST(UtilsConvert, FixedPointShorts) {
    // The value is multiplied by 100 and cut towards zero, so -1.259 gives -125. 0.29f lies
    // slightly below 0.29: its float product rounds to 29, while a double product would stay under
    // 29 and be cut to 28. 40000 - 65536 gives the wrapped -25536, and NaN has a defined result of
    // 0.
    const struct {
        float value;
        int16_t twoDecimals;
        int16_t whole;
    } cases[] = {
        {1.25f, 125, 1},
        {-1.259f, -125, -1},
        {0.29f, 29, 0},
        {400.0f, -25536, 400},  // 40000 wraps to 16 bits
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::FloatToShort(c.value), c.twoDecimals) << c.value;
        EXPECT_EQ(Utils::FloatToShotNoPoint(c.value), c.whole) << c.value;
    }
    EXPECT_FLOAT_EQ(Utils::ShortToFloat(125), 1.25f);
    EXPECT_EQ(Utils::ShortToFloatNoPoint(-7), -7.0f);
    EXPECT_EQ(Utils::Max(-3, 4), 4);
    EXPECT_EQ(Utils::Min(-3, 4), -3);
}

class UtilsTimeTest : public ::testing::Test {
protected:
    void TearDown() override { core::TimeUtility::ResetClock(); }
};

TEST_F(UtilsTimeTest, UnixTimes) {
    EXPECT_EQ(Utils::ToDateTime(int64_t{86400 + 3600}), DateTime(1970, 1, 2, 1, 0, 0));
    EXPECT_EQ(Utils::ToDateTime(1.5), DateTime(1970, 1, 1, 0, 0, 1, 500));
    EXPECT_EQ(Utils::ToDateTime(0).Kind(), DateTimeKind::Unspecified);
    // One second before the start of year 1, which is -62135596800 in Unix time.
    EXPECT_THROW(Utils::ToDateTime(int64_t{-62135596801}), std::out_of_range);
    EXPECT_THROW(Utils::ToDateTime(std::nan("")), std::invalid_argument);

    const DateTime utc(2024, 1, 31, 6, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(Utils::ToUtcTime(utc), 1706680800);
    // The same instant as local time must give the same number, whatever time zone the machine
    // uses.
    EXPECT_EQ(Utils::ToUtcTime(utc.ToLocalTime()), 1706680800);
    EXPECT_EQ(Utils::FromUtcTime(1706680800), utc.ToLocalTime());
    EXPECT_EQ(Utils::FromUtcTime(1706680800).Kind(), DateTimeKind::Local);
    // Signed 32-bit seconds run out in January 2038, so a later date throws instead of wrapping.
    EXPECT_THROW(Utils::ToUtcTime(DateTime(2100, 1, 1, DateTimeKind::Utc)), std::overflow_error);

    core::TimeUtility::SetClockForTests(
        [] { return DateTime(1970, 1, 11, 23, 0, 0, DateTimeKind::Local); });
    // 10 days and 23 hours have passed since 1 January 1970, and the unfinished day isn't counted.
    EXPECT_EQ(Utils::DayCount(), 10);
}

TEST_F(UtilsTimeTest, RefillingCounter) {
    const DateTime nowUtc(2024, 1, 31, 6, 0, 0, DateTimeKind::Utc);
    core::TimeUtility::SetClockForTests([nowUtc] { return nowUtc.ToLocalTime(); });
    const int32_t now = Utils::CurrentUtcTime();
    // The stamps in the table are offsets from this value, so a wrong clock stops the test here.
    ASSERT_EQ(now, 1706680800);
    // Each whole period since the stamp adds one: 250 / 100 gives 2, so 1 becomes 3, while 99
    // seconds add nothing. The cap limits the refill but never lowers a count that already exceeds
    // it.
    const struct {
        int32_t stamp, resetTime, current, max, expected;
    } cases[] = {
        {now - 250, 100, 1, 5, 3},   // two whole periods
        {now - 1000, 100, 1, 5, 5},  // capped
        {now, 100, 7, 5, 7},         // already above the cap
        {now + 500, 100, 2, 5, 2},   // clock set back: nothing is taken away
        {now - 99, 100, 2, 5, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::GetIntervalGetStaCount(c.stamp, c.resetTime, c.current, c.max), c.expected)
            << c.stamp - now;
    // A period of zero would mean dividing by zero.
    EXPECT_THROW(Utils::GetIntervalGetStaCount(now - 10, 0, 1, 5), std::invalid_argument);
}

TEST(UtilsVectors, ComparisonsAndProducts) {
    // V3Equal allows a small difference, here 0.005 but not 0.02. FloatCompare allows none:
    // nextafter yields the closest float above 0.5, and it already counts as different.
    EXPECT_TRUE(Utils::V3Equal({1, 2, 3}, {1.005f, 2, 3}));
    EXPECT_FALSE(Utils::V3Equal({1, 2, 3}, {1.02f, 2, 3}));
    EXPECT_TRUE(Utils::FloatCompare(0.5f, 0.5f));
    EXPECT_FALSE(Utils::FloatCompare(0.5f, std::nextafter(0.5f, 1.0f)));
    const Vector3 product = Utils::VectureMultiply({1, 2, 3}, {4, -5, 0.5f});
    EXPECT_EQ(product, Vector3(4, -10, 1.5f));
    // The power applies to the size and the sign is put back, so -2 squared gives -4.
    const Vector3 powered = Utils::Pow({-2, 3, 0}, 2);
    EXPECT_EQ(powered, Vector3(-4, 9, 0));
    const engine::Matrix4x4 m = Utils::TranslationMatrix({1, 2, 3});
    EXPECT_EQ(m.MultiplyPoint3x4({1, 1, 1}), Vector3(2, 3, 4));
    EXPECT_EQ(Utils::IdentityMatrix.MultiplyPoint3x4({1, 1, 1}), Vector3(1, 1, 1));
}

TEST(UtilsVectors, Angles) {
    // Degrees run counterclockwise from the positive x axis in the x-y plane. The axis itself is
    // reported as 360, not 0.
    const struct {
        Vector3 dir;
        float degrees;
    } dirs[] = {
        {{0, 1, 0}, 90}, {{-1, 0, 0}, 180}, {{0, -1, 0}, 270}, {{1, 1, 0}, 45}, {{1, 0, 0}, 360}};
    for (const auto& c : dirs)
        EXPECT_NEAR(Utils::Dir2Angle(c.dir), c.degrees, 1e-3f) << c.degrees;

    // The angle is signed by the turning direction, so swapping the arguments flips it; opposite
    // vectors give +180.
    EXPECT_NEAR(Utils::AngleFromVecture(Vector3::Forward(), Vector3::Right()), 90.0f, 1e-3f);
    EXPECT_NEAR(Utils::AngleFromVecture(Vector3::Right(), Vector3::Forward()), -90.0f, 1e-3f);
    EXPECT_NEAR(Utils::AngleFromVecture(Vector3::Forward(), Vector3::Back()), 180.0f, 1e-3f);
}

}  // namespace
