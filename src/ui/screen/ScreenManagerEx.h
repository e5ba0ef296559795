#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/CallbackList.h"
#include "ui/screen/ListStack.h"
#include "ui/screen/PanelItem.h"
#include "ui/screen/ScreenState.h"
#include "ui/screen/StateMemento.h"

namespace ui {

// Owns the full-screen panels of a scene's UI and the named screen states that say which
// panels are shown together. Screens change by name: pushing a state opens its panels and
// closes every other open panel, popping returns to the state below. Panels open and close
// through their animator (bool "Open", a closed state tagged "Closed"), so a closing panel
// plays its animation before it is deactivated. After each change the open panels get
// sorting orders back to front through their sorting groups. Message boxes, the toast box
// and the loading box are panels here too; the message-box registry opens them by name.
class ScreenManagerEx : public engine::Component {
public:
    using Callback = CallbackList::Handler;

    // Scene data.
    std::string startState;
    std::vector<engine::Ref<engine::GameObject>> panels;
    std::vector<ScreenState> screenStates;
    float maxWaitTime = 10;  // seconds of scaled time a closing panel waits for "Closed"
    int panelOrderStep = 10;
    bool enableDebug = false;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("startState", &ScreenManagerEx::startState),
                               engine::Field("panels", &ScreenManagerEx::panels),
                               engine::Field("screenStates", &ScreenManagerEx::screenStates),
                               engine::Field("maxWaitTime", &ScreenManagerEx::maxWaitTime),
                               engine::Field("panelOrderStep", &ScreenManagerEx::panelOrderStep),
                               engine::Field("enableDebug", &ScreenManagerEx::enableDebug));
    }

    // The recorded manager while it lives, else the first one in the scene (then recorded);
    // nullptr, without a log, when there is none.
    static ScreenManagerEx* Instance();

    void Awake() override;
    void OnDestroy() override;

    // States.
    void PushState(const std::string& name);
    void PopState();
    void ChangeState(const std::string& name);
    std::string GetPeekStateName() const;
    int StateStackCount() const { return static_cast<int>(stateStack_.Count()); }
    const ScreenState* CurrentState() const { return currentState_; }
    const std::vector<std::string>& StateStack() const { return stateStack_.ToList(); }
    void RegisterStateEvent(const std::string& stateName, const Callback& enter,
                            const Callback& exit);
    void UnregisterStateEvent(const std::string& stateName, const Callback& enter,
                              const Callback& exit);

    // Panels by name (these re-sort the open panels).
    void OpenPanel(const std::string& name);
    void ClosePanel(const std::string& name);
    bool IsPanelOpened(const std::string& name);
    void TogglePanel(const std::string& name);
    // Panels by object (no re-sorting).
    void OpenPanel(engine::GameObject& panel) { EnablePanel(panel, true); }
    void ClosePanel(engine::GameObject& panel) { EnablePanel(panel, false); }
    bool IsPanelOpened(const engine::GameObject& panel);

    // The back key.
    bool CheckPanelSupportPhysicExit(const std::string& panelName);
    bool TryDoPhysicExit(const std::string& panelName);
    bool PhysicExitCurrentMenu();
    bool OnExecutePhysicExit();

    // Saved navigation.
    StateMemento GetStateMemento() const;
    void SetStateStackMemento(const StateMemento& memento);
    void RegisterMementoStateEvent(const std::string& stateName, const Callback& callback);
    void UnregisterMementoStateEvent(const std::string& stateName, const Callback& callback);
    void RestoreMementoState(const std::string& stateName);

    // The open panels as last rebuilt, back-most first.
    const std::vector<PanelItem*>& OpenList() const { return openList_; }
    void RefreshOpenList();
    void ApplySortingOrder();

private:
    ScreenState* FindState(std::string_view name);
    // The record of a live panel, found by its instance id (a new object at a dead panel's
    // address is not that panel); nullptr for none.
    PanelItem* FindItem(const engine::GameObject* panel);
    // The live panel of the name; nullptr when the name is unknown or its panel is gone.
    engine::GameObject* FindPanel(std::string_view name) const;
    void RegisterPanels();
    void RegisterStates();
    void DoChangeState(const std::string& name);
    void EnablePanel(engine::GameObject& panel, bool enable);
    // The name-based open and close: the panel, then the sorting orders.
    void EnablePanelByName(const std::string& name, bool enable);
    engine::Routine DisablePanel(engine::Ref<engine::GameObject> panel,
                                 engine::Ref<engine::Animator> animator);
    // The state's panel list, or nullptr (after the log) when the state is unknown.
    ScreenState* StateForRegistration(const std::string& stateName);

    static inline engine::Ref<ScreenManagerEx> instance_;

    ScreenState* currentState_ = nullptr;
    // Panels are scene objects that may be destroyed while the manager lives: the tables
    // hold handles and ids, never addresses.
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> panelNameDictionary_;
    std::unordered_map<std::string, ScreenState*> stateDictionary_;
    // One record per panel in the order of `panels`; never resized after creation, so the
    // open list can point into it.
    std::vector<std::unique_ptr<PanelItem>> panelItems_;
    std::unordered_map<int32_t, PanelItem*> panelItemDictionary_;  // by instance id
    std::vector<PanelItem*> openList_;
    ListStack<std::string> stateStack_;
};

}  // namespace ui
