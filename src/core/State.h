#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/Delegate.h"
#include "core/IState.h"

namespace core {

class HierarchicalStateMachine;

namespace detail {
// The class's own name without namespaces, e.g. "PatrolState" for game::PatrolState.
std::string StateClassName(const std::type_info& type);
}  // namespace detail

// Base of leaf states: T is the owner's type. Override the hooks the state needs. A state is
// a delegate owner, so handlers it subscribes to events are skipped once it is destroyed.
template <class T>
class State : public IState, public DelegateOwner {
public:
    // Named after the concrete state class.
    State(T* owner, HierarchicalStateMachine* hsm) : owner(owner), hsm(hsm), nameFromClass_(true) {}
    State(T* owner, HierarchicalStateMachine* hsm, std::string name)
        : owner(owner), hsm(hsm), name_(std::move(name)) {}

    void OnEnter() override {}
    void OnExit() override {}
    // A leaf has no inner states.
    void OnStateChange(const std::string& /*stateName*/) override {
        throw std::logic_error("OnStateChange is not implemented for a leaf state");
    }
    void Update() override {}
    void FixedUpdate() override {}

    const std::string& Name() const override {
        // The concrete class is only known once construction is over.
        if (nameFromClass_) {
            name_ = detail::StateClassName(typeid(*this));
            nameFromClass_ = false;
        }
        return name_;
    }
    std::string HierachicalName() const override { return Name(); }
    std::string ToString() const override { return Name(); }

protected:
    T* owner;
    HierarchicalStateMachine* hsm;

private:
    mutable std::string name_;
    mutable bool nameFromClass_ = false;
};

}  // namespace core
