/*
 * Plays timed effects by stepping the fixture's frames past their end, then checks what they left
 * behind. The mesh test needs no frames; it compares merged vertices and indices directly.
 */
#include <gtest/gtest.h>

#include "core/Utils.h"
#include "engine/EngineFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Random.h"

namespace {

using engine::Color;
using engine::Vector3;

class UtilsEffectsTest : public engine::testing::EngineFixture {};

TEST_F(UtilsEffectsTest, RandomRotateChainsTurnsWithinTheBounds) {
    engine::Random::InitState(7);
    auto& go = engine::GameObject::Create("Spinner");
    engine::Sequence sequence = core::Utils::RandomRotate(go.GetTransform(), 1.0f, 4,
                                                          Vector3(0, -30, 0), Vector3(0, 30, 0));
    EXPECT_NEAR(sequence.Duration(), 1.0f, 1e-5f);
    // 40 frames of 0.03 s make 1.2 s, enough for the 1 s sequence to finish before IsActive is
    // checked.
    for (int i = 0; i < 40; ++i) {
        Frame(0.03);
        float yaw = go.GetTransform().LocalEulerAngles().y;
        // Angles are read back from 0 to 360, so a turn of -30 appears as 330 and has to be folded
        // back before comparing.
        if (yaw > 180)
            yaw -= 360;
        EXPECT_LE(std::abs(yaw), 30.0f + 1e-3f);
    }
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(
        core::Utils::RandomRotate(go.GetTransform(), 1.0f, 0, Vector3(), Vector3()).Duration(),
        0.0f);
}

TEST_F(UtilsEffectsTest, ColorAnimWithTexturePlaysTheMiddleRow) {
    // A 20-pixel ramp: pixel i has red i/19.
    engine::Texture2D texture(20, 2);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 2; ++y)
            texture.SetPixel(x, y, Color(x / 19.0f, 0, 0, 1));
    std::vector<float> reds;
    int completions = 0;
    core::Utils::ColorAnimWithTexture(
        texture, 1.0f, [&](Color c) { reds.push_back(c.r); }, [&] { ++completions; }, false);
    for (int i = 0; i < 40; ++i)
        Frame(0.05);
    ASSERT_FALSE(reds.empty());
    EXPECT_TRUE(std::is_sorted(reds.begin(), reds.end()));
    // Pixel 17 has red 17/19, about 0.895, so passing 0.9 takes a sample from beyond it.
    EXPECT_GT(reds.back(), 0.9f);  // ends on the last sample
    EXPECT_GE(completions, 1);
    EXPECT_NEAR(core::Utils::GetBaseColor(texture).r, texture.GetPixelBilinear(1.0f / 20, 0.5f).r,
                1e-6f);
}

TEST_F(UtilsEffectsTest, MergeMeshesKeepOrMoveTheirVertices) {
    engine::Mesh a("a"), b("b");
    a.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    a.triangles = {0, 1, 2};
    b.vertices = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    b.triangles = {0, 2, 1};
    const engine::Mesh* both[] = {&a, &b};
    auto merged = core::Utils::MergeMesh(both);
    ASSERT_EQ(merged->vertices.size(), 6u);
    // The second mesh's indices move up by the three vertices before it: 0, 2, 1 become 3, 5, 4,
    // with the winding kept.
    EXPECT_EQ(merged->triangles, (std::vector<int>{0, 1, 2, 3, 5, 4}));

    auto& holder = engine::GameObject::Create("Holder");
    holder.GetTransform().SetLocalPosition(Vector3(10, 0, 0));
    engine::Mesh target("target");
    // This vertex must be replaced, not appended to: the result has six vertices, not seven. Each
    // is moved by the holder's position, so (1, 0, 0) becomes (11, 0, 0).
    target.vertices = {{5, 5, 5}};
    core::Utils::MergeMesh2(holder.GetTransform(), a, b, target);
    ASSERT_EQ(target.vertices.size(), 6u);
    EXPECT_EQ(target.vertices[1], Vector3(11, 0, 0));
    EXPECT_EQ(target.vertices[3], Vector3(10, 0, 1));
}

}  // namespace
