/*
 * Registers SpriteTable as a loadable data type on the first call; the local static makes repeated
 * calls do nothing.
 */
#include "core/CoreDataAssets.h"

#include "core/SpriteTable.h"
#include "engine/assets/Assets.h"

namespace core {

void RegisterCoreDataAssets() {
    static const bool registered = [] {
        engine::Assets::RegisterDataType<SpriteTable>("SpriteTable");
        return true;
    }();
    (void)registered;
}

}  // namespace core
