#pragma once

#include <memory>
#include <string_view>

#include "core/JsonValue.h"
#include "core/TypeName.h"
#include "data/document/Inventory.h"
#include "data/document/Player.h"
#include "data/document/State.h"
#include "data/document/Version.h"

namespace data {

// The starting documents of a new player, read from the table "Local/NewUserData": one
// JSON object with the members "player", "inventory", "state" and "version", each the save
// form of its document. What a new player starts with is table data; InitData adds what
// depends on the moment of creation.
class NewUserData {
public:
    static constexpr std::string_view TablePath = "Local/NewUserData";

    // Absent until read.
    std::shared_ptr<Player> player;
    std::shared_ptr<Inventory> inventory;
    std::shared_ptr<State> state;
    std::shared_ptr<Version> version;

    // A copy of the shipped table for the save storage to take over: the table loader
    // keeps its own object for the whole run, so documents taken from it must not be that
    // object's. nullptr when the table is missing (the loader has logged it); a table
    // that does not read throws core::JsonError.
    static std::shared_ptr<NewUserData> Load();

    // A deep copy: new documents with equal values.
    std::shared_ptr<NewUserData> Clone() const;

    // Adds a free-gold timer dated today at 06:00:00 local time for every free-gold reward
    // of "Common/GachaBoxTypeData", in list order, keyed by the reward id, and sets the
    // player's RegistDate to now. A reward id the state already holds (or that repeats)
    // throws the dictionary's duplicate-key error; a missing table or list logs a warning
    // and adds no timer. Throws std::logic_error when a document is absent.
    void InitData();
};

}  // namespace data

CORE_TYPE_NAME(data::NewUserData, "Vorrel.Kestrun.NewUserData");

namespace core {

// All four members are required; a missing or non-object member throws core::JsonError.
template <>
struct JsonAdapter<data::NewUserData> {
    static JsonNode Write(const data::NewUserData& table, const JsonWriteSettings& settings);
    static void Read(data::NewUserData& table, const JsonNode& node, JsonReadContext& context);
};

}  // namespace core
