#pragma once

#include <cstdint>
#include <string>

#include "engine/fields/Enum.h"

namespace engine {
class Transform;
}

namespace match {

class Train;
class IPositionMonitorTarget;

// The overlays the match drives. Their scene components implement these; the match finds
// them in the scene and does without the ones that are absent.

// Name tags over the trains.
class INameTagView {
public:
    virtual ~INameTagView() = default;
    // A tag for the train's name, hung on the tag anchor found among the train's children.
    virtual void AddName(Train& train, const std::string& name, bool isPlayer) = 0;
    // Hides the tag of a destroyed train.
    virtual void Remove(const std::string& name) = 0;
    // Shows a train's new length.
    virtual void RefreshTrainSteps(const std::string& name, int steps) = 0;
};

// Indicators at the screen's edge for the trains outside the view.
class IOffscreenIndicatorView {
public:
    virtual ~IOffscreenIndicatorView() = default;
    virtual void AddTarget(IPositionMonitorTarget& target) = 0;
    virtual void RemoveTarget(IPositionMonitorTarget& target) = 0;
    // The point the indicators are measured from (the player's head).
    virtual void SetCenterTarget(engine::Transform* center) = 0;
};

// Emoticons that pop up over a point of the arena.
enum class EmoType : int32_t {
    Help = 0,
    Plaint = 1,
    RewardGold = 2,
    Tourist = 3,
    HitHead = 4,
    HitBody = 5
};
ENGINE_ENUM(EmoType, Help, Plaint, RewardGold, Tourist, HitHead, HitBody)

class IEmoticonView {
public:
    virtual ~IEmoticonView() = default;
    // Shows an emoticon over the node itself; an auto-destroyed one is removed by its own
    // animation through Hide.
    virtual void ShowSelf(engine::Transform& node, EmoType type, bool autoDestory) = 0;
    virtual void Hide(engine::Transform& target, bool autoDestory) = 0;
};

// The scene's emoticon view; nullptr after "Can not find EmoController instance".
IEmoticonView* FindEmoticonView();
// The scene's name-tag view; nullptr (silently) when there is none.
INameTagView* FindNameTagView();

}  // namespace match
