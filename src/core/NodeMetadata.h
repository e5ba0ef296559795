#pragma once

#include <string>

namespace core {

// Metadata a level-map node carries: what kind of node it is and the data of each kind.
// Nothing in the game reads it.
struct NodeMetadata {
    enum class MetadataType { Level = 0, Line = 1 };

    struct LevelData {
        int index = 0;
    };
    struct BossLevelData {
        int index = 0;
        int starNumber = 0;
    };
    struct FxData {
        std::string fxName;
        int duration = 0;
    };
    // The record written out for a node: its type and the data of that type.
    struct Metadata {
        MetadataType type = MetadataType::Level;
        LevelData data;
    };

    MetadataType type = MetadataType::Level;
    LevelData levelData;
    LevelData linelData;
    BossLevelData bossLevelData;
    FxData fxData;
};

}  // namespace core
