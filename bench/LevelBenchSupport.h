// What the benchmarks of a level scene share: finding the repository, reading the assets
// with the scene's component types, and loading a fresh "Level" scene (level 1, a seeded
// generator) in a reset engine.
#pragma once

#include <filesystem>
#include <optional>

#include "binding/BindingComponents.h"
#include "binding/BindingManager.h"
#include "core/CoreComponents.h"
#include "data/config/DataManager.h"
#include "data/config/GameDataSet.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSetup.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Paths.h"
#include "engine/system/Random.h"
#include "match/MatchComponents.h"
#include "match/TrainManager.h"
#include "platform/PlatformComponents.h"
#include "ui/UiShellComponents.h"
#include "ui/localization/LocalizationComponents.h"

namespace levelbench {

// The repository folder holding the shipped assets and the test trains, found on the way up
// from the benchmark binary; empty when none.
inline std::filesystem::path RepositoryRoot() {
    std::error_code ec;
    for (std::filesystem::path dir = engine::Paths::ExecutableDir();; dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets" / "Prefabs" / "level", ec) &&
            std::filesystem::is_directory(dir / "tests" / "match" / "fixtures", ec))
            return dir;
        if (dir == dir.parent_path())
            return {};
    }
}

// Reads the assets from `folder` and registers every component type a level scene names.
inline void UseLevelAssets(const std::filesystem::path& folder) {
    engine::Paths::SetAssetsPath(folder);
    engine::Assets::Clear();
    core::RegisterCoreComponents();
    binding::RegisterBindingComponents();
    platform::RegisterPlatformComponents();
    ui::RegisterUiShellComponents();
    ui::RegisterLocalizationComponents();
    match::RegisterMatchComponents();
}

// After the benchmark: no engine, no cached assets, the default folders.
inline void ForgetLevelAssets() {
    engine::Engine::Reset();
    engine::Assets::Clear();
    engine::Paths::ResetForTests();
}

// A reset engine and tables, and the "Level" scene of the assets folder loaded on level 1.
inline void LoadFreshLevel() {
    engine::Engine::Reset();
    engine::SetUpEngine();
    data::GameDataSet::ResetForTests();
    data::DataManager::ResetForTests();
    binding::BindingManager::ResetForTests();
    match::TrainManager::SetNextLevelHook([] { return std::optional<int32_t>(1); });
    engine::Random::InitState(7);
    engine::SceneManager::Get().LoadScene("Level");
}

}  // namespace levelbench
