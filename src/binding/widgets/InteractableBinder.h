/*
 * Drives the interactable state of a list of selectables from one source path. Start binds the
 * path to the binder's own Interactable property, and the setter keeps the value and forwards it,
 * so one binding serves many widgets.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"

namespace binding {

// Makes every selectable in `targets` interactable or not by a source flag.
class InteractableBinder : public Binder {
public:
    DECLARE_PROPERTIES(InteractableBinder) { CORE_PROPERTY(Interactable); }

    std::string path;
    std::vector<engine::Ref<engine::Selectable>> targets;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &InteractableBinder::path),
                               engine::Field("targets", &InteractableBinder::targets));
    }

private:
    // The last value set, kept for the getter; starting at false does not itself disable a target.
    bool interactable_ = false;
};

}  // namespace binding

CORE_TYPE_NAME(binding::InteractableBinder, "Vorrel.DataBinding.InteractableBinder");
