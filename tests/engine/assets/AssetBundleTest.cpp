/*
 * Follows bundle files from writing to unloading. The fixture has the writer turn a small folder
 * tree into bundles and a manifest, and the tests then check the manifest, load assets by name,
 * unload bundles, and feed in cut or altered bytes. Open bundles and loaded assets are engine-wide
 * state: a bundle cannot be opened twice at once, and an asset may outlive its bundle while a
 * handle refers to it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetTestTypes.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleWriter.h"
#include "engine/system/AssetFiles.h"

using namespace engine;
using namespace engine::testing;
using assettest::IconTable;

namespace {

namespace fs = std::filesystem;

// Creates missing parent folders, then writes in binary mode so that line ends are not translated
// on any platform.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Bundles written by the tool's writer from a small source folder.
class AssetBundleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Registered before any bundle is read, because Icons.json names IconTable as its type.
        IconTable::RegisterOnce();
        // This sprite goes into the engine's assets folder, not into the bundle source, so the
        // bundled icon table refers to an asset outside its own bundle.
        WriteAsset("Sprites/coin.json", R"({"image": "Sprites/atlas.png"})");
        WriteFile(source_.Path() / "Data/Common/Level.json", R"({"levels": [1, 2]})");
        WriteFile(source_.Path() / "Data/Common/Item.txt", "sword");
        WriteFile(source_.Path() / "Data/Common/Icons.json",
                  R"({"type": "IconTable", "icons": ["Sprites/coin"]})");
        WriteFile(source_.Path() / "Data/Common/.hidden", "left out");
        WriteFile(source_.Path() / "Data/Local/NewUser.json", R"({"gold": 10})");
        std::string error;
        // The writer returns no manifest on failure and puts the reason in error. The assertion
        // stops the test before anything dereferences an empty manifest_.
        manifest_ = BundleWriter::WriteAll(source_.Path(), out_.Path(), error);
        ASSERT_TRUE(manifest_) << error;
    }

    // Takes a bundle name such as "data/common" and opens that path plus ".bundle" under out_.
    // Gives null when the bundle is refused.
    AssetBundle* Open(const char* name) {
        return AssetBundle::LoadFromFile(out_.Path() / (std::string(name) + ".bundle"));
    }

    TempFolder source_;
    TempFolder out_;
    std::optional<BundleManifest> manifest_;
};

TEST_F(AssetBundleTest, WriterMakesOneBundlePerFolderAndAManifest) {
    // Data holds only subfolders and gets no bundle of its own, which leaves data/common and
    // data/local.
    ASSERT_EQ(manifest_->bundles.size(), 2u);
    const BundleInfo* common = manifest_->Find("data/common");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->file, "data/common.bundle");
    // Asset names lose their extension but keep their case. The hidden file is absent.
    EXPECT_EQ(common->assets, (std::vector<std::string>{"Icons", "Item", "Level"}));
    EXPECT_EQ(common->size, fs::file_size(out_.Path() / common->file));

    auto text = ReadTextFile(out_.Path() / BundleManifest::kFileName);
    ASSERT_TRUE(text);
    std::string error;
    // Reads the manifest back from disk, to show that the written text carries the same assets and
    // checksums as the one returned in memory.
    auto reread = BundleManifest::Parse(*text, error);
    ASSERT_TRUE(reread) << error;
    EXPECT_EQ(reread->Find("data/local")->assets, (std::vector<std::string>{"NewUser"}));
    EXPECT_EQ(reread->Find("data/common")->crc, common->crc);

    // A sliced sprite's description beside its picture is one asset, the description; any
    // other two files making the same asset name are refused.
    WriteFile(source_.Path() / "Sprites/ui/Frame.json", R"({"image": "Sprites/ui/Frame.png"})");
    WriteFile(source_.Path() / "Sprites/ui/Frame.png", "picture");
    // Each further run writes to its own folder, so out_ keeps matching manifest_.
    TempFolder sprites;
    auto withSprite = BundleWriter::WriteAll(source_.Path(), sprites.Path(), error);
    ASSERT_TRUE(withSprite) << error;
    EXPECT_EQ(withSprite->Find("sprites/ui")->assets, (std::vector<std::string>{"Frame"}));
    // A folder linked into the source is bundled under the name of where it stands.
    TempFolder outside;
    WriteFile(outside.Path() / "Tables/Extra.json", "{}");
    // The link is called Linked while its target is called Tables, so the bundle name shows which
    // of the two was used.
    fs::create_directory_symlink(outside.Path() / "Tables", source_.Path() / "Data/Linked");
    TempFolder linked;
    auto withLink = BundleWriter::WriteAll(source_.Path(), linked.Path(), error);
    ASSERT_TRUE(withLink) << error;
    ASSERT_NE(withLink->Find("data/linked"), nullptr);
    EXPECT_EQ(withLink->Find("data/linked")->assets, (std::vector<std::string>{"Extra"}));
    // Removes only the link; the folder it points to stays. The tree then holds one fault for the
    // next case.
    fs::remove(source_.Path() / "Data/Linked");
    // NewUser.json and NewUser.txt both become "NewUser" once the extension is dropped, so the
    // writer must refuse the folder.
    WriteFile(source_.Path() / "Data/Local/NewUser.txt", "again");
    TempFolder other;
    EXPECT_FALSE(BundleWriter::WriteAll(source_.Path(), other.Path(), error));
    EXPECT_NE(error.find("the same asset \"NewUser\""), std::string::npos) << error;
}

// The priorities are 0, 10, 5 and 20 in order of request, so completion must run Nothing, Level,
// Icons, Item. The missing asset takes its turn by priority like the others, and ends with an
// error.
TEST_F(AssetBundleTest, AssetsLoadByNameAsynchronouslyInPriorityOrder) {
    AssetBundle* bundle = Open("data/common");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "data/common");
    EXPECT_TRUE(bundle->Contains("Level"));
    EXPECT_FALSE(bundle->Contains("hidden"));

    std::vector<std::string> order;
    auto item = bundle->LoadAssetAsync<TextAsset>("Item", 0);
    auto level = bundle->LoadAssetAsync<TextAsset>("Level", 10);
    auto icons = bundle->LoadAssetAsync<IconTable>("Icons", 5);
    auto missing = bundle->LoadAssetAsync<TextAsset>("Nothing", 20);
    for (auto* op : {&item, &level, &icons, &missing})
        (*op)->OnCompleted([&order](AsyncOperation& done) {
            // The cast holds because this callback is attached only to asset load operations.
            // Their path is the bundle name followed by the asset name.
            order.push_back(static_cast<AssetLoadOperation&>(done).Path());
        });
    EXPECT_FALSE(level->IsDone());
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"data/common/Nothing", "data/common/Level",
                                               "data/common/Icons", "data/common/Item"}));
    EXPECT_TRUE(missing->HasError());
    EXPECT_EQ(missing->GetAsset(), nullptr);
    EXPECT_EQ(level->GetAsset<TextAsset>()->Text(), R"({"levels": [1, 2]})");
    EXPECT_EQ(item->GetAsset<TextAsset>()->Text(), "sword");
    ASSERT_NE(icons->GetAsset<IconTable>(), nullptr);
    EXPECT_EQ(icons->GetAsset<IconTable>()->icons[0]->imagePath, "Sprites/atlas.png");

    // Instance ids: distinct, stable across loads of the same asset, and found again.
    const std::set<int32_t> ids{item->GetAsset()->InstanceId(), level->GetAsset()->InstanceId(),
                                icons->GetAsset()->InstanceId()};
    // A set drops duplicates, so three entries mean three different ids. None may be 0.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.count(0), 0u);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Level")->InstanceId(), level->GetAsset()->InstanceId());
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("level"), level->GetAsset());  // names ignore case
    EXPECT_EQ(Assets::FindByInstanceId(item->GetAsset()->InstanceId()), item->GetAsset());
}

TEST_F(AssetBundleTest, UnloadWithOrWithoutItsAssets) {
    AssetBundle* bundle = Open("data/common");
    ASSERT_NE(bundle, nullptr);
    // The first bundle stays open and usable after the refusal, as the loads below show.
    EXPECT_EQ(Open("data/common"), nullptr);  // the same bundle twice is refused
    EXPECT_TRUE(log_.Contains(LogType::Error, "is loaded already"));
    Ref<AssetBundle> bundleRef(bundle);
    Ref<TextAsset> level(bundle->LoadAsset<TextAsset>("Level"));
    // Requested before the unload but not yet run, so it must end with an error on the next frame.
    auto late = bundle->LoadAssetAsync<TextAsset>("Item");

    bundle->Unload(false);
    EXPECT_FALSE(bundleRef);
    EXPECT_EQ(AssetBundle::FindLoaded("data/common"), nullptr);
    ASSERT_TRUE(level);  // kept: still referenced
    EXPECT_EQ(level->Text(), R"({"levels": [1, 2]})");
    Frame();
    EXPECT_TRUE(late->HasError());  // its bundle went first
    EXPECT_TRUE(log_.Contains(LogType::Error, "its bundle was unloaded first"));
    // Nothing can go yet: level is still held by its handle, and Item was never loaded.
    EXPECT_EQ(Assets::UnloadUnusedAssets(), 0);
    // The id is read while the handle still refers to the asset, so that the lookup can be tried
    // after it is gone.
    const int32_t id = level->InstanceId();
    level.Reset();
    EXPECT_EQ(Assets::UnloadUnusedAssets(), 1);
    EXPECT_EQ(Assets::FindByInstanceId(id), nullptr);

    bundle = Open("data/common");
    ASSERT_NE(bundle, nullptr);
    Ref<TextAsset> item(bundle->LoadAsset<TextAsset>("Item"));
    // With true the assets go even though a handle still refers to them, and the handle then reads
    // as empty.
    bundle->Unload(true);
    EXPECT_FALSE(item);  // destroyed with its bundle
}

TEST_F(AssetBundleTest, TruncatedOrDamagedBundlesAreRefusedCleanly) {
    const fs::path file = out_.Path() / "data/common.bundle";
    const std::vector<uint8_t> good = *ReadBinaryFile(file);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // n must not exceed the size of good, or the end iterator would lie outside the vector.
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    // XOR with a nonzero value changes the byte whatever it was, so the copy is sure to differ
    // from good in one place.
    auto flip = [&](size_t at) {
        auto bytes = good;
        bytes[at] ^= 0x5A;
        return bytes;
    };
    // Each damage must give its own reason. A wrong first byte means the data is not a bundle at
    // all, a short file is truncated, and a changed byte in the table or the data is damaged.
    const Case cases[] = {
        {"empty", {}, "not an asset bundle"},
        {"header cut", cut(12), "truncated"},
        {"table cut", cut(bundleformat::kHeaderSize + 10), "truncated"},
        {"data cut", cut(good.size() - 3), "truncated"},
        {"signature", flip(0), "not an asset bundle"},
        {"version", flip(8), "not supported"},
        {"table byte", flip(bundleformat::kHeaderSize + 3), "damaged"},
        {"data byte", flip(good.size() - 1), "damaged"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes, c.what), nullptr) << c.what;
        EXPECT_TRUE(capture.Contains(LogType::Error, c.reason)) << c.what;
    }
    // Every shorter prefix is refused too, never read past its end.
    for (size_t n = 0; n < good.size(); ++n) {
        LogCapture capture;
        EXPECT_EQ(AssetBundle::LoadFromMemory(cut(n), "prefix"), nullptr) << n;
    }
    // A refused bundle must leave no entry behind. The untouched bytes then load, which shows that
    // the refusals came from the damage.
    EXPECT_TRUE(AssetBundle::AllLoaded().empty());
    ASSERT_NE(AssetBundle::LoadFromMemory(good, "whole"), nullptr);
}

}  // namespace
