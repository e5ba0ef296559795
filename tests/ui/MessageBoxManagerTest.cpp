/*
 * Drives the message box registry together with a screen manager and checks how the two stay in
 * step. Opening a box pushes its name on the registry's stack, opens the panel of that name
 * through the screen manager and fills the view model from the arguments. A button's answer goes
 * from the view model to the registry and on to the pending result callback. Open panels and
 * stacked names are separate records, so the tests often check both after one call. PendingOpen
 * adds a priority queue that is served during a frame and released by ClosePending.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "core/TimeService.h"
#include "engine/runtime/Lifecycle.h"
#include "platform/ads/AdvertisementManager.h"
#include "ui/messagebox/MessageBoxViewModel.h"

namespace {

using engine::GameObject;
using engine::LogType;
using ui::MessageBoxArgs;
using ui::MessageBoxManager;
using ui::MessageBoxResult;
using ui::ScreenManagerEx;
using Names = std::vector<std::string>;
using Results = std::vector<MessageBoxResult>;

class MessageBoxManagerTest : public uitest::UiFixture {
protected:
    // The boxes are given to both managers: the screen manager opens and closes their panels, the
    // registry keeps names and callbacks. No state lists them, so a screen switch closes an open
    // box panel.
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& home = Panel("Home", nullptr, false);
        GameObject& other = Panel("Other", nullptr, false);
        one_ = &BoxPanel("One");
        two_ = &BoxPanel("Two");
        screens_ = &Screens({&home, &other, one_, two_},
                            {State("Home", {&home}), State("Other", {&other})}, "Home");
        boxes_ = &Boxes({one_, two_});
    }

    // The result of FindBox is dereferenced unchecked, so the name must be one of those given to
    // Boxes.
    ui::MessageBoxViewModel& Vm(const char* name) { return *boxes_->FindBox(name)->viewModel; }
    // Bottom of the stack first: opening One and then Two gives {"One", "Two"}.
    Names Stack() const { return boxes_->MsgboxNameStack().ToList(); }

    // Arguments with a title and a callback noting its results.
    ui::MessageBoxArgsPtr Args(const std::string& title, Results* results = nullptr) {
        auto args = std::make_shared<MessageBoxArgs>();
        args->titleText = title;
        args->yesText = "OK";
        // The callback keeps the raw pointer, so the results vector must outlive the box's pending
        // callback. Without a vector the callback stays empty.
        if (results)
            args->resultCallback = [results](MessageBoxResult r) { results->push_back(r); };
        return args;
    }

    GameObject* one_ = nullptr;
    GameObject* two_ = nullptr;
    ScreenManagerEx* screens_ = nullptr;
    MessageBoxManager* boxes_ = nullptr;
};

// Three kinds of opening are told apart here: with filled arguments, with no arguments, and with
// an argument object whose fields are empty.
TEST_F(MessageBoxManagerTest, OpenFillsTheTextsOrKeepsThemAndAnEmptySetClearsThem) {
    Results results;
    boxes_->Open("One", Args("Title", &results));
    EXPECT_TRUE(screens_->IsPanelOpened("One"));
    EXPECT_EQ(boxes_->CurrentOpenMSG(), "One");
    EXPECT_EQ(Vm("One").TitleText(), "Title");
    EXPECT_EQ(Vm("One").YesText(), "OK");

    // Close without callback keeps it; an opening without arguments keeps texts and it.
    boxes_->Close("One", false);
    EXPECT_EQ(boxes_->CurrentOpenMSG(), "");
    boxes_->Open("One");
    EXPECT_EQ(Vm("One").TitleText(), "Title");
    // The answer reaches the callback given two openings ago, because neither the Close without
    // callback nor the bare Open dropped it.
    Vm("One").YesCommand()->Execute();
    EXPECT_EQ(results, Results{MessageBoxResult::Yes});
    EXPECT_FALSE(screens_->IsPanelOpened("One"));
    EXPECT_EQ(Stack(), Names{"One"});  // Yes closes the panel only; the callback closes the box
    // Takes the name off the stack. No Cancel is reported, since Yes has already used up the
    // callback; the size check at the end of the test relies on this.
    boxes_->Close("One", true);

    boxes_->Open("One", Args("Again", &results));
    // An argument object that is present but empty overwrites the texts and the callback, where a
    // null one would have kept them.
    boxes_->Open("One", std::make_shared<MessageBoxArgs>());
    EXPECT_EQ(Vm("One").TitleText(), "");
    EXPECT_EQ(Stack(), (Names{"One", "One"}));  // opened twice: twice on the stack
    // One Close removes one entry, so the box opened twice is still named once afterwards.
    boxes_->Close("One", true);
    EXPECT_EQ(results.size(), 1u);  // the empty set took the callback away
    EXPECT_EQ(Stack(), Names{"One"});
}

// The callback closes the same box again from inside the first Close. The pending callback has to
// be taken away before it runs, or the inner Close would report Cancel a second time and recurse.
TEST_F(MessageBoxManagerTest, ACloseWithCallbackReportsCancelOnceEvenWhenTheCallbackClosesItsBox) {
    Results results;
    auto args = std::make_shared<MessageBoxArgs>();
    args->resultCallback = [&](MessageBoxResult r) {
        results.push_back(r);
        boxes_->Close("One", true);
    };
    boxes_->Open("One", args);
    boxes_->Close("One", true);
    EXPECT_EQ(results, Results{MessageBoxResult::Cancel});
    Vm("One").NoCommand()->Execute();  // nothing pending any more
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(MessageBoxManagerTest, ClosingABoxNotOnTopWarnsAndKeepsTheStack) {
    int opens = 0, closes = 0;
    // Counts the open and close events of Two, to show that the failed close of One does not touch
    // them and that closing Two raises exactly one.
    boxes_->RegisterStateEvent(
        "Two", [&] { ++opens; }, [&] { ++closes; });
    boxes_->Open("One");
    boxes_->Open("Two");
    // One lies under Two. Its panel is closed all the same, but its name stays, because a name
    // leaves the stack only from the top.
    boxes_->Close("One", true);
    EXPECT_TRUE(
        log_.Contains(LogType::Warning, "The message box is not on the top of the stack :One"));
    EXPECT_FALSE(screens_->IsPanelOpened("One"));
    EXPECT_EQ(Stack(), (Names{"One", "Two"}));
    // Goes by the top name, so it closes Two and leaves One, whose panel is already closed.
    boxes_->CloseCurrentMessagebox(true);
    EXPECT_EQ(Stack(), Names{"One"});
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 1);

    log_.Clear();
    // An unknown name is refused before the stack is touched. Open and Close log it as a box name,
    // RegisterStateEvent as a panel state.
    boxes_->Open("Nope");
    boxes_->Close("Nope", true);
    boxes_->RegisterStateEvent(
        "Nope", [] {}, nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Invalid message box name Nope"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "Unknown panel state Nope"));
    EXPECT_EQ(Stack(), Names{"One"});
}

TEST_F(MessageBoxManagerTest, TheQueueOpensBySmallestPriorityOneAtATime) {
    // Two is queued first but has priority 5, so One with priority 0 overtakes it. Nothing opens
    // until the next frame.
    boxes_->PendingOpen("Two", Args("later"), 5);
    boxes_->PendingOpen("One", Args("first"), 0);
    // An empty name is dropped. If it were queued with priority 0, it would stand before Two once
    // One is closed.
    boxes_->PendingOpen("", Args("ignored"), 0);
    Frame();
    EXPECT_EQ(boxes_->CurrentOpenMSG(), "One");
    EXPECT_FALSE(screens_->IsPanelOpened("Two"));
    // Ends the current opening but does not start the next one itself; Two has to wait for the
    // following frame.
    boxes_->ClosePending("One", true);
    EXPECT_FALSE(screens_->IsPanelOpened("Two"));
    Frame();
    EXPECT_TRUE(screens_->IsPanelOpened("Two"));
    EXPECT_EQ(Vm("Two").TitleText(), "later");

    // A queued box closed with Close alone stays current and holds the queue.
    boxes_->Close("Two", true);
    // Two was closed with Close and not ClosePending, so the queue still takes it for current and
    // One keeps waiting, frame after frame.
    boxes_->PendingOpen("One", nullptr, 0);
    Frame();
    EXPECT_FALSE(screens_->IsPanelOpened("One"));
    // The name stack is empty: CloseCurrentMessagebox does nothing, even with a current one.
    boxes_->CloseCurrentMessagebox(true);
    Frame();
    EXPECT_FALSE(screens_->IsPanelOpened("One"));
    boxes_->ClosePending("Two", true);  // ends the current opening
    Frame();
    EXPECT_TRUE(screens_->IsPanelOpened("One"));
}

// The state Other does not list One, so the switch closes its panel. The registry is not told,
// which is why its name and stack remain until Close is called.
TEST_F(MessageBoxManagerTest, ASwitchClosesABoxPanelButTheRegistryStillNamesIt) {
    boxes_->Open("One");
    screens_->PushState("Other");
    EXPECT_FALSE(screens_->IsPanelOpened("One"));
    EXPECT_EQ(boxes_->CurrentOpenMSG(), "One");
    EXPECT_EQ(Stack(), Names{"One"});
}

// Bare has no data context and stands before After in the list, so the test shows that the set-up
// logs the problem and goes on instead of stopping there.
TEST_F(MessageBoxManagerTest, ABoxWithoutADataContextIsLoggedAndTheLaterBoxesStillReport) {
    GameObject& home = Panel("H", nullptr, false);
    GameObject& bare = Panel("Bare");
    GameObject& after = BoxPanel("After");
    Screens({&home, &bare, &after}, {State("H", {&home})}, "H");
    MessageBoxManager& boxes = Boxes({&bare, &after});
    EXPECT_TRUE(log_.Contains(LogType::Error, "MessageBox need data context"));
    Results results;
    boxes.Open("After", Args("t", &results));
    boxes.FindBox("After")->viewModel->YesCommand()->Execute();
    EXPECT_EQ(results, Results{MessageBoxResult::Yes});
    // The bare box's view model reports to nobody.
    boxes.Open("Bare", Args("t", &results));
    // The result count stays at the one Yes from After: Bare's view model was not connected to the
    // registry, so its answer does not reach the callback.
    boxes.FindBox("Bare")->viewModel->YesCommand()->Execute();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(MessageBoxManagerTest, WithoutAScreenManagerTheRegistryKeepsItsRecords) {
    // Destroyed after the boxes are set up, so the registry loses its screen manager while in use.
    // Open then logs the failure but still records the name.
    engine::Lifecycle::DestroyImmediate(screens_->GetGameObject());
    boxes_->Open("One");
    EXPECT_TRUE(log_.Contains(LogType::Error, "Can not find ScreenManagerEx instance"));
    EXPECT_EQ(Stack(), Names{"One"});
    EXPECT_EQ(boxes_->CurrentOpenMSG(), "One");
}

// Follows the loading box from the ad call through the installed hooks to the panel and back, then
// checks the hook's answer once the screen manager is gone.
TEST_F(MessageBoxManagerTest, TheInstalledHooksOpenTheLoadingBoxForTheAdFacadeAndAnswerPanels) {
    GameObject& home = Panel("H", nullptr, false);
    GameObject& loading = BoxPanel("LoadingViewModelPanel");
    // The fixture's managers are destroyed before the new pair is built, so that Instance() leads
    // to the managers that know the loading box.
    engine::Lifecycle::DestroyImmediate(screens_->GetGameObject());
    engine::Lifecycle::DestroyImmediate(boxes_->GetGameObject());
    ScreenManagerEx& screens = Screens({&home, &loading}, {State("H", {&home})}, "H");
    Boxes({&loading});
    GameObject::Create("TimeService").AddComponent<core::TimeService>();
    EXPECT_FALSE(platform::PlatformHooks::IsPanelOpened("LoadingViewModelPanel"));  // default
    ui::InstallUiShellHooks();

    std::vector<platform::AdsResult> results;
    platform::AdvertisementManager::Instance().Show(
        "reward", data::AdsType::RewardedVideo,
        [&](platform::AdsResult r) { results.push_back(r); });
    EXPECT_TRUE(screens.IsPanelOpened("LoadingViewModelPanel"));
    EXPECT_TRUE(platform::PlatformHooks::IsPanelOpened("LoadingViewModelPanel"));
    // 0.3 + 0.19 = 0.49 s still shows the loading box; the next 0.02 s brings the total to 0.51 s,
    // past the point where the failure is reported and the box closes. The steps are kept close to
    // half a second on both sides.
    Frame(0.3);
    Frame(0.19);
    EXPECT_TRUE(platform::PlatformHooks::IsPanelOpened("LoadingViewModelPanel"));
    Frame(0.02);
    EXPECT_EQ(results, std::vector<platform::AdsResult>{platform::AdsResult::Failed});
    EXPECT_FALSE(platform::PlatformHooks::IsPanelOpened("LoadingViewModelPanel"));
    EXPECT_TRUE(ui::MessageBoxManager::Instance()->MsgboxNameStack().Empty());

    // Without a manager the panel-opened hook answers false, quietly.
    engine::Lifecycle::DestroyImmediate(screens.GetGameObject());
    log_.Clear();
    EXPECT_FALSE(platform::PlatformHooks::IsPanelOpened("LoadingViewModelPanel"));
    EXPECT_EQ(log_.Count(LogType::Error) + log_.Count(LogType::Warning), 0u);
}

TEST_F(MessageBoxManagerTest, TheGenericBoxGuardsYesPulsesItsButtonAndRaisesOnlyChanges) {
    ui::MessageBoxViewModel vm;
    std::vector<std::string> notes;
    // Notes read "name=value", with the value filled in only for ClickYesButton. A title change is
    // therefore noted as "TitleText=".
    vm.AddPropertyChanged([&](core::Reflected* sender, binding::PropertyName name) {
        auto* box = dynamic_cast<ui::MessageBoxViewModel*>(sender);
        notes.push_back(std::string(name.Text()) + "=" +
                        (name.Is("ClickYesButton") ? std::to_string(box->ClickYesButton()) : ""));
    });
    // No closing callback: both buttons do nothing (but Yes still pulses).
    vm.NoCommand()->Execute();
    EXPECT_TRUE(notes.empty());
    // The button value goes to 1 and back to 0 within the one call, so a binding sees a change at
    // every click, even at repeated ones.
    vm.YesCommand()->Execute();
    EXPECT_EQ(notes, (Names{"ClickYesButton=1", "ClickYesButton=0"}));

    notes.clear();
    vm.SetTitleText("A");
    // Setting the same text again raises nothing, so one note is expected for the two calls.
    vm.SetTitleText("A");
    EXPECT_EQ(notes, Names{"TitleText="});

    std::vector<MessageBoxResult> reported;
    // A component stands in for the registry because the closing callback is bound to an object
    // and a method, and so can tell when its owner is gone.
    struct Registry : engine::Component {
        std::vector<MessageBoxResult>* out = nullptr;
        void Closing(ui::MessageBoxItem*, MessageBoxResult r) { out->push_back(r); }
    };
    auto& registry = GameObject::Create("Registry").AddComponent<Registry>();
    registry.out = &reported;
    vm.ClosingCallback = {&registry, &Registry::Closing};
    bool allowed = false;
    // The guard is asked at each CanExecute and its answer is not cached: changing the captured
    // flag is enough to allow Yes.
    vm.VerifyConfirm = [&] { return allowed; };
    EXPECT_FALSE(vm.YesCommand()->CanExecute());
    allowed = true;
    EXPECT_TRUE(vm.YesCommand()->CanExecute());
    vm.YesCommand()->Execute();
    vm.NoCommand()->Execute();
    EXPECT_EQ(reported, (Results{MessageBoxResult::Yes, MessageBoxResult::No}));

    // A destroyed registry is not called.
    engine::Lifecycle::DestroyImmediate(registry.GetGameObject());
    vm.NoCommand()->Execute();
    EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
