/*
 * Checks how the controller marks an element or a screen point as wrong or right, vibrates for
 * errors and removes its markers. PlayError and PlayRight take a marker from the view pool of
 * their template and place it as a child of the controller, so the tests read the result from its
 * children. Pools has to run before the first marker is asked for. The vibration setting comes
 * from a replaceable hook, and the device keeps a log of vibrations to count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FxFixture.h"
#include "binding/views/ViewPool.h"
#include "binding/views/ViewPoolManager.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "ui/error/ErrorController.h"
#include "ui/error/ErrorItem.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::Vector3;

// An overlay canvas holding the controller (covering the screen) and one element; view
// pools for the templates asked for.
class ErrorControllerTest : public fxtest::FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        GameObject& canvas = GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        controllerObject_ = &GameObject::CreateUI("ErrorController");
        auto& rect = *controllerObject_->GetRectTransform();
        rect.SetParent(&canvas.GetTransform(), false);
        // Anchors at opposite corners with no extra size stretch the rectangle over the whole
        // canvas. That puts its pivot at the middle of the screen, which ExpectedLocal relies on.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        Frame();  // the canvas covers the screen
        element_ = &GameObject::CreateUI("Target");
        element_->GetTransform().SetParent(&canvas.GetTransform(), false);
        element_->GetTransform().SetPosition({200, 300, 0});

        templates_ = &GameObject::Create("Templates");
        templates_->SetActive(false);
        errorMark_ = &Template("ErrorMark");
        rightMark_ = &Template("RightMark");
        controller_ = &controllerObject_->AddComponent<ui::ErrorController>();
        controller_->errorTemplate = errorMark_;
        controller_->rightTemplate = rightMark_;
    }

    GameObject& Template(const std::string& name) {
        GameObject& mark = GameObject::CreateUI(name);
        mark.GetTransform().SetParent(&templates_->GetTransform(), false);
        // Gives each marker the component whose Die() takes it away again.
        mark.AddComponent<ui::ErrorItem>();
        return mark;
    }

    // A view pool manager with pools for these templates (named after them).
    void Pools(std::vector<GameObject*> marks) {
        GameObject& holder = GameObject::Create("ViewPoolManager");
        // The manager must wake with its list complete, so the holder is activated only after the
        // loop.
        holder.SetActive(false);
        auto& manager = holder.AddComponent<binding::ViewPoolManager>();
        for (GameObject* mark : marks) {
            GameObject& poolObject = GameObject::Create(mark->Name());
            poolObject.GetTransform().SetParent(&holder.GetTransform(), false);
            auto& pool = poolObject.AddComponent<binding::ViewPool>();
            pool.itemPrefab = mark;
            manager.pools.emplace_back(&pool);
        }
        holder.SetActive(true);
    }

    // Lists the children in their order, which is the order of showing. The pointers hold only
    // until a marker is removed, so tests call this again after each change.
    std::vector<GameObject*> Markers() const {
        std::vector<GameObject*> markers;
        const engine::Transform& t = controllerObject_->GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i)
            markers.push_back(&t.GetChild(i)->GetGameObject());
        return markers;
    }

    // Where the element shows in the controller's rectangle (its pivot is the screen's middle).
    static Vector3 ExpectedLocal(float x, float y) {
        // On a screen 1000 wide, x = 200 would give 200 - 500 = -300.
        return {x - engine::Screen::Width() / 2.0f, y - engine::Screen::Height() / 2.0f, 0};
    }

    // The log keeps growing until it is cleared, so a test that counts per pass has to clear it
    // first.
    static std::size_t Vibrations() { return engine::Device::VibrationLog().size(); }

    GameObject* controllerObject_ = nullptr;
    GameObject* element_ = nullptr;
    GameObject* templates_ = nullptr;
    GameObject* errorMark_ = nullptr;
    GameObject* rightMark_ = nullptr;
    ui::ErrorController* controller_ = nullptr;
};

TEST_F(ErrorControllerTest, TwoQuickErrorsOnOneElementShowTwoMarkersAtOnePlace) {
    Pools({errorMark_, rightMark_});
    core::Utils::SetVibrationSettingHook([] { return true; });
    auto* element = element_->GetRectTransform();
    // No frame passes between the three calls: a second error neither replaces the first marker
    // nor is held back by it.
    controller_->PlayError(element);
    controller_->PlayError(element);
    controller_->PlayRight(element);
    const auto markers = Markers();
    ASSERT_EQ(markers.size(), 3u);
    for (GameObject* marker : markers) {
        const Vector3 at = marker->GetTransform().LocalPosition();
        const Vector3 expected = ExpectedLocal(200, 300);
        EXPECT_NEAR(at.x, expected.x, 1e-3f);
        EXPECT_NEAR(at.y, expected.y, 1e-3f);
        EXPECT_EQ(at.z, 0);
    }
    EXPECT_EQ(markers[0]->Name(), "ErrorMark");
    EXPECT_EQ(markers[2]->Name(), "RightMark");
    EXPECT_EQ(Vibrations(), 2u);  // the right marker does not vibrate
}

TEST_F(ErrorControllerTest, AScreenPointIsLoggedAndUsedAsItIs) {
    Pools({errorMark_});
    // The third coordinate appears in the log, but only x and y are compared for the place.
    controller_->PlayError(Vector3(40, 50, 7));
    EXPECT_TRUE(Logged(LogType::Info, "screenpoint:(40.0, 50.0, 7.0)"));
    ASSERT_EQ(Markers().size(), 1u);
    const Vector3 at = Markers()[0]->GetTransform().LocalPosition();
    EXPECT_NEAR(at.x, ExpectedLocal(40, 50).x, 1e-3f);
    EXPECT_NEAR(at.y, ExpectedLocal(40, 50).y, 1e-3f);
}

TEST_F(ErrorControllerTest, VibrationFollowsTheSetting) {
    Pools({errorMark_});
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        engine::Device::ClearVibrationLog();
        // The hook replaces the one from the previous pass and captures its value by copy, so it
        // does not depend on the loop variable.
        core::Utils::SetVibrationSettingHook([on] { return on; });
        controller_->PlayError(element_->GetRectTransform());
        EXPECT_EQ(Vibrations(), on ? 1u : 0u);
    }
    // The markers of both passes are still there, one from each.
    EXPECT_EQ(Markers().size(), 2u);  // shown either way
}

TEST_F(ErrorControllerTest, WithoutAPoolNoMarkerIsShown) {
    // Only the other template has a pool. Vibration is switched on, so the count of 0 shows that a
    // failed error marker does not vibrate either.
    Pools({rightMark_});
    core::Utils::SetVibrationSettingHook([] { return true; });
    controller_->PlayError(element_->GetRectTransform());
    EXPECT_TRUE(Logged(LogType::Warning, "Unregistered prefab ErrorMark"));
    EXPECT_TRUE(Markers().empty());
    EXPECT_EQ(Vibrations(), 0u);
}

TEST_F(ErrorControllerTest, MissingReferencesAreNamedAndShowNothing) {
    // Both pools exist, so the missing markers can only be due to the empty references.
    Pools({errorMark_, rightMark_});
    controller_->PlayError(nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "ErrorController.element"));
    controller_->rightTemplate = nullptr;
    controller_->PlayRight(element_->GetRectTransform());
    EXPECT_TRUE(Logged(LogType::Error, "ErrorController.rightTemplate"));
    EXPECT_TRUE(Markers().empty());
}

TEST_F(ErrorControllerTest, DieRemovesTheMarkerAndClearRemovesEveryChild) {
    Pools({errorMark_});
    controller_->PlayError(element_->GetRectTransform());
    controller_->PlayError(element_->GetRectTransform());
    Markers()[0]->GetComponent<ui::ErrorItem>()->Die();
    // Removal is checked after a frame, once it has taken effect. The second marker must survive
    // the first one's end.
    Frame();
    EXPECT_EQ(Markers().size(), 1u);
    controller_->Clear();
    Frame();
    EXPECT_TRUE(Markers().empty());
}

TEST_F(ErrorControllerTest, InstanceIsTheLiveControllerUntilItIsDisabled) {
    EXPECT_EQ(ui::ErrorController::Instance(), controller_);
    controllerObject_->SetActive(false);
    // Emptied so that the warning found below comes from the lookup after disabling.
    log_.Clear();
    EXPECT_EQ(ui::ErrorController::Instance(), nullptr);
    EXPECT_TRUE(Logged(LogType::Warning, "Can not find ErrorController instance"));
}

}  // namespace
