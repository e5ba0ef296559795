#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "data/message/IMarkable.h"
#include "data/message/MarkableEquality.h"

namespace data {

// The base of every document and every message: one change mask, every bit set on
// construction so that an object's first write carries all of its properties. Setters built
// on SetProperty add a property's bit when they store a different value; writing the object
// out clears the mask.
//
// Property numbers count from 0 in declaration order; a number is taken modulo 32.
class MarkableObject : public IMarkable {
public:
    static constexpr int32_t AllDirty = -1;

    MarkableObject() = default;
    MarkableObject(const MarkableObject&) = default;
    MarkableObject& operator=(const MarkableObject&) = default;

    int32_t DirtyFlags() const override { return dirtyFlags_; }
    void SetDirtyFlags(int32_t flags) override { dirtyFlags_ = flags; }

    // The mask bit of a property number.
    static constexpr int32_t PropertyBit(int property) {
        return static_cast<int32_t>(uint32_t{1} << (static_cast<uint32_t>(property) & 31u));
    }
    // Whether a mask holds a property's bit.
    static constexpr bool HasProperty(int32_t mask, int property) {
        return (mask & PropertyBit(property)) != 0;
    }
    bool IsDirty(int property) const { return HasProperty(dirtyFlags_, property); }

protected:
    // Store form: when the new value differs from the slot's, stores it, marks the property
    // and returns true; otherwise changes nothing and returns false.
    template <class T>
    bool SetProperty(T& slot, std::type_identity_t<T> value, int property) {
        if (MarkableEquals<T>(slot, value))
            return false;
        slot = std::move(value);
        MarkDirty(property);
        return true;
    }

    // Update form: when the new value differs from the old one, hands the new value to
    // `update`, then marks the property and returns true; otherwise returns false without
    // calling `update`.
    template <class T, class Update>
    requires std::invocable<Update&, const T&>
    bool SetProperty(const T& oldValue, const std::type_identity_t<T>& newValue, Update&& update,
                     int property) {
        if (MarkableEquals<T>(oldValue, newValue))
            return false;
        update(newValue);
        MarkDirty(property);
        return true;
    }

    void MarkDirty(int property) { dirtyFlags_ |= PropertyBit(property); }

private:
    int32_t dirtyFlags_ = AllDirty;
};

}  // namespace data
