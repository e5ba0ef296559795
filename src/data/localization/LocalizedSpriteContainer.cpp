#include "data/localization/LocalizedSpriteContainer.h"

#include "core/Format.h"
#include "data/localization/Localization.h"
#include "engine/assets/Assets.h"
#include "engine/system/Log.h"

namespace data {

std::string_view LocalizedSpriteContainer::SuffixOf(Language language) {
    switch (language) {
        case Language::CHS:
            return "CHS";
        case Language::CHT:
            return "CHT";
        default:
            return "ENU";
    }
}

void LocalizedSpriteContainer::Awake() {
    spriteDictionary.clear();
    Localization::Instance().SetSpriteContainer(this);
}

void LocalizedSpriteContainer::OnDestroy() {
    Localization& localization = Localization::Instance();
    if (localization.SpriteContainer() == this)
        localization.SetSpriteContainer(nullptr);
}

void LocalizedSpriteContainer::Load(Language language) {
    spriteDictionary.clear();
    const std::string_view suffix = SuffixOf(language);
    for (const std::string& fileName : fileNames) {
        const std::string assetName = core::Format("{0}.{1}", fileName, suffix);
        auto* table = engine::Assets::Load<core::SpriteTable>(assetName);
        if (!table) {
            engine::Log::Error(core::Format("Failed to load sprite table {0}", assetName), this);
            continue;
        }
        for (const auto& [name, sprite] : table->SpriteDictionary())
            spriteDictionary.emplace(name, sprite);
    }
}

engine::Sprite* LocalizedSpriteContainer::GetSprite(std::string_view spriteName) const {
    if (merged) {
        if (engine::Sprite* sprite = merged->GetSprite(spriteName))
            return sprite;
    }
    const auto it = spriteDictionary.find(std::string(spriteName));
    return it == spriteDictionary.end() ? nullptr : it->second.Get();
}

}  // namespace data
