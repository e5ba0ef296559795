#pragma once

namespace app {

// Creates the client-side mirrors of the player's three documents (profile, game state,
// bag, in that order), which subscribe to the server's pushes. Called once, when the
// cross-scene globals are made. Until the menus library brings the mirrors it runs the
// start-up login's global-manager hook (StartLogin::SetGlobalManagerHook).
void CreateClientMirrors();
// Clears the three mirrors, in the same order.
void ClearClientMirrors();

}  // namespace app
