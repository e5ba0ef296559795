/*
 * Checks how a language is picked, how its texts and sprites are found, and how bound labels
 * follow it. The fixture writes a key table (key to id) and value tables for Chinese and English
 * (id to text), so a key lookup passes through two tables. Device, settings and the Localization
 * instance are shared state: StartOn sets the device, drops the instance and makes a new one,
 * which takes a valid stored choice first and the device's language second. Sprite tests add a
 * container that loads tables by language suffix, label tests a binder that formats values by
 * culture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "binding/BindableObject.h"
#include "binding/DataContext.h"
#include "core/OptionalString.h"
#include "core/SpriteTable.h"
#include "core/reflection/Reflection.h"
#include "data/config/ConfigTestSupport.h"
#include "data/config/GameDataSet.h"
#include "data/localization/CultureTextBinder.h"
#include "data/localization/Localization.h"
#include "data/localization/LocalizedSpriteContainer.h"
#include "data/localization/Translation.h"
#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/Device.h"
#include "engine/system/Settings.h"
#include "engine/ui/Text.h"

namespace {

using data::Language;
using data::Localization;
using data::TranslationID;
using engine::DeviceLanguage;
using engine::LogType;
using engine::Settings;

// A price shown on a label, and a name that may be none.
class PriceModel : public binding::BindableObject {
public:
    // The label tests name these properties as text in textSourcePath ("Price", "Owner"), so a
    // rename here must be made there too.
    DECLARE_PROPERTIES(PriceModel, binding::BindableObject) {
        CORE_PROPERTY(Price);
        CORE_PROPERTY(Owner);
    }
    BINDABLE_PROPERTY(double, Price);
    BINDABLE_PROPERTY(core::OptionalString, Owner);
};

class LocalizationTest : public configtest::ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        engine::Device::ResetForTests();
        Localization::ResetForTests();
        // Id 151 has a key here but a text in the Chinese table alone, which gives the tests a key
        // that resolves to an id without a text in English.
        WriteTable(
            "Client/Languages_Key",
            R"({"Keys": [{"id": 0, "key": "Language_Name"}, {"id": 3, "key": "MainMenu_StartGame"},
                                {"id": 150, "key": "Gold"}, {"id": 151, "key": "OnlyInChinese"}]})");
        WriteTable("Client/Languages_CHS",
                   R"({"Values": [{"id": 0, "value": "简体中文"}, {"id": 3, "value": "开始游戏"},
                                  {"id": 150, "value": "{0}金币"}, {"id": 151, "value": "只有中文"}]})");
        WriteTable("Client/Languages_ENU",
                   R"({"Values": [{"id": 0, "value": "English"}, {"id": 3, "value": "Start"},
                                  {"id": 150, "value": "{0} gold"}]})");
    }
    // Undoes SetUp in reverse, so the instance is dropped while the base fixture still stands.
    void TearDown() override {
        Localization::ResetForTests();
        engine::Device::ResetForTests();
        ConfigFixture::TearDown();
    }

    // A first start on a device set to `device` (no stored choice unless one is written).
    Localization& StartOn(DeviceLanguage device) {
        // The device must be set before Instance() runs, because the new instance picks its
        // language as it is made. The settings are left alone, so a language stored by an earlier
        // start still wins over `device`.
        engine::Device::SetSystemLanguage(device);
        Localization::ResetForTests();
        return Localization::Instance();
    }
};

TEST_F(LocalizationTest, TheDeviceChoosesTheFirstLanguageAndTheStoredOneStays) {
    const struct {
        DeviceLanguage device;
        Language language;
        std::string_view culture;
    } rows[] = {
        {DeviceLanguage::German, Language::ENU, "en-US"},
        {DeviceLanguage::French, Language::ENU, "en-US"},
        {DeviceLanguage::Unknown, Language::ENU, "en-US"},
        {DeviceLanguage::Chinese, Language::CHS, "zh-CN"},
        {DeviceLanguage::ChineseSimplified, Language::CHS, "zh-CN"},
        {DeviceLanguage::ChineseTraditional, Language::CHT, "zh-TW"},
        {DeviceLanguage::Japanese, Language::JPN, "ja-JP"},
        {DeviceLanguage::Portuguese, Language::POR, "pt-PT"},
    };
    for (const auto& row : rows) {
        // A first start stores its choice, so without this the German row's 3 would still hold at
        // the Chinese row and give ENU instead of CHS.
        Settings::DeleteAll();
        Localization& localization = StartOn(row.device);
        EXPECT_EQ(localization.Language(), row.language);
        EXPECT_EQ(localization.CurrentCulture().Name(), row.culture);
        // CHS is stored as 0, so the default of -1 tells a stored Chinese choice from no stored
        // choice.
        EXPECT_EQ(Settings::GetInt("Vorrel.Quv.Language", -1), static_cast<int>(row.language));
    }

    // A German first start stores 3; a later start on a Chinese device keeps English.
    Settings::DeleteAll();
    StartOn(DeviceLanguage::German);
    EXPECT_EQ(StartOn(DeviceLanguage::ChineseSimplified).Language(), Language::ENU);
    EXPECT_EQ(Localization::Instance().Get(TranslationID::MainMenu_StartGame).Value(), "Start");
}

TEST_F(LocalizationTest, AStoredValueOutsideTheLanguagesFallsBackToTheDevice) {
    Settings::SetInt("Vorrel.Quv.Language", 42);
    Localization& localization = StartOn(DeviceLanguage::ChineseSimplified);
    EXPECT_EQ(localization.Language(), Language::CHS);
    // The fallback is also written back: 0, the number of CHS, replaces the 42.
    EXPECT_EQ(Settings::GetInt("Vorrel.Quv.Language"), 0);
    EXPECT_EQ(localization.Get("MainMenu_StartGame").Value(), "开始游戏");
}

TEST_F(LocalizationTest, TextsByIdAndKey) {
    Localization& localization = StartOn(DeviceLanguage::English);
    EXPECT_EQ(localization.Get(TranslationID::Language_Name).Value(), "English");
    // Get returns the text as the table has it; the {0} is left for the caller to fill.
    EXPECT_EQ(localization.Get("Gold").Value(), "{0} gold");
    // A key whose id the language's table lacks, an unknown key, an unknown id, no key.
    EXPECT_TRUE(localization.Get("OnlyInChinese").IsNone());
    EXPECT_TRUE(localization.Get("Nope").IsNone());
    EXPECT_TRUE(localization.Get(TranslationID::Store_NotReady).IsNone());
    EXPECT_TRUE(localization.Get("").IsNone());
}

TEST_F(LocalizationTest, ChangingTheLanguageReloadsTellsTheListenersAndStores) {
    Localization& localization = StartOn(DeviceLanguage::English);
    std::vector<std::string> heard;
    // The listener looks up a text while it is being called, so hearing the Chinese one shows that
    // the new table is loaded before the listeners run.
    auto first = localization.LanguageChanged().Subscribe(
        core::Delegate<void()>([&] { heard.push_back("first " + localization.Get(3).Value()); }));
    auto second = localization.LanguageChanged().Subscribe(
        core::Delegate<void()>([&] { heard.push_back("second"); }));

    localization.SetLanguage(Language::CHS);
    // Listeners are called in the order in which they subscribed.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 开始游戏", "second"}));
    EXPECT_EQ(Settings::GetInt("Vorrel.Quv.Language"), 0);
    EXPECT_EQ(localization.CurrentCulture().Name(), "zh-CN");

    // A language without a table reads the English texts under its own culture.
    localization.SetLanguage(Language::FRA);
    EXPECT_EQ(localization.Get(3).Value(), "Start");
    EXPECT_EQ(localization.CurrentCulture().Name(), "fr-FR");
    EXPECT_EQ(localization.CurrentCulture().NumberDecimalSeparator(), ",");
    // The image suffix is the name of the chosen language, even though the texts shown are the
    // English ones.
    EXPECT_EQ(localization.GetLocalizedImageName("logo"), "logo-FRA");

    // The same language again repeats the change.
    heard.clear();
    localization.SetLanguage(Language::FRA);
    // Two listeners, called once each: the change is not skipped for being equal to the current
    // language.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(LocalizationTest, EachLanguageReadsItsOwnTableAndOnlyAMissingOneFallsBackToEnglish) {
    // These tables must be in place before StartOn and SetLanguage, which read the table of the
    // language they switch to.
    WriteTable("Client/Languages_FRA",
               R"({"Values": [{"id": 0, "value": "Français"}, {"id": 3, "value": "Jouer"}]})");
    WriteTable("Client/Languages_JPN", R"({"Values": [{"id": 3, "value": "スタート"}]})");
    WriteTable("Client/Languages_CHT", R"({"Values": [{"id": 3, "value": "開始遊戲"}]})");

    // A first start on a Japanese device reads the Japanese table.
    Localization& localization = StartOn(DeviceLanguage::Japanese);
    EXPECT_EQ(localization.Get(3).Value(), "スタート");
    EXPECT_TRUE(localization.Get(0).IsNone());  // not in the Japanese table: not English either

    // `missing` is true for the languages that have no table here: neither SetUp nor this test
    // writes one for DEU, SPA or POR.
    const struct {
        Language language;
        const char* start;
        bool missing;
    } rows[] = {
        {Language::FRA, "Jouer", false}, {Language::CHT, "開始遊戲", false},
        {Language::ENU, "Start", false}, {Language::CHS, "开始游戏", false},
        {Language::DEU, "Start", true},  {Language::SPA, "Start", true},
        {Language::POR, "Start", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(engine::EnumToString(row.language));
        // Cleared before the switch, so the counts below belong to this row's language and not to
        // the rows before it.
        log_.Clear();
        localization.SetLanguage(row.language);
        EXPECT_EQ(localization.Get(3).Value(), row.start);
        EXPECT_EQ(log_.Count(LogType::Error), 0u);
        // The fallback is reported as one warning and no error; the message check below then ties
        // that warning to both table names.
        EXPECT_EQ(log_.Count(LogType::Warning), row.missing ? 1u : 0u);
        const std::string warning = "Language table Client/Languages_" +
                                    engine::EnumToString(row.language) +
                                    " is missing; the texts of Client/Languages_ENU are shown";
        EXPECT_EQ(log_.Contains(LogType::Warning, warning), row.missing);
    }
}

TEST_F(LocalizationTest, AValueNamingNoLanguageChangesNothing) {
    Localization& localization = StartOn(DeviceLanguage::English);
    int heard = 0;
    auto listener =
        localization.LanguageChanged().Subscribe(core::Delegate<void()>([&] { ++heard; }));
    // 9 lies outside the languages. The value is refused before anything is stored or announced,
    // so the 3 (ENU) written by the first start stays and the listener is not called.
    localization.SetLanguage(static_cast<Language>(9));
    EXPECT_TRUE(log_.Contains(LogType::Error, "Unhandled language"));
    EXPECT_EQ(localization.Language(), Language::ENU);
    EXPECT_EQ(Settings::GetInt("Vorrel.Quv.Language"), 3);
    EXPECT_EQ(heard, 0);
    // The static lookup has no current language to keep, so it throws where SetLanguage logs.
    EXPECT_THROW(Localization::CultureName(static_cast<Language>(-1)), std::invalid_argument);
}

TEST_F(LocalizationTest, AMissingOrUnreadableTableLeavesItsMapEmpty) {
    // Replaces the fixture's English table with text that is not valid JSON, as `oops` is neither
    // a number nor a quoted string. The start still succeeds, with an error in the log and no
    // texts.
    WriteTable("Client/Languages_ENU", "{\"Values\": [ {\"id\": oops} ]}");
    Localization& english = StartOn(DeviceLanguage::English);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Client/Languages_ENU"));
    EXPECT_TRUE(english.Get(3).IsNone());
    english.SetLanguage(Language::CHS);  // the other table still reads
    EXPECT_EQ(english.Get(3).Value(), "开始游戏");

    std::filesystem::remove(assets_.Path() / "Data/Client/Languages_Key.json");
    // The first start has already read the key table through the data manager, so it is reset to
    // make the next start look for the file again.
    data::DataManager::ResetForTests();
    // Without this, errors logged by the first start could satisfy the check below.
    log_.Clear();
    // The change to CHS above was stored, so this start runs in Chinese in spite of the English
    // device. Its value table is readable; the lookup by key fails because no key leads to an id.
    Localization& keyless = StartOn(DeviceLanguage::English);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Client/Languages_Key"));
    EXPECT_TRUE(keyless.Get("MainMenu_StartGame").IsNone());
}

TEST_F(LocalizationTest, LanguageFlagsAndTheMultiLanguageRow) {
    EXPECT_EQ(Localization::ConvertLanguageFlag(data::LanguageFlag::CHS | data::LanguageFlag::ENU),
              (std::vector<Language>{Language::CHS, Language::ENU}));
    EXPECT_TRUE(Localization::ConvertLanguageFlag(data::LanguageFlag::None).empty());
    // The key is built from the qualified type name, a dot and the enumerator's name.
    EXPECT_EQ(Localization::GetEnumKey(Language::DEU), "data::Language.DEU");

    data::Translation row;
    row.chs = "金币";
    row.enu = "Gold";
    row.por = "Ouro";
    EXPECT_EQ(row[Language::CHS].Value(), "金币");
    EXPECT_EQ(row[Language::POR].Value(), "Ouro");
    // A number outside the languages reads as none here, whereas CultureName throws for one.
    EXPECT_TRUE(row[static_cast<Language>(12)].IsNone());
}

TEST_F(LocalizationTest, TheTableSetNamesTheComputerTrainsInTheCurrentLanguage) {
    WriteTables(configtest::MinimalTables());
    // German has no language of its own at a first start and falls back to ENU, hence the English
    // name; Chinese gives CHS and the Chinese one.
    for (const auto& [device, firstName] :
         {std::pair{DeviceLanguage::German, "Alice"}, std::pair{DeviceLanguage::Chinese, "Lei"}}) {
        Settings::DeleteAll();
        StartOn(device);
        // The data set is a single instance too and must be dropped, or the second pass would meet
        // the names of the first. The language and the hook have to be ready before Init, which
        // fills AINameList.
        data::GameDataSet::ResetForTests();
        Localization::InstallCurrentLanguageHook();
        data::GameDataSet::Instance().Init();
        EXPECT_EQ(data::GameDataSet::Instance().AINameList.front(), firstName);
    }
}

// --- Sprites of the language ---

class LocalizedSpriteTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // The name given here must equal the "type" in the table files below, and it has to be
        // registered before a container loads them.
        engine::Assets::RegisterDataType<core::SpriteTable>("SpriteTable");
        for (const char* name : {"logo-CHS", "logo-ENU", "logo-FRA", "banner-ENU"})
            WriteAsset(std::string("Sprites/") + name + ".json",
                       R"({"image": "Sprites/pixel", "rect": [0, 0, 1, 1], "pivot": [0.5, 0.5]})");
        // Sprite names are the sprites' own names (their paths' last part).
        WriteAsset("Sprites/Logos.CHS.json",
                   R"({"type": "SpriteTable", "spriteList": ["Sprites/logo-CHS"]})");
        // The English table also lists logo-FRA, because French loads the English tables but still
        // asks for names ending in -FRA. The banner sprite is in neither table.
        WriteAsset(
            "Sprites/Logos.ENU.json",
            R"({"type": "SpriteTable", "spriteList": ["Sprites/logo-ENU", "Sprites/logo-FRA"]})");
    }

    data::LocalizedSpriteContainer& Container(std::vector<std::string> fileNames) {
        engine::GameObject& go = engine::GameObject::Create("Sprites");
        // Kept inactive while it is put together, so that the container finds its file names
        // already set when it is activated.
        go.SetActive(false);
        auto& container = go.AddComponent<data::LocalizedSpriteContainer>();
        container.fileNames = std::move(fileNames);
        go.SetActive(true);
        return container;
    }
};

TEST_F(LocalizedSpriteTest, TheLanguageChoosesTablesAndNames) {
    Localization& localization = StartOn(DeviceLanguage::ChineseSimplified);
    // With no container alive yet, the lookup logs an error and returns null instead of failing
    // harder.
    EXPECT_EQ(localization.GetSprite("logo"), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Sprite container is null"));

    auto& container = Container({"Sprites/Logos", "Sprites/Missing"});
    // The container announced itself to Localization when it was activated; nothing in the test
    // connects the two.
    EXPECT_EQ(localization.SpriteContainer(), &container);
    // "logo" becomes "logo-CHS", which is found in Sprites/Logos.CHS. The second table cannot be
    // loaded and is logged, but that does not stop the first from being used.
    engine::Sprite* chinese = localization.GetSprite("logo");
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(chinese->Name(), "logo-CHS");
    EXPECT_TRUE(log_.Contains(LogType::Error, "Failed to load sprite table Sprites/Missing.CHS"));

    // Under FRA the English tables load and the name ends in -FRA.
    localization.SetLanguage(Language::FRA);
    engine::Sprite* french = localization.GetSprite("logo");
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->Name(), "logo-FRA");
    // The name asked for is "banner-FRA", which no table lists. There is no second try with the
    // -ENU name.
    EXPECT_EQ(localization.GetSprite("banner"), nullptr);

    engine::Lifecycle::DestroyImmediate(container.GetGameObject());
    // Destroying the container also clears Localization's pointer to it, so no dangling pointer is
    // left behind.
    EXPECT_EQ(localization.SpriteContainer(), nullptr);
}

// --- The culture text binder ---

class CultureTextBinderTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // Must follow the base SetUp, which resets the device. The Localization instance is made
        // later, on first use, and then starts in English.
        engine::Device::SetSystemLanguage(DeviceLanguage::English);
        model_ = std::make_shared<PriceModel>();
        // Large enough to need a group separator and with a fraction, so both separators of a
        // culture can show up.
        model_->SetPrice(1234.5);
    }

    // A label under a data context bound to the model.
    engine::Text& Label(const std::string& path, const std::string& format) {
        engine::GameObject& root = engine::GameObject::CreateUI("Panel");
        auto& context = root.AddComponent<binding::DataContext>();
        engine::GameObject& label = engine::GameObject::CreateUI("Price");
        label.GetTransform().SetParent(&root.GetTransform());
        // Inactive until the path and format are set, so the binder cannot start with half its
        // fields. The label sits below the root because the binder looks for a DataContext there.
        label.SetActive(false);
        auto& text = label.AddComponent<engine::Text>();
        text.SetText("design");
        auto& binder = label.AddComponent<data::CultureTextBinder>();
        binder.textSourcePath = path;
        binder.textFormatString = format;
        label.SetActive(true);
        context.SetSource(core::ObjectHandle(model_));
        Frame();  // the binder binds on its first frame
        return text;
    }

    std::shared_ptr<PriceModel> model_;
};

TEST_F(CultureTextBinderTest, FormatsInTheCultureAndAgainOnALanguageChange) {
    engine::Text& plain = Label("Price", "");
    engine::Text& formatted = Label("Price", "{0:N1} gold");
    EXPECT_EQ(plain.GetText(), "1234.5");
    EXPECT_EQ(formatted.GetText(), "1,234.5 gold");

    Localization::Instance().SetLanguage(Language::DEU);
    // No frame runs in between: the labels are rewritten within SetLanguage. N1 brings group
    // separators and one decimal, while the plain label changes its decimal separator alone.
    EXPECT_EQ(plain.GetText(), "1234,5");
    EXPECT_EQ(formatted.GetText(), "1.234,5 gold");

    model_->SetPrice(0.25);
    // A change in the model reaches the label at once as well, in the culture that is current by
    // then.
    EXPECT_EQ(plain.GetText(), "0,25");
}

TEST_F(CultureTextBinderTest, ANullValueEmptiesTheText) {
    model_->SetOwner(core::OptionalString("Ann"));
    engine::Text& owner = Label("Owner", "");
    EXPECT_EQ(owner.GetText(), "Ann");
    // This is none, not an empty text; the label must drop "Ann" rather than keep the last value.
    model_->SetOwner(core::OptionalString());
    EXPECT_EQ(owner.GetText(), "");
}

TEST_F(CultureTextBinderTest, WithoutADataContextItLogsAndBindsNothing) {
    engine::GameObject& label = engine::GameObject::CreateUI("Loose");
    label.AddComponent<engine::Text>().SetText("design");
    // The path can be set after the component is added to an active object, because binding waits
    // for the first frame.
    label.AddComponent<data::CultureTextBinder>().textSourcePath = "Price";
    Frame();
    EXPECT_TRUE(log_.Contains(LogType::Error, "Failed to find DataContext"));
    Localization::Instance().SetLanguage(Language::DEU);
    // Neither the failed binding nor the later language change writes to the label, so its design
    // text survives.
    EXPECT_EQ(label.GetComponent<engine::Text>()->GetText(), "design");
}

}  // namespace
