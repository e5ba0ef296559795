#pragma once

#include "core/reflection/Value.h"

namespace binding {

// The general conversion between basic values, in the invariant culture:
//   - an empty value stays empty; a value the type already accepts passes unchanged;
//   - numbers of any width to each other: a fraction becomes the nearest integer, a half
//     the even neighbour; a number outside the target's range fails;
//   - booleans and numbers to each other (true is 1; any non-zero number is true);
//   - numbers and booleans to and from text ("12", "1.5", "True"); enumerations from their
//     names or numbers;
//   - anything to text by its text form.
// Anything else throws core::ValueConversionError.
core::Value ChangeType(const core::Value& value, const core::ValueType& targetType);

}  // namespace binding
