/*
 * Makes the localization types known by name, so that they can be looked up by the strings given
 * here. Components go to the component registry and the text style to the asset system, all within
 * a single static initialiser.
 */
#include "ui/localization/LocalizationComponents.h"

#include "data/localization/CultureTextBinder.h"
#include "data/localization/LocalizedSpriteContainer.h"
#include "engine/assets/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/localization/GameLanguageManager.h"
#include "ui/localization/ImageLocalize.h"
#include "ui/localization/LanguageController.h"
#include "ui/localization/LocalizationDebug.h"
#include "ui/localization/TextLocalize.h"
#include "ui/localization/TextStyle.h"

namespace ui {

void RegisterLocalizationComponents() {
    // Initialising this static runs the lambda exactly once, which is what makes repeated calls
    // harmless.
    static const bool registered = [] {
        engine::ComponentRegistry::Register<TextLocalize>("TextLocalize");
        engine::ComponentRegistry::Register<TextStyleLocalize>("TextStyleLocalize");
        engine::ComponentRegistry::Register<ImageLocalize>("ImageLocalize");
        engine::ComponentRegistry::Register<GameLanguageManager>("GameLanguageManager");
        engine::ComponentRegistry::Register<LanguageController>("LanguageController");
        engine::ComponentRegistry::Register<LocalizationDebug>("LocalizationDebug");
        // This container and CultureTextBinder come from the data namespace but are registered in
        // the same way as the ui widgets.
        engine::ComponentRegistry::Register<data::LocalizedSpriteContainer>(
            "LocalizedSpriteContainer");
        engine::ComponentRegistry::Register<data::CultureTextBinder>("CultureTextBinder");
        // TextStyle is a data asset, not a component, hence the different registry.
        engine::Assets::RegisterDataType<TextStyle>("TextStyle");
        return true;
    }();
    (void)registered;
}

}  // namespace ui
