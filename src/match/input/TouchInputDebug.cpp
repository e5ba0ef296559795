/*
 * Records gesture events from the TouchInput on the same object as a short text history. Start
 * subscribes the handlers, each handler turns its event into a string, and AddInstruction trims
 * the list, logs the entry and rebuilds the bound text. One tap adds several entries, because the
 * position, the single tap and a possible double tap arrive as separate events, in that order.
 */
#include "match/input/TouchInputDebug.h"

#include <algorithm>

#include "binding/BindUtility.h"
#include "core/Format.h"
#include "engine/fields/Enum.h"
#include "engine/object/GameObject.h"
#include "engine/system/Log.h"

namespace match {

void TouchInputDebug::Start() {
    touchInput = GetComponent<TouchInput>();
    if (TouchInput* touch = touchInput.Get()) {
        // Released when this list is destroyed, so the reader never calls into a freed one.
        Own(touch->OnSwipe.Subscribe({this, &TouchInputDebug::OnSwipeHandle}));
        Own(touch->OnSingleTap.Subscribe({this, &TouchInputDebug::OnSingleTapHandle}));
        Own(touch->OnDoubleTap.Subscribe({this, &TouchInputDebug::OnDoubleTapHandle}));
        Own(touch->OnTapScreen.Subscribe({this, &TouchInputDebug::OnTapScreenHandle}));
    } else {
        engine::Log::Error("TouchInputDebug needs a TouchInput on its object", &GetGameObject());
    }
    // Runs even without a TouchInput, so the binding source exists with an empty history;
    // OnDestroy takes it out again.
    binding::BindUtility::AddSource(core::ObjectHandle(this), std::string(BindingName));
}

void TouchInputDebug::OnDestroy() {
    binding::BindUtility::RemoveSource(core::ObjectHandle(this));
}

void TouchInputDebug::OnSwipeHandle(TouchInput::SwipeDirection direction) {
    AddInstruction(engine::EnumToString(direction));
}

void TouchInputDebug::OnSingleTapHandle() {
    AddInstruction("SingleTap");
}

void TouchInputDebug::OnDoubleTapHandle() {
    AddInstruction("DoubleTap");
}

void TouchInputDebug::OnTapScreenHandle(engine::Vector3 position) {
    AddInstruction(
        core::Format("pos:({0:F1}, {1:F1}, {2:F1})", position.x, position.y, position.z));
}

void TouchInputDebug::AddInstruction(std::string instruction) {
    instructionList.push_back(instruction);
    // The clamp matters before the cast: -1 would turn into a huge size_t and the list would not
    // be trimmed. A limit of 0 or less empties the list, yet the entry is still logged from the
    // parameter.
    while (instructionList.size() > static_cast<size_t>(std::max(maxInstructionNumber, 0)))
        instructionList.pop_front();
    engine::Log::Info(instruction, this);
    std::string text;
    for (size_t i = 0; i < instructionList.size(); ++i)
        text += (i ? ", " : "") + instructionList[i];
    SetInstructions(std::move(text));
}

}  // namespace match
