/*
 * Loads loose assets from the assets folder, directly and through operations that finish on a
 * later frame, and checks when they are released. A loaded asset is shared: later loads of the
 * same path return the same object until it is unloaded or the engine is reset. Handles, fields of
 * other assets and load operations keep an asset alive, while a plain pointer or an instance id
 * does not. The remaining tests cover refused paths and sprite descriptions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/assets/AssetTestTypes.h"
#include "engine/assets/Assets.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using namespace engine::testing;
using assettest::IconTable;

namespace {

class AssetLoadingTest : public EngineFixture {
protected:
    // Icons.json refers to both sprites, which gives the unload test a chain of references. The
    // atlas image is never written, and the two descriptions load without it.
    void SetUp() override {
        EngineFixture::SetUp();
        IconTable::RegisterOnce();
        WriteAsset("Data/Common/Level.json", R"({"levels": [1, 2, 3]})");
        WriteAsset("Sprites/ui/coin.json",
                   R"({"image": "Sprites/ui/atlas.png", "rect": [0, 0, 8, 8]})");
        WriteAsset("Sprites/ui/gem.json",
                   R"({"image": "Sprites/ui/atlas.png", "rect": [8, 0, 8, 8]})");
        WriteAsset("Data/Icons.json",
                   R"({"type": "IconTable", "icons": ["Sprites/ui/coin", "Sprites/ui/gem"]})");
    }
};

TEST_F(AssetLoadingTest, AsyncLoadCompletesOnALaterFrame) {
    auto text = Assets::LoadAsync<TextAsset>("Data/Common/Level");
    auto table = Assets::LoadAsync<IconTable>("Data/Icons");
    auto missing = Assets::LoadAsync<TextAsset>("Data/None");
    EXPECT_FALSE(text->IsDone());
    EXPECT_FLOAT_EQ(text->Progress(), 0);
    EXPECT_EQ(text->GetAsset(), nullptr);
    // Making the request must not load anything by itself; the work waits for the frame.
    EXPECT_FALSE(Assets::IsLoaded("Data/Common/Level", AssetKind::Text));

    Frame();
    ASSERT_TRUE(text->IsDone());
    EXPECT_FALSE(text->HasError());
    EXPECT_FLOAT_EQ(text->Progress(), 1);
    ASSERT_NE(text->GetAsset<TextAsset>(), nullptr);
    EXPECT_EQ(text->GetAsset<TextAsset>()->Text(), R"({"levels": [1, 2, 3]})");
    // The direct load finds what the operation has already loaded and returns that same object.
    EXPECT_EQ(text->GetAsset(), Assets::LoadText("Data/Common/Level"));  // the same asset
    ASSERT_NE(table->GetAsset<IconTable>(), nullptr);
    EXPECT_EQ(table->GetAsset<IconTable>()->icons.size(), 2u);
    EXPECT_EQ(table->GetAsset<IconTable>()->enables, 1);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->HasError());
    EXPECT_EQ(missing->GetAsset(), nullptr);

    // Asked for during a frame, it completes on the next one, never in the same.
    std::shared_ptr<AssetLoadOperation> duringFrame;
    auto& asker = GameObject::Create("Asker").AddComponent<Recorder>();
    // Runs inside Frame, during the update. The check on duringFrame makes the request happen
    // once, so the second frame completes it and does not replace it.
    asker.onUpdate = [&] {
        if (!duringFrame)
            duringFrame = Assets::LoadAsync<Sprite>("Sprites/ui/coin");
    };
    Frame();
    ASSERT_TRUE(duringFrame);
    EXPECT_FALSE(duringFrame->IsDone());
    Frame();
    EXPECT_TRUE(duringFrame->IsDone());
    EXPECT_EQ(duringFrame->GetAsset<Sprite>()->rect, Rect(0, 0, 8, 8));

    // Loads of one frame complete highest priority first; a wrong type is an error.
    std::vector<std::string> order;
    // The list is in neither rising nor falling order of priority: 0, 5, 1. Completion must
    // therefore run Icons, coin, gem, whatever the order of the requests.
    for (auto [path, priority] : {std::pair{"Sprites/ui/gem", 0}, std::pair{"Data/Icons", 5},
                                  std::pair{"Sprites/ui/coin", 1}}) {
        auto op =
            Assets::LoadAsync(path, path[0] == 'D' ? AssetKind::Data : AssetKind::Sprite, priority);
        // The callback keeps its own copy of the path, because it runs in the later Frame, when
        // the loop variable is gone.
        op->OnCompleted([&order, p = std::string(path)](AsyncOperation&) { order.push_back(p); });
    }
    // The path exists but describes a sprite, so asking for it as an IconTable must fail.
    auto wrongType = Assets::LoadAsync<IconTable>("Sprites/ui/coin");
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"Data/Icons", "Sprites/ui/coin", "Sprites/ui/gem"}));
    EXPECT_TRUE(wrongType->HasError());
}

TEST_F(AssetLoadingTest, PathsThatCouldLeaveTheAssetsFolderAreRefused) {
    struct Case {
        const char* path;
    };
    // Covers a leading parent step, one in the middle, an absolute path, backslashes and an empty
    // path.
    const Case cases[] = {
        {"../secret"}, {"Data/../../etc/passwd"}, {"/etc/passwd"}, {"Data\\Common\\Level"}, {""}};
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_EQ(Assets::LoadText(c.path), nullptr) << c.path;
        EXPECT_EQ(Assets::LoadSprite(c.path), nullptr) << c.path;
        EXPECT_EQ(Assets::LoadData(c.path), nullptr) << c.path;
        EXPECT_EQ(Assets::LoadTemplate(c.path), nullptr) << c.path;
        auto op = Assets::LoadAsync<TextAsset>(c.path);
        EXPECT_FALSE(op->IsDone());  // fails like any other load: on a later frame
        Frame();
        EXPECT_TRUE(op->HasError()) << c.path;
        // Four direct loads and one operation make five errors, so each attempt logs exactly one.
        // The count is taken after the frame in which the operation has failed.
        EXPECT_EQ(capture.Count(LogType::Error), 5u) << c.path;
        EXPECT_TRUE(capture.Contains(LogType::Error, "\" refused: a resource path is relative"))
            << c.path;
    }
}

TEST_F(AssetLoadingTest, UnloadUnusedReleasesWhatNoHandleNames) {
    // Only the id is kept. With no handle to it, the text is free to be unloaded below.
    const int32_t textId = Assets::LoadText("Data/Common/Level")->InstanceId();
    Ref<IconTable> table(Assets::Load<IconTable>("Data/Icons"));
    ASSERT_TRUE(table);
    const int32_t coinId = table->icons[0]->InstanceId();
    EXPECT_EQ(Assets::ReferenceCount(*table), 1);
    EXPECT_EQ(Assets::ReferenceCount(*table->icons[0]), 1);  // the table's field

    // Only the unreferenced text goes; the table keeps its sprites.
    EXPECT_EQ(Assets::UnloadUnusedAssets(), 1);
    EXPECT_EQ(Assets::FindByInstanceId(textId), nullptr);
    EXPECT_FALSE(Assets::IsLoaded("Data/Common/Level", AssetKind::Text));
    EXPECT_EQ(Assets::FindByInstanceId(coinId), table->icons[0].Get());

    // Once the table is let go, it goes and then the sprites it held.
    table.Reset();
    // One call has to follow the chain. The two sprites lose their last reference only when the
    // table goes, so the count is 1 + 2 = 3.
    EXPECT_EQ(Assets::UnloadUnusedAssets(), 3);
    EXPECT_EQ(Assets::FindByInstanceId(coinId), nullptr);
    EXPECT_FALSE(Assets::IsLoaded("Sprites/ui/gem", AssetKind::Sprite));

    // Loading again reads the file anew: a new asset. A held load operation keeps its asset.
    auto op = Assets::LoadAsync<TextAsset>("Data/Common/Level");
    Frame();
    // The id differs from the first load's, which shows a new object and not the old one brought
    // back.
    EXPECT_NE(op->GetAsset()->InstanceId(), textId);
    EXPECT_EQ(Assets::UnloadUnusedAssets(), 0);
    // The operation held the last reference, so the text can be unloaded once the operation is
    // dropped.
    op.reset();
    EXPECT_EQ(Assets::UnloadUnusedAssets(), 1);
}

TEST_F(AssetLoadingTest, TemplatesLoadAsynchronouslyToo) {
    WriteAsset("Prefabs/Coin.json", R"({"name": "Coin"})");
    auto op = Assets::LoadAsync<GameObject>("Prefabs/Coin");
    Frame();
    ASSERT_NE(op->GetAsset<GameObject>(), nullptr);
    EXPECT_EQ(op->GetAsset<GameObject>()->Name(), "Coin");
    // Both ways of loading must give one shared template, not a copy for each.
    EXPECT_EQ(op->GetAsset(), Assets::LoadTemplate("Prefabs/Coin"));
}

TEST_F(AssetLoadingTest, AnEngineResetForgetsLoadedAssets) {
    WriteAsset("Texts/Note.txt", "first");
    ASSERT_NE(Assets::LoadText("Texts/Note"), nullptr);
    EXPECT_EQ(Assets::LoadText("Texts/Note")->Text(), "first");
    // The file changes while its old text is still loaded. The next load must return "first",
    // because a loaded asset is not read from disk again.
    WriteAsset("Texts/Note.txt", "second");
    EXPECT_EQ(Assets::LoadText("Texts/Note")->Text(), "first");  // kept for the run

    // Only the engine is reset (as between two test cases): the next load reads the disk.
    Engine::Reset();
    // The reset drops the loaded asset but leaves the file in place, so the load that follows
    // finds "second".
    EXPECT_FALSE(Assets::IsLoaded("Texts/Note", AssetKind::Text));
    ASSERT_NE(Assets::LoadText("Texts/Note"), nullptr);
    EXPECT_EQ(Assets::LoadText("Texts/Note")->Text(), "second");
}

}  // namespace

TEST_F(AssetLoadingTest, SpriteDescriptionsCarryTheirBorderAndDefaultToTheWholeImage) {
    // A real encoded image is needed here, since the description gives no rectangle and the
    // expected 24 by 16 can come only from the picture.
    const std::vector<uint8_t> png = Texture2D(24, 16).EncodeToPNG();
    // Built from iterators, so zero bytes inside the PNG do not cut the string short.
    WriteAsset("Sprites/ui/panel.png", std::string(png.begin(), png.end()));
    WriteAsset("Sprites/ui/Panel.json",
               R"({"image": "Sprites/ui/panel.png", "border": [4, 3, 2, 1]})");
    // Differs from Panel only in the -3, so the refusal can be put down to the border.
    WriteAsset("Sprites/ui/Bad.json",
               R"({"image": "Sprites/ui/panel.png", "border": [4, -3, 2, 1]})");
    const Sprite* panel = Assets::LoadSprite("Sprites/ui/Panel");
    ASSERT_NE(panel, nullptr);
    // Four different values would reveal any mix-up in the order of the sides.
    EXPECT_EQ(panel->border, Vector4(4, 3, 2, 1));
    EXPECT_EQ(panel->rect, Rect(0, 0, 24, 16)) << "no rectangle given: the whole image";
    // A negative side makes the whole sprite fail to load; it is not clamped to zero.
    EXPECT_EQ(Assets::LoadSprite("Sprites/ui/Bad"), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "border cannot be negative"));
}
