#pragma once

namespace core {

// Registers the data asset types of the core library (SpriteTable) with the engine's
// asset loader. Safe to call more than once.
void RegisterCoreDataAssets();

}  // namespace core
