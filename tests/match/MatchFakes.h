#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Transform.h"
#include "match/IPositionMonitorTarget.h"
#include "match/MatchViews.h"
#include "match/Train.h"

namespace match::testing {

// Recording stand-ins of the overlays: every call lands in one shared journal, in order.
class CallJournal {
public:
    std::vector<std::string> calls;
    void Note(std::string call) { calls.push_back(std::move(call)); }
    size_t Count(const std::string& call) const {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
};

class FakeNameTags : public engine::Component, public INameTagView {
public:
    CallJournal* journal = nullptr;
    void AddName(Train&, const std::string& name, bool isPlayer) override {
        journal->Note("AddName " + name + (isPlayer ? " player" : ""));
    }
    void Remove(const std::string& name) override { journal->Note("Remove " + name); }
    void RefreshTrainSteps(const std::string& name, int steps) override {
        journal->Note("RefreshTrainSteps " + name + " " + std::to_string(steps));
    }
};

class FakeIndicators : public engine::Component, public IOffscreenIndicatorView {
public:
    CallJournal* journal = nullptr;
    void AddTarget(IPositionMonitorTarget& target) override {
        journal->Note("AddTarget " + dynamic_cast<Train&>(target).PlayerName);
    }
    void RemoveTarget(IPositionMonitorTarget& target) override {
        journal->Note("RemoveTarget " + dynamic_cast<Train&>(target).PlayerName);
    }
    void SetCenterTarget(engine::Transform* center) override {
        journal->Note(std::string("SetCenterTarget ") + (center ? center->Name() : "none"));
    }
};

class FakeEmoticons : public engine::Component, public IEmoticonView {
public:
    CallJournal* journal = nullptr;
    void ShowSelf(engine::Transform& node, EmoType type, bool autoDestory) override {
        journal->Note("ShowSelf " + node.GetGameObject().GetTransform().Parent()->Name() + " " +
                      std::string(engine::EnumToString(type)) + (autoDestory ? " auto" : ""));
    }
    void Hide(engine::Transform& target, bool autoDestory) override {
        journal->Note("Hide " + target.Name() + (autoDestory ? " auto" : ""));
    }
};

}  // namespace match::testing
