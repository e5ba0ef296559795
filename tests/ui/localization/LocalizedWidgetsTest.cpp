/*
 * Checks the components that follow the current language: texts, text styles, images, the two
 * language switchers and the debug window. The fixture writes small key, text and style tables in
 * which some languages lack entries on purpose, and sets the device to English. A widget is
 * configured while inactive, shows its first content after a frame, and then reacts to
 * Localization's SetLanguage at once. Localization, the device language and the settings are
 * shared state, which the tests set or reset before relying on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SpriteTable.h"
#include "data/config/ConfigTestSupport.h"
#include "data/localization/Localization.h"
#include "data/localization/LocalizedSpriteContainer.h"
#include "engine/assets/Assets.h"
#include "engine/debug/DebugGui.h"
#include "engine/debug/HeadlessDebugGui.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/Device.h"
#include "engine/system/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/localization/GameLanguageManager.h"
#include "ui/localization/ImageLocalize.h"
#include "ui/localization/LanguageController.h"
#include "ui/localization/LocalizationComponents.h"
#include "ui/localization/LocalizationDebug.h"
#include "ui/localization/TextLocalize.h"
#include "ui/localization/TextStyle.h"

namespace {

using data::Language;
using data::Localization;
using engine::GameObject;
using engine::LogType;
using engine::Settings;

class LocalizedWidgetsTest : public configtest::ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        ui::RegisterLocalizationComponents();
        engine::Assets::RegisterDataType<core::SpriteTable>("SpriteTable");
        // The device language is what Localization starts from here, so tests that never call
        // SetLanguage begin in English.
        engine::Device::SetSystemLanguage(engine::DeviceLanguage::English);
        Localization::ResetForTests();
        // Keys and texts are joined by id: key 3 is MainMenu_StartGame, whose text is value 3 of
        // each language table. Id 152 is left out of the English table, which gives the tests a
        // key that exists but has no English text.
        WriteTable(
            "Client/Languages_Key",
            R"({"Keys": [{"id": 0, "key": "Language_Name"}, {"id": 3, "key": "MainMenu_StartGame"},
                                {"id": 150, "key": "Language_Name_CHS"}, {"id": 151, "key": "Language_Name_ENU"},
                                {"id": 152, "key": "OnlyInChinese"}]})");
        WriteTable("Client/Languages_CHS",
                   R"({"Values": [{"id": 0, "value": "简体中文"}, {"id": 3, "value": "开始游戏"},
                                  {"id": 150, "value": "简体中文"}, {"id": 151, "value": "英文"},
                                  {"id": 152, "value": "只有中文"}]})");
        WriteTable("Client/Languages_ENU",
                   R"({"Values": [{"id": 0, "value": "English"}, {"id": 3, "value": "Start"},
                                  {"id": 150, "value": "Chinese"}, {"id": 151, "value": "English"}]})");
        // CHS and CHT share one style and ENU has its own, while other languages have none. The
        // ENU style gives no colour or resize limits.
        WriteAsset("Styles/Title.json",
                   R"({"type": "TextStyle", "enableColor": true, "enableResize": true,
                       "groups": [{"languageFlag": "CHS, CHT", "style": {"font": "WenQuanYi", "fontSize": 40,
                                    "resizeMinSize": 20, "resizeMaxSize": 44, "color": [1, 0, 0, 1]}},
                                  {"languageFlag": "ENU", "style": {"font": "Sans", "fontSize": 32}}]})");
    }
    void TearDown() override {
        // The shared state is reset before the base fixture takes down what lies beneath it.
        Localization::ResetForTests();
        engine::Device::ResetForTests();
        ConfigFixture::TearDown();
    }

    // A widget object with the localizing component set up before it wakes.
    template <class W, class C>
    C& Widget(const std::string& name, const std::function<void(C&)>& setUp) {
        GameObject& go = GameObject::CreateUI(name);
        // While the object is inactive the component does not wake, so setUp can fill in its key,
        // style or sprite name first. Activating it at the end wakes it with those fields in
        // place.
        go.SetActive(false);
        go.AddComponent<W>();
        setUp(go.AddComponent<C>());
        go.SetActive(true);
        return *go.GetComponent<C>();
    }
    static engine::Text& TextOf(engine::Component& c) { return *c.GetComponent<engine::Text>(); }
};

TEST_F(LocalizedWidgetsTest, TextLocalizeFollowsTheLanguage) {
    auto& title = Widget<engine::Text, ui::TextLocalize>("Title", [](ui::TextLocalize& c) {
        c.key = "MainMenu_StartGame";
        c.textStyle = engine::Assets::Load<ui::TextStyle>("Styles/Title");
    });
    auto& missing = Widget<engine::Text, ui::TextLocalize>(
        "Missing", [](ui::TextLocalize& c) { c.key = "OnlyInChinese"; });
    auto& keyless = Widget<engine::Text, ui::TextLocalize>("Keyless", [](ui::TextLocalize&) {});
    // This stands for text typed in by a designer. It must survive when the key has no text in the
    // current language.
    TextOf(missing).SetText("design");
    Frame();
    EXPECT_EQ(TextOf(title).GetText(), "Start");
    EXPECT_EQ(TextOf(title).Font(), "Sans");
    EXPECT_EQ(TextOf(title).FontSize(), 32);
    EXPECT_EQ(TextOf(missing).GetText(), "design");
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid key OnlyInChinese"));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Key is empty"));
    (void)keyless;

    // No frame runs between this call and the checks below, so the widgets must update inside
    // SetLanguage itself.
    Localization::Instance().SetLanguage(Language::CHS);
    EXPECT_EQ(TextOf(title).GetText(), "开始游戏");
    EXPECT_EQ(TextOf(title).Font(), "WenQuanYi");
    EXPECT_TRUE(TextOf(title).BestFit());
    EXPECT_EQ(TextOf(title).BestFitMaxSize(), 44);
    EXPECT_EQ(TextOf(title).GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(TextOf(missing).GetText(), "只有中文");

    // Destroyed, it no longer listens.
    engine::Lifecycle::DestroyImmediate(title.GetGameObject());
    Localization::Instance().SetLanguage(Language::ENU);
    EXPECT_EQ(TextOf(missing).GetText(), "只有中文");  // English has no text for it
}

TEST_F(LocalizedWidgetsTest, ALanguageWithoutAStyleLeavesTheText) {
    // JPN is chosen before the widgets exist, so their first update already meets a language that
    // the style has no group for.
    Localization::Instance().SetLanguage(Language::JPN);
    auto& styled =
        Widget<engine::Text, ui::TextStyleLocalize>("Styled", [](ui::TextStyleLocalize& c) {
            c.textStyle = engine::Assets::Load<ui::TextStyle>("Styles/Title");
        });
    auto& unstyled =
        Widget<engine::Text, ui::TextStyleLocalize>("Unstyled", [](ui::TextStyleLocalize&) {});
    Frame();
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid language JPN"));
    EXPECT_EQ(TextOf(styled).Font(), "Default");
    EXPECT_TRUE(log_.Contains(LogType::Error, "Text style is null"));
    // CHT matches the group flagged "CHS, CHT", so a single group serves both. The widget recovers
    // from the earlier miss without being made again.
    Localization::Instance().SetLanguage(Language::CHT);
    EXPECT_EQ(TextOf(styled).Font(), "WenQuanYi");
    (void)unstyled;
}

TEST_F(LocalizedWidgetsTest, ImageLocalizeShowsTheLanguagesSprite) {
    // The language is part of both names: the container is given "Sprites/Logos" and reads
    // Logos.ENU, and the widget is given "logo" and finds logo-ENU.
    WriteAsset("Sprites/logo-ENU.json",
               R"({"image": "Sprites/pixel", "rect": [0, 0, 64, 32], "pivot": [0.5, 0.5]})");
    WriteAsset("Sprites/Logos.ENU.json",
               R"({"type": "SpriteTable", "spriteList": ["Sprites/logo-ENU"]})");
    GameObject& holder = GameObject::Create("Sprites");
    // The container also has to be inactive while its file names are set, so that they are known
    // when it wakes.
    holder.SetActive(false);
    holder.AddComponent<data::LocalizedSpriteContainer>().fileNames = {"Sprites/Logos"};
    holder.SetActive(true);

    auto& logo = Widget<engine::Image, ui::ImageLocalize>(
        "Logo", [](ui::ImageLocalize& c) { c.spriteName = "logo"; });
    auto& nameless =
        Widget<engine::Image, ui::ImageLocalize>("Nameless", [](ui::ImageLocalize&) {});
    Frame();
    engine::Image& image = *logo.GetComponent<engine::Image>();
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->Name(), "logo-ENU");
    // The image takes the size of the sprite's rect, 64 by 32, and not the size its object was
    // created with.
    EXPECT_EQ(image.GetRectTransform()->SizeDelta(), engine::Vector2(64, 32));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "SpriteName is null"));
    (void)nameless;

    // Chinese has no logo: the image keeps the English one.
    Localization::Instance().SetLanguage(Language::CHS);
    EXPECT_EQ(image.GetSprite()->Name(), "logo-ENU");
}

TEST_F(LocalizedWidgetsTest, GameLanguageManagerSwitchesBetweenChineseAndEnglish) {
    // Covers a first run with nothing stored, a stored 3, which means English, and a stored number
    // the manager does not accept. The first and last start in Chinese even though the device is
    // set to English.
    const struct {
        std::optional<int> stored;
        Language starts;
    } rows[] = {{std::nullopt, Language::CHS}, {3, Language::ENU}, {42, Language::CHS}};
    for (const auto& row : rows) {
        // Clearing the settings for each row keeps the previous row's language from being read as
        // the stored one.
        Settings::DeleteAll();
        if (row.stored)
            Settings::SetInt("Language", *row.stored);
        GameObject& go = GameObject::Create("Languages");
        auto& manager = go.AddComponent<ui::GameLanguageManager>();
        // The instance is available as soon as the component is added, while the language is only
        // checked after a frame.
        EXPECT_EQ(ui::GameLanguageManager::Instance(), &manager);
        Frame();
        EXPECT_EQ(manager.currentType, row.starts);
        EXPECT_EQ(Localization::Instance().Language(), row.starts);
        EXPECT_EQ(manager.currentName, row.starts == Language::CHS ? "简体中文" : "English");
        // Destroyed at once, so that the next row's manager is the only one when it registers
        // itself.
        engine::Lifecycle::DestroyImmediate(go);
    }

    GameObject& go = GameObject::Create("Languages");
    auto& manager = go.AddComponent<ui::GameLanguageManager>();
    Frame();
    ASSERT_EQ(manager.languageUnitDictionary.size(), 1u);  // keyed by the language's name
    // The argument is the language to move on from. Going from Chinese to English changes the
    // current type, the localization, the stored number and the shown name together.
    manager.NextLanguage(Language::CHS);
    EXPECT_EQ(manager.currentType, Language::ENU);
    EXPECT_EQ(Localization::Instance().Language(), Language::ENU);
    EXPECT_EQ(Settings::GetInt("Language"), 3);
    EXPECT_EQ(manager.currentName, "English");

    // Any other language changes only the current type.
    manager.NextLanguage(Language::JPN);
    EXPECT_EQ(manager.currentType, Language::JPN);
    EXPECT_EQ(Localization::Instance().Language(), Language::ENU);
    // French is not one of the two languages handled, so the stored number stays at English's 3.
    manager.SetLocalization(Language::FRA);
    EXPECT_EQ(Settings::GetInt("Language"), 3);

    // With only the manager's own entry in the dictionary, the language passed in comes back.
    // After an entry holding German is added, the same call returns German, so the result depends
    // on the dictionary and not on the argument alone.
    EXPECT_EQ(manager.GetCurrenttype(Language::SPA), Language::SPA);
    manager.languageUnitDictionary["Other"].push_back({"Deutsch", Language::DEU});
    EXPECT_EQ(manager.GetCurrenttype(Language::SPA), Language::DEU);
}

TEST_F(LocalizedWidgetsTest, LanguageControllerStepsThroughItsList) {
    // Asking before any controller exists gives null and a warning; unlike some singletons, this
    // one is not created on demand.
    EXPECT_EQ(ui::LanguageController::Instance(), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Can not find LanguageController instance"));

    GameObject& go = GameObject::Create("Controller");
    go.SetActive(false);
    auto& controller = go.AddComponent<ui::LanguageController>();
    controller.languages = {Language::CHS, Language::ENU, Language::JPN};
    go.SetActive(true);
    EXPECT_EQ(ui::LanguageController::Instance(), &controller);

    Localization::Instance().SetLanguage(Language::JPN);
    // JPN is at place 2 of 3. An offset of 1 gives 3, which wraps to 0, and -1 gives 1. An offset
    // of -3 gives -1, which must wrap to 2; a plain C++ remainder would leave it negative.
    const struct {
        int offset;
        Language next;
    } rows[] = {{1, Language::CHS}, {-1, Language::ENU}, {0, Language::JPN}, {-3, Language::JPN}};
    for (const auto& row : rows)
        EXPECT_EQ(controller.GetNextLanguage(row.offset), row.next) << row.offset;
    // A language the list lacks counts from its first place.
    Localization::Instance().SetLanguage(Language::FRA);
    // FRA is not in the list, so counting starts at place 0 and an offset of 1 lands on ENU.
    EXPECT_EQ(controller.GetNextLanguage(1), Language::ENU);
    // An empty list gives the current language.
    controller.languages.clear();
    EXPECT_EQ(controller.GetNextLanguage(1), Language::FRA);

    go.SetActive(false);
    log_.Clear();
    // Deactivating the object is enough to withdraw the instance, though the component itself
    // still exists.
    EXPECT_EQ(ui::LanguageController::Instance(), nullptr);
}

TEST_F(LocalizedWidgetsTest, TheDebugWindowSwitchesTheLanguage) {
    GameObject& go = GameObject::Create("Debug");
    auto& window = go.AddComponent<ui::LocalizationDebug>();
    engine::HeadlessDebugGui* gui = engine::DebugGui::Headless();
    ASSERT_NE(gui, nullptr);
    // The press is only queued here. The first OnGUI picks it up and switches the language, and
    // the second draws the window again with the new language as current.
    gui->PressButton("中文繁体");
    window.OnGUI();
    EXPECT_EQ(Localization::Instance().Language(), Language::CHT);
    window.OnGUI();
    const std::vector<std::string> lines = gui->Lines();
    EXPECT_EQ(lines.front(), "Window 0 \"Localization Debug\" (10, 10, 500, 100)");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Label \"CHT\""), lines.end());
    // The caption is found although CHT is current and the fixture writes no CHT table.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Button \"英文\""), lines.end());
}

}  // namespace
