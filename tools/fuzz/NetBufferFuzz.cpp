// Feeds random and mutated bytes to the push-buffer readers: the buffer's own reads, the
// date-time, text, collection and BSON readers, a record's read, the dictionary delta
// reader with integer and text keys, and the client messages' push readers (profile, game
// state, inventory). Only the documented errors may come out of them:
// NetBufferReadError, std::invalid_argument "Invalid key ..." or a duplicate key, and
// core::JsonError for a BSON block. Anything else (or a crash) fails the run.
//
// Usage: trainarena_fuzz_netbuffer [--iterations N] [--seed S]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/DateTime.h"
#include "core/Dictionary.h"
#include "core/JsonError.h"
#include "data/document/Inventory.h"
#include "data/document/Player.h"
#include "data/document/State.h"
#include "data/message/InventoryMessage.h"
#include "data/message/PlayerMessage.h"
#include "data/message/StateMessage.h"
#include "data/net/BufferBytes.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferExtension.h"
#include "data/net/SampleRecord.h"
#include "engine/fields/Fields.h"

namespace {

using data::NetBuffer;
using data::NetBufferExtension;
using data::NetBufferReadError;
using data::testing::MakeRecord;
using data::testing::SampleRecord;
using data::testing::Written;
using Bytes = std::vector<uint8_t>;
using RecordPtr = std::shared_ptr<SampleRecord>;
using Records = core::Dictionary<int32_t, RecordPtr>;
using NamedRecords = core::Dictionary<std::string, RecordPtr>;

struct FuzzScore {
    int id = 0;
    std::string name;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("id", &FuzzScore::id),
                               engine::Field("name", &FuzzScore::name));
    }
};

// Valid encodings of every reader's input, to be mutated: deeper paths are reached from a
// valid start than from noise.
std::vector<Bytes> MakeCorpus() {
    std::vector<Bytes> corpus;
    {
        Records current, shadow;
        for (int32_t key : {3, 1, 2})
            current.Add(key, MakeRecord(key, "r", key % 2 == 0));
        NetBuffer first;
        NetBufferExtension::WriteMessageDictionaryDelta(first, current, shadow);
        corpus.push_back(Written(first));
        current.At(2)->SetName("changed");
        current.Remove(1);
        current.Set(3, MakeRecord(3, "new", true));
        NetBuffer second;
        NetBufferExtension::WriteMessageDictionaryDelta(second, current, shadow);
        corpus.push_back(Written(second));
    }
    {
        NamedRecords current, shadow;
        for (const char* key : {"b", "a", "\xC3\xA9"})
            current.Add(key, MakeRecord(1, key, true));
        NetBuffer buffer;
        NetBufferExtension::WriteMessageDictionaryDelta(buffer, current, shadow);
        corpus.push_back(Written(buffer));
    }
    {
        NetBuffer buffer;
        NetBufferExtension::Write(buffer, core::DateTime(2024, 1, 1, core::DateTimeKind::Local));
        NetBufferExtension::Write(buffer, core::DateTime(2024, 1, 1, core::DateTimeKind::Utc));
        buffer.WriteString("text \xE4\xB8\xAD");
        NetBufferExtension::WritePrimitiveCollection(buffer, std::vector<std::string>{"x", "yz"});
        NetBufferExtension::WriteObject(buffer, FuzzScore{7, "seven"});
        corpus.push_back(Written(buffer));
    }
    {
        // The document pushes: a first, complete one and a later delta of each.
        data::Player player;
        player.SetUsername("Ann");
        player.SetRegistDate(core::DateTime(2024, 1, 1, 6, 0, 0, core::DateTimeKind::Local));
        corpus.push_back(Written(*player.GetMessageBuffer()));
        player.SetGold(900);
        player.PaymentState()->SetPackageFlag(data::PackageCategoryFlag::ExemptAD);
        corpus.push_back(Written(*player.GetMessageBuffer()));

        data::State state;
        state.SetUnlockedLevelChapters(3);
        state.ModifyLevelState(101, false, true, 1);
        state.ModifyLevelState(102, true, true, 0);
        state.AddFreeGoldReward("gold", core::DateTime(2024, 1, 1, core::DateTimeKind::Utc));
        state.AddBattleGachaBox(0, "box", core::DateTime(2024, 1, 2, core::DateTimeKind::Utc));
        corpus.push_back(Written(*state.GetMessageBuffer()));
        state.ModifyLevelState(102, false, true, 2);
        state.AddFreeGoldReward("gold", core::DateTime(2024, 1, 3, core::DateTimeKind::Utc));
        corpus.push_back(Written(*state.GetMessageBuffer()));

        data::Inventory inventory;
        for (const char* id : {"1001", "2001"})
            inventory.CharacterItems()->Add(id, std::make_shared<data::CharacterItem>());
        corpus.push_back(Written(*inventory.GetMessageBuffer()));
        inventory.GetCharacterItem("1001")->SetIsNewFlag(true);
        corpus.push_back(Written(*inventory.GetMessageBuffer()));
    }
    return corpus;
}

Bytes RandomBytes(std::mt19937_64& rng) {
    Bytes bytes(rng() % 65);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(rng());
    return bytes;
}

Bytes Mutate(Bytes bytes, std::mt19937_64& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits && !bytes.empty(); ++i) {
        const std::size_t at = rng() % bytes.size();
        switch (rng() % 4) {
            case 0:  // flip a bit
                bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:  // replace a byte
                bytes[at] = static_cast<uint8_t>(rng());
                break;
            case 2:  // cut the end
                bytes.resize(at);
                break;
            default:  // insert a byte
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<uint8_t>(rng()));
                break;
        }
    }
    return bytes;
}

// Reads values of kinds picked by the generator until the buffer runs out.
void ReadPrimitives(NetBuffer& buffer, std::mt19937_64& rng) {
    for (int step = 0; step < 64; ++step) {
        switch (rng() % 10) {
            case 0:
                buffer.ReadBoolean();
                break;
            case 1:
                buffer.ReadByte();
                break;
            case 2:
                buffer.ReadUInt16();
                break;
            case 3:
                buffer.ReadInt32();
                break;
            case 4:
                buffer.ReadInt64();
                break;
            case 5:
                buffer.ReadDouble();
                break;
            case 6:
                buffer.ReadString();
                break;
            case 7:
                buffer.ReadVariableUInt32();
                break;
            case 8:
                buffer.ReadBits(static_cast<int>(rng() % 65));
                break;
            default:
                buffer.ReadBytes(rng() % 9);
                break;
        }
    }
}

Records ReaderRecords() {
    Records records;
    for (int32_t key : {1, 2, 3})
        records.Add(key, MakeRecord(key, "r", false));
    return records;
}

NamedRecords ReaderNamedRecords() {
    NamedRecords records;
    for (const char* key : {"a", "b"})
        records.Add(key, MakeRecord(0, key, false));
    return records;
}

constexpr int TargetCount = 11;

void RunTarget(int target, NetBuffer& buffer, std::mt19937_64& rng) {
    switch (target) {
        case 0:
            ReadPrimitives(buffer, rng);
            break;
        case 1:
            while (true)
                buffer.ReadString();
        case 2:
            while (true)
                NetBufferExtension::ReadDateTime(buffer);
        case 3:
            while (true)
                NetBufferExtension::ReadObject<FuzzScore>(buffer);
        case 4: {
            Records reader = ReaderRecords();
            while (true)
                NetBufferExtension::ReadMessageDictionaryDelta(buffer, reader);
        }
        case 5: {
            NamedRecords reader = ReaderNamedRecords();
            while (true)
                NetBufferExtension::ReadMessageDictionaryDelta(buffer, reader);
        }
        case 6: {
            SampleRecord record;
            while (true)
                record.Deserialize(buffer);
        }
        case 7: {
            std::vector<std::string> texts;
            while (true)
                NetBufferExtension::ReadPrimitiveCollection(buffer, texts);
        }
        case 8: {
            data::PlayerMessage player;
            while (true)
                player.Deserialize(buffer);
        }
        case 9: {
            // A reader that already holds entries, so removals, changes and clashing
            // additions all meet something.
            data::StateMessage state;
            for (int32_t id : {101, 102})
                state.LevelChapterStates()->Add(id, std::make_shared<data::LevelChapterState>());
            state.FreeGlodRewardItems()->Add("gold", std::make_shared<data::FreeGlodRewardItem>());
            while (true)
                state.Deserialize(buffer);
        }
        default: {
            data::InventoryMessage inventory;
            inventory.CharacterItems()->Add("1001", std::make_shared<data::CharacterItem>());
            while (true)
                inventory.Deserialize(buffer);
        }
    }
}

bool IsDocumentedArgumentError(std::string_view message) {
    return message.starts_with("Invalid key ") ||
           message == "An item with the same key has already been added.";
}

std::string Hex(const Bytes& bytes) {
    std::string out;
    char digits[4];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        out += digits;
    }
    return out;
}

bool ParseCount(const char* text, uint64_t& out) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (!end || *end != '\0' || end == text)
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

    std::mt19937_64 rng(seed);
    const std::vector<Bytes> corpus = MakeCorpus();
    uint64_t readErrors = 0, argumentErrors = 0, jsonErrors = 0;
    for (uint64_t iteration = 0; iteration < iterations; ++iteration) {
        const Bytes input =
            rng() % 2 == 0 ? RandomBytes(rng) : Mutate(corpus[rng() % corpus.size()], rng);
        const int target = static_cast<int>(rng() % TargetCount);
        NetBuffer buffer(input);
        try {
            RunTarget(target, buffer, rng);
        } catch (const NetBufferReadError&) {
            ++readErrors;
        } catch (const core::JsonError&) {
            ++jsonErrors;
        } catch (const std::invalid_argument& e) {
            if (!IsDocumentedArgumentError(e.what())) {
                std::fprintf(
                    stderr, "iteration %llu, target %d: unexpected argument error: %s\ninput: %s\n",
                    static_cast<unsigned long long>(iteration), target, e.what(),
                    Hex(input).c_str());
                return 1;
            }
            ++argumentErrors;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "iteration %llu, target %d: unexpected %s\ninput: %s\n",
                         static_cast<unsigned long long>(iteration), target, e.what(),
                         Hex(input).c_str());
            return 1;
        }
        if (buffer.Position() > buffer.LengthBits()) {
            std::fprintf(stderr, "iteration %llu, target %d: read position past the end\n",
                         static_cast<unsigned long long>(iteration), target);
            return 1;
        }
    }
    std::printf("%llu inputs (seed %llu): %llu read errors, %llu key errors, %llu BSON errors\n",
                static_cast<unsigned long long>(iterations), static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(readErrors),
                static_cast<unsigned long long>(argumentErrors),
                static_cast<unsigned long long>(jsonErrors));
    return 0;
}
