#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Event.h"
#include "core/TypeName.h"
#include "data/config/KpiEnums.h"
#include "data/mission/IMissionMessage.h"
#include "data/mission/IObjective.h"

namespace services {

// The live mission objectives of the server. Game events (a KPI type and a value) posted
// here reach every objective in the order added; objectives that complete leave the list
// and are told so. Main thread only.
class ObjectiveManager {
public:
    using ObjectivePtr = std::shared_ptr<data::IObjective>;

    // Drops every objective.
    void Reset() { objectiveList_.clear(); }
    // Appends; the same objective may be added twice. Null is ignored.
    void AddObjective(ObjectivePtr objective);
    // Removes the first occurrence; false when there was none.
    bool RemoveObjective(const ObjectivePtr& objective);
    // The first objective whose tag is this very record (compared by identity), or null.
    ObjectivePtr FindWithTag(const data::IMissionMessage* tag) const;

    // Passes the event to every objective. Objectives whose current level completed get
    // OnCurrentComplete (in order); then the completed ones are removed, get OnComplete (in
    // order), and ObjectiveStateChanged is raised. An objective finishing its level and the
    // whole mission in one event gets OnCurrentComplete first.
    void PostEvent(data::KPIType type, int32_t value);

    const std::vector<ObjectivePtr>& Objectives() const { return objectiveList_; }

    // Raised after completed objectives were removed.
    core::Event<> ObjectiveStateChanged;

private:
    std::vector<ObjectivePtr> objectiveList_;
};

}  // namespace services

CORE_TYPE_NAME(services::ObjectiveManager, "Vorrel.Kestrun.ObjectiveManager");
