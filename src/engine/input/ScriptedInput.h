#pragma once

#include <deque>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// The events of one coming frame, added in the order they should arrive.
class ScriptedFrame {
public:
    ScriptedFrame& TouchDown(int finger, Vector2 position);
    ScriptedFrame& TouchMove(int finger, Vector2 position);
    ScriptedFrame& TouchUp(int finger, Vector2 position);
    ScriptedFrame& TouchCancel(int finger, Vector2 position);
    ScriptedFrame& KeyDown(KeyCode key);
    ScriptedFrame& KeyUp(KeyCode key);
    ScriptedFrame& MouseMove(Vector2 position);
    ScriptedFrame& MouseDown(int button, Vector2 position);
    ScriptedFrame& MouseUp(int button, Vector2 position);

    const std::vector<InputEvent>& Events() const { return events_; }

private:
    ScriptedFrame& Add(InputEvent::Type type, int id, KeyCode key, Vector2 position);
    std::vector<InputEvent> events_;
};

// An input source for tests and demos: events queued for the coming frames.
//
//     auto& input = Input::UseScriptedInput();
//     input.Frame(0).TouchDown(0, {100, 200});   // seen in the next frame
//     input.Frame(1).TouchMove(0, {120, 200});   // in the frame after
//     input.Press(KeyCode::Escape);              // down next frame, up in the one after
class ScriptedInput final : public InputSource {
public:
    // The events for the `frame`-th coming frame: 0 is the next frame to run.
    ScriptedFrame& Frame(int frame = 0);
    // A touch down in frame `frame` and up, at the same place, in the frame after.
    void Tap(int finger, Vector2 position, int frame = 0);
    // A key down in frame `frame` and up in the frame after.
    void Press(KeyCode key, int frame = 0);

    // Frames queued and not yet run.
    size_t PendingFrames() const { return frames_.size(); }

    void Poll(std::vector<InputEvent>& out) override;

private:
    std::deque<ScriptedFrame> frames_;
};

}  // namespace engine
