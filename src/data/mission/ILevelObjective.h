#pragma once

#include "data/mission/IObjective.h"

namespace data {

// An objective with levels: each level has a target of its own, and the manager completes
// the level being worked on before it completes the whole objective.
class ILevelObjective : public IObjective {
public:
    virtual void OnCurrentComplete() = 0;
    virtual bool CurrentLevelCompleted() const = 0;
};

}  // namespace data
