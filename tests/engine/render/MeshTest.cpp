#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Makes `m` a unit quad in the XY plane: four corners, two triangles.
void MakeQuad(Mesh& m, bool withUv) {
    m.Clear();
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.normals = {Vector3::Back(), Vector3::Back(), Vector3::Back(), Vector3::Back()};
    if (withUv)
        m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

TEST(MeshTest, CombineAppendsMovedPartsWithOffsetTriangles) {
    Mesh a("A"), b("B");
    MakeQuad(a, true);
    MakeQuad(b, false);
    const CombineInstance parts[] = {
        {&a, Matrix4x4::Translate({10, 0, 0})},
        {nullptr, Matrix4x4()},
        {&b, Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2))},
    };
    Mesh combined("Combined");
    combined.CombineMeshes(parts);
    ASSERT_TRUE(combined.IsValid());
    EXPECT_EQ(combined.VertexCount(), 8);
    EXPECT_EQ(combined.TriangleCount(), 4);
    EXPECT_EQ(combined.vertices[1], Vector3(11, 0, 0));
    // b's corner (1, 0, 0), doubled and turned a quarter about y, then moved to z = 5.
    EXPECT_EQ(combined.vertices[5], Vector3(0, 0, 3));
    EXPECT_EQ(combined.triangles[6], 4);
    EXPECT_EQ(combined.triangles[11], 7);
    EXPECT_EQ(combined.normals[4], Vector3::Left());
    // b had no texture coordinates: they are filled so the lists stay aligned.
    ASSERT_EQ(combined.uv.size(), 8u);
    EXPECT_EQ(combined.uv[2], Vector2(1, 1));
    EXPECT_EQ(combined.uv[6], Vector2::Zero());
    EXPECT_TRUE(combined.colors.empty());
    EXPECT_EQ(combined.Bounds().min, Vector3(0, 0, 0));
    EXPECT_EQ(combined.Bounds().max, Vector3(11, 2, 5));
}

TEST(MeshTest, ATargetCanBeOneOfItsPartsAndClears) {
    Mesh target("Target"), other("Other");
    MakeQuad(target, false);
    MakeQuad(other, false);
    const CombineInstance parts[] = {{&target, Matrix4x4()},
                                     {&other, Matrix4x4::Translate({0, 3, 0})}};
    target.CombineMeshes(parts);
    EXPECT_EQ(target.VertexCount(), 8);
    EXPECT_EQ(target.vertices[7], Vector3(0, 4, 0));
    EXPECT_TRUE(target.IsValid());

    target.Clear();
    EXPECT_EQ(target.VertexCount(), 0);
    EXPECT_TRUE(target.triangles.empty());
    EXPECT_TRUE(target.normals.empty());
    EXPECT_TRUE(target.Bounds().IsEmpty());
}

TEST(MeshTest, InvalidListsAreDetected) {
    Mesh m("M");
    MakeQuad(m, true);
    EXPECT_TRUE(m.IsValid());
    m.triangles.push_back(0);
    EXPECT_FALSE(m.IsValid());
    MakeQuad(m, true);
    m.triangles[2] = 4;
    EXPECT_FALSE(m.IsValid());
    MakeQuad(m, true);
    m.uv.pop_back();
    EXPECT_FALSE(m.IsValid());
}

}  // namespace
