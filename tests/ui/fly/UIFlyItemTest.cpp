/*
 * Drives flying icons frame by frame and checks the path from Prepare through Delay and Flying to
 * arrival. Icon builds a configured icon, StartFlyingFromUI2UI sets it going, and Frame, Frames or
 * TimeIn move time on until a state, a position or a callback count can be read. Where an icon has
 * to be tracked, Manager() must be called before Icon, because registration happens as the
 * component is added. The tests also cover time scales, entry scale, zero lengths, a missing
 * manager and the choice of the icon's sprite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FlyTestSupport.h"
#include "binding/converters/SpriteNameConverter.h"
#include "binding/converters/ValueConverterProvider.h"
#include "core/SpriteTable.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "ui/fly/UIFlyItem.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using ui::UIFlyItem;
using Phase = ui::UIFlyItem::FlyStateType;

class UIFlyItemTest : public flytest::FlyFixture {
protected:
    // An icon with a spinning child body, registered with the manager when there is one.
    UIFlyItem& Icon(float holdTime = 0.3f, float delayTime = 0, float duration = 0.5f) {
        // The body sits on the child, so the item has to find it below its own object. It starts
        // kinematic, which lets a test see the tumble switch that off and the flight switch it on
        // again.
        GameObject& icon = GameObject::CreateUI("Icon");
        GameObject& coin = GameObject::CreateUI("Coin");
        coin.GetTransform().SetParent(&icon.GetTransform(), false);
        coin.AddComponent<engine::RigidBody>().isKinematic = true;
        auto& item = icon.AddComponent<UIFlyItem>();
        item.holdTime = holdTime;
        item.delayTime = delayTime;
        item.duration = duration;
        item.torqueForce = 5;
        return item;
    }

    // Frames until the icon leaves `state` (at most `limit` seconds): the time it took.
    double TimeIn(UIFlyItem& item, Phase state, double frame, double limit = 5) {
        // Whole frames are counted, so the result can exceed the true length by up to a frame. A
        // state that does not end gives about `limit`, which fails the caller's comparison instead
        // of hanging the run. The state is read through a plain reference, so it must be one that
        // the icon leaves before it is destroyed.
        double spent = 0;
        while (item.FlyState() == state && spent < limit) {
            Frame(frame);
            spent += frame;
        }
        return spent;
    }

    const Vector3 from_{100, 200, 0};
    const Vector3 to_{600, 900, 0};
};

TEST_F(UIFlyItemTest, TumblesWaitsThenFliesIntoTheTargetAndRunsItsActionOnce) {
    Manager();
    UIFlyItem& item = Icon(0.3f, 0.2f, 0.5f);
    // Taken before the flight, because the object is gone at the end and a plain reference could
    // not then be asked whether it still exists.
    engine::Ref<GameObject> icon(&item.GetGameObject());
    int arrivals = 0;
    Vector3 arrivedAt;
    item.StartFlyingFromUI2UI(
        from_, to_,
        [&] {
            ++arrivals;
            arrivedAt = item.GetTransform().Position();
        },
        true);
    EXPECT_EQ(item.FlyState(), Phase::Prepare);
    EXPECT_EQ(item.GetTransform().Position(), from_);
    ASSERT_NE(item.Rigidbody(), nullptr);
    EXPECT_FALSE(item.Rigidbody()->isKinematic);  // free to spin while it tumbles
    EXPECT_NEAR(item.ForceDirection().Magnitude(), 1, 1e-5);

    // The tumble may be off by one fixed step of 0.02 s and the delay below by one frame of 0.01
    // s, each with 0.001 to spare.
    EXPECT_NEAR(TimeIn(item, Phase::Prepare, 0.01), 0.3, 0.021);
    EXPECT_EQ(item.FlyState(), Phase::Delay);
    EXPECT_NEAR(TimeIn(item, Phase::Delay, 0.01), 0.2, 0.011);
    EXPECT_EQ(item.FlyState(), Phase::Flying);
    EXPECT_TRUE(item.Rigidbody()->isKinematic);
    // 0.25 s is half of the 0.5 s flight, so the icon must have left the start without reaching
    // the target. The 0.3 s that follow make 0.55 s and carry it past the end.
    Frame(0.25);
    const Vector3 middle = item.GetTransform().Position();
    EXPECT_NE(middle, from_);
    EXPECT_NE(middle, to_);
    Frame(0.3);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(arrivedAt, to_);
    // Further frames let the destruction take effect and would also expose a second run of the
    // action.
    Frames(3);
    EXPECT_FALSE(icon);  // destroyed on arrival
    EXPECT_EQ(arrivals, 1);
}

// The tumble lasts holdTime of real time with the clear flag, whether a frame holds one fixed
// step, several, or one every few frames.
TEST_F(UIFlyItemTest, AClearFlagTumblesForHoldTimeWhateverTheStepsPerFrame) {
    Manager();
    struct Case {
        float timeScale;
        double frame;
    };
    // At scale 1, four frames of 0.005 make one fixed step of 0.02, while a frame of 0.1 holds
    // five. At 0.25 a step comes every 0.08 real seconds, one in four frames; at 3 a frame covers
    // 0.15 scaled seconds, seven or eight steps. Scale 0 gives no fixed steps, so the tumble must
    // end without them.
    for (Case c : {Case{1, 0.005}, Case{1, 0.1}, Case{0.25f, 0.02}, Case{3, 0.05}, Case{0, 0.02}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " frame " << c.frame);
        engine::Time::SetTimeScale(c.timeScale);
        UIFlyItem& item = Icon(0.6f);
        item.StartFlyingFromUI2UI(from_, to_, nullptr, true);
        // A frame, or a fixed step at the slow scale, is the finest step the tumble can take.
        const double step = std::max(c.frame, c.timeScale > 0 ? 0.02 / c.timeScale : 0.0);
        // For scale 0.25 and frame 0.02 the step is max(0.02, 0.08) = 0.08, so 0.499 to 0.701
        // passes. At scale 0 the condition above avoids a division by zero and the frame alone
        // counts.
        EXPECT_NEAR(TimeIn(item, Phase::Prepare, c.frame), 0.6, step + 0.021);
    }
}

TEST_F(UIFlyItemTest, AtTimeScaleZeroOnlyTheClearFlagTumblesAndFliesWhileTheDelayRunsEither) {
    Manager();
    engine::Time::SetTimeScale(0);
    UIFlyItem& clear = Icon(0.2f, 0.2f, 0.2f);
    int arrived = 0;
    clear.StartFlyingFromUI2UI(
        from_, to_, [&] { ++arrived; }, true);
    UIFlyItem& set = Icon(0.2f, 0.2f, 0.2f);
    set.unscaledTime = true;  // the scaled clock
    set.StartFlyingFromUI2UI(from_, to_, nullptr, true);
    UIFlyItem& waiting = Icon(0.2f, 0.2f, 0.2f);
    waiting.unscaledTime = true;
    waiting.StartFlyingFromUI2UI(from_, to_, nullptr, true);
    // Skips the tumble, which would not end on the stopped clock, so that the delay can be watched
    // by itself.
    waiting.SetFlyState(Phase::Delay);
    // `clear` needs 0.2 + 0.2 + 0.2 = 0.6 s for hold, delay and flight, so whatever has not moved
    // on after a full second is held by the stopped clock.
    Frames(30);  // one real second
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(set.FlyState(), Phase::Prepare);
    EXPECT_EQ(waiting.FlyState(), Phase::Flying);  // the delay ran, the flight does not
    EXPECT_EQ(waiting.GetTransform().Position(), from_);
}

TEST_F(UIFlyItemTest, EntryScaleShrinksByIndexAndTheScaleLerpTakesOverWhenEnabled) {
    Manager();
    struct Case {
        float index;
        bool enableScale;
        float expected;  // x scale on the first flight frame
    };
    // Without the lerp the entry scale stays, 1 - 0.05 * 2 = 0.9 for index 2. With it, half of the
    // 1 s flight leads halfway from 1 to 0.6, which is 0.8; a lerp that began at the entry scale
    // of 0.9 would give 0.75.
    for (Case c : {Case{0, false, 1}, Case{1, false, 0.95f}, Case{2, false, 0.9f},
                   Case{2, true, 1 - 0.4f * 0.5f}}) {
        SCOPED_TRACE(c.index);
        UIFlyItem& item = Icon(0, 0, 1);
        item.scaleOffset = {0.05f, 0.05f, 0.05f};
        item.indexOffset = c.index;
        item.enableScale = c.enableScale;
        item.targetScale = {0.6f, 0.6f, 0.6f};
        item.StartFlyingFromUI2UI(from_, to_, nullptr, false);
        // The entry scale is set by the start call itself, before a frame has passed, whether or
        // not the lerp is enabled.
        EXPECT_FLOAT_EQ(item.GetTransform().LocalScale().x, 1 - 0.05f * c.index);
        Frame(0.5);
        EXPECT_NEAR(item.GetTransform().LocalScale().x, c.expected, 1e-5);
    }
}

TEST_F(UIFlyItemTest, ShortcutsAndZeroLengths) {
    Manager();
    // Without the prepare step the flight starts at once.
    UIFlyItem& direct = Icon(5, 5, 1);
    direct.StartFlyingFromUI2UI(from_, to_, nullptr, false);
    EXPECT_EQ(direct.FlyState(), Phase::Flying);
    // A hold of 0 ends on the next tumble step.
    UIFlyItem& noHold = Icon(0, 1, 1);
    noHold.StartFlyingFromUI2UI(from_, to_, nullptr, true);
    EXPECT_EQ(noHold.FlyState(), Phase::Prepare);
    // 0.02 s is enough for one tumble step, and the delay of 1 s then holds the icon in Delay long
    // enough to be seen there.
    Frame(0.02);
    EXPECT_EQ(noHold.FlyState(), Phase::Delay);
    // A zero duration arrives on the first flight frame, at the target.
    UIFlyItem& instant = Icon(0, 0, 0);
    int arrived = 0;
    Vector3 arrivedAt;
    instant.StartFlyingFromUI2UI(
        from_, to_,
        [&] {
            ++arrived;
            arrivedAt = instant.GetTransform().Position();
        },
        false);
    // Even a flight of no length does not run its action inside the start call; arrival waits for
    // a frame.
    EXPECT_EQ(arrived, 0);
    Frame(0.02);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(arrivedAt, to_);
}

TEST_F(UIFlyItemTest, TheManagerKeepsDisabledIconsAndDropsDestroyedOnesANextFrame) {
    ui::UIItemFlyManager& manager = Manager();
    Frame();
    UIFlyItem& kept = Icon(0, 0, 0);
    kept.onlyDisable = true;
    UIFlyItem& gone = Icon(0, 0, 0);
    EXPECT_EQ(manager.CurrentActiveContainer().size(), 2u);
    kept.StartFlyingFromUI2UI(from_, to_, nullptr, false);
    gone.StartFlyingFromUI2UI(from_, to_, nullptr, false);
    // Both arrive on the first frame; the others leave time for `gone` to be destroyed and then
    // dropped from the container.
    Frames(3);
    EXPECT_FALSE(kept.GetGameObject().ActiveSelf());
    ASSERT_EQ(manager.CurrentActiveContainer().size(), 1u);
    EXPECT_EQ(manager.CurrentActiveContainer()[0].Get(), &kept.GetGameObject());
}

TEST_F(UIFlyItemTest, WithoutAManagerAnIconSkipsRegistrationAndStillFlies) {
    UIFlyItem& item = Icon(0, 0, 0.1f);
    // The warning is already there before a flight starts, since adding the component is what
    // looks for the manager.
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "Can not find UIItemFlyManager instance"));
    int arrived = 0;
    item.StartFlyingFromUI2UI(
        from_, to_, [&] { ++arrived; }, false);
    Frames(5);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

TEST_F(UIFlyItemTest,
       SetIconShowsTheConvertedSpriteClearsOnOtherResultsAndReportsAnUnknownConverter) {
    Manager();
    GameObject& tableHolder = GameObject::Create("Converter");
    // The holder is inactive while the converter is added, so its name and table are filled in
    // before the component is first enabled.
    tableHolder.SetActive(false);
    auto& converter = tableHolder.AddComponent<binding::SpriteNameConverter>();
    converter.converterName = "FlyIcons";
    converter.spriteTable = engine::Ref<core::SpriteTable>(
        engine::Assets::Load<core::SpriteTable>("Configs/IconSprites"));
    tableHolder.SetActive(true);

    UIFlyItem& item = Icon();
    auto& image = item.GetGameObject().AddComponent<engine::Image>();
    item.icon = &image;
    item.valueConverterName = "FlyIcons";
    item.SetIcon("Coin");
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->Name(), "Coin");
    item.SetIcon("Nothing");  // the table lacks it: the converter gives no sprite
    EXPECT_EQ(image.GetSprite(), nullptr);

    // Puts a sprite back, so that the two failures can be told apart: a converter without a result
    // clears the image, an unknown converter leaves it alone.
    item.SetIcon("Coin");
    item.valueConverterName = "NoSuchConverter";
    item.SetIcon("Coin");
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "NoSuchConverter"));
    EXPECT_NE(image.GetSprite(), nullptr);  // left as it was
    item.icon = nullptr;
    // The error logged for the unknown converter would otherwise be counted below.
    log_.Clear();
    item.SetIcon("Coin");  // no image: nothing, quietly
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
    // The provider is reached through static calls and not owned by the fixture, so it is reset
    // here to keep this converter out of other tests.
    binding::ValueConverterProvider::ResetForTests();
}

}  // namespace
