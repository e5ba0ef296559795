/*
 * Checks components that drive rendering from scene objects: a bend sent to shaders as global
 * vectors, its controller and editor aid, a grey screen effect, a sorting order setter and
 * lightmaps that a prefab brings along. The tests build objects in code, trigger the components by
 * a direct call, by activation or by a frame, and then read the result from shader globals, the
 * last frame's passes, renderer fields or the log. Shader globals and the lightmap list are shared
 * state outside the objects, so several tests first write marker values or a known list to tell a
 * fresh write from a leftover.
 */
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/Renderer.h"
#include "engine/render/RuntimeAssets.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "ui/UiTestSupport.h"
#include "ui/render/BendController.h"
#include "ui/render/PrefabLightmapData.h"
#include "ui/render/RenderController.h"
#include "ui/render/RendererSortingOrder.h"
#include "ui/render/ScreenGrayEffect.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::Shader;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

class RenderComponentsTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Paths::SetAssetsPath(assets_.Path());
    }

    // Compares component by component with float tolerance, as the scaled bend sizes are not exact
    // in binary. The name is added to a failure to show which global was wrong.
    static void ExpectVector(const std::string& name, const Vector4& expected) {
        const Vector4 actual = Shader::GetGlobalVector(name);
        EXPECT_FLOAT_EQ(actual.x, expected.x) << name;
        EXPECT_FLOAT_EQ(actual.y, expected.y) << name;
        EXPECT_FLOAT_EQ(actual.z, expected.z) << name;
        EXPECT_FLOAT_EQ(actual.w, expected.w) << name;
    }
    // Overwrites the three bend vectors, so a later send shows.
    static void MarkBendGlobals() {
        for (const char* name : {"_G_BendSize", "_G_BendBias", "_G_PivotPosition"})
            Shader::SetGlobalVector(name, Vector4(-9, -9, -9, -9));
    }

    // A null pivot is allowed and leaves pivotPoint empty.
    ui::BendController& Bend(Vector2 size, Vector2 bias, GameObject* pivot = nullptr) {
        auto& bend = GameObject::Create("Bend").AddComponent<ui::BendController>();
        bend.bendSize = size;
        bend.bendBias = bias;
        bend.pivotPoint = engine::Ref<GameObject>(pivot);
        return bend;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // RuntimeAssets takes ownership, so the returned reference outlives this call and can be put
    // into the engine's references.
    engine::Texture2D& Lightmap(const std::string& name) {
        return engine::RuntimeAssets::Keep(std::make_unique<engine::Texture2D>(4, 4, name));
    }
};

TEST_F(RenderComponentsTest, BendSendsScaledChangesOnceAndClampsANegativeBias) {
    GameObject& pivot = GameObject::Create("Pivot");
    pivot.GetTransform().SetPosition(Vector3(1, 2, 3));
    ui::BendController& bend = Bend({4, -8}, {-2, 5}, &pivot);
    bend.UpdateShader();
    // The size is scaled by 0.001 on its way to the shader, so 4 becomes 0.004, and it may be
    // negative. The bias is sent unscaled, with negative parts raised to 0.
    ExpectVector("_G_BendSize", {0.004f, -0.008f, 0, 0});
    ExpectVector("_G_BendBias", {0, 5, 0, 0});
    ExpectVector("_G_PivotPosition", {1, 2, 3, 0});
    // The clamp is written back to the field, so later reads and the change check both see 0 and
    // not -2.
    EXPECT_EQ(bend.bendBias, Vector2(0, 5));

    // Nothing changed: nothing is sent again.
    MarkBendGlobals();
    bend.UpdateShader();
    ExpectVector("_G_BendSize", {-9, -9, -9, -9});
    ExpectVector("_G_BendBias", {-9, -9, -9, -9});
    ExpectVector("_G_PivotPosition", {-9, -9, -9, -9});

    // Only what changed is sent.
    bend.bendBias = Vector2(-1, 6);
    bend.UpdateShader();
    ExpectVector("_G_BendBias", {0, 6, 0, 0});
    ExpectVector("_G_BendSize", {-9, -9, -9, -9});
}

TEST_F(RenderComponentsTest, BendPivotIsTheOriginWithoutAPivotObject) {
    ui::BendController& bend = Bend({1, 1}, {0, 0});
    EXPECT_EQ(bend.PivotPosition(), Vector3::Zero());
    // A marker other than zero, so that the zero read back afterwards proves EnableBend wrote it.
    Shader::SetGlobalVector("_G_PivotPosition", Vector4(5, 5, 5, 5));
    bend.EnableBend();
    ExpectVector("_G_PivotPosition", {0, 0, 0, 0});

    GameObject& pivot = GameObject::Create("Pivot");
    pivot.GetTransform().SetPosition(Vector3(0, 0, 10));
    bend.pivotPoint = engine::Ref<GameObject>(&pivot);
    bend.EnableBend();
    ExpectVector("_G_PivotPosition", {0, 0, 10, 0});
    // Disabling sends the origin even though the pivot object still stands at z 10; enabling again
    // would send its position.
    bend.DisableBend();
    ExpectVector("_G_PivotPosition", {0, 0, 0, 0});
}

TEST_F(RenderComponentsTest, TransformPointBendsBySquaredDistancePastEachBias) {
    GameObject& pivot = GameObject::Create("Pivot");
    pivot.GetTransform().SetPosition(Vector3(0, 0, 2));
    ui::BendController& bend = Bend({0.5f, -1}, {1, 3}, &pivot);
    struct Row {
        Vector3 point;
        Vector3 bent;
    };
    // The bend grows with distance along z from the pivot at 2. For z 7 the distance is 5: x gets
    // 0.5 * (5 - 1)² = 8 and y gets -1 * (5 - 3)² = -4. For z 5, y is exactly at its bias of 3 and
    // stays 0. Points at or before the bias, or in front of the pivot, do not move. The size is
    // used here without the shader's 0.001 factor.
    for (const Row& row : {Row{{0, 0, 0}, {0, 0, 0}}, Row{{1, 1, 3}, {1, 1, 3}},
                           Row{{0, 0, 5}, {2, -0, 5}}, Row{{0, 0, 7}, {8, -4, 7}}})
        EXPECT_EQ(bend.TransformPoint(row.point), row.bent) << row.point.z;
}

TEST_F(RenderComponentsTest, RenderControllerBendsWhileEnabledAndTurnsTheBendSideways) {
    // The parameter starts at 7, a value that no direction writes, and the single state is just
    // enough for the animator to have something to play.
    WriteAsset("Animations/Bend.json", R"({"type": "AnimatorController",
        "parameters": [{"name": "Horizontal", "type": "Int", "default": 7}],
        "defaultState": "Still", "states": [{"name": "Still"}]})");
    GameObject& pivot = GameObject::Create("Pivot");
    pivot.GetTransform().SetPosition(Vector3(0, 1, 0));
    ui::BendController& bend = Bend({2, 2}, {1, 1}, &pivot);
    GameObject& holder = GameObject::Create("Render");
    holder.SetActive(false);
    auto& animator = holder.AddComponent<engine::Animator>();
    animator.SetController(engine::Assets::Load<engine::AnimatorController>("Animations/Bend"));
    auto& controller = holder.AddComponent<ui::RenderController>();
    controller.bendController = engine::Ref<ui::BendController>(&bend);
    controller.bendAnimator = engine::Ref<engine::Animator>(&animator);
    holder.SetActive(true);
    EXPECT_EQ(ui::RenderController::Instance(), &controller);
    // Activation sends the pivot at once; the size follows with the controller's first frame.
    ExpectVector("_G_PivotPosition", {0, 1, 0, 0});
    Frame();
    ExpectVector("_G_BendSize", {0.002f, 0.002f, 0, 0});

    using Direction = ui::RenderController::BendDirection;
    struct Row {
        Direction direction;
        int horizontal;
    };
    for (const Row& row :
         {Row{Direction::Left, -1}, Row{Direction::Right, 1}, Row{Direction::Down, 0},
          Row{Direction::Up, 0}, Row{Direction::Center, 0}}) {
        // Reset for every row, since three directions expect 0 and would otherwise pass on the
        // value the row before left behind.
        animator.SetInteger("Horizontal", 7);
        controller.SetBendDirection(row.direction);
        EXPECT_EQ(animator.GetInteger("Horizontal"), row.horizontal)
            << engine::EnumToString(row.direction);
    }

    // Disabling the component moves the pivot global to the origin, and SetEnable brings it back
    // from the pivot object.
    controller.SetEnabled(false);
    ExpectVector("_G_PivotPosition", {0, 0, 0, 0});
    controller.SetEnable(true);
    ExpectVector("_G_PivotPosition", {0, 1, 0, 0});
}

TEST_F(RenderComponentsTest, RenderControllerWithoutItsReferencesReportsEachOnce) {
    // The object is active, so the component starts right here with both references still empty.
    auto& controller = GameObject::Create("Render").AddComponent<ui::RenderController>();
    Frames(3);
    controller.SetBendDirection(ui::RenderController::BendDirection::Left);
    controller.SetBendDirection(ui::RenderController::BendDirection::Right);
    // Three frames and two direction changes still give two errors, one per missing reference, so
    // a badly set up scene does not flood the log.
    EXPECT_EQ(log_.Count(LogType::Error), 2u);
    EXPECT_TRUE(log_.Contains(LogType::Error, "RenderController.bendController is not set"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "RenderController.bendAnimator is not set"));
    EXPECT_FALSE(Shader::HasGlobal("_G_PivotPosition"));

    // The editor aid does nothing without its controller, quietly.
    auto& debug = GameObject::Create("Debug").AddComponent<ui::DebugRenderController>();
    Frame();
    debug.SetEnabled(false);
    EXPECT_EQ(log_.Count(LogType::Error), 2u);
}

TEST_F(RenderComponentsTest, DebugControllerBendsThroughItsController) {
    GameObject& pivot = GameObject::Create("Pivot");
    pivot.GetTransform().SetPosition(Vector3(0, 0, 4));
    ui::BendController& bend = Bend({3, 3}, {0, 0}, &pivot);
    GameObject& holder = GameObject::Create("Render");
    holder.SetActive(false);
    auto& controller = holder.AddComponent<ui::RenderController>();
    controller.bendController = engine::Ref<ui::BendController>(&bend);
    // Switched off before its object is activated, so the controller sends nothing itself. The
    // bend seen later can then only come from the debug component.
    controller.SetEnabled(false);
    holder.SetActive(true);
    EXPECT_FALSE(Shader::HasGlobal("_G_PivotPosition"));

    GameObject& debugObject = GameObject::Create("Debug");
    debugObject.SetActive(false);
    auto& debug = debugObject.AddComponent<ui::DebugRenderController>();
    debug.controller = engine::Ref<ui::RenderController>(&controller);
    debugObject.SetActive(true);
    // Activating the debug component sends the pivot through a controller that is itself disabled,
    // and the next frame sends the size as 3 * 0.001.
    ExpectVector("_G_PivotPosition", {0, 0, 4, 0});
    Frame();
    ExpectVector("_G_BendSize", {0.003f, 0.003f, 0, 0});
    debug.SetEnabled(false);
    ExpectVector("_G_PivotPosition", {0, 0, 0, 0});
}

TEST_F(RenderComponentsTest, GreyEffectCopiesAtBlendZeroAndDrawsThroughItsMaterialOtherwise) {
    GameObject& cameraObject = GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // A solid clear colour with nothing drawn over it gives a known value for any screen pixel.
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = engine::Color(0.2f, 0.4f, 0.6f, 1);
    auto& grey = cameraObject.AddComponent<ui::ScreenGrayEffect>();
    ASSERT_TRUE(grey.supportEffects);
    ASSERT_NE(grey.CurrentMaterial(), nullptr);
    EXPECT_EQ(grey.CurrentMaterial(), grey.CircleMaterial());
    EXPECT_EQ(grey.CircleMaterial()->ShaderName(), "Hidden/CircleGrayscale");
    EXPECT_EQ(grey.GrayMaterial()->ShaderName(), "Hidden/Grayscale");

    // Returns a copy of the first pass's blits and must be called again after each Frame, as
    // LastFrame then describes a new frame. If the frame had no pass, at() throws instead of
    // reading past the end.
    const auto blits = [&] { return engine::Graphics::LastFrame().passes.at(0).blits; };
    grey.blend = 0;
    Frame();
    // At blend 0 the effect still has to pass the image on, so there is one blit, with no
    // material.
    ASSERT_EQ(blits().size(), 1u);
    EXPECT_EQ(blits()[0].material, "");
    // The frame reaches the screen unchanged.
    const engine::Color32 pixel = engine::Graphics::ScreenPixels().GetPixel32(3, 3);
    EXPECT_EQ(pixel, engine::Color32(engine::Color(0.2f, 0.4f, 0.6f, 1)));

    // Switches the current material from the circle version to the plain grey one. The blend has
    // to be above 0 as well, or the frame would be copied without either material.
    grey.ChangeToGray();
    grey.blend = 0.75f;
    Frame();
    ASSERT_EQ(blits().size(), 1u);
    EXPECT_EQ(blits()[0].shader, "Hidden/Grayscale");
    EXPECT_FLOAT_EQ(grey.GrayMaterial()->GetFloat("_Blend"), 0.75f);
    // This goes back to the circle material but leaves blend at 0.75, so the frame is still drawn
    // through a shader and not copied.
    grey.ResumeColor();
    Frame();
    EXPECT_EQ(blits().at(0).shader, "Hidden/CircleGrayscale");
}

TEST_F(RenderComponentsTest, SortingOrderMovesTheTrailOrElseItsOwnRenderer) {
    GameObject& own = GameObject::Create("Own");
    auto& ownRenderer = own.AddComponent<engine::Renderer>();
    // The layer is set after the component was added to an active object, so it takes effect with
    // the Frame below.
    own.AddComponent<ui::RendererSortingOrder>().sortinglayer = 3;

    GameObject& trail = GameObject::Create("Trail");
    auto& trailRenderer = trail.AddComponent<engine::Renderer>();
    GameObject& holder = GameObject::Create("Holder");
    auto& holderRenderer = holder.AddComponent<engine::Renderer>();
    auto& sorting = holder.AddComponent<ui::RendererSortingOrder>();
    // The trail wins over the renderer on the same object, whose layer must stay 0.
    sorting.trailRenderer = engine::Ref<engine::Renderer>(&trailRenderer);
    sorting.sortinglayer = 5;

    // With neither a trail nor a renderer of its own there is nothing to sort, and the component
    // is expected to stay quiet about it.
    GameObject::Create("Nothing").AddComponent<ui::RendererSortingOrder>().sortinglayer = 2;
    Frame();
    EXPECT_EQ(ownRenderer.sortingLayerId, 3);
    EXPECT_EQ(trailRenderer.sortingLayerId, 5);
    EXPECT_EQ(holderRenderer.sortingLayerId, 0);
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

TEST_F(RenderComponentsTest, PrefabLightmapsAreAppendedOnceAndRenderersPointedAtThem) {
    engine::Texture2D& sceneMap = Lightmap("scene");
    engine::Texture2D& shared = Lightmap("shared");
    engine::Texture2D& own = Lightmap("own");
    engine::Texture2D& ownDir = Lightmap("ownDir");
    engine::LightmapData existing;
    existing.lightmapColor = engine::Ref<engine::Texture2D>(&sceneMap);
    engine::LightmapData sharedEntry;
    sharedEntry.lightmapColor = engine::Ref<engine::Texture2D>(&shared);
    // The scene list starts as scene at 0 and shared at 1, so one of the prefab's two maps is
    // already present and the other is not.
    engine::LightmapSettings::SetLightmaps({existing, sharedEntry});

    // Builds one instance of the same prefab data. The root is activated last, because that is
    // when the component reads its lists and updates the renderers, which it reaches through
    // references and not as children.
    const auto copy = [&](const std::string& name) {
        GameObject& root = GameObject::Create(name);
        root.SetActive(false);
        auto& first = GameObject::Create("A").AddComponent<engine::Renderer>();
        auto& second = GameObject::Create("B").AddComponent<engine::Renderer>();
        auto& excluded = GameObject::Create("C").AddComponent<engine::Renderer>();
        auto& data = root.AddComponent<ui::PrefabLightmapData>();
        data.localLightmaps = {engine::Ref<engine::Texture2D>(&own),
                               engine::Ref<engine::Texture2D>(&shared)};
        // Paired with localLightmaps by position: ownDir belongs to own, and shared has no
        // direction map.
        data.localLightmapsNear = {engine::Ref<engine::Texture2D>(&ownDir), {}};
        // Each entry holds a renderer, an index into the local list and a scale and offset. The
        // index 65534 lies far beyond the two local maps and is still expected to pass through
        // unchanged, and the last entry has no renderer and must be skipped.
        data.rendererInfos = {
            {engine::Ref<engine::Renderer>(&first), 0, Vector4(0.5f, 0.5f, 0, 0)},
            {engine::Ref<engine::Renderer>(&second), 1, Vector4(1, 1, 0.5f, 0)},
            {engine::Ref<engine::Renderer>(&excluded), 65534, Vector4(2, 2, 0, 0)},
            {{}, 0, Vector4()}};
        root.SetActive(true);
        return std::vector<engine::Renderer*>{&first, &second, &excluded};
    };
    const std::vector<engine::Renderer*> one = copy("One");
    const std::vector<engine::Renderer*> two = copy("Two");

    const auto& lightmaps = engine::LightmapSettings::Lightmaps();
    // Two scene maps plus own, added by the first copy. The shared map was matched to its existing
    // entry, and the second copy found both of its maps in the list.
    ASSERT_EQ(lightmaps.size(), 3u);
    EXPECT_EQ(lightmaps[2].lightmapColor.Get(), &own);
    EXPECT_EQ(lightmaps[2].lightmapDir.Get(), &ownDir);
    for (const auto& renderers : {one, two}) {
        // Local index 0 became 2, where own was appended, and local index 1 stayed 1, where shared
        // already was. Both copies must agree.
        EXPECT_EQ(renderers[0]->lightmapIndex, 2);
        EXPECT_EQ(renderers[0]->lightmapScaleOffset, Vector4(0.5f, 0.5f, 0, 0));
        EXPECT_EQ(renderers[1]->lightmapIndex, 1);
        EXPECT_EQ(renderers[2]->lightmapIndex, 65534);
        EXPECT_EQ(renderers[2]->lightmapScaleOffset, Vector4(2, 2, 0, 0));
    }
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

TEST_F(RenderComponentsTest, ALightmapIndexOutsideTheLocalListSkipsThatRendererWithAnError) {
    engine::Texture2D& own = Lightmap("own");
    GameObject& root = GameObject::Create("Copy");
    root.SetActive(false);
    auto& known = GameObject::Create("Known").AddComponent<engine::Renderer>();
    auto& unknown = GameObject::Create("Unknown").AddComponent<engine::Renderer>();
    auto& negative = GameObject::Create("Negative").AddComponent<engine::Renderer>();
    auto& data = root.AddComponent<ui::PrefabLightmapData>();
    // One local map, so 0 is the one valid index in the entries below.
    data.localLightmaps = {engine::Ref<engine::Texture2D>(&own)};
    data.rendererInfos = {{engine::Ref<engine::Renderer>(&known), 0, Vector4(1, 1, 0, 0)},
                          {engine::Ref<engine::Renderer>(&unknown), 3, Vector4(1, 1, 0, 0)},
                          {engine::Ref<engine::Renderer>(&negative), -1, Vector4(1, 1, 0, 0)}};
    root.SetActive(true);
    // The valid entry is still applied although its neighbours are rejected.
    EXPECT_EQ(known.lightmapIndex, 0);
    // A rejected renderer keeps -1 and is not pointed at some other object's map. An index past
    // the end and a negative one are treated alike, with one error for each.
    EXPECT_EQ(unknown.lightmapIndex, -1);
    EXPECT_EQ(negative.lightmapIndex, -1);
    EXPECT_EQ(log_.Count(LogType::Error), 2u);
    EXPECT_TRUE(log_.Contains(LogType::Error, "lightmap index 3 of Unknown"));
}

}  // namespace
