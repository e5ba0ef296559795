// The level handler base: the level's looped sound from Init to Release, and "Title" raised
// on each change of language while it is set up, never after Release or destruction.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "binding/BindingManager.h"
#include "data/config/DataManager.h"
#include "data/localization/Localization.h"
#include "engine/EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavBuilder.h"
#include "engine/runtime/Lifecycle.h"
#include "match/input/ALevelHandle.h"
#include "platform/audio/GameAudioManager.h"

namespace match::testing {
namespace {

class TitledLevel : public ALevelHandle {
public:
    std::vector<std::string> raised;
    void Heard(core::Reflected*, binding::PropertyName name) { raised.emplace_back(name.Text()); }
};

class LevelHandleTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data::Localization::ResetForTests();
        data::DataManager::ResetForTests();
        std::filesystem::create_directories(assets_.Path() / "Audio");
        std::ofstream(assets_.Path() / "Audio/Tone.wav", std::ios::binary)
            << engine::testing::WavBuilder(1, 16, 8000).Frames(800).Bytes();
        engine::GameObject& root = engine::GameObject::Create("GameAudioManager");
        root.SetActive(false);
        engine::GameObject& child = engine::GameObject::Create("LevelLoop");
        child.GetTransform().SetParent(&root.GetTransform());
        loop = &child.AddComponent<engine::AudioSource>();
        loop->SetPlayOnAwake(false);
        loop->SetClip(engine::Audio::LoadClip("Audio/Tone"));
        root.AddComponent<platform::GameAudioManager>();
        root.SetActive(true);

        level = &engine::GameObject::Create("Level").AddComponent<TitledLevel>();
        level->audioName = "LevelLoop";
        level->AddPropertyChanged({level, &TitledLevel::Heard});
        record = std::make_shared<data::LevelData>();
        record->LevelID = 7;
    }
    void TearDown() override {
        data::Localization::ResetForTests();
        data::DataManager::ResetForTests();
        binding::BindingManager::ResetForTests();
        EngineFixture::TearDown();
    }
    static void ChangeLanguage() { data::Localization::Instance().LanguageChanged().Raise(); }
    static std::size_t LanguageListeners() {
        return data::Localization::Instance().LanguageChanged().Count();
    }

    engine::AudioSource* loop = nullptr;
    TitledLevel* level = nullptr;
    std::shared_ptr<data::LevelData> record;
};

TEST_F(LevelHandleTest, InitPlaysTheLoopAndFollowsTheLanguageUntilRelease) {
    const std::size_t before = LanguageListeners();
    level->Init(record);
    EXPECT_EQ(level->curLevelData.get(), record.get());
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(loop->Loop());
    ChangeLanguage();
    EXPECT_EQ(level->raised, std::vector<std::string>{"Title"});

    level->Release();
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_EQ(LanguageListeners(), before);
    ChangeLanguage();
    EXPECT_EQ(level->raised.size(), 1u);
}

// Destroyed without Release, it leaves no listener on the process-wide text service.
TEST_F(LevelHandleTest, DestroyedItLeavesNoLanguageListener) {
    const std::size_t before = LanguageListeners();
    level->Init(record);
    level->Init(record);
    EXPECT_EQ(LanguageListeners(), before + 1) << "set up twice, subscribed once";
    engine::Lifecycle::DestroyImmediate(level->GetGameObject());
    EXPECT_EQ(LanguageListeners(), before);
    ChangeLanguage();
}

}  // namespace
}  // namespace match::testing
