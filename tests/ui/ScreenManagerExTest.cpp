/*
 * Checks the screen manager's two layers: a stack of state names, and the panels opened or closed
 * to match the state on top. A switch runs the old state's exit callbacks and the new one's enter
 * callbacks, then opens the listed panels, closes the others and renumbers their sorting orders.
 * Later tests cover bad names, panels destroyed while the manager lives, and the wait that lets an
 * animated panel finish closing. That wait moves on with frames, so those tests step time in fixed
 * amounts and look at the panel between steps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/time/Time.h"
#include "ui/backkey/MenuPanelItem.h"

namespace {

using engine::GameObject;
using engine::LogType;
using ui::ScreenManagerEx;
using ui::ScreenStateTag;

class ScreenManagerExTest : public uitest::UiFixture {
protected:
    // Records enter and exit of states as "enter X" / "exit X".
    class Journal : public engine::Component {
    public:
        // In the order the callbacks ran, so a comparison also checks that exit comes before
        // enter.
        std::vector<std::string> lines;
        void EnterA() { lines.push_back("enter A"); }
        void ExitA() { lines.push_back("exit A"); }
        void EnterB() { lines.push_back("enter B"); }
        void ExitB() { lines.push_back("exit B"); }
    };

    // The callbacks are bound to the Journal component, so destroying its object silences them.
    // States A and B must already exist, since an unknown state is refused.
    Journal& Watch(ScreenManagerEx& screens) {
        auto& journal = GameObject::Create("Journal").AddComponent<Journal>();
        screens.RegisterStateEvent("A", {&journal, &Journal::EnterA}, {&journal, &Journal::ExitA});
        screens.RegisterStateEvent("B", {&journal, &Journal::EnterB}, {&journal, &Journal::ExitB});
        return journal;
    }

    // A panel that reacts to the back key (its menu item has no command to run).
    GameObject& ExitPanel(const std::string& name) {
        // Not given to a canvas parent and without a sorting group; the back key test needs just
        // the reacting menu item.
        GameObject& panel = Panel(name, nullptr, false);
        panel.AddComponent<ui::MenuPanelItem>().supportPhysicExit = true;
        return panel;
    }

    // States A, B, C (and a Temporary T) over one plain panel each, entering A.
    ScreenManagerEx& Chain() {
        // One panel per state lets a test read the entered state from the open panel. Set-up
        // enters A, so the stack starts as {"A"}, before a Journal can be attached.
        GameObject& pa = Panel("PA", nullptr, false);
        GameObject& pb = Panel("PB", nullptr, false);
        GameObject& pc = Panel("PC", nullptr, false);
        GameObject& pt = Panel("PT", nullptr, false);
        return Screens({&pa, &pb, &pc, &pt},
                       {State("A", {&pa}), State("B", {&pb}), State("C", {&pc}),
                        State("T", {&pt}, ScreenStateTag::Temporary)},
                       "A");
    }
};

using Stack = std::vector<std::string>;

// P2 is in both states, so it must stay open through the switch and yet be renumbered. The other
// panels each belong to one state.
TEST_F(ScreenManagerExTest, ASwitchRunsExitEnterOpensClosesOrdersAndSorts) {
    GameObject& canvas = GameObject::CreateUI("Canvas");
    GameObject& p1 = Panel("P1", &canvas);
    GameObject& p2 = Panel("P2", &canvas);
    GameObject& plain = Panel("Plain", &canvas, false);
    GameObject& p3 = Panel("P3", &canvas);
    GameObject& p4 = Panel("P4", &canvas);
    ScreenManagerEx& screens =
        Screens({&p1, &p2, &plain, &p3, &p4},
                {State("A", {&p1, &p2}), State("B", {&p2, &plain, &p3, &p4})}, "A");
    // Attached after set-up, so the first entering of A is not in the journal.
    Journal& journal = Watch(screens);
    EXPECT_TRUE(p1.ActiveSelf());
    EXPECT_TRUE(p2.ActiveSelf());
    EXPECT_FALSE(p3.ActiveSelf());
    EXPECT_EQ(Order(p1), 0);
    EXPECT_EQ(Order(p2), 10);

    // An enter callback opening a panel B does not list: the same switch closes it again.
    screens.RegisterStateEvent(
        "B", [&] { screens.OpenPanel("P1"); }, nullptr);

    // The enter callbacks run before the panels are matched to B. That is why P1, opened by the
    // callback, is closed again by the same call.
    screens.PushState("B");
    EXPECT_EQ(journal.lines, (Stack{"exit A", "enter B"}));
    EXPECT_FALSE(p1.ActiveSelf());
    EXPECT_FALSE(screens.IsPanelOpened("P1"));
    EXPECT_TRUE(screens.IsPanelOpened("P2"));
    EXPECT_TRUE(screens.IsPanelOpened("P3"));
    // Sibling order already agrees with the order of B's list, so no child moves.
    EXPECT_EQ(Children(canvas), (Stack{"P1", "P2", "Plain", "P3", "P4"}));
    // Back to front; the panel without a group gets nothing and takes no step.
    EXPECT_EQ(Order(p2), 0);
    // P2 takes 0, Plain is passed over, P3 takes 10 and P4 takes 20. Counting Plain as a step
    // would have given P3 20.
    EXPECT_EQ(Order(p3), 10);
    EXPECT_EQ(Order(p4), 20);
    EXPECT_EQ(screens.StateStack(), (Stack{"A", "B"}));
}

TEST_F(ScreenManagerExTest, TheStackMovesNamesDropsTemporaryTopsAndWarnsOnBadOperations) {
    ScreenManagerEx& screens = Chain();
    Journal& journal = Watch(screens);

    // The journal is checked here because later pushes add to it.
    screens.PushState("A");  // the top again: exit and enter run again, the stack stays
    EXPECT_EQ(journal.lines, (Stack{"exit A", "enter A"}));
    EXPECT_EQ(screens.StateStack(), (Stack{"A"}));

    screens.PushState("B");
    screens.PushState("C");
    // From {"A", "B", "C"} the lower A is taken out and put on top. PushState thus leaves no
    // second entry of a name it moves.
    screens.PushState("A");  // deeper: moves to the top, the others keep their order
    EXPECT_EQ(screens.StateStack(), (Stack{"B", "C", "A"}));

    screens.PushState("T");
    // {"B", "C", "A", "T"} loses T first, then B moves from the bottom to the top, which gives
    // {"C", "A", "B"}.
    screens.PushState("B");  // over a Temporary top: the top goes
    EXPECT_EQ(screens.StateStack(), (Stack{"C", "A", "B"}));
    screens.PopState();
    EXPECT_EQ(screens.GetPeekStateName(), "A");
    EXPECT_TRUE(screens.IsPanelOpened("PA"));
    EXPECT_FALSE(screens.IsPanelOpened("PB"));

    // From here the top name and the current state differ: the stack says X, while A stays entered
    // with its panel open.
    screens.PushState("X");  // unknown: warned, the stack keeps it, nothing entered
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid state name X"));
    EXPECT_EQ(screens.GetPeekStateName(), "X");
    EXPECT_EQ(screens.CurrentState()->name, "A");
    EXPECT_TRUE(screens.IsPanelOpened("PA"));
}

TEST_F(ScreenManagerExTest, PopOnOneEntryWarnsAndPopRemovesTheEntryItReturns) {
    ScreenManagerEx& screens = Chain();
    // The last entry cannot be popped, so the stack is not left empty and A stays entered.
    screens.PopState();
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid operation. current state stack count 1"));
    EXPECT_EQ(screens.GetPeekStateName(), "A");

    // A, B, A: popping removes the top A, not the bottom one.
    screens.PushState("B");
    screens.PushState("C");
    // ChangeState replaces the top C with A and, unlike PushState, leaves the A at the bottom
    // where it is. This is how a name can be on the stack twice.
    screens.ChangeState("A");
    ASSERT_EQ(screens.StateStack(), (Stack{"A", "B", "A"}));
    screens.PopState();
    EXPECT_EQ(screens.StateStack(), (Stack{"A", "B"}));
    // Popping enters the state that is now on top, so B becomes current again.
    EXPECT_EQ(screens.CurrentState()->name, "B");
}

TEST_F(ScreenManagerExTest, AMementoRebuildsTheStackAndEntersItsTop) {
    ScreenManagerEx& screens = Chain();
    Journal& journal = Watch(screens);
    ui::StateMemento memento;
    // Bottom first, as in StateStack; the last name is the state to enter.
    memento.stateList = {"B", "C", "A"};
    screens.SetStateStackMemento(memento);
    EXPECT_EQ(screens.StateStack(), (Stack{"B", "C", "A"}));
    // Only the top of the rebuilt stack is entered. B and C below it run no callbacks, and A is
    // left and entered again although it was already current.
    EXPECT_EQ(journal.lines, (Stack{"exit A", "enter A"}));

    screens.PushState("B");
    // A copy taken before the pop, so the later PopState does not shorten it and it can bring B
    // back.
    const ui::StateMemento saved = screens.GetStateMemento();
    EXPECT_EQ(saved.stateList, (Stack{"C", "A", "B"}));
    screens.PopState();
    screens.SetStateStackMemento(saved);
    EXPECT_EQ(screens.StateStack(), saved.stateList);
    EXPECT_EQ(screens.CurrentState()->name, "B");

    // An empty memento would enter a missing name: warned, nothing changes.
    log_.Clear();
    // An empty list has no top to enter, so it is refused before the old stack is replaced.
    screens.SetStateStackMemento(ui::StateMemento{});
    EXPECT_EQ(log_.Count(LogType::Warning), 1u);
    EXPECT_EQ(screens.StateStack(), saved.stateList);
    EXPECT_EQ(screens.CurrentState()->name, "B");
}

TEST_F(ScreenManagerExTest, NamesThatAreNotRegisteredAreLoggedAndChangeNothing) {
    ScreenManagerEx& screens = Chain();
    // One row per call that takes a name or a panel, with the log type and text it must produce.
    struct Row {
        std::function<void()> call;
        LogType type;
        const char* line;
    };
    // A live object that was not given to the manager, for the overload that takes a panel instead
    // of a name.
    GameObject& stranger = GameObject::CreateUI("Stranger");
    const Row rows[] = {
        {[&] { screens.OpenPanel("Nope"); }, LogType::Error, "Invalid panel name Nope"},
        {[&] { screens.ClosePanel("Nope"); }, LogType::Error, "Invalid panel name Nope"},
        {[&] { EXPECT_FALSE(screens.IsPanelOpened("Nope")); }, LogType::Error,
         "Invalid panel name Nope"},
        {[&] { screens.TogglePanel("Nope"); }, LogType::Error, "Invalid panel name Nope"},
        {[&] { EXPECT_FALSE(screens.CheckPanelSupportPhysicExit("Nope")); }, LogType::Error,
         "Invalid panel name Nope"},
        {[&] { EXPECT_FALSE(screens.TryDoPhysicExit("Nope")); }, LogType::Error,
         "Invalid panel name Nope"},
        {[&] { EXPECT_FALSE(screens.IsPanelOpened(stranger)); }, LogType::Error,
         "Invalid panel item "},
        {[&] {
             screens.RegisterStateEvent(
                 "Q", [] {}, nullptr);
         },
         LogType::Error, "Unknown panel state Q"},
        {[&] { screens.RegisterMementoStateEvent("Q", [] {}); }, LogType::Error,
         "Unknown panel state Q"},
        {[&] { screens.RestoreMementoState("Q"); }, LogType::Warning, "Invalid state name Q"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Cleared per row, because several rows expect the same text and an earlier line would
        // hide a call that logs nothing.
        log_.Clear();
        row.call();
        EXPECT_TRUE(log_.Contains(row.type, row.line));
        EXPECT_EQ(screens.StateStack(), (Stack{"A"}));
        EXPECT_TRUE(screens.IsPanelOpened("PA"));
    }
    // Restoring runs the callback registered for B although A is the current state.
    int restored = 0;
    screens.RegisterMementoStateEvent("B", [&] { ++restored; });
    screens.RestoreMementoState("B");
    EXPECT_EQ(restored, 1);
}

// Panels are looked up by name, so two panels called Same cannot both be registered. The set-up
// ends before the first state is entered, hence the null current state, even though A itself lists
// just one of them.
TEST_F(ScreenManagerExTest, DuplicateNamesStopTheSetUp) {
    GameObject& first = Panel("Same", nullptr, false);
    GameObject& second = Panel("Same", nullptr, false);
    ScreenManagerEx& screens = Screens({&first, &second}, {State("A", {&first})}, "A");
    EXPECT_TRUE(
        log_.Contains(LogType::Exception, "An item with the same key has already been added"));
    EXPECT_EQ(screens.CurrentState(), nullptr);
}

TEST_F(ScreenManagerExTest, APanelOutsideThePanelListIsOnlyActivated) {
    GameObject& listed = Panel("Listed", nullptr, false);
    GameObject& outside = Panel("Outside", nullptr, false, true);
    // Hidden beforehand, so that finding it active later proves that entering A activated it.
    outside.SetActive(false);
    ScreenManagerEx& screens =
        Screens({&listed}, {State("A", {&listed, &outside}), State("B", {&listed})}, "A");
    EXPECT_TRUE(outside.ActiveSelf());
    EXPECT_EQ(screens.OpenList().size(), 1u);
    // B does not list Outside, yet it stays active: closing goes through the registered panels,
    // and this one is not among them.
    screens.PushState("B");
    Frame();
    EXPECT_TRUE(outside.ActiveSelf());
}

TEST_F(ScreenManagerExTest, ADeadOwnersCallbackIsSkipped) {
    ScreenManagerEx& screens = Chain();
    Journal& journal = Watch(screens);
    int alive = 0;
    // Registered without an owner and after the journal's callback, so it also shows that a dead
    // entry is skipped and does not end the run through the later ones.
    screens.RegisterStateEvent(
        "B", [&] { ++alive; }, nullptr);
    // The callbacks for leaving A and entering B both belong to this object, and the push below
    // would call them.
    engine::Lifecycle::DestroyImmediate(journal.GetGameObject());
    screens.PushState("B");
    EXPECT_EQ(alive, 1);
}

// A screen's panel destroyed while the manager lives (a scene part unloaded, a box torn
// down): every call by its name is refused, nothing touches the freed object, and a new
// object made where it lived is not taken for it (AddressSanitizer watches this one).
TEST_F(ScreenManagerExTest, ADestroyedPanelIsAnInvalidNameAndNeverTouched) {
    GameObject& home = Panel("Home", nullptr, false);
    GameObject& shop = ExitPanel("Shop");
    // Box has an animator and Shop has none, so both kinds of panel are destroyed while open.
    GameObject& box = Panel("Box", nullptr, false, true);
    ScreenManagerEx& screens = Screens(
        {&home, &shop, &box}, {State("Home", {&home}), State("Shop", {&shop, &box})}, "Home");
    screens.PushState("Shop");
    Frame();
    // Kept as a number, since it is compared after the object is gone. It must be read before the
    // destruction.
    const auto shopAddress = reinterpret_cast<std::uintptr_t>(&shop);
    engine::Lifecycle::DestroyImmediate(shop);
    engine::Lifecycle::DestroyImmediate(box);

    struct Row {
        const char* what;
        std::function<bool()> call;  // the call's answer; false where it has none
        const char* line;
    };
    // The calls use both dead panels and must be refused in the same way as a name that was never
    // registered.
    const Row rows[] = {
        {"open",
         [&] {
             screens.OpenPanel("Shop");
             return false;
         },
         "Invalid panel name Shop"},
        {"close",
         [&] {
             screens.ClosePanel("Box");
             return false;
         },
         "Invalid panel name Box"},
        {"toggle",
         [&] {
             screens.TogglePanel("Shop");
             return false;
         },
         "Invalid panel name Shop"},
        {"is opened", [&] { return screens.IsPanelOpened("Shop"); }, "Invalid panel name Shop"},
        {"supports exit", [&] { return screens.CheckPanelSupportPhysicExit("Shop"); },
         "Invalid panel name Shop"},
        {"exit", [&] { return screens.TryDoPhysicExit("Shop"); }, "Invalid panel name Shop"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        log_.Clear();
        EXPECT_FALSE(row.call());
        EXPECT_TRUE(log_.Contains(LogType::Error, row.line));
    }

    // Nothing left on the screen reacts to the back key, and the dead panels are not open.
    EXPECT_FALSE(screens.OnExecutePhysicExit());
    // Back to Home, whose panel is now the single open one.
    screens.PopState();
    EXPECT_EQ(screens.OpenList().size(), 1u);
    // Both of the state's panels are dead, so entering Shop closes Home and opens nothing. The
    // frames that follow give a wait or coroutine touching a freed panel the time to show up.
    screens.PushState("Shop");
    for (int i = 0; i < 5; ++i)
        Frame(0.05);
    EXPECT_TRUE(screens.OpenList().empty());

    // The allocator hands out the freed place again soon; that object is no panel.
    GameObject* lookalike = nullptr;
    // Reuse of the address depends on the allocator, so the loop stops after 64 objects and the
    // checks below run only if one landed there.
    for (int i = 0; i < 64 && !lookalike; ++i) {
        GameObject& made = GameObject::CreateUI("Lookalike");
        if (reinterpret_cast<std::uintptr_t>(&made) == shopAddress)
            lookalike = &made;
    }
    if (lookalike) {
        // Hidden first, so that an OpenPanel reaching it through the old address would show as an
        // activation.
        lookalike->SetActive(false);
        log_.Clear();
        EXPECT_FALSE(screens.IsPanelOpened(*lookalike));
        EXPECT_TRUE(log_.Contains(LogType::Error, "Invalid panel item "));
        screens.OpenPanel("Shop");
        EXPECT_FALSE(lookalike->ActiveSelf());
    }
}

// A panel closed while the layer it sits in is hidden: its animator cannot play the
// closing, so it is hidden at once and does not come back with the layer.
TEST_F(ScreenManagerExTest, AnAnimatedPanelClosedUnderAnInactiveParentIsHiddenAtOnce) {
    GameObject& layer = GameObject::CreateUI("Layer");
    GameObject& home = Panel("Home", nullptr, false);
    // The box sits under a layer that can be hidden on its own; Home stays outside it.
    GameObject& box = Panel("Box", &layer, false, true);
    ScreenManagerEx& screens =
        Screens({&home, &box}, {State("Home", {&home}), State("Boxed", {&home, &box})}, "Home");
    screens.PushState("Boxed");
    // Ten frames of 0.05 s give the opening animation half a second to finish before the layer is
    // hidden.
    for (int i = 0; i < 10; ++i)
        Frame(0.05);
    layer.SetActive(false);
    // Home does not list Box, so the pop closes it. No frame is run before the checks: the panel
    // must be hidden within this call, without a wait.
    screens.PopState();
    EXPECT_FALSE(screens.IsPanelOpened("Box"));
    EXPECT_FALSE(box.ActiveSelf());
    // Had the box kept its own active flag, showing the layer would bring it back.
    layer.SetActive(true);
    Frame(0.05);
    EXPECT_FALSE(box.ActiveInHierarchy());

    // Opened again, it plays its opening as before.
    screens.PushState("Boxed");
    // Time for the opening to play through; the animator must end in "Opened" and not be stuck in
    // the closing cut short earlier.
    for (int i = 0; i < 10; ++i)
        Frame(0.05);
    EXPECT_TRUE(box.ActiveInHierarchy());
    EXPECT_EQ(box.GetComponent<engine::Animator>()->CurrentStateName(), "Opened");
}

// The close wait, with the shipped panel animator.
class CloseWaitTest : public uitest::UiFixture {
protected:
    // Home's state does not list Box, so it is opened by hand. Each test then starts from a fully
    // opened panel, which is why the animator state is asserted here.
    void SetUp() override {
        UiFixture::SetUp();
        home_ = &Panel("Home", nullptr, false);
        panel_ = &Panel("Box", nullptr, true, true);
        screens_ = &Screens({home_, panel_}, {State("Home", {home_})}, "Home");
        // The tests count and look for the manager's log lines about disabling panels.
        screens_->enableDebug = true;
        screens_->OpenPanel("Box");
        for (int i = 0; i < 10; ++i)
            Frame(0.05);
        ASSERT_EQ(Animator().CurrentStateName(), "Opened");
    }
    // Looks the component up at each call and needs a living panel.
    engine::Animator& Animator() { return *panel_->GetComponent<engine::Animator>(); }
    // Counts finished waits by their exact log line, so a panel disabled twice is noticed even
    // though its active flag looks the same.
    std::size_t DisableLines() const {
        std::size_t count = 0;
        for (const auto& entry : log_.Entries())
            if (entry.message == "DisablePanel Box")
                ++count;
        return count;
    }

    GameObject* home_ = nullptr;
    GameObject* panel_ = nullptr;
    ScreenManagerEx* screens_ = nullptr;
};

TEST_F(CloseWaitTest, APanelStaysActiveUntilItsAnimatorIsClosedThenGoesAtTheNextEndOfFrame) {
    // The panel stops counting as open at once, while its object stays active so the closing can
    // be seen.
    screens_->ClosePanel("Box");
    EXPECT_FALSE(screens_->IsPanelOpened("Box"));
    int frames = 0;
    // The limit of 100 frames ends the loop if the animator does not reach its closed state.
    while (Animator().CurrentStateTag() != "Closed" && frames < 100) {
        EXPECT_TRUE(panel_->ActiveSelf());
        Frame(0.05);
        ++frames;
    }
    // 0.2 s / 0.05 s = 4 frames, with one frame allowed either way for the transition.
    EXPECT_NEAR(frames, 4, 1);  // the 0.2 s closing clip
    // Still active in the frame where "Closed" is first seen; the deactivation follows in the next
    // Frame call.
    EXPECT_TRUE(panel_->ActiveSelf());
    Frame(0.05);
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_EQ(DisableLines(), 1u);
}

TEST_F(CloseWaitTest, TheWaitEndsAfterMaxWaitTimeOfScaledTimeAndNotWhileTimeStands) {
    Frame(0.01);
    Animator().SetSpeed(0);  // never reaches "Closed"
    screens_->ClosePanel("Box");
    // 39 x 0.25 = 9.75 s leaves the panel active, and one more frame makes 10 s and ends the wait.
    // Quarters are exact in binary, so no rounding error shifts the limit.
    for (int i = 0; i < 39; ++i)  // frames are capped at 1/3 s: quarter seconds
        Frame(0.25);
    EXPECT_TRUE(panel_->ActiveSelf());
    Frame(0.25);
    EXPECT_FALSE(panel_->ActiveSelf());

    // Time scale 0: the timer stands, only the closed state ends the wait.
    screens_->OpenPanel("Box");
    // The speed was set to 0 above and has to be restored, or the opening would not play.
    Animator().SetSpeed(1);
    // Lets the animator run while the time scale is 0, so the closing can finish although the
    // timer cannot.
    Animator().SetUnscaledTime(true);
    for (int i = 0; i < 10; ++i)
        Frame(0.05);
    engine::Time::SetTimeScale(0);
    Animator().SetSpeed(0);
    screens_->ClosePanel("Box");
    // Scaled time gains nothing in these frames and the animator is stopped, so neither condition
    // can end the wait.
    for (int i = 0; i < 30; ++i)
        Frame(1.0);
    EXPECT_TRUE(panel_->ActiveSelf());
    // Now the closing clip plays on unscaled time, and reaching the closed state hides the panel
    // with the time scale still 0.
    Animator().SetSpeed(1);
    for (int i = 0; i < 10; ++i)
        Frame(0.05);
    EXPECT_FALSE(panel_->ActiveSelf());
    // The time scale is shared static state, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(CloseWaitTest, ReopeningCancelsTheWaitAndAReopenedCloseRunsTwoWaits) {
    // The wait is already one frame old when the panel is opened again; it must notice this and
    // give up instead of hiding an open panel.
    screens_->ClosePanel("Box");
    Frame(0.05);
    screens_->OpenPanel("Box");
    for (int i = 0; i < 20; ++i)
        Frame(0.05);
    EXPECT_TRUE(panel_->ActiveSelf());
    EXPECT_TRUE(screens_->IsPanelOpened("Box"));
    EXPECT_TRUE(log_.Contains(LogType::Info, "Cancel disable panel Box, panel opened."));

    // No frame runs between these calls, so the first wait cannot see that the panel was open for
    // a moment. Both waits find it closed and each logs its own disabling, giving two lines; the
    // cancelled wait above added none.
    screens_->ClosePanel("Box");
    screens_->OpenPanel("Box");
    screens_->ClosePanel("Box");
    for (int i = 0; i < 20; ++i)
        Frame(0.05);
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_EQ(DisableLines(), 2u);
}

// Home has no animator and so nothing to wait for: it is hidden within the call, without a frame.
TEST_F(CloseWaitTest, APanelWithoutAnAnimatorClosesAtOnce) {
    screens_->OpenPanel("Home");
    screens_->ClosePanel("Home");
    EXPECT_FALSE(home_->ActiveSelf());
}

TEST_F(CloseWaitTest, DestroyingTheManagerOrThePanelMidWaitEndsItCleanly) {
    screens_->ClosePanel("Box");
    Frame(0.05);
    // The wait belongs to the manager and ends with it. The panel is a separate object and stays
    // as it was.
    engine::Lifecycle::DestroyImmediate(screens_->GetGameObject());
    for (int i = 0; i < 10; ++i)
        Frame(0.05);
    EXPECT_TRUE(panel_->ActiveSelf());  // nobody is left to deactivate it

    // A second set with its own manager, for the opposite case: here the panel goes and the
    // manager stays.
    GameObject& home = Panel("Home2", nullptr, false);
    GameObject& box = Panel("Box2", nullptr, true, true);
    ScreenManagerEx& screens = Screens({&home, &box}, {State("Home", {&home})}, "Home");
    screens.OpenPanel("Box2");
    for (int i = 0; i < 10; ++i)
        Frame(0.05);
    screens.ClosePanel("Box2");
    // Destroyed right after the close, with the wait pending. The frames below would let that wait
    // reach the freed panel if it did not check first.
    engine::Lifecycle::DestroyImmediate(box);
    for (int i = 0; i < 10; ++i)
        Frame(0.05);
    // The manager has come through the frames and is still the current instance.
    EXPECT_EQ(ScreenManagerEx::Instance(), &screens);
}

}  // namespace
