/*
 * Checks that a document written through SaveHelper comes back equal, and that a damaged, missing
 * or unreadable file gives nullopt plus a known set of log lines. The fixture supplies a temporary
 * folder, a log capture and a cipher, so a test can judge stored bytes, loaded value and messages
 * together. The damage cases start from a good save and call the cipher directly where a wrong
 * payload needs a matching HMAC, which lets them reach the failures behind the verification. A
 * last test without the fixture covers the JSON text conversion and the counter increment of
 * Metadata.
 */
#include "services/save/SaveHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/system/LogCapture.h"
#include "services/save/Metadata.h"
#include "services/save/SaveFileError.h"

namespace {

using savetest::TestDocument;
using services::SaveHelper;

class SaveHelperTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (folder_.Path() / name).string(); }

    engine::testing::TempFolder folder_;
    // Entries pile up until Clear is called, so a test that counts them per step has to clear
    // first.
    engine::LogCapture log_;
    // SaveHelper is handed the raw pointer; this member holds the cipher for the length of the
    // test.
    std::shared_ptr<const services::SaveCipher> cipher_ = savetest::TestCipher();
};

// The file is the encrypted compact JSON (enumerations by name) followed by the HMAC-SHA1
// of the encrypted bytes, and nothing else.
TEST_F(SaveHelperTest, WritesPayloadThenHmacAndReadsItBack) {
    const std::string path = PathOf("Player.json");
    const TestDocument document = savetest::MakeDocument(250);
    SaveHelper::Save(document, path, cipher_.get());

    const std::vector<std::uint8_t> bytes = savetest::ReadBytes(path);
    // An ASSERT, because the split below steps back 20 bytes, the length of a SHA-1 digest, and on
    // a shorter file that would leave the vector.
    ASSERT_GE(bytes.size(), 20u);
    const std::vector<std::uint8_t> payload(bytes.begin(), bytes.end() - 20);
    const services::HmacSha1::Digest mac = cipher_->GetHmac(payload);
    EXPECT_TRUE(std::equal(mac.begin(), mac.end(), bytes.end() - 20));
    EXPECT_EQ(cipher_->DecodeString(payload),
              R"({"name":"Ada","gold":250,"grade":"Epic","items":[1,2,3]})");

    EXPECT_EQ(SaveHelper::Load<TestDocument>(path, cipher_.get()), document);
    EXPECT_TRUE(log_.Entries().empty());
    // Nothing may remain under the target's name plus .tmp once Save has returned.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// Same key, same IV, no random part: equal JSON gives equal files.
TEST_F(SaveHelperTest, IdenticalJsonGivesByteIdenticalFiles) {
    SaveHelper::Save(savetest::MakeDocument(7), PathOf("a.json"), cipher_.get());
    // SaveTextEx takes finished JSON, so this text has to equal what Save makes of MakeDocument(7)
    // to the byte: same field order, no spaces, the grade by name.
    SaveHelper::SaveTextEx(R"({"name":"Ada","gold":7,"grade":"Epic","items":[1,2,3]})",
                           PathOf("b.json"), cipher_.get());
    EXPECT_EQ(savetest::ReadBytes(PathOf("a.json")), savetest::ReadBytes(PathOf("b.json")));
}

// Damage of every kind is caught and reported with the storage's own lines; nothing throws.
TEST_F(SaveHelperTest, DamagedFilesAreReportedAndGiveNothing) {
    const std::string path = PathOf("State.json");
    SaveHelper::Save(savetest::MakeDocument(1), path, cipher_.get());
    const std::vector<std::uint8_t> good = savetest::ReadBytes(path);
    // The HMAC is computed after the byte is changed, so verification passes and the failure comes
    // from decoding. Computed before the change, it would only repeat the verification case.
    const std::vector<std::uint8_t> validMacBadPadding = [&] {
        std::vector<std::uint8_t> payload(good.begin(), good.end() - 20);
        payload.back() ^= 0x5A;
        const auto mac = cipher_->GetHmac(payload);
        payload.insert(payload.end(), mac.begin(), mac.end());
        return payload;
    }();
    // Properly encrypted and signed, but the array and the object are never closed, so only the
    // JSON parser can object.
    const std::vector<std::uint8_t> validMacBadJson = [&] {
        std::vector<std::uint8_t> payload = cipher_->EncodeString("{\"gold\": [1,");
        const auto mac = cipher_->GetHmac(payload);
        payload.insert(payload.end(), mac.begin(), mac.end());
        return payload;
    }();

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool verificationFails;  // else: corrupted, after the exception itself
    };
    // The last byte belongs to the stored HMAC and the first to the encrypted payload, so the two
    // flips damage either side of the comparison.
    std::vector<std::uint8_t> lastFlipped = good;
    lastFlipped.back() ^= 0x01;
    std::vector<std::uint8_t> firstFlipped = good;
    firstFlipped.front() ^= 0x80;
    // Cut by one byte, the file still has 20 bytes to take as an HMAC, but they start one byte
    // early and do not match. With 19 bytes or none there is no HMAC to split off, so those count
    // as corrupted and not as a failed verification.
    const Case cases[] = {
        {"last byte changed", lastFlipped, true},
        {"payload byte changed", firstFlipped, true},
        {"cut short by one byte", {good.begin(), good.end() - 1}, true},
        {"shorter than the HMAC", {good.begin(), good.begin() + 19}, false},
        {"empty", {}, false},
        {"valid HMAC, bad padding", validMacBadPadding, false},
        {"valid HMAC, bad JSON", validMacBadJson, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        savetest::WriteBytes(path, c.bytes);
        EXPECT_EQ(SaveHelper::Load<TestDocument>(path, cipher_.get()), std::nullopt);
        const std::vector<engine::LogEntry> entries = log_.Entries();
        if (c.verificationFails) {
            // The exact count matters as much as the text: a failed verification logs no
            // exception, while corruption logs the exception first and its own line second.
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].type, engine::LogType::Error);
            EXPECT_EQ(entries[0].message, "File " + path + " verification failed");
        } else {
            ASSERT_EQ(entries.size(), 2u);
            EXPECT_EQ(entries[0].type, engine::LogType::Exception);
            EXPECT_EQ(entries[1].type, engine::LogType::Error);
            EXPECT_EQ(entries[1].message, "File " + path + " corrupted");
        }
    }
}

TEST_F(SaveHelperTest, MissingFileNullTextAndMissingCipher) {
    // One path passes through three states in turn: absent, holding the text null, and used
    // without a cipher. The last step compares with the file the second one left, so the order has
    // to stay.
    const std::string path = PathOf("Inventory.json");
    EXPECT_EQ(SaveHelper::Load<TestDocument>(path, cipher_.get()), std::nullopt);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "File " + path + " corrupted"));

    // A text that holds nothing gives nothing, without a complaint.
    log_.Clear();
    // The word null is valid JSON and is encrypted and signed like any text. The result equals
    // that of a damaged file, and only the silent log tells the two apart.
    SaveHelper::SaveTextEx("null", path, cipher_.get());
    EXPECT_EQ(SaveHelper::Load<TestDocument>(path, cipher_.get()), std::nullopt);
    EXPECT_TRUE(log_.Entries().empty());

    // Without an encryption service saves fail before the file is touched and loads fail
    // as corrupted.
    const auto before = savetest::ReadBytes(path);
    EXPECT_THROW(SaveHelper::Save(savetest::MakeDocument(3), path, nullptr),
                 services::SaveFileError);
    EXPECT_EQ(savetest::ReadBytes(path), before);
    EXPECT_EQ(SaveHelper::Load<TestDocument>(path, nullptr), std::nullopt);
    // The log was cleared and found empty above, so this line cannot be left over from the missing
    // file.
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "File " + path + " corrupted"));
}

// A text that is not UTF-8 is written with replacement characters instead of failing the
// save.
TEST_F(SaveHelperTest, InvalidUtf8IsReplacedNotRefused) {
    const std::string path = PathOf("Player.json");
    TestDocument document = savetest::MakeDocument(1);
    // Neither byte can occur in UTF-8, and each becomes its own U+FFFD, EF BF BD, so two bytes
    // turn into six. The hex escape ends at the n; a name going on with a letter from a to f would
    // be swallowed by it.
    document.name = "bad\xFF\xFEname";
    ASSERT_NO_THROW(SaveHelper::Save(document, path, cipher_.get()));
    const auto loaded = SaveHelper::Load<TestDocument>(path, cipher_.get());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "bad\xEF\xBF\xBD\xEF\xBF\xBDname");
}

// The forms nothing in the game calls still read what they write.
TEST_F(SaveHelperTest, OlderFormsRoundTrip) {
    const TestDocument document = savetest::MakeDocument(42);
    const std::string plain = PathOf("plain.json");
    SaveHelper::SaveData(document, plain, cipher_.get());
    EXPECT_EQ(SaveHelper::LoadData<TestDocument>(plain, cipher_.get()), document);
    // Indented and without an HMAC: the whole file decodes to the text.
    EXPECT_NE(cipher_->DecodeString(savetest::ReadBytes(plain)).find("\n  \"gold\": 42"),
              std::string::npos);

    const std::string legacy = PathOf("legacy.json");
    SaveHelper::SaveDataEx(document, legacy, cipher_.get());
    // This form takes the codec and the HMAC separately instead of the whole cipher, and reads
    // what SaveDataEx wrote.
    EXPECT_EQ(SaveHelper::LoadDataLegacy<TestDocument>(legacy, cipher_->Codec(), cipher_->Hmac()),
              document);
    // Only the trailing HMAC is hit, so the encrypted text is still intact and the load must be
    // refused by verification alone.
    savetest::FlipLastByte(legacy);
    EXPECT_EQ(SaveHelper::LoadDataLegacy<TestDocument>(legacy, cipher_->Codec(), cipher_->Hmac()),
              std::nullopt);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "File " + legacy + " verification failed"));
}

TEST(MetadataTest, WritesItsFourCountersInOrderAndWrapsAtTheTop) {
    services::Metadata metadata;
    services::Metadata::Increment(metadata.stateDocVersion);
    // One step past 2147483647 has to give -2147483648. A plain signed increment is undefined
    // there in C++, so Increment must wrap by other means.
    metadata.versionDocVersion = INT32_MAX;
    services::Metadata::Increment(metadata.versionDocVersion);
    EXPECT_EQ(
        SaveHelper::ToJsonText(metadata),
        R"({"playerDocVersion":0,"inventoryDocVersion":0,"stateDocVersion":1,"versionDocVersion":-2147483648})");
    EXPECT_EQ(SaveHelper::FromJsonText<services::Metadata>(SaveHelper::ToJsonText(metadata)),
              metadata);
}

}  // namespace
