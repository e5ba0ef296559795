#pragma once

namespace engine {

// A component that tells layout groups how large its rectangle wants to be. Values below
// zero mean "no opinion". Inputs are computed children first, width before height, right
// before the values are read.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among several elements on one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

// A component that sets rectangles: its own (a self controller, run first) or its
// children's (a layout group). Called parents first, width before height.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutSelfController : public ILayoutController {};

// An element that layout groups leave alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
