/*
 * Drives UIFlyItemBinder through a view model, the way a screen would, and checks the icons it
 * launches, the done flag and the all-landed event. Fire resets the records and invokes the
 * trigger, Run steps frames while keeping elapsed_ in line, and Icons reads the launched icons
 * from the manager's parent object. Manager has to run before Binder and Fire, since it supplies
 * the target and that parent. Most timings follow from one flight: from (100, 200) to (600, 900)
 * is about 860 units, or 0.86 s at speed 1000.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FlyTestSupport.h"
#include "binding/BindableObject.h"
#include "binding/DataContext.h"
#include "binding/commands/BooleanEvent.h"
#include "binding/commands/VoidEvent.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/MethodTable.h"
#include "ui/binders/UIFlyItemBinder.h"
#include "ui/fly/UIFlyItem.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using ui::UIFlyItemBinder;

// The payout screen's view model: the cue, the count, the done flag (each write recorded)
// and the all-landed event.
class PayoutModel : public binding::BindableObject {
public:
    // The binder refers to these properties by name through its path fields, so the strings in
    // Binder have to match.
    DECLARE_PROPERTIES(PayoutModel, binding::BindableObject) {
        CORE_PROPERTY(Trigger);
        CORE_PROPERTY(Count);
        CORE_PROPERTY(Done);
        CORE_PROPERTY(AllDone);
    }
    BINDABLE_PROPERTY(std::shared_ptr<binding::BooleanEvent>, Trigger,
                      std::make_shared<binding::BooleanEvent>());
    BINDABLE_PROPERTY(int32_t, Count);
    BINDABLE_PROPERTY(std::shared_ptr<binding::VoidEvent>, AllDone,
                      std::make_shared<binding::VoidEvent>());

public:
    bool Done() const { return done_; }
    // Written by hand so that each call is recorded before SetProperty runs, even one that repeats
    // the current value.
    void SetDone(bool value) {
        doneWrites.push_back(value);
        SetProperty(done_, value, "Done");
    }
    std::vector<bool> doneWrites;

private:
    bool done_ = false;
};

class UIFlyItemBinderTest : public flytest::FlyFixture {
protected:
    void SetUp() override {
        FlyFixture::SetUp();
        screen_ = &GameObject::Create("PayoutScreen");
        screen_->AddComponent<binding::DataContext>().SetSource(model_);
        // Stamps each completion with the seconds since the last Fire.
        allDone_ = model_->AllDone()->AddListener([this] { completions_.push_back(elapsed_); });
    }

    // A binder at (100, 200) on the payout screen, with the shipped coin icon, bound to every
    // path of the model; awake, its bindings made on the next frame.
    UIFlyItemBinder& Binder(int32_t count, float holdSpan, float moveSpeed = 1000) {
        // Set before the binder wakes, so its first binding already finds the count.
        model_->SetCount(count);
        GameObject& object = GameObject::Create("Reward");
        object.SetActive(false);
        object.GetTransform().SetParent(&screen_->GetTransform(), false);
        object.GetTransform().SetPosition({100, 200, 0});
        auto& binder = object.AddComponent<UIFlyItemBinder>();
        binder.sourcePath = "Trigger";
        binder.numberPath = "Count";
        binder.callbackPath = "Done";
        binder.allFlyCompletePath = "AllDone";
        binder.prefab = engine::Assets::LoadTemplate("Prefabs/ui/FlyGold");
        binder.holdSpan = holdSpan;
        binder.moveSpeed = moveSpeed;
        object.SetActive(true);
        // This frame is not counted in elapsed_; Fire sets the clock to zero later.
        Frame();
        return binder;
    }

    // A burst after an earlier one has landed: the done flag starts true.
    void Fire() {
        // Starting from true makes the burst's write of false a real change. The record is cleared
        // after this write, so doneWrites holds only what the burst itself does.
        model_->SetDone(true);
        model_->doneWrites.clear();
        elapsed_ = 0;
        model_->Trigger()->Invoke(true);
    }
    void Run(double seconds, double frame = 0.01) {
        // The small margin keeps rounding from adding a frame, for example a seventh in Run(0.06)
        // if six steps sum to just under 0.06.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            Frame(frame);
            // Advanced after the frame, so an event raised during a frame carries the time at
            // which that frame began.
            elapsed_ += frame;
        }
    }

    // Hidden icons are listed too, as they remain children of the parent.
    std::vector<ui::UIFlyItem*> Icons() const {
        std::vector<ui::UIFlyItem*> icons;
        for (engine::Transform* child : flyItems_->GetTransform().Children())
            icons.push_back(child->GetGameObject().GetComponent<ui::UIFlyItem>());
        return icons;
    }

    std::shared_ptr<PayoutModel> model_ = std::make_shared<PayoutModel>();
    GameObject* screen_ = nullptr;
    engine::Subscription allDone_;
    std::vector<double> completions_;
    double elapsed_ = 0;
};

TEST_F(UIFlyItemBinderTest,
       ThreeIconsAreStaggeredByTheSpanAndTheBurstCompletesAfterTheLastFlightPlusTheSpans) {
    // Well above the 0.86 s flight, so the maximum does not shorten it.
    Manager().maxFlyDuration = 5;
    UIFlyItemBinder& binder = Binder(3, 0.2f);
    Fire();
    // No frame has run since the trigger: all icons exist at once and only their delays differ,
    // here 0, 0.2 and 0.4 s.
    const std::vector<ui::UIFlyItem*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    const float expectedDuration = Vector3::Distance({100, 200, 0}, {600, 900, 0}) / 1000;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(icons[i], nullptr);
        EXPECT_FLOAT_EQ(icons[i]->delayTime, 0.2f * i);
        EXPECT_FLOAT_EQ(icons[i]->indexOffset, static_cast<float>(i));
        EXPECT_NEAR(icons[i]->duration, expectedDuration, 1e-4);
        EXPECT_EQ(icons[i]->FlyState(), ui::UIFlyItem::FlyStateType::Prepare);
        EXPECT_EQ(icons[i]->Curve().targetPosition, (Vector3{600, 900, 0}));
    }
    EXPECT_EQ(model_->doneWrites, std::vector<bool>{false});
    EXPECT_TRUE(binder.CurTween().IsValid());

    // About 0.86 + 3 * 0.2 = 1.46 s. The last icon leaves at 0.4 s and lands at about 1.26 s, so
    // the event comes one span after it.
    const double due = expectedDuration + 0.6;
    Run(due - 0.03);
    EXPECT_TRUE(completions_.empty());
    Run(0.06);
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_NEAR(completions_[0], due, 0.03);
    // Long enough to show that the event is not raised a second time.
    Run(2);
    EXPECT_EQ(completions_.size(), 1u);
    EXPECT_TRUE(Icons().empty());
    // Written false when the burst set off and true on the first landing, never again.
    EXPECT_EQ(model_->doneWrites, (std::vector<bool>{false, true}));
}

TEST_F(UIFlyItemBinderTest, TheDoneFlagTurnsTrueOnTheFirstLandingAndTheWalletIsBumped) {
    Manager();
    engine::Animator& wallet = WalletAnimator();
    Binder(2, 0.5f);
    Fire();
    // Gives the animator a frame to enter its first state before the burst can change it.
    Frame(0.01);
    EXPECT_EQ(wallet.CurrentStateName(), "Enable");
    // Ends when the first icon is gone, at about 0.86 s. The second left 0.5 s later and is still
    // in the air, so the flag does not wait for it. The limit of 3 s stops the loop if nothing
    // lands.
    while (Icons().size() == 2 && elapsed_ < 3)
        Run(0.01);
    EXPECT_EQ(model_->doneWrites, (std::vector<bool>{false, true}));
    // The landing only asks for the bump; the animator shows the new state after another frame.
    Frame(0.01);
    EXPECT_EQ(wallet.CurrentStateName(), "Scale");
}

TEST_F(UIFlyItemBinderTest, NoIconsCompleteAfterTheManagersMaximumAndFarIconsFlyAtMostThatLong) {
    Manager().maxFlyDuration = 0.5f;
    Binder(0, 0.2f);
    Fire();
    EXPECT_TRUE(Icons().empty());
    Run(0.6);
    // With no icon to wait for, the event comes after maxFlyDuration, 0.5 s, and not at once.
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_NEAR(completions_[0], 0.5, 0.03);

    struct Case {
        Vector3 at;
        float expected;
    };
    // At speed 10 the 860 units would take about 86 s and are cut to 0.5 s. From the wallet's own
    // position the distance is 0, and so is the duration.
    for (Case c : {Case{{100, 200, 0}, 0.5f}, Case{{600, 900, 0}, 0}}) {
        GameObject& object = GameObject::Create("Reward 2");
        object.SetActive(false);
        object.GetTransform().SetPosition(c.at);
        auto& binder = object.AddComponent<UIFlyItemBinder>();
        binder.prefab = engine::Assets::LoadTemplate("Prefabs/ui/FlyGold");
        object.SetActive(true);
        // Without paths, the count is set directly and DoFly takes the place of the trigger.
        binder.SetNumber(1);
        binder.DoFly();  // speed 10: far beyond the maximum
        ASSERT_FALSE(Icons().empty());
        // The newest icon is the last child. The first case's icon can still be there, as no frame
        // runs between the cases.
        EXPECT_FLOAT_EQ(Icons().back()->duration, c.expected);
    }
}

// The screen closes with its coins in the air: they land under the manager, and nothing
// reaches the freed binder (AddressSanitizer watches this one).
TEST_F(UIFlyItemBinderTest, ABinderDestroyedMidFlightIsNeverCalledAndItsCompletionsDie) {
    Manager();
    UIFlyItemBinder& binder = Binder(3, 0.2f);
    Fire();
    // Well before the first landing at 0.86 s, so all three icons are still flying when the second
    // burst adds three more.
    Run(0.1);
    Fire();  // a second burst: its completion is not the current one
    ASSERT_EQ(Icons().size(), 6u);
    engine::Lifecycle::Destroy(binder.GetGameObject());
    // Longer than a whole burst of about 1.46 s, so every icon lands after its binder has gone.
    Run(3);
    EXPECT_TRUE(Icons().empty());
    EXPECT_TRUE(completions_.empty());
    EXPECT_EQ(model_->doneWrites, std::vector<bool>{false});  // the second burst's, nothing after
    EXPECT_EQ(log_.Count(engine::LogType::Exception), 0u);
    // The binder's listener on the trigger has to go with it.
    EXPECT_EQ(model_->Trigger()->RuntimeCount(), 0u);
}

// Coins that are only hidden on landing: every later burst shows the hidden ones again
// before it makes more, so the fly parent (and the manager's list, walked every frame)
// holds no more than the largest burst.
TEST_F(UIFlyItemBinderTest, HiddenIconsOfAnOnlyDisableTemplateFlyAgainInTheNextBurst) {
    ui::UIItemFlyManager& manager = Manager();
    UIFlyItemBinder& binder = Binder(3, 0.1f);
    // Set on the template before the first burst, so the icons made from it carry the setting.
    binder.prefab->GetComponent<ui::UIFlyItem>()->onlyDisable = true;
    Fire();
    // The burst needs about 0.86 + 3 * 0.1 = 1.16 s, so all icons have landed and hidden by then.
    Run(2);
    const std::vector<ui::UIFlyItem*> first = Icons();
    ASSERT_EQ(first.size(), 3u);
    for (ui::UIFlyItem* icon : first)
        EXPECT_FALSE(icon->GetGameObject().ActiveSelf());

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Fire();
        const std::vector<ui::UIFlyItem*> icons = Icons();
        ASSERT_EQ(icons.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // Any order of reuse is accepted, as long as each icon comes from the first burst.
            EXPECT_NE(std::find(first.begin(), first.end(), icons[i]), first.end());
            EXPECT_TRUE(icons[i]->GetGameObject().ActiveSelf());
            EXPECT_EQ(icons[i]->FlyState(), ui::UIFlyItem::FlyStateType::Prepare);
            // Delay and index are given out anew from 0, whatever the icon had in its earlier
            // flight.
            EXPECT_FLOAT_EQ(icons[i]->delayTime, 0.1f * i);
            EXPECT_FLOAT_EQ(icons[i]->indexOffset, static_cast<float>(i));
            // A reused icon was left at the wallet, so it has to be moved back to the start.
            EXPECT_EQ(icons[i]->GetTransform().Position(), icons[i]->Curve().startPosition);
        }
        Run(2);
        EXPECT_EQ(model_->doneWrites, (std::vector<bool>{false, true}));
    }
    // One completion from the first burst and one from each of the three rounds.
    EXPECT_EQ(completions_.size(), 4u);
    EXPECT_EQ(manager.CurrentActiveContainer().size(), 3u);

    // A bigger burst adds only what is missing; one fired while the last is in the air
    // takes none of the flying ones.
    model_->SetCount(5);
    Fire();
    // Three hidden icons are shown again and two are made.
    EXPECT_EQ(Icons().size(), 5u);
    Fire();
    // The five in the air are not available, so five more are made.
    EXPECT_EQ(Icons().size(), 10u);
    Run(2);

    // Gone with its binder: the hidden ones at once, the flying ones when they land.
    Fire();
    // Five of the ten icons are flying now and five stay hidden, with no landing before 0.86 s.
    Run(0.2);
    engine::Lifecycle::Destroy(binder.GetGameObject());
    Frame(0.01);
    // The five hidden icons are gone and the five flying ones remain.
    EXPECT_EQ(Icons().size(), 5u);
    Run(2);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(UIFlyItemBinderTest, SetUpErrorsAreReportedAndNothingFlies) {
    struct Case {
        const char* what;
        ui::TargetType type;
        bool prefab;
        const char* error;
    };
    Manager({ui::TargetType::GoldReward});
    for (Case c : {Case{"a type the manager lacks", ui::TargetType::AdRewardGold, true,
                        "no rewardTarget entry of type AdRewardGold"},
                   Case{"no prefab", ui::TargetType::GoldReward, false, "prefab"}}) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        UIFlyItemBinder& binder = Binder(3, 0.2f);
        // Changed after the binder woke, so the type is looked up when a burst starts.
        binder.targetType = c.type;
        if (!c.prefab)
            binder.prefab = nullptr;
        Fire();
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, c.error));
        EXPECT_TRUE(Icons().empty());
        // The error stops the burst before the done flag is written, so a screen waiting on it is
        // not left at false.
        EXPECT_TRUE(model_->doneWrites.empty());
        EXPECT_FALSE(binder.CurTween().IsValid());
        // Removed at once, because both binders listen to the same model and the first would
        // answer the next Fire as well.
        engine::Lifecycle::DestroyImmediate(binder.GetGameObject());
    }
    // No completion was scheduled either, not even one after the manager's maximum.
    Run(2);
    EXPECT_TRUE(completions_.empty());
}

TEST_F(UIFlyItemBinderTest, TheRegisteredMethodsStartABurstOrPlayALanding) {
    Manager();
    engine::Animator& wallet = WalletAnimator();
    UIFlyItemBinder& binder = Binder(2, 0.2f);
    // The methods are looked up by name on the binder, so these strings have to match the
    // registered names.
    const engine::MethodEntry* setTrigger = engine::MethodTable::Find(binder, "SetTrigger");
    const engine::MethodEntry* doFly = engine::MethodTable::Find(binder, "DoFly");
    const engine::MethodEntry* playAnimation = engine::MethodTable::Find(binder, "PlayAnimation");
    ASSERT_TRUE(setTrigger && doFly && playAnimation);
    // A false argument starts no burst.
    setTrigger->Invoke(binder, engine::MessageArg(false));
    EXPECT_TRUE(Icons().empty());
    // DoFly needs no trigger value and uses the count bound from the model, 2.
    doFly->Invoke(binder, {});
    EXPECT_EQ(Icons().size(), 2u);
    // Plays a landing on the object passed in. No frame has run since the burst, so FlyDone comes
    // from this call and not from an icon arriving.
    playAnimation->Invoke(binder, engine::MessageArg(engine::Ref<engine::Object>(wallet_)));
    EXPECT_TRUE(binder.FlyDone());
    Frame(0.01);
    EXPECT_EQ(wallet.CurrentStateName(), "Scale");
}

}  // namespace
