#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Slider.h"

namespace binding {

// Ties the slider on its object to source numbers: its range (each bound only when its
// path is set) and its value, which the user's changes write back.
class SliderBinder : public Binder {
public:
    std::string minValuePath;
    std::string maxValuePath;
    std::string valuePath;

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("minValuePath", &SliderBinder::minValuePath),
                               engine::Field("maxValuePath", &SliderBinder::maxValuePath),
                               engine::Field("valuePath", &SliderBinder::valuePath));
    }

private:
    std::shared_ptr<Binding> valueBinding_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::SliderBinder, "Vorrel.DataBinding.SliderBinder");
