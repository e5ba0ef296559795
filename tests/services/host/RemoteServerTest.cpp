/*
 * Drives a RemoteServer over a scripted client that records what is sent and plays back queued
 * messages. Requests made through ClientService are coded and land in the client's sent list.
 * Incoming messages wait in its inbox until the host's Update decodes them and raises the matching
 * ClientService events. The factory has to be set before NetworkCore::Init, which makes the
 * client, and the host is initialised only once the core has started.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/TarnelLogger.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Paths.h"
#include "services/ScriptedMessagingClient.h"
#include "services/ServicesReset.h"
#include "services/client/ClientService.h"
#include "services/host/NetworkCore.h"
#include "services/host/RemoteServer.h"
#include "services/net/ClientServiceMessages.h"
#include "services/net/MessageCodec.h"
#include "support/SourceTree.h"

namespace {

using services::ClientService;
using services::ModifyResult;
using services::NetworkCore;
using services::testing::ScriptedMessagingClient;
namespace replies = services::net::client_service;

class RemoteServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        services::ResetServicesForTests();
        engine::Paths::SetAssetsPath(testsupport::ShippedAssetsDir());
        // The core owns the client it is handed, so client_ is only a borrowed pointer, kept to
        // inspect sends and queue replies. It is good for as long as the core keeps that client,
        // and no test may delete it.
        NetworkCore::SetClientFactory([this](const services::PeerConfiguration&) {
            auto made = std::make_unique<ScriptedMessagingClient>();
            client_ = made.get();
            return made;
        });
        ASSERT_TRUE(NetworkCore::Instance().Init("127.0.0.1", 47110));
        host_.Init();
    }
    void TearDown() override { services::ResetServicesForTests(); }

    // A message as the server sends it: written, then coded.
    template <class Fill>
    void Receive(Fill fill) {
        data::NetBuffer message;
        fill(message);
        codec_.EncodeMessage(message);
        client_->QueueData(message);
    }
    // Skips the codec, so the last byte given here is taken as the flag byte that EncodeMessage
    // would otherwise have appended. This is how a test forms messages the codec itself would not
    // write.
    void ReceiveRaw(std::vector<uint8_t> bytes) {
        client_->inbox.push_back({services::IncomingMessageType::Data,
                                  std::make_shared<data::NetBuffer>(std::move(bytes))});
    }

    services::RemoteServer host_;
    ScriptedMessagingClient* client_ = nullptr;
    services::net::MessageCodec codec_;
    engine::LogCapture log_;
};

TEST_F(RemoteServerTest, RequestsLeaveCodedAndRepliesAndPushesRaiseTheirEvents) {
    ClientService::Instance().ServerService()->ModifyMoney(data::CurrencyType::Diamond, 25);
    ASSERT_EQ(client_->sent.size(), 1u);
    EXPECT_EQ(client_->sent[0].method, services::DeliveryMethod::ReliableOrdered);
    data::NetBuffer sent = client_->LastSent();
    services::net::MessageCodec server;
    // A separate codec plays the server's end. The decoded length is 10 bytes: a two-byte message
    // id and two four-byte integers. Reading then starts at the id, which comes before the
    // arguments.
    EXPECT_EQ(server.DecodeMessage(sent), 10u);
    EXPECT_EQ(sent.ReadUInt16(), 47542);
    EXPECT_EQ(sent.ReadInt32(), 1);
    EXPECT_EQ(sent.ReadInt32(), 25);

    std::vector<ModifyResult> results;
    std::vector<int32_t> pushed;
    auto onReply = ClientService::Instance().ReplyModifyMoneyEvent.Subscribe(
        [&](ModifyResult result) { results.push_back(result); });
    auto onPush = ClientService::Instance().PushPlayerDataEvent.Subscribe(
        [&](const ClientService::PushBuffer& push) { pushed.push_back(push->ReadInt32()); });
    Receive([](data::NetBuffer& m) {
        m.WriteUInt16(10033);
        m.WriteInt32(-77);
    });
    Receive([](data::NetBuffer& m) { replies::ReplyModifyMoney::Write(m, ModifyResult(2)); });
    // Queueing raises nothing by itself; both messages are handled in this one call. Replies and
    // pushes go to separate lists, so the order between the two events is not checked.
    host_.Update();
    EXPECT_EQ(pushed, (std::vector<int32_t>{-77}));
    EXPECT_EQ(results, (std::vector<ModifyResult>{ModifyResult(2)}));
}

TEST_F(RemoteServerTest, EachMalformedMessageIsDroppedAndTheNextHandled) {
    core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
    std::vector<ModifyResult> results;
    auto onReply = ClientService::Instance().ReplyModifyMoneyEvent.Subscribe(
        [&](ModifyResult result) { results.push_back(result); });
    // An exception from a subscriber must not escape Update either. The valid ReplyWinBattle
    // queued below sets this one off, and the reply queued after it must still arrive.
    auto thrower = ClientService::Instance().ReplyWinBattleEvent.Subscribe(
        [] { throw std::logic_error("a subscriber failed"); });

    ReceiveRaw({1, 2, 3, 0x80});                                // unknown flag bits
    // Flag 2 marks an encrypted message, whose first four bytes give the cipher length. It says 5,
    // but only three bytes are left before the flag.
    ReceiveRaw({5, 0, 0, 0, 1, 2, 3, 2});                       // cipher of no whole block
    // Flag 1 marks a compressed message, led by its plain length in two bytes, low byte first:
    // 0x1F40, or 8000. The three bytes of 0xFF cannot yield that.
    ReceiveRaw({0x40, 0x1F, 0xFF, 0xFF, 0xFF, 1});              // a block that does not decompress
    Receive([](data::NetBuffer& m) { m.WriteUInt16(28690); });  // reply without its result
    Receive([](data::NetBuffer& m) {
        m.WriteUInt16(15709);  // ReplyViewAd: a result and a record that is not BSON
        m.WriteInt32(0);
        m.WriteUInt16(4);
        m.WriteInt32(0x7FFFFFFF);
    });
    Receive([](data::NetBuffer& m) { replies::ReplyWinBattle::Write(m); });
    Receive([](data::NetBuffer& m) { replies::ReplyModifyMoney::Write(m, ModifyResult(0)); });
    host_.Update();

    EXPECT_EQ(results, (std::vector<ModifyResult>{ModifyResult(0)}));
    // Dropped messages go back to the client as well: three raw and four coded ones make 7.
    EXPECT_EQ(client_->recycled, 7);
    EXPECT_TRUE(
        log_.Contains(engine::LogType::Warning, "type: Data size: 4 bytes: Unknown message flags"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "Bad cipher length"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "Decompression failed"));
    // Sizes in the log are those of the coded message, not of its content. The two-byte body
    // arrives as 13 bytes and the twelve-byte ReplyViewAd as 21, which fits cipher blocks of 8
    // bytes plus five bytes for the length and the flag.
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning,
                              "Dropped data message, type: ReplyModifyMoney size: 13 bytes"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning,
                              "Dropped data message, type: ReplyViewAd size: 21 bytes: "
                              "unreadable content"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "type: ReplyWinBattle"));
}

TEST_F(RemoteServerTest, ShutdownShutsTheClientDown) {
    host_.Shutdown();
    EXPECT_EQ(client_->shutdowns, 1);
}

}  // namespace
