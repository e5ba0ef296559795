#include "engine/system/Screen.h"

#include <mutex>
#include <string>

#include "engine/system/Log.h"

namespace engine {

namespace {

struct ScreenState {
    std::mutex mutex;
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    int sleepTimeout = Screen::SystemSetting;
    float dpi = 0;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() {
    std::lock_guard lock(State().mutex);
    return State().width;
}

int Screen::Height() {
    std::lock_guard lock(State().mutex);
    return State().height;
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: refusing resolution " + std::to_string(width) + " x " +
                     std::to_string(height));
        return;
    }
    std::lock_guard lock(State().mutex);
    State().width = width;
    State().height = height;
}

float Screen::Dpi() {
    std::lock_guard lock(State().mutex);
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    if (!(dpi >= 0)) {
        Log::Warning("Screen: refusing dpi " + std::to_string(dpi));
        return;
    }
    std::lock_guard lock(State().mutex);
    State().dpi = dpi;
}

Rect Screen::SafeArea() {
    std::lock_guard lock(State().mutex);
    return Rect(0, 0, static_cast<float>(State().width), static_cast<float>(State().height));
}

int Screen::SleepTimeout() {
    std::lock_guard lock(State().mutex);
    return State().sleepTimeout;
}

void Screen::SetSleepTimeout(int timeout) {
    if (timeout < 0 && timeout != NeverSleep && timeout != SystemSetting) {
        Log::Warning("Screen: refusing sleep timeout " + std::to_string(timeout));
        return;
    }
    std::lock_guard lock(State().mutex);
    State().sleepTimeout = timeout;
}

void Screen::ResetForTests() {
    std::lock_guard lock(State().mutex);
    State().width = DefaultWidth;
    State().height = DefaultHeight;
    State().sleepTimeout = SystemSetting;
    State().dpi = 0;
}

}  // namespace engine
