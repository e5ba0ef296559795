/*
 * Walks a list of save versions from a requested one to the last, passing each step the one before
 * it. Only the starting step is loaded and only the final one is set up.
 */
#include "services/save/GameSaveManager.h"

#include <algorithm>
#include <string>

#include "core/Format.h"
#include "engine/system/Log.h"

namespace services {

bool GameSaveManager::UpdateSave(std::string_view versionString) {
    // Null entries are skipped here and in the loop, so `previous` is never null.
    const auto first = std::find_if(versionList.begin(), versionList.end(), [&](const auto& save) {
        return save && save->VersionString() == versionString;
    });
    if (first == versionList.end())
        return false;
    IGameSave* previous = first->get();
    previous->Load();
    // With versions 1, 2, 3 and a request for 2, this loads 2, updates 3 from 2 and sets up 3.
    for (auto next = first + 1; next != versionList.end(); ++next) {
        IGameSave* current = next->get();
        if (!current)
            continue;
        const std::string from = previous->VersionString();
        const std::string to = current->VersionString();
        if (!current->Update(*previous)) {
            engine::Log::Error(core::Format("Update save failed. from {0} to {1}", from, to));
            // Steps already updated are not rolled back, and Setup is not called.
            return false;
        }
        engine::Log::Info(core::Format("Update save files. from {0} to {1}", from, to));
        previous = current;
    }
    previous->Setup();
    return true;
}

}  // namespace services
