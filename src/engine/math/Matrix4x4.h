#pragma once

#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 float matrix acting on column vectors (v' = M * v), stored column-major so `m` can
// be uploaded to the GPU as is: element (row, col) is m[col * 4 + row].
//
// Transforms: TRS(t, r, s) * p scales, then rotates, then translates p.
// Camera space is the camera's local space (x right, y up, z forward, left-handed):
// the view matrix is LookAt(eye, target, up).Inverse() or any camera TRS inverted.
// Perspective and Ortho map that space to clip space with depth from -1 (near) to +1
// (far) as OpenGL expects.
//
// A default-constructed matrix is the identity. operator== compares elements exactly.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    // Builds a matrix from its four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w,
            c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 Identity() { return Matrix4x4(); }
    static constexpr Matrix4x4 Zero() {
        return Matrix4x4(Vector4::Zero(), Vector4::Zero(), Vector4::Zero(), Vector4::Zero());
    }

    // Element access; a row or column outside 0..3 throws std::out_of_range.
    float& operator()(int row, int col) { return m[Index(row, col)]; }
    float operator()(int row, int col) const { return m[Index(row, col)]; }
    const float* Data() const { return m; }

    Vector4 GetColumn(int col) const {
        const int i = Index(0, col);
        return {m[i], m[i + 1], m[i + 2], m[i + 3]};
    }
    Vector4 GetRow(int row) const {
        return {m[Index(row, 0)], m[Index(row, 1)], m[Index(row, 2)], m[Index(row, 3)]};
    }
    void SetColumn(int col, const Vector4& v) {
        const int i = Index(0, col);
        m[i] = v.x;
        m[i + 1] = v.y;
        m[i + 2] = v.z;
        m[i + 3] = v.w;
    }
    void SetRow(int row, const Vector4& v) {
        m[Index(row, 0)] = v.x;
        m[Index(row, 1)] = v.y;
        m[Index(row, 2)] = v.z;
        m[Index(row, 3)] = v.w;
    }

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(const Vector4& v) const;
    bool operator==(const Matrix4x4& o) const;

    // Full transform of a point, including the perspective divide (skipped when w == 0).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Transform of a point by an affine matrix: ignores the bottom row. Faster.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Transform of a direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    Matrix4x4 Transpose() const;
    float Determinant() const;
    // General inverse. A singular (or numerically singular) matrix gives Zero().
    Matrix4x4 Inverse() const;

    // Translation of an affine matrix (the last column).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Lengths of the first three columns: the scale of a TRS matrix. When the matrix
    // mirrors (negative determinant), x carries the minus sign.
    Vector3 LossyScale() const;
    // Rotation of a TRS matrix, with the scale from LossyScale() divided out.
    Quaternion Rotation() const;

    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    // Translate(t) * Rotate(r) * Scale(s), built directly.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    // Object-to-world matrix placing an object at `from` with its forward towards `to`.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to,
                            const Vector3& up = Vector3::Up());
    // Projections (see the header comment for the spaces). Degenerate arguments (zero
    // width, height or depth range, or a non-positive aspect / fov) give Identity().
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

private:
    static int Index(int row, int col) {
        if (row < 0 || row > 3 || col < 0 || col > 3) {
            throw std::out_of_range("Matrix4x4 index out of range");
        }
        return col * 4 + row;
    }
};

}  // namespace engine
