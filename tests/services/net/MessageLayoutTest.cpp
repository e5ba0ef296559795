/*
 * Sends sample arguments through the message layouts of four tuples and checks that the same
 * values, and only their bytes, come back; it also tests how network objects get their ids.
 * RoundTripAll walks a tuple, RoundTrip writes and reads one layout, Sample supplies the arguments
 * and Shown turns both sides into text to compare. The ids of one tuple share a set, so a repeated
 * id is found. The key test puts its own random source into NetworkObjectUtility and must take it
 * out again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/JsonExtension.h"
#include "services/net/ClientServiceMessages.h"
#include "services/net/NetworkObjectUtility.h"
#include "services/net/ServerNetworkServiceMessages.h"
#include "services/net/ServerServiceMessages.h"
#include "services/online/ClientNetworkServiceMessages.h"

namespace {

template <class T>
inline constexpr bool IsShared = false;
template <class T>
inline constexpr bool IsShared<std::shared_ptr<T>> = true;

// A value of each argument type that is not its default, so a lost argument shows.
template <class T>
T Sample(int seed) {
    if constexpr (std::is_same_v<T, bool>) {
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // Even seeds give 1 and odd seeds 2, so the enumerator with value 0 is not used.
        return static_cast<T>(1 + seed % 2);
    } else if constexpr (std::is_integral_v<T>) {
        // A narrow type keeps the low bits: in 8 bits 1000 becomes 232, and a seed of 24 would be
        // the first to give 0.
        return static_cast<T>(1000 + seed);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "text " + std::to_string(seed);
    } else if constexpr (std::is_same_v<T, core::DateTime>) {
        return core::DateTime(2026, 12, 28, 7, 30, seed % 60, core::DateTimeKind::Utc);
    } else if constexpr (std::is_same_v<T, std::shared_ptr<data::NetBuffer>>) {
        auto push = std::make_shared<data::NetBuffer>();
        push->WriteInt32(-seed);
        push->WriteByte(5);
        return push;
    } else if constexpr (std::is_same_v<T, std::shared_ptr<const services::RankDataMessage>>) {
        // This branch must stand before the last one, which would also accept the type but leave
        // localPlayerItem as a default message has it.
        auto ranking = std::make_shared<services::RankDataMessage>();
        ranking->localPlayerItem = std::make_shared<data::RankItemData>();
        return ranking;
    } else {
        // A type without a branch of its own stops the build here unless it is a shared_ptr. Const
        // is removed so that a shared_ptr<const X> can be made from a plain X.
        static_assert(IsShared<T>);
        return std::make_shared<std::remove_const_t<typename T::element_type>>();
    }
}

template <class T>
std::string Shown(const T& value) {
    if constexpr (std::is_same_v<T, std::shared_ptr<data::NetBuffer>>) {
        // Reading moves the buffer's position, so the bits are taken from a copy and the compared
        // value stays as it was.
        data::NetBuffer rest = *value;
        std::string bits;
        while (rest.BitsRemaining() > 0)
            bits += rest.ReadBits(1) ? '1' : '0';
        return bits;
    } else if constexpr (IsShared<T>) {
        return value ? core::JsonExtension::ToJson(*value) : "null";
    } else if constexpr (std::is_same_v<T, core::DateTime>) {
        // The kind is shown beside the ticks, because two times with equal ticks can still differ
        // in it.
        return std::to_string(value.Ticks()) + "/" + std::to_string(static_cast<int>(value.Kind()));
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        return std::to_string(static_cast<int64_t>(value));
    } else {
        return value;
    }
}

template <class Layout>
void RoundTrip(std::set<uint16_t>& ids) {
    using Args = typename Layout::Arguments;
    // The position of an argument is its seed: two int arguments in places 0 and 1 become 1000 and
    // 1001, so a layout that swaps them fails.
    Args sent = [] {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return Args{Sample<std::tuple_element_t<I, Args>>(static_cast<int>(I))...};
        }
        (std::make_index_sequence<std::tuple_size_v<Args>>());
    }();
    data::NetBuffer message;
    std::apply([&](const auto&... args) { Layout::Write(message, args...); }, sent);
    data::NetBuffer received(message.Data());
    ASSERT_EQ(received.ReadUInt16(), Layout::id);
    Args read = Layout::Read(received);
    std::vector<std::string> shownRead, shownSent;
    std::apply([&](const auto&... v) { (shownRead.push_back(Shown(v)), ...); }, read);
    std::apply([&](const auto&... v) { (shownSent.push_back(Shown(v)), ...); }, sent);
    EXPECT_EQ(shownRead, shownSent) << "message " << Layout::id;
    // The data is whole bytes, so up to 7 padding bits may remain: 17 written bits fill three
    // bytes and leave 7.
    EXPECT_LT(received.BitsRemaining(), 8u) << "message " << Layout::id << " left bytes unread";
    EXPECT_TRUE(ids.insert(Layout::id).second) << "id " << Layout::id << " twice";
}

template <class Tuple>
std::size_t RoundTripAll() {
    std::set<uint16_t> ids;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (..., [&] {
            using Layout = std::tuple_element_t<I, Tuple>;
            // A void entry in the tuple has no layout; it is passed over and not counted.
            if constexpr (!std::is_void_v<Layout>)
                RoundTrip<Layout>(ids);
        }());
    }
    (std::make_index_sequence<std::tuple_size_v<Tuple>>());
    // A layout whose id does not match returns before its insert, so it lowers this count as well.
    return ids.size();
}

TEST(MessageLayoutTest, EveryRequestAndReplyRoundTripsWithItsId) {
    EXPECT_EQ(RoundTripAll<services::net::server_service::All>(), 35u);
    EXPECT_EQ(RoundTripAll<services::net::server_network_service::All>(), 26u);
    EXPECT_EQ(RoundTripAll<services::net::client_service::All>(), 47u);
    EXPECT_EQ(RoundTripAll<services::net::client_network_service::All>(), 20u);
}

TEST(MessageLayoutTest, ModifyMoneyIsItsIdAndTwoInts) {
    data::NetBuffer message;
    services::net::server_service::ModifyMoney::Write(message, data::CurrencyType::Diamond, -30);
    EXPECT_EQ(message.LengthBits(), 16u + 32u + 32u);
    EXPECT_EQ(message.ReadUInt16(), 47542);
    // Diamond travels as its numeric value, 1.
    EXPECT_EQ(message.ReadInt32(), 1);
    EXPECT_EQ(message.ReadInt32(), -30);
}

TEST(NetworkObjectUtilityTest, KeysAreFreshNonZero31BitValuesOrFailAfterTenDraws) {
    using services::net::NetworkObjectUtility;
    std::vector<int32_t> draws{0, -5, 7, 9};
    std::size_t next = 0;
    int count = 0;
    NetworkObjectUtility::SetRandomSource([&] {
        ++count;
        return draws[next++ % draws.size()];
    });
    // 0 is refused; -5 loses its top bit; 7 is used.
    const std::vector<int32_t> used{7, 0x7FFFFFFB & -5};
    const std::set<int32_t> more{};
    // The draws run 0, -5, 7, 9: 0 is refused, -5 becomes 2147483643, which is in use like 7, so 9
    // is the answer.
    EXPECT_EQ(NetworkObjectUtility::GenerateKey(used, more), 9);
    next = 0;
    EXPECT_EQ(NetworkObjectUtility::GenerateKey(), 0x7FFFFFFF & -5);

    count = 0;
    // These are all the keys the draws can give, so the four values go round until the tenth draw
    // and the call throws.
    const std::set<int32_t> everything{7, 9, 0x7FFFFFFF & -5};
    try {
        NetworkObjectUtility::GenerateKey(everything);
        ADD_FAILURE() << "a key was found";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Key generation failed");
    }
    EXPECT_EQ(count, 10);
    // The lambda refers to locals of this test and must not stay installed after they are gone.
    NetworkObjectUtility::SetRandomSource(nullptr);
}

struct Unit : services::net::INetworkObject {
    int32_t id = 0;
    int32_t InstanceID() const override { return id; }
    void SetInstanceID(int32_t value) override { id = value; }
};

TEST(NetworkObjectUtilityTest, ObjectsAreMadeWithTheirIdAndFiledAgainUnderIt) {
    using services::net::NetworkObjectUtility;
    core::Dictionary<int32_t, std::shared_ptr<Unit>> units;
    // The keys 1 and 2 differ from the ids on purpose, so the rebuild has to move both entries.
    // The expected order 30, 10 is that of insertion, not of size.
    units.Add(1, NetworkObjectUtility::CreateObject<Unit>(30));
    units.Add(2, NetworkObjectUtility::CreateObject<Unit>(10));
    NetworkObjectUtility::RebuildDictionary(units);
    std::vector<int32_t> keys;
    for (const int32_t key : units.Keys())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int32_t>{30, 10}));
    EXPECT_EQ(units.At(10)->InstanceID(), 10);
}

}  // namespace
