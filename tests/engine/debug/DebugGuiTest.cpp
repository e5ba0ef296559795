/*
 * Runs OnGUI components through whole frames and checks the calls recorded by the headless GUI
 * backend. A test puts a component on an object, may queue typed text, button presses or a window
 * drag, runs Frame(), then reads Lines() or Calls(). Input has to be queued before the frame that
 * should use it. Drawing also needs the engine's front end flag, which the fixture turns on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/EngineFixture.h"
#include "engine/debug/DebugGui.h"
#include "engine/debug/HeadlessDebugGui.h"
#include "engine/system/Screen.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A clipboard tool window: a text field with a fixed-width label, and two buttons.
class ClipboardWindow : public Component {
public:
    int windowId = 7;
    Rect windowRect{10, 10, 500, 500};
    std::string content = "abc";
    std::string clipboard;

    void OnGUI() override {
        // Window returns the rectangle after any drag. Storing it keeps the new place; otherwise
        // the next pass would put the window back.
        windowRect = DebugGui::Window(windowId, windowRect, "System Utility Debug", [&] {
            {
                // This row closes at the end of its scope, while the next one uses explicit calls.
                // Both record the same Row and EndRow lines.
                DebugGui::Row row;
                DebugGui::Label("Content", 100);
                DebugGui::TextField(content);
            }
            DebugGui::BeginRow();
            DebugGui::Label("Clipboard", 100);
            // Buttons act during the pass, after the text field has run, so Copy takes text
            // entered in the same frame.
            if (DebugGui::Button("Copy"))
                clipboard = content;
            if (DebugGui::Button("Paste"))
                content = clipboard;
            DebugGui::EndRow();
        });
        // Drawn outside the window, so this call is recorded with window -1.
        DebugGui::Label(Rect(static_cast<float>(Screen::Width() / 2), 0, 100, 100), "FPS: 62.5");
    }
};

class DebugGuiTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // With no backend set, Headless() still has to return one that records.
        DebugGui::SetBackend(nullptr);
        gui_ = DebugGui::Headless();
        ASSERT_NE(gui_, nullptr);
        Engine::Get().SetHasFrontEnd(true);
    }
    void TearDown() override {
        DebugGui::SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    // Not owned by the fixture.
    HeadlessDebugGui* gui_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(DebugGuiTest, RecordsTheWindowOfEachPass) {
    GameObject::Create("Tools").AddComponent<ClipboardWindow>();
    Frame();
    Frame();  // each frame's pass replaces the last one's
    EXPECT_EQ(gui_->Lines(),
              (Lines{"Window 7 \"System Utility Debug\" (10, 10, 500, 500)", "Row",
                     "Label \"Content\" w100", "TextField \"abc\"", "EndRow", "Row",
                     "Label \"Clipboard\" w100", "Button \"Copy\"", "Button \"Paste\"", "EndRow",
                     "EndWindow", "Label \"FPS: 62.5\" at (375, 0, 100, 100)"}));
    // Call 3 is the text field inside window 7; the last call is the FPS label.
    EXPECT_EQ(gui_->Calls()[3].window, 7);
    EXPECT_EQ(gui_->Calls().back().window, -1);
}

TEST_F(DebugGuiTest, NothingIsDrawnWithoutAFrontEnd) {
    Engine::Get().SetHasFrontEnd(false);
    GameObject::Create("Tools").AddComponent<ClipboardWindow>();
    Frame();
    EXPECT_TRUE(gui_->Calls().empty());
}

TEST_F(DebugGuiTest, FedInputReachesTheWidgetsOnce) {
    auto& tool = GameObject::Create("Tools").AddComponent<ClipboardWindow>();
    // Addresses the window's only text field, given as 0.
    gui_->EnterText(7, 0, "hello");
    gui_->PressButton("Copy", 7);
    gui_->PressButton("Paste", 99);  // another window: never matches
    gui_->DragWindow(7, {40, 60});
    Frame();
    EXPECT_EQ(tool.content, "hello");
    // The clipboard holds "hello" rather than "abc", because the field changed before Copy ran.
    EXPECT_EQ(tool.clipboard, "hello");
    EXPECT_EQ(tool.windowRect, Rect(40, 60, 500, 500));
    const Lines lines = gui_->Lines();
    EXPECT_EQ(lines[0], "Window 7 \"System Utility Debug\" (40, 60, 500, 500)");
    EXPECT_EQ(lines[3], "TextField \"hello\" changed");
    EXPECT_EQ(lines[7], "Button \"Copy\" clicked");
    EXPECT_EQ(lines[8], "Button \"Paste\"");

    tool.content = "edited";
    // Given without a window id, this press reaches Paste in window 7 and puts the clipboard text
    // back over "edited".
    gui_->PressButton("Paste");
    Frame();
    EXPECT_EQ(tool.content, "hello");
    // The first frame used up the Copy press and the drag, so neither happens again.
    EXPECT_EQ(gui_->Lines()[7], "Button \"Copy\"");
    EXPECT_EQ(tool.windowRect, Rect(40, 60, 500, 500));
}

// Variant 0 makes unbalanced and nested calls; any other value throws while a row is open.
class MisusedGui : public Component {
public:
    int variant = 0;
    void OnGUI() override {
        if (variant == 0) {
            DebugGui::EndRow();
            DebugGui::Window(1, Rect(0, 0, 10, 10), "Outer", [] {
                DebugGui::Window(2, Rect(0, 0, 5, 5), "Inner", [] { DebugGui::Label("lost"); });
                DebugGui::BeginRow();
                DebugGui::BeginRow();
                DebugGui::Label("kept");
            });
        } else {
            DebugGui::Window(3, Rect(0, 0, 10, 10), "Throws", [] {
                DebugGui::BeginRow();
                throw std::runtime_error("broken tool");
            });
        }
    }
};

TEST_F(DebugGuiTest, MisuseIsLoggedAndTheCallsStayBalanced) {
    auto& misuse = GameObject::Create("Bad").AddComponent<MisusedGui>();
    Frame();
    // The stray EndRow, the inner window with its body and the second BeginRow leave no trace. The
    // row left open is closed before its window ends.
    EXPECT_EQ(gui_->Lines(), (Lines{"Window 1 \"Outer\" (0, 0, 10, 10)", "Row", "Label \"kept\"",
                                    "EndRow", "EndWindow"}));
    EXPECT_TRUE(log_.Contains(LogType::Error, "EndRow without BeginRow"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "\"Inner\" was opened inside another window"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "rows cannot be nested"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "row was left open in window \"Outer\""));

    // The exception still closes the row and then the window, and it ends up in the log instead of
    // leaving Frame().
    misuse.variant = 1;
    Frame();
    EXPECT_EQ(gui_->Lines(),
              (Lines{"Window 3 \"Throws\" (0, 0, 10, 10)", "Row", "EndRow", "EndWindow"}));
    EXPECT_TRUE(log_.Contains(LogType::Exception, "broken tool"));
    // The next window starts clean.
    misuse.variant = 0;
    // Variant 0 logs errors of its own, so the check looks only for the message about a row left
    // over from before the window.
    log_.Clear();
    Frame();
    EXPECT_FALSE(log_.Contains(LogType::Error, "a row was left open before window"));
}

}  // namespace
