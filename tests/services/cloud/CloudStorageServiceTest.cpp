/*
 * Drives the cloud store through its sync cycle: a full upload when no server copy is known, then
 * patches against the last confirmed package, and a full upload again after a failed patch. The
 * tests change the fixture's documents, run frames until a request is recorded, and then raise the
 * server's reply by hand, because the store stays in its waiting state until one comes. The last
 * test leaves the store aside and checks the package that the database builds for it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/JsonExtension.h"
#include "services/cloud/CloudTestSupport.h"
#include "services/save/DatabaseService.h"
#include "services/save/DatabaseTestSupport.h"

namespace {

using services::CloudStorageResult;
using SyncMode = services::CloudStorageService::SyncMode;

class CloudStorageServiceTest : public cloudtest::CloudFixture {};

// With no server copy there is nothing to compare with, so the requested Diff mode gives way to
// Full for the first sync. The successful reply supplies the copy, and the second sync finds no
// difference from it.
TEST_F(CloudStorageServiceTest, TheFirstSyncUploadsThenNothingChangedSendsNothing) {
    // Asked for patches without a server copy: everything is uploaded.
    store_->Initialize(nullptr, SyncMode::Diff);
    SyncAndWait();
    // ASSERT rather than EXPECT, because the next line indexes the first upload.
    ASSERT_EQ(online_->uploads.size(), 1u);
    EXPECT_EQ(online_->uploads[0]->player.data, documents_.player.data);
    EXPECT_TRUE(log_.Contains(engine::LogType::Info, "mode=Full, changed=True"));
    ReplyUpload(CloudStorageResult::Success);
    EXPECT_EQ(store_->Mode(), SyncMode::Diff);

    // Nothing is sent this time, so the wait ends because the sync is no longer under way, not
    // because a request arrived.
    SyncAndWait();
    EXPECT_EQ(online_->Requests(), 1u);
    EXPECT_TRUE(log_.Contains(engine::LogType::Info, "mode=Diff, changed=False"));
}

// The server copy has Gold 100 at counter 1 and the local text has Gold 250 at counter 2, so the
// patch is a single replace of /Gold going from 1 to 2.
TEST_F(CloudStorageServiceTest, AChangeIsSentAsAPatchAndAFailedSyncUploadsNext) {
    store_->Initialize(std::make_shared<services::CloudDocumentPackage>(documents_),
                       SyncMode::Diff);
    documents_.player = cloudtest::Document("{\"Gold\":250,\"Name\":\"A\"}", 2);
    SyncAndWait();
    ASSERT_EQ(online_->syncs.size(), 1u);
    const services::CloudPatchPackage& patches = *online_->syncs[0];
    EXPECT_EQ(patches.player.sourceDocVersion, 1);
    EXPECT_EQ(patches.player.targetDocVersion, 2);
    // Both sides are parsed, so spacing and key order in the patch text do not matter.
    EXPECT_EQ(nlohmann::json::parse(patches.player.diff),
              nlohmann::json::parse(R"([{"op":"replace","path":"/Gold","value":250}])"));
    // The hash covers the complete new text, not the patch.
    EXPECT_EQ(patches.player.hash, core::HashUtility::GetMD5Hash(documents_.player.data));
    // An unchanged document is marked by an empty diff and an empty hash.
    EXPECT_TRUE(patches.inventory.diff.empty());
    EXPECT_TRUE(patches.inventory.hash.empty());

    ReplySync(CloudStorageResult::InvalidHash);
    EXPECT_TRUE(
        log_.Contains(engine::LogType::Error, "OnReplySyncCloudDocument, result=InvalidHash"));
    SyncAndWait();
    EXPECT_EQ(online_->uploads.size(), 1u) << "after a failed sync the whole package goes";
}

// BuildPatchPackage also writes to its local argument: a changed document gets the text that
// results from patching, here with its keys in sorted order, Level before Note. Its hash has to
// follow that text, or the local copy and the patch would disagree.
TEST_F(CloudStorageServiceTest, ThePatchedTextHasUnixLineEnds) {
    services::CloudDocumentPackage server = documents_;
    services::CloudDocumentPackage local = documents_;
    local.state = cloudtest::Document("{\"Note\":\"a\\r\\nb\",\"Level\":3}", 2);
    services::CloudPatchPackage patches;
    ASSERT_TRUE(services::CloudStorageService::BuildPatchPackage(server, local, patches));
    // A CR LF inside the text is escaped in JSON, so only a raw pair would be touched.
    EXPECT_EQ(local.state.data, "{\"Level\":3,\"Note\":\"a\\r\\nb\"}");
    EXPECT_EQ(local.state.hash, patches.state.hash);
    EXPECT_EQ(local.player.data, documents_.player.data) << "unchanged texts stay as they are";
}

// The count may reach uploadRetry and syncing stays on; the failure that exceeds it turns syncing
// off. With a limit of 2, failures 1 and 2 are tolerated and failure 3 is not.
TEST_F(CloudStorageServiceTest, RepeatedUploadFailuresTurnSyncOffAndASuccessResetsTheCount) {
    store_->uploadRetry = 2;
    store_->Initialize(nullptr, SyncMode::Full);
    for (int failure = 1; failure <= 2; ++failure) {
        SyncAndWait();
        ReplyUpload(CloudStorageResult::InvalidArgument);
        EXPECT_TRUE(store_->EnableSync()) << failure;
    }
    SyncAndWait();
    ReplyUpload(CloudStorageResult::Success);
    EXPECT_EQ(store_->UploadCounter(), 0);
    // Needed because the success switched the store to patches, and unchanged documents would send
    // nothing to fail.
    store_->Initialize(nullptr, SyncMode::Full);  // upload again, with the count as it is
    for (int failure = 1; failure <= 3; ++failure) {
        SyncAndWait();
        ReplyUpload(CloudStorageResult::InvalidArgument);
        EXPECT_EQ(store_->EnableSync(), failure < 3) << failure;
    }
    EXPECT_FALSE(store_->EnableSync());
    EXPECT_TRUE(log_.Contains(engine::LogType::Error,
                              "OnReplyUploadCloudDocument, result=InvalidArgument"));
    const std::size_t sent = online_->Requests();
    SyncAndWait();
    EXPECT_EQ(online_->Requests(), sent) << "no sync while syncing is off";
}

// The documents change to Gold 1 while the first upload awaits its reply. The confirmed copy must
// still be the text that was sent, or the next comparison would miss that change.
TEST_F(CloudStorageServiceTest, OneSyncIsInFlightAndItsReplyConfirmsThePackageItCarried) {
    store_->Initialize(nullptr, SyncMode::Full);
    SyncAndWait();
    const std::string sent = online_->uploads[0]->player.data;
    documents_.player = cloudtest::Document("{\"Gold\":1}", 5);
    store_->Sync();
    Frame(0.001);
    EXPECT_EQ(online_->Requests(), 1u) << "a sync while one waits is skipped";
    ReplyUpload(CloudStorageResult::Success);
    ASSERT_NE(store_->ServerPackage(), nullptr);
    EXPECT_EQ(store_->ServerPackage()->player.data, sent);
    // A second reply has no request to belong to, so it is only logged.
    ReplyUpload(CloudStorageResult::Success);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "no sync is waiting for a reply"));
}

TEST_F(CloudStorageServiceTest, UpdateSyncsEverySyncPeriodAndShutdownStops) {
    store_->syncPeriod = 2;
    store_->Initialize(nullptr, SyncMode::Full);
    // Fifteen frames of 0.1 add up to 1.5, still short of the period of 2.
    for (int frame = 0; frame < 15 && online_->Requests() == 0; ++frame)
        Frame(0.1);
    EXPECT_EQ(online_->Requests(), 0u);
    for (int frame = 0; frame < 2000 && online_->Requests() == 0; ++frame) {
        Frame(0.1);
        // Frame time is simulated, but the worker needs real time to finish, hence the short
        // sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(online_->Requests(), 1u);
    store_->Shutdown();
    EXPECT_EQ(store_->ServerPackage(), nullptr);
    EXPECT_FALSE(store_->EnableSync());
    store_->Initialize(nullptr, SyncMode::Full);
    store_->Initialize(nullptr, SyncMode::Full);  // stops the first worker
}

class DocumentPackageTest : public savetest::DatabaseFixture {};

TEST_F(DocumentPackageTest, ThePackageHoldsEachDocumentsTextHashAndCounter) {
    services::DatabaseService& database = Start();
    WaitSaved(database);
    WriteGeneration(database, 3);
    const services::CloudDocumentPackage package = database.CreateDocumentPackage();
    // Taken with no write in between, so the counters can be compared with those in the package.
    const services::Metadata counters = database.MetadataSnapshot();
    EXPECT_EQ(package.player.data, core::JsonExtension::ToJson(*database.FindPlayer()));
    EXPECT_EQ(package.player.hash, core::HashUtility::GetMD5Hash(package.player.data));
    EXPECT_EQ(package.player.docVersion, counters.playerDocVersion);
    EXPECT_EQ(package.state.docVersion, counters.stateDocVersion);
    EXPECT_EQ(package.version.data, core::JsonExtension::ToJson(*database.FindVersion()));
    EXPECT_GT(package.inventory.docVersion, 0);
}

}  // namespace
