/*
 * Runs named states by queueing change requests and applying them at the start of Update, before
 * the current state is updated. Immediate and queued changes both go through DoChangeState, which
 * splits the name and either swaps the whole state or switches the inner state of a composite.
 * Each path calls OnExit on the state it leaves, then OnEnter on the new one, and raises
 * StateChanged last. The state pointers refer to entries of the state table, so it has to be
 * filled before a change can succeed.
 */
#include "core/HierarchicalStateMachine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/system/Log.h"

namespace core {

namespace {

// The pieces of a name split at every "::", empty pieces dropped.
std::vector<std::string> SplitStateName(std::string_view name) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // `start` equals the size after a trailing "::", where substr is still valid and gives an
    // empty piece. Thus "A::B" gives "A" and "B", while "A::" gives only "A".
    while (start <= name.size()) {
        const size_t end = name.find("::", start);
        const std::string_view piece = name.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty())
            pieces.emplace_back(piece);
        if (end == std::string_view::npos)
            break;
        start = end + 2;
    }
    return pieces;
}

std::string Printed(const IState* state) {
    return state ? state->ToString() : std::string();
}

std::string HierachicalNameOf(const IState* state) {
    return state ? state->HierachicalName() : std::string();
}

}  // namespace

HierarchicalStateMachine::HierarchicalStateMachine(bool enableDebug, engine::Object* owner)
    : enableDebug_(enableDebug), owner_(owner) {}

// The states are added first so that the default one can be found. A ChangeState made from its
// OnEnter stays pending and is applied by the next Update, since nothing here clears it.
void HierarchicalStateMachine::Init(std::vector<std::shared_ptr<IState>> states,
                                    std::string_view defaultState) {
    states_.Add(std::move(states));
    DoChangeState(defaultState);
}

void HierarchicalStateMachine::ChangeState(std::string_view name, bool overwrite) {
    // The flag belongs to the request already pending, not to this one. After ChangeState("A",
    // false), a request for "B" is rejected; after ChangeState("A"), "B" replaces it.
    if (currentOverwriteFlag_ || !pendingStateChange_) {
        if (pendingStateChange_ && enableDebug_)
            engine::Log::Warning("ChangeState will replace state " + *pendingStateChange_ +
                                     " with " + std::string(name),
                                 Owner());
        pendingStateChange_ = std::string(name);
        currentOverwriteFlag_ = overwrite;
        return;
    }
    if (enableDebug_)
        engine::Log::Warning(
            "Reject state changing from " + *pendingStateChange_ + " to " + std::string(name),
            Owner());
}

// The pending change is cleared afterwards, so requests made by callbacks during the forced change
// are dropped too.
void HierarchicalStateMachine::ForceChangeState(std::string_view name) {
    DoChangeState(name);
    CleanPendingState();
}

void HierarchicalStateMachine::Update() {
    if (pendingStateChange_) {
        // A copy, because a callback may call ChangeState and overwrite the pending string while
        // the name is still in use.
        const std::string name = *pendingStateChange_;
        DoChangeState(name);
        pendingStateChange_.reset();
    }
    // Reset before the state's own update, so a request made there starts with no block left from
    // the applied one.
    currentOverwriteFlag_ = true;
    // Null before the first successful change, and after a plain change to an unknown name.
    if (currentState_)
        currentState_->Update();
}

void HierarchicalStateMachine::CleanPendingState() {
    pendingStateChange_.reset();
    currentOverwriteFlag_ = true;
}

IState* HierarchicalStateMachine::GetStateByName(std::string_view name) const {
    return states_.Find(name);
}

std::string HierarchicalStateMachine::CurrentStateName() const {
    return HierachicalNameOf(currentState_);
}

std::string HierarchicalStateMachine::PreviousStateName() const {
    return HierachicalNameOf(previousState_);
}

// Compares the state's own Name, not the hierarchical path that CurrentStateName returns. False
// when there is no current state.
bool HierarchicalStateMachine::In(std::span<const std::string> names) const {
    return currentState_ &&
           std::find(names.begin(), names.end(), currentState_->Name()) != names.end();
}

bool HierarchicalStateMachine::In(std::initializer_list<std::string_view> names) const {
    return currentState_ && std::find(names.begin(), names.end(),
                                      std::string_view(currentState_->Name())) != names.end();
}

void HierarchicalStateMachine::DoChangeState(std::string_view name) {
    // When only the inner state of a composite changes, previous and current end up as the same
    // object.
    previousState_ = currentState_;
    // Read before the change: a composite switching its inner state stays the current
    // state, and its path read afterwards would report the new inner state twice.
    const std::string from = HierachicalNameOf(currentState_);
    const std::vector<std::string> pieces = SplitStateName(name);
    if (pieces.size() == 1) {
        // Looked up whole: "A::" names no state, even though only "A" is left of it.
        ChangeToPlainState(name, from);
    } else if (pieces.size() == 2) {
        ChangeToInnerState(pieces[0], pieces[1], from);
    } else {
        // Reached by an empty name, which has no pieces, and by three or more, as in "A::B::C". No
        // state is exited or entered.
        engine::Log::Error("Invalid state name: " + std::string(name), Owner());
    }
}

// Exits the old state before looking up the new one, so an unknown name leaves the machine with no
// current state and raises no event. Naming the current state exits and enters it again.
void HierarchicalStateMachine::ChangeToPlainState(std::string_view name, const std::string& from) {
    if (currentState_)
        currentState_->OnExit();
    IState* next = GetStateByName(name);
    if (!next) {
        if (enableDebug_)
            engine::Log::Error("Invalid state name: " + std::string(name), Owner());
        currentState_ = nullptr;  // the old state has been exited
        return;
    }
    if (enableDebug_)
        engine::Log::Info("Change state from " + Printed(currentState_) + " to " + Printed(next),
                          Owner());
    // Set before OnEnter, so code called from there already sees the new state as current.
    currentState_ = next;
    next->OnEnter();
    stateChanged_.Raise(from, HierachicalNameOf(currentState_));
}

void HierarchicalStateMachine::ChangeToInnerState(const std::string& outer,
                                                  const std::string& inner,
                                                  const std::string& from) {
    IState* outerState = GetStateByName(outer);
    // Unlike a plain change, an unknown outer name is caught before anything is exited, and the
    // current state goes on running.
    if (!outerState) {
        engine::Log::Error("Invalid state name: " + outer, Owner());
        return;
    }
    // When the composite is already current, its OnExit and OnEnter are skipped: going from "A::B"
    // to "A::C" only passes "C" to OnStateChange.
    if (outerState != currentState_) {
        // Leave the current state and enter the outer one, so the machine never keeps an
        // exited state as current nor runs an inner state of a composite that was not entered.
        if (currentState_) {
            currentState_->OnExit();
            engine::Log::Warning("Transfer to internal state" + currentState_->Name(), Owner());
        }
        currentState_ = outerState;
        outerState->OnEnter();
    }
    // Comes after OnEnter, so the composite has been entered before it is told which inner state
    // to take.
    outerState->OnStateChange(inner);
    stateChanged_.Raise(from, HierachicalNameOf(currentState_));
}

}  // namespace core
