// Feeds random and mutated bytes to the remote protocol's receiving side: the message
// codec's decode alone, and decode followed by the reply readers of the game protocol
// (ClientService) and of the account service (ClientNetworkService), exactly as the network
// core dispatches them. Only the documented errors may come out:
// MalformedMessageError (flags, cipher length, "Decompression failed", ...),
// NetBufferReadError (a short read) and core::JsonError (a record that is not BSON).
// Anything else (or a crash) fails the run.
//
// Usage: trainarena_fuzz_messagecodec [--iterations N] [--seed S]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonError.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferReadError.h"
#include "services/client/ClientService.h"
#include "services/net/ClientServiceMessages.h"
#include "services/net/MalformedMessageError.h"
#include "services/net/MessageCodec.h"
#include "services/online/ClientNetworkService.h"
#include "services/online/ClientNetworkServiceMessages.h"

namespace {

using Bytes = std::vector<uint8_t>;
using services::net::MessageCodec;

// The fuzzer's own key; the codec works the same with any.
constexpr std::string_view kKey = "FuzzKey";

Bytes Coded(data::NetBuffer message) {
    MessageCodec codec(kKey);
    codec.EncodeMessage(message);
    const auto data = message.Data();
    return {data.begin(), data.end()};
}

// Coded replies of both protocols, compressed and not, to be mutated.
std::vector<Bytes> MakeCorpus() {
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

Bytes RandomBytes(std::mt19937_64& rng) {
    Bytes bytes(rng() % 64);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(rng());
    return bytes;
}

Bytes Mutate(Bytes bytes, std::mt19937_64& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = rng() % bytes.size();
        switch (rng() % 4) {
            case 0:
                bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:
                bytes[at] = static_cast<uint8_t>(rng());
                break;
            case 2:
                bytes.resize(at);
                break;
            default:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<uint8_t>(rng()));
                break;
        }
    }
    return bytes;
}

// 0: decode only; 1: the game protocol's readers; 2: the account service's readers.
constexpr int TargetCount = 3;

void RunTarget(int target, const Bytes& input, MessageCodec& codec) {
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

bool ParseCount(const char* text, uint64_t& out) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0')
        return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t iterations = 100000;
    uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--iterations" || arg == "--seed") && i + 1 < argc &&
            ParseCount(argv[i + 1], arg == "--iterations" ? iterations : seed)) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "usage: %s [--iterations N] [--seed S]\n", argv[0]);
        return 2;
    }

    services::ClientService::Instance().RegisterHandlers();
    services::ClientNetworkService::Instance();  // files its readers when made
    MessageCodec codec(kKey);
    std::mt19937_64 rng(seed);
    const std::vector<Bytes> corpus = MakeCorpus();
    uint64_t decodeErrors = 0, readErrors = 0, jsonErrors = 0, handled = 0;
    for (uint64_t iteration = 0; iteration < iterations; ++iteration) {
        const Bytes input =
            rng() % 4 == 0 ? RandomBytes(rng) : Mutate(corpus[rng() % corpus.size()], rng);
        const int target = static_cast<int>(rng() % TargetCount);
        try {
            RunTarget(target, input, codec);
            ++handled;
        } catch (const services::net::MalformedMessageError&) {
            ++decodeErrors;
        } catch (const data::NetBufferReadError&) {
            ++readErrors;
        } catch (const core::JsonError&) {
            ++jsonErrors;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "iteration %llu, target %d: unexpected %s (%zu bytes)\n",
                         static_cast<unsigned long long>(iteration), target, e.what(),
                         input.size());
            return 1;
        }
    }
    std::printf(
        "%llu inputs (seed %llu): %llu handled, %llu decode errors, %llu read errors, %llu BSON "
        "errors\n",
        static_cast<unsigned long long>(iterations), static_cast<unsigned long long>(seed),
        static_cast<unsigned long long>(handled), static_cast<unsigned long long>(decodeErrors),
        static_cast<unsigned long long>(readErrors), static_cast<unsigned long long>(jsonErrors));
    return 0;
}
