#pragma once

#include <string>
#include <vector>

#include "engine/fields/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Camera;
class Material;
class RenderTexture;

// The shape a renderer draws.
enum class RendererShape { Box, Sphere, Capsule, Cylinder, Plane, Quad, Model, Mesh, Particles };
ENGINE_ENUM(RendererShape, Box, Sphere, Capsule, Cylinder, Plane, Quad, Model, Mesh, Particles)

// What a camera does to its target before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
ENGINE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

// A small square drawn at a point (a particle).
struct DrawPoint {
    Vector3 position;  // world space
    float size = 1;    // world units
    Color color = Color::White();
};

// One thing a camera draws, in the order it is drawn.
struct DrawItem {
    std::string name;       // the object's name
    Ref<Component> source;  // the renderer or draw source that asked for it
    RendererShape shape = RendererShape::Box;
    std::string model;       // for RendererShape::Model
    Ref<Material> material;  // none: drawn in the missing-material colour (magenta)
    Color color = Color::White();
    int sortingLayerId = 0;
    int sortingOrder = 0;
    Matrix4x4 localToWorld;
    // The pixels of the target it covers, from the bottom-left; set by the backend for
    // renderers, by the source itself for draw sources. Empty when off screen.
    bool hasScreenRect = false;
    Rect screenRect;
    std::vector<DrawPoint> points;
};

// A blit done while a camera drew (post effects).
struct BlitRecord {
    std::string source;
    std::string destination;
    std::string material;  // empty for a plain copy
    std::string shader;
};

// Everything one camera drew in a frame, or the screen overlay pass (no camera).
struct CameraDraws {
    Ref<Camera> camera;
    std::string cameraName;  // "(overlay)" for the overlay pass
    float depth = 0;
    Ref<RenderTexture> target;  // none: the screen
    int targetWidth = 0;
    int targetHeight = 0;
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::Nothing;
    Color clearColor;
    std::vector<DrawItem> items;
    std::vector<BlitRecord> blits;
};

// What one frame drew: the camera passes in drawing order (cameras by depth), then the
// overlay pass when something drew over the screen without a camera.
struct FrameDraws {
    int frame = 0;
    std::vector<CameraDraws> passes;

    // The first pass of that camera name, or nullptr.
    const CameraDraws* Find(std::string_view cameraName) const {
        for (const auto& pass : passes)
            if (pass.cameraName == cameraName)
                return &pass;
        return nullptr;
    }
};

}  // namespace engine
