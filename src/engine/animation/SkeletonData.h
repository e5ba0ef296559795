#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"

namespace engine {

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0;  // seconds

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("name", &SkeletonAnimationInfo::name),
                               Field("duration", &SkeletonAnimationInfo::duration));
    }
};

// What the skeletal-animation stand-in knows of a skeleton: its animations by name and
// duration. A data asset of type "SkeletonData":
//     {"type": "SkeletonData", "animations": [{"name": "Start", "duration": 0.8}]}
class SkeletonData : public DataAsset {
public:
    using DataAsset::DataAsset;

    std::vector<SkeletonAnimationInfo> animations;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("animations", &SkeletonData::animations));
    }

    const SkeletonAnimationInfo* FindAnimation(std::string_view name) const {
        for (const auto& a : animations)
            if (a.name == name)
                return &a;
        return nullptr;
    }
};

}  // namespace engine
