#pragma once

#include <tuple>

#include "engine/ui/Graphic.h"

namespace engine {

// A circle (the largest that fits the rectangle, centred) filled for `fillPercent` of its
// turn, clockwise from the top: a disc when `fill`, else a ring `thickness` wide. The turn
// is cut into `segments` equal steps (3 to 360).
class UICircle : public Graphic {
public:
    float FillPercent() const { return fillPercent_; }
    // Clamped to 0..100.
    void SetFillPercent(float percent);
    bool Fill() const { return fill_; }
    void SetFill(bool value);
    float Thickness() const { return thickness_; }
    void SetThickness(float value);
    int Segments() const { return segments_; }
    void SetSegments(int value);

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Graphic::DeclaredFields(),
                              std::make_tuple(Field("fillPercent", &UICircle::fillPercent_),
                                              Field("fill", &UICircle::fill_),
                                              Field("thickness", &UICircle::thickness_),
                                              Field("segments", &UICircle::segments_)));
    }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    float fillPercent_ = 100.0f;
    bool fill_ = true;
    float thickness_ = 5.0f;
    int segments_ = 36;
};

}  // namespace engine
