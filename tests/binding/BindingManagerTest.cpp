/*
 * Tests how published sources, data contexts and bindings find each other by name, and how they
 * let go again. A source is published under a name, a context registers for that name, and a
 * binding joins the nearest context above its widget. Once all three are in place the widget shows
 * the source's value and follows its changes. The manager's state is shared through one instance,
 * so the fixture resets it around each test. Later tests destroy sources, contexts and whole
 * scenes to check that no link outlives its ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BindingTestTypes.h"
#include "binding/ArgumentNullError.h"
#include "binding/BindUtility.h"
#include "binding/Binding.h"
#include "binding/BindingComponents.h"
#include "binding/BindingManager.h"
#include "binding/BindingUtility.h"
#include "binding/DataContext.h"
#include "binding/DataContextRegister.h"
#include "engine/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneManager.h"

using namespace binding;
using bindingtest::PlayerModel;
using bindingtest::ShopViewModel;
using bindingtest::Widget;
using engine::GameObject;
using engine::LogType;

namespace {

class BindingManagerTest : public engine::testing::EngineFixture {
protected:
    // The engine part comes up first, because component registration and the manager reset build
    // on it. The reset drops names and contexts that an earlier test may have left.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterBindingComponents();
        BindingManager::ResetForTests();
    }
    // The manager is reset while the engine is still up, since it may hold contexts and sources
    // that are components of live objects.
    void TearDown() override {
        BindingManager::ResetForTests();
        EngineFixture::TearDown();
    }

    BindingManager& Manager() { return BindingManager::Instance(); }

    // A screen: a data context on the root, a widget below it with one binding of "Gold".
    struct Screen {
        // The three plain pointers own nothing. Destroying the root ends the context and the
        // widget too, so tests must not follow these pointers afterwards; the shared binding stays
        // usable.
        GameObject* root = nullptr;
        DataContext* context = nullptr;
        Widget* widget = nullptr;
        std::shared_ptr<Binding> binding;
    };
    // Builds the objects but connects nothing: the context is not registered and the binding is
    // not in its list until Register and AddBinding are called. The parent link must exist before
    // AddBinding, which searches upward from the widget.
    Screen MakeScreen(const std::string& name) {
        Screen s;
        s.root = &GameObject::Create(name);
        s.context = &s.root->AddComponent<DataContext>();
        GameObject& child = GameObject::Create(name + "Widget");
        child.GetTransform().SetParent(&s.root->GetTransform());
        s.widget = &child.AddComponent<Widget>();
        s.binding = std::make_shared<Binding>("Gold", s.widget, "Number");
        return s;
    }
    static void Register(Screen& s, const std::string& sourceName) {
        // Adding the register to an active object would wake it at once, before its source name is
        // filled in. Switching the root off delays that until the name is set.
        s.root->SetActive(false);
        auto& reg = s.root->AddComponent<DataContextRegister>();
        reg.requiredSource = sourceName;
        s.root->SetActive(true);  // wakes the register
    }
    // The widget's object has no context of its own, so the search climbs to the root and puts the
    // binding in the context there.
    static void AddBinding(Screen& s) {
        BindingUtility::AddBinding(s.binding, s.widget->GetTransform());
    }
};

// Whichever of the three steps comes last has to complete the link, so no caller needs to know
// whether the screen or the model is ready first.
TEST_F(BindingManagerTest, EveryOrderOfPublishRegisterAndAddEndsBound) {
    using Step = std::function<void(BindingManagerTest&, Screen&, std::shared_ptr<PlayerModel>&)>;
    const Step publish = [](BindingManagerTest& t, Screen&, std::shared_ptr<PlayerModel>& m) {
        (void)t;
        BindingManager::Instance().AddSource(m, "Player");
    };
    const Step reg = [](BindingManagerTest&, Screen& s, std::shared_ptr<PlayerModel>&) {
        Register(s, "Player");
    };
    const Step add = [](BindingManagerTest&, Screen& s, std::shared_ptr<PlayerModel>&) {
        AddBinding(s);
    };
    // These are all six orders of the three steps.
    const std::vector<std::vector<Step>> orders = {
        {publish, reg, add}, {reg, publish, add}, {add, reg, publish},
        {publish, add, reg}, {reg, add, publish}, {add, publish, reg},
    };
    int index = 0;
    for (const auto& order : orders) {
        SCOPED_TRACE(index);
        // Without this the name "Player" would still belong to the model of the previous round,
        // and the new model would be turned away.
        BindingManager::ResetForTests();
        Screen screen = MakeScreen("Screen" + std::to_string(index++));
        auto model = std::make_shared<PlayerModel>();
        // The index was already raised while naming the screen, so Screen0 gets gold 1 and the
        // last screen gets 6. No round expects zero, which a widget that was not written could
        // show by chance.
        model->SetGold(index);
        for (const Step& step : order)
            step(*this, screen, model);
        EXPECT_TRUE(screen.context->IsBound());
        EXPECT_EQ(screen.context->Source(), core::ObjectHandle(model));
        EXPECT_TRUE(screen.binding->IsBound());
        EXPECT_EQ(screen.widget->Number(), index);
        // A second value, such as 101 in the first round, shows that the binding follows the model
        // rather than having copied it once.
        model->SetGold(100 + index);
        EXPECT_EQ(screen.widget->Number(), 100 + index);
    }
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

// The first publisher wins: the second model, with gold 2, gets a warning and the widget stays at
// 1.
TEST_F(BindingManagerTest, ATakenNameKeepsItsFirstSource) {
    Screen screen = MakeScreen("Screen");
    AddBinding(screen);
    Register(screen, "Player");
    auto first = std::make_shared<PlayerModel>();
    auto second = std::make_shared<PlayerModel>();
    first->SetGold(1);
    second->SetGold(2);
    Manager().AddSource(first, "Player");
    Manager().AddSource(second, "Player");
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Source Player is already added."));
    EXPECT_EQ(screen.widget->Number(), 1);
    EXPECT_EQ(Manager().GetSource("Player"), core::ObjectHandle(first));

    // Emptying the log first lets the next check prove that the helper adds no message, neither
    // for a taken name nor for an empty source. The manager itself warns about the former and
    // throws for the latter.
    log_.Clear();
    BindUtility::AddSource(second, "Player");  // silent
    BindUtility::AddSource(core::ObjectHandle(), "Other");
    EXPECT_TRUE(log_.Entries().empty());
    EXPECT_EQ(screen.widget->Number(), 1);

    // One object under a second name is refused and changes nothing.
    EXPECT_THROW(Manager().AddSource(first, "Again"), std::invalid_argument);
    EXPECT_FALSE(Manager().GetSource("Again"));
    EXPECT_EQ(Manager().SourceNameOf(core::ObjectHandle(first)), core::OptionalString("Player"));
}

TEST_F(BindingManagerTest, WithdrawingUnbindsAndKeepsTheContextsForTheNextSource) {
    Screen screen = MakeScreen("Screen");
    AddBinding(screen);
    // With this flag, unbinding resets the target, which is how the number goes from 4 back to 0
    // when the source is withdrawn.
    screen.binding->SetFlags(Binding::ControlFlags::ResetTargetValue);
    Register(screen, "Player");
    auto first = std::make_shared<PlayerModel>();
    first->SetGold(4);
    BindUtility::AddSource(first, "Player");
    EXPECT_EQ(screen.widget->Number(), 4);

    BindUtility::RemoveSource(first);
    EXPECT_FALSE(screen.context->IsBound());
    EXPECT_FALSE(screen.binding->IsBound());
    EXPECT_EQ(screen.widget->Number(), 0);
    // Withdrawing a source removes the link but not the registration. That is why the second model
    // reaches the widget further down without the screen registering again.
    EXPECT_EQ(Manager().DataContextsOf("Player"), (std::vector<IDataContext*>{screen.context}));
    Manager().RemoveSource(first);  // not published any more: nothing
    BindUtility::RemoveSource(core::ObjectHandle());

    auto second = std::make_shared<PlayerModel>();
    second->SetGold(9);
    BindUtility::AddSource(second, "Player");
    EXPECT_EQ(screen.widget->Number(), 9);
    first->SetGold(50);  // the old source reaches nothing
    EXPECT_EQ(screen.widget->Number(), 9);
}

TEST_F(BindingManagerTest, RefreshingRereadsEveryBindingOnce) {
    Screen screen = MakeScreen("Screen");
    AddBinding(screen);
    Register(screen, "Player");
    auto model = std::make_shared<PlayerModel>();
    Manager().AddSource(model, "Player");
    // The quiet setter raises no notification, so the widget can learn about 12 only through the
    // refresh.
    model->SetGoldQuietly(12);
    // Taken after the first binding, so the difference counts the refresh alone. Exactly one more
    // write means that the unbinding half of a refresh does not write to the widget as well.
    const int writes = screen.widget->numberWrites;
    Manager().RefreshSource(model);
    EXPECT_EQ(screen.widget->Number(), 12);
    EXPECT_EQ(screen.widget->numberWrites, writes + 1);
    Manager().RefreshSource(std::make_shared<PlayerModel>());  // unpublished: ignored

    // Setting the same source again unbinds and rebinds too.
    model->SetGoldQuietly(13);
    // Since 13 was also set quietly, the widget shows it only if assigning the same source is not
    // skipped as no change.
    screen.context->SetSource(core::ObjectHandle(model));
    EXPECT_EQ(screen.widget->Number(), 13);
}

TEST_F(BindingManagerTest, RegistrationErrors) {
    Screen screen = MakeScreen("Screen");
    Manager().AddDataContext(screen.context, "A");
    // A context can wait for one name at a time. The second registration logs an error and leaves
    // the first in force, so "B" stays empty.
    Manager().AddDataContext(screen.context, "B");
    EXPECT_TRUE(log_.Contains(
        LogType::Error, "DataContext " + screen.context->ToString() + " is already registered."));
    EXPECT_EQ(Manager().SourceNameOf(screen.context), core::OptionalString("A"));
    EXPECT_TRUE(Manager().DataContextsOf("B").empty());

    Manager().RemoveDataContext(screen.context);
    EXPECT_FALSE(Manager().SourceNameOf(screen.context).HasValue());
    Manager().RemoveDataContext(screen.context);
    EXPECT_TRUE(log_.Contains(LogType::Error,
                              "DataContext " + screen.context->ToString() + " is unregistered."));
    Manager().RemoveDataContext(nullptr);  // ignored

    // A register without a context on its object.
    GameObject& bare = GameObject::Create("Bare");
    // The register looks for its context as soon as it is added to this active object, so the
    // error is logged even though no frame has run.
    bare.AddComponent<DataContextRegister>().requiredSource = "A";
    EXPECT_TRUE(log_.Contains(LogType::Error, "No data context"));
    engine::Lifecycle::DestroyImmediate(bare);  // unregisters nothing, quietly

    // A binder with no context above it stays inert.
    GameObject& lonely = GameObject::Create("Lonely");
    auto& widget = lonely.AddComponent<Widget>();
    auto binding = std::make_shared<Binding>("Gold", &widget, "Number");
    // Drops the errors logged so far, so that the next one found must come from this search.
    log_.Clear();
    const DataContextRef found = BindingUtility::AddBinding(binding, widget.GetTransform());
    EXPECT_FALSE(found);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Failed to find DataContext"));
    BindingUtility::RemoveBinding(binding, found);  // ignored

    // Runs a call and returns the parameter text of the null-argument error it throws, or "no
    // error" if it returns normally. Any other exception passes through and fails the test. Both
    // returns must be strings for the lambda's type to be deduced.
    auto paramOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const ArgumentNullError& e) {
            return e.ParamName();
        }
        return std::string("no error");
    };
    auto model = std::make_shared<PlayerModel>();
    // A default optional string means no name at all, which differs from an empty name. The
    // expected texts are exact: removing and refreshing report plain "source", while the other
    // calls add "is null".
    EXPECT_EQ(paramOf([&] { Manager().AddSource(model, core::OptionalString()); }), "name is null");
    EXPECT_EQ(paramOf([&] { Manager().AddSource(core::ObjectHandle(), "X"); }), "source is null");
    EXPECT_EQ(paramOf([&] { Manager().RemoveSource(core::ObjectHandle()); }), "source");
    EXPECT_EQ(paramOf([&] { Manager().RefreshSource(core::ObjectHandle()); }), "source");
    EXPECT_EQ(paramOf([&] { Manager().GetSource(core::OptionalString()); }), "name is null");
    EXPECT_EQ(paramOf([&] { Manager().AddDataContext(nullptr, "X"); }), "dataContext is null");
    EXPECT_EQ(paramOf([&] { Manager().AddDataContext(screen.context, core::OptionalString()); }),
              "sourceName is null");
}

TEST_F(BindingManagerTest, ContextBindingListRules) {
    Screen screen = MakeScreen("Screen");
    auto model = std::make_shared<PlayerModel>();
    model->SetGold(3);
    screen.context->AddBinding(screen.binding);
    // A repeated binding is warned about and kept once. A second entry would otherwise be bound
    // and unbound twice.
    screen.context->AddBinding(screen.binding);
    EXPECT_TRUE(log_.Contains(LogType::Warning,
                              "Binding " + screen.binding->ToString() + " is already added."));
    EXPECT_EQ(screen.context->BindingList().size(), 1u);
    screen.context->AddBinding(IDataContext::BindingPointer());  // ignored

    // Binds what is already in the list; a binding added from now on finds a source and is bound
    // within the call that adds it.
    screen.context->SetSource(core::ObjectHandle(model));
    auto late = std::make_shared<Binding>("Gold", screen.widget, "Text");
    screen.context->AddBinding(late);  // bound at once
    // The target is a text property here, so the number 3 arrives converted to "3".
    EXPECT_EQ(screen.widget->Text(), "3");

    screen.context->RemoveBinding(late);
    EXPECT_FALSE(late->IsBound());
    screen.context->RemoveBinding(late);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Unknown binding " + late->ToString() + "."));
    // A search that may only match at position 0 is a test for the prefix, leaving the rest of the
    // text open.
    EXPECT_EQ(screen.context->ToString().rfind("DataContext (", 0), 0u);

    // A binding that throws while its context binds stops the rest of the list.
    auto broken = std::make_shared<Binding>("Nope.Gold", screen.widget, "Number");
    auto after = std::make_shared<Binding>("Gold", screen.widget, "Text");
    // The source is cleared first so that adding the next two bindings merely stores them. With a
    // source set, the broken one would throw while being added instead of inside SetSource.
    screen.context->SetSource(core::ObjectHandle());
    screen.context->AddBinding(std::vector<IDataContext::BindingPointer>{broken, after});
    // The list is now the original binding, the broken one and the last one, bound in that order.
    // The error leaves SetSource at the second entry, so the third is not reached.
    EXPECT_THROW(screen.context->SetSource(core::ObjectHandle(model)), std::invalid_argument);
    EXPECT_FALSE(after->IsBound());
}

// The chain from the top is Outer, its widget, Inner and Leaf. From Leaf the search stops at
// Inner, although Outer has a context too; from the widget it goes up and does not see Inner
// below.
TEST_F(BindingManagerTest, FindsTheNearestContextUpward) {
    Screen outer = MakeScreen("Outer");
    GameObject& inner = GameObject::Create("Inner");
    inner.GetTransform().SetParent(&outer.widget->GetTransform());
    auto& innerContext = inner.AddComponent<DataContext>();
    GameObject& leaf = GameObject::Create("Leaf");
    leaf.GetTransform().SetParent(&inner.GetTransform());
    EXPECT_EQ(BindingUtility::FindDataContext(&leaf.GetTransform()), &innerContext);
    EXPECT_EQ(BindingUtility::FindDataContext(&outer.widget->GetTransform()), outer.context);
    EXPECT_EQ(BindingUtility::FindDataContext(nullptr), nullptr);
}

TEST_F(BindingManagerTest, DebugTraceLines) {
    // Must be set before the first manager call, or the early lines would be missing from the
    // comparison.
    Manager().enableDebug = true;
    Screen screen = MakeScreen("Screen");
    AddBinding(screen);
    auto model = std::make_shared<PlayerModel>();
    const core::ObjectHandle handle(model);
    Manager().AddDataContext(screen.context, "P");
    Manager().AddSource(model, "P");
    Manager().RefreshSource(model);
    Manager().RemoveSource(model);
    Manager().RemoveDataContext(screen.context);
    std::vector<std::string> lines;
    // Keeps just the information entries, in the order they were logged, so warnings and errors do
    // not disturb the expected list.
    for (const auto& entry : log_.Entries())
        if (entry.type == LogType::Info)
            lines.push_back(entry.message);
    const std::string context = screen.context->ToString();
    // The order shows the nesting: a refresh logs itself, then an unbind and a bind; a removal
    // logs itself before its unbind. The last line has no unbind after it, because the source was
    // gone before the context was removed.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "AddDataContext: " + context + ", require source: P",
                         "AddSource, sourceName=P, source=" + handle.ToString(),
                         "BindSource: P",
                         "RefreshSource, source=" + handle.ToString(),
                         "UnbindSource: P",
                         "BindSource: P",
                         "RemoveSource, source=" + handle.ToString(),
                         "UnbindSource: P",
                         "RemoveDataContext: " + context,
                     }));
}

// Two contexts share one name, so one published source binds both and one clear must release both.
TEST_F(BindingManagerTest, ClearUnbindsEveryContextAndForgetsEverything) {
    Screen a = MakeScreen("A");
    Screen b = MakeScreen("B");
    AddBinding(a);
    AddBinding(b);
    Register(a, "P");
    Register(b, "P");
    auto model = std::make_shared<PlayerModel>();
    Manager().AddSource(model, "P");
    ASSERT_TRUE(a.context->IsBound() && b.context->IsBound());
    Manager().Clear();
    EXPECT_FALSE(a.context->IsBound());
    EXPECT_FALSE(b.context->IsBound());
    EXPECT_FALSE(Manager().GetSource("P"));
    EXPECT_TRUE(Manager().DataContextsOf("P").empty());
}

// The decided lifetime rule: a destroyed published component frees its name, its
// contexts are unbound and stay registered, and a new publisher takes the name over.
TEST_F(BindingManagerTest, ADestroyedViewModelHandsItsNameToTheNextOne) {
    Screen screen = MakeScreen("Screen");
    AddBinding(screen);
    Register(screen, "Shop");
    // Keeps the screen alive through the scene load further down, so that only the view model
    // disappears with the old scene.
    engine::SceneManager::Get().DontDestroyOnLoad(*screen.root);

    auto& first = GameObject::Create("Shop1").AddComponent<ShopViewModel>();
    first.SetGold(10);
    BindUtility::AddSource(&first, "Shop");
    EXPECT_EQ(screen.widget->Number(), 10);
    // The one subscriber is the screen's binding, as nothing else listens to this view model.
    EXPECT_EQ(first.SubscriberCount(), 1u);

    // The reference to the first view model is dead after this, so the checks ask the screen and
    // the manager instead.
    engine::Lifecycle::DestroyImmediate(first.GetGameObject());  // never withdrawn
    EXPECT_FALSE(screen.context->IsBound());
    EXPECT_FALSE(screen.binding->IsBound());
    EXPECT_FALSE(Manager().GetSource("Shop"));
    EXPECT_EQ(Manager().DataContextsOf("Shop"), (std::vector<IDataContext*>{screen.context}));

    auto& second = GameObject::Create("Shop2").AddComponent<ShopViewModel>();
    second.SetGold(20);
    // The name was freed by the destruction, so this publisher is accepted; had it still been
    // taken, the widget would not reach 20.
    BindUtility::AddSource(&second, "Shop");
    EXPECT_EQ(screen.widget->Number(), 20);
    second.SetGold(21);
    EXPECT_EQ(screen.widget->Number(), 21);

    // A whole scene reload: the old view model goes with its scene, a new one comes.
    WriteAsset("Scenes/Level.json", R"({"objects": [{"name": "Holder"}]})");
    // Loading replaces the scene in which the second view model lives. It is destroyed without
    // being withdrawn, and the surviving context must be unbound just as after a direct
    // destruction.
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Level"));
    EXPECT_FALSE(screen.context->IsBound());
    auto& third = GameObject::Create("Shop3").AddComponent<ShopViewModel>();
    third.SetGold(30);
    BindUtility::AddSource(&third, "Shop");
    EXPECT_EQ(screen.widget->Number(), 30);
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

TEST_F(BindingManagerTest, ADirectlySetComponentSourceIsDroppedWhenDestroyed) {
    Screen screen = MakeScreen("Item");
    AddBinding(screen);
    auto& train = GameObject::Create("Train").AddComponent<ShopViewModel>();
    train.SetGold(5);
    // Set on the context itself, so the manager has no name for this source. Unbinding after
    // destruction therefore cannot depend on a published name.
    screen.context->SetSource(core::ObjectHandle(&train));
    EXPECT_EQ(screen.widget->Number(), 5);
    // This form of destruction is deferred, so the frame below has to run before the context can
    // be checked.
    engine::Lifecycle::Destroy(train.GetGameObject());  // at the end of the frame
    Frame();
    EXPECT_FALSE(screen.context->IsBound());
    EXPECT_FALSE(screen.binding->IsBound());
    BindUtility::RemoveSource(core::ObjectHandle());  // a train withdrawing itself: no-op
}

TEST_F(BindingManagerTest, DestroyedContextsAreForgotten) {
    Screen screen = MakeScreen("Screen");
    AddBinding(screen);
    Manager().AddDataContext(screen.context, "P");  // no register to undo it
    auto model = std::make_shared<PlayerModel>();
    Manager().AddSource(model, "P");
    EXPECT_EQ(model->SubscriberCount(), 1u);
    // The screen structure still holds the binding, so the subscriber count drops because the
    // binding was released from its source, not because it was freed.
    engine::Lifecycle::DestroyImmediate(*screen.root);
    EXPECT_TRUE(Manager().DataContextsOf("P").empty());
    EXPECT_EQ(model->SubscriberCount(), 0u);  // its binding let go of the source
    model->SetGold(3);                        // reaches nothing
    // Withdrawing must also work when no context is left under the name.
    Manager().RemoveSource(model);
}

TEST_F(BindingManagerTest, ScreensFromSceneFilesRegisterAndUnregister) {
    // The context is listed before the register, which looks for one on its own object. The
    // required name comes from the file and is in place when the register wakes, so it registers
    // under "Menu" without further code.
    WriteAsset("Scenes/Menu.json", R"({"objects": [
        {"name": "Panel", "components": [
            {"type": "DataContext"},
            {"type": "DataContextRegister", "fields": {"requiredSource": "Menu"}}]}]})");
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Menu"));
    std::vector<IDataContext*> contexts = Manager().DataContextsOf("Menu");
    ASSERT_EQ(contexts.size(), 1u);
    auto model = std::make_shared<PlayerModel>();
    Manager().AddSource(model, "Menu");
    EXPECT_TRUE(contexts[0]->IsBound());

    WriteAsset("Scenes/Empty.json", R"({"objects": []})");
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Empty"));
    // The loaded scene replaced the panel, so the pointer kept in contexts is dead and only the
    // manager may be asked.
    EXPECT_TRUE(Manager().DataContextsOf("Menu").empty());
    // Also shows that the register's own removal and the destruction of its context do not
    // collide, since removing an unregistered context logs an error.
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

}  // namespace
