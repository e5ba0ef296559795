/*
 * Checks which character the server suggests to a player and which dictionaries it gives out per
 * item type. The expected ids are worked out by walking the same character table and asking the
 * inventory document, so the test follows the table's order instead of fixed ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/config/GameDataSet.h"
#include "services/ServerTestSupport.h"

namespace {

using services::LocalServerService;

class AvatarLookupsTest : public servertest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        AddSceneServices();
    }
};

TEST_F(AvatarLookupsTest, TheSuggestedCharacterIsTheFirstNotOwnedElseTheLast) {
    LocalServerService& server = StartServer();
    const auto& table = data::GameDataSet::Instance().characterItemDataDictionary;
    // With a single row the new player would own everything, and there would be no missing
    // character to find.
    ASSERT_GT(table.Count(), 1);
    std::shared_ptr<const data::IItemData> item;

    // The new player owns the first skin and the first weapon only.
    server.RandomSelectTargetItemData(item);
    std::string firstMissing;
    for (const auto& [id, row] : table) {
        if (!server.InventoryDoc()->GetCharacterItem(id)) {
            firstMissing = id;
            break;
        }
    }
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ItemID(), firstMissing);

    std::string last;
    // Grants whatever is still missing; afterwards last holds the final id in table order, the
    // fallback when nothing is left to suggest.
    for (const auto& [id, row] : table) {
        last = id;
        if (!server.InventoryDoc()->GetCharacterItem(id))
            server.InventoryDoc()->AddCharacter(*row);
    }
    server.RandomSelectTargetItemData(item);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ItemID(), last);
}

TEST_F(AvatarLookupsTest, DictionariesAreGivenForCharactersOnly) {
    LocalServerService& server = StartServer();
    // Pointers are compared, so the server has to give the live dictionaries themselves and not
    // copies.
    EXPECT_EQ(server.GetAvatarDic(data::ItemType::Character),
              server.InventoryDoc()->Message()->CharacterItems().get());
    EXPECT_EQ(server.GetAvatarDataDic(data::ItemType::Character),
              &data::GameDataSet::Instance().characterItemDataDictionary);
    for (data::ItemType other : {data::ItemType::Currency, data::ItemType::Package}) {
        EXPECT_EQ(server.GetAvatarDic(other), nullptr);
        EXPECT_EQ(server.GetAvatarDataDic(other), nullptr);
    }
}

}  // namespace
