/*
 * Checks two development helpers, one that saves a numbered screenshot when K is pressed and one
 * that measures and shows the frame rate. The screenshot tests need a frame before the folder can
 * be looked at, and then use PressK to feed scripted key input. The frame rate tests run frames of
 * a fixed length and compare the result with its inverse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/debug/DebugGui.h"
#include "engine/debug/HeadlessDebugGui.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Screen.h"
#include "engine/time/Time.h"
#include "ui/UiTestSupport.h"
#include "ui/debug/CaptureScreenshot.h"
#include "ui/debug/FPSDisplay.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using ui::CaptureScreenshot;
using ui::FPSDisplay;

class DevAidsTest : public uitest::UiFixture {
protected:
    CaptureScreenshot& Capturer(const std::string& path, const std::string& fileName) {
        auto& capture = GameObject::Create("DevAids").AddComponent<CaptureScreenshot>();
        capture.path = path;
        capture.fileName = fileName;
        return capture;
    }

    void PressK() {
        // Down and up get a frame each, so the press is seen and the key is free again before the
        // next call.
        Input::UseScriptedInput().Frame(0).KeyDown(KeyCode::K);
        Frame();
        Input::UseScriptedInput().Frame(0).KeyUp(KeyCode::K);
        Frame();
    }
};

TEST_F(DevAidsTest, APressSkipsTheNumbersTakenAndWritesTheNextOne) {
    CaptureScreenshot& capture = Capturer("shots", "Screenshot");
    Frame();
    const fs::path folder = data_.Path() / "shots";  // relative: under the data folder
    // The folder is there after the first frame, without a press, so the test can put its own
    // files in it.
    ASSERT_TRUE(fs::is_directory(folder));
    for (const char* taken : {"Screenshot-0.png", "Screenshot-1.png"})
        std::ofstream(folder / taken) << "taken";
    // The count starts at 0 and files 0 and 1 exist, so 2 is written and fileNo moves on to 3.
    PressK();
    EXPECT_TRUE(fs::exists(folder / "Screenshot-2.png"));
    EXPECT_EQ(capture.fileNo, 3);
    // Reading the file back shows that a taken number is passed over and not overwritten.
    std::ifstream kept(folder / "Screenshot-0.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "taken");
    PressK();
    EXPECT_TRUE(fs::exists(folder / "Screenshot-3.png"));
    EXPECT_EQ(capture.fileNo, 4);
}

TEST_F(DevAidsTest, FileNamesLoseTheirLastExtensionAndAnEmptyPathHasADefault) {
    struct Case {
        const char* fileName;
        const char* cut;
    };
    for (const Case& c : {Case{"a.b.c", "a.b"}, Case{"shot.png", "shot"}, Case{"plain", "plain"}}) {
        SCOPED_TRACE(c.fileName);
        CaptureScreenshot& capture = Capturer("", c.fileName);
        Frame();
        // Only the part from the last dot is cut; the number and .png are added when a shot is
        // saved.
        EXPECT_EQ(capture.fileName, c.cut);
        EXPECT_EQ(capture.path, "Assets/Screenshots");
        EXPECT_TRUE(fs::is_directory(data_.Path() / "Assets/Screenshots"));
        engine::Lifecycle::DestroyImmediate(capture.GetGameObject());
    }
}

TEST_F(DevAidsTest, WithoutAPressNothingIsWritten) {
    CaptureScreenshot& capture = Capturer("shots", "Screenshot");
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(capture.fileNo, 0);
    // is_empty throws if the folder is missing, so this also checks that it was made.
    EXPECT_TRUE(fs::is_empty(data_.Path() / "shots"));
}

TEST_F(DevAidsTest, SteadyFramesOf16MillisecondsShowFps63InWholeFramesAtTheTopMiddle) {
    engine::Engine::Get().SetHasFrontEnd(true);
    auto& fps = GameObject::Create("DevAids").AddComponent<FPSDisplay>();
    for (int i = 0; i < 10; ++i)
        Frame(0.016);
    // With equal frames any averaging gives the same 1 / 0.016 = 62.5.
    EXPECT_FLOAT_EQ(fps.FPS(), 62.5f);
    // The label's x of 375 below is half of this width, so another screen size should fail here
    // first.
    ASSERT_EQ(engine::Screen::Width(), 750);
    const auto& calls = engine::DebugGui::Headless()->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, engine::DebugGuiCallKind::LabelAt);
    EXPECT_EQ(calls[0].text, "FPS: 63");  // 62.5 measured, shown in whole frames
    EXPECT_EQ(calls[0].rect, engine::Rect(375, 0, 100, 100));
}

TEST_F(DevAidsTest, TheFrameRateSurvivesSceneLoadsAndRunsOnRealTime) {
    auto& fps = GameObject::Create("DevAids").AddComponent<FPSDisplay>();
    // An object in the kept scene is not unloaded with the others; its place there is checked
    // instead of loading a scene.
    EXPECT_EQ(&fps.GetGameObject().GetScene(), &engine::SceneManager::Get().KeptScene());
    // At scale 0 no scaled time passes, so 1 / 0.02 = 50 can only come from real time.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 5; ++i)
        Frame(0.02);
    EXPECT_FLOAT_EQ(fps.FPS(), 50.0f);
}

}  // namespace
