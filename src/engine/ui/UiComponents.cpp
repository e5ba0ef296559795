#include "engine/ui/UiComponents.h"

#include "engine/animation/AnimatedProperty.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/CustomButton.h"
#include "engine/ui/DragImage.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScaleRoateImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UICircle.h"
#include "engine/ui/UIWindowBase.h"

namespace engine {

namespace {

template <class T>
auto SetEnabledOf() {
    return static_cast<void (T::*)(bool)>(&Component::SetEnabled);
}

void RegisterAll() {
    using R = ComponentRegistry;
    R::Register<Canvas>("Canvas")
        .Method("SetSortingOrder", &Canvas::SetSortingOrder)
        .Method("SetOverrideSorting", &Canvas::SetOverrideSorting);
    R::Register<CanvasScaler>("CanvasScaler");
    R::Register<CanvasGroup>("CanvasGroup")
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);

    R::Register<Graphic>("Graphic")
        .Method("SetRaycastTarget", &Graphic::SetRaycastTarget)
        .Method("SetNativeSize", &Graphic::SetNativeSize);
    R::Register<Image>("Image").Method("SetFillAmount", &Image::SetFillAmount);
    R::Register<RawImage>("RawImage");
    R::Register<Text>("Text")
        .Method("SetText", &Text::SetText)
        .Method("SetFontSize", &Text::SetFontSize);
    R::Register<TextPic>("TextPic");
    R::Register<UICircle>("UICircle").Method("SetFillPercent", &UICircle::SetFillPercent);
    R::Register<Mask>("Mask");
    R::Register<RectMask2D>("RectMask2D");

    R::Register<Selectable>("Selectable").Method("SetInteractable", &Selectable::SetInteractable);
    R::Register<Button>("Button").Method("Press", &Button::Press);
    R::Register<Toggle>("Toggle").Method("SetIsOn", &Toggle::SetIsOn);
    R::Register<ToggleGroup>("ToggleGroup");
    R::Register<Slider>("Slider")
        .Method("SetValue", &Slider::SetValue)
        .Method("SetMinValue", &Slider::SetMinValue)
        .Method("SetMaxValue", &Slider::SetMaxValue);
    R::Register<Scrollbar>("Scrollbar")
        .Method("SetValue", &Scrollbar::SetValue)
        .Method("SetSize", &Scrollbar::SetSize);
    R::Register<ScrollRect>("ScrollRect")
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
    R::Register<Dropdown>("Dropdown")
        .Method("SetValue", &Dropdown::SetValue)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
    R::Register<InputField>("InputField")
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);

    R::Register<LayoutGroup>("LayoutGroup")
        .Method("SetEnabled", SetEnabledOf<LayoutGroup>())
        .Method("RebuildImmediate", &LayoutGroup::RebuildImmediate);
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    R::Register<GridLayoutGroup>("GridLayoutGroup");
    R::Register<LayoutElement>("LayoutElement");
    R::Register<ContentSizeFitter>("ContentSizeFitter")
        .Method("SetEnabled", SetEnabledOf<ContentSizeFitter>());

    R::Register<HorizontalScrollSnap>("HorizontalScrollSnap")
        .Method("GoToScreen", &HorizontalScrollSnap::GoToScreen)
        .Method("NextScreen", &HorizontalScrollSnap::NextScreen)
        .Method("PreviousScreen", &HorizontalScrollSnap::PreviousScreen)
        .Method("SetStartingScreen", &HorizontalScrollSnap::SetStartingScreen);
    R::Register<UIWindowBase>("UIWindowBase")
        .Method("ResetCoordinatePosition", &UIWindowBase::ResetCoordinatePosition);
    R::Register<CustomButton>("CustomButton");
    R::Register<DragImage>("DragImage").Method("Reset", &DragImage::Reset);
    R::Register<ScaleRoateImage>("ScaleRoateImage");
}

// What animation clips can change on UI objects: a canvas group's alpha and a graphic's
// colour ("color.a" and the other channels), for every graphic type.
void RegisterAnimatedUiProperties() {
    AnimatedProperties::RegisterFloat<CanvasGroup>(
        "CanvasGroup", "alpha", [](CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
    AnimatedProperties::RegisterColor<Graphic>(
        "Graphic", "color", [](Graphic& g) { return g.GetColor(); },
        [](Graphic& g, const Color& c) { g.SetColor(c); });
}

}  // namespace

void RegisterUiComponents() {
    static const bool registered = [] {
        RegisterAll();
        RegisterAnimatedUiProperties();
        return true;
    }();
    (void)registered;
}

}  // namespace engine
