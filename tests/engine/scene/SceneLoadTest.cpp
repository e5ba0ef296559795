#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTestTypes.h"

using namespace engine;
using namespace engine::testing;
using scenetest::Mode;
using scenetest::Mover;

namespace {

const char* kLevel = R"({
  "objects": [
    {"name": "Player", "tag": "Player", "layer": 3,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Mover", "fields": {
        "speed": 2.5, "count": 4, "label": "hero", "mode": "Jump", "offset": [0, 1, 0],
        "numbers": [3, 1, 2], "stats": {"hp": 10, "armour": 0.5},
        "target": {"object": "Enemy/Eye"}, "buddy": {"object": "Enemy"},
        "onDone": [{"target": {"object": "Enemy"}, "component": "Mover", "method": "Hit"},
                   {"target": {"object": "Enemy"}, "component": "Mover", "method": "Say", "argument": "hello"}],
        "onToggle": [{"target": {"object": "Enemy/Eye"}, "component": "GameObject", "method": "SetActive"}]
     }}]},
    {"name": "Enemy", "components": [{"type": "Mover", "enabled": false}],
     "children": [{"name": "Eye", "active": true}]}
  ]
})";

class SceneLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Mover::RegisterOnce();
    }
    GameObject* Find(std::string_view path) {
        for (Scene* scene : SceneManager::Get().UpdateOrder())
            if (GameObject* found = FindByPath(scene->GetRootGameObjects(), path))
                return found;
        return nullptr;
    }
};

TEST_F(SceneLoadTest, ReadsObjectsFieldsReferencesAndEvents) {
    WriteAsset("Scenes/Level.json", kLevel);
    ASSERT_TRUE(SceneManager::Get().LoadScene("Level"));
    EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "Level");

    GameObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Tag(), "Player");
    EXPECT_EQ(player->Layer(), 3);
    EXPECT_EQ(player->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(player->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    auto* mover = player->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->count, 4);
    EXPECT_EQ(mover->label, "hero");
    EXPECT_EQ(mover->mode, Mode::Jump);
    EXPECT_EQ(mover->offset, Vector3(0, 1, 0));
    EXPECT_EQ(mover->numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(mover->stats.hp, 10);
    EXPECT_EQ(mover->awakes, 1);

    GameObject* enemy = Find("Enemy");
    GameObject* eye = Find("Enemy/Eye");
    EXPECT_EQ(mover->target.Get(), eye);
    EXPECT_EQ(mover->buddy.Get(), enemy->GetComponent<Mover>());
    EXPECT_FALSE(enemy->GetComponent<Mover>()->Enabled());

    mover->onDone.Invoke();
    EXPECT_EQ(enemy->GetComponent<Mover>()->hits, 1);
    EXPECT_EQ(enemy->GetComponent<Mover>()->said, std::vector<std::string>{"hello"});
    mover->onToggle.Invoke(false);
    EXPECT_FALSE(eye->ActiveSelf());
}

TEST_F(SceneLoadTest, MalformedFilesAreErrorsNamingFileAndPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{ not json", "Scenes/Bad.json: not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "Scenes/Bad.json: at objects[0]/A/components[0]: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]})",
         "at objects[0]/A/components[0]/Mover/speed: expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"mode": "Fly"}}]}]})",
         "Mover/mode: unknown enumeration value \"Fly\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"target": {"object": "B/C"}}}]}]})",
         "Mover/target: no object at path \"B/C\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "transform": {"position": [1, 2]}}]}]})",
         "at objects[0]/A/children[0]/B/transform/position: expected [x, y, z]"},
        {R"({"objects": 5})", "expected a list of objects"},
    };
    WriteAsset("Scenes/Good.json", R"({"objects": [{"name": "Keeper"}]})");
    ASSERT_TRUE(SceneManager::Get().LoadScene("Good"));
    for (const Case& c : cases) {
        log_.Clear();
        WriteAsset("Scenes/Bad.json", c.text);
        EXPECT_FALSE(SceneManager::Get().LoadScene("Bad")) << c.text;
        EXPECT_TRUE(log_.Contains(LogType::Error, c.expected)) << "expected: " << c.expected;
        // The scene that was loaded stays, and nothing of the bad file is left over.
        EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "Good");
        EXPECT_NE(Find("Keeper"), nullptr);
        EXPECT_EQ(Find("A"), nullptr);
    }
    EXPECT_FALSE(SceneManager::Get().LoadScene("Missing"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "Scene \"Missing\" not found"));
    EXPECT_FALSE(SceneManager::Get().LoadScene("../etc/passwd"));
}

TEST_F(SceneLoadTest, KeptObjectsSurviveLoadsAndOthersAreDestroyed) {
    WriteAsset("Scenes/One.json", R"({"objects": [{"name": "Local"}]})");
    WriteAsset("Scenes/Two.json", R"({"objects": [{"name": "Other"}]})");
    ASSERT_TRUE(SceneManager::Get().LoadScene("One"));
    auto& global = GameObject::Create("Global");
    auto& globalMover = global.AddComponent<Mover>();
    SceneManager::Get().DontDestroyOnLoad(global);
    Ref<GameObject> local(Find("Local"));
    std::vector<std::string> loaded;
    auto subscription = SceneManager::Get().SceneLoaded().Subscribe(
        [&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });

    ASSERT_TRUE(SceneManager::Get().LoadScene("Two"));
    EXPECT_FALSE(local);
    EXPECT_TRUE(Ref<GameObject>(global));
    EXPECT_EQ(globalMover.awakes, 1);
    EXPECT_NE(Find("Other"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"Two"});
    EXPECT_EQ(SceneManager::Get().SceneCount(), 1);
}

TEST_F(SceneLoadTest, LoadAskedDuringAFrameHappensAtItsEnd) {
    WriteAsset("Scenes/Next.json", R"({"objects": [{"name": "Arrived"}]})");
    auto& asker = GameObject::Create("Asker").AddComponent<Recorder>();
    bool presentDuringFrame = true;
    asker.onUpdate = [&] {
        SceneManager::Get().LoadScene("Next");
        presentDuringFrame = Find("Arrived") != nullptr;
    };
    Frame();
    EXPECT_FALSE(presentDuringFrame);
    EXPECT_NE(Find("Arrived"), nullptr);
}

Routine AwaitLoad(std::shared_ptr<AsyncOperation> op, bool& resumed) {
    co_await op;
    resumed = true;
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressAndHoldsActivation) {
    WriteAsset("Scenes/Big.json",
               R"({"objects": [{"name": "Content", "components": [{"type": "Mover"}]}]})");
    auto op = SceneManager::Get().LoadSceneAsync("Big");
    op->SetAllowSceneActivation(false);
    bool resumed = false;
    auto& waiter = GameObject::Create("Waiter").AddComponent<Recorder>();
    SceneManager::Get().DontDestroyOnLoad(waiter.GetGameObject());
    waiter.StartRoutine(AwaitLoad(op, resumed));

    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.45f);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Find("Content"), nullptr);

    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->HasError());
    ASSERT_NE(Find("Content"), nullptr);
    EXPECT_EQ(Find("Content")->GetComponent<Mover>()->awakes, 1);
    EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "Big");
    Frame();
    EXPECT_TRUE(resumed);

    auto missing = SceneManager::Get().LoadSceneAsync("Nowhere");
    Frame();
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->HasError());
}

// Asks for a scene load from one of its callbacks, as a boot scene that forwards does.
class Forwarder : public Component {
public:
    std::string next;
    std::string when;  // "Awake", "OnEnable" or "OnDestroy"

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("next", &Forwarder::next), Field("when", &Forwarder::when));
    }
    void Awake() override { Forward("Awake"); }
    void OnEnable() override { Forward("OnEnable"); }
    void OnDestroy() override { Forward("OnDestroy"); }

private:
    void Forward(std::string_view callback) {
        if (callback == when)
            SceneManager::Get().LoadScene(next);
    }
};

struct NestedLoadCase {
    const char* when;
    bool duringFrame;  // asked for during a frame: activation runs at its end
};

class NestedSceneLoadTest : public SceneLoadTest,
                            public ::testing::WithParamInterface<NestedLoadCase> {};

TEST_P(NestedSceneLoadTest, LoadsAskedForDuringActivationOrUnloadingRunAfterIt) {
    static const bool registered = [] {
        ComponentRegistry::Register<Forwarder>("Forwarder");
        return true;
    }();
    (void)registered;
    const NestedLoadCase& c = GetParam();
    WriteAsset("Scenes/Boot.json", std::string(R"({"objects": [{"name": "Booter", "components": [
        {"type": "Forwarder", "fields": {"next": "Menu", "when": ")") +
                                       c.when + R"("}}]}]})");
    WriteAsset("Scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
    WriteAsset("Scenes/Other.json", R"({"objects": [{"name": "OtherRoot"}]})");
    std::vector<std::string> loaded;
    auto subscription = SceneManager::Get().SceneLoaded().Subscribe(
        [&](Scene& scene, LoadSceneMode) { loaded.push_back(scene.Name()); });

    const bool onDestroy = std::string_view(c.when) == "OnDestroy";
    std::vector<std::string> expected{"Boot", "Menu"};
    auto load = [&](const char* name) {
        if (!c.duringFrame) {
            ASSERT_TRUE(SceneManager::Get().LoadScene(name));
            return;
        }
        auto& asker = GameObject::Create("Asker").AddComponent<Recorder>();
        asker.onUpdate = [&asker, name] {
            SceneManager::Get().LoadScene(name);
            asker.onUpdate = nullptr;
        };
        Frame();
    };
    load("Boot");
    if (onDestroy) {
        // The boot scene forwards when it is unloaded by the next load.
        load("Other");
        expected = {"Boot", "Other", "Menu"};
    }
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "Menu");
    EXPECT_EQ(SceneManager::Get().SceneCount(), 1);
    EXPECT_NE(Find("MenuRoot"), nullptr);
    EXPECT_EQ(Find("Booter"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    , NestedSceneLoadTest,
    ::testing::Values(NestedLoadCase{"Awake", false}, NestedLoadCase{"OnEnable", false},
                      NestedLoadCase{"OnDestroy", false}, NestedLoadCase{"Awake", true},
                      NestedLoadCase{"OnEnable", true}, NestedLoadCase{"OnDestroy", true}),
    [](const auto& info) {
        return std::string(info.param.when) +
               (info.param.duringFrame ? "AtTheEndOfAFrame" : "BetweenFrames");
    });

TEST_F(SceneLoadTest, SynchronousLoadDropsAnAsyncLoadHeldForActivation) {
    WriteAsset("Scenes/Big.json", R"({"objects": [{"name": "Content"}]})");
    WriteAsset("Scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
    auto op = SceneManager::Get().LoadSceneAsync("Big");
    op->SetAllowSceneActivation(false);
    Frame();
    Frame();
    ASSERT_FLOAT_EQ(op->Progress(), 0.9f);

    auto& asker = GameObject::Create("Asker").AddComponent<Recorder>();
    bool accepted = false;
    asker.onUpdate = [&] {
        accepted = SceneManager::Get().LoadScene("Menu");
        asker.onUpdate = nullptr;
    };
    Frame();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "Menu");
    EXPECT_NE(Find("MenuRoot"), nullptr);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->HasError());
    EXPECT_TRUE(
        log_.Contains(LogType::Warning, "Scene \"Big\" was waiting for activation and is dropped"));

    // Allowing the dropped load afterwards changes nothing.
    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "Menu");
    EXPECT_EQ(Find("Content"), nullptr);

    // Between frames the synchronous load applies at once and drops the held one too.
    auto held = SceneManager::Get().LoadSceneAsync("Big");
    held->SetAllowSceneActivation(false);
    Frame();
    Frame();
    ASSERT_TRUE(SceneManager::Get().LoadScene("Menu"));
    EXPECT_TRUE(held->HasError());
    held->SetAllowSceneActivation(true);
    Frame();
    EXPECT_EQ(Find("Content"), nullptr);
}

}  // namespace
