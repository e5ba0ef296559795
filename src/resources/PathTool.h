#pragma once

#include <functional>
#include <string>

namespace resources {

// Finds the application's persistent data folder: the engine's, else the platform's
// external-storage folder of the application (there is none on the desktop, so the
// fallbacks give "").
class PathTool {
public:
    // Cached once found; an empty result is not kept, so the next call tries again.
    static std::string GetPersistentDataPath();
    static std::string InternalGetPersistentDataPath();
    static std::string GetPackageName();

    // Tests stand in for the engine's folder (an empty function restores it) and clear the
    // cache.
    static void SetEnginePathSourceForTests(std::function<std::string()> source);

private:
    static std::string s_persistentDataPath;
};

}  // namespace resources
