#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

MeshBounds ParticleSystemRenderer::LocalBounds() const {
    MeshBounds bounds;
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system)
        return bounds;
    const Matrix4x4 toLocal = GetTransform().WorldToLocalMatrix();
    for (const Vector3& p : system->ParticleWorldPositions())
        bounds.Encapsulate(toLocal.MultiplyPoint3x4(p));
    return bounds;
}

bool ParticleSystemRenderer::DescribeDraw(DrawItem& item) const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0)
        return false;
    Material* material = SharedMaterial();
    item.shape = RendererShape::Particles;
    item.material = Ref<Material>(material);
    item.color = material ? material->MainColor() : Color::White();
    item.localToWorld = GetTransform().LocalToWorldMatrix();
    const std::vector<Vector3> positions = system->ParticleWorldPositions();
    const auto& particles = system->Particles();
    item.points.reserve(particles.size());
    for (size_t i = 0; i < particles.size(); ++i)
        item.points.push_back({positions[i], particles[i].size, particles[i].color});
    return true;
}

}  // namespace engine
