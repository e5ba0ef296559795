/*
 * Stores run-time assets in a list local to the engine instance and finds them again by address,
 * not by name or value.
 */
#include "engine/render/RuntimeAssets.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/Engine.h"

namespace engine {

namespace {
struct Kept {
    std::vector<std::unique_ptr<Object>> assets;
};
}  // namespace

void RuntimeAssets::Add(std::unique_ptr<Object> asset) {
    if (asset)
        Engine::Get().Local<Kept>().assets.push_back(std::move(asset));
}

bool RuntimeAssets::Release(const Object& asset) {
    auto& assets = Engine::Get().Local<Kept>().assets;
    auto it = std::find_if(assets.begin(), assets.end(),
                           [&](const std::unique_ptr<Object>& a) { return a.get() == &asset; });
    if (it == assets.end())
        return false;
    // Moved out first, so the asset is destroyed on return, after its slot has gone, and not while
    // erase is shifting the list.
    auto released = std::move(*it);
    assets.erase(it);
    return true;
}

size_t RuntimeAssets::Count() {
    return Engine::Get().Local<Kept>().assets.size();
}

}  // namespace engine
