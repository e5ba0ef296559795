/*
 * Declares the engine's widget classes for reflection, giving each property a name, a getter and a
 * setter. Binders reach widgets by these names, such as "value" on a Slider or "isOn" on a Toggle,
 * so a name here must match the string passed to MakeBinding. Each class apart from Component also
 * names its base, whose properties it takes over. DeclareWidgetProperties runs the four groups,
 * starting with the common bases.
 */
#include "binding/widgets/WidgetProperties.h"

#include "core/reflection/ClassDeclaration.h"
#include "engine/object/Component.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CustomButton.h"
#include "engine/ui/DragImage.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UICircle.h"

namespace binding {

namespace {

// A concrete class that adds nothing to the properties of its base.
template <class T, class B>
void DeclareAs() {
    // The chain is followed upwards: TextPic declared as Text gets text and fontSize, then color
    // and raycastTarget from Graphic and enabled from Component.
    core::DeclareClass<T>([](auto& p) { p.template Base<B>(); });
}

void DeclareBases() {
    using namespace engine;
    // Root of the chain: `enabled` is declared once here and reaches the other classes through
    // their bases.
    core::DeclareClass<Component>(
        [](auto& p) { p.Property("enabled", &Component::Enabled, &Component::SetEnabled); });
    // Buttons, toggles, sliders, scrollbars, dropdowns and input fields get `interactable` from
    // this one declaration.
    core::DeclareClass<Selectable>([](auto& p) {
        p.template Base<Component>().Property("interactable", &Selectable::Interactable,
                                              &Selectable::SetInteractable);
    });
    core::DeclareClass<Graphic>([](auto& p) {
        p.template Base<Component>()
            .Property("color", &Graphic::GetColor, &Graphic::SetColor)
            .Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
    });
    // Adds no property, but gives RectTransform a declared base to build on.
    DeclareAs<Transform, Component>();
}

void DeclareGraphics() {
    using namespace engine;
    core::DeclareClass<Image>([](auto& p) {
        p.template Base<Graphic>()
            .Property("sprite", &Image::GetSprite, &Image::SetSprite)
            .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
    });
    core::DeclareClass<Text>([](auto& p) {
        p.template Base<Graphic>()
            .Property("text", &Text::GetText, &Text::SetText)
            .Property("fontSize", &Text::FontSize, &Text::SetFontSize);
    });
    DeclareAs<TextPic, Text>();
    DeclareAs<RawImage, Graphic>();
    // The capital letters count: UICircleBinder passes "FillPercent" in exactly this form, unlike
    // the lower-case names around it.
    core::DeclareClass<UICircle>([](auto& p) {
        p.template Base<Graphic>().Property("FillPercent", &UICircle::FillPercent,
                                            &UICircle::SetFillPercent);
    });
    // Built on Image rather than Graphic, so sprite and fillAmount come with it.
    DeclareAs<DragImage, Image>();
}

void DeclareSelectables() {
    using namespace engine;
    DeclareAs<Button, Selectable>();
    DeclareAs<CustomButton, Button>();
    core::DeclareClass<Toggle>([](auto& p) {
        p.template Base<Selectable>().Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn);
    });
    // SliderBinder uses all three names; renaming one here means changing it there too.
    core::DeclareClass<Slider>([](auto& p) {
        p.template Base<Selectable>()
            .Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
            .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
            .Property("value", &Slider::Value, &Slider::SetValue);
    });
    core::DeclareClass<Scrollbar>([](auto& p) {
        p.template Base<Selectable>()
            .Property("value", &Scrollbar::Value, &Scrollbar::SetValue)
            .Property("size", &Scrollbar::Size, &Scrollbar::SetSize);
    });
    core::DeclareClass<Dropdown>([](auto& p) {
        p.template Base<Selectable>().Property("value", &Dropdown::Value, &Dropdown::SetValue);
    });
    // Shares the name `text` with Text but not its base, so fontSize and color are not among its
    // properties.
    core::DeclareClass<InputField>([](auto& p) {
        p.template Base<Selectable>().Property("text", &InputField::GetText, &InputField::SetText);
    });
}

void DeclareContainers() {
    using namespace engine;
    // The getter is a lambda that casts const away, which is valid only as long as the ScrollRect
    // itself was not created const.
    core::DeclareClass<ScrollRect>([](auto& p) {
        // Reading the position brings the content's bounds up to date, hence not const.
        p.template Base<Component>().Property(
            "normalizedPosition",
            [](const ScrollRect& s) { return const_cast<ScrollRect&>(s).NormalizedPosition(); },
            &ScrollRect::SetNormalizedPosition);
    });
    // These four names match the table in RectTransformBinder::Start; a name changed on one side
    // only would no longer be found.
    core::DeclareClass<RectTransform>([](auto& p) {
        p.template Base<Transform>()
            .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
            .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
            .Property("anchoredPosition", &RectTransform::AnchoredPosition,
                      &RectTransform::SetAnchoredPosition)
            .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
    });
    // Its base is Component, not Selectable, so `interactable` has to be declared here again for
    // the group.
    core::DeclareClass<CanvasGroup>([](auto& p) {
        p.template Base<Component>()
            .Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
            .Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable)
            .Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts,
                      &CanvasGroup::SetBlocksRaycasts);
    });
}

}  // namespace

// Bases come first: each class is declared after the one it names as its base, both across these
// calls and within each group. A new class fits in after its own base.
void DeclareWidgetProperties() {
    DeclareBases();
    DeclareGraphics();
    DeclareSelectables();
    DeclareContainers();
}

}  // namespace binding
