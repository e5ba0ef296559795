#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "ui/error/ErrorController.h"

namespace {

using engine::GameObject;

// The menu scene's error overlay: its pools give the shipped markers, whose animation ends
// them.
class ErrorOverlaySceneTest : public menustest::MenuUiFixture {};

TEST_F(ErrorOverlaySceneTest, AMarkerShowsOverTheMenuAndRemovesItselfAtTheEndOfItsClip) {
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("MainMenu"));
    Frame();
    ui::ErrorController* controller = ui::ErrorController::Instance();
    ASSERT_NE(controller, nullptr);
    const engine::Transform& markers = controller->GetGameObject().GetTransform();

    controller->PlayError(engine::Vector3(375, 812, 0));
    controller->PlayRight(controller->GetGameObject().GetRectTransform());
    ASSERT_EQ(markers.ChildCount(), 2);
    EXPECT_EQ(markers.GetChild(0)->GetGameObject().Name(), "ErrorMark");
    EXPECT_EQ(markers.GetChild(1)->GetGameObject().Name(), "RightMark");
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 0u);

    for (int i = 0; i < 20; ++i)  // a little over the clip's 0.8 s
        Frame(0.05);
    EXPECT_EQ(markers.ChildCount(), 0);
}

}  // namespace
