#pragma once

#include <gtest/gtest.h>

#include <string>

#include "binding/BindingComponents.h"
#include "binding/BindingManager.h"
#include "core/CoreComponents.h"
#include "core/Utils.h"
#include "engine/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/EngineSetup.h"
#include "engine/system/Device.h"
#include "engine/system/Screen.h"
#include "engine/time/Time.h"
#include "platform/PlatformComponents.h"
#include "ui/UiShellComponents.h"

namespace fxtest {

// A fresh engine with empty assets of the test's own (WriteAsset), the UI shell's components
// registered, and the screen, time scale and vibration setting put back after each test.
class FxFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SetUpEngine();
        core::RegisterCoreComponents();
        binding::RegisterBindingComponents();
        platform::RegisterPlatformComponents();
        ui::RegisterUiShellComponents();
        binding::BindingManager::ResetForTests();
        engine::Device::ClearVibrationLog();
    }
    void TearDown() override {
        engine::Screen::SetResolution(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
        engine::Time::SetTimeScale(1);
        core::Utils::SetVibrationSettingHook({});
        engine::Device::ClearVibrationLog();
        EngineFixture::TearDown();
        binding::BindingManager::ResetForTests();
    }

    bool Logged(engine::LogType type, const std::string& text) const {
        return log_.Contains(type, text);
    }
};

}  // namespace fxtest
