#pragma once

#include <string>

namespace services {

// One step of the save upgrade chain: a save version that knows how to load itself, to
// upgrade from the step before it and to set the result up.
class IGameSave {
public:
    virtual ~IGameSave() = default;

    virtual std::string VersionString() const = 0;
    virtual void Load() = 0;
    // Upgrades from the previous step; false when that is not possible.
    virtual bool Update(IGameSave& previous) = 0;
    virtual void Setup() = 0;
};

}  // namespace services
