#pragma once

namespace engine {

// Registers the scene-placeable render types: the components "Camera" and "Renderer" and
// the data asset type "Material". Safe to call more than once.
void RegisterRenderComponents();

}  // namespace engine
