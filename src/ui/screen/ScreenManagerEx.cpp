/*
 * Registers panels and screen states by name, keeps the stack of state names and carries out the
 * switch from one state to the next. Push, pop and change edit the stack first and then hand the
 * name to DoChangeState, which runs the exit and enter callbacks, opens and closes panels and
 * reapplies the sorting orders. Awake has to index panels and states before it enters the start
 * state. The stack holds names rather than state pointers, so navigation can be saved and restored
 * as plain strings.
 */
#include "ui/screen/ScreenManagerEx.h"

#include <algorithm>
#include <stdexcept>

#include "core/Format.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"
#include "ui/backkey/MenuPanelItem.h"
#include "ui/sorting/CanvasSortingGroup.h"

namespace ui {

namespace {

[[noreturn]] void ThrowDuplicate(const std::string& key) {
    throw std::invalid_argument(
        core::Format("An item with the same key has already been added. Key: {0}", key));
}

}  // namespace

ScreenManagerEx* ScreenManagerEx::Instance() {
    if (instance_)
        return instance_.Get();
    if (auto* found = engine::FindObjectOfType<ScreenManagerEx>())
        instance_ = found;
    return instance_.Get();
}

void ScreenManagerEx::Awake() {
    instance_ = this;
    RegisterPanels();
    RegisterStates();
    ChangeState(startState);
}

void ScreenManagerEx::OnDestroy() {
    if (instance_ == this)
        instance_.Reset();
}

void ScreenManagerEx::RegisterPanels() {
    // Names get a pass of their own, so a duplicate name throws before any record is made or any
    // panel is deactivated.
    for (const auto& panel : panels) {
        if (!panel) {
            engine::Log::Warning("A panel of the screen manager is missing", this);
            continue;
        }
        if (!panelNameDictionary_.emplace(panel->Name(), panel).second)
            ThrowDuplicate(panel->Name());
    }
    for (const auto& panel : panels) {
        if (!panel || panelItemDictionary_.contains(panel->InstanceId()))
            continue;
        auto item = std::make_unique<PanelItem>();
        item->panel = panel;
        item->sortingGroup = panel->GetComponent<CanvasSortingGroup>();
        item->menuPanelItem = panel->GetComponent<MenuPanelItem>();
        panelItemDictionary_[panel->InstanceId()] = item.get();
        panelItems_.push_back(std::move(item));
    }
    openList_.reserve(panelItems_.size());
    // Every live panel starts inactive; entering the start state afterwards opens the ones it
    // lists.
    for (const auto& panel : panels)
        if (panel)
            panel->SetActive(false);
}

void ScreenManagerEx::RegisterStates() {
    // The table stores addresses of elements in `screenStates`, so that vector must not grow,
    // shrink or be reordered after this point.
    for (ScreenState& state : screenStates)
        if (!stateDictionary_.emplace(state.name, &state).second)
            ThrowDuplicate(state.name);
}

ScreenState* ScreenManagerEx::FindState(std::string_view name) {
    auto it = stateDictionary_.find(std::string(name));
    return it == stateDictionary_.end() ? nullptr : it->second;
}

std::string ScreenManagerEx::GetPeekStateName() const {
    return stateStack_.Peek();
}

void ScreenManagerEx::ChangeState(const std::string& name) {
    // Only the top entry is replaced: with Home, Shop on the stack, changing to Bag leaves Home,
    // Bag. On an empty stack the name is simply pushed.
    const std::string oldName = stateStack_.Empty() ? std::string() : stateStack_.Pop();
    stateStack_.Push(name);
    if (enableDebug)
        engine::Log::Info(core::Format("ChangeState: {0} => {1}", oldName, name), this);
    DoChangeState(name);
}

void ScreenManagerEx::PushState(const std::string& name) {
    if (enableDebug)
        engine::Log::Info(
            core::Format("PushState: {0} => {1}", currentState_ ? currentState_->name : "", name),
            this);
    // A temporary top is dropped instead of being kept to return to: Home, Popup with Popup
    // temporary becomes Home, Shop when Shop is pushed. A name found lower down moves to the top,
    // so pushing Home onto Home, Shop gives Shop, Home. Pushing the name already on top leaves the
    // stack alone but still enters the state again.
    if (name != stateStack_.Peek()) {
        if (const ScreenState* top = FindState(stateStack_.Peek());
            top && top->tag == ScreenStateTag::Temporary)
            stateStack_.Pop();
        stateStack_.Remove(name);
        stateStack_.Push(name);
    }
    DoChangeState(name);
}

void ScreenManagerEx::PopState() {
    // The last remaining state is not popped, so a pop has a state below to return to.
    if (stateStack_.Count() > 1) {
        const std::string popped = stateStack_.Pop();
        const std::string top = stateStack_.Peek();
        if (enableDebug)
            engine::Log::Info(core::Format("PopState: {0} => {1}", popped, top), this);
        DoChangeState(top);
        return;
    }
    engine::Log::Warning(
        core::Format("Invalid operation. current state stack count {0}", stateStack_.Count()),
        this);
}

void ScreenManagerEx::DoChangeState(const std::string& name) {
    ScreenState* state = FindState(name);
    // Tested before the exit callbacks run, so an unknown name leaves the current state and its
    // panels as they were.
    if (!state) {
        engine::Log::Warning(core::Format("Invalid state name {0}", name), this);
        return;
    }
    // The pointer moves between the two calls: exit callbacks still see the old state through
    // CurrentState(), enter callbacks already see the new one.
    if (currentState_)
        currentState_->OnExitState();
    currentState_ = state;
    state->OnEnterState();

    // The panels open before the switch, enter callbacks' openings included.
    RefreshOpenList();
    const std::vector<PanelItem*> snapshot = openList_;
    auto inSnapshot = [&](const PanelItem* item) {
        return item && std::find(snapshot.begin(), snapshot.end(), item) != snapshot.end();
    };
    // A copy: a panel's open or close must not disturb the walk.
    const std::vector<engine::Ref<engine::GameObject>> statePanels = state->panels;
    // Only the differences are acted on. With A and B open and a state listing B and C, this loop
    // opens C, the next closes A, and B is neither reopened nor closed.
    for (const auto& panel : statePanels)
        if (panel && !inSnapshot(FindItem(panel.Get())))
            OpenPanel(*panel);
    for (PanelItem* item : snapshot) {
        const bool listed =
            std::find(statePanels.begin(), statePanels.end(), item->panel) != statePanels.end();
        // The record outlives its panel, so the reference is tested again before it is used.
        if (!listed && item->panel)
            ClosePanel(*item->panel);
    }
    // Moving each panel to the end in list order puts the last listed one front-most among its
    // siblings. Panels that stayed open are moved too. The sorting orders come after this, once
    // the sibling order is final.
    for (const auto& panel : statePanels)
        if (panel)
            panel->GetTransform().SetAsLastSibling();
    ApplySortingOrder();
}

ScreenState* ScreenManagerEx::StateForRegistration(const std::string& stateName) {
    ScreenState* state = FindState(stateName);
    if (!state)
        engine::Log::Error(core::Format("Unknown panel state {0}", stateName), this);
    return state;
}

void ScreenManagerEx::RegisterStateEvent(const std::string& stateName, const Callback& enter,
                                         const Callback& exit) {
    if (ScreenState* state = StateForRegistration(stateName)) {
        state->enterCallbacks.Add(enter);
        state->exitCallbacks.Add(exit);
    }
}

void ScreenManagerEx::UnregisterStateEvent(const std::string& stateName, const Callback& enter,
                                           const Callback& exit) {
    if (ScreenState* state = StateForRegistration(stateName)) {
        // An empty handler leaves that list alone, so a caller can take off just its enter or just
        // its exit callback.
        if (enter)
            state->enterCallbacks.Remove(enter);
        if (exit)
            state->exitCallbacks.Remove(exit);
    }
}

StateMemento ScreenManagerEx::GetStateMemento() const {
    StateMemento memento;
    memento.stateList = stateStack_.ToList();
    return memento;
}

void ScreenManagerEx::SetStateStackMemento(const StateMemento& memento) {
    // Entering the top of an empty list would enter a missing name.
    if (memento.stateList.empty()) {
        engine::Log::Warning("Invalid state memento: its state list is empty", this);
        return;
    }
    const std::vector<std::string> names = memento.stateList;
    stateStack_.Clear();
    for (const std::string& name : names)
        stateStack_.Push(name);
    // ChangeState pops the restored top and pushes it back, so the stack ends as it was saved.
    // Peek returns a copy, which keeps the name valid through that pop. Only the top state is
    // entered: after restoring Home, Shop the callbacks of Home do not run.
    ChangeState(stateStack_.Peek());
}

void ScreenManagerEx::RegisterMementoStateEvent(const std::string& stateName,
                                                const Callback& callback) {
    if (ScreenState* state = StateForRegistration(stateName))
        state->mementoCallbacks.Add(callback);
}

void ScreenManagerEx::UnregisterMementoStateEvent(const std::string& stateName,
                                                  const Callback& callback) {
    if (ScreenState* state = StateForRegistration(stateName); state && callback)
        state->mementoCallbacks.Remove(callback);
}

// Leaves the stack and the current state alone. SetStateStackMemento does not call this, so a
// caller that wants the memento callbacks has to ask for them separately.
void ScreenManagerEx::RestoreMementoState(const std::string& stateName) {
    if (const ScreenState* state = FindState(stateName))
        state->OnMementoState();
    else
        engine::Log::Warning(core::Format("Invalid state name {0}", stateName), this);
}

}  // namespace ui
