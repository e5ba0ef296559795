#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Dictionary.h"
#include "core/TypeName.h"
#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"
#include "engine/object/Ref.h"

namespace core {

// A data asset that maps sprite names to sprites: the file lists the sprites
// ({"type": "SpriteTable", "spriteList": ["Sprites/ui/coin", ...]}) and the map is built
// when the asset is enabled. A name seen twice keeps its first sprite and logs
// "Same sourceName <name> already exist."; an entry without a sprite is skipped with a
// warning.
class SpriteTable : public engine::DataAsset {
public:
    using SpriteMap = Dictionary<std::string, engine::Ref<engine::Sprite>>;

    std::vector<engine::Ref<engine::Sprite>> spriteList;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("spriteList", &SpriteTable::spriteList));
    }

    void OnEnable() override;

    // The sprite of that name, or nullptr (also before the map is built).
    engine::Sprite* GetSprite(std::string_view name) const;
    const SpriteMap& SpriteDictionary() const { return spriteDictionary_; }

private:
    SpriteMap spriteDictionary_;
};

}  // namespace core

CORE_TYPE_NAME(core::SpriteTable, "Vorrel.SpriteTable");
