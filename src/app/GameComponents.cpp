#include "app/GameComponents.h"

#include "app/AppComponents.h"
#include "binding/BindingComponents.h"
#include "core/CoreComponents.h"
#include "match/MatchComponents.h"
#include "platform/PlatformComponents.h"
#include "services/host/HostComponents.h"
#include "services/save/SaveComponents.h"
#include "ui/UiShellComponents.h"
#include "ui/localization/LocalizationComponents.h"

namespace app {

void RegisterGameComponents() {
    core::RegisterCoreComponents();
    binding::RegisterBindingComponents();
    platform::RegisterPlatformComponents();
    services::RegisterSaveComponents();
    services::RegisterHostComponents();
    ui::RegisterUiShellComponents();
    app::RegisterAppComponents();
    ui::RegisterLocalizationComponents();
    match::RegisterMatchComponents();
}

}  // namespace app
