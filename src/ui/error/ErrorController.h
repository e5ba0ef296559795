#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace engine {
class RectTransform;
}

namespace ui {

// Shows short-lived wrong and right markers over UI elements: copies of `errorTemplate` and
// `rightTemplate`, taken from the view pools registered under the templates' names and
// placed under the controller at the element's screen position. A wrong marker vibrates
// (when the player's setting allows it). The markers remove themselves (ErrorItem). A
// missing camera counts as none: screen pixels map to world x, y one to one. Registered as
// "ErrorController".
class ErrorController : public engine::Component {
public:
    engine::Ref<engine::GameObject> errorTemplate;
    engine::Ref<engine::GameObject> rightTemplate;
    // Renders the elements the markers point at.
    engine::Ref<engine::Camera> lowDepthCamera;
    // Renders the canvas that holds the controller.
    engine::Ref<engine::Camera> highestCamera;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("errorTemplate", &ErrorController::errorTemplate),
                               engine::Field("rightTemplate", &ErrorController::rightTemplate),
                               engine::Field("lowDepthCamera", &ErrorController::lowDepthCamera),
                               engine::Field("highestCamera", &ErrorController::highestCamera));
    }

    // The recorded controller while it lives, else the first one in the scene (then
    // recorded); nullptr after "Can not find ErrorController instance".
    static ErrorController* Instance();

    // A wrong marker over the element, and a vibration.
    void PlayError(engine::RectTransform* element);
    // A wrong marker at a screen point (x and y), and a vibration; logs "screenpoint:{0}".
    void PlayError(const engine::Vector3& screenPoint);
    // A right marker over the element, without vibration.
    void PlayRight(engine::RectTransform* element);
    // Destroys every child of the controller, markers included.
    void Clear();

    void Awake() override;
    void OnDisable() override;

private:
    // Places a marker from the pool of the template at the screen point; false when no
    // marker could be had.
    bool ShowMarker(const engine::Ref<engine::GameObject>& markerTemplate, std::string_view field,
                    const engine::Vector2& screenPoint);
    bool ShowMarkerOver(const engine::Ref<engine::GameObject>& markerTemplate,
                        std::string_view field, engine::RectTransform* element);

    static inline engine::Ref<ErrorController> instance_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ErrorController, "ErrorController");
