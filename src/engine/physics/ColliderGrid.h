#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// A uniform grid on the floor that files numbered items (colliders) under the square cells
// their bounds cover, so the items near a box are found without testing every one. Bounds
// that cover very many cells, or are not finite, go to a list that every query returns.
// A query returns every item filed in a cell the box touches: a superset of the items whose
// bounds meet the box, which the caller tests exactly.
class ColliderGrid {
public:
    explicit ColliderGrid(float cellSize = 4.0f) : cellSize_(cellSize) {}

    void Clear();
    // Files item `index` (the next number, counting from 0) under the bounds.
    void Insert(int index, const Vector2& min, const Vector2& max);
    // Files an item again after its bounds changed.
    void Update(int index, const Vector2& min, const Vector2& max);
    // Appends to `out` the items filed in the cells that the box touches, each once, in no
    // particular order. A box that is not finite returns every item.
    void Query(const Vector2& min, const Vector2& max, std::vector<int>& out);

    int Count() const { return static_cast<int>(spans_.size()); }

private:
    struct Span {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool wide = false;  // in the list every query returns
        bool operator==(const Span&) const = default;
    };

    Span SpanOf(const Vector2& min, const Vector2& max) const;
    void File(int index, const Span& span);
    void Unfile(int index, const Span& span);
    void Take(int index, std::vector<int>& out);
    static uint64_t CellKey(int x, int y);

    float cellSize_;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
    std::vector<Span> spans_;  // by item
    std::vector<int> wide_;
    std::vector<uint32_t> seen_;  // by item: the query that returned it last
    uint32_t query_ = 0;
};

}  // namespace engine
