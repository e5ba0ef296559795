#pragma once

#include <tuple>
#include <unordered_map>
#include <vector>

#include "data/localization/Language.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace ui {

// Steps through a list of languages set in the scene.
class LanguageController : public engine::Component {
public:
    std::vector<data::Language> languages;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("languages", &LanguageController::languages));
    }

    // The registered controller, else one found in the loaded scenes; otherwise the
    // warning "Can not find LanguageController instance" and nullptr.
    static LanguageController* Instance();

    // The language `indexOffset` places from the current one in the list, wrapping round
    // (from the first place when the current one is not listed); the current language when
    // the list is empty.
    data::Language GetNextLanguage(int indexOffset) const;

    void Awake() override;
    void OnDisable() override;

private:
    std::unordered_map<data::Language, int> indexDictionary;
};

}  // namespace ui
