#pragma once

#include <string>

#include "engine/object/Component.h"

namespace ui {

// A developer aid: shows the measured frame rate as a label at the top of the screen, on
// real time (a paused game clock keeps it measuring). Its object survives scene loads.
class FPSDisplay : public engine::Component {
public:
    float FPS() const { return m_FPS; }
    // "FPS: " and the rate in whole frames a second.
    std::string Label() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    // Seconds of real time since start-up, kept as double: a float loses the 0.01 s
    // interval after a few hours of running.
    double m_LastUpdateShowTime = 0;
    double m_UpdateShowDeltaTime = 0.01;
    int m_FrameUpdate = 0;
    float m_FPS = 0;
};

}  // namespace ui
