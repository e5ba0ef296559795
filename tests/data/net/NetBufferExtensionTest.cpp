#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/JsonError.h"
#include "data/net/BufferBytes.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferExtension.h"
#include "data/net/SampleRecord.h"
#include "engine/fields/Fields.h"

namespace {

using data::NetBuffer;
using data::NetBufferExtension;
using data::testing::SampleRecord;
using data::testing::Written;
using Bytes = std::vector<uint8_t>;

struct Score {
    int id = 0;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("id", &Score::id));
    }
};

struct Note {
    std::string text;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("text", &Note::text));
    }
};

// A record's write: the low byte of its mask, then the marked fields in bit order; the
// mask is 0 afterwards.
TEST(NetBufferExtension, RecordWritesCarryTheirMarkedFields) {
    struct Case {
        const char* name;
        void (*change)(SampleRecord&);  // after a first complete write
        Bytes expected;
    };
    const Case cases[] = {
        {"written again unchanged: mask 0 only", [](SampleRecord&) {}, {0x00}},
        {"IsNew changed to false", [](SampleRecord& r) { r.SetIsNew(false); }, {0x04, 0x00}},
        {"Name changed to empty", [](SampleRecord& r) { r.SetName(""); }, {0x02, 0x00}},
        {"equal value set: nothing marked", [](SampleRecord& r) { r.SetId(0x01020304); }, {0x00}},
    };
    for (const Case& c : cases) {
        SampleRecord record;
        record.SetId(0x01020304);
        record.SetName("Hi");
        record.SetIsNew(true);
        NetBuffer first;
        NetBufferExtension::WriteMessage(first, record);
        EXPECT_EQ(Written(first), (Bytes{0xFF, 0x04, 0x03, 0x02, 0x01, 0x02, 'H', 'i', 0x01}))
            << c.name << ": a new record is written whole";
        EXPECT_EQ(first.LengthBits(), 65u);
        EXPECT_EQ(record.DirtyFlags(), 0);

        c.change(record);
        NetBuffer second;
        NetBufferExtension::WriteMessage(second, record);
        EXPECT_EQ(Written(second), c.expected) << c.name;
    }
}

TEST(NetBufferExtension, ReadingARecordIgnoresMaskBitsBeyondItsProperties) {
    NetBuffer buffer(Bytes{0xE1, 0x07, 0x00, 0x00, 0x00});  // bits 5-7 and bit 0
    SampleRecord record;
    NetBufferExtension::ReadMessage(buffer, record);
    EXPECT_EQ(record.Id(), 7);
    EXPECT_EQ(record.setterCalls, 1);
    EXPECT_EQ(buffer.BitsRemaining(), 0u);
}

TEST(NetBufferExtension, CollectionsAreCountPrefixed) {
    NetBuffer buffer;
    NetBufferExtension::WritePrimitiveCollection(buffer, std::vector<int32_t>{1, -1});
    NetBufferExtension::WritePrimitiveCollection(buffer, std::vector<std::string>{"a"});
    EXPECT_EQ(Written(buffer), (Bytes{0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0x01, 0x00, 0x01, 'a'}));
    std::vector<int32_t> numbers{9};
    std::vector<std::string> texts;
    NetBufferExtension::ReadPrimitiveCollection(buffer, numbers);
    NetBufferExtension::ReadPrimitiveCollection(buffer, texts);
    EXPECT_EQ(numbers, (std::vector<int32_t>{9, 1, -1})) << "elements are appended";
    EXPECT_EQ(texts, std::vector<std::string>{"a"});
}

TEST(NetBufferExtension, SectionsAboveTheMaximumCountWriteNothing) {
    auto record = std::make_shared<SampleRecord>();
    struct Case {
        const char* name;
        std::size_t count;
        bool fails;
    };
    for (const Case& c : {Case{"largest count", 65535, false}, Case{"one more", 65536, true}}) {
        const std::vector<int32_t> values(c.count, 0);
        const std::vector<std::pair<int32_t, std::shared_ptr<SampleRecord>>> entries(c.count,
                                                                                     {0, record});
        NetBuffer numbers;
        NetBuffer records;
        if (c.fails) {
            EXPECT_THROW(
                {
                    try {
                        NetBufferExtension::WritePrimitiveCollection(numbers, values);
                    } catch (const std::invalid_argument& e) {
                        EXPECT_STREQ(e.what(), "Count exceed max value");
                        throw;
                    }
                },
                std::invalid_argument);
            EXPECT_THROW(NetBufferExtension::WriteMessageDictionary(records, entries),
                         std::invalid_argument);
            EXPECT_EQ(numbers.LengthBits(), 0u) << c.name;
            EXPECT_EQ(records.LengthBits(), 0u) << c.name;
        } else {
            NetBufferExtension::WritePrimitiveCollection(numbers, values);
            NetBufferExtension::WriteMessageDictionary(records, entries);
            EXPECT_EQ(numbers.Data()[0], 0xFF) << c.name;
            EXPECT_EQ(numbers.Data()[1], 0xFF) << c.name;
            EXPECT_EQ(numbers.LengthBits(), 16u + 32u * c.count) << c.name;
            EXPECT_EQ(records.Data()[0], 0xFF) << c.name;
            EXPECT_EQ(records.Data()[1], 0xFF) << c.name;
        }
    }
}

TEST(NetBufferExtension, ObjectsTravelAsBsonBehindASixteenBitCount) {
    NetBuffer buffer;
    NetBufferExtension::WriteObject(buffer, Score{7});
    NetBufferExtension::WriteObject(buffer, static_cast<const Score*>(nullptr));
    NetBufferExtension::WriteObject(buffer, std::optional<Score>());
    // {"id": 7}: document length 13, int32 element "id", terminator.
    EXPECT_EQ(Written(buffer), (Bytes{0x0D, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x10, 'i', 'd', 0x00,
                                      0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    const std::optional<Score> score = NetBufferExtension::ReadObject<Score>(buffer);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(score->id, 7);
    EXPECT_FALSE(NetBufferExtension::ReadObject<Score>(buffer).has_value());
    EXPECT_FALSE(NetBufferExtension::ReadObject<Score>(buffer).has_value());
}

TEST(NetBufferExtension, ObjectsAboveTheMaximumSizeWriteNothing) {
    // A document of one text member is the text's length plus 16 bytes.
    NetBuffer largest;
    NetBufferExtension::WriteObject(largest, Note{std::string(65519, 'x')});
    EXPECT_EQ(largest.Data()[0], 0xFF);
    EXPECT_EQ(largest.Data()[1], 0xFF);
    EXPECT_EQ(NetBufferExtension::ReadObject<Note>(largest)->text.size(), 65519u);

    NetBuffer tooLarge;
    try {
        NetBufferExtension::WriteObject(tooLarge, Note{std::string(65520, 'x')});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Object exceed max size");
    }
    EXPECT_EQ(tooLarge.LengthBits(), 0u);
}

TEST(NetBufferExtension, MalformedBsonIsAJsonError) {
    // An int32 element whose name runs to the end of the block.
    NetBuffer buffer(Bytes{0x06, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x10, 'a'});
    EXPECT_THROW(NetBufferExtension::ReadObject<Score>(buffer), core::JsonError);
}

}  // namespace
