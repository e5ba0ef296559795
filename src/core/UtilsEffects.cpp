/*
 * Builds tweens that rotate at random or play a texture's middle row as colours, and combines
 * meshes. The methods share no state: each works from its arguments alone. Random angles and
 * texture samples are taken during the call, so later playback uses the stored values and not the
 * texture.
 */
#include <vector>

#include "core/Utils.h"
#include "engine/system/Random.h"
#include "engine/tween/Tweens.h"

namespace core {

engine::Sequence Utils::RandomRotate(engine::Transform& transform, float time, int count,
                                     const engine::Vector3& min, const engine::Vector3& max) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // A count of zero or less skips the loop, so the division never sees zero; a time of 2 with a
    // count of 4 gives steps of 0.5.
    for (int i = 0; i < count; ++i) {
        engine::Vector3 euler(engine::Random::Range(min.x, max.x),
                              engine::Random::Range(min.y, max.y),
                              engine::Random::Range(min.z, max.z));
        sequence.Append(
            engine::Tweens::LocalRotate(transform, euler, time / static_cast<float>(count)));
    }
    return sequence;
}

engine::Tween Utils::ColorAnimWithTexture(const engine::Texture& texture, float during,
                                          std::function<void(engine::Color)> colour,
                                          std::function<void()> complete, bool isFlip) {
    const int width = texture.Width();
    std::vector<engine::Color> samples;
    samples.reserve(static_cast<size_t>(std::max(width, 0)));
    for (int i = 0; i < width; ++i)
        samples.push_back(
            texture.GetPixelBilinear(static_cast<float>(i) / static_cast<float>(width), 0.5f));
    const int count = static_cast<int>(samples.size());
    const int from = isFlip ? count - 5 : 5;
    const int to = isFlip ? 5 : count;
    // Shared by all copies of the callback, and starts one below from so that from itself counts
    // as a change.
    auto last = std::make_shared<int>(from - 1);
    auto onChange = [samples, count, isFlip, last, colour, complete](int index) {
        if (index == *last)
            return;  // only changes of the index count
        *last = index;
        // Forward play ends at count, one past the last sample, hence the clamp.
        if (count > 0 && colour)
            colour(samples[static_cast<size_t>(std::clamp(index, 0, count - 1))]);
        // With 100 samples, forward play runs from 5 to 100 and is near its end from 95; complete
        // runs for each new index there, not just once.
        const bool nearEnd = isFlip ? index <= 5 : index >= count - 5;
        if (nearEnd && complete)
            complete();
    };
    return engine::Tweens::FromTo<int>(nullptr, from, to, during, onChange)
        .SetEase(engine::Ease::Linear);
}

engine::Color Utils::GetBaseColor(const engine::Texture& texture) {
    if (texture.Width() <= 0)
        return engine::Color::Clear();
    return texture.GetPixelBilinear(1.0f / static_cast<float>(texture.Width()), 0.5f);
}

std::unique_ptr<engine::Mesh> Utils::MergeMesh(std::span<const engine::Mesh* const> meshes) {
    std::vector<engine::CombineInstance> parts;
    for (const engine::Mesh* mesh : meshes)
        if (mesh)
            parts.push_back({mesh, engine::Matrix4x4::Identity()});
    auto merged = std::make_unique<engine::Mesh>("MergedMesh");
    merged->CombineMeshes(parts);
    return merged;
}

engine::Mesh& Utils::MergeMesh2(const engine::Transform& t, const engine::Mesh& a,
                                const engine::Mesh& b, engine::Mesh& target) {
    // Only the local position moves the parts; rotation and scale are left out.
    const engine::Matrix4x4 move = engine::Matrix4x4::Translate(t.LocalPosition());
    const engine::CombineInstance parts[] = {{&a, move}, {&b, move}};
    // Cleared before a and b are combined, so target must be neither of them.
    target.Clear();
    target.CombineMeshes(parts);
    return target;
}

}  // namespace core
