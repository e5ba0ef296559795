/*
 * Drives the particle helpers on a real scene object, "Fx", with a child system, "Sparks", and
 * watches whether they play, emit, hold particles and are active. The fixture builds both stopped
 * and empty before each test, so whatever runs later was started by the call under test. Time
 * moves only through Frame, which lets the tests place their checks just before and after a
 * scheduled hide or start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreComponents.h"
#include "core/ParticleHelper.h"
#include "core/ParticlePlayer.h"
#include "core/ParticleSmoothStop.h"
#include "core/ParticleSystemPlayHelper.h"
#include "engine/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

using namespace core;

namespace {

// Counts the "Init" messages its object receives.
class InitCounter : public engine::Component {
public:
    void Init() { ++inits; }
    int inits = 0;
};

class ParticlePlayerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterParticleComponents();
        RegisterCoreComponents();
        // SetUp runs before each test, but a static local is initialised once per process, so the
        // component is registered a single time. This has to happen before AddComponent uses it
        // below.
        static const bool registered = [] {
            engine::ComponentRegistry::Register<InitCounter>("ParticleInitCounter")
                .Method("Init", &InitCounter::Init);
            return true;
        }();
        (void)registered;
        fxObject_ = &engine::GameObject::Create("Fx");
        fx_ = &AddEmitter(*fxObject_);
        auto& child = engine::GameObject::Create("Sparks");
        // Being a child of Fx is what lets a call made on Fx reach this system too.
        child.GetTransform().SetParent(&fxObject_->GetTransform());
        child_ = &AddEmitter(child);
        counter_ = &fxObject_->AddComponent<InitCounter>();
    }

    static engine::ParticleSystem& AddEmitter(engine::GameObject& go) {
        auto& ps = go.AddComponent<engine::ParticleSystem>();
        ps.main.loop = true;
        ps.main.playOnAwake = false;
        ps.emission.rateOverTime = 50;
        ps.Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);  // it woke playing
        return ps;
    }

    engine::GameObject* fxObject_ = nullptr;
    engine::ParticleSystem* fx_ = nullptr;
    engine::ParticleSystem* child_ = nullptr;
    InitCounter* counter_ = nullptr;
};

TEST_F(ParticlePlayerTest, PlayAndStopReachTheSystemAndItsChildren) {
    fxObject_->SetActive(false);
    ParticlePlayer::PlayFx(fx_);
    EXPECT_EQ(counter_->inits, 0);  // inactive: no "Init"
    EXPECT_TRUE(fxObject_->ActiveSelf());
    EXPECT_TRUE(fx_->IsPlaying());
    EXPECT_TRUE(child_->IsPlaying());

    // Particles appear only once time passes. Without some here, the count of 0 after the restart
    // would prove nothing.
    Frame();
    ASSERT_GT(fx_->ParticleCount(), 0);
    ParticlePlayer::PlayFx(fx_);  // active: "Init" first, then a restart from no particles
    EXPECT_EQ(counter_->inits, 1);
    EXPECT_EQ(fx_->ParticleCount(), 0);

    ParticlePlayer::StopFx(fx_);
    EXPECT_FALSE(fxObject_->ActiveSelf());
    EXPECT_FALSE(fx_->IsPlaying());
    EXPECT_FALSE(child_->IsPlaying());

    // The cast gives the null pointer a type, which selects the overload to call.
    ParticlePlayer::PlayFx(static_cast<engine::ParticleSystem*>(nullptr));  // ignored
    ParticlePlayer::StopFx(static_cast<engine::GameObject*>(nullptr));
}

TEST_F(ParticlePlayerTest, HelperClearsOnlyWhenAsked) {
    ParticleHelper::PlayFx(fx_, true);
    Frame();
    const int emitted = fx_->ParticleCount();
    ASSERT_GT(emitted, 0);
    // No frame runs between this call and the check, so an equal count means that nothing was
    // cleared and nothing new was emitted.
    ParticleHelper::PlayFx(fx_, false);
    EXPECT_EQ(fx_->ParticleCount(), emitted);
    EXPECT_TRUE(child_->IsPlaying());
    ParticleHelper::PlayFx(fx_, true);
    EXPECT_EQ(fx_->ParticleCount(), 0);

    ParticleHelper::StopFx(fxObject_);
    EXPECT_FALSE(fxObject_->ActiveSelf());
    EXPECT_FALSE(child_->IsEmitting());
}

TEST_F(ParticlePlayerTest, SmoothStopFadesThenHidesAndPlayCancelsThePendingHide) {
    auto& smooth = fxObject_->AddComponent<ParticleSmoothStop>();
    smooth.fx = engine::Ref<engine::ParticleSystem>(fx_);
    smooth.scheduleTime = 0.5f;
    ParticlePlayer::PlaySmoothFx(fx_);
    EXPECT_TRUE(fx_->IsPlaying());
    // Gives the system time to emit, so that there are particles left to outlive the stop.
    Frame(0.1);

    ParticlePlayer::StopSmoothFx(fx_);
    EXPECT_FALSE(fx_->IsEmitting());
    EXPECT_GT(fx_->ParticleCount(), 0);  // the emitted particles live on
    // Playing again during the fade must cancel the hide that was due 0.5 seconds after the stop.
    // The two frames add up to 0.6 seconds, past that moment, and the object is still active.
    smooth.Play();
    Frame(0.3);
    Frame(0.3);
    EXPECT_TRUE(fxObject_->ActiveSelf());

    // The same stop without a new play: still visible after 0.3 seconds, hidden after 0.6.
    smooth.Stop();
    Frame(0.3);
    EXPECT_TRUE(fxObject_->ActiveSelf());
    Frame(0.3);
    EXPECT_FALSE(fxObject_->ActiveSelf());
    smooth.Stop();  // inactive: nothing
}

TEST_F(ParticlePlayerTest, DelayedPlayIsAScheduledCallThatStopDoesNotCancel) {
    auto& smooth = fxObject_->AddComponent<ParticleSmoothStop>();
    smooth.fx = engine::Ref<engine::ParticleSystem>(fx_);
    smooth.enableDelay = true;
    smooth.delayTime = 0.5f;
    smooth.scheduleTime = 0.1f;
    // The start is due after 0.5 seconds, and the stop just below schedules its hide after 0.1. At
    // 0.4 seconds the object is hidden and the start still waits; at 0.6 the start has run and
    // made the object active again.
    smooth.Play();
    EXPECT_FALSE(fx_->IsPlaying());
    smooth.Stop();
    Frame(0.2);
    Frame(0.2);
    EXPECT_FALSE(fxObject_->ActiveSelf());  // the fade-out ended
    Frame(0.2);
    EXPECT_TRUE(fxObject_->ActiveSelf());  // and the delayed start still came
    EXPECT_TRUE(fx_->IsPlaying());
}

TEST_F(ParticlePlayerTest, SmoothOperationsWithoutTheComponentLogAnError) {
    ParticlePlayer::PlaySmoothFx(fx_);
    ParticlePlayer::StopSmoothFx(fx_);
    // One error for each of the two calls, and the play request must not start the system either.
    EXPECT_EQ(log_.Count(engine::LogType::Error), 2u);
    EXPECT_FALSE(fx_->IsPlaying());
}

TEST_F(ParticlePlayerTest, PlayHelperPlaysItsObjectOnEveryEnable) {
    // The object is switched off before the component is added, so that switching it on is what
    // enables the helper and starts the system.
    fxObject_->SetActive(false);
    fxObject_->AddComponent<ParticleSystemPlayHelper>();
    fxObject_->SetActive(true);
    EXPECT_TRUE(fx_->IsPlaying());
    // With false the static call does the reverse: it stops the system and hides the object.
    ParticleSystemPlayHelper::PlayFx(fxObject_, false);
    EXPECT_FALSE(fxObject_->ActiveSelf());
    EXPECT_FALSE(fx_->IsPlaying());
}

}  // namespace
