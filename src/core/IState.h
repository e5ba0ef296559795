#pragma once

#include <string>

namespace core {

// One state of a HierarchicalStateMachine.
class IState {
public:
    virtual ~IState() = default;

    // The state becomes current / stops being current.
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    // A composite state switches its inner state.
    virtual void OnStateChange(const std::string& stateName) = 0;
    // Called by the machine once per machine update while the state is current.
    virtual void Update() = 0;
    // For a per-physics-step tick; the machine never calls it.
    virtual void FixedUpdate() = 0;

    // The key under which the machine finds the state.
    virtual const std::string& Name() const = 0;
    // The full path: for a composite with a current inner state, its name, "::" and the
    // inner state's path.
    virtual std::string HierachicalName() const = 0;
    // How log lines print the state.
    virtual std::string ToString() const { return Name(); }
};

}  // namespace core
