#include "engine/system/Paths.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "engine/system/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct PathsState {
    std::mutex mutex;
    std::optional<fs::path> dataOverride;
    std::optional<fs::path> assetsOverride;
    std::optional<fs::path> resolvedAssets;  // cached result of the executable-relative search
    std::optional<fs::path> streamingOverride;
};

PathsState& State() {
    static PathsState state;
    return state;
}

// An environment variable if it is set to an absolute path; relative values are ignored,
// as the XDG rules ask.
std::optional<fs::path> AbsoluteEnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
        return std::nullopt;
    }
    fs::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

fs::path DefaultDataPath() {
    if (auto xdg = AbsoluteEnvPath("XDG_DATA_HOME")) {
        return *xdg / "trainarena";
    }
    if (auto home = AbsoluteEnvPath("HOME")) {
        return *home / ".local" / "share" / "trainarena";
    }
    std::error_code ec;
    fs::path fallback = fs::temp_directory_path(ec) / "trainarena";
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; keeping data in " + fallback.string());
    return fallback;
}

bool IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

fs::path FindAssets() {
    const fs::path exeDir = Paths::ExecutableDir();
    const fs::path candidates[] = {
        exeDir / "assets",
        (exeDir / ".." / "share" / "trainarena" / "assets").lexically_normal(),
    };
    for (const fs::path& candidate : candidates) {
        if (IsDirectory(candidate)) {
            return candidate;
        }
    }
    Log::Error("Assets folder not found: looked for " + candidates[0].string() + " and " +
               candidates[1].string());
    return candidates[0];
}

}  // namespace

fs::path Paths::PersistentDataPath() {
    PathsState& state = State();
    fs::path path;
    {
        std::lock_guard lock(state.mutex);
        if (!state.dataOverride) {
            state.dataOverride = DefaultDataPath();
        }
        path = *state.dataOverride;
    }
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        fs::create_directories(path, ec);
        if (ec) {
            Log::Error("Cannot create the data folder " + path.string() + ": " + ec.message());
        }
    }
    return path;
}

void Paths::SetPersistentDataPath(fs::path path) {
    std::lock_guard lock(State().mutex);
    State().dataOverride = std::move(path);
}

fs::path Paths::AssetsPath() {
    PathsState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.assetsOverride) {
        return *state.assetsOverride;
    }
    if (!state.resolvedAssets) {
        state.resolvedAssets = FindAssets();
    }
    return *state.resolvedAssets;
}

void Paths::SetAssetsPath(fs::path path) {
    if (!IsDirectory(path)) {
        Log::Error("Assets folder " + path.string() + " does not exist");
    }
    std::lock_guard lock(State().mutex);
    State().assetsOverride = std::move(path);
}

fs::path Paths::StreamingAssetsPath() {
    {
        std::lock_guard lock(State().mutex);
        if (State().streamingOverride)
            return *State().streamingOverride;
    }
    return ExecutableDir() / "StreamingAssets";
}

void Paths::SetStreamingAssetsPath(fs::path path) {
    std::lock_guard lock(State().mutex);
    State().streamingOverride = std::move(path);
}

fs::path Paths::ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        return fs::current_path(ec);
    }
    return exe.parent_path();
}

void Paths::ResetForTests() {
    PathsState& state = State();
    std::lock_guard lock(state.mutex);
    state.dataOverride.reset();
    state.assetsOverride.reset();
    state.resolvedAssets.reset();
    state.streamingOverride.reset();
}

}  // namespace engine
