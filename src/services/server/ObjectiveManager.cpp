/*
 * Holds the live objectives and runs each event through them in phases: deliver to all, announce
 * finished levels, remove the finished objectives, then notify them. Handlers therefore run only
 * after the whole delivery is over.
 */
#include "services/server/ObjectiveManager.h"

#include <algorithm>
#include <utility>

#include "data/mission/ILevelObjective.h"

namespace services {

void ObjectiveManager::AddObjective(ObjectivePtr objective) {
    if (objective)
        objectiveList_.push_back(std::move(objective));
}

bool ObjectiveManager::RemoveObjective(const ObjectivePtr& objective) {
    auto it = std::find(objectiveList_.begin(), objectiveList_.end(), objective);
    if (it == objectiveList_.end())
        return false;
    objectiveList_.erase(it);
    return true;
}

ObjectiveManager::ObjectivePtr ObjectiveManager::FindWithTag(
    const data::IMissionMessage* tag) const {
    for (const ObjectivePtr& objective : objectiveList_) {
        // A null tag matches the first objective that has no tag.
        if (objective->Tag().get() == tag)
            return objective;
    }
    return nullptr;
}

void ObjectiveManager::PostEvent(data::KPIType type, int32_t value) {
    std::vector<ObjectivePtr> completed;
    // Raw pointers are enough here because the copy below shares ownership until the function
    // returns.
    std::vector<data::ILevelObjective*> levelCompleted;
    // A copy: the completion handlers below may change the list.
    const std::vector<ObjectivePtr> current = objectiveList_;
    for (const ObjectivePtr& objective : current) {
        objective->ReceiveEvent(type, value);
        if (objective->Completed())
            completed.push_back(objective);
        auto* level = dynamic_cast<data::ILevelObjective*>(objective.get());
        if (level && level->CurrentLevelCompleted())
            levelCompleted.push_back(level);
    }
    for (data::ILevelObjective* level : levelCompleted)
        level->OnCurrentComplete();
    // A finished level alone does not raise ObjectiveStateChanged.
    if (completed.empty())
        return;
    // All are removed before the first OnComplete, so a handler sees none of these entries in the
    // list and can add new objectives.
    for (const ObjectivePtr& objective : completed)
        RemoveObjective(objective);
    for (const ObjectivePtr& objective : completed)
        objective->OnComplete();
    ObjectiveStateChanged.Raise();
}

}  // namespace services
