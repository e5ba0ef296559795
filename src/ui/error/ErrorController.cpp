/*
 * Turns an element or a screen point into a pooled marker under the controller. Calls that name an
 * element go through ShowMarkerOver, which projects its position to screen pixels with
 * lowDepthCamera; ShowMarker then maps those pixels into the controller's own rectangle with
 * highestCamera. The bool they return decides the vibration, so an error whose marker could not be
 * had stays still.
 */
#include "ui/error/ErrorController.h"

#include "binding/views/ViewPoolManager.h"
#include "core/Format.h"
#include "core/Utils.h"
#include "engine/object/RectTransform.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransformUtility.h"
#include "platform/SceneInstance.h"
#include "ui/RequiredReference.h"

namespace ui {

ErrorController* ErrorController::Instance() {
    return platform::FindRecordedInstance(instance_, "Can not find ErrorController instance");
}

void ErrorController::Awake() {
    instance_ = this;
}

void ErrorController::OnDisable() {
    // Only the recorded controller empties the slot. If a second one has woken since, its record
    // must survive the first one's late disable.
    if (instance_ == this)
        instance_.Reset();
}

void ErrorController::PlayError(engine::RectTransform* element) {
    if (ShowMarkerOver(errorTemplate, "errorTemplate", element))
        core::Utils::Vibrate();
}

void ErrorController::PlayError(const engine::Vector3& screenPoint) {
    // Logged before the marker is tried, so the point shows up in the log even when no view can be
    // had.
    engine::Log::Info(core::Format(
        "screenpoint:{0}",
        core::Format("({0:F1}, {1:F1}, {2:F1})", screenPoint.x, screenPoint.y, screenPoint.z)));
    if (ShowMarker(errorTemplate, "errorTemplate", {screenPoint.x, screenPoint.y}))
        core::Utils::Vibrate();
}

void ErrorController::PlayRight(engine::RectTransform* element) {
    ShowMarkerOver(rightTemplate, "rightTemplate", element);
}

void ErrorController::Clear() {
    core::Utils::ClearAllChilds(GetGameObject().GetTransform());
}

bool ErrorController::ShowMarkerOver(const engine::Ref<engine::GameObject>& markerTemplate,
                                     std::string_view field, engine::RectTransform* element) {
    if (!element) {
        LogMissingReference(*this, core::TypeName<ErrorController>(), "element");
        return false;
    }
    const engine::Vector2 screenPoint =
        engine::RectTransformUtility::WorldToScreenPoint(lowDepthCamera.Get(), element->Position());
    return ShowMarker(markerTemplate, field, screenPoint);
}

bool ErrorController::ShowMarker(const engine::Ref<engine::GameObject>& markerTemplate,
                                 std::string_view field, const engine::Vector2& screenPoint) {
    // Only the template's name is used below, as the pool's key; the template object itself is
    // never placed.
    const engine::GameObject* source = Required(markerTemplate, *this, field);
    if (!source)
        return false;
    binding::ViewPoolManager* pools = binding::ViewPoolManager::Instance();
    engine::GameObject* view = pools ? pools->GetViewItem(source->Name()) : nullptr;
    if (!view)
        return false;
    // The parent is set first because the local position written below is measured from it.
    view->GetTransform().SetParent(&GetGameObject().GetTransform(), false);
    engine::Vector2 local;
    // A point that cannot be mapped puts the marker at the local origin (0, 0) rather than at
    // whatever the failed call left in local.
    if (const engine::RectTransform* own = GetGameObject().GetRectTransform())
        if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *own, screenPoint, highestCamera.Get(), local))
            local = {0, 0};
    view->GetTransform().SetLocalPosition({local.x, local.y, 0});
    return true;
}

}  // namespace ui
