#include <gtest/gtest.h>

#include <string>

#include "services/cloud/CloudTestSupport.h"

namespace {

using services::CloudStorageResult;
using SyncMode = services::CloudStorageService::SyncMode;

class CloudStorageThreadTest : public cloudtest::CloudFixture {};

// The main thread keeps changing the documents and answering while the worker builds the
// patches: the worker only ever sees the copies handed to it.
TEST_F(CloudStorageThreadTest, SyncsWhileTheDocumentsChange) {
    store_->Initialize(nullptr, SyncMode::Full);
    for (int round = 0; round < 60; ++round) {
        documents_.player = cloudtest::Document(
            "{\"Gold\":" + std::to_string(round) + ",\"Name\":\"A\"}", round + 2);
        store_->Sync();
        documents_.state = cloudtest::Document("{\"Level\":" + std::to_string(round) + "}", 1);
        SyncAndWait();
        if (round % 7 == 3)
            ReplySync(CloudStorageResult::InvalidPatch);
        else if (store_->Mode() == SyncMode::Full)
            ReplyUpload(CloudStorageResult::Success);
        else
            ReplySync(CloudStorageResult::Success);
    }
    EXPECT_GE(online_->syncs.size(), 40u);
    EXPECT_GE(online_->uploads.size(), 2u);
    store_->Shutdown();
}

}  // namespace
