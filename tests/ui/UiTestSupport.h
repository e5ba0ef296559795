#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "binding/BindingComponents.h"
#include "binding/BindingManager.h"
#include "binding/DataContext.h"
#include "core/CoreComponents.h"
#include "engine/EngineFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/EngineSetup.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "platform/PlatformComponents.h"
#include "platform/PlatformHooks.h"
#include "ui/UiShellComponents.h"
#include "ui/UiShellHooks.h"
#include "ui/localization/LocalizationComponents.h"
#include "ui/messagebox/MessageBoxManager.h"
#include "ui/screen/ScreenManagerEx.h"
#include "ui/sorting/CanvasSortingGroup.h"

namespace uitest {

// A fresh engine reading the shipped assets (the panel animations), with the UI shell's
// components registered and every hook and binding source reset per test.
class UiFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetAssetsPath(engine::Paths::ExecutableDir() / "assets");
        engine::SetUpEngine();
        core::RegisterCoreComponents();
        binding::RegisterBindingComponents();
        platform::RegisterPlatformComponents();
        ui::RegisterUiShellComponents();
        ui::RegisterLocalizationComponents();
        binding::BindingManager::ResetForTests();
        platform::PlatformHooks::ResetForTests();
        ui::UiShellHooks::ResetForTests();
    }
    void TearDown() override {
        ui::UiShellHooks::ResetForTests();
        platform::PlatformHooks::ResetForTests();
        EngineFixture::TearDown();
        binding::BindingManager::ResetForTests();
    }

    // A panel under `parent` (the root when none); optionally with a sorting group and the
    // shipped panel animator.
    engine::GameObject& Panel(const std::string& name, engine::GameObject* parent = nullptr,
                              bool sortingGroup = true, bool animated = false) {
        engine::GameObject& panel = engine::GameObject::CreateUI(name);
        if (parent)
            panel.GetTransform().SetParent(&parent->GetTransform(), false);
        if (sortingGroup)
            panel.AddComponent<ui::CanvasSortingGroup>();
        if (animated)
            panel.AddComponent<engine::Animator>().SetController(
                engine::Assets::Load<engine::AnimatorController>("Animations/Panel"));
        return panel;
    }

    static ui::ScreenState State(const std::string& name,
                                 std::initializer_list<engine::GameObject*> panels,
                                 ui::ScreenStateTag tag = ui::ScreenStateTag::Storable) {
        ui::ScreenState state;
        state.name = name;
        state.tag = tag;
        for (engine::GameObject* panel : panels)
            state.panels.emplace_back(panel);
        return state;
    }

    // A screen manager woken with these panels and states, entering `start`.
    ui::ScreenManagerEx& Screens(std::initializer_list<engine::GameObject*> panels,
                                 std::vector<ui::ScreenState> states, const std::string& start) {
        engine::GameObject& holder = engine::GameObject::Create("Screens");
        holder.SetActive(false);
        auto& screens = holder.AddComponent<ui::ScreenManagerEx>();
        for (engine::GameObject* panel : panels)
            screens.panels.emplace_back(panel);
        screens.screenStates = std::move(states);
        screens.startState = start;
        holder.SetActive(true);
        return screens;
    }

    // A registry woken with these box panels (each should already be a screen panel).
    ui::MessageBoxManager& Boxes(std::initializer_list<engine::GameObject*> boxPanels) {
        engine::GameObject& holder = engine::GameObject::Create("Boxes");
        holder.SetActive(false);
        auto& boxes = holder.AddComponent<ui::MessageBoxManager>();
        for (engine::GameObject* panel : boxPanels)
            boxes.messageBoxList.emplace_back(panel);
        holder.SetActive(true);
        return boxes;
    }

    // A box panel: a screen panel with a data context on it.
    engine::GameObject& BoxPanel(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& panel = Panel(name, parent);
        panel.AddComponent<binding::DataContext>();
        return panel;
    }

    // The object at a path of names in the active scene (a failure when there is none).
    static engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* root :
             engine::SceneManager::Get().ActiveScene().GetRootGameObjects())
            if (!found)
                found = engine::FindByPath({root}, path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    // The names of the children of `parent` in sibling order.
    static std::vector<std::string> Children(const engine::GameObject& parent) {
        std::vector<std::string> names;
        const engine::Transform& t = parent.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i)
            names.push_back(t.GetChild(i)->GetGameObject().Name());
        return names;
    }

    static int Order(const engine::GameObject& panel) {
        return panel.GetComponent<ui::CanvasSortingGroup>()->CurrentSortingOrder();
    }
};

}  // namespace uitest
