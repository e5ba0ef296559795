#include "services/save/SaveFileStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "PowerLossFileSystem.h"
#include "SaveTestSupport.h"
#include "engine/system/LogCapture.h"
#include "services/save/SaveFileError.h"
#include "services/save/SavePaths.h"

namespace {

using savetest::MakeDocument;
using savetest::ReadBytes;
using savetest::TestDocument;
using services::SaveFileStore;

class SaveFileStoreTest : public ::testing::Test {
protected:
    // A second store over the same folder: what the next start of the game sees.
    SaveFileStore NextStart() const {
        return SaveFileStore(folder_.Path(), savetest::TestCipher());
    }

    engine::testing::TempFolder folder_;
    engine::LogCapture log_;
    SaveFileStore store_{folder_.Path(), savetest::TestCipher()};
    const std::string path_ = store_.GetPath("Player.json");
    const std::string backup_ = services::GetBackupPath(path_);
    const std::string bad_ = services::GetBadPath(path_);
};

TEST(SavePathsTest, BuildsThePathsOfAFile) {
    EXPECT_EQ(services::GetSavePath("/data/game", "Player.json"), "/data/game/Player.json");
    EXPECT_EQ(services::GetBackupPath("/data/game/Player.json"), "/data/game/_Player.json");
    EXPECT_EQ(services::GetBackupPath("Player.json"), "_Player.json");
    EXPECT_EQ(services::GetTempPath("/data/game/Player.json"), "/data/game/Player.json.tmp");
    EXPECT_EQ(services::GetBadPath("/data/game/Player.json"), "/data/game/Player.json.bad");
}

// Each save first copies the previous file to the backup; the first save has none to copy.
TEST_F(SaveFileStoreTest, EachSaveCopiesThePreviousFileToTheBackup) {
    store_.SaveToJson(MakeDocument(1), path_);
    EXPECT_FALSE(std::filesystem::exists(backup_));
    const auto first = ReadBytes(path_);

    store_.SaveToJson(MakeDocument(2), path_);
    EXPECT_EQ(ReadBytes(backup_), first);
    EXPECT_EQ(store_.LoadFromJson<TestDocument>(path_), MakeDocument(2));
    EXPECT_EQ(store_.LoadFromJson<TestDocument>(backup_), MakeDocument(1));
    EXPECT_FALSE(std::filesystem::exists(bad_));
}

// A damaged file falls back to its backup: the document comes back one write earlier.
TEST_F(SaveFileStoreTest, DamagedFileLoadsItsBackup) {
    store_.SaveToJson(MakeDocument(1), path_);
    store_.SaveToJson(MakeDocument(2), path_);
    savetest::FlipLastByte(path_);

    SaveFileStore next = NextStart();
    EXPECT_EQ(next.LoadFromJson<TestDocument>(path_), MakeDocument(1));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "File " + path_ + " verification failed"));
    EXPECT_FALSE(next.IsTrusted(path_));

    // Both gone or damaged: nothing, and the caller starts afresh.
    savetest::FlipLastByte(backup_);
    EXPECT_EQ(next.LoadFromJson<TestDocument>(path_), std::nullopt);
    std::filesystem::remove(path_);
    std::filesystem::remove(backup_);
    log_.Clear();
    EXPECT_EQ(next.LoadFromJson<TestDocument>(path_), std::nullopt);
    EXPECT_TRUE(log_.Entries().empty());  // missing files are not an error
}

// A file that was never verified is never copied over the backup: it is kept aside as
// "<name>.bad" (the latest only) and the good backup survives.
TEST_F(SaveFileStoreTest, UnverifiedFileIsKeptAsideNotCopiedOverTheBackup) {
    store_.SaveToJson(MakeDocument(1), path_);
    store_.SaveToJson(MakeDocument(2), path_);
    savetest::FlipLastByte(path_);
    const auto goodBackup = ReadBytes(backup_);
    const auto damaged = ReadBytes(path_);

    SaveFileStore next = NextStart();
    ASSERT_EQ(next.LoadFromJson<TestDocument>(path_), MakeDocument(1));
    next.SaveToJson(MakeDocument(3), path_);
    EXPECT_EQ(ReadBytes(backup_), goodBackup);
    EXPECT_EQ(ReadBytes(bad_), damaged);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, bad_));

    // Written by this store, the new file is trusted: the next save rotates it as usual.
    const auto third = ReadBytes(path_);
    next.SaveToJson(MakeDocument(4), path_);
    EXPECT_EQ(ReadBytes(backup_), third);
    EXPECT_EQ(ReadBytes(bad_), damaged);

    // One file aside at most: a later damaged file replaces it.
    savetest::FlipLastByte(path_);
    SaveFileStore thirdStart = NextStart();
    thirdStart.SaveToJson(MakeDocument(5), path_);
    EXPECT_NE(ReadBytes(bad_), damaged);
    EXPECT_EQ(ReadBytes(backup_), third);
}

// Trust comes from a verified load or from the caller.
TEST_F(SaveFileStoreTest, VerifiedOrMarkedFilesRotate) {
    store_.SaveToJson(MakeDocument(1), path_);
    const auto first = ReadBytes(path_);
    {
        SaveFileStore next = NextStart();
        ASSERT_TRUE(next.TryLoadJsonText(path_));
        EXPECT_TRUE(next.IsTrusted(path_));
        next.SaveToJson(MakeDocument(2), path_);
        EXPECT_EQ(ReadBytes(backup_), first);
    }
    const auto second = ReadBytes(path_);
    SaveFileStore next = NextStart();
    next.MarkTrusted(path_);
    next.SaveToJson(MakeDocument(3), path_);
    EXPECT_EQ(ReadBytes(backup_), second);
    next.MarkUntrusted(path_);
    next.SaveToJson(MakeDocument(4), path_);
    EXPECT_EQ(ReadBytes(backup_), second);
    EXPECT_TRUE(std::filesystem::exists(bad_));
}

// A failed write is reported to the caller and loses nothing already saved, whichever step
// fails: keeping the backup (its link or its rename), writing the new file or renaming it.
TEST_F(SaveFileStoreTest, FailedWriteLosesNothingAlreadySaved) {
    using Op = savetest::PowerLossFileSystem::Op;
    const auto disk = std::make_shared<savetest::PowerLossFileSystem>();
    SaveFileStore store(folder_.Path(), savetest::TestCipher(), disk);
    store.SaveToJson(MakeDocument(1), path_);
    store.SaveToJson(MakeDocument(2), path_);
    struct Step {
        Op op;
        std::string path;
        int backupGeneration;  // the backup rotated before the failing step, or not
    };
    const Step steps[] = {{Op::Link, services::GetTempPath(backup_), 1},
                          {Op::Rename, backup_, 1},
                          {Op::WriteNew, services::GetTempPath(path_), 2},
                          {Op::Rename, path_, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path);
        disk->FailOnce(step.op, step.path);
        EXPECT_THROW(store.SaveToJson(MakeDocument(9), path_), services::SaveFileError);
        SaveFileStore next(folder_.Path(), savetest::TestCipher(), disk);
        EXPECT_EQ(next.LoadFromJson<TestDocument>(path_), MakeDocument(2));
        EXPECT_EQ(next.LoadFromJson<TestDocument>(backup_), MakeDocument(step.backupGeneration));
        EXPECT_FALSE(disk->Exists(services::GetTempPath(path_)));
    }
    store.SaveToJson(MakeDocument(10), path_);
    EXPECT_EQ(SaveFileStore(folder_.Path(), savetest::TestCipher(), disk)
                  .LoadFromJson<TestDocument>(path_),
              MakeDocument(10));
}

// The backup is the previous file under a second name: its bytes are not written again.
TEST_F(SaveFileStoreTest, TheBackupIsThePreviousFileItself) {
    store_.SaveToJson(MakeDocument(1), path_);
    struct stat first {};
    ASSERT_EQ(::stat(path_.c_str(), &first), 0);
    store_.SaveToJson(MakeDocument(2), path_);
    struct stat backup {};
    ASSERT_EQ(::stat(backup_.c_str(), &backup), 0);
    EXPECT_EQ(backup.st_ino, first.st_ino);
    EXPECT_EQ(backup.st_nlink, 1u);
    EXPECT_FALSE(std::filesystem::exists(services::GetTempPath(backup_)));
}

// Where the file system has no hard links, the backup is a copy, with the same outcome.
TEST_F(SaveFileStoreTest, WithoutHardLinksTheBackupIsACopy) {
    const auto disk = std::make_shared<savetest::PowerLossFileSystem>();
    disk->DisableLinks();
    SaveFileStore store(folder_.Path(), savetest::TestCipher(), disk);
    store.SaveToJson(MakeDocument(1), path_);
    const auto first = disk->Contents(path_);
    store.SaveToJson(MakeDocument(2), path_);
    EXPECT_EQ(disk->Contents(backup_), first);
    EXPECT_EQ(store.LoadFromJson<TestDocument>(path_), MakeDocument(2));
}

// Once the new file is renamed into place it is the save, even when flushing the folder
// fails: the next save rotates it into the backup instead of setting it aside.
TEST_F(SaveFileStoreTest, AFailedFolderFlushAfterTheRenameKeepsTheFileTrusted) {
    store_.SetWriter([](const std::string& target, std::span<const services::ByteView> parts) {
        services::WriteFileReplacingWith(target, parts, [](const std::string& path) {
            throw services::SaveFileError("Cannot flush the folder of " + path);
        });
    });
    store_.SaveToJson(MakeDocument(1), path_);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "Cannot flush the folder of " + path_));
    EXPECT_TRUE(store_.IsTrusted(path_));
    const auto first = ReadBytes(path_);
    store_.SaveToJson(MakeDocument(2), path_);
    EXPECT_EQ(ReadBytes(backup_), first);
    EXPECT_FALSE(std::filesystem::exists(bad_));
    EXPECT_EQ(NextStart().LoadFromJson<TestDocument>(path_), MakeDocument(2));
}

// The previous file is read as the loader reads it: one too large to be a save is replaced
// without being copied over the backup.
TEST_F(SaveFileStoreTest, APreviousFileTooLargeForASaveIsNotCopied) {
    store_.SaveToJson(MakeDocument(1), path_);
    store_.SaveToJson(MakeDocument(2), path_);
    const auto backup = ReadBytes(backup_);
    std::filesystem::resize_file(path_, services::SaveHelper::MaxFileBytes + 1);  // sparse
    store_.SaveToJson(MakeDocument(3), path_);
    EXPECT_EQ(ReadBytes(backup_), backup);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "is too large to be a save file"));
    EXPECT_EQ(NextStart().LoadFromJson<TestDocument>(path_), MakeDocument(3));
}

TEST_F(SaveFileStoreTest, WithoutACipherNothingIsTouched) {
    store_.SaveToJson(MakeDocument(1), path_);
    store_.SaveToJson(MakeDocument(2), path_);
    const auto file = ReadBytes(path_);
    const auto backup = ReadBytes(backup_);
    SaveFileStore noCipher(folder_.Path(), nullptr);
    noCipher.MarkTrusted(path_);
    EXPECT_THROW(noCipher.SaveToJson(MakeDocument(3), path_), services::SaveFileError);
    EXPECT_EQ(ReadBytes(path_), file);
    EXPECT_EQ(ReadBytes(backup_), backup);
    EXPECT_EQ(noCipher.LoadFromJson<TestDocument>(path_), std::nullopt);
}

// Leftovers of writes cut short are removed for the named files only.
TEST_F(SaveFileStoreTest, RemovesLeftoverTempFilesOfTheNamedFiles) {
    store_.SaveToJson(MakeDocument(1), path_);
    const std::string other = store_.GetPath("settings.json.tmp");
    for (const std::string& file : {path_ + ".tmp", backup_ + ".tmp", bad_ + ".tmp", other})
        savetest::WriteBytes(file, {1, 2, 3});
    EXPECT_EQ(store_.RemoveLeftoverTempFiles({"Player.json", "State.json"}), 3);
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(backup_ + ".tmp"));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(store_.LoadFromJson<TestDocument>(path_), MakeDocument(1));
}

}  // namespace
