#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/SpriteTable.h"
#include "data/localization/Language.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Sprite;
}

namespace data {

// The scene's language-specific sprites: for each base name in fileNames the sprite table
// "<name>.<suffix>" (suffix CHS, CHT, or ENU for every other language), plus an optional
// merged table asked first. Registers itself with Localization while it exists; the
// tables load on the first sprite asked for after a change of language or container.
class LocalizedSpriteContainer : public engine::Component {
public:
    std::vector<std::string> fileNames;
    engine::Ref<core::SpriteTable> merged;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("fileNames", &LocalizedSpriteContainer::fileNames),
                               engine::Field("merged", &LocalizedSpriteContainer::merged));
    }

    // Fills the sprites from the language's tables; a missing table logs "Failed to load
    // sprite table {0}" and the others still load.
    void Load(Language language);
    // The sprite of the name: the merged table's, else the loaded tables', else nullptr.
    engine::Sprite* GetSprite(std::string_view spriteName) const;

    // The table suffix a language reads.
    static std::string_view SuffixOf(Language language);

    void Awake() override;
    void OnDestroy() override;

private:
    std::unordered_map<std::string, engine::Ref<engine::Sprite>> spriteDictionary;
};

}  // namespace data
