/*
 * Builds lists of input events by frame and hands them out one frame per Poll. The ScriptedFrame
 * calls append through Add and return the frame for chaining, while Frame opens entries of the
 * queue on demand. Poll removes the front entry, so frame numbers count from the next Poll and
 * shift down by one with each.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

ScriptedFrame& ScriptedFrame::Add(InputEvent::Type type, int id, KeyCode key, Vector2 position) {
    events_.push_back({type, id, key, position});
    return *this;
}

ScriptedFrame& ScriptedFrame::TouchDown(int finger, Vector2 position) {
    return Add(InputEvent::Type::TouchDown, finger, KeyCode::None, position);
}
ScriptedFrame& ScriptedFrame::TouchMove(int finger, Vector2 position) {
    return Add(InputEvent::Type::TouchMove, finger, KeyCode::None, position);
}
ScriptedFrame& ScriptedFrame::TouchUp(int finger, Vector2 position) {
    return Add(InputEvent::Type::TouchUp, finger, KeyCode::None, position);
}
ScriptedFrame& ScriptedFrame::TouchCancel(int finger, Vector2 position) {
    return Add(InputEvent::Type::TouchCancel, finger, KeyCode::None, position);
}
ScriptedFrame& ScriptedFrame::KeyDown(KeyCode key) {
    return Add(InputEvent::Type::KeyDown, 0, key, {});
}
ScriptedFrame& ScriptedFrame::KeyUp(KeyCode key) {
    return Add(InputEvent::Type::KeyUp, 0, key, {});
}
ScriptedFrame& ScriptedFrame::MouseMove(Vector2 position) {
    return Add(InputEvent::Type::MouseMove, 0, KeyCode::None, position);
}
ScriptedFrame& ScriptedFrame::MouseDown(int button, Vector2 position) {
    return Add(InputEvent::Type::MouseDown, button, KeyCode::None, position);
}
ScriptedFrame& ScriptedFrame::MouseUp(int button, Vector2 position) {
    return Add(InputEvent::Type::MouseUp, button, KeyCode::None, position);
}

ScriptedFrame& ScriptedInput::Frame(int frame) {
    // A negative frame number would turn into a huge index, so it counts as 0. Frame(2) on an
    // empty queue makes three frames, the first two without events. Growing a deque at its end
    // keeps earlier references valid.
    const size_t index = static_cast<size_t>(std::max(frame, 0));
    if (frames_.size() <= index)
        frames_.resize(index + 1);
    return frames_[index];
}

void ScriptedInput::Tap(int finger, Vector2 position, int frame) {
    Frame(frame).TouchDown(finger, position);
    Frame(frame + 1).TouchUp(finger, position);
}

void ScriptedInput::Press(KeyCode key, int frame) {
    Frame(frame).KeyDown(key);
    Frame(frame + 1).KeyUp(key);
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    if (frames_.empty())
        return;
    // This refers into the front frame, so the copy has to come before pop_front.
    const auto& events = frames_.front().Events();
    out.insert(out.end(), events.begin(), events.end());
    frames_.pop_front();
}

}  // namespace engine
