#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The screen as the game sees it. Headless runs keep a phone-sized portrait default.
// All functions are safe to call from any thread.
class Screen {
public:
    static constexpr int DefaultWidth = 750;
    static constexpr int DefaultHeight = 1624;

    // Values for SetSleepTimeout besides a number of seconds.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int Width();
    static int Height();
    // Both must be positive; anything else is refused with a warning.
    static void SetResolution(int width, int height);

    // Dots per inch of the display; 0 when unknown (headless).
    static float Dpi();
    // Zero or positive; anything else is refused with a warning.
    static void SetDpi(float dpi);

    // The part of the screen not covered by notches or rounded corners, in pixels from the
    // bottom-left. Headless (and until a front end says otherwise) it is the whole screen.
    static Rect SafeArea();

    static int SleepTimeout();
    // Seconds (>= 0), NeverSleep or SystemSetting; anything else is refused with a warning.
    static void SetSleepTimeout(int timeout);

    // Back to 750 x 1624, no dpi and SystemSetting.
    static void ResetForTests();
};

}  // namespace engine
