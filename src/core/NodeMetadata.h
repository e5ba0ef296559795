#pragma once

#include <string>
#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace core::Test {

// Metadata a level-map node carries: what kind of node it is and the data of each kind.
// Nothing in the game reads it.
class NodeMetadata : public engine::Component {
public:
    enum class MetadataType { Level = 0, Line = 1 };

    struct LevelData {
        int index = 0;
        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("index", &LevelData::index));
        }
    };
    struct BossLevelData {
        int index = 0;
        int starNumber = 0;
        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("index", &BossLevelData::index),
                                   engine::Field("starNumber", &BossLevelData::starNumber));
        }
    };
    struct FxData {
        std::string fxName;
        int duration = 0;
        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("fxName", &FxData::fxName),
                                   engine::Field("duration", &FxData::duration));
        }
    };
    // The record written out for a node: its type and the data of that type.
    struct Metadata {
        MetadataType type = MetadataType::Level;
        LevelData data;
        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("type", &Metadata::type),
                                   engine::Field("data", &Metadata::data));
        }
    };

    MetadataType type = MetadataType::Level;
    LevelData levelData;
    LevelData linelData;
    BossLevelData bossLevelData;
    FxData fxData;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("type", &NodeMetadata::type),
                               engine::Field("levelData", &NodeMetadata::levelData),
                               engine::Field("linelData", &NodeMetadata::linelData),
                               engine::Field("bossLevelData", &NodeMetadata::bossLevelData),
                               engine::Field("fxData", &NodeMetadata::fxData));
    }

    // The JSON of {type, data}: the level data for a Level node, the line data for a Line.
    std::string GetJson() const;
};

ENGINE_ENUM(NodeMetadata::MetadataType, Level, Line)

// A scene component whose first-frame and per-frame hooks do nothing.
class TestCompression : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};

}  // namespace core::Test
