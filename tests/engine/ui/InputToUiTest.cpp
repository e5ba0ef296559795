#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class InputToUiTest : public UiFixture {};

TEST_F(InputToUiTest, TouchesFromTheInputReachTheButtonsOnTheNextFrame) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Play", canvas, Vector2(0, 0), Vector2(200, 100));
    auto& button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    auto subscription = button.onClick.AddListener([&] { ++clicks; });

    ScriptedInput& input = Input::UseScriptedInput();
    input.Tap(0, Vector2(500, 500));   // the middle of a 1000 x 1000 screen
    input.Tap(1, Vector2(20, 20), 3);  // outside the button
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
