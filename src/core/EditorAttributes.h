#pragma once

#include <string>
#include <utility>

namespace core {

// Markers that tell an editor how to draw a field. They have no effect while the game
// runs.

// Shows a field under another label.
struct RenameAttribute {
    std::string name;

    RenameAttribute() = default;
    explicit RenameAttribute(std::string name) : name(std::move(name)) {}
};

struct RotationAttribute {};
struct EnumFlagAttribute {};
struct TagAttribute {};
struct SortingLayerAttribute {};
struct WeaponAttributeNameAttribute {};
struct IgnoreInspectorAttribute {};

}  // namespace core
