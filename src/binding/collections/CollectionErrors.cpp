/*
 * Gathers the exceptions of the observable collections in one place, so the wording and type stay
 * the same for each caller; all of them derive from std::logic_error.
 */
#include "binding/collections/CollectionErrors.h"

#include <stdexcept>
#include <string_view>

namespace binding::detail {

// The parameter name must be a non-null C string; "index" makes the message end in (Parameter
// 'index').
void ThrowIndexOutOfRange(const char* parameter) {
    throw std::out_of_range(
        std::string("Index was out of range. Must be non-negative and less than the size of the "
                    "collection. (Parameter '") +
        parameter + "')");
}

void ThrowInvalidRange() {
    throw std::invalid_argument(
        "Offset and length were out of bounds for the array or count is greater than the "
        "number of elements from index to the end of the source collection.");
}

void ThrowDuplicateKey() {
    throw std::invalid_argument("An item with the same key has already been added.");
}

// The value arrives already as text, so this needs to know nothing of the item's real type.
void ThrowWrongItemType(const std::string& value, std::string_view type) {
    throw std::invalid_argument("The value \"" + value + "\" is not of type \"" +
                                std::string(type) +
                                "\" and cannot be used in this generic collection. (Parameter "
                                "'value')");
}

}  // namespace binding::detail
