#pragma once

#include <string_view>

#include "core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace ui {

// Logs the error "Missing reference <Type>.<field> on <object>": scene data left a field
// empty that the component cannot work without.
void LogMissingReference(const engine::Component& owner, std::string_view typeName,
                         std::string_view field);

// The referenced object, or nullptr after the missing-reference error naming `field`.
template <class T, class Owner>
T* Required(const engine::Ref<T>& reference, const Owner& owner, std::string_view field) {
    if (T* found = reference.Get())
        return found;
    LogMissingReference(owner, core::TypeName<Owner>(), field);
    return nullptr;
}

// For per-frame work: the error is logged once per component, not every frame.
class MissingReferenceOnce {
public:
    template <class T, class Owner>
    T* Required(const engine::Ref<T>& reference, const Owner& owner, std::string_view field) {
        if (T* found = reference.Get())
            return found;
        if (!reported_)
            LogMissingReference(owner, core::TypeName<Owner>(), field);
        reported_ = true;
        return nullptr;
    }

private:
    bool reported_ = false;
};

}  // namespace ui
