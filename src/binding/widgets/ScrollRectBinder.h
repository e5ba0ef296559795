#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace binding {

// Ties the scroll view's normalised position to a source vector; scrolling writes it back.
class ScrollRectBinder : public Binder {
public:
    std::string path;

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &ScrollRectBinder::path));
    }

private:
    std::shared_ptr<Binding> binding_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::ScrollRectBinder, "Vorrel.DataBinding.ScrollRectBinder");
