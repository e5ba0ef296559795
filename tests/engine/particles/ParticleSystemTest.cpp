#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderComponents.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/MethodTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Random.h"
#include "engine/system/Screen.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Frames of a quarter second: binary fractions keep the emission times exact.
constexpr double Step = 0.25;

class ParticleSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderComponents();
        RegisterParticleComponents();
        Screen::SetResolution(40, 40);
        Time::SetMaximumDeltaTime(1.0f);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Screen::ResetForTests();
    }

    // A system that emits `rate` particles a second living `lifetime` seconds, not yet playing.
    ParticleSystem& MakeSystem(const std::string& name, float rate, float lifetime,
                               GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name);
        if (parent)
            go.GetTransform().SetParent(&parent->GetTransform(), false);
        go.SetActive(false);
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.main.playOnAwake = false;
        ps.main.startLifetime = lifetime;
        ps.emission.rateOverTime = rate;
        go.SetActive(true);
        return ps;
    }

    // Particle counts after each of `frames` frames.
    std::vector<int> Counts(const ParticleSystem& ps, int frames) {
        std::vector<int> counts;
        for (int i = 0; i < frames; ++i) {
            Frame(Step);
            counts.push_back(ps.ParticleCount());
        }
        return counts;
    }
};

TEST_F(ParticleSystemTest, RateAndLifetimeGiveASteadyCount) {
    ParticleSystem& ps = MakeSystem("Sparks", 8, 1.0f);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(Counts(ps, 2), (std::vector<int>{0, 0}));
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsEmitting());
    // Two a frame; from the fifth frame on as many die as are born.
    EXPECT_EQ(Counts(ps, 8), (std::vector<int>{2, 4, 6, 8, 8, 8, 8, 8}));
    for (const Particle& p : ps.Particles()) {
        EXPECT_LT(p.age, p.lifetime);
        EXPECT_GE(p.age, 0.0f);
    }
    // Scaled time: nothing moves while the game is paused, unless the system runs on
    // unscaled time.
    const float time = ps.Time();
    const Vector3 position = ps.Particles().front().position;
    Time::SetTimeScale(0);
    Frame(Step);
    EXPECT_FLOAT_EQ(ps.Time(), time);
    EXPECT_EQ(ps.Particles().front().position, position);
    ps.main.useUnscaledTime = true;
    Frame(Step);
    EXPECT_FLOAT_EQ(ps.Time(), time + 0.25f);
    EXPECT_EQ(ps.ParticleCount(), 8);
    Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesInEveryCycle) {
    ParticleSystem& ps = MakeSystem("Boom", 0, 10.0f);
    ps.main.duration = 1.0f;
    ps.emission.bursts = {{0.0f, 5, 1, 0.0f}, {0.5f, 2, 2, 0.25f}};
    ps.Play();
    // Frame ends: 0.25 (first burst), 0.5, 0.75 (second, first repeat), 1.0 (second repeat),
    // then the loop starts the next cycle.
    EXPECT_EQ(Counts(ps, 6), (std::vector<int>{5, 5, 7, 9, 14, 14}));
}

TEST_F(ParticleSystemTest, StopWithAndWithoutClearing) {
    ParticleSystem& ps = MakeSystem("Smoke", 8, 1.0f);
    ps.Play();
    Counts(ps, 4);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive());
    // Emitted particles live out their lives.
    EXPECT_EQ(Counts(ps, 4), (std::vector<int>{6, 4, 2, 0}));
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_TRUE(ps.IsStopped());

    // Playing again starts a cycle; clearing on stop removes everything at once.
    ps.Play();
    Counts(ps, 2);
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_EQ(Counts(ps, 2), (std::vector<int>{0, 0}));

    // Play on a stopped system with live particles keeps them.
    ps.Play();
    Counts(ps, 2);
    ps.Stop();
    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 4);
    EXPECT_FLOAT_EQ(ps.Time(), 0.0f);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, WithoutLoopEmissionEndsAndThenPlayingEnds) {
    ParticleSystem& ps = MakeSystem("Once", 8, 0.5f);
    ps.main.duration = 1.0f;
    ps.main.loop = false;
    ps.Play();
    EXPECT_EQ(Counts(ps, 4), (std::vector<int>{2, 4, 4, 4}));
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_FLOAT_EQ(ps.Time(), 1.0f);
    EXPECT_EQ(Counts(ps, 2), (std::vector<int>{2, 0}));
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsStopped());
}

TEST_F(ParticleSystemTest, ChildrenFollowTheParentWhenAsked) {
    ParticleSystem& parent = MakeSystem("Fx", 4, 1.0f);
    ParticleSystem& child = MakeSystem("Glow", 4, 1.0f, &parent.GetGameObject());
    ParticleSystem& grandchild = MakeSystem("Dust", 4, 1.0f, &child.GetGameObject());
    grandchild.GetGameObject().SetActive(false);

    parent.Play(false);
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());  // set, though it only runs once active
    Frame(Step);
    EXPECT_EQ(child.ParticleCount(), 1);
    EXPECT_EQ(grandchild.ParticleCount(), 0);

    parent.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent.ParticleCount(), 0);
    EXPECT_EQ(child.ParticleCount(), 1);
    EXPECT_TRUE(parent.IsAlive());  // the child still plays
    EXPECT_FALSE(parent.IsAlive(false));
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0);
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeSimulatePauseAndActivation) {
    GameObject& go = GameObject::Create("Auto");
    go.SetActive(false);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.emission.rateOverTime = 8;
    ps.main.startLifetime = 10;
    EXPECT_FALSE(ps.IsPlaying());
    go.SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_NE(go.GetComponent<ParticleSystemRenderer>(), nullptr);
    Frame(Step);
    EXPECT_EQ(ps.ParticleCount(), 2);

    // Deactivating stops and clears; activating plays from the start again.
    go.SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    go.SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());

    // Simulate jumps ahead and leaves the system paused; frames then change nothing until
    // Play resumes it.
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.ParticleCount(), 8);
    EXPECT_TRUE(ps.IsPaused());
    EXPECT_FALSE(ps.IsPlaying());
    Frame(Step);
    EXPECT_EQ(ps.ParticleCount(), 8);
    ps.Simulate(0.5f, true, false);
    EXPECT_EQ(ps.ParticleCount(), 12);
    ps.Play();
    Frame(Step);
    EXPECT_EQ(ps.ParticleCount(), 14);
    ps.Pause();
    Frame(Step);
    EXPECT_EQ(ps.ParticleCount(), 14);
}

TEST_F(ParticleSystemTest, SeededRunsRepeatAndParticlesAreDrawn) {
    auto run = [&] {
        Random::InitState(42);
        ParticleSystem& ps = MakeSystem("Seeded", 8, 2.0f);
        ps.main.startSpeed = ParticleRange(1, 3);
        ps.main.startSize = ParticleRange(0.1f, 0.4f);
        ps.shape.shapeType = ParticleShapeType::Sphere;
        ps.GetTransform().SetPosition({0, 0, 5});
        ps.Play();
        Counts(ps, 3);
        std::vector<Vector3> positions = ps.ParticleWorldPositions();
        Lifecycle::DestroyImmediate(ps.GetGameObject());
        return positions;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), 6u);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]);
    EXPECT_NE(first[0], first[1]);

    // Drawn through its renderer as one point per particle, at the world positions.
    GameObject& cam = GameObject::Create("Cam");
    cam.AddComponent<Camera>();
    ParticleSystem& ps = MakeSystem("Drawn", 8, 2.0f);
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    ps.main.startColor = Color::Red();
    ps.GetTransform().SetPosition({0, 0, 5});
    ps.Play();
    Frame(Step);
    ps.GetTransform().SetPosition({100, 0, 5});  // world particles stay behind
    Frame(Step);
    const CameraDraws& pass = Graphics::LastFrame().passes.at(0);
    ASSERT_EQ(pass.items.size(), 1u);
    const DrawItem& item = pass.items[0];
    EXPECT_EQ(item.shape, RendererShape::Particles);
    ASSERT_EQ(item.points.size(), 4u);
    EXPECT_EQ(item.points[0].position, ps.ParticleWorldPositions()[0]);
    EXPECT_LT(item.points[0].position.x, 50.0f);
    EXPECT_EQ(item.points[0].color, Color::Red());
}

TEST_F(ParticleSystemTest, SystemsComeFromSceneFilesAndAnswerByName) {
    WriteAsset("Scenes/Fx.json", R"({"objects": [{"name": "Hit", "components": [
        {"type": "ParticleSystem", "fields": {
            "main": {"duration": 2, "loop": false, "startLifetime": [0.5, 1.5],
                     "startSpeed": 3, "startColor": [[1, 0, 0, 1], [1, 1, 0, 1]],
                     "playOnAwake": false, "simulationSpace": "World", "maxParticles": 3},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 10}]},
            "shape": {"shapeType": "Box", "boxSize": [2, 2, 2]}}}]}]})");
    ASSERT_TRUE(SceneManager::Get().LoadScene("Fx"));
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
    ParticleSystem* ps = FindObjectOfType<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 1.5f);
    EXPECT_EQ(ps->main.startColor.max, Color::Yellow());
    EXPECT_EQ(ps->shape.shapeType, ParticleShapeType::Box);
    EXPECT_FALSE(ps->IsPlaying());

    const MethodEntry* play = MethodTable::Find(*ps, "Play");
    ASSERT_NE(play, nullptr);
    play->Invoke(*ps, {});
    EXPECT_TRUE(ps->IsPlaying());
    Frame(Step);
    EXPECT_EQ(ps->ParticleCount(), 3);  // the burst of 10, capped
    for (const Particle& p : ps->Particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.5f);
        EXPECT_FLOAT_EQ(p.velocity.Magnitude(), 3.0f);
    }
    MethodTable::Find(*ps, "Stop")->Invoke(*ps, {});
    EXPECT_FALSE(ps->IsPlaying());

    WriteAsset("Scenes/BadFx.json", R"({"objects": [{"name": "Bad", "components": [
        {"type": "ParticleSystem", "fields": {"main": {"startSize": [1, 2, 3]}}}]}]})");
    EXPECT_FALSE(SceneManager::Get().LoadScene("BadFx"));
    EXPECT_TRUE(log_.Contains(LogType::Error,
                              "at objects[0]/Bad/components[0]/ParticleSystem/"
                              "main/startSize: expected a number or [min, max]"));
}

}  // namespace
