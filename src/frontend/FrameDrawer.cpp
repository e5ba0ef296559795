/*
 * Draws a frame's camera passes with SDL's 2D renderer, doing the 3D work on the CPU. Draw groups
 * the UI items by root canvas, then DrawPass sets the target, clip, clear colour and camera
 * matrices that the shape and particle steps read. Shapes become lit, projected triangles that
 * wait in triangles_ and are painted far to near, since there is no depth buffer. A canvas or a
 * particle item first flushes the waiting triangles, so it lands on top of the shapes listed
 * before it.
 */
#include "frontend/FrameDrawer.h"

#include <algorithm>

#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "frontend/ShapeMeshes.h"
#include "frontend/TextureCache.h"

namespace frontend {

using engine::Color;
using engine::Vector3;

namespace {
// The light comes from above, a little from the front and the left.
const Vector3 kToLight = Vector3(-0.3f, 1.0f, -0.45f).Normalized();
// The share of the base colour that a face turned away from the light keeps.
constexpr float kAmbient = 0.45f;

Color Lit(const Color& base, const Vector3& normal, const Color& emission) {
    const float light = kAmbient + (1 - kAmbient) * std::max(0.0f, Vector3::Dot(normal, kToLight));
    return Color(std::min(1.0f, base.r * light + emission.r),
                 std::min(1.0f, base.g * light + emission.g),
                 std::min(1.0f, base.b * light + emission.b), base.a);
}
}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, TextureCache& textures, FontLibrary* fonts,
                         GlyphRunCache* runs)
    : renderer_(renderer),
      textures_(textures),
      batch_(renderer),
      ui_(batch_, textures, fonts, runs) {}

void FrameDrawer::Draw(const engine::FrameDraws& frame, const TargetMapping& screen) {
    collected_ = engine::UiDrawList::Collect();
    Draw(frame, collected_, screen);
}

void FrameDrawer::Draw(const engine::FrameDraws& frame, const std::vector<engine::UiDrawItem>& ui,
                       const TargetMapping& screen) {
    // Points at the caller's list without copying it, so the list must stay unchanged until the
    // passes below are drawn.
    uiItems_ = &ui;
    // The items by the root canvas they belong to, in draw order within each: found once a
    // frame, so drawing a canvas does not walk every item of every other.
    byRoot_.clear();
    for (size_t i = 0; i < ui.size(); ++i)
        if (engine::Canvas* canvas = ui[i].canvas.Get())
            byRoot_.emplace_back(canvas->RootCanvas(), i);
    // Pairs sort by root pointer, then by index. That puts each root's items in one run, which
    // DrawCanvas can find by binary search, and keeps their draw order within it.
    std::sort(byRoot_.begin(), byRoot_.end());
    for (const engine::CameraDraws& pass : frame.passes)
        DrawPass(pass, screen);
    // What is still queued belongs to the last pass, so it has to go out before the clip and the
    // target are reset.
    batch_.Flush();
    batch_.SetClip(nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
}

void FrameDrawer::DrawPass(const engine::CameraDraws& pass, const TargetMapping& screen) {
    engine::RenderTexture* target = pass.target.Get();
    TargetMapping mapping = screen;
    SDL_Texture* targetTexture = nullptr;
    if (target) {
        targetTexture = textures_.Target(*target);
        // Without its texture the pass is dropped whole; going on with a null target would paint
        // it over the window.
        if (!targetTexture)
            return;
        mapping = TargetMapping{0, 0, 1, static_cast<float>(target->Height())};
    }
    // Triangles queued by the previous pass must reach that pass's target before the target
    // changes.
    batch_.Flush();
    SDL_SetRenderTarget(renderer_, targetTexture);
    pixelRect_ = pass.pixelRect;
    const SDL_Rect area = mapping.ToTarget(pass.pixelRect);
    batch_.SetClip(&area);
    // A skybox pass is cleared to its plain clear colour. Other flags leave what earlier passes
    // drew in this area.
    if (pass.clearFlags == engine::CameraClearFlags::SolidColor ||
        pass.clearFlags == engine::CameraClearFlags::Skybox) {
        const SDL_Color c = ToSdl(pass.clearColor);
        if (target) {
            // A texture keeps the clear colour's alpha, so a model rendered into a UI image
            // shows over whatever lies behind the image.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(renderer_, &area);
        }
    }
    const engine::Camera* camera = pass.camera.Get();
    // Without a camera the matrices still hold an earlier pass's values, so the loop below skips
    // shapes and particles and draws just the canvases.
    if (camera) {
        worldToCamera_ = camera->WorldToCameraMatrix();
        viewProjection_ = camera->ProjectionMatrix() * worldToCamera_;
    }
    drawnCanvases_.clear();
    for (const engine::DrawItem& item : pass.items) {
        engine::Component* source = item.source.Get();
        if (auto* canvas = dynamic_cast<const engine::Canvas*>(source)) {
            FlushTriangles();
            DrawCanvas(*canvas, mapping);
            // Drawing the canvas may have changed the clip, so the pass's own area is put back for
            // the items that follow.
            batch_.SetClip(&area);
            continue;
        }
        if (!camera)
            continue;
        if (item.shape == engine::RendererShape::Particles) {
            FlushTriangles();
            AddParticles(item, *camera, mapping);
            continue;
        }
        AddShape(item, *camera, mapping);
    }
    FlushTriangles();
}

void FrameDrawer::DrawCanvas(const engine::Canvas& root, const TargetMapping& mapping) {
    // A canvas listed more than once in a pass is drawn at its first place only; DrawPass empties
    // the list for the next pass.
    if (std::find(drawnCanvases_.begin(), drawnCanvases_.end(), &root) != drawnCanvases_.end())
        return;
    drawnCanvases_.push_back(&root);
    // Index 0 is the smallest a pair can hold, so the search lands on the root's first entry. With
    // (A,0), (A,3), (B,1) and root A, items 0 and 3 are drawn.
    auto it = std::lower_bound(byRoot_.begin(), byRoot_.end(),
                               std::pair<const engine::Canvas*, size_t>(&root, 0));
    for (; it != byRoot_.end() && it->first == &root; ++it)
        ui_.Draw((*uiItems_)[it->second], mapping);
}

void FrameDrawer::AddShape(const engine::DrawItem& item, const engine::Camera& camera,
                           const TargetMapping& mapping) {
    const engine::Material* material = item.material.Get();
    Color emission(0, 0, 0, 0);
    SDL_Texture* texture = nullptr;
    if (material) {
        if (material->IsKeywordEnabled("_EMISSION"))
            emission = material->GetColor("_EmissionColor");
        if (engine::Texture* main = material->MainTexture())
            texture = textures_.Get(*main);
    }
    // The shape's triangles: a mesh of its own, or a built-in shape (models as boxes).
    const ShapeMesh& builtIn = BuiltInShape(item.shape);
    const engine::Mesh* mesh = nullptr;
    if (item.shape == engine::RendererShape::Mesh)
        if (auto* renderer = dynamic_cast<const engine::Renderer*>(item.source.Get()))
            mesh = renderer->mesh.Get();
    world_.clear();
    std::span<const engine::Vector2> uv;
    bool closed = builtIn.closed;
    if (mesh) {
        for (int index : mesh->triangles)
            if (index >= 0 && index < mesh->VertexCount())
                world_.push_back(item.localToWorld.MultiplyPoint3x4(mesh->vertices[index]));
        // A mesh may have holes, so its back faces are kept and lit from the side that is seen. It
        // also leaves `uv` empty, which gives its corners the coordinate (0, 0).
        closed = false;
    } else {
        for (const Vector3& p : builtIn.positions)
            world_.push_back(item.localToWorld.MultiplyPoint3x4(p));
        uv = builtIn.uv;
    }
    const Vector3 cameraPosition = camera.CameraToWorldMatrix().MultiplyPoint3x4(Vector3::Zero());
    const Vector3 forward = camera.CameraToWorldMatrix().MultiplyVector(Vector3(0, 0, 1));
    for (size_t i = 0; i + 2 < world_.size(); i += 3) {
        const Vector3& a = world_[i];
        const Vector3& b = world_[i + 1];
        const Vector3& c = world_[i + 2];
        Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
        // An orthographic camera sees every point along the same direction, so its position does
        // not matter; a perspective one needs the direction from this triangle.
        const Vector3 toCamera = camera.orthographic ? forward * -1.0f : cameraPosition - a;
        if (Vector3::Dot(normal, toCamera) < 0) {
            // The back faces of a closed shape are hidden behind its front ones, so skipping them
            // saves sorting and drawing.
            if (closed)
                continue;
            normal = normal * -1.0f;  // open shapes show both sides
        }
        const SDL_Color colour = ToSdl(Lit(item.color, normal, emission));
        // The part in front of the near plane: the triangle itself, nothing, or a four-sided
        // piece cut in two (a floor reaching behind the camera still shows its front).
        struct Corner {
            Vector3 p;
            engine::Vector2 uv;
            float z;
        };
        Corner in[3];
        for (int k = 0; k < 3; ++k)
            in[k] = {world_[i + k], uv.empty() ? engine::Vector2(0, 0) : uv[i + k],
                     worldToCamera_.MultiplyPoint3x4(world_[i + k]).z};
        Corner kept[4];
        int count = 0;
        const float near = camera.nearClipPlane;
        // Walks the edges, keeping corners in front of the near plane and adding a point where an
        // edge crosses it. With near 0.3, an edge from z 1.3 to -0.7 is cut at f = -1.0 / -2.0 =
        // 0.5. The ends lie on different sides, so the divisor is not zero. One corner behind
        // leaves four points, two leave three, and three leave none.
        for (int k = 0; k < 3; ++k) {
            const Corner& a = in[k];
            const Corner& b = in[(k + 1) % 3];
            if (a.z >= near)
                kept[count++] = a;
            if ((a.z >= near) != (b.z >= near)) {
                const float f = (near - a.z) / (b.z - a.z);
                kept[count++] = {a.p + (b.p - a.p) * f, a.uv + (b.uv - a.uv) * f, near};
            }
        }
        // Splits the kept corners into a fan around the first: four give (0,1,2) and (0,2,3), and
        // none gives no triangle.
        for (int k = 1; k + 1 < count; ++k) {
            const Corner* corners[3] = {&kept[0], &kept[k], &kept[k + 1]};
            Triangle t;
            t.texture = texture;
            t.depth = 0;
            bool visible = true;
            for (int m = 0; m < 3; ++m) {
                const engine::Vector4 clip = viewProjection_ * engine::Vector4(corners[m]->p, 1.0f);
                // Dividing by a w near zero or below it would throw the corner far off or mirror
                // it, so one such corner drops the triangle.
                if (clip.w <= 1e-5f) {
                    visible = false;
                    break;
                }
                // Clip coordinates run from -1 to 1 across the pass's rectangle: 0.5 in one 750
                // wide starting at 0 gives 1.5 * 0.5 * 750 = 562.5.
                const float sx = pixelRect_.x + (clip.x / clip.w + 1) * 0.5f * pixelRect_.width;
                const float sy = pixelRect_.y + (clip.y / clip.w + 1) * 0.5f * pixelRect_.height;
                // The texture's v is flipped because SDL counts it from the top of the image.
                t.v[m] = SDL_Vertex{
                    mapping.ToTarget(sx, sy), colour, {corners[m]->uv.x, 1 - corners[m]->uv.y}};
                // Sorted by the farthest corner: a floor's triangles reach the arena's far
                // edge, so they go down before what stands on them.
                t.depth = std::max(t.depth, corners[m]->z);
            }
            if (!visible)
                continue;
            // The position in the list is unique until the next flush, which lets it settle ties
            // in depth.
            t.order = triangles_.size();
            triangles_.push_back(t);
        }
    }
}

void FrameDrawer::AddParticles(const engine::DrawItem& item, const engine::Camera& camera,
                               const TargetMapping& mapping) {
    const Vector3 right = camera.CameraToWorldMatrix().MultiplyVector(Vector3(1, 0, 0));
    batch_.SetTexture(nullptr);
    for (const engine::DrawPoint& point : item.points) {
        const engine::Vector4 c = viewProjection_ * engine::Vector4(point.position, 1.0f);
        // Projects a second point half the particle's size to the camera's right; its distance
        // from the centre on screen is the square's half width, so particles shrink with distance
        // and face the camera.
        const engine::Vector4 e =
            viewProjection_ * engine::Vector4(point.position + right * (point.size * 0.5f), 1.0f);
        if (c.w <= 1e-5f || e.w <= 1e-5f)
            continue;
        const float x = pixelRect_.x + (c.x / c.w + 1) * 0.5f * pixelRect_.width;
        const float y = pixelRect_.y + (c.y / c.w + 1) * 0.5f * pixelRect_.height;
        // A clip distance of 0.02 in a rectangle 750 wide gives 7.5 pixels before scaling. The
        // floor of 0.5 keeps a distant particle about one screen pixel wide.
        const float half =
            std::max(0.5f, std::fabs(e.x / e.w - c.x / c.w) * 0.5f * pixelRect_.width) *
            mapping.scale;
        const SDL_FPoint at = mapping.ToTarget(x, y);
        batch_.FillRect(at.x - half, at.y - half, at.x + half, at.y + half, ToSdl(point.color));
    }
}

void FrameDrawer::FlushTriangles() {
    if (triangles_.empty())
        return;
    // Farthest first; equal depths keep the engine's order (std::sort, unlike stable_sort,
    // needs no buffer).
    std::sort(triangles_.begin(), triangles_.end(), [](const Triangle& a, const Triangle& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    // The triangles join the batch in sorted order, so nearer ones cover farther ones; the texture
    // is set for each because neighbours in depth may come from different items.
    for (const Triangle& t : triangles_) {
        batch_.SetTexture(t.texture);
        batch_.Add(t.v[0], t.v[1], t.v[2]);
    }
    triangles_.clear();
}

}  // namespace frontend
