#pragma once

#include <cstdint>
#include <vector>

#include "core/reflection/Value.h"

namespace binding {

// An untyped, read-only view of a list: its length and its items as boxed values. The
// items of a change record are one (a fresh list, or the live observable list itself).
class IValueList {
public:
    virtual ~IValueList() = default;
    virtual int32_t Count() const = 0;
    // The item at the index; throws std::out_of_range outside [0, Count()).
    virtual core::Value ItemAt(int32_t index) const = 0;
};

// A fresh list of boxed items.
class ValueList final : public IValueList {
public:
    ValueList() = default;
    explicit ValueList(std::vector<core::Value> items) : items_(std::move(items)) {}

    int32_t Count() const override { return static_cast<int32_t>(items_.size()); }
    core::Value ItemAt(int32_t index) const override;

    void Add(core::Value item) { items_.push_back(std::move(item)); }
    const std::vector<core::Value>& Items() const { return items_; }

private:
    std::vector<core::Value> items_;
};

}  // namespace binding
