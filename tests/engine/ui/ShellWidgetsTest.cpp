#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/ui/CustomButton.h"
#include "engine/ui/DragImage.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

class ShellWidgetsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas("Canvas");
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(ShellWidgetsTest, CustomButtonRaisesItsEventsAfterTheButtonsOwnHandling) {
    GameObject& go = MakeRect("Buy", *canvas_, {}, {200, 100});
    go.AddComponent<Image>();
    auto& button = go.AddComponent<CustomButton>();
    std::vector<std::string> journal;
    std::vector<Subscription> tokens;
    tokens.push_back(button.onPress.AddListener(
        [&] { journal.push_back(button.IsPointerDown() ? "press(down)" : "press"); }));
    tokens.push_back(button.onPressRelease.AddListener([&] { journal.push_back("release"); }));
    tokens.push_back(button.onPointerEnter.AddListener([&] { journal.push_back("enter"); }));
    tokens.push_back(button.onPointerExit.AddListener([&] { journal.push_back("exit"); }));
    tokens.push_back(button.onClick.AddListener([&] { journal.push_back("click"); }));
    Tap({500, 500});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter", "press(down)", "release", "click", "exit"}));
}

class DragImageTest : public ShellWidgetsTest {
protected:
    void SetUp() override {
        ShellWidgetsTest::SetUp();
        input_ = &Input::UseScriptedInput();
    }
    DragImage& MakeDragImage(GameObject& parent) {
        GameObject& go = MakeRect("Sticker", parent, {}, {300, 300});
        auto& image = go.AddComponent<DragImage>();
        image.scaleRange = {0.5f, 1.5f};
        return image;
    }
    ScriptedInput* input_ = nullptr;
};

TEST_F(DragImageTest, OneFingerDragsAndReportsTheDragStart) {
    auto& image = MakeDragImage(*canvas_);
    int begun = 0;
    auto token = image.dragBeginAction.Subscribe([&](DragImage&) { ++begun; });
    Frame();
    input_->Frame(0).TouchDown(0, {500, 500});
    input_->Frame(1).TouchMove(0, {520, 500});
    input_->Frame(2).TouchMove(0, {560, 530});
    input_->Frame(3).TouchUp(0, {560, 530});
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(begun, 1);
    EXPECT_NEAR(image.GetTransform().Position().x, 560, 1e-3f);
    EXPECT_NEAR(image.GetTransform().Position().y, 530, 1e-3f);
    EXPECT_FALSE(image.IsDragging());
}

// A pinch from 100 to 200 pixels doubles the scale, clamped to the range; fingers that
// start at one point give no baseline and keep the scale.
TEST_F(DragImageTest, PinchScalesFromItsBaselineWithinTheRange) {
    struct Row {
        float startGap;
        float endGap;
        float scale;
    };
    for (const Row row : {Row{100, 120, 1.2f}, Row{100, 200, 1.5f}, Row{0, 100, 1.0f}}) {
        SCOPED_TRACE(row.startGap);
        auto& image = MakeDragImage(*canvas_);
        Frame();
        input_->Frame(0).TouchDown(0, {450, 500});
        input_->Frame(1).TouchDown(1, {450 + row.startGap, 500});
        input_->Frame(2).TouchMove(1, {450 + row.endGap, 500});
        for (int i = 0; i < 4; ++i)
            Frame();
        EXPECT_NEAR(image.GetTransform().LocalScale().x, row.scale, 1e-4f);
        input_->Frame(0).TouchUp(0, {450, 500}).TouchUp(1, {450 + row.endGap, 500});
        Frame();
        Frame();
        EXPECT_FALSE(image.IsDragging());
        Lifecycle::DestroyImmediate(image.GetGameObject());
    }
}

TEST_F(DragImageTest, WithoutACanvasItLogsOnceAndIgnoresPointers) {
    GameObject& loose = GameObject::CreateUI("Loose");
    auto& image = loose.AddComponent<DragImage>();
    int begun = 0;
    auto token = image.dragBeginAction.Subscribe([&](DragImage&) { ++begun; });
    Frame();
    Frame();
    EXPECT_EQ(log_.Count(LogType::Error), 1u);
    PointerEventData press;
    image.OnPointerDown(press);
    image.OnBeginDrag(press);
    EXPECT_FALSE(image.IsDragging());
    EXPECT_EQ(begun, 0);
}

}  // namespace
}  // namespace engine::testing
