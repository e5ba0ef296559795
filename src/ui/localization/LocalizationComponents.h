#pragma once

namespace ui {

// Registers the components and data types of the localized texts and images
// ("TextLocalize", "TextStyleLocalize", "ImageLocalize", "GameLanguageManager",
// "LanguageController", "LocalizationDebug", "LocalizedSpriteContainer",
// "CultureTextBinder", and the data asset "TextStyle"). Safe to call more than once.
void RegisterLocalizationComponents();

}  // namespace ui
