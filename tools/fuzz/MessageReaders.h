#pragma once

// The remote protocol's receiving side as the fuzz drivers call it: the message codec's
// decode alone, or decode followed by the reply readers of the game protocol (ClientService)
// or of the account service (ClientNetworkService), exactly as the network core dispatches
// them; with coded replies of both to start from. Only the documented errors may come out:
// MalformedMessageError (flags, cipher length, "Decompression failed", ...),
// NetBufferReadError (a short read) and core::JsonError (a record that is not BSON).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/net/NetBuffer.h"
#include "services/client/ClientService.h"
#include "services/net/ClientServiceMessages.h"
#include "services/net/MessageCodec.h"
#include "services/online/ClientNetworkService.h"
#include "services/online/ClientNetworkServiceMessages.h"

namespace fuzz::messages {

using Bytes = std::vector<uint8_t>;
using services::net::MessageCodec;

// The fuzzer's own key; the codec works the same with any.
inline constexpr std::string_view kKey = "FuzzKey";

inline Bytes Coded(data::NetBuffer message) {
    MessageCodec codec(kKey);
    codec.EncodeMessage(message);
    const auto data = message.Data();
    return {data.begin(), data.end()};
}

// Coded replies of both protocols, compressed and not, to be mutated.
inline std::vector<Bytes> MakeCorpus() {
    namespace game = services::net::client_service;
    namespace online = services::net::client_network_service;
    std::vector<Bytes> corpus;
    auto add = [&](auto write) {
        data::NetBuffer message;
        write(message);
        corpus.push_back(Coded(message));
    };
    add([](data::NetBuffer& m) { game::ReplyModifyMoney::Write(m, services::ModifyResult(0)); });
    add([](data::NetBuffer& m) {
        game::ReplyBuyShopItem::Write(m, services::InventoryResult(1), "shop_item_01",
                                      std::string(300, 'x'));
    });
    add([](data::NetBuffer& m) {
        auto reply = std::make_shared<services::ViewAdReplyMessage>();
        game::ReplyViewAd::Write(m, services::ViewAdResult(0), reply);
    });
    add([](data::NetBuffer& m) {
        auto push = std::make_shared<data::NetBuffer>();
        for (int i = 0; i < 64; ++i)
            push->WriteInt32(i % 4);
        game::PushPlayerData::Write(m, push);
    });
    add([](data::NetBuffer& m) {
        auto reply = std::make_shared<services::LoginReplyMessage>();
        reply->loginToken = std::string(120, 't');
        online::ReplyLogin::Write(m, services::LoginResult::Success, reply);
    });
    add([](data::NetBuffer& m) {
        auto package = std::make_shared<services::CloudDocumentPackage>();
        package->player.data = R"({"Gold":100,"Gold2":100,"Gold3":100})";
        online::ReplyDownloadCloudDocument::Write(m, services::CloudStorageResult::Success,
                                                  package);
    });
    add([](data::NetBuffer& m) { online::ReplyReadMail::Write(m, services::MailResult(1), 7); });
    return corpus;
}

// 0: decode only; 1: the game protocol's readers; 2: the account service's readers.
inline constexpr int TargetCount = 3;

inline void RunTarget(int target, const Bytes& input, MessageCodec& codec) {
    auto message = std::make_shared<data::NetBuffer>(input);
    codec.DecodeMessage(*message);
    if (target == 0)
        return;
    const uint16_t id = message->ReadUInt16();
    services::NetworkMessageHandlers& table =
        target == 1 ? services::ClientService::Instance().Handlers()
                    : services::ClientNetworkService::Instance().Handlers();
    if (auto handler = table.GetHandler(id))
        handler(message);
}

// Files both protocols' readers, as the game does when it starts them.
inline void RegisterReaders() {
    services::ClientService::Instance().RegisterHandlers();
    services::ClientNetworkService::Instance();  // files its readers when made
}

}  // namespace fuzz::messages
