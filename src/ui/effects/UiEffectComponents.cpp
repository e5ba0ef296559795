/*
 * Binds component types from the animation, effects, error and layout folders to string names in
 * engine::ComponentRegistry, and attaches the methods that can be reached by name. All of it
 * happens inside the initialiser of one local static, so the first call does the work and later
 * calls return at once. It has to run before a scene that uses these names is loaded.
 */
#include "ui/effects/UiEffectComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/animation/AnimationEventAction.h"
#include "ui/animation/AnimationEventCodeAction.h"
#include "ui/animation/AnimatorStateSwitcher.h"
#include "ui/animation/MoveAnim.h"
#include "ui/animation/TweenFragment.h"
#include "ui/effects/ObjectPool.h"
#include "ui/effects/ParticleDestroyer.h"
#include "ui/effects/ParticlePalyOnEnable.h"
#include "ui/effects/ParticlePool.h"
#include "ui/effects/ParticleRealTimeEmiter.h"
#include "ui/error/ErrorController.h"
#include "ui/error/ErrorItem.h"
#include "ui/layout/AutoLayout.h"
#include "ui/layout/CanvasGroupFade.h"
#include "ui/layout/ChapterIconRotator.h"
#include "ui/layout/FitScrrenScale.h"

namespace ui {

void RegisterUiEffectComponents() {
    // The language runs a local static's initialiser once, even when several threads arrive
    // together, so no name is registered twice from here. The lambda returns a value only because
    // the static needs one.
    static const bool registered = [] {
        using engine::ComponentRegistry;
        // The strings are what scene data refers to, so odd spellings such as "FitScrrenScale" or
        // "ParticlePalyOnEnable" must stay even if the C++ class is renamed.
        ComponentRegistry::Register<CanvasGroupFadeIn>("CanvasGroupFadeIn")
            .Method("TriggerFadeIn", &CanvasGroupFadeIn::TriggerFadeIn);
        ComponentRegistry::Register<CanvasGroupFadeOut>("CanvasGroupFadeOut");
        ComponentRegistry::Register<AutoLayout>("AutoLayout");
        ComponentRegistry::Register<FitScrrenScale>("FitScrrenScale");
        ComponentRegistry::Register<FitScrrenScale2>("FitScrrenScale2");
        ComponentRegistry::Register<FitScrrenScale3>("FitScrrenScale3");
        ComponentRegistry::Register<FitScrrenScale4>("FitScrrenScale4");
        ComponentRegistry::Register<ChapterIconRotator>("ChapterIconRotator");
        ComponentRegistry::Register<ErrorController>("ErrorController")
            .Method("Clear", &ErrorController::Clear);
        ComponentRegistry::Register<ErrorItem>("ErrorItem").Method("Die", &ErrorItem::Die);
        ComponentRegistry::Register<ParticlePalyOnEnable>("ParticlePalyOnEnable");
        ComponentRegistry::Register<ParticleRealTimeEmiter>("ParticleRealTimeEmiter");
        // Kill and DestroyInstance differ for callers by name: Kill stops the running countdown
        // first, while DestroyInstance goes straight to ending the instance.
        ComponentRegistry::Register<ParticleDestroyer>("ParticleDestroyer")
            .Method("InitInstance", &ParticleDestroyer::InitInstance)
            .Method("Kill", &ParticleDestroyer::Kill)
            .Method("DestroyInstance", &ParticleDestroyer::DestroyInstance);
        ComponentRegistry::Register<ObjectPool>("ObjectPool");
        ComponentRegistry::Register<ParticlePool>("ParticlePool");
        ComponentRegistry::Register<AnimationEventAction>("AnimationEventAction")
            .Method("PlayEffect", &AnimationEventAction::PlayEffect);
        ComponentRegistry::Register<AnimationEventCodeAction>("AnimationEventCodeAction")
            .Method("AnimationCodeFunction", &AnimationEventCodeAction::AnimationCodeFunction);
        ComponentRegistry::Register<AnimatorStateSwitcher>("AnimatorStateSwitcher");
        ComponentRegistry::Register<TweenFragment>("TweenFragment");
        ComponentRegistry::Register<MoveAnim>("MoveAnim");
        return true;
    }();
    (void)registered;
}

}  // namespace ui
