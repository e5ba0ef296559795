/*
 * Counts updates over a short span of real time, divides to get a rate, and draws it through the
 * debug GUI.
 */
#include "ui/debug/FPSDisplay.h"

#include <cmath>

#include "core/Format.h"
#include "engine/debug/DebugGui.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Screen.h"
#include "engine/time/Time.h"

namespace ui {

std::string FPSDisplay::Label() const {
    return core::Format("FPS: {0}", static_cast<int>(std::lround(m_FPS)));
}

void FPSDisplay::Awake() {
    engine::SceneManager::Get().DontDestroyOnLoad(GetGameObject());
}

void FPSDisplay::Start() {
    // Counting starts from here, so time spent before Start does not lower the first rate.
    m_LastUpdateShowTime = engine::Time::RealtimeSinceStartup();
}

void FPSDisplay::Update() {
    ++m_FrameUpdate;
    const double now = engine::Time::RealtimeSinceStartup();
    const double elapsed = now - m_LastUpdateShowTime;
    // At 500 frames a second, 5 frames in 0.01 s give 500; at 60, each frame outlasts the interval
    // and is measured alone.
    if (elapsed >= m_UpdateShowDeltaTime) {
        m_FPS = static_cast<float>(m_FrameUpdate / elapsed);
        m_FrameUpdate = 0;
        m_LastUpdateShowTime = now;
    }
}

void FPSDisplay::OnGUI() {
    const float x = static_cast<float>(engine::Screen::Width() / 2);
    engine::DebugGui::Label(engine::Rect(x, 0, 100, 100), Label());
}

}  // namespace ui
