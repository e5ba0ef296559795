// The splash timeline and the start-up workers before the login: configuration download,
// patch check, save-version check, data preload and the splash advert.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppComponents.h"
#include "app/splash/SplashAdTask.h"
#include "app/splash/SplashController.h"
#include "app/startup/CheckPatchTask.h"
#include "app/startup/DataPreloadTask.h"
#include "app/startup/DownloadConfigTask.h"
#include "app/startup/MasterServer.h"
#include "app/startup/VerifyGameDoc.h"
#include "core/TarnelLogger.h"
#include "core/TimeService.h"
#include "data/config/ConfigContainers.h"
#include "data/config/DataManager.h"
#include "data/config/GameDataSet.h"
#include "data/document/Version.h"
#include "engine/assets/AssetBundleManager.h"
#include "engine/assets/BundleWriter.h"
#include "engine/net/LocalHttpServer.h"
#include "engine/runtime/Application.h"
#include "engine/system/TempFolder.h"
#include "platform/analytics/AnalyticsManager.h"
#include "services/save/EncryptionService.h"
#include "services/save/SaveHelper.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::LogType;
using engine::testing::LocalHttpServer;

constexpr const char* kBox = "MessageBoxYesNoPanel";

class StartupWorkersThreadTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        app::RegisterAppComponents();
        data::DataManager::ResetForTests();
        data::GameDataSet::ResetForTests();
        core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Info);
        engine::Paths::SetStreamingAssetsPath(streaming_.Path());
        engine::GameObject& box = BoxPanel(kBox);
        Screens({&box}, {}, "");
        boxes_ = &Boxes({&box});
        engine::GameObject::Create("TimeService").AddComponent<core::TimeService>();
        master_ = &engine::GameObject::Create("MasterServer").AddComponent<app::MasterServer>();
    }
    void TearDown() override {
        core::TarnelLogger::ResetForTests();
        data::GameDataSet::ResetForTests();
        data::DataManager::ResetForTests();
        UiFixture::TearDown();
    }

    template <class T>
    T& Worker(const char* name) {
        return engine::GameObject::Create(name).AddComponent<T>();
    }
    // Frames until the worker is done (or the limit).
    void RunUntilDone(const app::ITask& task, int limit = 300) {
        for (int i = 0; i < limit && !task.IsDone(); ++i)
            Frame();
    }
    // Frames until `done` holds, the web worker's answers included (real time passes).
    template <class F>
    void RunUntil(F done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    bool Logged(LogType type, const std::string& text) const { return log_.Contains(type, text); }
    // The texts of the error box when it is the open box.
    const ui::MessageBoxViewModel* OpenBoxArgs() {
        if (boxes_->CurrentOpenMSG() != kBox)
            return nullptr;
        const ui::MessageBoxItem* item = boxes_->FindBox(kBox);
        return item ? item->viewModel.get() : nullptr;
    }

    engine::testing::TempFolder streaming_;
    ui::MessageBoxManager* boxes_ = nullptr;
    app::MasterServer* master_ = nullptr;
};

// ---- Splash ----

TEST_F(StartupWorkersThreadTest, TheSplashPushesEachScreenAtItsTimeThenLoadsStart) {
    engine::Paths::SetAssetsPath(assets_.Path());
    WriteAsset("Scenes/Start.json", R"({"objects": [{"name": "StartRoot"}]})");
    struct Case {
        std::vector<float> durations;
        double step;
        std::vector<std::pair<int, std::string>> pushes;  // (frame, state), in order
        int startFrame;
    };
    // Frames of 0.25 s: the first entry shows on the first frame (0), "Start" is active after
    // the frame whose elapsed time reaches the end.
    const std::vector<Case> cases = {
        {{2, 3}, 0.25, {{0, "A0"}, {7, "A1"}}, 19},
        {{}, 0.25, {}, 0},
        {{0.1f, 0.1f, 1}, 0.25, {{0, "A0"}, {0, "A1"}, {0, "A2"}}, 4},  // one frame ends two
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        engine::GameObject& holder = engine::GameObject::Create("Splash");
        holder.SetActive(false);
        auto& splash = holder.AddComponent<app::SplashController>();
        for (std::size_t i = 0; i < c.durations.size(); ++i)
            splash.actions.push_back({c.durations[i], "A" + std::to_string(i)});
        holder.SetActive(true);
        log_.Clear();
        int startFrame = -1;
        std::vector<std::pair<int, std::string>> pushed;
        for (int frame = 0; frame <= 25 && startFrame < 0; ++frame) {
            log_.Clear();
            Frame(c.step);
            for (const auto& entry : log_.Entries())
                if (entry.message.rfind("Execute action=ChangeMenu, value=", 0) == 0)
                    pushed.emplace_back(frame, entry.message.substr(33, 2));
            if (engine::SceneManager::Get().ActiveScene().Name() == "Start")
                startFrame = frame;
        }
        EXPECT_EQ(startFrame, c.startFrame) << c.durations.size();
        ASSERT_EQ(pushed.size(), c.pushes.size());
        EXPECT_EQ(pushed, c.pushes);
    }
}

TEST_F(StartupWorkersThreadTest, TheSplashAdvertOpensAtTwoSecondsAndTheWorkerEndsAtThree) {
    data::GameDataSet::Instance().Init();  // the advert table, as the login loads it
    engine::GameObject::Create("Analytics").AddComponent<platform::AnalyticsManager>();
    auto& ad = Worker<app::SplashAdTask>("SplashAd");
    ad.StartTask();
    auto advertAsked = [&] { return Logged(LogType::Info, "\"clickId\":\"GameSplash\""); };
    for (int i = 0; i < 19; ++i)
        Frame(0.1);  // 1.9 s
    EXPECT_FALSE(advertAsked());
    Frame(0.2);  // 2.1 s
    EXPECT_TRUE(advertAsked());
    EXPECT_FALSE(ad.IsDone());
    for (int i = 0; i < 8; ++i)
        Frame(0.1);  // 2.9 s
    EXPECT_FALSE(ad.IsDone());
    Frame(0.2);
    EXPECT_TRUE(ad.IsDone());
    EXPECT_EQ(ad.Progress(), 0.0f);
}

// ---- Configuration ----

TEST_F(StartupWorkersThreadTest, AConfigurationThatDoesNotReadKeepsTheEmptyOne) {
    struct Case {
        int status;
        std::string body;
        const char* warning;
    };
    for (const Case& c :
         {Case{404, "gone", "Failed to download config."}, Case{200, "", "Invalid config."},
          Case{200, "{bad", "Invalid config."}, Case{200, "null", nullptr}}) {
        LocalHttpServer server;
        server.ServePaths({{"/config/serverConfig.json",
                            LocalHttpServer::Response(c.status, "X", "application/json", c.body)}});
        master_->cdnUrl = server.Url("");
        master_->currentConfig.gameServerPort = 7;  // marks the configuration in force
        log_.Clear();
        auto& task = Worker<app::DownloadConfigTask>("DownloadConfig");
        task.StartTask();
        RunUntil([&] { return task.IsDone(); });
        EXPECT_TRUE(task.IsDone()) << c.body;
        EXPECT_EQ(task.Progress(), 1.0f);
        EXPECT_EQ(master_->currentConfig.gameServerPort, 7) << c.body;
        if (c.warning)
            EXPECT_TRUE(Logged(LogType::Warning, c.warning)) << c.body;
        else
            EXPECT_EQ(log_.Count(LogType::Warning), 0u) << c.body;
    }
}

TEST_F(StartupWorkersThreadTest, AGoodConfigurationIsInstalledAndASilentServerTimesOut) {
    LocalHttpServer server;
    server.ServePaths({{"/config/serverConfig.json",
                        LocalHttpServer::Response(
                            200, "OK", "application/json",
                            R"({"enablePatchServer": true, "patchVersions": [99, 100]})")}});
    master_->cdnUrl = server.Url("");
    auto& task = Worker<app::DownloadConfigTask>("DownloadConfig");
    task.StartTask();
    RunUntil([&] { return task.IsDone(); });
    EXPECT_TRUE(master_->currentConfig.enablePatchServer);
    ASSERT_TRUE(master_->currentConfig.patchVersions);
    EXPECT_EQ(*master_->currentConfig.patchVersions, (std::vector<int32_t>{99, 100}));
    EXPECT_TRUE(Logged(LogType::Info, "Download config success. config="));

    LocalHttpServer silent;
    master_->cdnUrl = silent.Url("");
    master_->currentConfig = {};
    auto& slow = Worker<app::DownloadConfigTask>("Slow");
    slow.timeout = 0.3f;
    slow.StartTask();
    RunUntil([&] { return slow.IsDone(); });
    EXPECT_TRUE(slow.IsDone());
    EXPECT_TRUE(Logged(LogType::Warning, "Failed to download config."));
    EXPECT_FALSE(master_->currentConfig.enablePatchServer);
}

// ---- Patch check ----

class PatchThreadTest : public StartupWorkersThreadTest {
protected:
    // Bundles of a "Data/Common" folder whose Level table has `levels` rows.
    std::filesystem::path WriteBundles(const std::filesystem::path& out, int levels) {
        engine::testing::TempFolder& source =
            *sources_.emplace_back(std::make_unique<engine::testing::TempFolder>());
        std::filesystem::create_directories(source.Path() / "Data/Common");
        std::string rows;
        for (int i = 1; i <= levels; ++i)
            rows += std::string(i > 1 ? "," : "") + R"({"LevelID": )" + std::to_string(100 + i) +
                    R"(, "LevelIndex": )" + std::to_string(i) + "}";
        std::ofstream(source.Path() / "Data/Common/Level.json")
            << R"({"LevelList": [)" << rows << "]}";
        std::ofstream(source.Path() / "Data/Common/Broken.json") << "{bad";
        std::string error;
        EXPECT_TRUE(engine::BundleWriter::WriteAll(source.Path(), out, error)) << error;
        return out;
    }
    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The patch folder v100 served from a bundles folder.
    LocalHttpServer::Routes PatchRoutes(const std::filesystem::path& bundles) {
        LocalHttpServer::Routes routes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(bundles))
            if (entry.is_regular_file())
                routes["/AssetBundles/v100/" +
                       std::filesystem::relative(entry.path(), bundles).generic_string()] =
                    LocalHttpServer::Response(200, "OK", "application/octet-stream",
                                              FileText(entry.path()));
        return routes;
    }
    app::CheckPatchTask& Patch() {
        auto& task = Worker<app::CheckPatchTask>("CheckPatch");
        task.bundleUri = "AssetBundles";
        task.messageBoxName = kBox;
        task.enableDebug = true;
        return task;
    }
    std::vector<std::unique_ptr<engine::testing::TempFolder>> sources_;
    engine::testing::TempFolder patch_;
};

TEST_F(PatchThreadTest, TheListedPatchVersionLoadsFromTheServerAndOthersStayLocal) {
    WriteBundles(streaming_.Path() / "AssetBundles", 2);
    WriteBundles(patch_.Path(), 3);
    struct Case {
        std::vector<int32_t> versions;
        bool fromServer;
    };
    for (const Case& c : {Case{{99, 100}, true}, Case{{99}, false}}) {
        engine::AssetBundleManager::Get().Reset();
        LocalHttpServer server;
        server.ServePaths(PatchRoutes(patch_.Path()));
        master_->cdnUrl = server.Url("");
        master_->currentConfig.enablePatchServer = true;
        master_->currentConfig.patchVersions = c.versions;
        log_.Clear();
        auto& task = Patch();
        task.StartTask();
        RunUntil([&] { return task.IsDone(); });
        ASSERT_TRUE(task.IsDone()) << c.versions.size();
        EXPECT_EQ(server.RequestCount("/AssetBundles/v100/manifest.json"), c.fromServer ? 1 : 0);
        EXPECT_EQ(
            Logged(LogType::Info, "Initialize Manager. url=" + server.Url("/AssetBundles/v100/")),
            c.fromServer);
        EXPECT_TRUE(Logged(LogType::Info, "AssetBundle initialized."));
        EXPECT_EQ(engine::AssetBundleManager::Get().LogMode(), engine::BundleLogMode::ErrorsOnly);
    }
}

TEST_F(PatchThreadTest, WithoutTheNetworkNothingIsAskedAndAFailingServerFallsBackToLocal) {
    WriteBundles(streaming_.Path() / "AssetBundles", 2);
    LocalHttpServer server;
    server.ServePaths({});  // every path answers 404
    master_->cdnUrl = server.Url("");
    master_->currentConfig.enablePatchServer = true;
    master_->currentConfig.patchVersions = std::vector<int32_t>{100};

    platform::PlatformHooks::SetNetworkReachableHook([] { return false; });
    auto& offline = Patch();
    offline.StartTask();
    RunUntil([&] { return offline.IsDone(); });
    EXPECT_TRUE(offline.IsDone());
    EXPECT_EQ(server.TotalRequests(), 0);

    platform::PlatformHooks::SetNetworkReachableHook(nullptr);
    engine::AssetBundleManager::Get().Reset();
    auto& online = Patch();
    online.StartTask();
    RunUntil([&] { return online.IsDone(); });
    EXPECT_TRUE(online.IsDone());
    EXPECT_GE(server.RequestCount("/AssetBundles/v100/manifest.json"), 1);
    EXPECT_TRUE(
        Logged(LogType::Info, "Failed to download server AssetBundles, use local instead."));
}

TEST_F(PatchThreadTest, WithoutShippedBundlesTheAssetsFolderServesAndABrokenFolderStopsTheStartUp) {
    auto& development = Patch();
    development.StartTask();
    RunUntil([&] { return development.IsDone(); });
    EXPECT_TRUE(development.IsDone());
    EXPECT_TRUE(Logged(LogType::Info, "Initialize Manager with development mode."));

    std::filesystem::create_directories(streaming_.Path() / "AssetBundles");  // no manifest
    engine::AssetBundleManager::Get().Reset();
    auto& broken = Patch();
    broken.StartTask();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(broken.IsDone());
    EXPECT_TRUE(Logged(LogType::Info, "Failed to load local AssetBundle."));
    const ui::MessageBoxViewModel* args = OpenBoxArgs();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->TitleText(), "数据错误");
    EXPECT_EQ(args->MessageText(), "游戏资源错误\n请重新安装游戏！");
    EXPECT_EQ(args->YesText(), "确定");
    EXPECT_FALSE(engine::Application::IsQuitting());
    boxes_->FindBox(kBox)->resultCallback(ui::MessageBoxResult::Yes);
    EXPECT_TRUE(engine::Application::IsQuitting());
}

// ---- Save version ----

TEST_F(StartupWorkersThreadTest, ASaveWrittenByANewerVersionStopsTheStartUp) {
    engine::GameObject& keys = engine::GameObject::Create("EncryptionService");
    keys.SetActive(false);
    auto& encryption = keys.AddComponent<services::EncryptionService>();
    encryption.password = "test-password-for-saves";
    encryption.passwordSalt = "test-salt-for-the-saves";
    encryption.ivPassword = "test-iv-password-value";
    encryption.ivSalt = "test-iv-salt-for-saves";
    keys.SetActive(true);
    const auto cipher = encryption.Cipher();
    ASSERT_NE(cipher, nullptr);
    struct Case {
        const char* version;  // nullptr: no file; "damaged": not a save file
        bool passes;
    };
    for (const Case& c :
         {Case{nullptr, true}, Case{"1.0.0", true}, Case{"1.0.1", true}, Case{"damaged", true},
          Case{"1.0.2", false}, Case{"1.1", false}, Case{"1.0.10", false}}) {
        const auto path = data_.Path() / "Version.json";
        std::filesystem::remove(path);
        if (c.version && std::string(c.version) == "damaged") {
            std::ofstream(path) << "not a save";
        } else if (c.version) {
            data::Version version;
            version.saveVersion = core::OptionalString(c.version);
            services::SaveHelper::SaveDataEx(version, path.string(), cipher.get());
        }
        log_.Clear();
        boxes_->CloseCurrentMessagebox(false);
        auto& task = Worker<app::VerifyGameDoc>("VerifyGameDoc");
        task.messageBoxName = kBox;
        task.StartTask();
        const std::string label = c.version ? c.version : "none";
        EXPECT_EQ(task.IsDone(), c.passes) << label;
        if (c.passes) {
            EXPECT_EQ(task.Progress(), 1.0f) << label;
            continue;
        }
        EXPECT_TRUE(Logged(LogType::Error, std::string("Invalid save version ") + c.version +
                                               ", path = " + path.string()))
            << label;
        const ui::MessageBoxViewModel* args = OpenBoxArgs();
        ASSERT_NE(args, nullptr) << label;
        EXPECT_EQ(args->TitleText(), "版本错误");
        EXPECT_EQ(args->MessageText(), "游戏低版本不能使用高版本存档！");
    }
}

// ---- Data preload ----

TEST_F(PatchThreadTest, PreloadedTablesReplaceTheShippedOnesAndAFailedItemDoesNotStopTheRest) {
    WriteBundles(streaming_.Path() / "AssetBundles", 3);
    auto& patch = Patch();
    patch.StartTask();
    RunUntil([&] { return patch.IsDone(); });
    ASSERT_TRUE(patch.IsDone());

    auto& preload = Worker<app::DataPreloadTask>("DataPreload");
    preload.messageBoxName = kBox;
    preload.dataList = {{"Common/Missing", "LevelContainer"},
                        {"Common/Level", "NoSuchContainer"},
                        {"Common/Broken", "LevelContainer"},
                        {"Common/Level", "LevelContainer"}};
    preload.StartTask();
    std::vector<float> progress;
    for (int i = 0; i < 40 && !preload.IsDone(); ++i) {
        const float before = preload.Progress();
        Frame();
        if (preload.Progress() != before || progress.empty())
            progress.push_back(preload.Progress());
    }
    ASSERT_TRUE(preload.IsDone());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.75f), progress.end());
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5f), progress.end());
    int failures = 0;
    for (const auto& entry : log_.Entries())
        if (entry.message.find("Failed to load data ") != std::string::npos)
            ++failures;
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(Logged(LogType::Error, "Failed to load data Common/Missing"));
    EXPECT_NE(OpenBoxArgs(), nullptr);
    EXPECT_EQ(OpenBoxArgs()->MessageText(), "游戏资源读取错误！");

    // The patched table (3 levels) wins over the shipped one.
    const auto levels = data::DataManager::Instance().Load<data::LevelContainer>("Common/Level");
    ASSERT_NE(levels, nullptr);
    ASSERT_TRUE(levels->LevelList);
    EXPECT_EQ(levels->LevelList->size(), 3u);
}

}  // namespace
