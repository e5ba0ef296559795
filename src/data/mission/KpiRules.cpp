#include "data/mission/KpiRules.h"

#include "engine/fields/Enum.h"

namespace data {

int32_t WrappingAdd(int32_t a, int32_t b) {
    // Unsigned arithmetic wraps by definition; converting back to int32_t is modular.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

std::optional<int32_t> FoldKpiValue(KPIValueOperation operation, int32_t current, int32_t value,
                                    int64_t target) {
    switch (operation) {
        case KPIValueOperation::Add:
            return WrappingAdd(current, value);
        case KPIValueOperation::Overwrite:
            return value;
        case KPIValueOperation::OverTop:
            if (value > current)
                return value;
            return std::nullopt;
        case KPIValueOperation::EqualOverwrite:
            if (value == target)
                return value;
            return std::nullopt;
    }
    return std::nullopt;
}

bool TestKpiCompletion(KPICompleteFunction function, int64_t current, int64_t target,
                       const core::ILogger& logger) {
    switch (function) {
        case KPICompleteFunction::Never:
            return false;
        case KPICompleteFunction::Less:
            return current < target;
        case KPICompleteFunction::LessEqual:
            return current <= target;
        case KPICompleteFunction::Greater:
            return current > target;
        case KPICompleteFunction::GreaterEqual:
            return current >= target;
        case KPICompleteFunction::Equal:
            return current == target;
        case KPICompleteFunction::NotEqual:
            return current != target;
        case KPICompleteFunction::Always:
            return true;
    }
    logger.Error("Unsupported function {0}", engine::EnumToString(function));
    return false;
}

}  // namespace data
