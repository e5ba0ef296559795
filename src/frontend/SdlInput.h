#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector2.h"
#include "engine/object/Subscription.h"
#include "engine/ui/EventHandlers.h"

namespace frontend {

// Where the engine's screen lies in the window, to turn window points into screen pixels
// (origin bottom-left).
struct ScreenArea {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;
    float pixelsPerWindowUnit = 1;  // drawable pixels per window coordinate (high-dpi)

    engine::Vector2 ToScreen(float windowX, float windowY) const {
        return {windowX * pixelsPerWindowUnit - x, height - (windowY * pixelsPerWindowUnit - y)};
    }
};

// The window's input as the engine's: mouse buttons as the mouse (the left one is pointer
// -1 for the UI), touches with their finger ids, keys as key codes (Escape is the back key),
// the wheel as UI scrolls and typed text and editing keys for the selected input field.
// Pointer and key events go through the engine's input source, exactly as scripted input
// does; scrolls and text reach the event system in the frame's input step, after pointers.
class SdlInput final : public engine::InputSource {
public:
    SdlInput();

    void SetScreenArea(const ScreenArea& area) { area_ = area; }
    // Takes one window event; returns whether it was input.
    bool Handle(const SDL_Event& event);
    void Poll(std::vector<engine::InputEvent>& out) override;

    // The engine key for an SDL key, or KeyCode::None.
    static engine::KeyCode ToKeyCode(SDL_Keycode key);

private:
    void DeliverUiInput();

    ScreenArea area_;
    std::vector<engine::InputEvent> pending_;
    struct Scroll {
        engine::Vector2 position;
        engine::Vector2 delta;
    };
    std::vector<Scroll> scrolls_;
    std::string typed_;
    std::vector<engine::EditKey> editKeys_;
    engine::Vector2 mouse_;
    bool escapeConsumed_ = false;  // the Escape held now went to an input field alone
    engine::Subscription uiHook_;
};

}  // namespace frontend
