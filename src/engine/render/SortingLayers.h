#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's sorting layers: named groups drawn in a set order; within a layer the
// sorting order decides. Each name keeps one id for the whole run ("Default" is 0); the
// draw order can be set again at any time. Renderers and draw sources name a layer by id.
class SortingLayers {
public:
    static constexpr int DefaultId = 0;

    // Sets the draw order, first drawn first. "Default" is put first when the list lacks it.
    // Names seen for the first time get new ids.
    static void SetOrder(const std::vector<std::string>& names);
    // The layer names in draw order.
    static std::vector<std::string> Names();

    // The id of a layer, or -1 when there is no layer of that name.
    static int NameToId(std::string_view name);
    // The name of a layer id; empty when unknown.
    static std::string IdToName(int id);
    // The position of a layer in the draw order; an unknown id counts as "Default".
    static int Value(int id);

    // Back to the "Default" layer alone.
    static void ResetForTests();
};

}  // namespace engine
