/*
 * Sorts SDL window events onto two paths. Handle turns pointer and key events into InputEvents
 * that wait in pending_ until Poll hands them over, while wheel steps, text and editing keys
 * gather in lists that DeliverUiInput passes to the current event system before an update. One key
 * press may take both paths. Two things are remembered between events: the last mouse position,
 * which wheel events use, and whether an input field took the Escape being held.
 */
#include "frontend/SdlInput.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace frontend {

using engine::InputEvent;
using engine::KeyCode;

namespace {
// SDL names mouse buttons 1 left, 2 middle, 3 right; the engine 0 left, 1 right, 2 middle.
int EngineButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Other buttons have no engine number; Handle drops them on the negative value.
        default:
            return -1;
    }
}

// Lines of the wheel as pixels of scrolling.
constexpr float kPixelsPerWheelStep = 40;
}  // namespace

SdlInput::SdlInput() {
    // The UI's own input step subscribes first, so pointers reach it before scrolls and text.
    engine::UiSystem::Get();
    uiHook_ = engine::Engine::Get().BeforeUpdate().Subscribe([this] { DeliverUiInput(); });
}

// Letters and digits are mapped by their offset, which relies on both sides numbering them in a
// row: SDLK_c is 2 past SDLK_a and becomes A + 2. Keypad digits lie outside the range and give
// None.
KeyCode SdlInput::ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        default:
            return KeyCode::None;
    }
}

// Input the engine has no use for, such as an unmapped key, also returns true; false means another
// kind of event. A break in the outer switch leads to the push at the end, a return skips it.
bool SdlInput::Handle(const SDL_Event& event) {
    InputEvent e;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Touches also arrive as mouse events; the engine makes its own mouse from them.
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return true;
            e.type = InputEvent::Type::MouseMove;
            e.position = mouse_ = area_.ToScreen(static_cast<float>(event.motion.x),
                                                 static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || EngineButton(event.button.button) < 0)
                return true;
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown
                                                       : InputEvent::Type::MouseUp;
            e.id = EngineButton(event.button.button);
            e.position = mouse_ = area_.ToScreen(static_cast<float>(event.button.x),
                                                 static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEWHEEL:
            // One step with y = 1 becomes 40 pixels of scrolling at the last known mouse position.
            scrolls_.push_back({mouse_, engine::Vector2(static_cast<float>(event.wheel.x),
                                                        static_cast<float>(event.wheel.y)) *
                                            kPixelsPerWheelStep});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            e.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                     : event.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                  : InputEvent::Type::TouchMove;
            // Finger positions are 0..1 of the window; ids are small numbers from 0 on most
            // devices and are passed as they come.
            e.id = static_cast<int>(event.tfinger.fingerId);
            // The bars are taken as equal on both sides, so the drawable is the area plus twice
            // its offset. With width 1600, x 160 and 2 pixels per window unit, a finger at 0.5 is
            // pixel 960 or window unit 480, and ToScreen gives 480 * 2 - 160 = 800, the middle of
            // the screen.
            const float unitsX = area_.width + 2 * area_.x;
            const float unitsY = area_.height + 2 * area_.y;
            e.position = area_.ToScreen(event.tfinger.x * unitsX / area_.pixelsPerWindowUnit,
                                        event.tfinger.y * unitsY / area_.pixelsPerWindowUnit);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Editing keys are queued ahead of the repeat check below, so a held Backspace goes on
            // deleting while the game sees a single press.
            if (event.type == SDL_KEYDOWN) {
                switch (event.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        editKeys_.push_back(engine::EditKey::Backspace);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        editKeys_.push_back(engine::EditKey::Submit);
                        break;
                    case SDLK_ESCAPE:
                        // The field's cancel, not also the back key: the press and its
                        // release stay from the game's keys.
                        if (!event.key.repeat &&
                            engine::EventSystem::Current().ConsumesKey(KeyCode::Escape)) {
                            editKeys_.push_back(engine::EditKey::Cancel);
                            escapeConsumed_ = true;
                        }
                        // Repeats do not ask the event system again: they follow what the first
                        // press decided, so a field selected while Escape is held cannot take it
                        // halfway.
                        if (escapeConsumed_)
                            return true;
                        // No field claimed the key, so the UI gets its cancel and the game gets
                        // Escape as well.
                        editKeys_.push_back(engine::EditKey::Cancel);
                        break;
                    default:
                        break;
                }
            }
            // The release is held back with its press, or the game would see Escape go up without
            // having gone down. Clearing the flag lets the next press be judged afresh.
            if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_ESCAPE && escapeConsumed_) {
                escapeConsumed_ = false;
                return true;
            }
            if (event.key.repeat)
                return true;
            e.key = ToKeyCode(event.key.keysym.sym);
            if (e.key == KeyCode::None)
                return true;
            e.type =
                event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            break;
        }
        case SDL_TEXTINPUT:
            // SDL delivers text in UTF-8 pieces; several in one frame join into one string.
            typed_ += event.text.text;
            return true;
        default:
            return false;
    }
    pending_.push_back(e);
    return true;
}

// Appends in order of arrival, keeping what the caller already has in the list, and empties the
// queue so each event is handed over once.
void SdlInput::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

// Text goes before editing keys, so letters typed in the same frame as Return are delivered before
// the submit. Each list is cleared after delivery, or the next update would repeat it.
void SdlInput::DeliverUiInput() {
    engine::EventSystem& events = engine::EventSystem::Current();
    for (const Scroll& s : scrolls_)
        events.ProcessScroll(engine::EventSystem::MousePointerId, s.position, s.delta);
    scrolls_.clear();
    if (!typed_.empty())
        events.ProcessTextInput(typed_);
    typed_.clear();
    for (engine::EditKey key : editKeys_)
        events.ProcessEditKey(key);
    editKeys_.clear();
}

}  // namespace frontend
