/*
 * Draws a debug window that shows the current language and switches it directly in
 * data::Localization, without writing a setting here.
 */
#include "ui/localization/LocalizationDebug.h"

#include <string_view>
#include <utility>

#include "data/localization/Localization.h"
#include "engine/debug/DebugGui.h"

namespace ui {

void LocalizationDebug::OnGUI() {
    static constexpr std::pair<std::string_view, data::Language> buttons[] = {
        {"中文简体", data::Language::CHS},
        {"中文繁体", data::Language::CHT},
        {"英文", data::Language::ENU},
    };
    data::Localization& localization = data::Localization::Instance();
    // The returned rectangle is kept and passed in again on the next call, so the window's
    // placement carries over.
    windowRect = engine::DebugGui::Window(windowID, windowRect, "Localization Debug", [&] {
        {
            // The inner block ends this row before the row of buttons begins.
            engine::DebugGui::Row row;
            engine::DebugGui::Label("Current Language");
            engine::DebugGui::Label(engine::EnumToString(localization.Language()));
        }
        engine::DebugGui::Row row;
        for (const auto& [label, language] : buttons)
            if (engine::DebugGui::Button(label))
                localization.SetLanguage(language);
    });
}

}  // namespace ui
