#pragma once

namespace menus {

// Sets up the client mirrors of the player's documents in the order they need each other:
// the profile, the game state, the bag. Each installs the hooks the lower layers read it
// through. Mirrors already set up are left as they are.
void CreateClientMirrors();
// Undoes CreateClientMirrors, in the same order.
void ClearClientMirrors();
// Forgets the three mirrors (tests).
void ResetClientMirrorsForTests();

}  // namespace menus
