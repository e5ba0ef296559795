/*
 * Checks how button binders connect a button to a command of the model: when the command runs,
 * when the button is interactable, and which clicks are dropped. The first fixture binds a plain
 * command whose executability is a flag, so a test flips the flag, runs a frame and looks at the
 * button. The second binds a command that receives a rectangle and adds a drag source to the same
 * object, to see what a drag does to the click or release that ends it. Both fixtures count calls,
 * so a command that runs once too often fails as surely as one that never runs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BinderFixture.h"
#include "binding/commands/RelayCommand.h"
#include "binding/commands/RelayRectTransformCommand.h"
#include "binding/widgets/ButtonBinder.h"
#include "binding/widgets/ButtonRectTransformBinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CustomButton.h"
#include "engine/ui/DragImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIWindowBase.h"

using namespace binding;
using engine::PointerPhase;
using engine::Vector2;

namespace {

class ButtonBinderTest : public bindertest::BinderFixture {
protected:
    void SetUp() override {
        BinderFixture::SetUp();
        // The command reads allowed_ at the moment it is asked and nothing announces a change of
        // the flag, so the button can follow it only after a Frame.
        model_->SetCommand(
            std::make_shared<RelayCommand>([this] { ++runs_; }, [this] { return allowed_; }));
    }

    // A button (an image to hit, the given button type) with a binder of "Command".
    template <class B = engine::Button>
    ButtonBinder& MakeButton(bool pressInput = false) {
        auto& go = Child("Buy");
        go.AddComponent<engine::Image>();
        // Points at the newest button; a second call in the same test replaces it.
        button_ = &go.AddComponent<B>();
        auto& binder = go.AddComponent<ButtonBinder>();
        // The fields are filled in between AddComponent and the Frame below, so the binder sees
        // them when it first runs.
        binder.path = "Command";
        binder.pressInput = pressInput;
        Own(binder.interactableEvent.AddListener([this] { ++interactableEvents_; }));
        Frame();
        return binder;
    }

    // Holds the subscription for the whole test, so the listener stays connected after MakeButton
    // returns.
    void Own(engine::Subscription s) { subscriptions_.push_back(std::move(s)); }

    engine::Button* button_ = nullptr;
    int runs_ = 0;
    bool allowed_ = true;
    int interactableEvents_ = 0;
    std::vector<engine::Subscription> subscriptions_;
};

TEST_F(ButtonBinderTest, ExecutabilityIsMirroredEachFrameAndClicksRunOnlyAnExecutableCommand) {
    MakeButton();
    Tap();
    EXPECT_EQ(runs_, 1);

    allowed_ = false;
    Frame();
    EXPECT_FALSE(button_->Interactable());
    // A second frame with the same state must not raise the event again, so the count stays 1. It
    // also shows that the first frame in MakeButton raised none.
    Frame();
    EXPECT_EQ(interactableEvents_, 1);
    Tap();
    button_->onClick.Invoke();  // even a click raised from code runs nothing
    EXPECT_EQ(runs_, 1);

    allowed_ = true;
    Frame();
    EXPECT_TRUE(button_->Interactable());
    EXPECT_EQ(interactableEvents_, 2);
}

TEST_F(ButtonBinderTest, AWithdrawnSourceNullsTheCommandAndTheButtonKeepsItsState) {
    auto& binder = MakeButton();
    allowed_ = false;
    Frame();
    context_->SetSource(nullptr);
    EXPECT_EQ(binder.Command(), nullptr);
    // The flag turns true only after the source is gone. A binder still holding the old command
    // would enable the button in the next frame.
    allowed_ = true;
    Frame();
    EXPECT_FALSE(button_->Interactable());
    button_->onClick.Invoke();
    EXPECT_EQ(runs_, 0);
}

TEST_F(ButtonBinderTest, PressInputRunsOnPointerDown) {
    MakeButton<engine::CustomButton>(true);
    Pointer(0, PointerPhase::Down, {500, 500});
    EXPECT_EQ(runs_, 1);
    Pointer(0, PointerPhase::Up, {500, 500});
    EXPECT_EQ(runs_, 1);  // the click adds nothing

    // Press input on a plain button is a scene error.
    MakeButton(true);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Require CustomButton Component"));
}

TEST_F(ButtonBinderTest, MissingButtonIsReported) {
    auto& binder = Child("Plain").AddComponent<ButtonBinder>();
    Frame();
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Require Button Component"));
    // Without a button the binder reports the error and sets up no binding at all.
    EXPECT_TRUE(binder.Bindings().empty());
}

// A rectangle button whose commands receive its own rectangle; a drag that starts on the
// window or drag image on its object swallows exactly one click or press-release.
class ButtonRectTransformBinderTest : public bindertest::BinderFixture {
protected:
    void SetUp() override {
        BinderFixture::SetUp();
        // Stores the rectangle of each call, so a test can check both the number of runs and which
        // object was passed.
        model_->SetRectCommand(std::make_shared<RelayRectTransformCommand>(
            [this](engine::RectTransform* rect) { pressed_.push_back(rect); }));
    }

    template <class DragSource>
    ButtonRectTransformBinder& MakeButton(bool pressInput) {
        go_ = &Child("Sticker");
        go_->AddComponent<engine::Image>();
        go_->AddComponent<engine::CustomButton>();
        go_->AddComponent<DragSource>();
        auto& binder = go_->AddComponent<ButtonRectTransformBinder>();
        binder.path = "RectCommand";
        // With press input both paths lead to the same command, so one full tap adds two entries:
        // one for the press, one for the release.
        binder.pressReleasePath = pressInput ? "RectCommand" : "";
        binder.pressInput = pressInput;
        Frame();
        return binder;
    }

    // The pointer moves 40 to the right and is released at x 540, still within the button's
    // original span of 400 to 600. Leaving the button therefore cannot be why the click is
    // missing.
    void Drag() {
        Pointer(0, PointerPhase::Down, {500, 500});
        Pointer(0, PointerPhase::Move, {540, 500});
        Pointer(0, PointerPhase::Up, {540, 500});
    }

    engine::GameObject* go_ = nullptr;
    std::vector<engine::RectTransform*> pressed_;
};

TEST_F(ButtonRectTransformBinderTest, DragOnAWindowSwallowsOneClick) {
    auto& binder = MakeButton<engine::UIWindowBase>(false);
    Drag();
    EXPECT_TRUE(pressed_.empty());
    // The drag mark is already cleared by the click it swallowed, so the next tap counts as usual.
    EXPECT_FALSE(binder.IsDrag());
    Tap({540, 500});
    ASSERT_EQ(pressed_.size(), 1u);
    EXPECT_EQ(pressed_[0], go_->GetRectTransform());
}

TEST_F(ButtonRectTransformBinderTest, DragOnADragImageSwallowsOnePressReleaseButNotThePress) {
    MakeButton<engine::DragImage>(true);
    Drag();
    EXPECT_EQ(pressed_.size(), 1u);  // the press ran, the release after the drag did not
    Tap({540, 500});
    // One entry from the earlier press plus two from this tap, whose release is no longer
    // swallowed.
    EXPECT_EQ(pressed_.size(), 3u);
}

}  // namespace
