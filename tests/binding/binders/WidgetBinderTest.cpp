#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BinderFixture.h"
#include "binding/collections/ObservableList.h"
#include "binding/widgets/DropdownBinder.h"
#include "binding/widgets/InputFieldBinder.h"
#include "binding/widgets/MaskFillBinder.h"
#include "binding/widgets/ScrollbarBinder.h"
#include "binding/widgets/SliderBinder.h"
#include "binding/widgets/TextBinder.h"
#include "binding/widgets/ToggleBinder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/ui/Toggle.h"

using namespace binding;

namespace {

using WidgetBinderTest = bindertest::BinderFixture;

TEST_F(WidgetBinderTest, TextBinderFromASceneFileBreaksLinesAndFormats) {
    auto& label = LoadUnderRoot("Label", R"(
        {"name": "Gold", "components": [{"type": "Text"},
            {"type": "TextBinder", "fields": {"path": "Label", "formatString": "Gold: {0}"}}]},
        {"name": "Note", "components": [{"type": "TextPic"},
            {"type": "TextPicBinder", "fields": {"path": "Label"}}]})");
    auto* note = engine::SceneManager::Get().GetSceneByName("Label")->GetRootGameObjects().at(0);
    note->GetTransform().SetParent(&root_->GetTransform(), false);
    Frame();
    auto* gold = label.GetComponent<engine::Text>();
    model_->SetLabel("12");
    EXPECT_EQ(gold->GetText(), "Gold: 12");
    model_->SetLabel("a\\nb");
    EXPECT_EQ(note->GetComponent<engine::TextPic>()->GetText(), "a\nb");
    EXPECT_EQ(gold->GetText(), "Gold: a\nb");
}

TEST_F(WidgetBinderTest, TextBinderLeavesTheTextForNullAndShowsItAloneForABadFormat) {
    auto& go = Child("Label");
    auto& text = go.AddComponent<engine::Text>();
    auto& binder = go.AddComponent<TextBinder>();
    binder.path = "Options";
    binder.formatString = "{1}";
    Frame();
    text.SetText("kept");
    model_->SetOptions(core::Value());
    EXPECT_EQ(text.GetText(), "kept");
    model_->SetOptions(core::Value(7));
    EXPECT_EQ(text.GetText(), "7");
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
        toggle.SetIsOn(false);
        EXPECT_FALSE(model_->Open());
    }
    {
        auto& go = Child("Slider");
        auto& slider = go.AddComponent<engine::Slider>();
        auto& binder = go.AddComponent<SliderBinder>();
        binder.maxValuePath = "Count";
        binder.valuePath = "Ratio";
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
        model_->SetOptions(core::Value(core::ObjectHandle(options)));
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
        model_->SetLabel("Ann");
        Frame();
        EXPECT_EQ(field.GetText(), "Ann");
        field.SetText("Bob");
        const bool onChange = trigger == InputFieldBinder::UpdateSourceTrigger::ValueChanged;
        EXPECT_EQ(model_->Label(), onChange ? "Bob" : "Ann");
        field.onEndEdit.Invoke(field.GetText());
        EXPECT_EQ(model_->Label(), "Bob");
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
    engine::InputField::Validator upper = [](const std::string&, int, char32_t c) {
        return c >= U'a' && c <= U'z' ? c - 32 : c;
    };
    model_->SetOptions(core::Value::FromBoxed(upper));
    ASSERT_TRUE(static_cast<bool>(field.onValidateInput));
    EXPECT_EQ(field.onValidateInput("", 0, U'q'), U'Q');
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
    for (const Row row : {Row{false, 65}, Row{true, 155}}) {
        auto& go = Child("Mask");
        auto& binder = go.AddComponent<MaskFillBinder>();
        binder.fillAmountSourcePath = "Ratio";
        binder.revert = row.revert;
        binder.offset = 20;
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
