/*
 * Checks the delta that keeps a remote copy of a keyed record dictionary in step with the
 * original. The writer compares the live dictionary with a snapshot of the last push, writes
 * removed, added and changed entries, and brings the snapshot up to date; the reader applies those
 * sections to its own dictionary. Because the snapshot moves with each write, pushes must be read
 * in the order they were written. Most byte layouts are compared with hand-made arrays, and
 * further tests cover key order, bad keys and the limit on the count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Dictionary.h"
#include "data/net/BufferBytes.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferExtension.h"
#include "data/net/SampleRecord.h"

namespace {

using data::NetBuffer;
using data::NetBufferExtension;
using data::testing::MakeRecord;
using data::testing::SampleRecord;
using data::testing::Written;
using Bytes = std::vector<uint8_t>;
using RecordPtr = std::shared_ptr<SampleRecord>;
using Records = core::Dictionary<int32_t, RecordPtr>;
using NamedRecords = core::Dictionary<std::string, RecordPtr>;

// Lists the keys in the dictionary's own iteration order. Nothing is sorted here, so comparing the
// result checks the order as well as the content.
template <class Dictionary>
std::vector<typename Dictionary::key_type> KeysOf(const Dictionary& dictionary) {
    std::vector<typename Dictionary::key_type> keys;
    for (const auto& [key, record] : dictionary)
        keys.push_back(key);
    return keys;
}

// The server side (a dictionary and its snapshot) and a client copy that reads each push.
struct Link {
    Records current;
    // The state as of the last push. It points to the same record objects as the live dictionary,
    // so comparing field values would never show an edit made in place; the records' dirty flags
    // have to carry that.
    Records shadow;
    Records reader;

    // Writes the changes since the previous call and has the client copy read them at once. The
    // check for zero remaining bits proves that the reader took exactly as many bits as the writer
    // produced.
    Bytes Push() {
        NetBuffer buffer;
        NetBufferExtension::WriteMessageDictionaryDelta(buffer, current, shadow);
        NetBufferExtension::ReadMessageDictionaryDelta(buffer, reader);
        EXPECT_EQ(buffer.BitsRemaining(), 0u);
        return Written(buffer);
    }
};

// Checks that the client copy holds what the server holds, field by field, and that the
// snapshot holds the very objects of the dictionary.
void ExpectInStep(const Link& link, const char* name) {
    ASSERT_EQ(link.reader.Count(), link.current.Count()) << name;
    ASSERT_EQ(link.shadow.Count(), link.current.Count()) << name;
    for (const auto& [key, record] : link.current) {
        const RecordPtr* copy = link.reader.Find(key);
        ASSERT_NE(copy, nullptr) << name << ": key " << key;
        EXPECT_EQ((*copy)->Id(), record->Id()) << name;
        EXPECT_EQ((*copy)->Name(), core::OptionalString(record->Name().Value())) << name;
        EXPECT_EQ((*copy)->IsNew(), record->IsNew()) << name;
        EXPECT_EQ(link.shadow.At(key), record) << name << ": the snapshot keeps the object";
        // A flag left set would put the record into the next delta again.
        EXPECT_EQ(record->DirtyFlags(), 0) << name << ": sent records are clean";
    }
}

// Each delta, worked out by hand: removed keys (count, int32 keys), added entries (count,
// key, record 0xFF + Id + Name + IsNew), changed entries (count, key, record mask + the
// changed fields), all in ascending key order and packed bit by bit: a record's trailing
// IsNew bit shifts what follows by one bit.
TEST(MessageDictionaryDelta, DeltasPackToTheirLayout) {
    struct Case {
        const char* name;
        void (*before)(Records&);  // pushed once first
        void (*change)(Records&);
        // The bytes of the second push only, the one that follows the change.
        Bytes expected;
    };
    const Case cases[] = {
        {"first push: keys 10, 2 and 7 arrive as 2, 7, 10",
         [](Records&) {},
         [](Records& r) {
             // The arrays show the bit shift at work. After one IsNew bit, key 7 becomes 0x0E and
             // the mask 0xFF spreads over 0xFE and the low bit of the next byte, where Id 7 joins
             // it as 0x0F. After two such bits, key 10 becomes 0x28, and the mask and Id become
             // 0xFC and 0x2B.
             r.Add(10, MakeRecord(10));
             r.Add(2, MakeRecord(2));
             r.Add(7, MakeRecord(7));
         },
         {// nothing removed; three added
          0x00, 0x00, 0x03, 0x00,
          // key 2, record FF, Id 2, Name ""
          0x02, 0x00, 0x00, 0x00, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x00,
          // its IsNew 0 bit, then key 7 and its record one bit later
          0x0E, 0x00, 0x00, 0x00, 0xFE, 0x0F, 0x00, 0x00, 0x00, 0x00,
          // key 10 and its record two bits later
          0x28, 0x00, 0x00, 0x00, 0xFC, 0x2B, 0x00, 0x00, 0x00, 0x00,
          // the last IsNew bit, nothing changed, padding
          0x00, 0x00, 0x00}},
        {"nothing changed: three zero counts",
         [](Records& r) {
             r.Add(1, MakeRecord(1));
             r.Add(2, MakeRecord(2));
         },
         [](Records&) {},
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"one field changed in place",
         [](Records& r) { r.Add(3, MakeRecord(3)); },
         [](Records& r) { r.At(3)->SetIsNew(true); },
         {0x00, 0x00, 0x00, 0x00,              // nothing removed or added
          0x01, 0x00, 0x03, 0x00, 0x00, 0x00,  // one changed: key 3
          0x04, 0x01}},                        // mask 0b100, IsNew = 1
        {"record replaced by another object",
         [](Records& r) { r.Add(5, MakeRecord(5)); },
         [](Records& r) { r.Set(5, MakeRecord(5, "x", true)); },
         {0x01, 0x00, 0x05, 0x00, 0x00, 0x00,                            // removed: 5
          0x01, 0x00, 0x05, 0x00, 0x00, 0x00,                            // added: 5
          0xFF, 0x05, 0x00, 0x00, 0x00, 0x01, 0x78, 0x01, 0x00, 0x00}},  // "x", 1, count 0
        {"record removed",
         [](Records& r) { r.Add(4, MakeRecord(4)); },
         [](Records& r) { r.Remove(4); },
         {0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"sent record moved to another key is sent whole again",
         [](Records& r) { r.Add(1, MakeRecord(1)); },
         [](Records& r) {
             // The first push cleared this record's flags, yet it goes out with the full mask
             // 0xFF: an added key needs the whole record, because the reader is told to drop key 1
             // and gets a new entry for key 2.
             const RecordPtr moved = r.At(1);
             r.Remove(1);
             r.Add(2, moved);
         },
         {0x01, 0x00, 0x01, 0x00, 0x00, 0x00,                      // removed: 1
          0x01, 0x00, 0x02, 0x00, 0x00, 0x00,                      // added: 2
          0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // whole record, count 0
        {"new dictionary sharing a record",
         [](Records& r) {
             r.Add(1, MakeRecord(1));
             r.Add(2, MakeRecord(2));
         },
         [](Records& r) {
             Records next;
             next.Add(3, MakeRecord(3));
             // Same object under the same key, so it counts as changed and not as removed and
             // added, even though the dictionary around it is new.
             next.Add(2, r.At(2));
             next.At(2)->SetIsNew(true);
             // Key 1 is gone and key 3 is new after this. Record 3's IsNew bit shifts the changed
             // section by one bit: the count 1 reads 0x02, key 2 reads 0x04, mask 4 reads 0x08 and
             // IsNew 1 reads 0x02.
             r = next;
         },
         {0x01, 0x00, 0x01, 0x00, 0x00, 0x00,                // removed: 1
          0x01, 0x00, 0x03, 0x00, 0x00, 0x00,                // added: 3
          0xFF, 0x03, 0x00, 0x00, 0x00, 0x00,                // Id 3, Name "", IsNew 0
          0x02, 0x00, 0x04, 0x00, 0x00, 0x00, 0x08, 0x02}},  // changed: 2, IsNew 1
    };
    for (const Case& c : cases) {
        Link link;
        c.before(link.current);
        // Brings the snapshot and the client copy to the earlier state; otherwise the next push
        // would also carry the starting records as added.
        link.Push();
        c.change(link.current);
        EXPECT_EQ(link.Push(), c.expected) << c.name;
        ExpectInStep(link, c.name);

        // The hand-made bytes alone bring a copy of the earlier state to the same state.
        Link replay;
        // Builds the same earlier state with fresh objects, so that the reader below depends on
        // the bytes alone and shares nothing with the first link.
        c.before(replay.current);
        replay.Push();
        NetBuffer bytes(c.expected);
        NetBufferExtension::ReadMessageDictionaryDelta(bytes, replay.reader);
        EXPECT_EQ(KeysOf(replay.reader), KeysOf(link.reader)) << c.name;
    }
}

TEST(MessageDictionaryDelta, KeysArriveInAscendingOrder) {
    Link link;
    // Added out of order, with a negative key: -1 must come first, while a comparison as unsigned
    // numbers would put it last.
    for (int32_t key : {10, 2, 7, -1})
        link.current.Add(key, MakeRecord(key));
    link.Push();
    EXPECT_EQ(KeysOf(link.reader), (std::vector<int32_t>{-1, 2, 7, 10}));
}

TEST(MessageDictionaryDelta, TextKeysGoInOrdinalByteOrder) {
    NamedRecords current;
    NamedRecords shadow;
    // Ordinal order compares unsigned bytes: "B" (0x42) comes before "a" (0x61), the prefix "a"
    // before "ab", and the two-byte key starting with 0xC3 last. As signed bytes, 0xC3 would be
    // negative and come first.
    for (const char* key : {"b", "\xC3\xA9", "B", "ab", "a"})
        current.Add(key, MakeRecord(0));
    NetBuffer first;
    NetBufferExtension::WriteMessageDictionaryDelta(first, current, shadow);
    NamedRecords reader;
    NetBufferExtension::ReadMessageDictionaryDelta(first, reader);
    EXPECT_EQ(KeysOf(reader), (std::vector<std::string>{"B", "a", "ab", "b", "\xC3\xA9"}));

    // The snapshot still holds all five keys from the first write, so emptying the live dictionary
    // turns each into a removal: count 5, the keys with their lengths in the same order, then two
    // zero counts.
    current.Clear();
    NetBuffer removal;
    NetBufferExtension::WriteMessageDictionaryDelta(removal, current, shadow);
    EXPECT_EQ(Written(removal), (Bytes{0x05, 0x00, 0x01, 'B', 0x01, 'a', 0x02, 'a', 'b', 0x01, 'b',
                                       0x02, 0xC3, 0xA9, 0x00, 0x00, 0x00, 0x00}));
    NetBufferExtension::ReadMessageDictionaryDelta(removal, reader);
    EXPECT_EQ(reader.Count(), 0);
}

TEST(MessageDictionaryDelta, AChangedEntryTheReaderLacksIsAnInvalidKey) {
    // Two changed entries: key 1 (held) and key 9 (not held), each setting IsNew.
    const Bytes intKeys = {0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00,
                           0x00, 0x04, 0x13, 0x00, 0x00, 0x00, 0x08, 0x02};
    Records reader;
    reader.Add(1, MakeRecord(1));
    // In these bytes 0x13 holds two things: the first entry's IsNew bit in the lowest place and
    // key 9 shifted up by one (0x12). The second mask and its IsNew bit are shifted likewise, to
    // 0x08 and 0x02.
    NetBuffer buffer(intKeys);
    try {
        NetBufferExtension::ReadMessageDictionaryDelta(buffer, reader);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid key 9");
    }
    // Entries are applied one by one and not undone on failure, so a caller that catches the error
    // is left with a partly updated dictionary.
    EXPECT_TRUE(reader.At(1)->IsNew()) << "the entry before it is applied";

    const Bytes textKey = {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 'a', 'b', 'c', 0x04, 0x01};
    // Empty, so even a single changed entry has no record to apply to. The error names a text key
    // as it stands.
    NamedRecords named;
    NetBuffer textBuffer(textKey);
    try {
        NetBufferExtension::ReadMessageDictionaryDelta(textBuffer, named);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid key abc");
    }
}

TEST(MessageDictionaryDelta, AnAddedKeyTheReaderHoldsIsADuplicate) {
    const Bytes addsKeyOne = {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF,
                              0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Holding key 1 already makes the added entry clash. A record that replaces another under the
    // same key therefore has to be listed as removed too, as the replacement case in the layout
    // table shows with key 5.
    Records reader;
    reader.Add(1, MakeRecord(1));
    NetBuffer buffer(addsKeyOne);
    EXPECT_THROW(NetBufferExtension::ReadMessageDictionaryDelta(buffer, reader),
                 std::invalid_argument);
}

TEST(MessageDictionaryDelta, ReadRecordsGoThroughTheirSetters) {
    Link link;
    link.current.Add(1, MakeRecord(1, "a"));
    link.Push();
    // Keeps hold of the client's object from the first push, to show that the second push updates
    // this one instead of putting a new one in its place.
    const RecordPtr copy = link.reader.At(1);
    EXPECT_EQ(copy->setterCalls, 3) << "a new record reads every field";
    link.current.At(1)->SetName("b");
    link.Push();
    // Three calls for Id, Name and IsNew on arrival, plus one for the new Name.
    EXPECT_EQ(copy->setterCalls, 4) << "a change reads only the changed field";
    EXPECT_EQ(copy->Name(), core::OptionalString("b"));
    EXPECT_EQ(link.reader.At(1), copy) << "a change keeps the reader's object";
}

TEST(MessageDictionaryDelta, MoreThanTheMaximumCountFailsAfterTheSnapshotMoved) {
    Records current;
    Records shadow;
    // Keys 0 to 65535 make 65536 entries, one more than a 16-bit count can hold.
    for (int32_t key = 0; key <= 65535; ++key)
        current.Add(key, MakeRecord(key));
    NetBuffer buffer;
    try {
        NetBufferExtension::WriteMessageDictionaryDelta(buffer, current, shadow);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Count exceed max value");
    }
    EXPECT_EQ(Written(buffer), (Bytes{0x00, 0x00})) << "only the removed section";
    // The snapshot already lists every entry as sent, although none of them reached the buffer, so
    // after this error it no longer matches what a reader has.
    EXPECT_EQ(shadow.Count(), 65536);
}

}  // namespace
