#include "engine/render/Mesh.h"

namespace engine {

bool Mesh::IsValid() const {
    const size_t n = vertices.size();
    if (triangles.size() % 3 != 0)
        return false;
    for (int index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= n)
            return false;
    auto fits = [n](size_t size) { return size == 0 || size == n; };
    return fits(normals.size()) && fits(uv.size()) && fits(colors.size());
}

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    normals.clear();
    uv.clear();
    colors.clear();
}

void Mesh::CombineMeshes(std::span<const CombineInstance> parts) {
    bool anyNormals = false, anyUv = false, anyColors = false;
    for (const auto& part : parts) {
        if (!part.mesh)
            continue;
        anyNormals |= !part.mesh->normals.empty();
        anyUv |= !part.mesh->uv.empty();
        anyColors |= !part.mesh->colors.empty();
    }
    Mesh result;
    for (const auto& part : parts) {
        const Mesh* m = part.mesh;
        if (!m)
            continue;
        const int base = static_cast<int>(result.vertices.size());
        const size_t count = m->vertices.size();
        for (const Vector3& v : m->vertices)
            result.vertices.push_back(part.transform.MultiplyPoint3x4(v));
        for (int index : m->triangles)
            result.triangles.push_back(base + index);
        for (size_t i = 0; anyNormals && i < count; ++i)
            result.normals.push_back(i < m->normals.size()
                                         ? part.transform.MultiplyVector(m->normals[i]).Normalized()
                                         : Vector3::Up());
        for (size_t i = 0; anyUv && i < count; ++i)
            result.uv.push_back(i < m->uv.size() ? m->uv[i] : Vector2::Zero());
        for (size_t i = 0; anyColors && i < count; ++i)
            result.colors.push_back(i < m->colors.size() ? m->colors[i] : Color::White());
    }
    vertices = std::move(result.vertices);
    triangles = std::move(result.triangles);
    normals = std::move(result.normals);
    uv = std::move(result.uv);
    colors = std::move(result.colors);
}

}  // namespace engine
