#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/CultureInfo.h"
#include "core/Event.h"
#include "core/Format.h"
#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "data/localization/Language.h"
#include "data/localization/TranslationID.h"
#include "engine/fields/Enum.h"
#include "engine/object/Ref.h"
#include "engine/system/Device.h"

namespace engine {
class Sprite;
}

namespace data {

class LocalizedSpriteContainer;

// The game's one text service: the current language, the text keys with their ids
// ("Client/Languages_Key"), the current language's texts by id ("Client/Languages_{0}"
// with the language's name, e.g. "Client/Languages_FRA"; a language whose table is missing
// shows the English texts under its own culture and image suffix, with a warning), the
// culture numbers are written in, and the language's sprites from the container the scene
// registers. A change of language loads the new texts and raises LanguageChanged, which
// every localized text, image and view model listens to.
//
// The language is kept in the stored setting "Vorrel.Quv.Language"; without one it
// follows the device (Chinese (Simplified) CHS, Chinese (Traditional) CHT, Japanese JPN,
// Portuguese POR, anything else ENU). Main thread only.
class Localization {
public:
    static constexpr int32_t LanguageNumber = 8;
    static constexpr std::string_view LanguagePrefsKey = "Vorrel.Quv.Language";

    // The one service, made on first use.
    static Localization& Instance();
    // Whether the service has been made (so a shutdown need not make it).
    static bool Exists();
    // Forgets the service (tests); the next Instance() starts afresh.
    static void ResetForTests();
    // Lets the table set choose its computer-train names by the current language.
    static void InstallCurrentLanguageHook();

    data::Language Language() const { return language_; }
    void SetLanguage(data::Language value);
    const core::CultureInfo& CurrentCulture() const { return currentCulture_; }

    // The text of the id (or key) in the current language; none when the tables hold none.
    core::OptionalString Get(int32_t id) const;
    core::OptionalString Get(TranslationID id) const { return Get(static_cast<int32_t>(id)); }
    core::OptionalString Get(std::string_view key) const;

    // Raised after every change of language, listeners in the order they were added.
    core::Event<>& LanguageChanged() { return languageChanged_; }

    LocalizedSpriteContainer* SpriteContainer() const;
    // Registers the scene's container (nullptr clears it); its sprites load on next use.
    void SetSpriteContainer(LocalizedSpriteContainer* container);
    // "{0}-{1}": the sprite name and the current language ("logo" under ENU: "logo-ENU").
    std::string GetLocalizedImageName(std::string_view spriteName) const;
    // The current language's variant of the sprite from the registered container.
    engine::Sprite* GetSprite(std::string_view spriteName);

    // The languages of the set bits, in increasing order.
    static std::vector<data::Language> ConvertLanguageFlag(LanguageFlag flag);
    // "{0}.{1}": the enumeration's type name and the value's name.
    template <class E>
    static std::string GetEnumKey(E value) {
        return core::Format("{0}.{1}", core::TypeName<E>(), engine::EnumToString(value));
    }

    // The culture name of a language ("de-DE" for DEU); std::invalid_argument "Unhandled
    // language" for a value that names none.
    static std::string_view CultureName(data::Language language);
    // The language the device's own language selects.
    static data::Language LanguageOfDevice(engine::DeviceLanguage deviceLanguage);
    // Whether the value names one of the eight languages.
    static bool IsLanguage(int32_t value) { return value >= 0 && value < LanguageNumber; }

    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

private:
    Localization();

    void LoadKeys();
    void LoadValues();

    core::Event<> languageChanged_;
    std::unordered_map<std::string, int32_t> keyDictionary_;
    std::unordered_map<int32_t, std::string> valueDictionary_;
    data::Language language_ = data::Language::CHS;
    core::CultureInfo currentCulture_ = core::CultureInfo::InvariantCulture();
    bool spriteContainerLoaded_ = false;
    engine::Ref<LocalizedSpriteContainer> spriteContainer_;
};

}  // namespace data
