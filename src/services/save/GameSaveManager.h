#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "services/save/IGameSave.h"

namespace services {

// The save upgrade chain, oldest version first. The game creates it empty and adds nothing,
// so UpdateSave always answers false there.
class GameSaveManager {
public:
    std::vector<std::shared_ptr<IGameSave>> versionList;

    // Finds the step of `versionString`, loads it and upgrades through every later step in
    // order, then sets up the last step reached. A step that cannot upgrade logs the error
    // "Update save failed. from {0} to {1}" and gives false; each successful one logs
    // "Update save files. from {0} to {1}". False when no step has that version.
    bool UpdateSave(std::string_view versionString);
};

}  // namespace services
