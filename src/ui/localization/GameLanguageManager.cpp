/*
 * Switches the game between two languages and remembers the choice in the settings. Start reads
 * the stored value and applies it without writing it back, while SetLanguage and NextLanguage go
 * through SetLocalization, which stores it. The language itself lives in data::Localization;
 * currentType and currentName are this component's own copies, updated by separate steps. Instance
 * relies on a shared reference that Awake sets and OnDestroy clears.
 */
#include "ui/localization/GameLanguageManager.h"

#include "data/localization/Localization.h"
#include "data/localization/TranslationID.h"
#include "engine/object/Ref.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Settings.h"

namespace ui {

namespace {

engine::Ref<GameLanguageManager>& RememberedInstance() {
    static engine::Ref<GameLanguageManager> instance;
    return instance;
}

bool IsSwitchable(data::Language type) {
    return type == data::Language::CHS || type == data::Language::ENU;
}

}  // namespace

GameLanguageManager* GameLanguageManager::Instance() {
    engine::Ref<GameLanguageManager>& instance = RememberedInstance();
    if (!instance)
        instance = engine::FindObjectOfType<GameLanguageManager>();
    return instance.Get();
}

void GameLanguageManager::Awake() {
    RememberedInstance() = this;
    const std::string name =
        data::Localization::Instance().Get(data::TranslationID::Language_Name).Value();
    // Adds an empty list under the current language's name and leaves a list already there
    // untouched.
    languageUnitDictionary.try_emplace(name);
}

void GameLanguageManager::Start() {
    const data::Language type = GetLanguagePrefs();
    SetLocalizationIgnoreSave(type);
    currentType = type;
}

void GameLanguageManager::OnDestroy() {
    // Clears the reference only if it still points here, so a manager that awoke later stays
    // remembered.
    if (RememberedInstance() == this)
        RememberedInstance().Reset();
}

data::Language GameLanguageManager::GetLanguagePrefs() const {
    const int stored = engine::Settings::GetInt(LanguageKey, static_cast<int>(data::Language::CHS));
    // A value naming no language would fail every lookup; it reads as the default.
    return data::Localization::IsLanguage(stored) ? static_cast<data::Language>(stored)
                                                  : data::Language::CHS;
}

void GameLanguageManager::SetLocalizationIgnoreSave(data::Language type) {
    data::Localization::Instance().SetLanguage(type);
    ConvertLanguageEnum(type);
}

void GameLanguageManager::SetLocalization(data::Language type) {
    if (!IsSwitchable(type))
        return;
    data::Localization::Instance().SetLanguage(type);
    // The enum is stored as its integer value, which GetLanguagePrefs checks before casting back.
    engine::Settings::SetInt(LanguageKey, static_cast<int>(type));
    engine::Settings::Save();
}

void GameLanguageManager::SetLanguage(data::Language type) {
    if (!IsSwitchable(type))
        return;
    SetLocalization(type);
    ConvertLanguageEnum(type);
}

void GameLanguageManager::NextLanguage(data::Language type) {
    data::Language next = type;
    if (type == data::Language::CHS)
        next = data::Language::ENU;
    else if (type == data::Language::ENU)
        next = data::Language::CHS;
    // Set here because SetLanguage updates the display name but not currentType.
    currentType = next;
    SetLanguage(next);
}

// With two languages, one step back and one step forward reach the same one.
void GameLanguageManager::LastLanguage(data::Language type) {
    NextLanguage(type);
}

void GameLanguageManager::ConvertLanguageEnum(data::Language type) {
    const std::string_view key =
        type == data::Language::CHS ? "Language_Name_CHS" : "Language_Name_ENU";
    currentName = data::Localization::Instance().Get(key).Value();
}

data::Language GameLanguageManager::GetCurrenttype(data::Language type) const {
    data::Language found = type;
    // The map iterates in name order, so the non-empty list with the greatest name decides.
    for (const auto& [name, list] : languageUnitDictionary)
        if (!list.empty())
            found = list.back().languageType;
    return found;
}

}  // namespace ui
