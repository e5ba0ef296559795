// A server document and a client message stay equal through random changes and pushes:
// for many seeds, a few dozen random operations (fields set, dictionary entries added,
// replaced, removed or changed in place, whole dictionaries replaced, nested records
// replaced), with pushes applied to the client at random moments and after the last one.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "core/OptionalString.h"
#include "core/reflection/ClassInfo.h"
#include "core/reflection/ObjectHandle.h"
#include "core/reflection/ValueTraits.h"
#include "data/document/Inventory.h"
#include "data/document/Player.h"
#include "data/document/State.h"
#include "data/message/InventoryMessage.h"
#include "data/message/PlayerMessage.h"
#include "data/message/StateMessage.h"

namespace {

using Rng = std::mt19937;
using core::DateTime;
using core::DateTimeKind;
using core::OptionalString;

// Seeds run from 1 to this number, each starting with new documents and empty client copies, so no
// seed depends on the one before.
constexpr int Seeds = 200;
// About three steps in eight are pushes, so a seed makes some 15 pushes between 25 changes.
constexpr int OperationsPerSeed = 40;

// Gives 0 to count - 1. The count must be above zero, since the remainder by zero is undefined.
// The result depends only on the generator's state, so a seed repeats its run in the same build.
int Pick(Rng& rng, int count) {
    return static_cast<int>(rng() % static_cast<unsigned>(count));
}

template <class T>
T RandomValue(Rng& rng) {
    // The order of the branches matters: bool and int64_t are integral too, and would fall into
    // the general integer case if that came first.
    if constexpr (std::is_same_v<T, bool>) {
        return Pick(rng, 2) == 1;
    } else if constexpr (std::is_enum_v<T>) {
        // Yields the underlying values 0, 1 and 2 whatever the enum declares.
        return static_cast<T>(Pick(rng, 3));
    } else if constexpr (std::is_same_v<T, int64_t>) {
        // One draw in four shifts a 32-bit number left by 20, giving up to 52 bits, so values that
        // do not fit in 32 bits occur: a draw of 4096 becomes 4294967296. The others are -2 to 2,
        // which makes setting a value that is already there common.
        return Pick(rng, 4) == 0 ? static_cast<int64_t>(rng()) << 20 : Pick(rng, 5) - 2;
    } else if constexpr (std::is_integral_v<T>) {
        // The wide draw is cut to the width of T, so the sign bit can be set as well. With an
        // unsigned T the small negatives wrap to its largest values.
        return Pick(rng, 4) == 0 ? static_cast<T>(rng()) : static_cast<T>(Pick(rng, 5) - 2);
    } else if constexpr (std::is_same_v<T, OptionalString>) {
        // Null and "" are separate entries because a text can be absent or present and empty. The
        // accented one takes more bytes than characters in UTF-8.
        static const char* const texts[] = {nullptr, "", "a", "1001", "caf\xC3\xA9", "long text"};
        return OptionalString(texts[Pick(rng, 6)]);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        // Local times stay clear of the night, where clocks change.
        const DateTimeKind kind = static_cast<DateTimeKind>(Pick(rng, 3));
        const int hour = kind == DateTimeKind::Local ? 12 : Pick(rng, 24);
        // Days stop at 28 so that every month accepts them, leap year or not.
        return DateTime(2020 + Pick(rng, 8), 1 + Pick(rng, 12), 1 + Pick(rng, 28), hour,
                        Pick(rng, 60), Pick(rng, 60), Pick(rng, 1000), kind);
    } else {
        // The condition depends on T, so it fails only when the template is used with a type that
        // no branch handles.
        static_assert(sizeof(T) == 0, "no random value for this type");
    }
}

// What the client reads back: an absent text arrives as "", everything else as it was.
template <class T>
bool SameOnTheWire(const T& server, const T& client) {
    // Requires the client to hold a value even where the server has none, so a client text left
    // absent is a failure. Dates compare ticks and kind, so equal ticks of a different kind do not
    // pass.
    if constexpr (std::is_same_v<T, OptionalString>)
        return server.Value() == client.Value() && client.HasValue();
    else if constexpr (std::is_same_v<T, DateTime>)
        return server.Ticks() == client.Ticks() && server.Kind() == client.Kind();
    else
        return server == client;
}

// Compares the fields listed by MarkedProperties(), so a newly marked property is covered with no
// change here. EXPECT is used so that all differing fields of a record are named at once.
template <class Message>
void ExpectSameMarkedValues(const Message& server, const Message& client,
                            const std::string& where) {
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    // The macro is a statement and cannot stand in a fold expression, hence the
                    // small lambda called on the spot for each field.
                    EXPECT_TRUE(SameOnTheWire(server.*(field.member), client.*(field.member)))
                        << where << "." << field.name;
                }(),
                ...);
        },
        Message::MarkedProperties());
}

// Sets one marked property, picked at random, through its declared (bindable) setter.
template <class Message>
void SetRandomProperty(const std::shared_ptr<Message>& message, Rng& rng) {
    // The number of fields comes from the tuple's type, so the pick below always lands on one of
    // them.
    constexpr int count = std::tuple_size_v<decltype(Message::MarkedProperties())>;
    const int chosen = Pick(rng, count);
    int index = 0;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    using Member = typename std::remove_cvref_t<decltype(field)>::Member;
                    // The fold visits all fields and the counter lets one through: with chosen ==
                    // 2 the first two are skipped and the third is set. The fields differ in type,
                    // so they can't be indexed at run time. A random value is drawn only for the
                    // chosen one.
                    if (index++ == chosen)
                        message->ReflectedClass()
                            ->FindProperty(field.name)
                            ->SetValue(core::ObjectHandle(message),
                                       core::ToValue(RandomValue<Member>(rng)));
                }(),
                ...);
        },
        Message::MarkedProperties());
}

// Sets zero to three properties, and the same one may be hit twice. A record can therefore stay at
// its defaults, which covers adding one that has no changed field.
template <class Record>
std::shared_ptr<Record> RandomRecord(Rng& rng) {
    auto record = std::make_shared<Record>();
    for (int i = Pick(rng, 4); i > 0; --i)
        SetRandomProperty(record, rng);
    return record;
}

// The pools are small on purpose of collision: keys are often removed and added again between two
// pushes.
template <class Key>
Key RandomKey(Rng& rng) {
    if constexpr (std::is_same_v<Key, std::string>) {
        // "a" is a prefix of "ab", "10" sorts before "9" as text but after it as a number, and the
        // empty and non-ASCII keys are legal too.
        static const char* const keys[] = {"a", "b", "ab", "z", "\xC3\xA9", "10", "9", ""};
        return keys[Pick(rng, 8)];
    } else {
        // Twelve keys from -2 to 9; an unsigned key type would turn the negatives into very large
        // keys.
        return static_cast<Key>(Pick(rng, 12) - 2);
    }
}

template <class Dictionary>
std::vector<typename Dictionary::key_type> KeysOf(const Dictionary& dictionary) {
    std::vector<typename Dictionary::key_type> keys;
    for (const auto& [key, record] : dictionary)
        keys.push_back(key);
    return keys;
}

// One random change to a server dictionary, reached through its document's getter and
// setter.
template <class Owner, class Dictionary>
void ChangeDictionary(Owner& owner, const std::shared_ptr<Dictionary>& (Owner::*get)() const,
                      void (Owner::*set)(std::shared_ptr<Dictionary>), Rng& rng) {
    using Key = typename Dictionary::key_type;
    using Record = typename Dictionary::mapped_type::element_type;
    // Refers to the dictionary the owner holds on entry. Once the setter in the replacing case has
    // run, the owner may have let go of it, so it must not be used after that.
    Dictionary& dictionary = *(owner.*get)();
    const std::vector<Key> keys = KeysOf(dictionary);
    // Two picks in three take a key that is held, so removals and changes in place usually hit
    // something. An empty dictionary goes straight to a random key, which also keeps Pick from
    // being called with a count of zero.
    const Key key = keys.empty() || Pick(rng, 3) == 0
                        ? RandomKey<Key>(rng)
                        : keys[Pick(rng, static_cast<int>(keys.size()))];
    // Out of six: two add or replace, one removes, one swaps the whole dictionary, and the
    // remaining two change a record in place.
    switch (Pick(rng, 6)) {
        case 0:  // add, or replace by a new object
        case 1:
            dictionary.Set(key, RandomRecord<Record>(rng));
            break;
        case 2:
            // The key may be one that is not held, so removing a missing key is exercised as well.
            dictionary.Remove(key);
            break;
        case 3:  // a whole new dictionary keeping some of the same record objects
        {
            auto next = std::make_shared<Dictionary>();
            // Each record is carried over with a chance of two in three, by pointer. The new
            // dictionary then shares objects with the old one, and later changes to them must
            // still reach the client.
            for (const auto& [k, record] : dictionary)
                if (Pick(rng, 3) != 0)
                    next->Add(k, record);
            // Uses Set and not Add because the random key may already have been carried over.
            if (Pick(rng, 2) == 0)
                next->Set(RandomKey<Key>(rng), RandomRecord<Record>(rng));
            (owner.*set)(std::move(next));
            break;
        }
        default:  // change a held record in place
            // A random key may find nothing, and then the step changes nothing. Otherwise one or
            // two setters run on the record itself, without the dictionary being told.
            if (const auto* held = dictionary.Find(key))
                for (int i = 1 + Pick(rng, 2); i > 0; --i)
                    SetRandomProperty(*held, rng);
            break;
    }
}

template <class Server, class Client>
void ExpectSameRecords(const Server& server, const Client& client, const std::string& where) {
    // Equal counts plus every server key found on the client mean the key sets are equal, so no
    // search the other way is needed. A failed ASSERT leaves only this function; the caller goes
    // on to the next dictionary.
    ASSERT_EQ(client.Count(), server.Count()) << where;
    for (const auto& [key, record] : server) {
        const auto* copy = client.Find(key);
        ASSERT_NE(copy, nullptr) << where << ": a key is missing on the client";
        // Compares pointers, not contents: a shared object would make the value check below pass
        // without anything having been sent.
        EXPECT_NE(*copy, record) << where << ": the client holds its own records";
        ExpectSameMarkedValues(*record, **copy, where);
    }
}

// The eleven dictionaries of the state, for picking one by number and comparing them all.
template <class ServerGet, class ServerSet, class ClientGet>
struct StateDictionary {
    const char* name;
    // Pointers to member functions, applied to a State or StateMessage by the caller, so one table
    // serves every Link.
    ServerGet serverGet;
    ServerSet serverSet;
    ClientGet clientGet;
};
// Lets the three pointer types be deduced. They differ from dictionary to dictionary, which is why
// the entries sit in a tuple and not in an array.
template <class G, class S, class C>
StateDictionary<G, S, C> Access(const char* name, G get, S set, C client) {
    return {name, get, set, client};
}

// The position here is the number the test picks. An entry added at the end is compared at once,
// but is changed only if the count passed to Pick in the test grows too.
const auto StateDictionaries = std::make_tuple(
    Access("LevelChapterStates", &data::State::LevelChapterStates,
           &data::State::SetLevelChapterStates, &data::StateMessage::LevelChapterStates),
    Access("LevelStates", &data::State::LevelStates, &data::State::SetLevelStates,
           &data::StateMessage::LevelStates),
    Access("AvatarMissions", &data::State::AvatarMissions, &data::State::SetAvatarMissions,
           &data::StateMessage::AvatarMissions),
    Access("AdItemStates", &data::State::AdItemStates, &data::State::SetAdItemStates,
           &data::StateMessage::AdItemStates),
    Access("DailyMissions", &data::State::DailyMissions, &data::State::SetDailyMissions,
           &data::StateMessage::DailyMissions),
    Access("AchievementMissions", &data::State::AchievementMissions,
           &data::State::SetAchievementMissions, &data::StateMessage::AchievementMissions),
    Access("PlayerLevelMissions", &data::State::PlayerLevelMissions,
           &data::State::SetPlayerLevelMissions, &data::StateMessage::PlayerLevelMissions),
    Access("GachaWeightItems", &data::State::GachaWeightItems, &data::State::SetGachaWeightItems,
           &data::StateMessage::GachaWeightItems),
    Access("BattleGachaBoxItems", &data::State::BattleGachaBoxItems,
           &data::State::SetBattleGachaBoxItems, &data::StateMessage::BattleGachaBoxItems),
    Access("FreeGlodRewardItems", &data::State::FreeGlodRewardItems,
           &data::State::SetFreeGlodRewardItems, &data::StateMessage::FreeGlodRewardItems),
    Access("RankDataItems", &data::State::RankDataItems, &data::State::SetRankDataItems,
           &data::StateMessage::RankDataItems));

template <class F>
void ForEachStateDictionary(F&& visit) {
    // Calls the visitor in tuple order with a different type each time, so it has to be a generic
    // lambda.
    std::apply([&](const auto&... access) { (visit(access), ...); }, StateDictionaries);
}

// The server's player changed through the document's own setters (bits 0-18).
template <class V>
std::function<void(data::Player&, Rng&)> SetThrough(void (data::Player::*set)(V)) {
    // Strips const and reference from the setter's parameter, so a setter taking `const
    // OptionalString&` draws an OptionalString. Wrapping it in std::function gives setters of all
    // types one common type.
    return [set](data::Player& player, Rng& rng) {
        (player.*set)(RandomValue<std::remove_cvref_t<V>>(rng));
    };
}

const std::vector<std::function<void(data::Player&, Rng&)>>& PlayerSetters() {
    using P = data::Player;
    // Built on the first call and kept, so the list can be indexed by a random number at each
    // step.
    static const std::vector<std::function<void(data::Player&, Rng&)>> setters = {
        SetThrough(&P::SetUserID),
        SetThrough(&P::SetUsername),
        SetThrough(&P::SetUserIcon),
        SetThrough(&P::SetGold),
        SetThrough(&P::SetDiamond),
        SetThrough(&P::SetPlayerLevel),
        SetThrough(&P::SetEmpirical),
        SetThrough(&P::SetRegistDate),
        SetThrough(&P::SetFreeGachaBoxIndex),
        SetThrough(&P::SetFreeGachaBoxDate),
        SetThrough(&P::SetLuckyPlateDate),
        SetThrough(&P::SetClaimPlayerLevelFlag),
        SetThrough(&P::SetSelectedCharacter),
        SetThrough(&P::SetSelectedWeapon),
        SetThrough(&P::SetLastSignTime),
        SetThrough(&P::SetSignDays),
        SetThrough(&P::SetFreeReviveFlag),
        SetThrough(&P::SetResetData),
        SetThrough(&P::SetBestScore),
    };
    return setters;
}

void ChangePlayer(data::Player& player, Rng& rng) {
    // Half of the picks, 3 to 5, use one of the document's own setters; the rest go to the two
    // nested records.
    switch (Pick(rng, 6)) {
        case 0:
            SetRandomProperty(player.LocalPlayerRank(), rng);
            break;
        case 1:
            // Swaps the nested object itself, so later in-place changes land on the new one and
            // must still be pushed.
            player.SetLocalPlayerRank(RandomRecord<data::RankItemData>(rng));
            break;
        case 2:
            SetRandomProperty(player.PaymentState(), rng);
            break;
        default:
            PlayerSetters()[Pick(rng, static_cast<int>(PlayerSetters().size()))](player, rng);
            break;
    }
}

// Both ends of the connection for one seed: three server documents and the client message that
// follows each of them.
struct Link {
    data::Player player;
    data::State state;
    data::Inventory inventory;
    data::PlayerMessage playerCopy;
    data::StateMessage stateCopy;
    data::InventoryMessage inventoryCopy;

    void Push(int which) {
        auto deliver = [](const std::shared_ptr<data::NetBuffer>& buffer, data::IMessage& reader) {
            // Delivered as soon as it is built, so the client applies pushes in the order the
            // server made them.
            reader.Deserialize(*buffer);
            EXPECT_EQ(buffer->BitsRemaining(), 0u) << "the reader takes the whole push";
        };
        // 0 is the player, 1 the state, and any other number the inventory.
        if (which == 0)
            deliver(player.GetMessageBuffer(), playerCopy);
        else if (which == 1)
            deliver(state.GetMessageBuffer(), stateCopy);
        else
            deliver(inventory.GetMessageBuffer(), inventoryCopy);
    }

    // Holds only when all three documents have been pushed since their last change; between pushes
    // the client is expected to lag behind.
    void ExpectInStep(const std::string& where) const {
        ExpectSameMarkedValues(*player.Message(), playerCopy, where + " player");
        ExpectSameMarkedValues(*player.LocalPlayerRank(), *playerCopy.LocalPlayerRank(),
                               where + " LocalPlayerRank");
        ExpectSameMarkedValues(*player.PaymentState(), *playerCopy.PaymentState(),
                               where + " PaymentState");
        EXPECT_EQ(stateCopy.UnlockedLevelChapters(), state.UnlockedLevelChapters()) << where;
        EXPECT_EQ(stateCopy.ChallengeLevelChapters(), state.ChallengeLevelChapters()) << where;
        ForEachStateDictionary([&](const auto& access) {
            ExpectSameRecords(*(state.*(access.serverGet))(), *(stateCopy.*(access.clientGet))(),
                              where + " " + access.name);
        });
        ExpectSameRecords(*inventory.CharacterItems(), *inventoryCopy.CharacterItems(),
                          where + " CharacterItems");
    }
};

TEST(DocumentSync, ClientMessagesFollowTheServerDocumentsThroughRandomChanges) {
    for (int seed = 1; seed <= Seeds; ++seed) {
        // A new generator per seed means a failing seed can be run alone, without those before it.
        Rng rng(static_cast<Rng::result_type>(seed));
        Link link;
        for (int step = 0; step < OperationsPerSeed; ++step) {
            const std::string where =
                "seed " + std::to_string(seed) + " step " + std::to_string(step);
            // Eight outcomes: one each for the player, the state's two numbers and the inventory,
            // two for the state's dictionaries, and three for a push.
            switch (Pick(rng, 8)) {
                case 0:
                    ChangePlayer(link.player, rng);
                    break;
                case 1:
                    if (Pick(rng, 2) == 0)
                        link.state.SetUnlockedLevelChapters(RandomValue<int32_t>(rng));
                    else
                        link.state.SetChallengeLevelChapters(RandomValue<int32_t>(rng));
                    break;
                case 2:
                case 3: {
                    // Must equal the number of entries in StateDictionaries: with a smaller count
                    // the last ones are never changed, with a larger one some steps do nothing.
                    const int chosen = Pick(rng, 11);
                    int index = 0;
                    ForEachStateDictionary([&](const auto& access) {
                        if (index++ == chosen)
                            ChangeDictionary(link.state, access.serverGet, access.serverSet, rng);
                    });
                    break;
                }
                case 4:
                    ChangeDictionary(link.inventory, &data::Inventory::CharacterItems,
                                     &data::Inventory::SetCharacterItems, rng);
                    break;
                default:
                    // Pushes one document at a time, so changes to the others pile up and several
                    // to the same key can end in one push.
                    link.Push(Pick(rng, 3));
                    break;
            }
        }
        // Brings every document up to date, including those with no change since their last push;
        // the comparison below needs this.
        for (int which = 0; which < 3; ++which)
            link.Push(which);
        link.ExpectInStep("seed " + std::to_string(seed));
        // Also sees failures recorded inside the helpers, such as a push that was not read to its
        // end.
        if (::testing::Test::HasFailure())
            return;  // the first failing seed is enough to reproduce it
    }
}

}  // namespace
