#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "binding/BindingManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "platform/PlatformHooks.h"
#include "platform/audio/AudioAutoPlayer.h"
#include "platform/audio/AudioName.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/GameAudioManager.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::LogType;
using engine::Settings;
using platform::GameAudioManager;

struct AudioLayout {
    bool withTemplate = true;
    std::vector<std::string> extraChildren;  // more sound children, after the usual ones
    bool childWithoutSource = false;
};

AudioLayout Layout(bool withTemplate, std::vector<std::string> extraChildren = {},
                   bool childWithoutSource = false) {
    return AudioLayout{withTemplate, std::move(extraChildren), childWithoutSource};
}

// A manager laid out as the shipped template: one child per sound, two menu tracks and a
// shop track, an inactive copy template.
class GameAudioManagerTest : public platformtest::PlatformFixture {
public:
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        binding::BindingManager::ResetForTests();
        engine::Random::InitState(3);
        std::filesystem::create_directories(assets_.Path() / "Audio");
        // Effects last one second, music ten.
        std::ofstream(assets_.Path() / "Audio/Tone.wav", std::ios::binary)
            << engine::testing::WavBuilder(1, 16, 8000).Frames(8000).Bytes();
        std::ofstream(assets_.Path() / "Audio/Music.wav", std::ios::binary)
            << engine::testing::WavBuilder(1, 16, 8000).Frames(80000).Bytes();
    }
    void TearDown() override {
        binding::BindingManager::ResetForTests();
        PlatformFixture::TearDown();
    }

public:
    GameAudioManager& Build(const AudioLayout& layout = AudioLayout()) {
        GameObject& root = GameObject::Create("GameAudioManager");
        root.SetActive(false);
        std::vector<std::string> names = {"Coin", "Win", "MenuBgm_1", "MenuBgm_2", "ShopBgm_1"};
        names.insert(names.end(), layout.extraChildren.begin(), layout.extraChildren.end());
        for (const std::string& name : names)
            Sound(root, name);
        if (layout.childWithoutSource)
            GameObject::Create("Silent").GetTransform().SetParent(&root.GetTransform());
        auto& manager = root.AddComponent<GameAudioManager>();
        manager.bgms = {Child(root, "MenuBgm_1"), Child(root, "MenuBgm_2")};
        manager.shopSounds = {Child(root, "ShopBgm_1")};
        if (layout.withTemplate) {
            GameObject& copy = GameObject::Create("AudioCopy");
            copy.AddComponent<AudioSource>().SetPlayOnAwake(false);
            copy.SetActive(false);
            manager.copyTemplate = &copy;
        }
        root.SetActive(true);
        return manager;
    }

    static AudioSource& Sound(GameObject& root, const std::string& name) {
        GameObject& child = GameObject::Create(name);
        child.GetTransform().SetParent(&root.GetTransform());
        auto& source = child.AddComponent<AudioSource>();
        const bool music = name.find("Bgm") != std::string::npos;
        source.SetClip(engine::Audio::LoadClip(music ? "Audio/Music" : "Audio/Tone"));
        return source;
    }
    static AudioSource* Child(GameObject& root, const std::string& name) {
        engine::Transform* child = root.GetTransform().Find(name);
        return child ? child->GetGameObject().GetComponent<AudioSource>() : nullptr;
    }
    static AudioSource& First(GameAudioManager& manager, const std::string& name) {
        return *manager.Copies(name)->front().audio;
    }
    static int Playing(GameAudioManager& manager, const std::string& name) {
        int count = 0;
        for (const auto& unit : *manager.Copies(name))
            count += unit.audio->IsPlaying() ? 1 : 0;
        return count;
    }
};

// --- The behaviours of the manager, one row each ---

class GameAudioManagerCases;

struct AudioCase {
    std::string name;
    AudioLayout layout;
    std::function<void(GameAudioManagerCases&, GameAudioManager&)> run;
};

class GameAudioManagerCases : public GameAudioManagerTest,
                              public ::testing::WithParamInterface<AudioCase> {
public:
    void Step(double seconds) { Frame(seconds); }
    engine::LogCapture& Log() { return log_; }
};

TEST_P(GameAudioManagerCases, Behaves) {
    GameAudioManager& manager = Build(GetParam().layout);
    Frame();
    GetParam().run(*this, manager);
}

using T = GameAudioManagerCases;

const AudioCase audioCases[] = {
    {"NoStoredSwitchesComeUpOnAndAreStoredAsOne",
     {},
     [](T&, GameAudioManager& m) {
         EXPECT_TRUE(m.SoundSwitch());
         EXPECT_TRUE(m.EffectSwitch());
         EXPECT_EQ(Settings::GetInt("SoundSwitch", -1), 1);
         EXPECT_EQ(Settings::GetInt("EffectSwitch", -1), 1);
     }},
    {"CoinElevenTimesPlaysTenCopiesThenReusesTheLastIdleOne",
     {},
     [](T& t, GameAudioManager& m) {
         GameObject& owner = GameObject::Create("Train");
         for (int i = 0; i < 11; ++i)
             m.PlayMultipleAudio("Coin", &owner, false);
         ASSERT_EQ(m.Copies("Coin")->size(), 10u);
         EXPECT_EQ(t.Playing(m, "Coin"), 10);
         t.Step(1.5);  // every clip has ended
         EXPECT_EQ(t.Playing(m, "Coin"), 0);
         m.PlayMultipleAudio("Coin", &owner, false);
         EXPECT_EQ(m.Copies("Coin")->size(), 10u);
         EXPECT_TRUE(m.Copies("Coin")->back().audio->IsPlaying());
         EXPECT_EQ(t.Playing(m, "Coin"), 1);
         // Each clone sits under the sound it copies and carries its clip.
         const auto& clone = m.Copies("Coin")->back();
         EXPECT_EQ(clone.audio->GetGameObject().Name(), "Coin");
         EXPECT_EQ(clone.audio->Clip(), t.First(m, "Coin").Clip());
     }},
    {"MusicOffEffectsOnWinIsHeardPooledCoinIsNot",
     {},
     [](T& t, GameAudioManager& m) {
         m.SetSoundSwitchProperty(false);
         EXPECT_EQ(Settings::GetInt("SoundSwitch", -1), 0);
         m.PlaySingleAudio("Win", false);
         EXPECT_TRUE(t.First(m, "Win").IsPlaying());
         EXPECT_FALSE(t.First(m, "Win").Mute());
         m.PlayMultipleAudio("Coin", nullptr, false);
         EXPECT_EQ(t.Playing(m, "Coin"), 0);
     }},
    {"SingleLoopOnAPlayingSoundChangesNothing",
     {},
     [](T& t, GameAudioManager& m) {
         m.PlaySingleLoopAudio("Win", false);
         AudioSource& win = t.First(m, "Win");
         EXPECT_TRUE(win.Loop());
         win.SetVolume(0.3f);
         t.Step(0.4);
         m.PlaySingleLoopAudio("Win", false);
         EXPECT_FLOAT_EQ(win.Volume(), 0.3f);
         EXPECT_NEAR(win.Time(), 0.4f, 1e-4);
     }},
    {"FadeBgmMidFadeAndToTheCurrentMusicAreIgnored",
     {},
     [](T& t, GameAudioManager& m) {
         m.FadeBgm(2, "MenuBgm_1");
         t.Step(0.5);
         m.FadeBgm(2, "MenuBgm_2");  // the first change is still fading in
         EXPECT_FALSE(t.First(m, "MenuBgm_2").IsPlaying());
         t.Step(2);
         EXPECT_EQ(m.PendingBgm(), nullptr);
         m.FadeBgm(2, "MenuBgm_1");  // already the music
         EXPECT_EQ(m.PendingBgm(), nullptr);
         EXPECT_EQ(m.loopBgm.Get(), &t.First(m, "MenuBgm_1"));
     }},
    {"AMusicChangeCutShortByDisablingIsMadeAtOnceAndLaterChangesStillFade",
     {},
     [](T& t, GameAudioManager& m) {
         m.FadeBgm(2, "MenuBgm_1");
         t.Step(2.5);
         m.FadeBgm(2, "MenuBgm_2");
         t.Step(0.5);
         m.GetGameObject().SetActive(false);  // mid cross-fade
         EXPECT_EQ(m.PendingBgm(), nullptr);
         EXPECT_EQ(m.loopBgm.Get(), &t.First(m, "MenuBgm_2"));
         EXPECT_FLOAT_EQ(t.First(m, "MenuBgm_2").Volume(), 0.5f);
         m.GetGameObject().SetActive(true);
         EXPECT_TRUE(t.First(m, "MenuBgm_2").IsPlaying());
         EXPECT_FALSE(t.First(m, "MenuBgm_1").IsPlaying());
         m.FadeBgm(2, "MenuBgm_1");
         EXPECT_EQ(m.PendingBgm(), &t.First(m, "MenuBgm_1")) << "the next change is taken";
     }},
    {"AdMuteThenOpenWithMusicOffAndEffectsOnRestoresTheSwitches",
     {},
     [](T& t, GameAudioManager& m) {
         m.PlaySingleLoopAudio("MenuBgm_1", true);
         m.SetSoundSwitchProperty(false);
         m.ADMuteAllAudio();
         EXPECT_TRUE(t.First(m, "Win").Mute());
         EXPECT_TRUE(t.First(m, "Coin").Mute());
         EXPECT_FALSE(m.SoundSwitch());
         m.ADOpenAllAudio();
         EXPECT_TRUE(t.First(m, "MenuBgm_1").Mute());
         EXPECT_FALSE(t.First(m, "Win").Mute());
         EXPECT_FALSE(t.First(m, "Coin").Mute());
     }},
    {"ASecondChildOfARegisteredNameIsNeverPlayed", Layout(true, {"Win"}),
     [](T&, GameAudioManager& m) {
         ASSERT_EQ(m.Copies("Win")->size(), 1u);
         AudioSource* second =
             m.GetTransform().GetChild(5)->GetGameObject().GetComponent<AudioSource>();
         m.PlaySingleAudio("Win", false);
         EXPECT_FALSE(second->IsPlaying());
         EXPECT_NE(second, &*m.Copies("Win")->front().audio);
     }},
    {"EffectSwitchOffMutesEveryCopyButTheMusicAndNewCopiesStayMuted",
     {},
     [](T& t, GameAudioManager& m) {
         m.PlaySingleLoopAudio("MenuBgm_1", true);
         m.PlayMultipleAudio("Coin", nullptr, false);
         m.SetEffectSwitchProperty(false);
         EXPECT_TRUE(t.First(m, "Coin").Mute());
         EXPECT_FALSE(t.First(m, "MenuBgm_1").Mute());
         m.PlayMultipleAudio("Coin", nullptr, false);  // the first copy is busy: a clone
         ASSERT_EQ(m.Copies("Coin")->size(), 2u);
         EXPECT_TRUE(m.Copies("Coin")->back().audio->Mute());
     }},
    {"StopMultipleStopsOnlyTheOwnersCopies",
     {},
     [](T& t, GameAudioManager& m) {
         GameObject& a = GameObject::Create("A");
         GameObject& b = GameObject::Create("B");
         m.PlayMultipleAudio("Coin", &a, false);
         m.PlayMultipleAudio("Coin", &b, false);
         m.StopMultipleAudio("Coin", &a);
         EXPECT_EQ(t.Playing(m, "Coin"), 1);
         EXPECT_TRUE(m.Copies("Coin")->back().audio->IsPlaying());
     }},
    {"EmptyAndUnknownNamesDoNothing",
     {},
     [](T& t, GameAudioManager& m) {
         m.PlaySingleAudio("", false);
         m.PlaySingleAudio("Nope", true);
         m.PlayMultipleAudio("Nope", nullptr, false);
         m.FadeBgm(1, "Nope");
         EXPECT_FALSE(m.loopBgm);
         EXPECT_EQ(t.Log().Count(LogType::Warning), 0u);
     }},
    {"RandomMenuMusicThenShopMusicCrossFades",
     {},
     [](T& t, GameAudioManager& m) {
         m.PlayBgm();
         ASSERT_TRUE(m.loopBgm);
         AudioSource* menu = m.loopBgm.Get();
         EXPECT_TRUE(menu->IsPlaying());
         EXPECT_FALSE(menu->Loop());
         m.PlayBgm();  // the music is one of the menu tracks already
         EXPECT_EQ(m.loopBgm.Get(), menu);
         m.PlayShopBgm();
         AudioSource& shop = t.First(m, "ShopBgm_1");
         EXPECT_EQ(m.loopBgm.Get(), &shop);
         EXPECT_TRUE(shop.IsPlaying());
         EXPECT_EQ(m.RangeBgms().size(), 1u);
         t.Step(1.5);
         EXPECT_NEAR(menu->Volume(), 0.25f, 1e-4);  // half way through the 3 s cross-fade
     }},
    {"BackCommandClosesTheCurrentBox",
     {},
     [](T&, GameAudioManager& m) {
         int closed = 0;
         platform::PlatformHooks::SetCloseCurrentMessageBoxHook([&] { ++closed; });
         ASSERT_TRUE(m.BackCommand());
         m.BackCommand()->Execute();
         EXPECT_EQ(closed, 1);
         auto source =
             binding::BindingManager::Instance().GetSource(std::string("GameAudioManager"));
         EXPECT_EQ(source.As<GameAudioManager>(), &m);
     }},
    {"SwitchCommandsInvertAndStore",
     {},
     [](T&, GameAudioManager& m) {
         m.SoundSwitchCommand()->Execute();
         m.EffectSwitchCommand()->Execute();
         EXPECT_FALSE(m.SoundSwitch());
         EXPECT_FALSE(m.EffectSwitch());
         EXPECT_TRUE(m.IsSoundMute());
         EXPECT_EQ(Settings::GetInt("EffectSwitch", -1), 0);
     }},
    // Mends.
    {"AChildWithoutAnAudioSourceIsSkippedWithAWarning", Layout(true, {}, true),
     [](T& t, GameAudioManager& m) {
         EXPECT_EQ(m.Copies("Silent"), nullptr);
         EXPECT_TRUE(t.Log().Contains(LogType::Warning, "Silent"));
         m.PlaySingleAudio("Silent", false);
         m.PlaySingleAudio("Win", false);
         EXPECT_TRUE(t.First(m, "Win").IsPlaying());
     }},
    {"GetAudioClipOfAnUnknownNameIsNone",
     {},
     [](T& t, GameAudioManager& m) {
         EXPECT_EQ(m.GetAudioClip("Nope"), nullptr);
         EXPECT_EQ(m.GetAudioClip("Win"), t.First(m, "Win").Clip());
     }},
    {"WithoutACopyTemplatePooledPlayUsesTheCopiesThereAre", Layout(false),
     [](T& t, GameAudioManager& m) {
         m.PlayMultipleAudio("Coin", nullptr, false);
         m.PlayMultipleAudio("Coin", nullptr, false);
         EXPECT_EQ(m.Copies("Coin")->size(), 1u);
         EXPECT_EQ(t.Playing(m, "Coin"), 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Audio, GameAudioManagerCases, ::testing::ValuesIn(audioCases),
                         [](const auto& info) { return info.param.name; });

// --- Fade volumes at set times (real time, quarter-second frames, time scale 0.5) ---

struct FadeRow {
    double after;  // seconds of real time since the fade began
    float volume;
};

class GameAudioFadeTest : public GameAudioManagerTest {
protected:
    // Runs frames until each row's time has passed since now and checks the volume then.
    void ExpectVolumes(const AudioSource& source, std::initializer_list<FadeRow> rows,
                       const char* fade) {
        const double begin = engine::Time::RealtimeSinceStartup();
        for (const FadeRow& row : rows) {
            while (engine::Time::RealtimeSinceStartup() - begin < row.after - 1e-6)
                Frame(0.25);
            EXPECT_NEAR(source.Volume(), row.volume, 1e-4) << fade << " after " << row.after;
        }
    }
};

TEST_F(GameAudioFadeTest, FadesFollowRealTime) {
    GameAudioManager& m = Build();
    Frame();
    engine::Time::SetTimeScale(0.5f);  // fades count real seconds; waits count scaled ones

    // Without music, FadeBgm fades MenuBgm_1 in to the sound volume (0.5) over 2 s.
    m.FadeBgm(2, "MenuBgm_1");
    AudioSource& first = First(m, "MenuBgm_1");
    ExpectVolumes(first, {{0, 0}, {0.5, 0.125f}, {1, 0.25f}, {1.5, 0.375f}, {2, 0.5f}}, "fade in");
    EXPECT_EQ(m.PendingBgm(), nullptr);

    // To MenuBgm_2: the old music fades out over 2 s and stops; the new one holds the old
    // one's volume and becomes the music at the end.
    m.FadeBgm(2, "MenuBgm_2");
    AudioSource& second = First(m, "MenuBgm_2");
    EXPECT_EQ(m.PendingBgm(), &second);
    ExpectVolumes(first, {{0.5, 0.375f}, {1, 0.25f}, {1.5, 0.125f}}, "cross-fade");
    EXPECT_NEAR(second.Volume(), 0.5f, 1e-4);
    EXPECT_TRUE(first.IsPlaying());
    ExpectVolumes(first, {{0.5, 0}}, "cross-fade end");
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(m.loopBgm.Get(), &second);
    EXPECT_EQ(m.PendingBgm(), nullptr);

    // FadeOutInAudio on an effect (volume 1): down to 0.2 over 1 s, a wait of 1 scaled
    // second (2 s real), back up to the effect volume over 1 s.
    m.PlaySingleAudio("Win", false);
    m.FadeOutInAudio(1, 1, 1, 0.2f, "Win");
    ExpectVolumes(First(m, "Win"),
                  {{0.5, 0.6f}, {1, 0.2f}, {2.5, 0.2f}, {3, 0.2f}, {3.5, 0.6f}, {4, 1}},
                  "out and in");

    // FadeOutBgm: the music fades out over 2 s and stops.
    m.FadeOutBgm();
    ExpectVolumes(second, {{1, 0.25f}, {2, 0}}, "fade out");
    EXPECT_FALSE(second.IsPlaying());
}

// --- The two scene players ---

TEST_F(GameAudioManagerTest, ScenePlayersPlayThroughTheManager) {
    GameAudioManager& m = Build();
    Frame();

    GameObject& looping = GameObject::Create("Engine hum");
    looping.SetActive(false);
    looping.AddComponent<platform::AudioAutoPlayer>().audioName = "Win";
    looping.SetActive(true);
    EXPECT_TRUE(First(m, "Win").IsPlaying());
    EXPECT_TRUE(First(m, "Win").Loop());
    looping.SetActive(false);
    EXPECT_FALSE(First(m, "Win").IsPlaying());

    GameObject& buttonObject = GameObject::CreateUI("Buy");
    buttonObject.SetActive(false);
    auto& button = buttonObject.AddComponent<engine::Button>();
    auto& player = buttonObject.AddComponent<platform::AudioPlayer>();
    player.audioName = "Coin";
    player.disabledAudioName = "Win";
    buttonObject.SetActive(true);
    button.onClick.Invoke();
    EXPECT_TRUE(First(m, "Coin").IsPlaying());
    button.SetInteractable(false);
    player.OnClick();
    EXPECT_TRUE(First(m, "Win").IsPlaying());
}

TEST_F(GameAudioManagerTest, StoredSwitchesComeBackAsStored) {
    Settings::SetInt("SoundSwitch", 0);
    Settings::SetInt("EffectSwitch", 7);
    GameAudioManager& m = Build();
    // Enabled again with music set, the manager plays it under the stored switch.
    m.GetGameObject().SetActive(false);
    m.loopBgm = Child(m.GetGameObject(), "MenuBgm_1");
    m.GetGameObject().SetActive(true);
    EXPECT_FALSE(m.SoundSwitch());
    EXPECT_TRUE(m.EffectSwitch());
    EXPECT_EQ(Settings::GetInt("EffectSwitch"), 1);
    EXPECT_TRUE(m.loopBgm->IsPlaying());
    EXPECT_TRUE(m.loopBgm->Mute());
    EXPECT_TRUE(m.UpdateSoundSetting());
}

TEST_F(GameAudioManagerTest, InstanceFollowsTheLiveManager) {
    EXPECT_EQ(GameAudioManager::Instance(), nullptr);
    GameAudioManager& m = Build();
    EXPECT_EQ(GameAudioManager::Instance(), &m);
    Frame();
    engine::Lifecycle::DestroyImmediate(m.GetGameObject());
    EXPECT_EQ(GameAudioManager::Instance(), nullptr);
    EXPECT_FALSE(binding::BindingManager::Instance().GetSource(std::string("GameAudioManager")));
}

}  // namespace
