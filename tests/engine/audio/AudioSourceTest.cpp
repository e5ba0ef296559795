/*
 * Plays clips on audio sources and checks both their state and the events recorded by a headless
 * backend. Tests build sources through the fixture, move time with Frame(seconds), then compare
 * positions and the event list. The shared clip lasts exactly one second, so a position in seconds
 * is also the fraction of the clip played. Events pile up during a test, so a list expectation
 * names its whole history in order, settings changes included.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavBuilder.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::testing;

namespace {

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAudioComponents();
        // One second of sound at 100 frames per second.
        WriteAsset("Audio/Coin.wav", WavBuilder(1, 16, 100).Frames(100).Bytes());
        // The file has to be written before this load. The assert below ends a test before its
        // body runs if the clip is null, so the bodies can use coin_ unchecked.
        coin_ = Audio::LoadClip("Audio/Coin");
        ASSERT_NE(coin_, nullptr);
    }

    // A source on a new object, with the coin clip and play on awake off.
    AudioSource& Source(const std::string& name = "Speaker") {
        auto& source = GameObject::Create(name).AddComponent<AudioSource>();
        // With play on awake off, the first Play event in a test comes from the test's own call.
        source.SetPlayOnAwake(false);
        source.SetClip(coin_);
        return source;
    }

    // The recorded events as "Type source clip", global ones as "Type".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const AudioEvent& e : Audio::Headless()->Events()) {
            std::string line = EnumToString(e.type);
            if (!e.source.empty())
                line += " " + e.source + " " + e.clip;
            out.push_back(line);
        }
        return out;
    }

    // Not owned here. Tests compare it by address, which works because a scene naming the same
    // path gets the same clip object.
    AudioClip* coin_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(AudioSourceTest, PlaysInRealTimeAndStopsByItselfAtTheClipEnd) {
    AudioSource& source = Source();
    Time::SetTimeScale(0);  // sound ignores the time scale
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frame(0.25);
    Frame(0.5);
    EXPECT_NEAR(source.Time(), 0.75f, 1e-4f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Audio::PlayingSources(), std::vector<AudioSource*>{&source});

    // The position would be 0.25 + 0.5 + 0.3 = 1.05 s, past the one-second clip, so the source
    // stops during this frame and rewinds to 0.
    Frame(0.3);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_TRUE(Audio::PlayingSources().empty());
    EXPECT_EQ(Events(), (Lines{"Play Speaker Coin", "End Speaker Coin"}));
    // The End event keeps the position at the clip's end, 1.0 rather than 1.05, although the
    // source itself already reads 0.
    const AudioEvent& end = Audio::Headless()->Events().back();
    EXPECT_NEAR(end.position, 1.0, 1e-6);
    EXPECT_EQ(end.clipData, coin_);
    EXPECT_EQ(end.sourceId, source.InstanceId());
}

TEST_F(AudioSourceTest, PlaybackStartedDuringAFrameCountsFromTheNextFrame) {
    auto& host = GameObject::Create("Host").AddComponent<Recorder>();
    AudioSource& source = Source();
    // Play is called from inside the frame's update. The IsPlaying check keeps later updates from
    // calling it again.
    host.onUpdate = [&] {
        if (!source.IsPlaying())
            source.Play();
    };
    // The source starts within this frame, so none of its 0.5 s counts. Only the next frame moves
    // the position, to 0.5 rather than 1.0.
    Frame(0.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    host.onUpdate = nullptr;
    Frame(0.5);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndPitchChangesTheRate) {
    AudioSource& looped = Source("Loop");
    looped.SetLoop(true);
    AudioSource& fast = Source("Fast");
    // Pitch is set before either Play call, so its event comes first in the list below. SetLoop
    // records no event.
    fast.SetPitch(2);
    looped.Play();
    fast.Play();
    Frame(0.3);
    EXPECT_NEAR(fast.Time(), 0.6f, 1e-4f);
    // At pitch 2 this frame takes the fast source from 0.6 to 1.2, past the end, so it stops. The
    // looped one needs four frames to reach 1.2 and then wraps to 0.2 without an End event.
    Frame(0.3);
    Frame(0.3);
    Frame(0.3);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_NEAR(looped.Time(), 0.2f, 1e-4f);
    EXPECT_FALSE(fast.IsPlaying());
    EXPECT_EQ(Events(),
              (Lines{"Pitch Fast Coin", "Play Loop Coin", "Play Fast Coin", "End Fast Coin"}));
}

TEST_F(AudioSourceTest, PauseHoldsOneSourceAndTheGlobalPauseHoldsAllButTheExempt) {
    AudioSource& music = Source("Music");
    AudioSource& menu = Source("Menu");
    // The exemption concerns the global pause alone. Menu is never paused itself, so it runs
    // through all the frames below.
    menu.SetIgnoreListenerPause(true);
    music.Play();
    menu.Play();
    Frame(0.2);

    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.IsPaused());
    Frame(0.2);
    EXPECT_NEAR(music.Time(), 0.2f, 1e-4f);
    music.UnPause();
    Frame(0.1);
    EXPECT_NEAR(music.Time(), 0.3f, 1e-4f);

    // The global pause freezes the position but leaves IsPlaying true, unlike Pause on the source,
    // which makes it false. Menu goes on to 0.2 + 0.2 + 0.1 + 0.2 = 0.7.
    Audio::SetPaused(true);
    EXPECT_TRUE(Audio::Paused());
    Frame(0.2);
    EXPECT_NEAR(music.Time(), 0.3f, 1e-4f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(menu.Time(), 0.7f, 1e-4f);
    Audio::SetPaused(false);
    Frame(0.1);
    EXPECT_NEAR(music.Time(), 0.4f, 1e-4f);

    // Play on a paused source continues; Stop rewinds.
    music.Pause();
    // Resuming this way is recorded as Play, not UnPause, and the position stays at 0.4.
    music.Play();
    EXPECT_NEAR(music.Time(), 0.4f, 1e-4f);
    music.Stop();
    EXPECT_EQ(music.Time(), 0.0f);
    EXPECT_EQ(Events(), (Lines{"Play Music Coin", "Play Menu Coin", "Pause Music Coin",
                               "UnPause Music Coin", "GlobalPause", "GlobalResume",
                               "Pause Music Coin", "Play Music Coin", "Stop Music Coin"}));
}

TEST_F(AudioSourceTest, ApplicationPauseStopsTheClock) {
    AudioSource& source = Source();
    source.Play();
    // Pausing the engine also holds playback. The 0.3 s passed meanwhile is not made up later, so
    // the position after resuming is 0.3, not 0.6.
    Engine::Get().SetPaused(true);
    Frame(0.3);
    EXPECT_EQ(source.Time(), 0.0f);
    Engine::Get().SetPaused(false);
    Frame(0.3);
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, MuteAndVolumeChangesAreRecordedAndClamped) {
    AudioSource& source = Source();
    source.SetMute(true);
    source.SetMute(true);  // no change, nothing recorded
    source.SetVolume(0.25f);
    source.Play();
    // 7 is clamped to 1, which still differs from 0.25, so a second Volume event is recorded.
    source.SetVolume(7);
    Audio::SetVolume(0.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(Audio::Volume(), 0.5f);
    EXPECT_EQ(Events(), (Lines{"Mute Speaker Coin", "Volume Speaker Coin", "Play Speaker Coin",
                               "Volume Speaker Coin", "GlobalVolume"}));
    // A Play event carries the settings in force when it starts: events[2] is muted at volume
    // 0.25, even though both were set earlier. The global volume has its own event and leaves the
    // source's volume at 1.
    const auto& events = Audio::Headless()->Events();
    EXPECT_TRUE(events[0].mute);
    EXPECT_FLOAT_EQ(events[1].volume, 0.25f);
    EXPECT_TRUE(events[2].mute);
    EXPECT_FLOAT_EQ(events[2].volume, 0.25f);
    EXPECT_FLOAT_EQ(events[4].volume, 0.5f);
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheSourceUntilTheirEnd) {
    WriteAsset("Audio/Blip.wav", WavBuilder(2, 8, 10).Frames(2).Bytes());  // 0.2 s
    AudioClip* blip = Audio::LoadClip("Audio/Blip");
    ASSERT_NE(blip, nullptr);
    AudioSource& source = Source();
    // A one-shot leaves the source's own clip and IsPlaying alone, yet the source counts among the
    // playing ones until the sound ends.
    source.PlayOneShot(blip, 0.5f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), coin_);
    EXPECT_EQ(Audio::PlayingSources().size(), 1u);
    Frame(0.1);
    EXPECT_EQ(Audio::PlayingSources().size(), 1u);
    // 0.1 + 0.15 = 0.25 s is past the 0.2 s clip. The one-shot drops out without an End event, so
    // the list keeps its single line.
    Frame(0.15);
    EXPECT_TRUE(Audio::PlayingSources().empty());
    EXPECT_EQ(Events(), (Lines{"PlayOneShot Speaker Blip"}));
    EXPECT_FLOAT_EQ(Audio::Headless()->Events()[0].volumeScale, 0.5f);
}

TEST_F(AudioSourceTest, SceneSourcesPlayOnAwakeAndStopWhenDisabled) {
    // Bgm leaves out playOnAwake and so shows that it is on by default. Quiet turns it off and
    // must add no event.
    WriteAsset("Scenes/Room.json", R"({"objects": [
        {"name": "Bgm", "components": [{"type": "AudioSource", "fields": {
            "clip": "Audio/Coin", "loop": true, "volume": 0.5}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {
            "clip": "Audio/Coin", "playOnAwake": false}}]}]})");
    ASSERT_TRUE(SceneManager::Get().LoadScene("Room"));
    auto* bgm =
        SceneManager::Get().ActiveScene().GetRootGameObjects()[0]->GetComponent<AudioSource>();
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->Clip(), coin_);
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_TRUE(bgm->Loop());
    EXPECT_EQ(Events(), (Lines{"Play Bgm Coin"}));
    EXPECT_FLOAT_EQ(Audio::Headless()->Events()[0].volume, 0.5f);

    // A copy keeps the clip and settings and plays on its own wake-up.
    AudioSource& copy = Instantiate(*bgm);
    EXPECT_EQ(copy.Clip(), coin_);
    EXPECT_TRUE(copy.IsPlaying());

    // Deactivating the object stops the sound, and activating it again counts as a new wake-up, so
    // play on awake starts it once more.
    bgm->GetGameObject().SetActive(false);
    EXPECT_FALSE(bgm->IsPlaying());
    bgm->GetGameObject().SetActive(true);
    EXPECT_TRUE(bgm->IsPlaying());
    // The second Play line belongs to the copy, which reports the same object name as its
    // original.
    EXPECT_EQ(Events(),
              (Lines{"Play Bgm Coin", "Play Bgm Coin", "Stop Bgm Coin", "Play Bgm Coin"}));
}

TEST_F(AudioSourceTest, SceneWithAMissingClipIsAFileError) {
    WriteAsset("Scenes/Broken.json", R"({"objects": [
        {"name": "Bgm", "components": [{"type": "AudioSource", "fields": {"clip": "Audio/Nope"}}]}]})");
    // One unresolved clip fails the whole load. The log has to name both the scene file and the
    // clip path, so that the bad reference can be found.
    EXPECT_FALSE(SceneManager::Get().LoadScene("Broken"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "Scenes/Broken.json"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "audio clip \"Audio/Nope\" is missing"));
}

TEST_F(AudioSourceTest, EngineResetStartsTheSoundStateOver) {
    Source().Play();
    Audio::SetPaused(true);
    Audio::SetVolume(0.2f);
    // The reset has to undo the global pause, the global volume and the recorded events, or one
    // run's sound state would leak into the next. Headless() is asked for afresh afterwards
    // instead of keeping an older pointer.
    Engine::Reset();
    EXPECT_FALSE(Audio::Paused());
    EXPECT_EQ(Audio::Volume(), 1.0f);
    EXPECT_TRUE(Audio::Headless()->Events().empty());
    EXPECT_TRUE(Audio::PlayingSources().empty());
}

}  // namespace
