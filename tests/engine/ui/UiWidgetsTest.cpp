/*
 * Exercises the interactive widgets through taps, drags and typed input, and records what their
 * listeners hear. Each test builds its widget on the canvas made in SetUp, subscribes a lambda
 * that appends to a local list or counter, and then compares both the widget's state and the
 * recorded calls. Comparing whole lists also catches notifications that should not have been sent.
 * Most checks directly follow the input, because pointer events are handled synchronously.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIWindowBase.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

class UiWidgetsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas("Canvas");
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(UiWidgetsTest, TogglesInAGroupKeepExactlyOneOn) {
    GameObject& holder = MakeRect("Tabs", *canvas_, {}, {600, 100});
    auto& group = holder.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    std::vector<Subscription> tokens;
    for (int i = 0; i < 3; ++i) {
        // The tabs are centred at screen x 300, 500 and 700, each 100 wide, so a tap at (500, 500)
        // reaches only Tab1.
        Image& image =
            MakeImage("Tab" + std::to_string(i), holder, {-200.0f + 200 * i, 0}, {100, 100});
        auto& toggle = image.GetGameObject().AddComponent<Toggle>();
        toggle.SetGroup(&group);
        // The index is captured by value because the loop variable is gone by the time the
        // listener runs. The tokens are kept in a vector that outlives the loop.
        tokens.push_back(toggle.onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); }));
        toggles.push_back(&toggle);
    }
    Frame();  // the group's Start turns the first one on
    EXPECT_TRUE(toggles[0]->IsOn());

    Tap({500, 500});  // Tab1
    // "0+" comes from the group's Start. On the tap, the toggle that was on reports going off
    // before the tapped one reports going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    Tap({500, 500});
    EXPECT_TRUE(toggles[1]->IsOn()) << "the last one on stays on";
    // The flag is set directly and takes effect on the next tap, which may now leave the group
    // with none on.
    group.allowSwitchOff = true;
    Tap({500, 500});
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiWidgetsTest, SliderFollowsThePointerAlongItsTrack) {
    // Track 400 wide at x 300..700; the handle and fill live in it.
    GameObject& track = MakeRect("Slider", *canvas_, {}, {400, 40});
    track.AddComponent<Image>();
    auto& slider = track.AddComponent<Slider>();
    GameObject& fill = MakeRect("Fill", track, {}, {0, 0});
    GameObject& handle = MakeRect("Handle", track, {}, {20, 20});
    slider.SetFillRect(fill.GetRectTransform());
    slider.SetHandleRect(handle.GetRectTransform());
    slider.SetMinValue(0);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    auto token = slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The press at 410 gives (410 - 300) / 400 x 10 = 2.75, rounded to 3. Moving to 411 still
    // rounds to 3 and is not reported again; 650 gives 8.75, so 9; 900 lies past the end and is
    // held at 10.
    Gesture(0, {410, 500}, {{411, 500}, {650, 500}, {900, 500}});
    EXPECT_EQ(values, (std::vector<float>{3, 9, 10})) << "pressing, dragging and beyond the end";
    // At the maximum the fill's right anchor is at 1 and the handle's centre at the track's right
    // end, x = 700.
    EXPECT_NEAR(fill.GetRectTransform()->AnchorMax().x, 1.0f, 1e-5f);
    EXPECT_NEAR(handle.GetRectTransform()->WorldRect().Center().x, 700, 1e-3f);
    // 5 of 10 puts the handle at 300 + 200 = 500, while the listener's list stays at three values.
    slider.SetValueWithoutNotify(5);
    EXPECT_NEAR(handle.GetRectTransform()->WorldRect().Center().x, 500, 1e-3f);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(UiWidgetsTest, DisabledOrNonInteractableWidgetsTintAndIgnoreClicks) {
    Image& image = MakeImage("Button", *canvas_, {}, {100, 100});
    auto& button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    auto token = button.onClick.AddListener([&] { ++clicks; });
    // Taken before the state changes, as the reference for the tints below.
    const ColorBlock colors = button.Colors();

    Pointer(0, PointerPhase::Down, {500, 500});
    EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(image.TransitionColor(), colors.pressedColor);
    EXPECT_EQ(image.GetColor(), Color::White()) << "a tint never touches the colour";
    Pointer(0, PointerPhase::Up, {500, 500});
    EXPECT_EQ(clicks, 1);

    // The group sits on the canvas, not on the button: its settings reach the widgets beneath it,
    // and without a frame being stepped.
    auto& group = canvas_->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(image.TransitionColor(), colors.disabledColor);
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    group.SetAlpha(0.5f);
    // The drawn alpha is the product of the image's own alpha (1 for white), the disabled tint's
    // alpha and the group's 0.5.
    EXPECT_NEAR(image.DrawColor().a, colors.disabledColor.a * 0.5f, 1e-5f);
}

TEST_F(UiWidgetsTest, DropdownShowsTheChosenOptionAndReportsChanges) {
    Image& image = MakeImage("Dropdown", *canvas_, {}, {200, 50});
    auto& dropdown = image.GetGameObject().AddComponent<Dropdown>();
    auto& caption = MakeRect("Label", image.GetGameObject(), {}, {200, 50}).AddComponent<Text>();
    // The caption covers the whole dropdown. With its raycasts off, the tap lands on the
    // dropdown's own image.
    caption.SetRaycastTarget(false);
    dropdown.SetCaptionText(&caption);
    // Adding options fills the caption with the first one without telling the listener; the final
    // check finds only the 2 chosen later.
    dropdown.AddOptions({"Easy", "Normal", "Hard"});
    std::vector<int> values;
    auto token = dropdown.onValueChanged.AddListener([&](int v) { values.push_back(v); });
    EXPECT_EQ(caption.GetText(), "Easy");

    Tap({500, 500});
    EXPECT_TRUE(dropdown.IsExpanded());
    dropdown.SelectOption(2);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(caption.GetText(), "Hard");
    // Clamped to 2, the value it already has, so nothing is reported. Clearing the options
    // afterwards is silent as well.
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.Value(), 2) << "clamped to the options";
    dropdown.ClearOptions();
    EXPECT_EQ(caption.GetText(), "");
    EXPECT_EQ(values, std::vector<int>{2});
}

TEST_F(UiWidgetsTest, InputFieldEditsValidatedTextWhileFocused) {
    Image& image = MakeImage("Input", *canvas_, {}, {300, 50});
    auto& field = image.GetGameObject().AddComponent<InputField>();
    auto& shown = MakeRect("Text", image.GetGameObject(), {}, {300, 50}).AddComponent<Text>();
    shown.SetRaycastTarget(false);
    field.SetTextComponent(&shown);
    field.SetContentType(InputContentType::IntegerNumber);
    field.SetCharacterLimit(4);
    // Returning 0 drops the character; returning it unchanged lets it through.
    field.onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        return c == '7' ? 0 : c;  // sevens are refused
    };
    std::vector<std::string> ended;
    auto token = field.onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });
    EventSystem& events = EventSystem::Current();

    events.ProcessTextInput("12");
    EXPECT_EQ(field.GetText(), "") << "not focused yet";
    Tap({500, 500});
    EXPECT_TRUE(field.IsFocused());
    // The integer content type drops "x" and the validator drops "7". After "-", "1", "2" and "3"
    // the limit of 4 characters is reached, the minus sign included, so the rest is ignored.
    events.ProcessTextInput("-1x7234599");
    EXPECT_EQ(field.GetText(), "-123");
    EXPECT_EQ(shown.GetText(), "-123");
    events.ProcessEditKey(EditKey::Backspace);
    // Submitting reports the text as it stands after the Backspace, "-12", and ends the edit.
    events.ProcessEditKey(EditKey::Submit);
    EXPECT_EQ(ended, std::vector<std::string>{"-12"});

    Tap({500, 500});
    // Focusing again keeps the old text and typing goes on at its end: "-12" becomes "-125".
    events.ProcessTextInput("5");
    // The field covers x 350..650 and y 475..525, so this point is outside it.
    Tap({100, 100});  // pressing elsewhere ends the edit
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended.back(), "-125");
}

TEST_F(UiWidgetsTest, DraggingAWindowMovesItAndSwallowsTheClickOfItsButton) {
    Image& window = MakeImage("Window", *canvas_, {}, {300, 300});
    auto& drag = window.GetGameObject().AddComponent<UIWindowBase>();
    Image& close = MakeImage("Close", window.GetGameObject(), {100, 100}, {50, 50});
    auto& button = close.GetGameObject().AddComponent<Button>();
    int clicks = 0, starts = 0;
    auto t1 = button.onClick.AddListener([&] { ++clicks; });
    auto t2 = drag.onDragStart.AddListener([&] { ++starts; });
    Frame();

    // The press lands on the centre of the Close button, at (600, 600). The first move starts the
    // window's drag, and the window then follows from there: (650 - 620, 580 - 600) = (30, -20),
    // which takes its centre to (530, 480).
    Gesture(0, {600, 600}, {{620, 600}, {650, 580}});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(window.GetRectTransform()->WorldRect().Center().x, 530, 1e-3f);
    EXPECT_NEAR(window.GetRectTransform()->WorldRect().Center().y, 480, 1e-3f);

    // The window now covers x 380..680 and the button x 605..655, so this press takes hold of the
    // window itself. Following the pointer in full would carry it far off the right edge.
    Gesture(0, {500, 500}, {{520, 500}, {2000, 500}});
    EXPECT_NEAR(window.GetRectTransform()->WorldRect().XMax(), 1000, 1e-3f) << "kept on screen";
    // Puts the window back where it stood before the first drag, not where the second one began.
    drag.ResetCoordinatePosition();
    EXPECT_NEAR(window.GetRectTransform()->WorldRect().Center().x, 500, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
