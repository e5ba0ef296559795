// Builds the audio manager the game ships (Prefabs/audio/GameAudioManager with the sounds
// under assets/Audio) and plays every sound the code names.
#include <gtest/gtest.h>

#include <string>

#include "PlatformFixture.h"
#include "binding/BindingManager.h"
#include "engine/ShippedAssets.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Paths.h"
#include "platform/audio/AudioName.h"
#include "platform/audio/GameAudioManager.h"

namespace {

using platform::AudioName;
using platform::GameAudioManager;

class ShippedAudioTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        binding::BindingManager::ResetForTests();
        engine::RegisterAudioComponents();
        const auto assets = engine::testing::ShippedAssetsFolder();
        ASSERT_FALSE(assets.empty());
        engine::Paths::SetAssetsPath(assets);
    }
    void TearDown() override {
        binding::BindingManager::ResetForTests();
        PlatformFixture::TearDown();
    }
};

TEST_F(ShippedAudioTest, TheTemplateCarriesEverySoundTheCodeNames) {
    engine::GameObject* original = engine::Assets::LoadTemplate("Prefabs/audio/GameAudioManager");
    ASSERT_NE(original, nullptr);
    auto& manager = *engine::Instantiate(*original).GetComponent<GameAudioManager>();
    Frame();

    for (std::string_view name : AudioName::All) {
        SCOPED_TRACE(std::string(name));
        ASSERT_NE(manager.Copies(name), nullptr);
        engine::AudioClip* clip = manager.GetAudioClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->BitsPerSample(), 16);
        EXPECT_GT(clip->Length(), 0.0f);
        EXPECT_LE(clip->Length(), 10.0f);
        manager.PlaySingleAudio(name, false);
        EXPECT_TRUE(manager.Copies(name)->front().audio->IsPlaying());
    }

    // The music lists and the pooled copies.
    ASSERT_EQ(manager.bgms.size(), 2u);
    EXPECT_EQ(manager.bgms[0]->GetGameObject().Name(), "MenuBgm_1");
    EXPECT_EQ(manager.bgms[1]->GetGameObject().Name(), "MenuBgm_2");
    ASSERT_EQ(manager.shopSounds.size(), 1u);
    EXPECT_EQ(manager.shopSounds[0]->GetGameObject().Name(), "ShopBgm_1");
    manager.PlayBgm();
    ASSERT_TRUE(manager.loopBgm);
    EXPECT_TRUE(manager.loopBgm->IsPlaying());
    manager.PlayMultipleAudio(AudioName::Coin, nullptr, false);
    EXPECT_EQ(manager.Copies(AudioName::Coin)->size(), 2u);  // the first copy still plays
    EXPECT_EQ(log_.Count(engine::LogType::Warning) + log_.Count(engine::LogType::Error), 0u);
}

}  // namespace
