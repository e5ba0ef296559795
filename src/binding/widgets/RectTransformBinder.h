#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"

namespace binding {

// Places the rectangle of its object from source vectors: each path that is set binds
// one of offsetMin, offsetMax, anchoredPosition and sizeDelta.
class RectTransformBinder : public Binder {
public:
    std::string offsetMinPath;
    std::string offsetMaxPath;
    std::string anchoredPositionPath;
    std::string sizeDeltaPath;

    void Start() override;

    static constexpr auto DeclaredFields() {
        using B = RectTransformBinder;
        return std::make_tuple(engine::Field("offsetMinPath", &B::offsetMinPath),
                               engine::Field("offsetMaxPath", &B::offsetMaxPath),
                               engine::Field("anchoredPositionPath", &B::anchoredPositionPath),
                               engine::Field("sizeDeltaPath", &B::sizeDeltaPath));
    }
};

}  // namespace binding

CORE_TYPE_NAME(binding::RectTransformBinder, "Vorrel.DataBinding.RectTransformBinder");
