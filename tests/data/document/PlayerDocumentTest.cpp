#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/document/Player.h"
#include "data/message/MessageTestSupport.h"
#include "data/message/PlayerMessage.h"
#include "data/net/NetBuffer.h"

namespace {

using data::NetBuffer;
using data::PackageCategoryFlag;
using data::Player;
using data::PlayerMessage;
using messagetest::ExpectBits;
using messagetest::ExpectedBits;
using messagetest::NotifiedNames;

core::DateTime Utc(int year, int month, int day) {
    return core::DateTime(year, month, day, 6, 0, 0, core::DateTimeKind::Utc);
}

TEST(PlayerPush, FirstPushCarriesTheWholeProfileThenBothNestedRecords) {
    Player player;
    player.SetUserID("u1");
    player.SetUsername("Ann");
    player.SetUserIcon("i");
    player.SetGold(5000000000);
    player.SetDiamond(-3);
    player.SetPlayerLevel(4);
    player.SetEmpirical(120);
    player.SetRegistDate(Utc(2024, 1, 2));
    player.SetFreeGachaBoxIndex(2);
    player.SetFreeGachaBoxDate(Utc(2024, 1, 3));
    player.SetLuckyPlateDate(Utc(2024, 1, 4));
    player.SetClaimPlayerLevelFlag(true);
    player.SetSelectedCharacter("1001");
    player.SetSelectedWeapon("2001");
    player.SetLastSignTime(Utc(2024, 1, 5));
    player.SetSignDays(3);
    player.SetFreeReviveFlag(false);
    player.SetResetData(true);
    player.SetBestScore(9);
    player.LocalPlayerRank()->SetName("Ann");
    player.PaymentState()->SetPackageFlag(PackageCategoryFlag::ExemptAD);

    const std::shared_ptr<NetBuffer> buffer = player.GetMessageBuffer();
    ExpectBits(*buffer, ExpectedBits()
                            .Int32(-1)
                            .Text("u1")
                            .Text("Ann")
                            .Text("i")
                            .Int64(5000000000)
                            .Int64(-3)
                            .Int32(4)
                            .Int32(120)
                            .UtcDate(Utc(2024, 1, 2))
                            .Int32(2)
                            .UtcDate(Utc(2024, 1, 3))
                            .UtcDate(Utc(2024, 1, 4))
                            .Bool(true)
                            .Text("1001")
                            .Text("2001")
                            .UtcDate(Utc(2024, 1, 5))
                            .Int32(3)
                            .Bool(false)
                            .Bool(true)
                            .Int32(9)
                            // LocalPlayerRank: byte 255 and its five values
                            .Byte(0xFF)
                            .Text("")
                            .Text("Ann")
                            .Int32(0)
                            .Int32(0)
                            .Bool(false)
                            // PaymentState: byte 255 and its flag
                            .Byte(0xFF)
                            .Int32(1));

    PlayerMessage client;
    client.Deserialize(*buffer);
    EXPECT_EQ(buffer->BitsRemaining(), 0u);
    EXPECT_EQ(client.Gold(), 5000000000);
    EXPECT_EQ(client.LastSignTime(), Utc(2024, 1, 5));
    EXPECT_EQ(client.LastSignTime().Kind(), core::DateTimeKind::Utc);
    EXPECT_EQ(client.LocalPlayerRank()->Name(), core::OptionalString("Ann"));
    EXPECT_EQ(client.PaymentState()->PackageFlag(), PackageCategoryFlag::ExemptAD);
}

TEST(PlayerPush, LaterPushesCarryOnlyWhatChanged) {
    Player player;
    player.GetMessageBuffer();

    // Only Gold: mask 8, one 64-bit value, then two zero bytes.
    player.SetGold(250);
    ExpectBits(*player.GetMessageBuffer(), ExpectedBits().Int32(8).Int64(250).Byte(0).Byte(0));

    // The package flag set in place: mask 0, rank byte 0, payment byte 1 and the value 1.
    player.PaymentState()->SetPackageFlag(player.PaymentState()->PackageFlag() |
                                          PackageCategoryFlag::ExemptAD);
    ExpectBits(*player.GetMessageBuffer(), ExpectedBits().Int32(0).Byte(0).Byte(1).Int32(1));

    // The same name again through the document: nothing changes, the push has mask 0.
    player.SetUsername("Bob");
    player.GetMessageBuffer();
    NotifiedNames notified(*player.Message());
    player.SetUsername("Bob");
    EXPECT_TRUE(notified.names.empty());
    ExpectBits(*player.GetMessageBuffer(), ExpectedBits().Int32(0).Byte(0).Byte(0));
}

TEST(PlayerPush, ClientNotifiesEveryFieldPresentEvenWhenEqual) {
    Player player;
    player.SetGold(10);
    player.SetBestScore(2);
    player.GetMessageBuffer();
    PlayerMessage client;
    client.SetGold(10);
    player.SetGold(11);
    player.SetGold(10);  // marked although back at the client's value
    player.SetBestScore(3);
    NotifiedNames notified(client);
    client.Deserialize(*player.GetMessageBuffer());
    EXPECT_EQ(notified.names, (std::vector<std::string>{"Gold", "BestScore"}));
    EXPECT_EQ(client.BestScore(), 3);
}

TEST(PlayerPush, ReplacedRankRowArrivesWholeInTheRecordTheClientHolds) {
    Player player;
    PlayerMessage client;
    client.Deserialize(*player.GetMessageBuffer());
    const std::shared_ptr<data::RankItemData> clientRow = client.LocalPlayerRank();

    auto row = std::make_shared<data::RankItemData>("icon", "Ann", 4, 900, true);
    player.SetLocalPlayerRank(row);
    EXPECT_EQ(player.LocalPlayerRank(), row);
    client.Deserialize(*player.GetMessageBuffer());
    EXPECT_EQ(client.LocalPlayerRank(), clientRow) << "read into the record already held";
    EXPECT_EQ(clientRow->Rank(), 4);
    EXPECT_EQ(clientRow->Gold(), 900);
    EXPECT_TRUE(clientRow->IsLocalPlayer());
}

TEST(PlayerDocument, SettersChangeTheMessageOnlyForADifferentValue) {
    Player player;
    player.SetDirtyFlags(0);
    player.Message()->SetDirtyFlags(0);
    NotifiedNames notified(*player.Message());

    player.SetDiamond(0);
    EXPECT_EQ(player.DirtyFlags(), 0);
    EXPECT_EQ(player.Message()->DirtyFlags(), 0);
    EXPECT_TRUE(notified.names.empty());

    player.SetDiamond(5);
    EXPECT_EQ(player.DirtyFlags(), 1 << 4);
    EXPECT_EQ(player.Message()->DirtyFlags(), 1 << 4);
    EXPECT_EQ(notified.names, std::vector<std::string>{"Diamond"});
    EXPECT_EQ(player.Diamond(), 5);
}

TEST(PlayerDocument, AnotherNestedRecordWithEqualContentsIsAChangeWithoutNotification) {
    Player player;
    player.SetDirtyFlags(0);
    NotifiedNames notified(*player.Message());
    auto payment = std::make_shared<data::PaymentStateMessage>();
    player.SetPaymentState(payment);
    EXPECT_EQ(player.Message()->PaymentState(), payment);
    EXPECT_EQ(player.DirtyFlags(), 1 << 19);
    player.SetLocalPlayerRank(std::make_shared<data::RankItemData>());
    EXPECT_EQ(player.DirtyFlags(), (1 << 19) | (1 << 20));
    EXPECT_TRUE(notified.names.empty());
    EXPECT_THROW(player.SetPaymentState(nullptr), std::invalid_argument);
    EXPECT_EQ(player.PaymentState(), payment);
}

TEST(PlayerDocument, MovingHandsTheMessageOverAndLeavesAWorkingSource) {
    Player player;
    player.SetGold(77);
    const std::shared_ptr<PlayerMessage> message = player.Message();
    Player moved(std::move(player));
    EXPECT_EQ(moved.Message(), message);
    EXPECT_EQ(moved.Gold(), 77);
    EXPECT_NE(player.Message(),
              nullptr);  // NOLINT(bugprone-use-after-move): the source stays usable
    EXPECT_EQ(player.Gold(), 0);
}

}  // namespace
