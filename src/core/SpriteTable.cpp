/*
 * Builds a name-to-sprite map from the list when the asset is enabled and answers lookups from
 * that map, so a later change to the list shows only after another OnEnable.
 */
#include "core/SpriteTable.h"

#include "core/Format.h"
#include "engine/system/Log.h"

namespace core {

void SpriteTable::OnEnable() {
    // Without clearing, a repeated enable would report sprites as duplicates of their own earlier
    // entries.
    spriteDictionary_.Clear();
    for (std::size_t i = 0; i < spriteList.size(); ++i) {
        engine::Sprite* sprite = spriteList[i].Get();
        if (!sprite) {
            engine::Log::Warning(
                core::Format("SpriteTable {0}: entry {1} has no sprite", Name(), i), this);
            continue;
        }
        if (!spriteDictionary_.TryAdd(sprite->Name(), spriteList[i]))
            engine::Log::Error(core::Format("Same sourceName {0} already exist.", sprite->Name()),
                               this);
    }
}

engine::Sprite* SpriteTable::GetSprite(std::string_view name) const {
    const engine::Ref<engine::Sprite>* found = spriteDictionary_.Find(std::string(name));
    return found ? found->Get() : nullptr;
}

}  // namespace core
