#pragma once

namespace services {

// Tears every process-wide piece of the game services down to its first-use state, in the
// order their links need: the server first (it holds raw links to the client facade and
// the storage), then the network core, the client facade, the save storage (its worker
// writes what is marked), the tables, the platform hooks and the server log's settings.
// For tests: every fixture that uses any of them calls this at set-up and tear-down.
void ResetServicesForTests();

}  // namespace services
