/*
 * Checks the lookup from sprite name to sprite that a table builds out of its sprite list. One
 * test loads the table as a JSON asset and the other fills the list in code and calls OnEnable
 * itself. Problems in the list do not stop loading; they are reported through the captured log.
 */
#include "core/SpriteTable.h"

#include <gtest/gtest.h>

#include "core/CoreDataAssets.h"
#include "engine/EngineFixture.h"
#include "engine/assets/Assets.h"

using namespace engine;
using namespace engine::testing;

namespace {

class SpriteTableTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        core::RegisterCoreDataAssets();
        core::RegisterCoreDataAssets();  // twice is harmless
        // A sprite is looked up by the last part of its path, so the two coin assets share one
        // name although their folders differ.
        for (const char* path : {"Sprites/a/coin", "Sprites/a/gem", "Sprites/b/coin"})
            WriteAsset(std::string(path) + ".json",
                       R"({"image": "Sprites/atlas.png", "rect": [0, 0, 8, 8]})");
    }
};

// Of four entries two are kept: the null at index 2 is skipped with a warning, and the second coin
// is refused with an error.
TEST_F(SpriteTableTest, MapsSpriteNamesAndKeepsTheFirstOfARepeatedName) {
    WriteAsset("Data/Icons.json", R"({"type": "SpriteTable", "spriteList":
        ["Sprites/a/coin", "Sprites/a/gem", null, "Sprites/b/coin"]})");
    auto* table = Assets::Load<core::SpriteTable>("Data/Icons");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->SpriteDictionary().Count(), 2);
    EXPECT_EQ(table->GetSprite("coin"), Assets::LoadSprite("Sprites/a/coin"));
    EXPECT_EQ(table->GetSprite("gem"), Assets::LoadSprite("Sprites/a/gem"));
    EXPECT_EQ(table->GetSprite("ruby"), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Same sourceName coin already exist."));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "entry 2 has no sprite"));
}

TEST_F(SpriteTableTest, EmptyBeforeItIsEnabled) {
    core::SpriteTable table;
    // Changing the list alone does not touch the lookup; the sprite is found once OnEnable has
    // run.
    table.spriteList.emplace_back(Assets::LoadSprite("Sprites/a/gem"));
    EXPECT_EQ(table.GetSprite("gem"), nullptr);
    table.OnEnable();
    EXPECT_NE(table.GetSprite("gem"), nullptr);
}

}  // namespace
