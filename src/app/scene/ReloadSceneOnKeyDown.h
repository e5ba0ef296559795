#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/input/KeyCode.h"
#include "engine/object/Component.h"

namespace app {

// Development aid: reloads the active scene when reloadKey goes down.
class ReloadSceneOnKeyDown : public engine::Component {
public:
    engine::KeyCode reloadKey = engine::KeyCode::R;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("reloadKey", &ReloadSceneOnKeyDown::reloadKey));
    }

    void Update() override;
};

}  // namespace app
