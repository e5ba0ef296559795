#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"

namespace ui {

// The folders of sprite files that the content tooling gathers into sprite tables. The game
// itself never reads it; it is registered so such files load like any data asset.
class SpriteTableConfig : public engine::DataAsset {
public:
    struct Item {
        std::string folderPath;
        bool recursive = false;
        std::vector<std::string> spritePathList;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("folderPath", &Item::folderPath),
                                   engine::Field("recursive", &Item::recursive),
                                   engine::Field("spritePathList", &Item::spritePathList));
        }
    };

    std::vector<Item> itemList;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("itemList", &SpriteTableConfig::itemList));
    }
};

}  // namespace ui
