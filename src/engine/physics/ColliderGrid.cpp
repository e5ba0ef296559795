#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Items covering more cells than this are kept in the list every query returns.
constexpr long kMaxCellsPerItem = 256;
// Cell coordinates are kept well inside int, whatever the bounds.
constexpr double kMaxCell = 1 << 28;

int CellOf(float value, float cellSize) {
    return static_cast<int>(
        std::clamp(std::floor(static_cast<double>(value) / cellSize), -kMaxCell, kMaxCell));
}

bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

uint64_t ColliderGrid::CellKey(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

void ColliderGrid::Clear() {
    cells_.clear();
    spans_.clear();
    wide_.clear();
    seen_.clear();
}

ColliderGrid::Span ColliderGrid::SpanOf(const Vector2& min, const Vector2& max) const {
    Span span;
    if (!Finite(min) || !Finite(max)) {
        span.wide = true;
        return span;
    }
    span.x0 = CellOf(min.x, cellSize_);
    span.y0 = CellOf(min.y, cellSize_);
    span.x1 = CellOf(max.x, cellSize_);
    span.y1 = CellOf(max.y, cellSize_);
    const long cells =
        (static_cast<long>(span.x1) - span.x0 + 1) * (static_cast<long>(span.y1) - span.y0 + 1);
    if (span.x1 < span.x0 || span.y1 < span.y0 || cells > kMaxCellsPerItem)
        span = Span{.wide = true};
    return span;
}

void ColliderGrid::File(int index, const Span& span) {
    if (span.wide) {
        wide_.push_back(index);
        return;
    }
    for (int x = span.x0; x <= span.x1; ++x)
        for (int y = span.y0; y <= span.y1; ++y)
            cells_[CellKey(x, y)].push_back(index);
}

void ColliderGrid::Unfile(int index, const Span& span) {
    if (span.wide) {
        std::erase(wide_, index);
        return;
    }
    for (int x = span.x0; x <= span.x1; ++x)
        for (int y = span.y0; y <= span.y1; ++y) {
            auto cell = cells_.find(CellKey(x, y));
            if (cell == cells_.end())
                continue;
            std::erase(cell->second, index);
            if (cell->second.empty())
                cells_.erase(cell);
        }
}

void ColliderGrid::Insert(int index, const Vector2& min, const Vector2& max) {
    if (index != Count())
        return;
    spans_.push_back(SpanOf(min, max));
    seen_.push_back(0);
    File(index, spans_.back());
}

void ColliderGrid::Update(int index, const Vector2& min, const Vector2& max) {
    if (index < 0 || index >= Count())
        return;
    const Span span = SpanOf(min, max);
    Span& old = spans_[static_cast<size_t>(index)];
    if (span == old)
        return;
    Unfile(index, old);
    old = span;
    File(index, span);
}

void ColliderGrid::Take(int index, std::vector<int>& out) {
    uint32_t& seen = seen_[static_cast<size_t>(index)];
    if (seen != query_) {
        seen = query_;
        out.push_back(index);
    }
}

void ColliderGrid::Query(const Vector2& min, const Vector2& max, std::vector<int>& out) {
    if (++query_ == 0) {  // the stamps wrapped round: forget them
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    if (!Finite(min) || !Finite(max)) {
        for (int i = 0; i < Count(); ++i)
            Take(i, out);
        return;
    }
    for (int index : wide_)
        Take(index, out);
    // A box given upside down still meets the bounds that reach over it on both sides.
    const Vector2 lo = Vector2::Min(min, max), hi = Vector2::Max(min, max);
    const int x0 = CellOf(lo.x, cellSize_), x1 = CellOf(hi.x, cellSize_);
    const int y0 = CellOf(lo.y, cellSize_), y1 = CellOf(hi.y, cellSize_);
    const long area = (static_cast<long>(x1) - x0 + 1) * (static_cast<long>(y1) - y0 + 1);
    if (area > static_cast<long>(cells_.size())) {
        // A box larger than the filled part of the grid: walk the filled cells instead.
        for (const auto& [key, items] : cells_) {
            const int x = static_cast<int>(static_cast<uint32_t>(key >> 32));
            const int y = static_cast<int>(static_cast<uint32_t>(key));
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1)
                for (int index : items)
                    Take(index, out);
        }
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (auto cell = cells_.find(CellKey(x, y)); cell != cells_.end())
                for (int index : cell->second)
                    Take(index, out);
}

}  // namespace engine
