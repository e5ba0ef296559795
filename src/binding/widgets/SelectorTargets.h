#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "binding/widgets/BitArraySlim.h"
#include "engine/fields/Enum.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace binding {

// The distinct targets of a selector's configs, numbered in order of first appearance,
// and which of them the current value marks.
template <class T>
class SelectorTargets {
public:
    void Add(const std::vector<engine::Ref<T>>& targets) {
        for (const auto& target : targets)
            if (std::find(targets_.begin(), targets_.end(), target) == targets_.end())
                targets_.push_back(target);
    }
    // Call once every target is added; without any, throws std::out_of_range.
    void MakeState() { state_.emplace(static_cast<int32_t>(targets_.size())); }
    bool Ready() const { return state_.has_value(); }

    void ClearMarks() { state_->SetAll(false); }
    void Mark(const std::vector<engine::Ref<T>>& targets) {
        for (const auto& target : targets) {
            const auto it = std::find(targets_.begin(), targets_.end(), target);
            state_->Set(static_cast<int32_t>(it - targets_.begin()), true);
        }
    }
    // Calls show(target, marked) for every live target, in number order.
    template <class F>
    void Apply(F show) const {
        for (size_t i = 0; i < targets_.size(); ++i)
            if (T* target = targets_[i].Get())
                show(*target, state_->Get(static_cast<int32_t>(i)));
    }

private:
    std::vector<engine::Ref<T>> targets_;
    std::optional<BitArraySlim> state_;
};

// How a selector compares a config's value (left) with the bound value (right).
enum class SelectorTestFunction : int32_t {
    Never = 0,
    Less = 1,
    LessEqual = 2,
    Greater = 3,
    GreaterEqual = 4,
    Equal = 5,
    NotEqual = 6,
    Always = 7,
};

ENGINE_ENUM(SelectorTestFunction, Never, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual,
            Always)

// Whether the config value passes the test against the bound value; an unknown function
// logs "Unsupported function {0}" and does not match.
bool SelectorTest(SelectorTestFunction function, int32_t configValue, int32_t boundValue,
                  const engine::Object* context);

}  // namespace binding
