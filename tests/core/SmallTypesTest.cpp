/*
 * Exercises four independent helpers: type names, a string that can be absent, a dictionary stored
 * as two arrays, and the JSON of a node component. The first three work on plain local objects.
 * The node test creates a game object, so it registers the components first and resets the engine
 * before and after itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreComponents.h"
#include "core/NodeMetadata.h"
#include "core/OptionalString.h"
#include "core/SerializableDictionaryBase.h"
#include "core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"

namespace game {
// Two empty types that differ in one respect: the first is given a registered name below, while
// the second falls back to its C++ spelling, namespace included.
struct RegisteredService {};
struct PlainService {};
}  // namespace game

CORE_TYPE_NAME(game::RegisteredService, "Vorrel.Kestrun.RegisteredService");

namespace {

TEST(TypeName, RegisteredNamesAndReadableFallback) {
    EXPECT_EQ(core::TypeName<game::RegisteredService>(), "Vorrel.Kestrun.RegisteredService");
    EXPECT_EQ(core::TypeName<game::PlainService>(), "game::PlainService");
    EXPECT_EQ(core::TypeName<int>(), "int");
}

TEST(OptionalString, NoneDiffersFromEmpty) {
    const core::OptionalString none;
    const core::OptionalString empty("");
    // The cast passes a typed null C string, which has to count as absent and not as empty text.
    const core::OptionalString nullText(static_cast<const char*>(nullptr));
    EXPECT_TRUE(none.IsNone());
    EXPECT_TRUE(nullText.IsNone());
    EXPECT_FALSE(empty.IsNone());
    EXPECT_TRUE(none.IsNullOrEmpty());
    EXPECT_TRUE(empty.IsNullOrEmpty());
    EXPECT_FALSE(core::OptionalString("a").IsNullOrEmpty());
    // Value() returns "" for both states, so callers that care about the difference must use
    // IsNone or compare the objects.
    EXPECT_EQ(none.Value(), "");
    EXPECT_EQ(empty.Value(), "");
    EXPECT_NE(none, empty);
    EXPECT_EQ(none, nullText);
    EXPECT_EQ(core::OptionalString(std::string("gold")), "gold");
    EXPECT_NE(core::OptionalString("gold"), "Gold");
}

TEST(SerializableDictionary, StoresAsParallelArraysAndRebuilds) {
    core::SerializableDictionaryBase<std::string, int> dictionary;
    // With nothing added, both arrays stay absent instead of becoming empty vectors.
    dictionary.OnBeforeSerialize();
    EXPECT_FALSE(dictionary.SerializedKeys().has_value());
    EXPECT_FALSE(dictionary.SerializedValues().has_value());
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_FALSE(dictionary.ContainsKey("a"));

    dictionary.Add("a", 1);
    dictionary.Add("b", 2);
    dictionary.OnBeforeSerialize();
    EXPECT_EQ(dictionary.SerializedKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dictionary.SerializedValues(), (std::vector<int>{1, 2}));

    core::SerializableDictionaryBase<std::string, int> loaded;
    // Four keys meet three values: x=1, y=2, then x=3 overwrites the first x, and z is left
    // without a value. The repeated x keeps its first position, so the keys come out as x, y, z.
    loaded.SerializedKeys() = std::vector<std::string>{"x", "y", "x", "z"};
    loaded.SerializedValues() = std::vector<int>{1, 2, 3};
    loaded.OnAfterDeserialize();
    EXPECT_FALSE(loaded.SerializedKeys().has_value());
    EXPECT_EQ(loaded.Keys(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(loaded.At("x"), 3);  // a repeated key keeps its last value
    EXPECT_EQ(loaded.At("z"), 0);  // a key without a value gets the default
    EXPECT_THROW((void)loaded.At("w"), std::out_of_range);
}

}  // namespace

namespace {

TEST(NodeMetadata, JsonCarriesTheDataOfItsType) {
    engine::Engine::Reset();
    core::RegisterCoreComponents();
    auto& node = engine::GameObject::Create("Node").AddComponent<core::Test::NodeMetadata>();
    // Both data blocks are filled with different numbers, so the output shows which one the type
    // selected: 3 for type 0 and 8 for Line.
    node.levelData.index = 3;
    node.linelData.index = 8;
    EXPECT_EQ(node.GetJson(), R"({"type":0,"data":{"index":3}})");
    node.type = core::Test::NodeMetadata::MetadataType::Line;
    EXPECT_EQ(node.GetJson(), R"({"type":1,"data":{"index":8}})");
    engine::Engine::Reset();
}

}  // namespace
