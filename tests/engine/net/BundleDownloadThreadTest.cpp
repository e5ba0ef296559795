#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/assets/AssetBundleManager.h"
#include "engine/assets/BundleManifest.h"
#include "engine/net/LocalHttpServer.h"

using namespace engine;
using namespace engine::testing;

namespace {

class BundleDownloadThreadTest : public EngineFixture {};

// With no downloader installed, an http source goes through the engine's web downloads.
TEST_F(BundleDownloadThreadTest, HttpManifestIsFetchedWithTheEnginesDownloads) {
    struct Case {
        int status;
        bool succeeds;
    };
    for (Case c : {Case{200, true}, Case{404, false}}) {
        Assets::Clear();
        LocalHttpServer server;
        server.AnswerOnce(LocalHttpServer::Response(c.status, c.status == 200 ? "OK" : "Not Found",
                                                    "application/json", BundleManifest{}.ToJson()));
        AssetBundleManager& manager = AssetBundleManager::Get();
        manager.SetSourceUrl(server.Url("/patch/v1"));
        auto init = manager.Initialise();
        // The download runs on the web worker: give it real time between frames.
        for (int i = 0; i < 2000 && !init->IsDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
        server.Join();
        ASSERT_TRUE(init->IsDone());
        EXPECT_EQ(init->HasError(), !c.succeeds) << c.status;
        EXPECT_EQ(manager.HasManifest(), c.succeeds);
        EXPECT_NE(server.Request().find("GET /patch/v1/"), std::string::npos);
    }
}

}  // namespace
