/*
 * Runs a small state machine inside a state: the sub-states sit in a table, and at most one is
 * current. Init has to fill the table before OnEnter can find the default; OnStateChange then
 * swaps the current one, the two update calls are forwarded to it, and OnExit leaves it and clears
 * it. A failed lookup leaves no current sub-state, so the other methods test for null.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/HierarchicalStateMachine.h"
#include "core/IState.h"
#include "core/State.h"
#include "core/StateTable.h"
#include "engine/system/Log.h"

namespace core {

// Base of states that hold their own sub-states: entering it enters its default
// sub-state, and "Name::Inner" requests to the machine switch the inner state.
template <class T>
class CompositeState : public IState {
public:
    // Named after the concrete state class.
    CompositeState(T* owner, HierarchicalStateMachine* hsm)
        : owner(owner), hsm(hsm), nameFromClass_(true) {}
    CompositeState(T* owner, HierarchicalStateMachine* hsm, std::string name)
        : owner(owner), hsm(hsm), name_(std::move(name)) {}

    // Registers the sub-states by name and the one entered with this state; enters nothing.
    // Two sub-states of one name throw std::invalid_argument.
    void Init(std::vector<std::shared_ptr<IState>> states, std::string_view defaultState) {
        states_.Add(std::move(states));
        defaultState_ = std::string(defaultState);
    }

    void OnEnter() override {
        // The lookup is repeated at each entry, so re-entering starts at the default again, not at
        // the sub-state that was last active.
        currentState_ = Find(defaultState_);
        if (!currentState_) {
            engine::Log::Error("Invalid state name: " + defaultState_, Context());
            return;
        }
        if (Debug())
            engine::Log::Info("CompositeState::OnEnter " + currentState_->ToString(), Context());
        currentState_->OnEnter();
    }

    void OnExit() override {
        if (currentState_)
            currentState_->OnExit();
        if (Debug())
            engine::Log::Info(
                "CompositeState::OnExit " + (currentState_ ? currentState_->ToString() : ""),
                Context());
        // Cleared last because the debug line above still prints the sub-state's name.
        currentState_ = nullptr;
    }

    // The old sub-state exits before the new name is looked up, so an unknown name leaves this
    // state with no active sub-state. Asking for the current name is no special case: that
    // sub-state exits and enters again.
    void OnStateChange(const std::string& stateName) override {
        IState* old = currentState_;
        if (old)
            old->OnExit();
        IState* next = Find(stateName);
        if (!next) {
            engine::Log::Error("Invalid state name: " + stateName, Context());
            currentState_ = nullptr;
            return;
        }
        if (Debug())
            engine::Log::Info(
                "Change sub state from " + (old ? old->ToString() : "") + " to " + next->ToString(),
                Context());
        // Set before OnEnter runs, so code called from there already sees the new sub-state as
        // current.
        currentState_ = next;
        next->OnEnter();
    }

    void Update() override {
        if (currentState_)
            currentState_->Update();
    }
    void FixedUpdate() override {
        if (currentState_)
            currentState_->FixedUpdate();
    }

    // The class name is worked out on first call, not in the constructor, where typeid(*this)
    // would still give this base instead of the derived class. Both fields are mutable for this
    // caching.
    const std::string& Name() const override {
        if (nameFromClass_) {
            name_ = detail::StateClassName(typeid(*this));
            nameFromClass_ = false;
        }
        return name_;
    }
    // Recurses through nested composites: a state "Move" with "Run" active gives "Move::Run", and
    // plain "Move" when nothing is active.
    std::string HierachicalName() const override {
        return currentState_ ? Name() + "::" + currentState_->HierachicalName() : Name();
    }
    std::string ToString() const override { return HierachicalName(); }

    IState* CurrentState() const { return currentState_; }
    bool IsCompositeState() const { return true; }

protected:
    T* owner;
    HierarchicalStateMachine* hsm;

private:
    IState* Find(const std::string& name) const { return states_.Find(name); }
    bool Debug() const { return hsm && hsm->EnableDebug(); }
    const engine::Object* Context() const { return hsm ? hsm->Owner() : nullptr; }

    mutable std::string name_;
    mutable bool nameFromClass_ = false;
    StateTable states_;
    std::string defaultState_;
    IState* currentState_ = nullptr;
};

}  // namespace core
