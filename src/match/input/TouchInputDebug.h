#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <tuple>

#include "binding/BindableVantik.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "match/input/TouchInput.h"

namespace match {

// Lists the latest gestures of the TouchInput on its own object, newest last, as the bound
// text Instructions (entries joined with ", "), and logs each one. Published as the binding
// source "TouchInputDebug" from its first frame until it is destroyed.
class TouchInputDebug : public binding::BindableVantik {
public:
    DECLARE_PROPERTIES(TouchInputDebug, binding::BindableVantik) { CORE_PROPERTY(Instructions); }
    BINDABLE_PROPERTY(std::string, Instructions);

public:
    static constexpr std::string_view BindingName = "TouchInputDebug";

    int maxInstructionNumber = 8;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("maxInstructionNumber", &TouchInputDebug::maxInstructionNumber));
    }

    engine::Ref<TouchInput> touchInput;
    std::deque<std::string> instructionList;

    // The gesture handlers.
    void OnSwipeHandle(TouchInput::SwipeDirection direction);
    void OnSingleTapHandle();
    void OnDoubleTapHandle();
    void OnTapScreenHandle(engine::Vector3 position);

    void Start() override;
    void OnDestroy() override;

private:
    void AddInstruction(std::string instruction);
};

}  // namespace match
