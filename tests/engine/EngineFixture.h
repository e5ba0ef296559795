#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "engine/system/TempFolder.h"

namespace engine::testing {

// A fresh engine with a manual clock, empty assets and data folders of its own and a log
// capture.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetAssetsPath(assets_.Path());
        Paths::SetPersistentDataPath(data_.Path());
        Settings::ResetForTests(data_.Path());
        Assets::Clear();
        Engine::Reset();
    }
    void TearDown() override {
        Engine::Reset();
        Assets::Clear();
        Settings::ResetForTests();
        Paths::ResetForTests();
    }

    // Writes a file under the test's assets folder, e.g. WriteAsset("Scenes/Menu.json", ...).
    void WriteAsset(const std::string& relative, const std::string& text) {
        auto path = assets_.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    void Frame(double seconds = 1.0 / 30.0) { Engine::Get().Step(seconds); }

    TempFolder assets_;
    TempFolder data_;  // the persistent data folder: saves, settings, the device id
    LogCapture log_;
};

// Writes every callback it receives, as "<object>:<callback>", into a shared journal.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    std::function<void()> onUpdate;

private:
    void Note(const char* what) {
        if (journal_)
            journal_->push_back(GetGameObject().Name() + ":" + what);
    }
    std::vector<std::string>* journal_;
};

}  // namespace engine::testing
