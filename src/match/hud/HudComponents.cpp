/*
 * Registers two scene components under text names, one of them with methods that can be called by
 * name.
 */
#include "match/hud/HudComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "match/hud/MainMenuViewModelBuild.h"
#include "match/hud/MainMenuViewModelLevel.h"

namespace match {

void RegisterHudComponents() {
    // The static's initializer runs on the first call only, so later calls register nothing again.
    static const bool registered = [] {
        using engine::ComponentRegistry;
        // A registered name may differ from its method: PurchaseSuccess calls
        // PurchaseSuccessByName.
        ComponentRegistry::Register<MainMenuViewModelLevel>("MainMenuViewModelLevel")
            .Method("SendClickPurchase", &MainMenuViewModelLevel::SendClickPurchase)
            .Method("PurchaseSuccess", &MainMenuViewModelLevel::PurchaseSuccessByName)
            .Method("PurchaseFail", &MainMenuViewModelLevel::PurchaseFailByName)
            .Method("FlyGoldFinishHandle", &MainMenuViewModelLevel::FlyGoldFinishHandle);
        ComponentRegistry::Register<MainMenuViewModelBuild>("MainMenuViewModelBuild");
        return true;
    }();
    (void)registered;
}

}  // namespace match
