/*
 * Checks the widget binders against real widgets: text, toggle, slider, scrollbar, dropdown, input
 * field, mask, page view and a scene full of one-way binders. Each test builds the widget and
 * binder in code or from scene JSON, runs a frame to connect them, and then moves values in one or
 * both directions. Model changes show up in most widgets at once, while the page view needs frames
 * to settle. Binders in one test share one model, so a property used twice reaches every widget
 * still bound to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BinderFixture.h"
#include "binding/collections/ObservableList.h"
#include "binding/widgets/DropdownBinder.h"
#include "binding/widgets/HorizontalScrollSnapBinder.h"
#include "binding/widgets/InputFieldBinder.h"
#include "binding/widgets/MaskFillBinder.h"
#include "binding/widgets/ScrollbarBinder.h"
#include "binding/widgets/SliderBinder.h"
#include "binding/widgets/TextBinder.h"
#include "binding/widgets/ToggleBinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UICircle.h"

using namespace binding;

namespace {

using WidgetBinderTest = bindertest::BinderFixture;

TEST_F(WidgetBinderTest, TextBinderFromASceneFileBreaksLinesAndFormats) {
    auto& label = LoadUnderRoot("Label", R"(
        {"name": "Gold", "components": [{"type": "Text"},
            {"type": "TextBinder", "fields": {"path": "Label", "formatString": "Gold: {0}"}}]},
        {"name": "Note", "components": [{"type": "TextPic"},
            {"type": "TextPicBinder", "fields": {"path": "Label"}}]})");
    // LoadUnderRoot has already moved "Gold" out of the scene's roots, so "Note" is now the first
    // one left.
    auto* note = engine::SceneManager::Get().GetSceneByName("Label")->GetRootGameObjects().at(0);
    note->GetTransform().SetParent(&root_->GetTransform(), false);
    Frame();
    auto* gold = label.GetComponent<engine::Text>();
    model_->SetLabel("12");
    EXPECT_EQ(gold->GetText(), "Gold: 12");
    // The label holds a backslash and the letter n as two characters. Both binders turn the pair
    // into a real line break, with or without a format.
    model_->SetLabel("a\\nb");
    EXPECT_EQ(note->GetComponent<engine::TextPic>()->GetText(), "a\nb");
    EXPECT_EQ(gold->GetText(), "Gold: a\nb");
}

TEST_F(WidgetBinderTest, TextBinderLeavesTheTextForNullAndShowsItAloneForABadFormat) {
    auto& go = Child("Label");
    auto& text = go.AddComponent<engine::Text>();
    auto& binder = go.AddComponent<TextBinder>();
    binder.path = "Options";
    // Only one value is supplied, as {0}, so {1} cannot be filled.
    binder.formatString = "{1}";
    Frame();
    // Written after the first frame, so the text would show it if the null below cleared or
    // replaced anything.
    text.SetText("kept");
    model_->SetOptions(core::Value());
    EXPECT_EQ(text.GetText(), "kept");
    model_->SetOptions(core::Value(7));
    EXPECT_EQ(text.GetText(), "7");
    // The null is not formatted and so gives no warning; the single one comes from the 7.
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 1u);
}

// Each two-way widget shows the source and writes the user's change back.
TEST_F(WidgetBinderTest, TwoWayWidgetsWriteTheUsersChangeBack) {
    {
        auto& go = Child("Toggle");
        auto& toggle = go.AddComponent<engine::Toggle>();
        go.AddComponent<ToggleBinder>().path = "Open";
        Frame();
        model_->SetOpen(true);
        EXPECT_TRUE(toggle.IsOn());
        // Setting the widget directly plays the part of the user in all four blocks.
        toggle.SetIsOn(false);
        EXPECT_FALSE(model_->Open());
    }
    {
        auto& go = Child("Slider");
        auto& slider = go.AddComponent<engine::Slider>();
        auto& binder = go.AddComponent<SliderBinder>();
        binder.maxValuePath = "Count";
        binder.valuePath = "Ratio";
        // 4 and the later 6 both lie below the maximum of 10, so the slider does not cut them.
        model_->SetCount(10);
        model_->SetRatio(4);
        Frame();
        EXPECT_EQ(slider.MaxValue(), 10);
        EXPECT_EQ(slider.Value(), 4);
        slider.SetValue(6);
        EXPECT_EQ(model_->Ratio(), 6);
    }
    {
        auto& go = Child("Scrollbar");
        auto& bar = go.AddComponent<engine::Scrollbar>();
        go.AddComponent<ScrollbarBinder>().path = "Ratio";
        // The slider of the previous block is still alive and bound to Ratio, so this value
        // reaches it too; 0.25 is below its maximum of 10.
        model_->SetRatio(0.25f);
        Frame();
        EXPECT_EQ(bar.Value(), 0.25f);
        bar.SetValue(0.5f);
        EXPECT_EQ(model_->Ratio(), 0.5f);
    }
    {
        auto& go = Child("Dropdown");
        auto& dropdown = go.AddComponent<engine::Dropdown>();
        auto& binder = go.AddComponent<DropdownBinder>();
        binder.stringOptionsPath = "Options";
        binder.valuePath = "Count";
        auto options = std::make_shared<ObservableList<std::string>>();
        options->Add("Low");
        options->Add("High");
        // The list travels as an object handle inside the value, and the binder turns its two
        // strings into dropdown options.
        model_->SetOptions(core::Value(core::ObjectHandle(options)));
        // Index 1 means "High", which exists only once the options are filled in, so the binder
        // has to cope with both arriving in the same frame.
        model_->SetCount(1);
        Frame();
        ASSERT_EQ(dropdown.Options().size(), 2u);
        EXPECT_EQ(dropdown.Options()[1].text, "High");
        EXPECT_EQ(dropdown.Value(), 1);
        dropdown.SetValue(0);
        EXPECT_EQ(model_->Count(), 0);
    }
}

TEST_F(WidgetBinderTest, InputFieldWritesBackOnChangeOrOnEditEnd) {
    for (auto trigger : {InputFieldBinder::UpdateSourceTrigger::ValueChanged,
                         InputFieldBinder::UpdateSourceTrigger::EditEnd}) {
        auto& go = Child("Name");
        auto& field = go.AddComponent<engine::InputField>();
        auto& binder = go.AddComponent<InputFieldBinder>();
        binder.textPath = "Label";
        binder.updateSourceTrigger = trigger;
        // Puts back the starting text, since the first pass leaves "Bob" in the model.
        model_->SetLabel("Ann");
        Frame();
        EXPECT_EQ(field.GetText(), "Ann");
        field.SetText("Bob");
        const bool onChange = trigger == InputFieldBinder::UpdateSourceTrigger::ValueChanged;
        // Changing the text reaches the model at once in the first pass; in the second the model
        // still holds "Ann" until editing ends.
        EXPECT_EQ(model_->Label(), onChange ? "Bob" : "Ann");
        field.onEndEdit.Invoke(field.GetText());
        EXPECT_EQ(model_->Label(), "Bob");
        // Removes the field before the next pass, or it would stay bound to Label alongside the
        // new one.
        engine::Lifecycle::DestroyImmediate(go);
    }
}

TEST_F(WidgetBinderTest, InputFieldTakesABoxedValidatorAndReportsAnythingElse) {
    auto& go = Child("Name");
    auto& field = go.AddComponent<engine::InputField>();
    auto& binder = go.AddComponent<InputFieldBinder>();
    binder.textPath = "Label";
    binder.validateInputPath = "Options";
    Frame();
    // The type is spelled out so that the value is boxed as an InputField::Validator. With auto
    // the box would hold the lambda's own type.
    engine::InputField::Validator upper = [](const std::string&, int, char32_t c) {
        return c >= U'a' && c <= U'z' ? c - 32 : c;
    };
    model_->SetOptions(core::Value::FromBoxed(upper));
    ASSERT_TRUE(static_cast<bool>(field.onValidateInput));
    // The code of q is 113, and 113 - 32 = 81 is Q, so the field is holding the very function from
    // the model.
    EXPECT_EQ(field.onValidateInput("", 0, U'q'), U'Q');
    // A value of the wrong type also removes the validator set before; the old one does not stay
    // in force.
    model_->SetOptions(core::Value(3));
    EXPECT_FALSE(static_cast<bool>(field.onValidateInput));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error,
                              "Convert to InputField.OnValidateInput failed. delegate=3"));
}

TEST_F(WidgetBinderTest, MaskFillResizesFromTheFirstFrameSize) {
    struct Row {
        bool revert;
        float width;
    };
    // The offset of 20 is the part that never shrinks, leaving 200 - 20 = 180 to scale. Ratio 0.25
    // gives 20 + 0.25 * 180 = 65, and reverted 20 + 0.75 * 180 = 155.
    for (const Row row : {Row{false, 65}, Row{true, 155}}) {
        // A new object for each pass, because the binder measures the full size in its first frame
        // and a resized mask would give a different base.
        auto& go = Child("Mask");
        auto& binder = go.AddComponent<MaskFillBinder>();
        binder.fillAmountSourcePath = "Ratio";
        binder.revert = row.revert;
        binder.offset = 20;
        // Also undoes the 0.25 of the previous pass before the new binder connects.
        model_->SetRatio(0);
        Frame();
        // 0 is the starting value: nothing changes.
        EXPECT_EQ(go.GetRectTransform()->SizeDelta(), engine::Vector2(200, 100));
        model_->SetRatio(0.25f);
        EXPECT_EQ(go.GetRectTransform()->SizeDelta(), engine::Vector2(row.width, 100));
        engine::Lifecycle::DestroyImmediate(go);
    }
}

}  // namespace

namespace {

class ScrollSnapBinderTest : public bindertest::BinderFixture {
protected:
    // A 400-wide page view of three pages at the screen centre, with its binder.
    engine::HorizontalScrollSnap& MakePager() {
        auto& view = Child("Pager");
        view.GetRectTransform()->SetSizeDelta({400, 400});
        view.AddComponent<engine::Image>();
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        auto& content = engine::GameObject::CreateUI("Content");
        content.GetTransform().SetParent(&view.GetTransform(), false);
        engine::RectTransform* rect = content.GetRectTransform();
        // Both anchors and the pivot are at the top left, so the content keeps a size of its own
        // and extends to the right from the view's left edge.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta({10, 400});
        scroll.SetContent(rect);
        scroll.SetVertical(false);
        // The pages are in place before the snap component is added, so it finds all three when it
        // starts.
        for (int i = 0; i < 3; ++i) {
            auto& page = engine::GameObject::CreateUI("Page" + std::to_string(i));
            page.GetTransform().SetParent(&content.GetTransform(), false);
            page.AddComponent<engine::Image>();
        }
        auto& snap = view.AddComponent<engine::HorizontalScrollSnap>();
        auto& binder = view.AddComponent<binding::HorizontalScrollSnapBinder>();
        // Count carries the current page and Ratio the page to go to. Two separate properties let
        // the test tell reporting a page from asking for one.
        binder.sourcePath = "Count";
        binder.changeSourcePath = "Ratio";
        Frame();
        return snap;
    }

    // Runs frames until the view stops, at most 120 so that a view that never stops cannot hang
    // the test. The extra frame gives the binder a step after the movement has ended.
    void Settle(engine::HorizontalScrollSnap& snap) {
        for (int i = 0; i < 120 && snap.IsMoving(); ++i)
            Frame();
        Frame();
    }
};

TEST_F(ScrollSnapBinderTest,
       CurrentPageNeverMovesTheViewChangePageDoesAndTheUsersPageIsWrittenBack) {
    auto& snap = MakePager();
    // Page 2 is a valid page, so the view stays on 0 because this property does not steer it, not
    // because the number is out of range.
    model_->SetCount(2);
    Settle(snap);
    EXPECT_EQ(snap.CurrentPage(), 0);

    model_->SetRatio(1);
    Settle(snap);
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_EQ(model_->Count(), 1);  // the settled page reached the source

    // A fast swipe to the left turns the page; the source follows when the view settles.
    Pointer(0, engine::PointerPhase::Down, {500, 500});
    // No frame passes between press and release. The pointer travels 200 to the left in all, half
    // the width of the 400-wide view.
    Pointer(0, engine::PointerPhase::Move, {490, 500});
    Pointer(0, engine::PointerPhase::Move, {300, 500});
    Pointer(0, engine::PointerPhase::Up, {300, 500});
    Settle(snap);
    EXPECT_EQ(snap.CurrentPage(), 2);
    // The user's turn is written to Count just like the one asked for through Ratio.
    EXPECT_EQ(model_->Count(), 2);
}

}  // namespace

namespace {

using OneWayBinderTest = bindertest::BinderFixture;

// The one-way binders of a screen file, each driving its widget (or a widget it names).
TEST_F(OneWayBinderTest, OneWayBindersFromASceneDriveTheirWidgets) {
    // Gate and Custom act on other objects, named by a path that begins at the scene's root
    // object. Custom also names the component, as it writes to a property of it.
    auto& panel = LoadUnderRoot("Panel", R"(
        {"name": "Panel", "rectTransform": {}, "children": [
          {"name": "Fill", "rectTransform": {}, "components": [{"type": "Image"},
              {"type": "FillAmountBinder", "fields": {"path": "Ratio"}}]},
          {"name": "Circle", "rectTransform": {}, "components": [{"type": "UICircle"},
              {"type": "UICircleBinder", "fields": {"valuePath": "Count"}}]},
          {"name": "Tint", "rectTransform": {}, "components": [{"type": "Image"},
              {"type": "ColorBinder", "fields": {"path": "Options"}}]},
          {"name": "Place", "rectTransform": {}, "components": [
              {"type": "RectTransformBinder", "fields": {"anchoredPositionPath": "Position"}}]},
          {"name": "Buy", "rectTransform": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
          {"name": "Gate", "rectTransform": {}, "components": [{"type": "InteractableBinder", "fields": {
              "path": "Open", "targets": [{"object": "Panel/Buy"}]}}]},
          {"name": "Note", "rectTransform": {}, "components": [{"type": "TextPic"}]},
          {"name": "Custom", "rectTransform": {}, "components": [{"type": "CustomizedBinder", "fields": {
              "target": {"object": "Panel/Note", "component": "TextPic"},
              "configs": [{"path": "Count", "targetPath": "fontSize"}]}}]},
          {"name": "Getter", "rectTransform": {}, "components": [{"type": "ComponentGetter", "fields": {
              "path": "Shown", "target": {"object": "Panel/Note"}}}]}]})");
    auto child = [&](const char* name) -> engine::GameObject& {
        return panel.GetTransform().Find(name)->GetGameObject();
    };
    // The values are set after loading but before the first frame, so the binders have to pick up
    // what is already there. Count feeds both the circle's fill and the note's font size, hence 30
    // in both checks.
    model_->SetRatio(0.25f);
    model_->SetCount(30);
    // Boxed because Options is an untyped value; the colour binder has to take the Color out
    // again.
    model_->SetOptions(core::Value::FromBoxed(engine::Color(1, 0, 0, 1)));
    model_->SetPosition({12, 34});
    model_->SetOpen(false);
    Frame();
    EXPECT_EQ(child("Fill").GetComponent<engine::Image>()->FillAmount(), 0.25f);
    EXPECT_EQ(child("Circle").GetComponent<engine::UICircle>()->FillPercent(), 30);
    EXPECT_EQ(child("Tint").GetComponent<engine::Image>()->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(child("Place").GetRectTransform()->AnchoredPosition(), engine::Vector2(12, 34));
    EXPECT_FALSE(child("Buy").GetComponent<engine::Button>()->Interactable());
    auto* note = child("Note").GetComponent<engine::TextPic>();
    EXPECT_EQ(note->FontSize(), 30);  // declared on Text, reached through the TextPic
    // The getter works the other way round: it puts a component into the model. Its target names
    // only the object, and the TextPic found there fits a Ref to Text.
    EXPECT_EQ(model_->Shown().Get(), note);
    model_->SetOpen(true);
    EXPECT_TRUE(child("Buy").GetComponent<engine::Button>()->Interactable());

    // The fixture still owns the model, so its property can be read after the context has let go
    // of it.
    context_->SetSource(nullptr);  // the getter's source property is reset
    EXPECT_EQ(model_->Shown().Get(), nullptr);
    // Counted over the whole test, so a type name, path or target in the scene that failed with an
    // error would show here.
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

}  // namespace
