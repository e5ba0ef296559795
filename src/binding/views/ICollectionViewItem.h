#pragma once

#include <cstdint>

#include "core/reflection/Reflected.h"

namespace binding {

// An element that wants to know its sorted position (set by a collection view's sort).
class ICollectionViewItem : public virtual core::Reflected {
public:
    virtual int32_t Index() const = 0;
    virtual void SetIndex(int32_t index) = 0;
};

}  // namespace binding
