#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Utils.h"
#include "engine/system/Device.h"
#include "engine/system/Screen.h"
#include "engine/time/Time.h"
#include "ui/UiTestSupport.h"

namespace fxtest {

// The UI shell's fixture, with the screen, the time scale and the vibration setting put
// back after each test.
class FxFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Device::ClearVibrationLog();
    }
    void TearDown() override {
        engine::Screen::SetResolution(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
        engine::Time::SetTimeScale(1);
        core::Utils::SetVibrationSettingHook({});
        engine::Device::ClearVibrationLog();
        UiFixture::TearDown();
    }

    // Assets written by the test (WriteAsset) instead of the shipped ones.
    void UseOwnAssets() { engine::Paths::SetAssetsPath(assets_.Path()); }

    bool Logged(engine::LogType type, const std::string& text) const {
        return log_.Contains(type, text);
    }
};

}  // namespace fxtest
