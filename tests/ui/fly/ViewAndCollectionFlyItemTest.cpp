/*
 * Flies view items and collection items along their curves and checks what happens on the way and
 * after arrival. A view item is given its points directly by StartFlying or takes them from scene
 * objects by StartFly, and ends up recycled, hidden or destroyed. A collection item starts from
 * where it stands, and its FlyDown signal begins anew with each DoFly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FlyTestSupport.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/time/Time.h"
#include "ui/fly/CollectionFlyItem.h"
#include "ui/fly/IInstanceContainer.h"
#include "ui/fly/ViewFlyItem.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ViewFlyItemTest : public flytest::FlyFixture {
protected:
    ui::ViewFlyItem& Item(float duration) {
        auto& item = GameObject::CreateUI("ViewItem").AddComponent<ui::ViewFlyItem>();
        item.duration = duration;
        return item;
    }
};

class Collector : public engine::Component, public ui::IInstanceContainer {
public:
    // Only notes the object and leaves it active, which is why the pooled item is still expected
    // to be shown after its arrival: what becomes of it is up to the container.
    void Recycle(GameObject& instance) override { recycled.push_back(&instance); }
    std::vector<GameObject*> recycled;
};

// After arriving an item is handed back to its container, hidden after its delay, or destroyed.
TEST_F(ViewFlyItemTest, ArrivalRecyclesHidesAfterTheDelayOrDestroys) {
    auto& owner = GameObject::Create("Owner").AddComponent<Collector>();
    ui::ViewFlyItem& pooled = Item(0.5f);
    ui::ViewFlyItem& delayed = Item(0.5f);
    delayed.onlyDisable = true;
    delayed.delayDisable = 0.4f;
    ui::ViewFlyItem& plain = Item(0.5f);
    engine::Ref<GameObject> plainObject(&plain.GetGameObject());
    std::vector<const char*> done;
    pooled.StartFlying(&owner, {0, 0, 0}, {100, 0, 0}, [&] { done.push_back("pooled"); });
    delayed.StartFlying(nullptr, {0, 0, 0}, {100, 0, 0}, [&] { done.push_back("delayed"); });
    plain.StartFlying(nullptr, {0, 0, 0}, {100, 0, 0}, [&] { done.push_back("plain"); });
    // Fifteen frames make 1.5 s, well past the longest case of 0.5 s flight plus 0.4 s delay.
    Frames(15, 0.1);  // 0.5 s of flight, then the hiding delay, then some
    // "delayed" comes before "plain", so its completion is reported on arrival and not 0.4 s
    // later, when it is hidden.
    EXPECT_EQ(done, (std::vector<const char*>{"pooled", "delayed", "plain"}));
    EXPECT_EQ(owner.recycled, std::vector<GameObject*>{&pooled.GetGameObject()});
    EXPECT_TRUE(pooled.GetGameObject().ActiveSelf());
    EXPECT_FALSE(plainObject);
    EXPECT_FALSE(delayed.GetGameObject().ActiveSelf());
    EXPECT_EQ(delayed.GetTransform().Position(), (Vector3{100, 0, 0}));
}

TEST_F(ViewFlyItemTest, AnOnlyDisableItemStaysShownForItsDelayOfScaledTime) {
    struct Case {
        float timeScale;
        double shownUntil;  // real seconds after arrival
    };
    // The delay of 0.4 counts scaled seconds, so at half speed it lasts 0.4 / 0.5 = 0.8 real
    // seconds.
    for (Case c : {Case{1, 0.4}, Case{0.5f, 0.8}}) {
        SCOPED_TRACE(c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        ui::ViewFlyItem& item = Item(0);
        item.onlyDisable = true;
        item.delayDisable = 0.4f;
        item.StartFlying(nullptr, {0, 0, 0}, {10, 0, 0}, nullptr);
        Frame(0.01);  // arrives
        EXPECT_FALSE(item.EnableFlying());
        // For 0.4 s this runs 40 - 3 = 37 frames with the item still shown. The six frames below
        // bring the total to 43, so the hiding must fall within about three frames of its due
        // time.
        Frames(static_cast<int>(c.shownUntil / 0.01) - 3, 0.01);
        EXPECT_TRUE(item.GetGameObject().ActiveSelf());
        Frames(6, 0.01);
        EXPECT_FALSE(item.GetGameObject().ActiveSelf());
    }
}

TEST_F(ViewFlyItemTest, StartFlyGoesBetweenTheScenePointsAndDisableRandomTakesTheLowBound) {
    GameObject& start = GameObject::Create("Start");
    start.GetTransform().SetPosition({5, 5, 0});
    GameObject& end = GameObject::Create("End");
    end.GetTransform().SetPosition({50, 80, 0});
    ui::ViewFlyItem& item = Item(1);
    item.disableRandom = true;
    item.handleInRange = {-3, 4};
    item.constValue = 2;
    item.zValue = 1.5f;
    item.startPoint = &start;
    item.endPoint = &end;
    // Hidden first, to show that StartFly activates the object itself.
    item.GetGameObject().SetActive(false);
    item.StartFly();
    EXPECT_TRUE(item.GetGameObject().ActiveSelf());
    EXPECT_EQ(item.GetTransform().Position(), (Vector3{5, 5, 0}));
    // x is the low end of handleInRange instead of a draw between -3 and 4; y comes from
    // constValue and z from zValue.
    EXPECT_EQ(item.Curve().currentHandleIn, (Vector3{-3, 2, 1.5f}));
    EXPECT_EQ(item.Curve().targetPosition, (Vector3{50, 80, 0}));
    item.endPoint = nullptr;
    item.StartFly();
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "endPoint"));
}

class CollectionFlyItemTest : public flytest::FlyFixture {};

TEST_F(CollectionFlyItemTest,
       FliesFromWhereItStandsReportsFlyDownPerFlightAndRestartsFromWhereItIs) {
    GameObject& object = GameObject::CreateUI("Slot item");
    object.GetTransform().SetPosition({10, 20, 0});
    auto& item = object.AddComponent<ui::CollectionFlyItem>();
    item.duration = 1;
    item.flyNextTime = 0.3f;
    item.useScale = true;
    item.scaleCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
    Frame();  // its first frame
    item.DoFly({110, 20, 0});
    EXPECT_EQ(item.Curve().startPosition, (Vector3{10, 20, 0}));
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.5f);
    // After 0.2 s the 0.3 s of flyNextTime have not passed, after 0.4 s they have. The checks keep
    // away from 0.3 itself, where rounding could decide.
    Frames(2, 0.1);
    EXPECT_FALSE(item.FlyDown());
    Frames(2, 0.1);
    EXPECT_TRUE(item.FlyDown());
    // The curve rises from 0.5 to 1 over the flight, so at 0.4 of it the scale is 0.5 + 0.5 * 0.4
    // = 0.7.
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 0.7f, 1e-4);
    const Vector3 midway = object.GetTransform().Position();
    item.DoFly({110, 20, 0});  // again, mid-flight
    EXPECT_EQ(item.Curve().startPosition, midway);
    EXPECT_FALSE(item.FlyDown());  // each flight reports its own
    Frames(2, 0.1);
    EXPECT_FALSE(item.FlyDown());
    Frames(2, 0.1);
    EXPECT_TRUE(item.FlyDown());
    // With the four frames since the restart these make 1.1 s, enough for the full 1 s counted
    // from the second DoFly.
    Frames(7, 0.1);
    EXPECT_EQ(item.FlyState(), ui::CollectionFlyItem::FlyStateType::None);
    EXPECT_EQ(object.GetTransform().Position(), (Vector3{110, 20, 0}));
}

}  // namespace
