#pragma once

namespace engine {

class RectTransform;

// Runs layout over a subtree: every layout element computes its wishes (children first),
// then every layout controller sets rectangles (parents first; on one object a self
// controller such as ContentSizeFitter before a group), first for widths, then heights.
// The UI update runs it over every root canvas each frame; call it to see the result at once.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
