#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "binding/BindableVantik.h"
#include "binding/commands/RelayCommand.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "ui/backkey/GameMenuCloseManager.h"
#include "ui/backkey/MenuPanelItem.h"

namespace {

using engine::GameObject;
using engine::LogType;
using ui::MenuPanelItem;
using ui::MessageBoxManager;
using ui::ScreenManagerEx;

// A screen's view model with a close command that counts its runs.
class ClosingScreen : public binding::BindableVantik {
public:
    DECLARE_PROPERTIES(ClosingScreen, binding::BindableVantik) {
        CORE_READONLY_PROPERTY(CloseCommand);
    }

public:
    int runs = 0;
    std::shared_ptr<binding::ICommand> closeCommand =
        std::make_shared<binding::RelayCommand>([this] { ++runs; });
    const std::shared_ptr<binding::ICommand>& CloseCommand() const { return closeCommand; }
};

class BackKeyTest : public uitest::UiFixture {
protected:
    // A panel whose menu item reacts (or not) and runs its view model's close command.
    GameObject& ExitPanel(const std::string& name, bool support, bool withCommand = true) {
        GameObject& panel = Panel(name, canvas_);
        auto& context = panel.AddComponent<binding::DataContext>();
        auto& vm = panel.AddComponent<ClosingScreen>();
        context.SetSource(core::ObjectHandle(&vm));
        auto& item = panel.AddComponent<MenuPanelItem>();
        item.supportPhysicExit = support;
        item.exitCommandPath = withCommand ? "CloseCommand" : "";
        return panel;
    }
    static int Runs(GameObject& panel) { return panel.GetComponent<ClosingScreen>()->runs; }

    // The home screen "MainMenu", a screen "Shop" with two reacting panels and a
    // non-reacting one, a "Plain" screen, and two boxes: one reacting, one not.
    void Build() {
        home_ = &Panel("MainMenu", canvas_, false);
        shopA_ = &ExitPanel("ShopA", true);
        shopB_ = &ExitPanel("ShopB", true);
        mute_ = &ExitPanel("Mute", false);
        bare_ = &ExitPanel("Bare", true, false);
        plain_ = &Panel("PlainPanel", canvas_, false);
        box_ = &ExitPanel("Box", true);
        box_->AddComponent<binding::DataContext>();  // the registry's own context comes first
        deaf_ = &BoxPanel("DeafBox", canvas_);
        screens_ = &Screens(
            {home_, shopA_, shopB_, mute_, bare_, plain_, box_, deaf_},
            {State("MainMenu", {home_}), State("Shop", {shopA_, shopB_, mute_}),
             State("Lonely", {home_, shopB_}), State("Bare", {bare_}), State("Plain", {plain_})},
            "MainMenu");
        boxes_ = &Boxes({deaf_});
        Frame();  // the menu items bind their commands
    }

    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &GameObject::CreateUI("Canvas");
    }

    GameObject* canvas_ = nullptr;
    GameObject *home_, *shopA_, *shopB_, *mute_, *bare_, *plain_, *box_, *deaf_;
    ScreenManagerEx* screens_ = nullptr;
    MessageBoxManager* boxes_ = nullptr;
};

TEST_F(BackKeyTest, TheScreenStepRunsTheBackMostReactingPanelOrPopsOrDoesNothing) {
    Build();
    // One state on the stack: nothing.
    EXPECT_FALSE(screens_->PhysicExitCurrentMenu());

    screens_->PushState("Shop");
    Frame();  // the shown panels bind their commands
    ASSERT_EQ(screens_->OpenList().front()->panel.Get(), shopA_);
    EXPECT_TRUE(screens_->OnExecutePhysicExit());
    EXPECT_EQ(Runs(*shopA_), 1);
    EXPECT_EQ(Runs(*shopB_), 0);
    EXPECT_EQ(screens_->GetPeekStateName(), "Shop");

    // Lists a reacting panel that is not open (ShopB closes), with no other open one: pops.
    screens_->PushState("Lonely");
    screens_->ClosePanel("ShopB");
    EXPECT_TRUE(screens_->OnExecutePhysicExit());
    EXPECT_EQ(screens_->GetPeekStateName(), "Shop");

    // A reacting panel without a bound command: nothing runs, nothing pops.
    screens_->PushState("Bare");
    Frame();
    EXPECT_TRUE(screens_->OnExecutePhysicExit());
    EXPECT_EQ(screens_->GetPeekStateName(), "Bare");

    // No reacting panel in the state: the screen ignores the key.
    screens_->PushState("Plain");
    EXPECT_FALSE(screens_->OnExecutePhysicExit());
    EXPECT_EQ(screens_->GetPeekStateName(), "Plain");

    screens_->PushState("Q");
    EXPECT_FALSE(screens_->PhysicExitCurrentMenu());
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid state name Q"));
}

TEST_F(BackKeyTest, TheBoxStepAnswersZeroOneOrTwoAndStopsTheScreenStep) {
    Build();
    screens_->PushState("Shop");
    EXPECT_EQ(boxes_->PhysicExitCurrentMessageBox(), MessageBoxManager::NoBoxOpen);

    // A box that ignores the key: nothing at all, although the screen would react.
    boxes_->Open("DeafBox");
    EXPECT_EQ(boxes_->PhysicExitCurrentMessageBox(), MessageBoxManager::BoxIgnoresBack);
    EXPECT_FALSE(screens_->OnExecutePhysicExit());
    EXPECT_EQ(Runs(*shopA_), 0);
    boxes_->Close("DeafBox", true);

    log_.Clear();
    EXPECT_FALSE(boxes_->CheckMessageBoxSupportPhysicExit("Nope"));
    EXPECT_FALSE(boxes_->TryDoPhysicExit("Nope"));
    EXPECT_EQ(log_.Count(LogType::Error), 2u);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Invalid message box name Nope"));
}

TEST_F(BackKeyTest, AReactingBoxRunsItsCommand) {
    GameObject& home = Panel("MainMenu", canvas_, false);
    GameObject& box = Panel("Ask", canvas_);
    auto& context = box.AddComponent<binding::DataContext>();
    // The command lives on a child context, since the registry sets the panel's own source.
    GameObject& inner = GameObject::CreateUI("Inner");
    inner.GetTransform().SetParent(&box.GetTransform(), false);
    auto& innerContext = inner.AddComponent<binding::DataContext>();
    auto& vm = inner.AddComponent<ClosingScreen>();
    innerContext.SetSource(core::ObjectHandle(&vm));
    auto& item = box.AddComponent<MenuPanelItem>();
    item.supportPhysicExit = true;
    item.exitCommandPath = "CloseCommand";
    item.contextPoint = &inner.GetTransform();
    ScreenManagerEx& screens = Screens({&home, &box}, {State("MainMenu", {&home})}, "MainMenu");
    MessageBoxManager& boxes = Boxes({&box});
    boxes.Open("Ask");
    Frame();
    EXPECT_EQ(boxes.PhysicExitCurrentMessageBox(), MessageBoxManager::BoxHandled);
    EXPECT_EQ(vm.runs, 1);
    (void)context;
    (void)screens;
}

TEST_F(BackKeyTest, AMenuItemWithoutAContextLogsAndHasNoCommand) {
    GameObject& lone = GameObject::CreateUI("Lone");
    auto& item = lone.AddComponent<MenuPanelItem>();
    item.supportPhysicExit = true;
    item.exitCommandPath = "CloseCommand";
    Frame();
    EXPECT_TRUE(log_.Contains(LogType::Error, "Failed to find DataContext"));
    item.OnPhysicExit();  // nothing to run
    EXPECT_EQ(item.Command(), nullptr);
}

TEST_F(BackKeyTest, TheWatcherAsksForTheQuitBoxOnlyOnTheHomeScreenWithNoBox) {
    Build();
    int quitBoxes = 0;
    ui::UiShellHooks::SetQuitBoxHook([&] { ++quitBoxes; });
    GameObject::Create("Watcher").AddComponent<ui::GameMenuCloseManager>();
    auto& input = engine::Input::UseScriptedInput();
    auto back = [&] {
        input.Press(engine::KeyCode::Escape);
        Frame();
        Frame();
    };

    back();
    EXPECT_EQ(quitBoxes, 1);

    // A box that a switch closed still counts as open: the box step runs instead.
    boxes_->Open("DeafBox");
    screens_->PushState("MainMenu");
    ASSERT_FALSE(deaf_->ActiveSelf());
    ASSERT_EQ(boxes_->CurrentOpenMSG(), "DeafBox");
    back();
    EXPECT_EQ(quitBoxes, 1);
    boxes_->Close("DeafBox", true);

    // Away from home the screens handle it.
    screens_->PushState("Shop");
    Frame();
    back();
    EXPECT_EQ(quitBoxes, 1);
    EXPECT_EQ(Runs(*shopA_), 1);
}

}  // namespace
