#pragma once

// The readers of pushed buffers, as the fuzz drivers call them: the buffer's own reads, the
// date-time, text, collection and BSON readers, a record's read, the dictionary delta
// reader with integer and text keys, and the client messages' push readers (profile, game
// state, inventory); with valid encodings of each reader's input to start from. Only the
// documented errors may come out of them: NetBufferReadError, std::invalid_argument
// "Invalid key ..." or a duplicate key, and core::JsonError for a BSON block.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/DateTime.h"
#include "core/Dictionary.h"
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

namespace fuzz::push {

using data::NetBuffer;
using data::NetBufferExtension;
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
inline std::vector<Bytes> MakeCorpus() {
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

// Reads values of kinds picked by the generator until the buffer runs out.
inline void ReadPrimitives(NetBuffer& buffer, std::mt19937_64& rng) {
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

inline Records ReaderRecords() {
    Records records;
    for (int32_t key : {1, 2, 3})
        records.Add(key, MakeRecord(key, "r", false));
    return records;
}

inline NamedRecords ReaderNamedRecords() {
    NamedRecords records;
    for (const char* key : {"a", "b"})
        records.Add(key, MakeRecord(0, key, false));
    return records;
}

inline constexpr int TargetCount = 11;

// Runs reader `target` (0 to TargetCount - 1) over the buffer until it throws; `rng`
// picks the kinds of the primitive reads.
inline void RunTarget(int target, NetBuffer& buffer, std::mt19937_64& rng) {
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

inline bool IsDocumentedArgumentError(std::string_view message) {
    return message.starts_with("Invalid key ") ||
           message == "An item with the same key has already been added.";
}

}  // namespace fuzz::push
