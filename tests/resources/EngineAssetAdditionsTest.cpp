/*
 * Checks three engine features against real files in the fixture's assets folder: the play-mode
 * flag, loading assets of different kinds from a bundle, and unloading a single asset. Bundle
 * tests go through Open, which writes bundle 5 and loads it back from disk. Ref handles then tell
 * whether an object survived, because a raw pointer can't be tested once its object is destroyed.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/runtime/Application.h"

namespace resources::testing {
namespace {

// What the resource library needs of the engine: play mode, templates from bundles and
// unloading one asset.
class EngineAssetAdditionsTest : public ResourceFixture {
protected:
    // Writes the file anew on each call, so a test can open the bundle again after unloading it.
    // The result may be null, which callers check before use.
    engine::AssetBundle* Open() {
        WriteBundle(5, {{"Coin.json", R"({"name": "Coin", "children": [{"name": "Shine"}]})"},
                        {"table.json", R"({"rows": [1, 2]})"},
                        {"note.txt", "a note"}});
        return engine::AssetBundle::LoadFromFile(assets_.Path() / "res" / "5.assetbundle");
    }
};

TEST_F(EngineAssetAdditionsTest, PlayModeStartsWithTheFirstFrameAfterAReset) {
    EXPECT_FALSE(engine::Application::IsPlaying());
    Frame();
    EXPECT_TRUE(engine::Application::IsPlaying());
    engine::Engine::Reset();
    EXPECT_FALSE(engine::Application::IsPlaying());
    // Engine::Get is called again after Reset instead of keeping an engine reference across it.
    engine::Engine::Get().Tick();
    EXPECT_TRUE(engine::Application::IsPlaying());
}

TEST_F(EngineAssetAdditionsTest, BundlesBuildTemplatesByTheKindAskedFor) {
    engine::AssetBundle* bundle = Open();
    ASSERT_NE(bundle, nullptr);
    engine::GameObject* coin = bundle->LoadTemplate("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetTransform().ChildCount(), 1);
    EXPECT_EQ(bundle->LoadAsset<engine::GameObject>("coin"), coin);  // loaded once
    auto* text = bundle->LoadAsset<engine::TextAsset>("table");
    ASSERT_NE(text, nullptr);  // a table is text, not a template
    EXPECT_EQ(bundle->LoadTemplate("note"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "does not read as a template"));
    // The untyped LoadAsset gives null for the template kind even though Coin is already loaded;
    // templates come from LoadTemplate or the GameObject form.
    EXPECT_EQ(bundle->LoadAsset("Coin", engine::AssetKind::Template), nullptr);

    auto op = bundle->LoadAssetAsync<engine::GameObject>("Coin");
    // The cap of three frames ends the wait even if the operation never completes.
    for (int i = 0; i < 3 && !op->IsDone(); ++i)
        Frame();
    EXPECT_EQ(op->GetAsset(), coin);

    engine::Ref<engine::GameObject> watch(coin);
    bundle->Unload(false);
    EXPECT_TRUE(watch);  // left loaded, like the assets folder's templates
    bundle = Open();
    engine::Ref<engine::GameObject> again(bundle->LoadTemplate("Coin"));
    bundle->Unload(true);
    EXPECT_FALSE(again);
}

TEST_F(EngineAssetAdditionsTest, UnloadAssetForgetsAndDestroysOneAsset) {
    WriteAsset("Config/a.txt", "a");
    WriteAsset("Config/b.txt", "b");
    engine::Ref<engine::TextAsset> a(engine::Assets::LoadText("Config/a"));
    engine::Ref<engine::TextAsset> b(engine::Assets::LoadText("Config/b"));
    engine::Assets::UnloadAsset(*a);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_FALSE(engine::Assets::IsLoaded("Config/a", engine::AssetKind::Text));
    ASSERT_NE(engine::Assets::LoadText("Config/a"), nullptr);  // read anew

    engine::AssetBundle* bundle = Open();
    engine::Ref<engine::TextAsset> note(bundle->LoadAsset<engine::TextAsset>("note"));
    // An asset that came out of a bundle is destroyed the same way, with its bundle still open.
    engine::Assets::UnloadAsset(*note);
    EXPECT_FALSE(note);
}

}  // namespace
}  // namespace resources::testing
