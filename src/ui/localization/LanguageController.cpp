/*
 * Finds a neighbour of the current language in a configured list. Awake builds an index from
 * language to list position, and GetNextLanguage only returns the result without switching to it.
 */
#include "ui/localization/LanguageController.h"

#include "data/localization/Localization.h"
#include "engine/object/Ref.h"
#include "engine/scene/FindObjects.h"
#include "platform/SceneInstance.h"

namespace ui {

namespace {

engine::Ref<LanguageController>& RegisteredInstance() {
    static engine::Ref<LanguageController> instance;
    return instance;
}

}  // namespace

LanguageController* LanguageController::Instance() {
    return platform::FindRecordedInstance(RegisteredInstance(),
                                          "Can not find LanguageController instance");
}

void LanguageController::Awake() {
    RegisteredInstance() = this;
    indexDictionary.clear();
    // try_emplace keeps the first position of a language listed twice.
    for (int i = 0; i < static_cast<int>(languages.size()); ++i)
        indexDictionary.try_emplace(languages[static_cast<std::size_t>(i)], i);
    data::Localization::Instance();
}

// Leaves the registration alone when another controller has taken it over since.
void LanguageController::OnDisable() {
    if (RegisteredInstance() == this)
        RegisteredInstance().Reset();
}

data::Language LanguageController::GetNextLanguage(int indexOffset) const {
    const data::Language current = data::Localization::Instance().Language();
    const int count = static_cast<int>(languages.size());
    // Returning here also keeps the modulo below from dividing by zero.
    if (count == 0)
        return current;
    const auto it = indexDictionary.find(current);
    // With three languages, index 0 and offset -1 give -1 % 3 = -1, then -1 + 3 = 2, the last
    // place.
    const int index = (it == indexDictionary.end() ? 0 : it->second) + indexOffset;
    // Wraps round whole lists in either direction, so no offset reads outside the list.
    return languages[static_cast<std::size_t>(((index % count) + count) % count)];
}

}  // namespace ui
