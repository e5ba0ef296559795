/*
 * Enters the binding framework's components in the engine's component registry, each under a
 * string name. RegisterBindingComponents is the single entry point: it registers the data assets
 * and widget properties first, then the context, converter and view components, and last the
 * widget and animation binders through two local helpers. A function-local static makes the whole
 * sequence run once, however often it is called.
 */
#include "binding/BindingComponents.h"

#include "binding/DataContext.h"
#include "binding/DataContextRegister.h"
#include "binding/animation/AnimatorBinder.h"
#include "binding/animation/AnimatorEventBinder.h"
#include "binding/animation/AnimatorRollBackBinder.h"
#include "binding/animation/ParticlePlayBinder.h"
#include "binding/animation/SkeletonBinder.h"
#include "binding/converters/SpriteNameConverter.h"
#include "binding/views/CollectionBinder.h"
#include "binding/views/ListDynamicBinder.h"
#include "binding/views/ViewPool.h"
#include "binding/views/ViewPoolManager.h"
#include "binding/widgets/ButtonBinder.h"
#include "binding/widgets/ButtonRectTransformBinder.h"
#include "binding/widgets/ColorBinder.h"
#include "binding/widgets/ColorSetter.h"
#include "binding/widgets/ComponentGetter.h"
#include "binding/widgets/CustomizedBinder.h"
#include "binding/widgets/CustomizedSetter.h"
#include "binding/widgets/DropdownBinder.h"
#include "binding/widgets/FillAmountBinder.h"
#include "binding/widgets/HorizontalScrollSnapBinder.h"
#include "binding/widgets/ImageBinder.h"
#include "binding/widgets/InputFieldBinder.h"
#include "binding/widgets/IntSelector.h"
#include "binding/widgets/InteractableBinder.h"
#include "binding/widgets/MaskFillBinder.h"
#include "binding/widgets/RectTransformBinder.h"
#include "binding/widgets/ScrollRectBinder.h"
#include "binding/widgets/ScrollbarBinder.h"
#include "binding/widgets/SliderBinder.h"
#include "binding/widgets/StringSelector.h"
#include "binding/widgets/TextBinder.h"
#include "binding/widgets/ToggleBinder.h"
#include "binding/widgets/UICircleBinder.h"
#include "binding/widgets/WidgetProperties.h"
#include "core/CoreDataAssets.h"
#include "engine/scene/ComponentRegistry.h"

namespace binding {

namespace {

// The string is separate from the type, so renaming a class leaves its registered name unchanged
// until the string is edited too. A new widget binder needs its header included above and a line
// here.
void RegisterWidgetBinders() {
    using R = engine::ComponentRegistry;
    R::Register<ButtonBinder>("ButtonBinder");
    R::Register<ButtonRectTransformBinder>("ButtonRectTransformBinder");
    R::Register<ColorBinder>("ColorBinder");
    R::Register<ComponentGetter>("ComponentGetter");
    R::Register<CustomizedBinder>("CustomizedBinder");
    R::Register<DropdownBinder>("DropdownBinder");
    R::Register<FillAmountBinder>("FillAmountBinder");
    R::Register<ImageBinder>("ImageBinder");
    R::Register<InputFieldBinder>("InputFieldBinder");
    R::Register<InteractableBinder>("InteractableBinder");
    R::Register<MaskFillBinder>("MaskFillBinder");
    R::Register<RectTransformBinder>("RectTransformBinder");
    R::Register<ScrollRectBinder>("ScrollRectBinder");
    R::Register<ScrollbarBinder>("ScrollbarBinder");
    R::Register<SliderBinder>("SliderBinder");
    R::Register<TextBinder>("TextBinder");
    R::Register<ToggleBinder>("ToggleBinder");
    R::Register<UICircleBinder>("UICircleBinder");
    // TextPicBinder has no include of its own name above; it comes in through one of the other
    // headers. The same holds for AlphaIntSelector and BoolSelector below.
    R::Register<TextPicBinder>("TextPicBinder");
    R::Register<AlphaIntSelector>("AlphaIntSelector");
    R::Register<IntSelector>("IntSelector");
    R::Register<StringSelector>("StringSelector");
    R::Register<BoolSelector>("BoolSelector");
    R::Register<ColorSetter>("ColorSetter");
    R::Register<CustomizedSetter>("CustomizedSetter");
    R::Register<HorizontalScrollSnapBinder>("HorizontalScrollSnapBinder");
}

void RegisterAnimationBinders() {
    using R = engine::ComponentRegistry;
    R::Register<AnimatorBinder>("AnimatorBinder");
    // Besides the type, this registers a member function under a string name, so it can be found
    // by name and not only through C++ calls. The name and the function pointer must be kept in
    // step by hand.
    R::Register<AnimatorEventBinder>("AnimatorEventBinder")
        .Method("OnClipEventHandle", &AnimatorEventBinder::OnClipEventHandle);
    // The Ex variant registers its method under a different name, "OnClipEventHandleEx", so the
    // two handlers are not interchangeable by name.
    R::Register<AnimatorEventBinderEx>("AnimatorEventBinderEx")
        .Method("OnClipEventHandleEx", &AnimatorEventBinderEx::OnClipEventHandleEx);
    R::Register<AnimatorRollBackBinder>("AnimatorRollBackBinder");
    R::Register<SkeletonBinder>("SkeletonBinder");
    R::Register<SpineAnimationBinder>("SpineAnimationBinder");
    R::Register<ParticlePlayBinder>("ParticlePlayBinder");
}

}  // namespace

void RegisterBindingComponents() {
    // The initializer of a local static runs on the first call only, and other threads arriving
    // meanwhile wait for it. If it throws, the static stays uninitialized and the next call runs
    // the whole sequence again from the top. Nothing called inside may call
    // RegisterBindingComponents, because re-entering the initialization is undefined behavior.
    static const bool registered = [] {
        // Asset types go in ahead of the components whose fields name them.
        core::RegisterCoreDataAssets();
        DeclareWidgetProperties();
        engine::ComponentRegistry::Register<DataContext>("DataContext");
        engine::ComponentRegistry::Register<DataContextRegister>("DataContextRegister");
        engine::ComponentRegistry::Register<SpriteNameConverter>("SpriteNameConverter");
        engine::ComponentRegistry::Register<CollectionBinder>("CollectionBinder");
        engine::ComponentRegistry::Register<ListDynamicBinder>("ListDynamicBinder");
        engine::ComponentRegistry::Register<ViewPool>("ViewPool");
        engine::ComponentRegistry::Register<ViewPoolManager>("ViewPoolManager");
        RegisterWidgetBinders();
        RegisterAnimationBinders();
        // The value carries no meaning; it only gives the static something to hold.
        return true;
    }();
    (void)registered;
}

}  // namespace binding
