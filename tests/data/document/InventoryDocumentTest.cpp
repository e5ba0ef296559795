/*
 * Pins the exact bits an inventory pushes and how the document treats ids it already holds or does
 * not know. The push tests build the expected buffer by hand and feed the real one to a client
 * message, whose first read must come before the change under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TarnelLogger.h"
#include "data/config/ItemRecords.h"
#include "data/document/Inventory.h"
#include "data/message/InventoryMessage.h"
#include "data/message/MessageTestSupport.h"
#include "engine/system/LogCapture.h"

namespace {

using data::Inventory;
using data::InventoryMessage;
using messagetest::ExpectBits;
using messagetest::ExpectedBits;

// Sets only the type and id; the other columns keep their defaults.
data::CharacterItemData Row(const std::string& id) {
    data::CharacterItemData row;
    row.itemType = data::ItemType::Character;
    row.itemID = id;
    return row;
}

TEST(InventoryPush, EmptyInventoryPushesThreeZeroCounts) {
    Inventory inventory;
    ExpectBits(*inventory.GetMessageBuffer(), ExpectedBits().EmptyDelta());
}

TEST(InventoryPush, AnAddedCharacterTravelsWholeAndASeenFlagAsAChange) {
    Inventory inventory;
    InventoryMessage client;
    // Takes the starting push first, so the next buffer holds only the new character.
    client.Deserialize(*inventory.GetMessageBuffer());

    inventory.AddCharacter(Row("1002"));
    const std::shared_ptr<data::CharacterItem> item = inventory.GetCharacterItem("1002");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsNewFlag());
    auto buffer = inventory.GetMessageBuffer();
    // The second count is for added records: key, a byte with all bits set, then both fields.
    ExpectBits(
        *buffer,
        ExpectedBits().UInt16(0).UInt16(1).Text("1002").Byte(0xFF).Text("1002").Bool(true).UInt16(
            0));
    client.Deserialize(*buffer);
    ASSERT_TRUE(client.CharacterItems()->ContainsKey("1002"));
    const auto clientItem = client.CharacterItems()->At("1002");

    item->SetIsNewFlag(false);
    buffer = inventory.GetMessageBuffer();
    // The third count is for changed records. Byte 2 has only bit 1 set, so just the second field,
    // the flag, follows.
    ExpectBits(*buffer,
               ExpectedBits().UInt16(0).UInt16(0).UInt16(1).Text("1002").Byte(2).Bool(false));
    client.Deserialize(*buffer);
    EXPECT_EQ(client.CharacterItems()->At("1002"), clientItem) << "updated in place";
    EXPECT_FALSE(clientItem->IsNewFlag());
}

TEST(InventoryDocument, AddingAnOwnedCharacterLogsAndChangesNothing) {
    engine::LogCapture log;
    core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
    Inventory inventory;
    inventory.AddCharacter(Row("2001"));
    const auto first = inventory.GetCharacterItem("2001");
    // Cleared first, so that a second add which replaced or reset the item would show.
    first->SetIsNewFlag(false);
    inventory.AddCharacter(Row("2001"));
    EXPECT_EQ(inventory.CharacterItems()->Count(), 1);
    EXPECT_EQ(inventory.GetCharacterItem("2001"), first);
    EXPECT_FALSE(first->IsNewFlag());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Error|Vorrel.Kestrun.Inventory|Add duplicated character 2001"));
    EXPECT_EQ(inventory.GetCharacterItem("9999"), nullptr);
    // The log level is shared by the whole process and would carry over into later tests.
    core::TarnelLogger::ResetForTests();
}

}  // namespace
