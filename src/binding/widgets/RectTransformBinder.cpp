/*
 * Binds up to four source paths straight to properties of the object's RectTransform, with no
 * setter of the binder in between.
 */
#include "binding/widgets/RectTransformBinder.h"

#include "engine/object/RectTransform.h"

namespace binding {

void RectTransformBinder::Start() {
    engine::RectTransform* rect = GetGameObject().GetRectTransform();
    if (!rect) {
        engine::Log::Error("Require RectTransform Component", this);
        return;
    }
    // The names are those declared for RectTransform in DeclareWidgetProperties and must match
    // them.
    const std::pair<const std::string*, const char*> paths[] = {
        {&offsetMinPath, "offsetMin"},
        {&offsetMaxPath, "offsetMax"},
        {&anchoredPositionPath, "anchoredPosition"},
        {&sizeDeltaPath, "sizeDelta"}};
    for (const auto& [sourcePath, property] : paths)
        if (!sourcePath->empty())
            MakeBinding(*sourcePath, rect, property);
    AddBindingsToContext();
}

}  // namespace binding
