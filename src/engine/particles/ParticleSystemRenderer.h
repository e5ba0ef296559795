#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the particles of the ParticleSystem on its object: one square point per particle,
// of the particle's size and colour times the material's colour, placed in the draw order
// like any renderer by sorting layer and order.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() { shape = RendererShape::Particles; }

    MeshBounds LocalBounds() const override;
    bool DescribeDraw(DrawItem& item) const override;
};

}  // namespace engine
