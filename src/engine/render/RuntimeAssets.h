#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

// Keeps assets made at run time (textures, sprites, materials, meshes) that have no other
// owner, until released or until the engine instance ends. Everyone else refers to them
// with Ref<T>, which goes dead when they are released.
class RuntimeAssets {
public:
    template <class T>
    static T& Keep(std::unique_ptr<T> asset) {
        static_assert(std::is_base_of_v<Object, T>, "runtime assets are engine objects");
        if (!asset)
            throw std::invalid_argument("RuntimeAssets::Keep needs an asset");
        T& kept = *asset;
        Add(std::unique_ptr<Object>(std::move(asset)));
        return kept;
    }
    // Destroys a kept asset now; returns false when it is not kept here.
    static bool Release(const Object& asset);
    static size_t Count();

private:
    static void Add(std::unique_ptr<Object> asset);
};

}  // namespace engine
