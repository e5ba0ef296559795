/*
 * Covers commands that wrap callbacks, a command passed through a Binding as a property value, and
 * two event types, AnimatorTrigger and BooleanEvent. The tests that need game objects run on
 * engine fixtures; the others use plain objects. The BooleanEvent test takes the longest path:
 * component types are registered, a scene is written as JSON and loaded, its event is invoked, and
 * the object is then copied to see where the copy's event leads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "BindingTestTypes.h"
#include "binding/ArgumentNullError.h"
#include "binding/Binding.h"
#include "binding/commands/AnimatorTrigger.h"
#include "binding/commands/BooleanEvent.h"
#include "binding/commands/RelayCommand.h"
#include "binding/commands/RelayRectTransformCommand.h"
#include "engine/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

using namespace binding;

namespace {

// Lets a test name the missing argument in one line. Exceptions other than ArgumentNullError pass
// through and fail the test.
std::string ParamOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ArgumentNullError& e) {
        return e.ParamName();
    }
    return "no error";
}

TEST(CommandTest, RelayCommandAsksItsPredicateButExecutesRegardless) {
    int runs = 0;
    RelayCommand always([&] { ++runs; });
    EXPECT_TRUE(always.CanExecute());
    bool allowed = false;
    RelayCommand guarded([&] { ++runs; }, [&] { return allowed; });
    EXPECT_FALSE(guarded.CanExecute());
    guarded.Execute();  // the caller decides; the command just runs
    EXPECT_EQ(runs, 1);
    allowed = true;
    EXPECT_TRUE(guarded.CanExecute());
    // A null action is refused at construction, so the error comes before anything tries to run
    // the command.
    EXPECT_EQ(ParamOf([] { RelayCommand missing(nullptr); }), "execute");
}

class RectCommandTest : public engine::testing::EngineFixture {};

TEST_F(RectCommandTest, RelayRectTransformCommandHandsOverTheRectangle) {
    auto& button = engine::GameObject::CreateUI("Button");
    // The cast gives null for a plain transform, hence the ASSERT before the pointer is used.
    auto* rect = dynamic_cast<engine::RectTransform*>(&button.GetTransform());
    ASSERT_NE(rect, nullptr);
    engine::RectTransform* received = nullptr;
    RelayRectTransformCommand command([&](engine::RectTransform* r) { received = r; });
    EXPECT_TRUE(command.CanExecute());
    // The cast to the interface selects the form of Execute that takes no rectangle.
    static_cast<ICommand&>(command).Execute();  // the argument-less form does nothing
    EXPECT_EQ(received, nullptr);
    command.Execute(rect);
    EXPECT_EQ(received, rect);

    RelayRectTransformCommand never([](engine::RectTransform*) {}, [] { return false; });
    EXPECT_FALSE(never.CanExecute());
    RelayRectTransformCommand empty(nullptr);  // kept as given; running it does nothing
    empty.Execute(rect);
    // The constructors differ on a null action: given alone it is accepted, as above, but together
    // with a predicate it is refused.
    EXPECT_EQ(ParamOf([] { RelayRectTransformCommand bad(nullptr, [] { return true; }); }),
              "execute");
}

TEST_F(RectCommandTest, ACommandPropertyIsClearedByAResetBinding) {
    // A view model exposing a command, and a button binder following it one way.
    auto& viewModel = engine::GameObject::Create("Vm").AddComponent<bindingtest::Widget>();
    auto& button = engine::GameObject::Create("Button").AddComponent<bindingtest::Widget>();
    auto command = std::make_shared<RelayCommand>([] {});
    viewModel.SetCommand(command);
    // Widget plays both parts here because it has a Command property that notifies. The binding
    // hands over the shared pointer, so both sides hold the same command object, and the reset on
    // Unbind writes null to the button.
    auto binding = std::make_shared<Binding>("Command", &button, "Command");
    binding->SetFlags(Binding::ControlFlags::ResetTargetValue);
    binding->Bind(core::ObjectHandle(&viewModel));
    EXPECT_EQ(button.Command(), command);
    binding->Unbind();
    EXPECT_EQ(button.Command(), nullptr);
}

TEST(AnimatorTriggerTest, FiresItsSubscribersOnly) {
    auto trigger = std::make_shared<AnimatorTrigger>();
    trigger->SetTrigger();  // no subscriber: nothing
    trigger->ResetTrigger();
    std::vector<std::string> calls;
    // The delegates are kept in variables because Remove needs the one that was added. A newly
    // built delegate matches nothing, and Remove then returns false.
    const core::Delegate<void()> onSet([&] { calls.push_back("set"); });
    const core::Delegate<void()> onReset([&] { calls.push_back("reset"); });
    trigger->SetEvent.Add(onSet);
    trigger->ResetEvent.Add(onReset);
    EXPECT_FALSE(trigger->SetEvent.Remove(core::Delegate<void()>([] {})));  // never added
    trigger->SetTrigger();
    trigger->ResetTrigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"set", "reset"}));
    trigger->SetEvent.Remove(onSet);
    trigger->SetTrigger();
    // Still the two earlier calls: with onSet removed, the third SetTrigger reached nobody.
    EXPECT_EQ(calls.size(), 2u);
}

// A view model whose cue is a BooleanEvent set up in the scene file.
class Gift : public engine::Component {
public:
    std::shared_ptr<BooleanEvent> onFly = std::make_shared<BooleanEvent>();
    // Ties the key "onFly" in the scene file to the member, so loading can fill in the event's
    // listeners.
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("onFly", &Gift::onFly));
    }
};

class Receiver : public engine::Component {
public:
    void Receive(bool value) { received.push_back(value); }
    std::vector<bool> received;
};

class BooleanEventTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A static initializer runs once per process, so the names are not registered again for a
        // later test.
        static const bool registered = [] {
            engine::ComponentRegistry::Register<Gift>("Gift");
            // The method is registered by name because the scene file refers to it as text,
            // "Receive".
            engine::ComponentRegistry::Register<Receiver>("Receiver")
                .Method("Receive", &Receiver::Receive);
            return true;
        }();
        (void)registered;
    }
};

TEST_F(BooleanEventTest, ListenersComeFromTheSceneFileAndCopiesGetTheirOwnEvent) {
    // One object carries both components, and its listener finds the target by the object's name,
    // "Gift".
    WriteAsset("Scenes/Gift.json", R"({"objects": [
        {"name": "Gift", "components": [{"type": "Gift", "fields": {"onFly": [
            {"target": {"object": "Gift"}, "component": "Receiver", "method": "Receive"}]}},
            {"type": "Receiver"}]}]})");
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Gift"));
    auto* gift = engine::SceneManager::Get().ActiveScene().GetRootGameObjects()[0];
    auto* event = gift->GetComponent<Gift>()->onFly.get();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->PersistentCount(), 1u);
    bool codeListener = false;
    auto token = event->AddListener([&](bool v) { codeListener = v; });
    event->Invoke(true);
    EXPECT_EQ(gift->GetComponent<Receiver>()->received, std::vector<bool>{true});
    EXPECT_TRUE(codeListener);

    // The copy must get an event of its own, with the listener pointing at the copied Receiver.
    // Copying just the shared pointer would leave both objects with one event.
    engine::GameObject& copy = engine::Instantiate(*gift);
    auto* copied = copy.GetComponent<Gift>()->onFly.get();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, event);
    copied->Invoke(false);  // reaches the copy's receiver, not the original's
    EXPECT_EQ(copy.GetComponent<Receiver>()->received, std::vector<bool>{false});
    // The copy was invoked with false, so a single true here shows that the call did not leak to
    // the original.
    EXPECT_EQ(gift->GetComponent<Receiver>()->received, std::vector<bool>{true});
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

}  // namespace
