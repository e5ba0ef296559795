/*
 * Checks that an event declared as a component field gets its listeners from scene JSON, and that
 * instantiating the object gives the copy an event of its own. Loading connects the Flight event
 * to the Landing method on the same object, and a listener added from code joins it. The test
 * invokes the original, then the copy, and uses three counters to see who was called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "binding/commands/VoidEvent.h"
#include "engine/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"

namespace {

// A component whose "all done" cue is a VoidEvent set up in the scene file.
class Flight : public engine::Component {
public:
    std::shared_ptr<binding::VoidEvent> allDone = std::make_shared<binding::VoidEvent>();
    static constexpr auto DeclaredFields() {
        // Makes the event loadable from the scene file under the key "allDone".
        return std::make_tuple(engine::Field("allDone", &Flight::allDone));
    }
};

class Landing : public engine::Component {
public:
    void Land() { ++landings; }
    int landings = 0;
};

class VoidEventTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // SetUp runs for each test, but a function-local static is initialised once, so the two
        // names are registered a single time per process.
        static const bool registered = [] {
            engine::ComponentRegistry::Register<Flight>("VoidEventFlight");
            engine::ComponentRegistry::Register<Landing>("VoidEventLanding")
                .Method("Land", &Landing::Land);
            return true;
        }();
        (void)registered;
    }
};

TEST_F(VoidEventTest, ListenersComeFromTheSceneFileAndCopiesGetTheirOwnEvent) {
    // The listener names a component that comes later in the list, so its target can be resolved
    // only once the whole object exists.
    WriteAsset("Scenes/Flight.json", R"({"objects": [
        {"name": "Coin", "components": [{"type": "VoidEventFlight", "fields": {"allDone": [
            {"target": {"object": "Coin"}, "component": "VoidEventLanding", "method": "Land"}]}},
            {"type": "VoidEventLanding"}]}]})");
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Flight"));
    auto* coin = engine::SceneManager::Get().ActiveScene().GetRootGameObjects()[0];
    auto* event = coin->GetComponent<Flight>()->allDone.get();
    int codeCalls = 0;
    auto token = event->AddListener([&] { ++codeCalls; });
    event->Invoke();
    EXPECT_EQ(coin->GetComponent<Landing>()->landings, 1);
    EXPECT_EQ(codeCalls, 1);

    engine::GameObject& copy = engine::Instantiate(*coin);
    auto* copied = copy.GetComponent<Flight>()->allDone.get();
    ASSERT_NE(copied, event);
    copied->Invoke();
    // The copied listener has to point at the copy. Had it kept the original target, the coin
    // would now count 2 and the copy 0.
    EXPECT_EQ(copy.GetComponent<Landing>()->landings, 1);
    EXPECT_EQ(coin->GetComponent<Landing>()->landings, 1);
    // Listeners added from code stay with the original event, so invoking the copy leaves this at
    // 1.
    EXPECT_EQ(codeCalls, 1);
}

}  // namespace
