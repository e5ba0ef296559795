#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/localization/Language.h"
#include "engine/object/Component.h"

namespace ui {

// A two-language switch between CHS and ENU for scene controls, with its own stored
// setting "Language" (CHS when absent). A scene holding one switches the game to that
// stored choice on its first frame. currentName is the display name of the current
// language (the texts "Language_Name_CHS" / "Language_Name_ENU").
class GameLanguageManager : public engine::Component {
public:
    struct Language {
        std::string languageName;
        data::Language languageType = data::Language::CHS;
    };

    static constexpr std::string_view LanguageKey = "Language";

    std::string currentName;
    data::Language currentType = data::Language::CHS;
    std::map<std::string, std::vector<Language>> languageUnitDictionary;

    // The remembered manager, else one found in the loaded scenes; nullptr (silently).
    static GameLanguageManager* Instance();

    // CHS and ENU only (others do nothing): the language, stored, and its display name.
    void SetLanguage(data::Language type);
    // The other of CHS and ENU (any other type stays) becomes the current type and is set.
    void NextLanguage(data::Language type);
    void LastLanguage(data::Language type);
    // CHS and ENU only: the language, and the stored setting saved at once.
    void SetLocalization(data::Language type);
    // The language and its display name, without storing the choice here.
    void SetLocalizationIgnoreSave(data::Language type);
    // The display name of the type.
    void ConvertLanguageEnum(data::Language type);
    // The stored "Language"; CHS when absent or naming no language.
    data::Language GetLanguagePrefs() const;
    // The type of the last entry in the lists of languageUnitDictionary; `type` when every
    // list is empty.
    data::Language GetCurrenttype(data::Language type) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace ui
