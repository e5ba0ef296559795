/*
 * Checks helpers that walk or change a tree of game objects, and a directory copy on real files.
 * The hierarchy tests share one small tree and run on the engine fixture. The file test needs no
 * engine and works inside a temporary folder instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/Utils.h"
#include "engine/EngineFixture.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/TempFolder.h"

using namespace engine;
using namespace engine::testing;
using core::Utils;

namespace {

class Marker : public Component {};
// Derives from Marker so that a search for the base type has to find subclasses too.
class OtherMarker : public Marker {};

class UtilsHierarchyTest : public EngineFixture {
protected:
    // Root -> A -> A1, Root -> B, Root -> C
    GameObject& BuildTree() {
        GameObject& root = GameObject::Create("Root");
        for (const char* name : {"A", "B", "C"})
            GameObject::Create(name).GetTransform().SetParent(&root.GetTransform());
        // A1 comes last because Find can return A only once A hangs under the root.
        GameObject::Create("A1").GetTransform().SetParent(root.GetTransform().Find("A"));
        return root;
    }
};

TEST_F(UtilsHierarchyTest, ClearAllChildsDestroysEveryCurrentChild) {
    GameObject& root = BuildTree();
    // Turns false when A is destroyed, which tells destruction apart from merely detaching the
    // child.
    Ref<GameObject> a(&root.GetTransform().Find("A")->GetGameObject());
    Utils::ClearAllChilds(root.GetTransform());
    Frame();
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
    EXPECT_FALSE(a);
    EXPECT_TRUE(root.IsAlive());
}

TEST_F(UtilsHierarchyTest, FindChildAndRootParent) {
    GameObject& root = BuildTree();
    Transform& r = root.GetTransform();
    Transform* a1 = r.Find("A/A1");
    // The search includes the starting transform and goes down by plain name, so "A1" is found
    // without its path "A/A1".
    EXPECT_EQ(Utils::FindChild(&r, "Root"), &r);
    EXPECT_EQ(Utils::FindChild(&r, "A1"), a1);
    EXPECT_EQ(Utils::FindChild(&r, "C"), r.Find("C"));
    EXPECT_EQ(Utils::FindChild(&r, "Z"), nullptr);
    EXPECT_EQ(Utils::FindChild(nullptr, "A"), nullptr);

    // The climb also starts at the given transform and stops at the first matching name. When no
    // ancestor matches, as with "Missing", the topmost transform is returned rather than null.
    EXPECT_EQ(Utils::FindRootParent(a1, ""), &r);
    EXPECT_EQ(Utils::FindRootParent(a1, "A"), r.Find("A"));
    EXPECT_EQ(Utils::FindRootParent(a1, "A1"), a1);
    EXPECT_EQ(Utils::FindRootParent(a1, "Missing"), &r);
    EXPECT_EQ(Utils::FindRootParent(nullptr, "A"), nullptr);
}

TEST_F(UtilsHierarchyTest, ComponentSearchesAndLayers) {
    GameObject& root = BuildTree();
    Transform& r = root.GetTransform();
    Marker& onA = r.Find("A")->GetGameObject().AddComponent<Marker>();
    EXPECT_EQ(Utils::FindInParents<Marker>(&r.Find("A/A1")->GetGameObject()), &onA);
    EXPECT_EQ(Utils::FindInParents<Marker>(&r.Find("A")->GetGameObject()), &onA);
    // B is a sibling of A, so the marker on A isn't on its way up to the root.
    EXPECT_EQ(Utils::FindInParents<Marker>(&r.Find("B")->GetGameObject()), nullptr);
    EXPECT_EQ(Utils::FindInParents<Marker>(nullptr), nullptr);

    Marker& second = r.Find("A")->GetGameObject().AddComponent<OtherMarker>();
    GameObject& c = r.Find("C")->GetGameObject();
    Marker& onC = c.AddComponent<Marker>();
    // An inactive object must still be found. The comparison covers the order of the results as
    // well.
    c.SetActive(false);
    EXPECT_EQ(Utils::FindCompomentAll<Marker>(), (std::vector<Marker*>{&onA, &second, &onC}));

    Utils::SetTargetLayer(r.Find("A")->GetGameObject(), 5);
    EXPECT_EQ(r.Find("A")->GetGameObject().Layer(), 5);
    EXPECT_EQ(r.Find("A/A1")->GetGameObject().Layer(), 5);
    // The layer spreads down to A1 but not up to the parent.
    EXPECT_EQ(root.Layer(), 0);
}

TEST_F(UtilsHierarchyTest, ReparentingKeepsTheLocalValues) {
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("Child");
    child.GetTransform().SetLocalPosition({1, 2, 3});
    child.GetTransform().SetLocalEulerAngles({0, 45, 0});
    Utils::SetParentSaveChildLocalTranform(parent.GetTransform(), child.GetTransform());
    EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(child.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(child.GetTransform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_NEAR(child.GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
    // The kept local position is now read through the parent's scale and position: 10 + 2 * 1 =
    // 12, 2 * 2 = 4 and 2 * 3 = 6. The child therefore moves in the world.
    EXPECT_EQ(child.GetTransform().Position(), Vector3(12, 4, 6));
}

TEST(UtilsFiles, DirectoryCopyWithAndWithoutSubfolders) {
    TempFolder temp;
    const auto source = temp.Path() / "src";
    std::filesystem::create_directories(source / "sub");
    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // copy starts.
    std::ofstream(source / "a.txt") << "A";
    std::ofstream(source / "sub" / "b.txt") << "B";

    const auto flat = temp.Path() / "flat";
    Utils::DirectoryCopy(source, flat, false);
    EXPECT_TRUE(std::filesystem::exists(flat / "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(flat / "sub"));

    const auto deep = temp.Path() / "deep";
    std::filesystem::create_directories(deep);
    // An existing destination is accepted and its file of the same name is overwritten, whereas
    // "flat" above didn't exist and had to be created.
    std::ofstream(deep / "a.txt") << "old";
    Utils::DirectoryCopy(source, deep, true);
    std::string text;
    std::ifstream(deep / "a.txt") >> text;
    EXPECT_EQ(text, "A");
    EXPECT_TRUE(std::filesystem::exists(deep / "sub" / "b.txt"));

    // A plain EXPECT_THROW would check the type only; catching the exception lets the message with
    // the path be compared too.
    try {
        Utils::DirectoryCopy(temp.Path() / "missing", deep, true);
        FAIL() << "a missing source must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Source directory does not exist or could not be found: " +
                                             (temp.Path() / "missing").string());
    }
}

}  // namespace
