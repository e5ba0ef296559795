#pragma once

#include "data/config/GameDataTables.h"
#include "data/config/LevelData.h"

namespace match {

// A handler of one level: set up with the level's record, released when the level ends.
class ILevelHandle {
public:
    virtual ~ILevelHandle() = default;
    virtual void Init(data::RecordPtr<data::LevelData> levelData) = 0;
    virtual void Release() = 0;
};

}  // namespace match
