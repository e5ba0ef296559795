#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace ui {

class MessageBoxManager;
class ScreenManagerEx;

// Watches the back key (Escape): on its release, the home screen with no box open asks for
// the quit box; anywhere else the box on top, then the current screen, handle it.
class GameMenuCloseManager : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // Shows the quit box (through the hook the menus install).
    void GameExit();
    // Nothing: no advert is shown on the way out.
    void OpenExitGameAd() {}

private:
    // The managers taken at creation, found again when one is gone (a reloaded menu).
    ScreenManagerEx* Screens();
    MessageBoxManager* Boxes();

    engine::Ref<ScreenManagerEx> screenManagerEx_;
    engine::Ref<MessageBoxManager> boxManager_;
};

}  // namespace ui
