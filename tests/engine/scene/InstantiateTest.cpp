#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTestTypes.h"

using namespace engine;
using namespace engine::testing;
using scenetest::Mover;

namespace {

const char* kUnit = R"({
  "name": "Unit", "transform": {"position": [5, 0, 0]},
  "components": [{"type": "Mover", "fields": {"speed": 3, "target": {"object": "Unit/Gun"},
                  "onDone": [{"target": {"object": "Unit/Gun"}, "component": "Mover", "method": "Hit"}]}}],
  "children": [{"name": "Gun", "components": [{"type": "Mover", "fields": {"label": "gun"}}]}]
})";

class InstantiateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Mover::RegisterOnce();
        WriteAsset("Prefabs/Unit.json", kUnit);
    }
};

TEST_F(InstantiateTest, TemplateCopiesAreIndependentAndPointInsideThemselves) {
    GameObject* templ = Assets::LoadTemplate("Prefabs/Unit");
    ASSERT_NE(templ, nullptr);
    EXPECT_FALSE(templ->ActiveInHierarchy());  // templates never run
    EXPECT_EQ(templ->GetComponent<Mover>()->awakes, 0);
    EXPECT_EQ(Assets::LoadTemplate("Prefabs/Unit"), templ);

    auto& parent = GameObject::Create("Parent");
    parent.GetTransform().SetPosition(Vector3(0, 0, 10));
    GameObject& a = Instantiate(*templ, &parent.GetTransform());
    GameObject& b = Instantiate(*templ);

    auto* moverA = a.GetComponent<Mover>();
    EXPECT_EQ(moverA->awakes, 1);
    EXPECT_FLOAT_EQ(moverA->speed, 3.0f);
    GameObject* gunA = &a.GetTransform().Find("Gun")->GetGameObject();
    EXPECT_EQ(moverA->target.Get(), gunA);
    EXPECT_EQ(gunA->GetComponent<Mover>()->label, "gun");
    EXPECT_EQ(a.GetTransform().Position(),
              Vector3(5, 0, 10));  // local values kept under the parent
    EXPECT_EQ(&b.GetScene(), &SceneManager::Get().ActiveScene());
    EXPECT_EQ(b.GetTransform().Parent(), nullptr);

    moverA->onDone.Invoke();
    EXPECT_EQ(gunA->GetComponent<Mover>()->hits, 1);
    EXPECT_EQ(b.GetTransform().Find("Gun")->GetGameObject().GetComponent<Mover>()->hits, 0);
}

TEST_F(InstantiateTest, LiveCopyKeepsOutsideReferencesAndCopiesState) {
    auto& outside = GameObject::Create("Outside");
    auto& original = GameObject::Create("Original");
    auto& child = GameObject::Create("Child");
    child.GetTransform().SetParent(&original.GetTransform());
    child.SetActive(false);
    auto& mover = original.AddComponent<Mover>();
    mover.target = Ref<GameObject>(outside);
    mover.buddy = Ref<Mover>(&child.AddComponent<Mover>());
    mover.SetEnabled(false);
    mover.count = 7;

    Mover& copy = Instantiate(mover);
    EXPECT_NE(&copy, &mover);
    EXPECT_EQ(copy.target.Get(), &outside);
    EXPECT_NE(copy.buddy.Get(), mover.buddy.Get());
    EXPECT_EQ(&copy.buddy->GetGameObject(), &copy.GetTransform().GetChild(0)->GetGameObject());
    EXPECT_FALSE(copy.Enabled());
    EXPECT_EQ(copy.count, 7);
    EXPECT_FALSE(copy.GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
}

TEST_F(InstantiateTest, SceneFilesPlaceTemplateCopiesWithOverrides) {
    WriteAsset("Scenes/Army.json", R"({"objects": [
        {"template": "Prefabs/Unit", "name": "Left", "transform": {"position": [-1, 0, 0]}},
        {"template": "Prefabs/Unit", "name": "Right", "active": false}]})");
    ASSERT_TRUE(SceneManager::Get().LoadScene("Army"));
    auto roots = SceneManager::Get().ActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Left");
    EXPECT_EQ(roots[0]->GetTransform().LocalPosition(), Vector3(-1, 0, 0));
    EXPECT_EQ(roots[0]->GetComponent<Mover>()->awakes, 1);
    EXPECT_FALSE(roots[1]->ActiveSelf());
    EXPECT_EQ(roots[1]->GetComponent<Mover>()->awakes, 0);
}

TEST_F(InstantiateTest, MissingOrBrokenTemplatesAreLoggedAndGiveNothing) {
    WriteAsset("Prefabs/Broken.json",
               R"({"name": "B", "components": [{"type": "Mover", "fields": {"count": 1.5}}]})");
    EXPECT_EQ(Assets::LoadTemplate("Prefabs/Broken"), nullptr);
    EXPECT_TRUE(log_.Contains(
        LogType::Error,
        "Prefabs/Broken.json: at B/components[0]/Mover/count: expected a whole number"));
    EXPECT_EQ(Assets::LoadTemplate("Prefabs/None"), nullptr);
    EXPECT_EQ(SceneManager::Get().TemplateScene().RootCount(), 0);
}

TEST_F(InstantiateTest, SendMessageCallsNamedMethodsAndReportsMissingReceivers) {
    auto& go = GameObject::Create("Target");
    auto& mover = go.AddComponent<Mover>();
    EXPECT_TRUE(go.SendMessage("Say", std::string("hi")));
    EXPECT_TRUE(go.SendMessage("SetCount", 4));
    EXPECT_EQ(mover.said, std::vector<std::string>{"hi"});
    EXPECT_EQ(mover.count, 4);

    EXPECT_FALSE(go.SendMessage("Vanish"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "SendMessage Vanish has no receiver!"));
    log_.Clear();
    EXPECT_FALSE(go.SendMessage("Vanish", {}, SendMessageOptions::DontRequireReceiver));
    EXPECT_EQ(log_.Count(LogType::Error), 0u);

    go.SendMessage("Say", 3);  // wrong argument kind: logged, not called
    EXPECT_EQ(mover.said.size(), 1u);
    EXPECT_TRUE(log_.Contains(LogType::Error, "takes a text"));
}

// Not registered, so copies leave it out.
class Unregistered : public Component {};

TEST_F(InstantiateTest, ComponentCopyIsFoundPastComponentsThatAreNotCopied) {
    auto& original = GameObject::Create("Original");
    original.AddComponent<Unregistered>();
    auto& first = original.AddComponent<Mover>();
    first.label = "first";
    original.AddComponent<Unregistered>();
    auto& second = original.AddComponent<Mover>();
    second.label = "second";

    Mover& copy = Instantiate(second);
    EXPECT_NE(&copy, &second);
    EXPECT_EQ(copy.label, "second");
    EXPECT_NE(&copy.GetGameObject(), &original);
    EXPECT_EQ(Instantiate(first).label, "first");
    // A component that cannot be copied has no copy to give: an error, and nothing is made.
    const int roots = SceneManager::Get().ActiveScene().RootCount();
    EXPECT_THROW(Instantiate(*original.GetComponent<Unregistered>()), std::invalid_argument);
    EXPECT_EQ(SceneManager::Get().ActiveScene().RootCount(), roots);
}

}  // namespace

// A UI row whose children hang from its edges: the copy lays them out as the template does,
// whatever the row's pivot, and so does a copy placed under another rectangle.
TEST_F(InstantiateTest, UiCopiesKeepChildrenPinnedToTheirAnchors) {
    WriteAsset("Prefabs/Row.json", R"({
      "name": "Row", "rectTransform": {"sizeDelta": [236, 56], "pivot": [0, 0.5]},
      "children": [
        {"name": "Left", "rectTransform": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
          "pivot": [0, 0.5], "sizeDelta": [126, 48], "anchoredPosition": [58, 0]}},
        {"name": "Right", "rectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1],
          "pivot": [1, 1], "sizeDelta": [48, 20], "anchoredPosition": [-8, -4]}}]})");
    GameObject* templ = Assets::LoadTemplate("Prefabs/Row");
    ASSERT_NE(templ, nullptr);
    GameObject& list = GameObject::CreateUI("List");
    list.GetRectTransform()->SetSizeDelta({300, 200});
    GameObject& row = Instantiate(*templ, &list.GetTransform());
    RectTransform& copy = *row.GetRectTransform();
    for (const char* name : {"Left", "Right"}) {
        auto* original = dynamic_cast<RectTransform*>(templ->GetTransform().Find(name));
        auto* copied = dynamic_cast<RectTransform*>(copy.Find(name));
        ASSERT_NE(original, nullptr);
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->AnchoredPosition().x, original->AnchoredPosition().x) << name;
        EXPECT_EQ(copied->AnchoredPosition().y, original->AnchoredPosition().y) << name;
        EXPECT_EQ(copied->LocalPosition().x, original->LocalPosition().x) << name;
    }
    // In the row's own space: Left starts 58 from the row's left edge (its pivot).
    auto* left = dynamic_cast<RectTransform*>(copy.Find("Left"));
    EXPECT_FLOAT_EQ(left->LocalPosition().x, 58);
    EXPECT_FLOAT_EQ(copy.GetRect().x, 0);
}
