#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files. All functions are safe to call from any thread.
class Paths {
public:
    // The writable data folder (settings, device id, saves). Chosen by SetPersistentDataPath
    // (the app's --data-dir option), else $XDG_DATA_HOME/trainarena, else
    // $HOME/.local/share/trainarena. Created when asked for if it does not exist yet.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // The read-only shipped assets. Chosen by SetAssetsPath, else the folder "assets" next
    // to the running executable, else ../share/trainarena/assets from the executable's
    // folder. If none exists an error is logged once and the first candidate is returned.
    static std::filesystem::path AssetsPath();
    static void SetAssetsPath(std::filesystem::path path);

    // Files shipped beside the executable for the game to read as they are (the bundles a
    // build ships): the folder "StreamingAssets" next to the executable, unless
    // SetStreamingAssetsPath chose another. It need not exist.
    static std::filesystem::path StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::filesystem::path path);

    // The folder of the running executable (from /proc/self/exe), or the current folder
    // if that cannot be read.
    static std::filesystem::path ExecutableDir();

    // Forgets the overrides and the cached assets folder.
    static void ResetForTests();
};

}  // namespace engine
