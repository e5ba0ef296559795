#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshBounds.h"

namespace engine {

class Mesh;

// One mesh to combine, with the matrix that places its vertices.
struct CombineInstance {
    const Mesh* mesh = nullptr;
    Matrix4x4 transform;
};

// Triangles over a list of vertices. Normals, texture coordinates and colours are optional:
// each list is either empty or as long as the vertex list. Every three triangle entries are
// the vertex indices of one triangle.
class Mesh final : public Asset {
public:
    using Asset::Asset;

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // The box around the vertices.
    MeshBounds Bounds() const { return MeshBounds::Of(vertices); }
    // Whether the lists fit together: whole triangles, indices in range, optional lists of
    // the vertex count.
    bool IsValid() const;

    // Empties every list.
    void Clear();

    // Replaces this mesh by the given meshes one after another, each moved by its matrix
    // (normals turned by it). Optional lists are kept when any part has them, filled with
    // defaults for parts that have not. Missing meshes are skipped; this mesh may be one of
    // the parts.
    void CombineMeshes(std::span<const CombineInstance> parts);
};

}  // namespace engine
