#pragma once

namespace engine {

class GameObject;
class RectTransform;
class ILayoutElement;

// Reads the layout wishes of an object's layout elements (see ILayoutElement). axis 0 is
// the width, 1 the height.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether a layout group should leave the object alone.
    static bool IgnoresLayout(const GameObject& object);

    // The value of the highest-priority enabled element that has one (ties: the largest),
    // else `fallback`.
    static float GetLayoutProperty(const RectTransform& rect, float (*read)(const ILayoutElement&),
                                   float fallback);
};

}  // namespace engine
