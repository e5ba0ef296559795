#pragma once

#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "binding/BindingComponents.h"
#include "binding/DataContext.h"
#include "binding/commands/AnimatorTrigger.h"
#include "binding/commands/ICommand.h"
#include "core/reflection/Reflection.h"
#include "engine/EngineFixture.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/ui/UiComponents.h"

namespace bindertest {

// The view model the binder tests bind to.
class Model : public binding::BindableObject {
    DECLARE_PROPERTIES(Model, binding::BindableObject) {
        CORE_PROPERTY(Fire);
        CORE_PROPERTY(Open);
        CORE_PROPERTY(Count);
        CORE_PROPERTY(Ratio);
        CORE_PROPERTY(Label);
        CORE_PROPERTY(Command);
    }
    BINDABLE_PROPERTY(std::shared_ptr<binding::AnimatorTrigger>, Fire,
                      std::make_shared<binding::AnimatorTrigger>());
    BINDABLE_PROPERTY(bool, Open);
    BINDABLE_PROPERTY(int32_t, Count);
    BINDABLE_PROPERTY(float, Ratio);
    BINDABLE_PROPERTY(std::string, Label);
    BINDABLE_PROPERTY(std::shared_ptr<binding::ICommand>, Command);
};

// An engine with the binding, UI, animation and particle types registered, and a screen
// root whose data context is bound to a model.
class BinderFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        binding::RegisterBindingComponents();
        engine::RegisterUiComponents();
        engine::RegisterAnimationComponents();
        engine::RegisterParticleComponents();
        root_ = &engine::GameObject::CreateUI("Screen");
        context_ = &root_->AddComponent<binding::DataContext>();
        context_->SetSource(model_);
    }

    // A UI object under the screen root.
    engine::GameObject& Child(const std::string& name) {
        auto& go = engine::GameObject::CreateUI(name);
        go.GetTransform().SetParent(&root_->GetTransform(), false);
        return go;
    }

    std::shared_ptr<Model> model_ = std::make_shared<Model>();
    engine::GameObject* root_ = nullptr;
    binding::DataContext* context_ = nullptr;
};

}  // namespace bindertest
