#pragma once

#include "binding/BindingComponents.h"
#include "binding/BindingManager.h"
#include "core/CoreComponents.h"
#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelFittedCamera.h"
#include "engine/runtime/EngineSetup.h"
#include "engine/system/Screen.h"
#include "match/MatchComponents.h"

namespace match::testing {

// A fresh engine with the match's components on a 1000 x 800 screen, and the two cameras
// the overlays convert through.
class OverlayFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SetUpEngine();
        core::RegisterCoreComponents();
        binding::RegisterBindingComponents();
        RegisterMatchComponents();
        binding::BindingManager::ResetForTests();
        engine::Screen::SetResolution(1000, 800);
    }
    void TearDown() override {
        engine::Engine::Reset();
        binding::BindingManager::ResetForTests();
        engine::Screen::ResetForTests();
        EngineFixture::TearDown();
    }

    // A fresh engine for the next row of a table, keeping the registrations and the screen.
    static void RestartEngine() {
        engine::Engine::Reset();
        engine::SetUpEngine();
    }

    // A top-down match camera seeing world x to the right and z up, 20 x 16 units.
    static engine::Camera& MakeGameCamera() {
        engine::GameObject& go = engine::GameObject::Create("GameCamera");
        go.GetTransform().SetPosition({0, 10, 0});
        go.GetTransform().SetEulerAngles({90, 0, 0});
        engine::Camera& camera = go.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 8;
        return camera;
    }
    // The UI camera, fitted to the screen's pixels.
    static engine::Camera& MakeUiCamera() {
        engine::GameObject& go = engine::GameObject::Create("UICamera");
        go.GetTransform().SetPosition({0, 0, -100});
        engine::Camera& camera = go.AddComponent<engine::Camera>();
        go.AddComponent<engine::PixelFittedCamera>();
        return camera;
    }
};

}  // namespace match::testing
