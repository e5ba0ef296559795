#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace ui {

// Logs the error "<Type>.<field> is not set on <object>": scene data left a field empty that
// the component cannot work without.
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

// For checks made often: each field's miss is logged the first time only, so a component
// naming several fields still reports each one.
class MissingReferences {
public:
    // True when `present`; otherwise the missing-reference error (first time) and false.
    bool Check(bool present, const engine::Component& owner, std::string_view field);

private:
    std::vector<std::string> reported_;
};

}  // namespace ui
