/*
 * Evaluates the flight curve one axis at a time and draws the random sideways bend of a flight.
 */
#include "ui/fly/BezierCurvy.h"

#include "engine/system/Random.h"

namespace ui {

engine::Vector3 BezierCurvy::Bezier(const engine::Vector3& t0, const engine::Vector3& p0,
                                    const engine::Vector3& p1, const engine::Vector3& t1, float f) {
    const double u = f;
    const auto axis = [u](double h0, double a, double b, double h1) {
        // Factors of u, u squared and u cubed. With a = 0, h0 = 1 and h1 = b = 4 they are 3, 6 and
        // -5, so u = 0.5 gives 1.5 + 1.5 - 0.625 = 2.375.
        const double c1 = 3 * h0 - 3 * a;
        const double c2 = 3 * a - 6 * h0 + 3 * h1;
        const double c3 = b - a + 3 * h0 - 3 * h1;
        return static_cast<float>(a + u * c1 + u * u * c2 + u * u * u * c3);
    };
    return {axis(t0.x, p0.x, p1.x, t1.x), axis(t0.y, p0.y, p1.y, t1.y),
            axis(t0.z, p0.z, p1.z, t1.z)};
}

engine::Vector3 FlightCurve::DrawHandleIn(const engine::Vector2& handleInRange, float constValue,
                                          float z) {
    return {engine::Random::Range(handleInRange.x, handleInRange.y), constValue, z};
}

}  // namespace ui
