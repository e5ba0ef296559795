/*
 * Checks how message records track changed properties and travel through a NetBuffer. Setting a
 * property marks its bit in a mask; Serialize writes the mask as one byte, then the marked values
 * in bit order, and clears the mask. A new record has its whole mask set, so its first write is
 * complete and starts with 0xFF. Deserialize reads the byte, takes a value for each marked
 * property the record has and notifies that property's name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MessageTestSupport.h"
#include "data/message/AdvertisementItemState.h"
#include "data/message/BattleGachaBoxItem.h"
#include "data/message/CharacterItem.h"
#include "data/message/FreeGlodRewardItem.h"
#include "data/message/GachaWeightItem.h"
#include "data/message/LevelChapterState.h"
#include "data/message/LevelMissionMessage.h"
#include "data/message/LevelState.h"
#include "data/message/MissionMessage.h"
#include "data/message/PaymentStateMessage.h"
#include "data/message/PlayerMessage.h"
#include "data/message/RankItemData.h"
#include "data/message/StateMessage.h"
#include "data/message/StateMessageEx.h"
#include "data/net/NetBuffer.h"

namespace {

using data::NetBuffer;
using messagetest::ExpectBits;
using messagetest::ExpectedBits;
using messagetest::NotifiedNames;

template <class Record>
class EntryRecordFamily : public ::testing::Test {};

using RecordTypes =
    ::testing::Types<data::LevelState, data::LevelChapterState, data::MissionMessage,
                     data::LevelMissionMessage, data::AdvertisementItemState, data::GachaWeightItem,
                     data::BattleGachaBoxItem, data::FreeGlodRewardItem, data::RankItemData,
                     data::CharacterItem, data::PaymentStateMessage>;
// The typed tests below run once for each record in this list; a new record needs an entry here to
// be covered.
TYPED_TEST_SUITE(EntryRecordFamily, RecordTypes);

TYPED_TEST(EntryRecordFamily, EachPropertyMarksItsOwnBitAndNotifiesItsName) {
    messagetest::ExpectEachPropertyMarksItsBitAndName<TypeParam>();
}

// A record with every property set travels to a fresh copy whole; the writer is clean
// afterwards and a second write is the zero byte alone.
TYPED_TEST(EntryRecordFamily, FirstWriteIsCompleteAndTheNextIsOneZeroByte) {
    TypeParam record;
    int bit = 0;
    // MarkedProperties gives a tuple of member pointers with names. The comma fold runs from left
    // to right, so `bit` counts up and NonDefault gets a different number for each property.
    std::apply(
        [&](const auto&... field) {
            ((record.*(field.member) =
                  messagetest::NonDefault<typename std::remove_cvref_t<decltype(field)>::Member>(
                      bit++)),
             ...);
        },
        TypeParam::MarkedProperties());
    NetBuffer buffer;
    record.Serialize(buffer);
    // 0xFF appears whatever the number of properties: the mask starts with more bits set than a
    // record uses.
    EXPECT_EQ(buffer.Data()[0], 0xFF);
    EXPECT_EQ(record.DirtyFlags(), 0);

    TypeParam copy;
    // Has to watch the copy before Deserialize runs, or the names would be missed.
    NotifiedNames notified(copy);
    copy.Deserialize(buffer);
    // The reader must use up exactly what the writer produced; a leftover bit would mean that the
    // two disagree on a field.
    EXPECT_EQ(buffer.BitsRemaining(), 0u);
    // EXPECT_TRUE is a statement and cannot stand in a fold, so it is wrapped in a lambda that is
    // called on the spot.
    std::apply(
        [&](const auto&... field) {
            ([&] { EXPECT_TRUE(copy.*(field.member) == record.*(field.member)) << field.name; }(),
             ...);
        },
        TypeParam::MarkedProperties());
    EXPECT_EQ(notified.names.size(), std::tuple_size_v<decltype(TypeParam::MarkedProperties())>);

    NetBuffer second;
    record.Serialize(second);
    ExpectBits(second, ExpectedBits().Byte(0));
}

TEST(EntryRecordLayout, NewLevelStateIsByte255AndFiveInt32s) {
    data::LevelState level;
    level.SetLevelID(101);
    level.SetBestStarLevel(data::LevelStarNumber::Three);
    level.SetLastStarLevel(data::LevelStarNumber::One);
    level.SetBestScore(-2);
    level.SetUnlockState(data::LevelUnlockState::Finish);
    NetBuffer buffer;
    level.Serialize(buffer);
    ExpectBits(buffer, ExpectedBits().Byte(0xFF).Int32(101).Int32(3).Int32(1).Int32(-2).Int32(2));
    // 8 bits for the mask and five values of 32 bits: 8 + 5 * 32 = 168.
    EXPECT_EQ(buffer.LengthBits(), 168u);
}

TEST(EntryRecordLayout, OnlyTheChangedFieldsFollowTheMaskByte) {
    // MissionMessage with only State changed: byte 4, one 32-bit value.
    data::MissionMessage mission;
    NetBuffer ignored;
    // This write is thrown away. It clears the mask of the new record, which would otherwise put
    // 0xFF and every field into the buffer checked below. State is property 2, so its bit alone
    // gives 1 << 2 = 4.
    mission.Serialize(ignored);
    mission.SetState(data::MissionState::Claimed);
    NetBuffer missionBuffer;
    mission.Serialize(missionBuffer);
    ExpectBits(missionBuffer, ExpectedBits().Byte(4).Int32(2));

    // CharacterItem with only IsNewFlag changed to false: byte 2, a single 0 bit.
    data::CharacterItem item;
    // Set to true and written first, so that false is a real change afterwards; storing an equal
    // value marks nothing.
    item.SetIsNewFlag(true);
    item.Serialize(ignored);
    item.SetIsNewFlag(false);
    NetBuffer itemBuffer;
    item.Serialize(itemBuffer);
    ExpectBits(itemBuffer, ExpectedBits().Byte(2).Bool(false));

    // A text and a UTC date-time: the count and the bytes, then the packed 64-bit value.
    data::FreeGlodRewardItem reward;
    reward.SetId("gold");
    const core::DateTime fetched(2024, 5, 6, 6, 0, 0, core::DateTimeKind::Utc);
    reward.SetLastFetchDate(fetched);
    NetBuffer rewardBuffer;
    reward.Serialize(rewardBuffer);
    // This record has not been written before, so the mask byte is 0xFF and both fields follow.
    ExpectBits(rewardBuffer, ExpectedBits().Byte(0xFF).Text("gold").UtcDate(fetched));
}

TEST(EntryRecordLayout, MaskBitsBeyondTheLastPropertyReadNothing) {
    // LevelChapterState has bits 0-3; bits 5-7 set besides bit 2 read one bool only.
    data::LevelChapterState level;
    NotifiedNames notified(level);
    // 0xE4 is 1110 0100 in binary: bits 2, 5, 6 and 7. The lowest bit of the second byte is the
    // bool, so reading stops at position 8 + 1 = 9.
    NetBuffer buffer(std::vector<uint8_t>{0xE4, 0x01});
    level.Deserialize(buffer);
    EXPECT_TRUE(level.IsUnlock());
    EXPECT_EQ(buffer.Position(), 9u);
    EXPECT_EQ(notified.names, std::vector<std::string>{"IsUnlock"});
}

TEST(EntryRecordLayout, ReadingAnEqualValueStillNotifies) {
    data::CharacterItem item;
    item.SetItemID("1001");
    NotifiedNames notified(item);
    // Mask 1 selects ItemID, 4 is the length of the text and the four characters follow. Reading
    // does not compare with the old value before it notifies.
    NetBuffer buffer(std::vector<uint8_t>{0x01, 0x04, '1', '0', '0', '1'});
    item.Deserialize(buffer);
    EXPECT_EQ(notified.names, std::vector<std::string>{"ItemID"});
    EXPECT_EQ(item.ItemID(), core::OptionalString("1001"));
}

TEST(EntryRecordLayout, RankRowMadeWithItsValuesIsWrittenCompletelyWithoutNotifying) {
    data::RankItemData row("icon", "Ann", 3, 250, true);
    // Attached after construction, so it would hear a notification sent by Serialize; writing
    // clears the mask silently.
    NotifiedNames notified(row);
    NetBuffer buffer;
    row.Serialize(buffer);
    ExpectBits(buffer,
               ExpectedBits().Byte(0xFF).Text("icon").Text("Ann").Int32(3).Int32(250).Bool(true));
    EXPECT_TRUE(notified.names.empty());
}

TEST(EntryRecordLayout, AbsentAndEmptyTextsBothTravelAsOneZeroByteAndReadBackEmpty) {
    data::GachaWeightItem absent;
    data::GachaWeightItem empty;
    empty.SetRarityID("");
    for (data::GachaWeightItem* item : {&absent, &empty}) {
        NetBuffer buffer;
        item->Serialize(buffer);
        // After the mask, the zero byte is the text's length and the Int32 is the untouched second
        // field. The difference between none and "" is lost on the wire, and the reader ends up
        // with "".
        ExpectBits(buffer, ExpectedBits().Byte(0xFF).Byte(0).Int32(0));
        data::GachaWeightItem copy;
        copy.Deserialize(buffer);
        EXPECT_EQ(copy.RarityID(), core::OptionalString(""));
    }
}

TEST(DocumentMessageProperties, EachPropertyMarksItsOwnBitAndNotifiesItsName) {
    messagetest::ExpectEachPropertyMarksItsBitAndName<data::PlayerMessage>();
    messagetest::ExpectEachPropertyMarksItsBitAndName<data::StateMessage>();
    messagetest::ExpectEachPropertyMarksItsBitAndName<data::StateMessageEx>();
}

TEST(DocumentMessageProperties, NestedRecordsAndDictionariesAreBindableByName) {
    auto player = std::make_shared<data::PlayerMessage>();
    const core::PropertyInfo* rank = player->ReflectedClass()->FindProperty("LocalPlayerRank");
    ASSERT_NE(rank, nullptr);
    // Compares addresses: reflection must hand out the very record that the getter returns, not a
    // copy, or bindings would watch the wrong object.
    EXPECT_EQ(rank->GetValue(core::ObjectHandle(player)).Object().As<data::RankItemData>(),
              player->LocalPlayerRank().get());

    auto state = std::make_shared<data::StateMessage>();
    const core::PropertyInfo* levels = state->ReflectedClass()->FindProperty("LevelChapterStates");
    ASSERT_NE(levels, nullptr);
    // The dictionary object can be read through its property but not replaced, unlike
    // RankDataItems below.
    EXPECT_FALSE(levels->CanWrite());
    EXPECT_EQ(levels->GetValue(core::ObjectHandle(state))
                  .Object()
                  .As<data::ObservableRecordsByInt<data::LevelChapterState>>(),
              state->LevelChapterStates().get());
    const core::PropertyInfo* ranking = state->ReflectedClass()->FindProperty("RankDataItems");
    ASSERT_NE(ranking, nullptr);
    EXPECT_TRUE(ranking->CanWrite());
}

}  // namespace
