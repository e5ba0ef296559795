#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/RenderFixture.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using namespace engine::testing;

namespace {

class MaterialTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        WriteAsset("Textures/wood.png", PngText(4, 2, Color32(120, 80, 40, 255)));
        WriteAsset("Materials/Glow.json", R"({"type": "Material", "shader": "Standard",
            "color": [1, 0, 0, 1], "floats": {"_Glossiness": 0.25},
            "vectors": {"_Tiling": [2, 2, 0, 0]}, "colors": {"_EmissionColor": [1, 1, 0, 1]},
            "textures": {"_MainTex": "Textures/wood"}, "keywords": ["_EMISSION"],
            "renderQueue": 3000})");
    }
};

TEST_F(MaterialTest, MaterialsAreDataAssetsReadFromFiles) {
    Material* glow = Assets::Load<Material>("Materials/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->Name(), "Glow");
    ASSERT_NE(glow->GetShader(), nullptr);
    EXPECT_EQ(glow->GetShader(), Shader::Find("Standard"));
    EXPECT_EQ(glow->MainColor(), Color::Red());
    EXPECT_EQ(glow->GetColor("_Color"), Color::Red());
    EXPECT_FLOAT_EQ(glow->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(glow->GetVector("_Tiling"), Vector4(2, 2, 0, 0));
    EXPECT_TRUE(glow->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(glow->GetColor("_EmissionColor"), Color::Yellow());
    EXPECT_EQ(glow->renderQueue, 3000);
    ASSERT_NE(glow->MainTexture(), nullptr);
    EXPECT_EQ(glow->MainTexture()->Width(), 4);
    EXPECT_EQ(glow->MainTexture()->GetPixel32(1, 1), Color32(120, 80, 40, 255));
    // Values never set read as nothing.
    EXPECT_FLOAT_EQ(glow->GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(glow->GetTexture("_BumpMap"), nullptr);
    EXPECT_FALSE(glow->HasProperty("_Missing"));
    EXPECT_TRUE(glow->HasProperty("_EmissionColor"));

    glow->DisableKeyword("_EMISSION");
    EXPECT_FALSE(glow->IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, BadMaterialFilesAreLoggedErrors) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Material", "textures": {"_MainTex": "Textures/none"}})",
         "Materials/Bad.json: at textures/_MainTex: texture \"Textures/none\" is missing"},
        {R"({"type": "Material", "floats": {"_Glossiness": "high"}})",
         "Materials/Bad.json: at floats/_Glossiness: expected a number"},
        {R"({"type": "Material", "colors": [1, 0, 0]})",
         "Materials/Bad.json: at colors: expected an object of named values"},
    };
    for (const Case& c : cases) {
        Assets::Clear();
        log_.Clear();
        WriteAsset("Materials/Bad.json", c.text);
        EXPECT_EQ(Assets::Load<Material>("Materials/Bad"), nullptr) << c.text;
        EXPECT_TRUE(log_.Contains(LogType::Error, c.expected)) << c.expected;
    }
}

TEST_F(MaterialTest, ChangingARenderersMaterialCopiesItAndLeavesTheAssetAlone) {
    Material* shared = Assets::Load<Material>("Materials/Glow");
    ASSERT_NE(shared, nullptr);
    Renderer& a = MakeRenderer("A", Vector3::Zero(), shared);
    Renderer& b = MakeRenderer("B", Vector3::Zero(), shared);
    EXPECT_FALSE(a.HasOwnMaterial());

    Material* own = a.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Glow (Instance)");
    own->SetMainColor(Color::Blue());
    own->SetFloat("_Glossiness", 0.9f);
    EXPECT_EQ(shared->MainColor(), Color::Red());
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(own->MainTexture(), shared->MainTexture());
    EXPECT_TRUE(own->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(a.SharedMaterial(), own);
    EXPECT_EQ(a.GetMaterial(), own);  // copied once
    EXPECT_TRUE(a.HasOwnMaterial());
    EXPECT_EQ(b.SharedMaterial(), shared);

    // Switching to another material keeps the earlier copy alive for whoever holds it.
    Ref<Material> earlier(own);
    Material& other = MakeMaterial("Other", Color::Green());
    a.SetMaterial(&other);
    EXPECT_TRUE(a.HasOwnMaterial());
    EXPECT_EQ(a.GetMaterial(), &other);
    EXPECT_EQ(other.Name(), "Other");
    ASSERT_TRUE(earlier);
    a.SetMaterial(earlier.Get());
    EXPECT_EQ(a.SharedMaterial()->MainColor(), Color::Blue());

    // Sharing again and asking for the material makes a fresh copy of the asset.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.GetMaterial()->MainColor(), Color::Red());

    // What is drawn follows each renderer's current material.
    MakeCamera("Cam", {0, 0, -10});
    Frame();
    const CameraDraws& pass = Graphics::LastFrame().passes.at(0);
    ASSERT_EQ(pass.items.size(), 2u);
    EXPECT_EQ(pass.items[0].material.Get(), a.SharedMaterial());
    EXPECT_EQ(pass.items[1].material.Get(), shared);
    EXPECT_EQ(pass.items[1].color, Color::Red());
}

TEST_F(MaterialTest, RenderersNameMaterialsByPathInSceneFiles) {
    SortingLayers::SetOrder({"Default", "Effects"});
    WriteAsset("Scenes/Arena.json", R"({"objects": [{"name": "Floor",
        "components": [{"type": "Renderer", "fields": {"shape": "Plane",
            "material": "Materials/Glow", "sortingLayerId": 1, "sortingOrder": 4,
            "lightmapIndex": 2, "lightmapScaleOffset": [0.5, 0.5, 0, 0.5]}}]}]})");
    ASSERT_TRUE(SceneManager::Get().LoadScene("Arena"));
    Renderer* floor = FindObjectOfType<Renderer>();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->shape, RendererShape::Plane);
    EXPECT_EQ(floor->SharedMaterial(), Assets::Load<Material>("Materials/Glow"));
    EXPECT_EQ(floor->SortingLayerName(), "Effects");
    EXPECT_EQ(floor->sortingOrder, 4);
    EXPECT_EQ(floor->lightmapIndex, 2);
    EXPECT_EQ(floor->lightmapScaleOffset, Vector4(0.5f, 0.5f, 0, 0.5f));
    EXPECT_EQ(floor->LocalBounds().Size(), Vector3(10, 0, 10));
    EXPECT_EQ(log_.Count(LogType::Error), 0u);

    floor->SetSortingLayerName("Nowhere");
    EXPECT_EQ(floor->SortingLayerName(), "Effects");
    EXPECT_TRUE(log_.Contains(LogType::Warning, "No sorting layer is named \"Nowhere\""));
}

}  // namespace
