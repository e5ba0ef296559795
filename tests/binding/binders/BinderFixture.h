/*
 * Builds the shared setting for binder tests: an engine with the needed types registered, a UI
 * root whose data context points at one view model, and helpers that add children, load scene JSON
 * and send pointer input. A test places a widget and its binder below the root, sets the binder's
 * path to a property name of the model and runs a frame. From then on it changes the model and
 * looks at the widget, or changes the widget and looks at the model. GoogleTest constructs the
 * fixture anew per test, so no model state carries over.
 */
#pragma once

#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "binding/BindingComponents.h"
#include "binding/DataContext.h"
#include "binding/animation/SkeletonBinder.h"
#include "binding/commands/AnimatorTrigger.h"
#include "binding/commands/ICommand.h"
#include "binding/commands/IRectTransformCommand.h"
#include "core/reflection/Reflection.h"
#include "engine/EngineFixture.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace bindertest {

// The view model the binder tests bind to.
class Model : public binding::BindableObject {
public:
    // Binders find properties by these names: a path such as "Command" or "Count" in a test or
    // scene file has to match an entry here.
    DECLARE_PROPERTIES(Model, binding::BindableObject) {
        CORE_PROPERTY(Fire);
        CORE_PROPERTY(Open);
        CORE_PROPERTY(Count);
        CORE_PROPERTY(Ratio);
        CORE_PROPERTY(Label);
        CORE_PROPERTY(Command);
        CORE_PROPERTY(Position);
        CORE_PROPERTY(Options);
        CORE_PROPERTY(RectCommand);
        CORE_PROPERTY(OnDone);
        CORE_PROPERTY(Shown);
    }
    BINDABLE_PROPERTY(std::shared_ptr<binding::AnimatorTrigger>, Fire,
                      std::make_shared<binding::AnimatorTrigger>());
    BINDABLE_PROPERTY(bool, Open);
    BINDABLE_PROPERTY(int32_t, Count);
    BINDABLE_PROPERTY(float, Ratio);
    BINDABLE_PROPERTY(std::string, Label);
    BINDABLE_PROPERTY(std::shared_ptr<binding::ICommand>, Command);
    BINDABLE_PROPERTY(engine::Vector2, Position);
    // Held as a core::Value so that tests can feed one property with a number, a null, a boxed
    // colour, a boxed validator or a list.
    BINDABLE_PROPERTY(core::Value, Options);
    BINDABLE_PROPERTY(std::shared_ptr<binding::IRectTransformCommand>, RectCommand);
    BINDABLE_PROPERTY(binding::SkeletonCompleteCallback, OnDone);
    BINDABLE_PROPERTY(engine::Ref<engine::Text>, Shown);
};

// An engine with the binding, UI, animation and particle types registered, a 1000 x 1000
// screen and a canvas root whose data context is bound to a model.
class BinderFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Types are registered before any object is built, because scene files loaded later name
        // their components by string.
        binding::RegisterBindingComponents();
        engine::RegisterUiComponents();
        engine::RegisterAnimationComponents();
        engine::RegisterParticleComponents();
        engine::Screen::SetResolution(1000, 1000);
        root_ = &engine::GameObject::CreateUI("Screen");
        root_->AddComponent<engine::Canvas>();
        context_ = &root_->AddComponent<binding::DataContext>();
        context_->SetSource(model_);
    }
    void TearDown() override {
        // The resolution is static state, so it is put back here and the next test does not
        // inherit 1000 x 1000.
        engine::Screen::ResetForTests();
        EngineFixture::TearDown();
    }

    // A 200 x 100 UI object at the centre of the screen root.
    engine::GameObject& Child(const std::string& name) {
        auto& go = engine::GameObject::CreateUI(name);
        go.GetTransform().SetParent(&root_->GetTransform(), false);
        // Centred on (500, 500), the object spans x 400 to 600 and y 450 to 550, so the default
        // Tap lands on it.
        go.GetRectTransform()->SetSizeDelta(engine::Vector2(200, 100));
        return go;
    }

    // Loads Scenes/<name>.json, whose objects are `objects` (JSON text), and puts its first
    // root under the screen root.
    engine::GameObject& LoadUnderRoot(const std::string& name, const std::string& objects) {
        WriteAsset("Scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
        engine::SceneManager::Get().LoadScene(name, engine::LoadSceneMode::Additive);
        // A copy of the root list, so index 0 still means the same object after SetParent has
        // taken it out of the scene's roots. Any further roots stay in the scene for the caller to
        // move.
        auto roots = engine::SceneManager::Get().GetSceneByName(name)->GetRootGameObjects();
        roots.at(0)->GetTransform().SetParent(&root_->GetTransform(), false);
        return *roots.at(0);
    }

    static void Pointer(int id, engine::PointerPhase phase, engine::Vector2 at) {
        engine::EventSystem::Current().ProcessPointer(id, phase, at);
    }
    // Press and release at one point with no frame between them, which the event system takes as a
    // click.
    static void Tap(engine::Vector2 at = {500, 500}) {
        Pointer(0, engine::PointerPhase::Down, at);
        Pointer(0, engine::PointerPhase::Up, at);
    }

    std::shared_ptr<Model> model_ = std::make_shared<Model>();
    engine::GameObject* root_ = nullptr;
    binding::DataContext* context_ = nullptr;
};

}  // namespace bindertest
