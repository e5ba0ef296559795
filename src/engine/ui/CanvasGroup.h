#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace engine {

class GameObject;

// Settings for a whole subtree: the alpha multiplies every graphic below, a non-interactable
// group makes every widget below non-interactable, and a group that does not block raycasts
// lets pointers pass through its graphics. Groups nest (values combine) unless a group
// ignores the groups above it.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // The combined effect of the enabled groups on an object and its ancestors.
    struct Combined {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Combined Of(const GameObject& object);

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("alpha", &CanvasGroup::alpha_),
                               Field("interactable", &CanvasGroup::interactable_),
                               Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_),
                               Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_));
    }

    void OnEnable() override { NotifyWidgets(); }
    void OnDisable() override { NotifyWidgets(); }

private:
    // Widgets below re-evaluate whether they are interactable.
    void NotifyWidgets();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
