/*
 * Checks two separate kinds of toast: the list kept by ToastController, and the single toast box
 * that ToastViewModel runs through the message box queue. The tests step time by passing seconds
 * to Frame. List toasts follow scaled time and stand still at scale 0, while the box follows real
 * time and closes regardless. The box's time starts when it opens and starts again with a new
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "core/TimeService.h"
#include "engine/time/Time.h"
#include "ui/toast/ToastController.h"
#include "ui/toast/ToastViewModel.h"

namespace {

using engine::GameObject;
using ui::ToastController;
using ui::ToastViewModel;

class ToastTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Time::SetMaximumDeltaTime(1.0f);  // half-second frames stay whole
        GameObject::Create("TimeService").AddComponent<core::TimeService>();
        controller_ = &GameObject::Create("Toasts").AddComponent<ToastController>();
        home_ = &Panel("Home", nullptr, false);
        other_ = &BoxPanel("Other");
        box_ = &BoxPanel("ToastViewModelPanel");
        toast_ = &box_->AddComponent<ToastViewModel>();
        // The toast box must be a screen panel as well as an entry in the registry made next.
        Screens({home_, other_, box_}, {State("Home", {home_})}, "Home");
        boxes_ = &Boxes({other_, box_});
        Frame();
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& item : *controller_->ItemList())
            texts.push_back(item->ItemText());
        return texts;
    }
    bool BoxShown() const { return box_->ActiveSelf(); }

    ToastController* controller_ = nullptr;
    GameObject* home_ = nullptr;
    GameObject* other_ = nullptr;
    GameObject* box_ = nullptr;
    ToastViewModel* toast_ = nullptr;
    ui::MessageBoxManager* boxes_ = nullptr;
};

TEST_F(ToastTest, ListToastsLeaveInTheFirstFrameAfterTheirDuration) {
    EXPECT_EQ(ToastController::Instance(), controller_);
    controller_->Show("a");
    controller_->Show("b");
    controller_->Show("");  // ignored
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));
    for (int i = 0; i < 4; ++i)  // 2.0 s
        Frame(0.5);
    EXPECT_EQ(Texts().size(), 2u);
    Frame(0.5);  // 2.5 s: both go together
    EXPECT_TRUE(Texts().empty());

    // While time stands no list toast leaves.
    controller_->Show("paused");
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i)
        Frame(0.5);
    EXPECT_EQ(Texts().size(), 1u);
    engine::Time::SetTimeScale(1);

    // With a duration of 0, Show adds nothing; the one item still counted is "paused", since no
    // frame has run since time resumed.
    controller_->duration = 0;
    controller_->Show("none");
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(ToastTest, TheToastBoxQueuesOnceAndClosesTwoSecondsOfRealTimeAfterTheLastText) {
    ASSERT_EQ(ToastViewModel::Instance(), toast_);
    toast_->ShowText("one", false);
    toast_->ShowText("two", false);
    // The second text replaces the first within the entry already queued, so the box opens once
    // and shows "two".
    EXPECT_EQ(boxes_->PendingList().size(), 1u);
    Frame(0.5);  // opens
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(toast_->Description(), "two");
    Frame(1.0);
    toast_->ShowText("three", true);  // restarts the time
    EXPECT_TRUE(toast_->InGame());
    EXPECT_EQ(boxes_->PendingList().size(), 1u);
    engine::Time::SetTimeScale(0);  // real time: the box closes regardless
    // Since "three" 1.0 + 0.9 = 1.9 s pass and the box stays; 0.2 more makes 2.1 s and it closes.
    // Without the restart it would already have closed during the first of these frames.
    Frame(1.0);
    Frame(0.9);
    EXPECT_TRUE(boxes_->CurrentOpenMSG() == "ToastViewModelPanel");
    Frame(0.2);
    EXPECT_EQ(boxes_->CurrentOpenMSG(), "");
    EXPECT_TRUE(boxes_->PendingList().empty());
    engine::Time::SetTimeScale(1);
}

TEST_F(ToastTest, AToastQueuedBehindAnotherBoxStartsItsTimeWhenItOpens) {
    // Other takes the queue first, so the toast has to wait behind it.
    boxes_->PendingOpen("Other", nullptr, 0);
    Frame(0.5);
    toast_->ShowText("waits", false);
    for (int i = 0; i < 10; ++i)  // 5 s behind the other box
        Frame(0.5);
    EXPECT_FALSE(toast_->IsBoxOpen());
    boxes_->ClosePending("Other", true);
    Frame(0.5);  // now it opens
    EXPECT_TRUE(toast_->IsBoxOpen());
    // Counted from the opening, 1.9 s leave the box open and 2.1 s close it; the 5 s spent waiting
    // do not count.
    Frame(1.0);
    Frame(0.9);
    EXPECT_TRUE(toast_->IsBoxOpen());
    Frame(0.2);
    EXPECT_FALSE(toast_->IsBoxOpen());
    EXPECT_FALSE(toast_->CloseScheduled());
}

}  // namespace
