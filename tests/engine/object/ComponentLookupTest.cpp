// Finding components by type: every class derived from or implementing the type asked for,
// and nothing else, also when the answers are read from the per-class table a second time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/object/RectTransform.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct Named {
    virtual ~Named() = default;
    virtual std::string Label() const = 0;
};
struct Counter {
    virtual ~Counter() = default;
    int count = 7;
};

class Base : public Component {};
class Derived : public Base {};
class MoreDerived final : public Derived {};
class Sibling : public Base {};
// The interfaces come after Component, so a pointer to them is not the component's address.
class Labelled : public Component, public Counter, public Named {
public:
    std::string Label() const override { return "labelled " + GetGameObject().Name(); }
};
class Plain : public Component {};

class ComponentLookupTest : public EngineFixture {};

TEST_F(ComponentLookupTest, ABaseFindsEveryDerivedClassAndADerivedClassNoBase) {
    auto& go = GameObject::Create("Go");
    auto& plain = go.AddComponent<Plain>();
    auto& base = go.AddComponent<Base>();
    auto& derived = go.AddComponent<Derived>();
    auto& more = go.AddComponent<MoreDerived>();
    auto& sibling = go.AddComponent<Sibling>();
    // Twice: the second round reads the answers the first one worked out.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(go.GetComponent<Base>(), &base);
        EXPECT_EQ(go.GetComponent<Derived>(), &derived);
        EXPECT_EQ(go.GetComponent<MoreDerived>(), &more);
        EXPECT_EQ(go.GetComponent<Sibling>(), &sibling);
        EXPECT_EQ(go.GetComponent<Plain>(), &plain);
        EXPECT_EQ(go.GetComponents<Base>(), (std::vector<Base*>{&base, &derived, &more, &sibling}));
        EXPECT_EQ(go.GetComponents<Derived>(), (std::vector<Derived*>{&derived, &more}));
        EXPECT_EQ(go.GetComponents<Component>().size(), 6u);  // the transform too
        EXPECT_EQ(go.GetComponent<Labelled>(), nullptr);
        EXPECT_EQ(go.GetComponent<Named>(), nullptr);
        const GameObject& view = go;
        EXPECT_EQ(view.GetComponent<const Derived>(), &derived);
    }
}

TEST_F(ComponentLookupTest, AnInterfaceFindsItsImplementerAtTheRightAddress) {
    auto& go = GameObject::Create("Go");
    go.AddComponent<Plain>();
    auto& labelled = go.AddComponent<Labelled>();
    for (int round = 0; round < 2; ++round) {
        Named* named = go.GetComponent<Named>();
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named, static_cast<Named*>(&labelled));
        EXPECT_EQ(named->Label(), "labelled Go");
        Counter* counter = go.GetComponent<Counter>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->count, 7);
        EXPECT_EQ(go.GetComponents<Named>().size(), 1u);
    }
}

TEST_F(ComponentLookupTest, LookupsThroughTheHierarchyAndTheTransformKinds) {
    auto& root = GameObject::Create("Root");
    auto& rootBase = root.AddComponent<Sibling>();
    auto& child = GameObject::Create("Child");
    child.GetTransform().SetParent(&root.GetTransform());
    auto& childDerived = child.AddComponent<MoreDerived>();

    EXPECT_EQ(child.GetComponentInParent<Base>(), &childDerived);
    EXPECT_EQ(child.GetComponentInParent<Sibling>(), &rootBase);
    EXPECT_EQ(root.GetComponentInChildren<Derived>(), &childDerived);
    EXPECT_EQ(root.GetComponentsInChildren<Base>(), (std::vector<Base*>{&rootBase, &childDerived}));

    auto& ui = GameObject::CreateUI("Ui");
    EXPECT_EQ(ui.GetComponent<Transform>(), ui.GetRectTransform());
    EXPECT_NE(ui.GetRectTransform(), nullptr);
    EXPECT_EQ(root.GetRectTransform(), nullptr);
    EXPECT_EQ(root.GetComponent<RectTransform>(), nullptr);
    EXPECT_THROW(root.AddComponent(std::make_unique<RectTransform>()), std::invalid_argument);
}

TEST_F(ComponentLookupTest, ComponentCastAnswersAsDynamicCast) {
    auto& go = GameObject::Create("Go");
    std::vector<Component*> all{&go.GetTransform(), &go.AddComponent<Base>(),
                                &go.AddComponent<MoreDerived>(), &go.AddComponent<Labelled>()};
    for (int round = 0; round < 2; ++round)
        for (Component* c : all) {
            EXPECT_EQ(ComponentCast<Base>(c), dynamic_cast<Base*>(c));
            EXPECT_EQ(ComponentCast<Derived>(c), dynamic_cast<Derived*>(c));
            EXPECT_EQ(ComponentCast<Named>(c), dynamic_cast<Named*>(c));
            EXPECT_EQ(ComponentCast<Transform>(c), dynamic_cast<Transform*>(c));
            EXPECT_EQ(ComponentCast<const Counter>(static_cast<const Component*>(c)),
                      dynamic_cast<const Counter*>(c));
        }
    EXPECT_EQ(ComponentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
