/*
 * Supplies the document types the JSON tests convert, a filled example and an exact comparison.
 * Each struct lists its fields as a tuple of names and member pointers, either inside the type or
 * in a free function beside it, and the tests expect JSON keys in that order. A test typically
 * takes SampleRecord, sends it through a conversion and hands the result to SameRecord. A member
 * added to Record therefore has to be added to its field list, to the sample and to the comparison
 * as well.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "core/Decimal.h"
#include "core/Dictionary.h"
#include "core/OptionalString.h"
#include "core/TimeSpan.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Records shaped like the game's documents, for the JSON tests.
namespace jsontest {

enum class ItemType { Gold = 0, Diamond = 1, Character = 2 };
ENGINE_ENUM(ItemType, Gold, Diamond, Character)

enum class Unlock { None = 0, Shop = 1, Gacha = 2, Rank = 4 };
// The values are single bits, so they can be combined: 3 means Shop and Gacha, 5 means Shop and
// Rank.
ENGINE_FLAGS(Unlock, None, Shop, Gacha, Rank)

struct Reward {
    ItemType type = ItemType::Gold;
    int count = 0;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("type", &Reward::type),
                               engine::Field("count", &Reward::count));
    }
    // Compares both members, which also makes vectors and pairs holding rewards comparable with
    // ==.
    bool operator==(const Reward&) const = default;
};

// Brings many kinds of value together in one document: numbers of several widths, optional values,
// lists, maps, dates and vectors. Level, speed, ratio and name start with values other than zero
// or empty, so a key missing from the text can be told from a field that was cleared.
struct Record {
    int level = 1;
    float speed = 0.5f;
    double ratio = 0.25;
    int64_t score = 0;
    // A byte that must be written as a number, not as a character; the tests read it at its limit
    // of 255 and refuse -1.
    uint8_t stars = 0;
    bool active = false;
    std::string name = "none";
    core::OptionalString nick;
    std::optional<int> bonus;
    std::vector<Reward> rewards;
    std::vector<bool> flags;
    std::map<std::string, int> counters;
    // Enumerates in order of insertion, unlike the std::map members, which sort by key.
    core::Dictionary<std::string, Reward> byId;
    std::map<ItemType, int> byType;
    core::DateTime when;
    core::TimeSpan duration;
    core::Decimal price;
    engine::Vector3 position;
    engine::Color tint;
    ItemType kind = ItemType::Gold;
    Unlock unlocks = Unlock::None;

    // The long expected text in the tests follows this order, so moving an entry changes that
    // text.
    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("level", &Record::level), engine::Field("speed", &Record::speed),
            engine::Field("ratio", &Record::ratio), engine::Field("score", &Record::score),
            engine::Field("stars", &Record::stars), engine::Field("active", &Record::active),
            engine::Field("name", &Record::name), engine::Field("nick", &Record::nick),
            engine::Field("bonus", &Record::bonus), engine::Field("rewards", &Record::rewards),
            engine::Field("flags", &Record::flags), engine::Field("counters", &Record::counters),
            engine::Field("byId", &Record::byId), engine::Field("byType", &Record::byType),
            engine::Field("when", &Record::when), engine::Field("duration", &Record::duration),
            engine::Field("price", &Record::price), engine::Field("position", &Record::position),
            engine::Field("tint", &Record::tint), engine::Field("kind", &Record::kind),
            engine::Field("unlocks", &Record::unlocks));
    }
};

// A type that cannot change declares its fields next to it.
struct Waypoint {
    std::string label;
    engine::Vector2 at;
};
// The pointer only carries the type, so no Waypoint has to exist and the parameter needs no name.
// The function stands in Waypoint's namespace, where argument-dependent lookup on the pointer
// finds it.
constexpr auto DescribeFields(const Waypoint*) {
    return std::make_tuple(engine::Field("label", &Waypoint::label),
                           engine::Field("at", &Waypoint::at));
}

// A filled record with a value in every member.
inline Record SampleRecord() {
    Record r;
    r.level = 12;
    r.speed = 0.1f;
    r.ratio = 1.5;
    // Too large for 32 bits, so a score narrowed on the way would come back different.
    r.score = 9'000'000'000;
    r.stars = 3;
    r.active = true;
    // The name mixes escaped quotes with two Chinese characters given as UTF-8 bytes, which keeps
    // them independent of the encoding the source is read in.
    r.name = "Ann \"the\" \xE5\x88\x97\xE8\xBD\xA6";
    // Present but empty, which must stay distinct from having no value.
    r.nick = "";
    r.bonus = 4;
    r.rewards = {{ItemType::Diamond, 5}, {ItemType::Character, 1}};
    r.flags = {true, false, true};
    r.counters = {{"wins", 3}, {"losses", 1}};
    // "b" goes in before "a" on purpose for the tests: sorting the keys would change the order and
    // be noticed.
    r.byId.Add("b", {ItemType::Gold, 10});
    r.byId.Add("a", {ItemType::Diamond, 2});
    r.byType = {{ItemType::Diamond, 7}};
    r.when = core::DateTime(2024, 1, 31, 6, 0, 0, 250, core::DateTimeKind::Utc);
    r.duration = core::TimeSpan(1, 2, 3, 4);
    // The trailing zero gives the value a scale of 2, which a conversion through a floating-point
    // number would lose.
    r.price = core::Decimal::Parse("1.50");
    r.position = {1.5f, -2.0f, 0.25f};
    r.tint = {1.0f, 0.5f, 0.0f, 1.0f};
    r.kind = ItemType::Character;
    r.unlocks = static_cast<Unlock>(3);
    return r;
}

// Every member compared exactly (the dictionary in its enumeration order).
inline bool SameRecord(const Record& a, const Record& b) {
    // Copies the pairs in the order they are enumerated, so two dictionaries with equal entries in
    // a different order count as different.
    auto entries = [](const core::Dictionary<std::string, Reward>& d) {
        std::vector<std::pair<std::string, Reward>> out;
        for (const auto& [key, value] : d)
            out.emplace_back(key, value);
        return out;
    };
    // Uses plain == without a tolerance, since a round trip must return the very same floats. A
    // NaN in a field would therefore make a record unequal even to itself.
    auto sameVector = [](const engine::Vector3& x, const engine::Vector3& y) {
        return x.x == y.x && x.y == y.y && x.z == y.z;
    };
    auto sameColor = [](const engine::Color& x, const engine::Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    // Kind and Scale are compared next to the values, so a date that lost its UTC mark, or 1.5 in
    // place of 1.50, counts as a difference. A member left out here could be lost in a conversion
    // without any test noticing.
    return a.level == b.level && a.speed == b.speed && a.ratio == b.ratio && a.score == b.score &&
           a.stars == b.stars && a.active == b.active && a.name == b.name && a.nick == b.nick &&
           a.bonus == b.bonus && a.rewards == b.rewards && a.flags == b.flags &&
           a.counters == b.counters && entries(a.byId) == entries(b.byId) && a.byType == b.byType &&
           a.when == b.when && a.when.Kind() == b.when.Kind() && a.duration == b.duration &&
           a.price == b.price && a.price.Scale() == b.price.Scale() &&
           sameVector(a.position, b.position) && sameColor(a.tint, b.tint) && a.kind == b.kind &&
           a.unlocks == b.unlocks;
}

}  // namespace jsontest
