#pragma once

#include <concepts>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Event.h"
#include "core/IState.h"
#include "core/StateTable.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace core {

// Runs a set of named states for one owner: one state is current, the owner calls Update
// once a frame, and a state asks for a change by name. ChangeState only records the change,
// applied at the start of the next Update, so a state never changes in the middle of its own
// update; ForceChangeState changes at once. "Outer::Inner" addresses a state inside a
// composite state. Main thread only.
class HierarchicalStateMachine {
public:
    // `owner` is the context of the machine's log lines; `enableDebug` turns on its
    // information and warning lines.
    HierarchicalStateMachine(bool enableDebug, engine::Object* owner);

    HierarchicalStateMachine(const HierarchicalStateMachine&) = delete;
    HierarchicalStateMachine& operator=(const HierarchicalStateMachine&) = delete;

    // Registers the states by name, in order, and enters `defaultState` at once. Two states
    // of one name throw std::invalid_argument (the states before it stay registered).
    void Init(std::vector<std::shared_ptr<IState>> states, std::string_view defaultState);

    // Records a change for the next Update. The last request wins, unless a pending one was
    // made with overwrite = false: that one blocks every later request until applied.
    void ChangeState(std::string_view name, bool overwrite = true);
    // Changes at once and forgets any pending change.
    void ForceChangeState(std::string_view name);
    // Applies the pending change, then updates the current state. A change requested while
    // the pending one is applied (from OnExit, OnEnter or a StateChanged handler) is dropped.
    void Update();
    void CleanPendingState();

    IState* GetStateByName(std::string_view name) const;
    IState* CurrentState() const { return currentState_; }
    IState* PreviousState() const { return previousState_; }
    // Hierarchical names; "" when there is no such state.
    std::string CurrentStateName() const;
    std::string PreviousStateName() const;

    // Whether the current state's Name is one of the given names.
    bool In(std::span<const std::string> names) const;
    bool In(std::initializer_list<std::string_view> names) const;
    template <std::convertible_to<std::string_view> First,
              std::convertible_to<std::string_view>... Rest>
    bool In(const First& first, const Rest&... rest) const {
        return In({std::string_view(first), std::string_view(rest)...});
    }

    // Raised after every change that reached a state, with the hierarchical names of the
    // state before the change (as it was then) and of the current state.
    Event<const std::string&, const std::string&>& StateChanged() { return stateChanged_; }

    bool EnableDebug() const { return enableDebug_; }
    // The owner, or nullptr once it is destroyed.
    const engine::Object* Owner() const { return owner_.Get(); }
    std::optional<std::string> PendingState() const { return pendingStateChange_; }

private:
    void DoChangeState(std::string_view name);
    void ChangeToPlainState(std::string_view name, const std::string& from);
    void ChangeToInnerState(const std::string& outer, const std::string& inner,
                            const std::string& from);

    bool enableDebug_;
    engine::Ref<engine::Object> owner_;
    IState* currentState_ = nullptr;
    IState* previousState_ = nullptr;
    StateTable states_;
    std::optional<std::string> pendingStateChange_;
    bool currentOverwriteFlag_ = true;
    Event<const std::string&, const std::string&> stateChanged_;
};

}  // namespace core
