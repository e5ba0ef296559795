#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/math/Rect.h"
#include "engine/object/Component.h"

namespace ui {

// A debug window "Localization Debug" with the current language and buttons that switch
// it to Chinese (Simplified), Chinese (Traditional) or English.
class LocalizationDebug : public engine::Component {
public:
    int windowID = 0;
    engine::Rect windowRect{10, 10, 500, 100};

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("windowID", &LocalizationDebug::windowID),
                               engine::Field("windowRect", &LocalizationDebug::windowRect));
    }

    void OnGUI() override;
};

}  // namespace ui
