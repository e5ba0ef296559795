// Drags and touch queries from scripted touches: the static drag events, the skip over the
// UI, the finger watch of the touch queries, and handlers left by destroyed owners.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TouchFixture.h"
#include "core/GameEvents.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "match/input/DragProcessor.h"
#include "match/input/InputHelper.h"
#include "match/input/InputManager.h"

namespace match::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
using Journal = std::vector<std::string>;

std::string At(const char* what, const Vector3& p) {
    return std::string(what) + "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) +
           ")";
}

// Writes every drag event it hears into a journal.
class DragRecorder : public engine::Component {
public:
    Journal* journal = nullptr;
    void OnStart(const Vector3& p) { journal->push_back(At("start", p)); }
    void OnDragging(const Vector3& p) { journal->push_back(At("drag", p)); }
    void OnEnd(const Vector3& p) { journal->push_back(At("end", p)); }
    DragEvent::Handler StartHandler() { return {this, &DragRecorder::OnStart}; }
    DragEvent::Handler DraggingHandler() { return {this, &DragRecorder::OnDragging}; }
    DragEvent::Handler EndHandler() { return {this, &DragRecorder::OnEnd}; }
};

class DragProcessorTest : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        drags = &engine::GameObject::Create("Input").AddComponent<InputManager>();
        recorder = Recorder("Recorder");
    }
    DragRecorder* Recorder(const std::string& name) {
        auto& r = engine::GameObject::Create(name).AddComponent<DragRecorder>();
        r.journal = &journal;
        InputManager::DetachEvent(r.StartHandler(), r.DraggingHandler(), r.EndHandler());
        return &r;
    }

    InputManager* drags = nullptr;
    DragRecorder* recorder = nullptr;
    Journal journal;
};

// A drag starts with the touch, follows it while it is listed (the lift frame included) and
// ends on the first frame without a touch, at the last position.
TEST_F(DragProcessorTest, DragFollowsTheTouchAndEndsAFrameAfterTheLift) {
    Down(0, {100, 200});
    EXPECT_EQ(journal, Journal{"start(100,200)"});
    EXPECT_EQ(DragProcessor::DragStartPos(), Vector3(100, 200, 0));
    Move(0, {150, 220});
    Up(0, {160, 230});
    EXPECT_TRUE(drags->is_dragging);
    Frame();
    Frame();
    EXPECT_EQ(journal,
              (Journal{"start(100,200)", "drag(150,220)", "drag(160,230)", "end(160,230)"}));
    EXPECT_FALSE(drags->is_dragging);
    EXPECT_EQ(DragProcessor::DragStartPos(), Vector3::Zero());
}

// A touch that begins alone over the UI starts no drag, neither then nor while it moves,
// unless the pointer test is turned off; a stopped processor raises nothing.
TEST_F(DragProcessorTest, TouchesBeginningOverTheUiAndStoppedEventsStartNothing) {
    engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = engine::GameObject::CreateUI("Panel");
    panel.GetTransform().SetParent(&canvas.GetTransform(), false);
    panel.GetRectTransform()->SetSizeDelta({200, 200});
    panel.AddComponent<engine::Image>();
    const Vector2 overUi{375, 812};  // the screen's centre
    Frame();
    ASSERT_TRUE(engine::EventSystem::Current().IsPointerOverUI(overUi));

    struct Row {
        const char* name;
        Vector2 at;
        bool ignorePointOver, stop;
        Journal events;
    };
    const Row rows[] = {
        {"over the UI", overUi, false, false, {}},
        {"over the UI, pointer test off",
         overUi,
         true,
         false,
         {"start(375,812)", "drag(385,812)", "drag(385,812)", "end(385,812)"}},
        {"beside the UI",
         {100, 100},
         false,
         false,
         {"start(100,100)", "drag(110,100)", "drag(110,100)", "end(110,100)"}},
        {"stopped", {100, 100}, false, true, {}},
    };
    for (const Row& row : rows) {
        journal.clear();
        DragProcessor::IsIgnorePointOver() = row.ignorePointOver;
        DragProcessor::IsStopEvent() = row.stop;
        Down(0, row.at);
        Move(0, row.at + Vector2(10, 0));
        Up(0, row.at + Vector2(10, 0));
        Frame();
        EXPECT_EQ(journal, row.events) << row.name;
    }
}

// ForceDragging without a touch starts at zero, and the next frame ends it there.
TEST_F(DragProcessorTest, ForcedDragWithoutATouchStartsAtZero) {
    InputManager* manager = InputManager::Instance();
    ASSERT_EQ(manager, drags);
    manager->ForceDragging();
    EXPECT_TRUE(drags->is_dragging);
    Frame();
    EXPECT_EQ(journal, (Journal{"start(0,0)", "end(0,0)"}));
}

// UnDetachEvent removes the handlers by value; a destroyed owner's handlers are dropped from
// the static events, which outlive it.
TEST_F(DragProcessorTest, HandlersGoWithUnsubscribeAndWithTheirOwner) {
    DragRecorder* second = Recorder("Second");
    EXPECT_EQ(DragProcessor::OnDragStart().Count(), 2u);
    engine::Lifecycle::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(DragProcessor::OnDragStart().Count(), 1u);
    EXPECT_EQ(DragProcessor::OnDragging().Count(), 1u);
    EXPECT_EQ(DragProcessor::OnDragEnd().Count(), 1u);
    Down(0, {100, 200});
    EXPECT_EQ(journal, Journal{"start(100,200)"}) << "only the live recorder hears it";

    InputManager::UnDetachEvent(recorder->StartHandler(), recorder->DraggingHandler(),
                                recorder->EndHandler());
    EXPECT_EQ(DragProcessor::OnDragging().Count(), 0u);
    Move(0, {120, 200});
    EXPECT_EQ(journal.size(), 1u);

    engine::Lifecycle::DestroyImmediate(drags->GetGameObject());
    EXPECT_EQ(InputManager::Instance(), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Info, "Can not find InputManager instance"));
}

// A stopped processor, its start position and its handlers belong to one engine: a fresh
// engine (a new run) reads touches again with no handler left over.
TEST_F(DragProcessorTest, AFreshEngineStartsWithoutTheFlagsAndHandlersOfTheLastOne) {
    DragProcessor::IsStopEvent() = true;
    DragProcessor::IsIgnorePointOver() = true;
    DragProcessor::OnDragStart().Add([](const Vector3&) {});
    DragProcessor::DragStartPos() = Vector3(5, 6, 0);
    engine::Engine::Reset();

    EXPECT_FALSE(DragProcessor::IsStopEvent());
    EXPECT_FALSE(DragProcessor::IsIgnorePointOver());
    EXPECT_EQ(DragProcessor::OnDragStart().Count(), 0u);
    EXPECT_EQ(DragProcessor::DragStartPos(), Vector3::Zero());
    input = &engine::Input::UseScriptedInput();
    drags = &engine::GameObject::Create("Input").AddComponent<InputManager>();
    recorder = Recorder("Recorder");
    Down(0, {100, 200});
    EXPECT_EQ(journal, Journal{"start(100,200)"});
}

// ---- Touch queries ----

class InputHelperTest : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        listener = &engine::GameObject::Create("Listener").AddComponent<FingerListener>();
        bus->AddListener<core::TouchFingerChangeEvent>({listener, &FingerListener::OnChange});
    }
    class FingerListener : public engine::Component {
    public:
        Journal heard;
        void OnChange(const core::TouchFingerChangeEvent& e) {
            heard.push_back(At("finger", e.pos));
        }
    };
    FingerListener* listener = nullptr;
};

// Reading the touches announces each new first finger; a frame without touches forgets it.
TEST_F(InputHelperTest, ANewFirstFingerIsAnnounced) {
    struct Row {
        const char* name;
        std::function<void(engine::ScriptedFrame&)> events;
        bool pressed;
        int finger;
        Journal heard;  // since the previous row
    };
    const Row rows[] = {
        {"finger 3 down",
         [](auto& f) {
             f.TouchDown(3, {10, 20});
         },
         true,
         3,
         {"finger(10,20)"}},
        {"finger 3 moves",
         [](auto& f) {
             f.TouchMove(3, {15, 20});
         },
         true,
         3,
         {}},
        {"finger 5 down",
         [](auto& f) {
             f.TouchDown(5, {300, 40});
         },
         true,
         3,
         {}},
        {"finger 3 lifts",
         [](auto& f) {
             f.TouchUp(3, {15, 20});
         },
         true,
         3,
         {}},
        {"finger 5 is first", [](auto&) {}, true, 5, {"finger(300,40)"}},
        {"finger 5 lifts",
         [](auto& f) {
             f.TouchUp(5, {300, 40});
         },
         true,
         5,
         {}},
        {"no touch", [](auto&) {}, false, -1, {}},
        {"finger 5 again",
         [](auto& f) {
             f.TouchDown(5, {50, 60});
         },
         true,
         5,
         {"finger(50,60)"}},
    };
    EXPECT_EQ(InputHelper::fingerID(), -1);
    EXPECT_EQ(InputHelper::curTouches().size(), 11u);
    for (const Row& row : rows) {
        listener->heard.clear();
        row.events(input->Frame(0));
        Frame();
        EXPECT_EQ(InputHelper::IsPress(), row.pressed) << row.name;
        EXPECT_EQ(InputHelper::isPress(), row.pressed) << row.name;
        EXPECT_EQ(InputHelper::fingerID(), row.finger) << row.name;
        EXPECT_EQ(listener->heard, row.heard) << row.name;
    }
}

// The first touch's fields, the began / ended edges, and the stand-ins with no touch: zero
// positions, the frame time, and a delta ratio of 1 (also for a touch whose delta time is 0).
TEST_F(InputHelperTest, QueriesReadTheFirstTouch) {
    EXPECT_EQ(InputHelper::TouchPos(), Vector2::Zero());
    EXPECT_FLOAT_EQ(InputHelper::TouchDeltaTime(), static_cast<float>(engine::Time::DeltaTime()));
    EXPECT_EQ(InputHelper::TouchDeltaRev(), 1.0f);
    EXPECT_TRUE(InputHelper::TouchPosArray().empty());

    Down(0, {75, 406});
    EXPECT_TRUE(InputHelper::IsPressed());
    EXPECT_FALSE(InputHelper::IsUped());
    ASSERT_EQ(InputHelper::Touches().front().deltaTime, 0.0f);
    EXPECT_EQ(InputHelper::TouchDeltaRev(), 1.0f);
    EXPECT_EQ(InputHelper::TouchPos(), Vector2(75, 406));
    EXPECT_EQ(InputHelper::TouchPos01(), Vector2(0.1f, 0.25f));
    Down(1, {200, 300});
    EXPECT_EQ(InputHelper::TouchPosArray(), (std::vector<Vector2>{{75, 406}, {200, 300}}));
    Up(0, {75, 406});
    EXPECT_TRUE(InputHelper::IsUped());
    EXPECT_FALSE(InputHelper::IsPressed());

    input->Frame(0).KeyDown(engine::KeyCode::Escape);
    Frame();
    EXPECT_TRUE(InputHelper::IsPressedBackButton());
    Frame();
    EXPECT_FALSE(InputHelper::IsPressedBackButton());
}

}  // namespace
}  // namespace match::testing
