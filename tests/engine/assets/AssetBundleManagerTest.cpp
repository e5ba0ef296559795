/*
 * Takes the bundle manager from a chosen source, through reading the manifest, to loading text
 * assets. The fixture writes two bundles into a temporary folder, and the tests reach them by
 * path, through a fake download function, or replace them with bundles made from the assets
 * folder. Operations finish during later frames, so the helpers run a few frames before they look
 * at a result. The manager is one shared object, and Reset takes it back to having no manifest and
 * no open bundles.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManager.h"
#include "engine/assets/BundleWriter.h"
#include "engine/system/AssetFiles.h"

using namespace engine;
using namespace engine::testing;

namespace {

namespace fs = std::filesystem;

class AssetBundleManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Parent folders are made first because ofstream does not create them. The temporary
        // stream closes at the end of its statement, so the text is on disk before the bundle
        // writer reads it.
        auto write = [](const fs::path& path, const std::string& text) {
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << text;
        };
        // The folder gives the bundle name and the file gives the asset name:
        // Data/Common/Level.json is later asked for as "Level" in "data/common".
        write(source_.Path() / "Data/Common/Level.json", R"({"levels": [1]})");
        write(source_.Path() / "Data/Local/NewUser.json", R"({"gold": 10})");
        std::string error;
        ASSERT_TRUE(BundleWriter::WriteAll(source_.Path(), bundles_.Path(), error)) << error;
    }

    AssetBundleManager& Manager() { return AssetBundleManager::Get(); }

    // Initialises and runs frames until the operation is done; gives whether it succeeded.
    bool Initialise(int maxFrames = 5) {
        auto op = Manager().Initialise();
        EXPECT_FALSE(op->IsDone());  // never in the call that starts it
        for (int i = 0; i < maxFrames && !op->IsDone(); ++i)
            Frame();
        EXPECT_TRUE(op->IsDone());
        // An operation that runs out of frames counts as a failure, and its error state is then
        // not read.
        return op->IsDone() && !op->HasError();
    }

    // The text of a bundle's asset, or "<none>".
    std::string LoadText(const char* bundle, const char* asset) {
        auto op = Manager().LoadTextAssetAsync(bundle, asset);
        if (!op)
            return "<no request>";
        for (int i = 0; i < 5 && !op->IsDone(); ++i)
            Frame();
        auto* text = op->GetAsset<TextAsset>();
        return text ? text->Text() : "<none>";
    }

    // source_ holds the loose files, and bundles_ receives the bundles and manifest written from
    // them.
    TempFolder source_;
    TempFolder bundles_;
};

TEST_F(AssetBundleManagerTest, MissingManifestFailsCleanlyAndAFolderWithOneSucceeds) {
    TempFolder empty;
    Manager().SetSourceUrl(empty.Path().string());
    EXPECT_FALSE(Initialise());
    EXPECT_FALSE(Manager().HasManifest());
    EXPECT_TRUE(log_.Contains(LogType::Error, "manifest.json not found"));
    // Without a manifest the call returns null at once. With one, even an unknown bundle gives an
    // operation, which then ends without an asset.
    EXPECT_EQ(Manager().LoadTextAssetAsync("data/common", "Level"), nullptr);

    Manager().Reset();
    Manager().SetSourceUrl("file://" + bundles_.Path().string() + "/");
    EXPECT_TRUE(Initialise());
    EXPECT_TRUE(Manager().HasManifest());
    EXPECT_EQ(LoadText("data/common", "Level"), R"({"levels": [1]})");
    EXPECT_EQ(LoadText("Data/Local", "NewUser"), R"({"gold": 10})");  // names are lower-cased
    EXPECT_EQ(LoadText("data/common", "Absent"), "<none>");
    EXPECT_EQ(LoadText("data/absent", "Level"), "<none>");
    EXPECT_TRUE(log_.Contains(LogType::Error, "bundle \"data/absent\" is not in the manifest"));

    // A bundle that no longer matches the manifest is refused.
    Manager().Reset();
    // One extra byte makes the file differ from its manifest entry. The manifest itself is
    // untouched, so initialising still succeeds and the refusal comes only when the bundle is
    // loaded.
    std::ofstream(bundles_.Path() / "data/local.bundle", std::ios::app) << "x";
    Manager().SetSourceUrl(bundles_.Path().string());
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(LoadText("data/local", "NewUser"), "<none>");
    EXPECT_TRUE(log_.Contains(LogType::Error, "does not match the manifest"));
}

TEST_F(AssetBundleManagerTest, BadManifestsAndNoSourceAreErrors) {
    // No source has been set yet. The helper also checks that this failure is reported on a later
    // frame, not in the starting call.
    EXPECT_FALSE(Initialise());
    EXPECT_TRUE(log_.Contains(LogType::Error, "no source set"));
    struct Case {
        const char* text;
        const char* reason;
    };
    // The cases get further through the checks one by one: JSON syntax, the format name, the
    // version, the fields of an entry, and last the path in "file".
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"format": 3, "version": 1, "bundles": []})", "not a bundle manifest"},
        {R"({"format": "trainarena-bundles", "version": 9, "bundles": []})", "not supported"},
        {R"({"format": "trainarena-bundles", "version": 1, "bundles": [{"name": "A"}]})",
         "needs a \"name\" and a \"file\""},
        {R"({"format": "trainarena-bundles", "version": 1,
             "bundles": [{"name": "a", "file": "../a.bundle"}]})",
         "not a safe relative path"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message logged by an earlier case from satisfying
        // the check.
        LogCapture capture;
        TempFolder folder;
        std::ofstream(folder.Path() / BundleManifest::kFileName) << c.text;
        Manager().SetSourceUrl(folder.Path().string());
        EXPECT_FALSE(Initialise()) << c.text;
        EXPECT_FALSE(Manager().HasManifest());
        EXPECT_TRUE(capture.Contains(LogType::Error, c.reason)) << c.text;
    }
}

TEST_F(AssetBundleManagerTest, HttpSourceReadsThroughTheFetcherWhenItAnswers) {
    // A stand-in web module: serves the bundle folder, answering from another thread when
    // the test lets it.
    std::vector<std::pair<std::string, std::function<void(FetchResult)>>> waiting;
    // Records the requested URLs in order, so the test can tell how many downloads were started.
    std::vector<std::string> asked;
    Manager().SetFetcher([&](const std::string& url, std::function<void(FetchResult)> done) {
        asked.push_back(url);
        // The callback is only stored, so a download stays open until the test calls answer().
        waiting.emplace_back(url, std::move(done));
    });
    auto answer = [&] {
        for (auto& [url, done] : waiting) {
            // Only URLs under the v100 prefix are served, with the rest of the URL taken as a path
            // inside bundles_. The later v101 source does not match and gets the "404" result.
            const std::string prefix = "https://cdn.example/patch/v100/";
            std::optional<std::vector<uint8_t>> bytes;
            if (url.starts_with(prefix))
                bytes = ReadBinaryFile(bundles_.Path() / url.substr(prefix.size()));
            FetchResult result;
            result.ok = bytes.has_value();
            if (bytes)
                result.bytes = *bytes;
            else
                result.error = "404";
            // The callback runs on another thread, but the join waits for it, so the result has
            // been delivered before the next Frame.
            std::thread([done, result] { done(result); }).join();
        }
        waiting.clear();
    };
    Manager().SetLogMode(BundleLogMode::ErrorsOnly);
    Manager().SetSourceUrl("https://cdn.example/patch/v100");
    auto init = Manager().Initialise();
    Frame();
    Frame();
    EXPECT_FALSE(init->IsDone());  // waits for the download
    answer();
    Frame();
    ASSERT_TRUE(init->IsDone());
    EXPECT_FALSE(init->HasError());

    // Two loads from one bundle share one download.
    auto a = Manager().LoadTextAssetAsync("data/common", "Level");
    auto b = Manager().LoadTextAssetAsync("data/common", "Level");
    Frame();
    // Two loads were requested, yet the bundle's URL appears once after the manifest's. The source
    // was given without a trailing slash, so the manager must add the separator.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"https://cdn.example/patch/v100/manifest.json",
                                        "https://cdn.example/patch/v100/data/common.bundle"}));
    answer();
    Frame();
    ASSERT_NE(a->GetAsset<TextAsset>(), nullptr);
    // Both operations must give the same object, not two copies of the text.
    EXPECT_EQ(a->GetAsset(), b->GetAsset());
    EXPECT_EQ(log_.Count(LogType::Info), 0u);  // errors only

    // A failed manifest download fails the start; Reset and the local folder recover.
    Manager().SetSourceUrl("https://cdn.example/patch/v101");
    auto failed = Manager().Initialise();
    Frame();
    answer();
    Frame();
    EXPECT_TRUE(failed->HasError());
    EXPECT_TRUE(log_.Contains(LogType::Error, "could not be downloaded: 404"));
    Manager().Reset();
    Manager().SetSourceUrl(bundles_.Path().string());
    EXPECT_TRUE(Initialise());
}

TEST_F(AssetBundleManagerTest, DevelopmentSourceMakesBundlesFromTheAssetsFolder) {
    WriteAsset("Data/Common/Level.json", R"({"levels": [7]})");
    Manager().SetDevelopmentSource();
    ASSERT_TRUE(Initialise());
    ASSERT_NE(Manager().Manifest()->Find("data/common"), nullptr);
    // The value 7 shows where the bundle came from: the fixture's own source folder has 1 in the
    // same file.
    EXPECT_EQ(LoadText("data/common", "Level"), R"({"levels": [7]})");

    // Reset closes what it opened and fails what was under way.
    auto pending = Manager().LoadTextAssetAsync("data/common", "Level");
    Manager().Reset();
    EXPECT_FALSE(Manager().HasManifest());
    // The bundle was opened by the LoadText call above, so finding nothing shows that Reset closed
    // it.
    EXPECT_EQ(AssetBundle::FindLoaded("data/common"), nullptr);
    // The abandoned load still has to end, with an error, so that a caller waiting on it is not
    // left hanging.
    Frame();
    EXPECT_TRUE(pending->HasError());
}

}  // namespace
