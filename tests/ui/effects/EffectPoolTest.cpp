/*
 * Follows effect instances from creation to their end, first through the components that start,
 * advance and finish an effect, then through the pool that lends them out. A template is
 * registered with an ObjectPool, instances leave it by GetFreeObject or through ParticlePool, and
 * they come back by SetFreeObject or RecycleFx. Waiting instances sit under a holder named after
 * the template below the free node, which is where Held looks. Deferred destruction needs a
 * Frame() to complete, and Ref handles show whether an object is still alive afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "FxFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Lifecycle.h"
#include "ui/effects/ObjectPool.h"
#include "ui/effects/ParticleDestroyer.h"
#include "ui/effects/ParticlePalyOnEnable.h"
#include "ui/effects/ParticlePool.h"
#include "ui/effects/ParticleRealTimeEmiter.h"
#include "ui/effects/PoolInterfaces.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::ParticleSystem;

// Remembers being told to deactivate instead of being destroyed.
class Recyclable : public engine::Component, public ui::IRecyclableInstance {
public:
    // Only counts and leaves the object's own state alone, so a test sees exactly which call the
    // pool chose.
    void ActiveInstance() override { ++activated; }
    void DeActiveInstance() override { ++deactivated; }
    GameObject* RecyclableObject() const override { return &GetGameObject(); }
    int activated = 0;
    int deactivated = 0;
};

// A pool that only counts what it is given back.
class CountingPool : public ui::IObjectPool {
public:
    // Keeps the pointer but neither deactivates nor destroys the object, so whatever else happens
    // to it is the giver's doing.
    void SetFreeObject(GameObject* instance) override { returned.push_back(instance); }
    GameObject* GetFreeObject(GameObject*) override { return nullptr; }
    std::vector<GameObject*> returned;
};

class EffectPoolTest : public fxtest::FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        templates_ = &GameObject::Create("Templates");
        // The inactive parent keeps the templates from running in the scene without touching their
        // own active flags.
        templates_->SetActive(false);
        spark_ = &Template("Spark");
    }

    GameObject& Template(const std::string& name) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetParent(&templates_->GetTransform(), false);
        return object;
    }

    // An ObjectPool woken with these configurations.
    ui::ObjectPool& Pool(std::vector<ui::ObjectPool::PrefabConfig> configs = {}) {
        GameObject& holder = GameObject::Create("FxPool");
        // Waking is when the pool reads its list and preloads, so the holder stays inactive until
        // the free node and the configurations are in place.
        holder.SetActive(false);
        auto& pool = holder.AddComponent<ui::ObjectPool>();
        // Every call makes a new free node and overwrites freeNode_. After a second pool is built,
        // Held looks into the second one only.
        freeNode_ = &GameObject::Create("FreeNode");
        pool.freeNode = freeNode_;
        pool.prefabConfigList = std::move(configs);
        holder.SetActive(true);
        return pool;
    }

    ui::ParticlePool& Particles(ui::ObjectPool& pool) {
        auto& particles = GameObject::Create("ParticlePool").AddComponent<ui::ParticlePool>();
        // Set after the component was added to an active object, so the pool has to be looked up
        // on use and not on waking.
        particles.fxPool = &pool;
        return particles;
    }

    // A capacity of 0 does not hold back preloading: the release test asks for 3 instances with it
    // and gets them.
    static ui::ObjectPool::PrefabConfig Config(GameObject* prefab, int preload, bool grow,
                                               int capacity) {
        ui::ObjectPool::PrefabConfig config;
        config.prefab = prefab;
        config.preloadNumber = preload;
        config.willGrow = grow;
        config.poolCapacity = capacity;
        return config;
    }

    // The instances under the template's holder object.
    std::vector<GameObject*> Held(const std::string& templateName) const {
        // A missing holder and an emptied one both give an empty list, so a check for 0 does not
        // tell them apart.
        std::vector<GameObject*> held;
        engine::Transform* holder = freeNode_->GetTransform().Find(templateName);
        for (int i = 0; holder && i < holder->ChildCount(); ++i)
            held.push_back(&holder->GetChild(i)->GetGameObject());
        return held;
    }

    GameObject* templates_ = nullptr;
    GameObject* spark_ = nullptr;
    GameObject* freeNode_ = nullptr;
};

// ---- Playback components ----

TEST_F(EffectPoolTest, PlayOnEnableSkipsTheFirstEnablingAndPlaysFromTheSecond) {
    GameObject& fxObject = GameObject::Create("Fx");
    fxObject.SetActive(false);
    auto& fx = fxObject.AddComponent<ParticleSystem>();
    // With the effect's own start switched off, only the player component can set it going.
    fx.main.playOnAwake = false;
    auto& player = fxObject.AddComponent<ui::ParticlePalyOnEnable>();
    fxObject.SetActive(true);
    EXPECT_FALSE(fx.IsPlaying());
    Frame();
    // No field was assigned: the player finds the particle system on its own object.
    EXPECT_EQ(player.Fx(), &fx);
    EXPECT_FALSE(fx.IsPlaying());

    fxObject.SetActive(false);
    fxObject.SetActive(true);
    EXPECT_TRUE(fx.IsPlaying());
    fxObject.SetActive(false);
    // Disabling also clears the particles, so the next enabling does not begin with leftovers.
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 0);
}

TEST_F(EffectPoolTest, RealTimeEmitterMovesOnWhileTheTimeScaleIsZero) {
    auto make = [](const std::string& name) -> ParticleSystem& {
        auto& fx = GameObject::Create(name).AddComponent<ParticleSystem>();
        fx.emission.rateOverTime = 20;
        return fx;
    };
    ParticleSystem& realTime = make("RealTime");
    // The two effects are alike except for this component, so the scaled one is the control: its
    // time of 0 shows that the engine's own simulation really stands still.
    realTime.GetGameObject().AddComponent<ui::ParticleRealTimeEmiter>().fx = &realTime;
    ParticleSystem& scaled = make("Scaled");

    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 5; ++i)
        Frame(0.1);
    // Never restarted: the cycle time keeps growing with real time alone.
    EXPECT_NEAR(realTime.Time(), 0.5f, 1e-4f);
    EXPECT_GT(realTime.ParticleCount(), 0);
    EXPECT_EQ(scaled.Time(), 0);

    // At full speed it still moves by real time only, not twice.
    engine::Time::SetTimeScale(1);
    // One step of 0.1 s on top of 0.5 s gives 0.6 s. If the engine's step and the component's both
    // counted, it would be 0.7 s.
    Frame(0.1);
    EXPECT_NEAR(realTime.Time(), 0.6f, 1e-4f);
}

TEST_F(EffectPoolTest, RealTimeEmitterWithoutAnEffectSaysSoOnce) {
    GameObject::Create("Bare").AddComponent<ui::ParticleRealTimeEmiter>();
    Frame();
    Frame();
    // Two frames ran, so a report on every frame would count 2.
    EXPECT_EQ(log_.Count(LogType::Error), 1u);
    EXPECT_TRUE(Logged(LogType::Error, "ParticleRealTimeEmiter.fx"));
}

TEST_F(EffectPoolTest, DestroyerEndsTheInstanceAfterItsDuration) {
    struct Row {
        bool onlyDisable, realTime, withPool;
    };
    // The rows cover the possible ends: switched off and moved under parentNode, handed to the
    // pool, or destroyed. The last row destroys as well, but at time scale 0, where only a count
    // in real time can get there.
    for (const Row row : {Row{true, false, false}, Row{false, false, true},
                          Row{false, false, false}, Row{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << row.onlyDisable << row.realTime << row.withPool);
        GameObject& home = GameObject::Create("Home");
        GameObject& fx = GameObject::Create("Fx");
        fx.SetActive(false);
        auto& destroyer = fx.AddComponent<ui::ParticleDestroyer>();
        destroyer.duration = 0.5f;
        destroyer.onlyDisable = row.onlyDisable;
        destroyer.realTime = row.realTime;
        destroyer.parentNode = &home;
        // The destroyer is given the address of this local object, so fx has to be destroyed
        // before the pass ends.
        CountingPool pool;
        if (row.withPool)
            destroyer.SetPool(&pool);
        fx.SetActive(true);
        if (!row.onlyDisable)
            destroyer.InitInstance();  // the pooled-object start
        engine::Time::SetTimeScale(row.realTime ? 0.0f : 1.0f);
        // The reference fx dangles once the object is destroyed. The handle turns false instead,
        // so it is asked before fx is touched.
        engine::Ref<GameObject> handle = &fx;
        Frame(0.25);
        EXPECT_TRUE(handle && fx.ActiveSelf());
        // The first frame ends at 0.25 s, before the duration of 0.5 s. These two bring the total
        // to 0.75 s, which leaves room for a count that begins one frame late.
        Frame(0.25);
        Frame(0.25);
        if (row.onlyDisable) {
            ASSERT_TRUE(handle);
            EXPECT_FALSE(fx.ActiveSelf());
            EXPECT_EQ(fx.GetTransform().Parent(), &home.GetTransform());
        } else if (row.withPool) {
            EXPECT_EQ(pool.returned, std::vector<GameObject*>{&fx});
            EXPECT_TRUE(handle);
        } else {
            EXPECT_FALSE(handle);
        }
        // Goes before home, because in the disable-only row fx has become a child of home and
        // would be destroyed along with it.
        if (handle)
            engine::Lifecycle::DestroyImmediate(fx);
        engine::Lifecycle::DestroyImmediate(home);
    }
}

TEST_F(EffectPoolTest, DisableOnlyRestartsItsCountOnEveryEnablingAndKillEndsAtOnce) {
    GameObject& fx = GameObject::Create("Fx");
    fx.SetActive(false);
    auto& destroyer = fx.AddComponent<ui::ParticleDestroyer>();
    destroyer.duration = 0.5f;
    destroyer.onlyDisable = true;
    fx.SetActive(true);
    Frame(0.25);
    fx.SetActive(false);
    fx.SetActive(true);
    Frame(0.25);
    // 0.25 + 0.2 = 0.45 s is still under 0.5 s. Had the first 0.25 s been kept, the total of 0.7 s
    // would have switched the object off already.
    Frame(0.2);
    EXPECT_TRUE(fx.ActiveSelf());  // 0.45 s since the second enabling
    destroyer.Kill();
    EXPECT_FALSE(fx.ActiveSelf());
}

// ---- ObjectPool and ParticlePool ----

TEST_F(EffectPoolTest, AFullFreeQueueDestroysTheInstanceGivenBack) {
    // Nothing is preloaded and the pool may grow, so four takings create four instances. The queue
    // has room for three: the first three given back stay and the fourth is destroyed.
    auto& pool = Pool({Config(spark_, 0, true, 3)});
    std::vector<engine::Ref<GameObject>> taken;
    for (int i = 0; i < 4; ++i)
        taken.emplace_back(pool.GetFreeObject(spark_));
    for (const auto& instance : taken)
        pool.SetFreeObject(instance.Get());
    EXPECT_EQ(pool.Config(spark_)->FreeCount(), 3);
    // The surplus instance goes by deferred destruction, so its handle is asked only after a
    // frame.
    Frame();
    EXPECT_FALSE(taken[3]);
    EXPECT_TRUE(taken[0] && !taken[0]->ActiveSelf());
    EXPECT_EQ(taken[0]->GetTransform().Parent()->GetGameObject().Name(), "Spark");
    EXPECT_EQ(taken[0]->GetTransform().Parent()->Parent(), &freeNode_->GetTransform());

    // Given back twice, an instance is kept once.
    pool.SetFreeObject(taken[0].Get());
    // Queued twice, one instance could be lent to two users at the same time.
    EXPECT_EQ(pool.Config(spark_)->FreeCount(), 3);
}

TEST_F(EffectPoolTest, ARegisteredEffectPreloadsAndNeverGrows) {
    auto& particles = Particles(Pool());
    particles.RegisterPrefab(spark_, 5);
    EXPECT_TRUE(particles.CheckHasPrefab(spark_));
    const auto held = Held("Spark");
    // Preloading happens within the registration itself, as no frame has run yet.
    ASSERT_EQ(held.size(), 5u);
    for (GameObject* instance : held)
        EXPECT_FALSE(instance->ActiveSelf());

    GameObject& parent = GameObject::Create("Parent");
    // The parent stands away from the origin to show that the position is a world position. Taken
    // as local, x = 1 would end up at 11.
    parent.GetTransform().SetPosition({10, 0, 0});
    for (int i = 0; i < 5; ++i) {
        GameObject* fx = particles.CreateFx(spark_, {1, 2, 3}, engine::Quaternion::Identity(),
                                            &parent.GetTransform());
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(fx->ActiveSelf());
        EXPECT_EQ(fx->GetTransform().Parent(), &parent.GetTransform());
        EXPECT_NEAR(fx->GetTransform().Position().x, 1, 1e-5f);
    }
    // All five are in use and this registration does not allow growth, so both overloads return
    // null and callers have to expect that.
    EXPECT_EQ(particles.CreateFx(spark_), nullptr);
    EXPECT_EQ(particles.CreateFx(&parent.GetTransform(), spark_), nullptr);
}

TEST_F(EffectPoolTest, AReleasedTemplateIsDestroyedOnePerFrame) {
    auto& pool = Pool({Config(spark_, 3, true, 0)});
    // One of three is in use when the template is released, so only the two waiting ones enter the
    // release queue.
    engine::Ref<GameObject> inUse = pool.GetFreeObject(spark_);
    pool.ReleaseInstance(spark_);
    // The registration ends at once, even though the instances are destroyed over the following
    // frames: two held, then one, then none.
    EXPECT_FALSE(pool.CheckPrefabInPool(spark_));
    EXPECT_EQ(pool.ReleaseQueueCount(), 2);
    Frame();
    EXPECT_EQ(Held("Spark").size(), 1u);
    Frame();
    EXPECT_EQ(Held("Spark").size(), 0u);
    EXPECT_TRUE(inUse);  // still the pool's: it goes back as before
    pool.SetFreeObject(inUse.Get());
    EXPECT_TRUE(inUse && !inUse->ActiveSelf());
}

TEST_F(EffectPoolTest, ATemplateRegisteredTwiceThrowsAndChangesNothing) {
    auto& pool = Pool({Config(spark_, 2, false, 0)});
    // Both values differ from the first registration (4 against 2, true against false), so a
    // partial overwrite would show in the checks below.
    EXPECT_THROW(pool.RegisterPrefab(spark_, 4, true, 0), std::invalid_argument);
    EXPECT_EQ(pool.Config(spark_)->FreeCount(), 2);
    EXPECT_FALSE(pool.Config(spark_)->willGrow);
    EXPECT_EQ(Held("Spark").size(), 2u);

    // Twice in the scene data: waking throws (logged by the engine); the first entry stays.
    auto& twice = Pool({Config(spark_, 1, true, 0), Config(spark_, 1, true, 0)});
    EXPECT_TRUE(Logged(LogType::Exception, "same key"));
    EXPECT_TRUE(twice.CheckPrefabInPool(spark_));
    EXPECT_NE(twice.GetFreeObject(spark_), nullptr);
}

// An instance destroyed while it waits in its free queue leaves the queue; the pool hands
// out the live ones and then new ones, never the destroyed one.
TEST_F(EffectPoolTest, AFreeInstanceDestroyedFromOutsideIsNeverHandedOut) {
    struct Row {
        bool immediate;
        bool grow;
    };
    // Covers destruction at once and at the end of a frame, each with growth, and the first also
    // without growth, where the empty queue has to answer null.
    for (const Row row : {Row{true, true}, Row{false, true}, Row{true, false}}) {
        SCOPED_TRACE(testing::Message() << row.immediate << row.grow);
        auto& pool = Pool({Config(spark_, 2, row.grow, 2)});
        std::vector<GameObject*> held = Held("Spark");
        ASSERT_EQ(held.size(), 2u);
        // held keeps raw pointers and the first one dangles after the destruction; the survivor is
        // followed through a handle.
        engine::Ref<GameObject> survivor = held[1];
        if (row.immediate) {
            engine::Lifecycle::DestroyImmediate(*held[0]);
        } else {
            engine::Lifecycle::Destroy(*held[0]);
            Frame();
        }
        EXPECT_EQ(pool.Config(spark_)->FreeCount(), 1);
        // One entry is left and it must be the survivor. The next request finds the queue empty,
        // so it yields a new instance or null.
        EXPECT_EQ(pool.GetFreeObject(spark_), survivor.Get());
        GameObject* next = pool.GetFreeObject(spark_);
        if (row.grow) {
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next, survivor.Get());
        } else {
            EXPECT_EQ(next, nullptr);
        }
        // The room of the destroyed one is free again.
        pool.SetFreeObject(survivor.Get());
        EXPECT_EQ(pool.Config(spark_)->FreeCount(), 1);
        // The next pass overwrites freeNode_, so this pass's pool and free node must be removed
        // while they can still be reached.
        engine::Lifecycle::DestroyImmediate(pool.GetGameObject());
        engine::Lifecycle::DestroyImmediate(*freeNode_);
    }
}

TEST_F(EffectPoolTest, ForeignObjectsAreRecycledByTheirComponentsOrDestroyed) {
    auto& pool = Pool();
    GameObject& recyclable = GameObject::Create("Recyclable");
    GameObject& child = GameObject::Create("Inner");
    child.GetTransform().SetParent(&recyclable.GetTransform(), false);
    // The component sits on an inactive child, so the pool's search has to go below the root and
    // include inactive objects.
    child.SetActive(false);
    auto& inner = child.AddComponent<Recyclable>();
    GameObject& plain = GameObject::Create("Plain");
    engine::Ref<GameObject> plainHandle = &plain;
    pool.SetFreeObject(&recyclable);
    pool.SetFreeObject(&plain);
    Frame();
    EXPECT_EQ(inner.deactivated, 1);
    // No component takes charge of this one, so the pool destroys it.
    EXPECT_FALSE(plainHandle);
}

TEST_F(EffectPoolTest, UnregisteredEffectsAreRegisteredOnFirstUseAndLoggedInDebug) {
    auto& particles = Particles(Pool());
    particles.enableDebug = true;
    GameObject* fx = particles.CreateFxDynamic(spark_, {1, 0, 0}, engine::Quaternion::Identity());
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(Logged(LogType::Info, "CreateFx Spark"));
    // The first use registered the template by itself, with growth allowed and room for three
    // waiting instances.
    ui::ObjectPool::PrefabConfig* config = particles.fxPool->Config(spark_);
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->willGrow);
    EXPECT_EQ(config->poolCapacity, 3);
    particles.RecycleFx(fx);
    EXPECT_TRUE(Logged(LogType::Info, "RecycleFx Spark"));
    EXPECT_EQ(config->FreeCount(), 1);

    // A preview effect puts the objects of its renderers onto the asked layer.
    GameObject& beam = Template("Beam");
    GameObject& glow = GameObject::Create("Glow");
    glow.GetTransform().SetParent(&beam.GetTransform(), false);
    glow.AddComponent<engine::Renderer>();
    GameObject* preview =
        particles.SkillPreviewCreateFx(&beam, {0, 0, 0}, engine::Quaternion::Identity(), 5);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->ActiveSelf());
    EXPECT_EQ(preview->GetTransform().Find("Glow")->GetGameObject().Layer(), 5);
    EXPECT_EQ(preview->Layer(), 0);
}

TEST_F(EffectPoolTest, WithoutAnEffectPoolNothingIsCreated) {
    auto& particles = GameObject::Create("ParticlePool").AddComponent<ui::ParticlePool>();
    EXPECT_EQ(particles.CreateFx(spark_), nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "ParticlePool.fxPool"));
    // Even without its pool the component is still the one Instance() finds.
    EXPECT_EQ(ui::ParticlePool::Instance(), &particles);
}

TEST_F(EffectPoolTest, APoolWithoutItsFreeNodeRegistersAndHandsOutNothing) {
    GameObject& holder = GameObject::Create("FxPool");
    holder.SetActive(false);
    auto& pool = holder.AddComponent<ui::ObjectPool>();
    // The first entry is valid and is refused only for want of a free node. The second has no
    // template and is reported too, so one problem does not hide the other.
    pool.prefabConfigList = {Config(spark_, 2, true, 0), Config(nullptr, 1, true, 0)};
    holder.SetActive(true);
    EXPECT_TRUE(Logged(LogType::Error, "ObjectPool.freeNode"));
    EXPECT_TRUE(Logged(LogType::Error, "ObjectPool.prefabConfigList[1].prefab"));
    EXPECT_FALSE(pool.CheckPrefabInPool(spark_));
    EXPECT_EQ(pool.GetFreeObject(spark_), nullptr);
}

}  // namespace
