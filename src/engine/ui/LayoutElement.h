#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Overrides the sizes layout groups read for its object (values below zero: no opinion),
// or takes the object out of its parent's layout.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
    bool IgnoreLayout() const override { return ignoreLayout; }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("ignoreLayout", &LayoutElement::ignoreLayout),
                               Field("minWidth", &LayoutElement::minWidth),
                               Field("minHeight", &LayoutElement::minHeight),
                               Field("preferredWidth", &LayoutElement::preferredWidth),
                               Field("preferredHeight", &LayoutElement::preferredHeight),
                               Field("flexibleWidth", &LayoutElement::flexibleWidth),
                               Field("flexibleHeight", &LayoutElement::flexibleHeight),
                               Field("layoutPriority", &LayoutElement::layoutPriority));
    }
};

}  // namespace engine
