#pragma once

#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace assettest {

// A sprite table as the game keeps them: a data file listing sprites.
class IconTable : public engine::DataAsset {
public:
    std::vector<engine::Ref<engine::Sprite>> icons;
    int enables = 0;
    void OnEnable() override { ++enables; }
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("icons", &IconTable::icons));
    }
    static void RegisterOnce() {
        static const bool registered = [] {
            engine::Assets::RegisterDataType<IconTable>("IconTable");
            return true;
        }();
        (void)registered;
    }
};

}  // namespace assettest
