#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/InputAxis.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class ScriptedInput;

// The input of the current frame: touches, mouse, keys, named axes and buttons, and the
// pointer events the UI reads. It advances once a frame, right after time advances (the
// engine's BeforeUpdate hook), from the events the input source delivered since the previous
// frame; everything read during a frame is that frame's state. Without a source (headless
// runs) nothing is ever pressed. The state belongs to the engine instance: Engine::Reset
// starts over with no source and nothing pressed.
//
// Escape is the device's back key: a phone front end reports its back button as Escape.
class Input {
public:
    // Touches in the order the fingers went down.
    static const std::vector<Touch>& Touches();
    static int TouchCount();
    // The touch at `index` of Touches(); out of range gives a default touch and an error.
    static Touch GetTouch(int index);

    // Screen pixels, origin bottom-left; z is 0. With touches, the first touch moves it.
    static Vector3 MousePosition();
    // Buttons 0 (left), 1 (right), 2 (middle). Any finger down also holds button 0.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool AnyKey();
    static bool AnyKeyDown();

    // Named axes and buttons. Defaults: "Horizontal" (arrows, A/D), "Vertical" (arrows, W/S),
    // "Fire1" (left control, mouse 0), "Fire2", "Fire3", "Jump" (space), "Submit" (return),
    // "Cancel" (escape), "Mouse X", "Mouse Y". An unknown name logs an error once and reads 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void AddAxis(InputAxis axis);
    static void ClearAxes();

    // The device has no accelerometer here: always zero.
    static Vector3 Acceleration() { return Vector3::Zero(); }

    // This frame's pointer events for the UI, in arrival order: touches by finger id, the
    // left mouse button as PointerEvent::MousePointerId (-1). Fingers standing still send
    // nothing; the mouse sends Move also while hovering (pressed false).
    static const std::vector<PointerEvent>& PointerEvents();

    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);

    // Where events come from (a window front end); null for none.
    static void SetSource(std::shared_ptr<InputSource> source);
    static InputSource* Source();
    // Installs a scripted source unless one is installed already, and returns it.
    static ScriptedInput& UseScriptedInput();
};

}  // namespace engine
