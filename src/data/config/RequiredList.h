#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/TableError.h"

namespace data {

// A list a table must hold. Tables tell an absent list (a mistake) from an empty one ([]),
// so a reader meets a clear error rather than nothing to walk.
template <class T>
const std::vector<T>& RequiredList(const std::optional<std::vector<T>>& list,
                                   std::string_view what) {
    if (!list)
        throw TableError(std::string(what) + " has no list; write [] for none");
    return *list;
}

}  // namespace data
