#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/system/Screen.h"
#include "match/input/DragProcessor.h"

namespace match::testing {

// Runs a callback late in every frame, after the components that read the input.
class LateProbe : public engine::Component {
public:
    std::function<void()> onLate;
    void LateUpdate() override {
        if (onLate)
            onLate();
    }
};

// A fresh engine with scripted touches, a game-event bus, a screen without a dpi and empty
// static drag events; a finger goes down, moves or lifts in one frame of 1/30 s.
class TouchFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::ResetForTests();
        DragProcessor::ClearAll();
        DragProcessor::IsIgnorePointOver() = false;
        DragProcessor::IsStopEvent() = false;
        input = &engine::Input::UseScriptedInput();
        bus = &engine::GameObject::Create("EventManager").AddComponent<core::EventManager>();
    }
    void TearDown() override {
        DragProcessor::ClearAll();
        DragProcessor::IsIgnorePointOver() = false;
        DragProcessor::IsStopEvent() = false;
        engine::Screen::ResetForTests();
        EngineFixture::TearDown();
    }

    void Down(int finger, engine::Vector2 at, double seconds = kFrame) {
        input->Frame(0).TouchDown(finger, at);
        Frame(seconds);
    }
    void Move(int finger, engine::Vector2 at, double seconds = kFrame) {
        input->Frame(0).TouchMove(finger, at);
        Frame(seconds);
    }
    void Up(int finger, engine::Vector2 at, double seconds = kFrame) {
        input->Frame(0).TouchUp(finger, at);
        Frame(seconds);
    }

    bool Logged(engine::LogType type, const std::string& text) const {
        return log_.Contains(type, text);
    }

    static constexpr double kFrame = 1.0 / 30.0;
    engine::ScriptedInput* input = nullptr;
    core::EventManager* bus = nullptr;
};

}  // namespace match::testing
