/*
 * Resolves the data folder from a replaceable source, or from the engine when none is set, and
 * remembers the first non-empty answer for later calls.
 */
#include "resources/PathTool.h"

#include "engine/system/Paths.h"

namespace resources {

namespace {

std::function<std::string()>& EnginePathSource() {
    static std::function<std::string()> source;
    return source;
}

}  // namespace

std::string PathTool::s_persistentDataPath;

std::string PathTool::GetPersistentDataPath() {
    if (!s_persistentDataPath.empty())
        return s_persistentDataPath;
    std::string path =
        EnginePathSource() ? EnginePathSource()() : engine::Paths::PersistentDataPath().string();
    if (path.empty())
        path = InternalGetPersistentDataPath();
    s_persistentDataPath = path;
    return path;
}

std::string PathTool::InternalGetPersistentDataPath() {
    return "";
}

std::string PathTool::GetPackageName() {
    return "";
}

void PathTool::SetEnginePathSourceForTests(std::function<std::string()> source) {
    EnginePathSource() = std::move(source);
    // Without this, a path cached from the previous source would still be returned.
    s_persistentDataPath.clear();
}

}  // namespace resources
