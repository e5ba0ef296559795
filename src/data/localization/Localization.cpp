#include "data/localization/Localization.h"

#include <array>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "data/config/DataManager.h"
#include "data/config/GameDataSet.h"
#include "data/localization/LocalizedSpriteContainer.h"
#include "data/localization/TranslationTables.h"
#include "engine/assets/Assets.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"

namespace data {

namespace {

constexpr std::string_view KeyTablePath = "Client/Languages_Key";
constexpr std::string_view ValueTablePath = "Client/Languages_{0}";

std::unique_ptr<Localization>& TheInstance() {
    static std::unique_ptr<Localization> instance;
    return instance;
}

std::string ValueTablePathOf(data::Language language) {
    return core::Format(ValueTablePath, engine::EnumToString(language));
}

// The table of the path, or nullptr after an error line when it is missing or unreadable.
template <class T>
std::shared_ptr<const T> LoadTable(std::string_view path) {
    try {
        if (auto table = DataManager::Instance().Load<T>(path))
            return table;
        engine::Log::Error(core::Format("Language table {0} is missing", path));
    } catch (const std::exception& e) {
        engine::Log::Error(core::Format("Language table {0} is unreadable: {1}", path, e.what()));
    }
    return nullptr;
}

}  // namespace

Localization& Localization::Instance() {
    std::unique_ptr<Localization>& instance = TheInstance();
    if (!instance)
        instance.reset(new Localization());
    return *instance;
}

bool Localization::Exists() {
    return TheInstance() != nullptr;
}

void Localization::ResetForTests() {
    TheInstance().reset();
}

void Localization::InstallCurrentLanguageHook() {
    GameDataSet::SetCurrentLanguageHook(
        [] { return engine::EnumToString(Localization::Instance().Language()); });
}

Localization::Localization() {
    // A stored value that names no language is ignored, so the device decides again.
    const bool stored = engine::Settings::HasKey(LanguagePrefsKey) &&
                        IsLanguage(engine::Settings::GetInt(LanguagePrefsKey, -1));
    if (stored) {
        language_ = static_cast<data::Language>(engine::Settings::GetInt(LanguagePrefsKey));
    } else {
        language_ = LanguageOfDevice(engine::Device::SystemLanguage());
        engine::Settings::SetInt(LanguagePrefsKey, static_cast<int>(language_));
    }
    LoadKeys();
    LoadValues();
    currentCulture_ = core::CultureInfo::GetCultureInfo(CultureName(language_));
}

data::Language Localization::LanguageOfDevice(engine::DeviceLanguage deviceLanguage) {
    switch (deviceLanguage) {
        case engine::DeviceLanguage::Chinese:
        case engine::DeviceLanguage::ChineseSimplified:
            return data::Language::CHS;
        case engine::DeviceLanguage::ChineseTraditional:
            return data::Language::CHT;
        case engine::DeviceLanguage::Japanese:
            return data::Language::JPN;
        case engine::DeviceLanguage::Portuguese:
            return data::Language::POR;
        default:
            return data::Language::ENU;
    }
}

std::string_view Localization::CultureName(data::Language language) {
    static constexpr std::array<std::string_view, LanguageNumber> cultures{
        "zh-CN", "zh-TW", "ja-JP", "en-US", "fr-FR", "de-DE", "es-ES", "pt-PT"};
    const auto value = static_cast<int32_t>(language);
    if (!IsLanguage(value))
        throw std::invalid_argument("Unhandled language");
    return cultures[static_cast<std::size_t>(value)];
}

void Localization::LoadKeys() {
    keyDictionary_.clear();
    const auto table = LoadTable<TranslationKeyContainer>(KeyTablePath);
    if (!table || !table->Keys)
        return;
    for (const TranslationKey& row : *table->Keys)
        if (!keyDictionary_.emplace(row.key, row.id).second)
            engine::Log::Warning(core::Format("Duplicate text key {0}", row.key));
}

void Localization::LoadValues() {
    valueDictionary_.clear();
    std::string path = ValueTablePathOf(language_);
    // A language the game ships no texts for still shows the English ones, under its own
    // culture and image names.
    if (language_ != data::Language::ENU && !DataManager::Instance().Exists(path)) {
        const std::string english = ValueTablePathOf(data::Language::ENU);
        engine::Log::Warning(core::Format(
            "Language table {0} is missing; the texts of {1} are shown", path, english));
        path = english;
    }
    const auto table = LoadTable<TranslationValueContainer>(path);
    if (!table || !table->Values)
        return;
    for (const TranslationValue& row : *table->Values)
        if (!valueDictionary_.emplace(row.id, row.value).second)
            engine::Log::Warning(core::Format("Duplicate text id {0} in {1}", row.id, path));
}

void Localization::SetLanguage(data::Language value) {
    // Checked before anything is stored, so a bad value never reaches the setting.
    if (!IsLanguage(static_cast<int32_t>(value))) {
        engine::Log::Error("Unhandled language");
        return;
    }
    language_ = value;
    engine::Settings::SetInt(LanguagePrefsKey, static_cast<int>(value));
    currentCulture_ = core::CultureInfo::GetCultureInfo(CultureName(value));
    LoadValues();
    spriteContainerLoaded_ = false;
    languageChanged_.Raise();
    engine::Assets::UnloadUnusedAssets();
}

core::OptionalString Localization::Get(int32_t id) const {
    const auto it = valueDictionary_.find(id);
    if (it == valueDictionary_.end())
        return std::nullopt;
    return it->second;
}

core::OptionalString Localization::Get(std::string_view key) const {
    if (key.empty())
        return std::nullopt;
    const auto it = keyDictionary_.find(std::string(key));
    if (it == keyDictionary_.end())
        return std::nullopt;
    return Get(it->second);
}

LocalizedSpriteContainer* Localization::SpriteContainer() const {
    return spriteContainer_.Get();
}

void Localization::SetSpriteContainer(LocalizedSpriteContainer* container) {
    spriteContainer_ = container;
    spriteContainerLoaded_ = false;
}

std::string Localization::GetLocalizedImageName(std::string_view spriteName) const {
    return core::Format("{0}-{1}", spriteName, engine::EnumToString(language_));
}

engine::Sprite* Localization::GetSprite(std::string_view spriteName) {
    if (!spriteContainerLoaded_) {
        spriteContainerLoaded_ = true;
        if (!spriteContainer_)
            engine::Log::Error("Sprite container is null");
        else
            spriteContainer_->Load(language_);
    }
    if (!spriteContainer_)
        return nullptr;
    return spriteContainer_->GetSprite(GetLocalizedImageName(spriteName));
}

std::vector<data::Language> Localization::ConvertLanguageFlag(LanguageFlag flag) {
    std::vector<data::Language> languages;
    for (int32_t value = 0; value < LanguageNumber; ++value)
        if ((static_cast<int32_t>(flag) & (1 << value)) != 0)
            languages.push_back(static_cast<data::Language>(value));
    return languages;
}

}  // namespace data
