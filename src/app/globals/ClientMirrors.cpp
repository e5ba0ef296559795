#include "app/globals/ClientMirrors.h"

#include "app/login/StartLogin.h"

namespace app {

void CreateClientMirrors() {
    StartLogin::RunGlobalManagerHook();
}

void ClearClientMirrors() {
    // The mirrors live in the menus library and clear themselves there; nothing to do here
    // until it is linked.
}

}  // namespace app
