#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/Random.h"
#include "match/Train.h"
#include "match/player/IPlayerResultReceiver.h"

namespace match::testing {

// Stands in for the HUD: records what the player's train reports.
class RecordingHud : public engine::Component, public IPlayerResultReceiver {
public:
    bool older = false;
    std::vector<std::string> reports;
    void OnPlayerWin() override { reports.push_back("win"); }
    void OnPlayerDefeat(Train& killer) override {
        reports.push_back("defeat " + killer.PlayerName);
    }
    bool IsOlderHud() const override { return older; }
};

// The shipped "Level" scene with the shipped trains, weapons and levels, loaded from the
// repository's assets folder, with a profile choosing the red train and the ram.
class LevelSceneFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterMatchSceneComponents();
        ResetSingletons();
        const std::filesystem::path root = RepositoryRoot();
        ASSERT_FALSE(root.empty()) << "no shipped assets found";
        engine::Paths::SetAssetsPath(root / "assets");
        TrainManager::SetNextLevelHook([this] { return std::optional<int32_t>(level); });
        TrainManager::SetProfileHook([] {
            return std::optional<TrainManager::Profile>(
                TrainManager::Profile{"Tester", "1001", "2001"});
        });
    }
    void TearDown() override {
        engine::Engine::Reset();
        ResetSingletons();
        EngineFixture::TearDown();
    }

    static void ResetSingletons() { ResetMatchSingletons(); }

    // Seeds the generator, loads the scene and runs its first frame. Unless `withHud`, the
    // shipped HUD and its canvas go before they start, so the test drives the match itself.
    void LoadLevel(uint32_t seed) {
        engine::Random::InitState(seed);
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Level")) << LogText();
        if (!withHud)
            for (engine::GameObject* root :
                 engine::SceneManager::Get().ActiveScene().GetRootGameObjects())
                if (root->Name() == "MainMenuViewModelLevel" || root->Name() == "HudCanvas")
                    engine::Lifecycle::DestroyImmediate(*root);
        manager = TrainManager::Instance();
        ASSERT_NE(manager, nullptr);
        Frame();
    }

    // Leaves the ready state as the HUD does.
    void Run() {
        manager->gameState = TrainManager::GameState::Run;
        core::EventManager::Instance().TriggerEvent(core::StartGameEvent{});
    }

    std::string LogText() const {
        std::string text;
        for (const engine::LogEntry& entry : log_.Entries())
            text += entry.message + "\n";
        return text;
    }

    int level = 1;
    bool withHud = false;
    TrainManager* manager = nullptr;
};

}  // namespace match::testing
