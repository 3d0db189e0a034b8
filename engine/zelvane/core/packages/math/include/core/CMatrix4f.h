#pragma once

#include "core/CVector3f.h"
#include "core/CVector4f.h"

namespace Math
{
// 4x4 float matrix stored row by row: element (r, c) is at index 4r + c. Points are row vectors
// multiplied on the left (p' = p x M), so the translation lies in the fourth row (indices 12, 13,
// 14) and A x B applies A first, then B.
class CMatrix4f
{
public:
    // All zero (not the identity).
    constexpr CMatrix4f() = default;
    constexpr CMatrix4f(const CMatrix4f&) = default;
    constexpr CMatrix4f& operator=(const CMatrix4f&) = default;
    // Sixteen elements in index order.
    constexpr CMatrix4f(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                        float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15)
        : mElements{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15}
    {
    }

    // Sets this matrix to the identity / to all zero.
    void Identity();
    void Zero();

    constexpr float& operator[](int index) { return mElements[index]; }
    constexpr float operator[](int index) const { return mElements[index]; }
    constexpr float& Get(int row, int column) { return mElements[4 * row + column]; }
    constexpr float Get(int row, int column) const { return mElements[4 * row + column]; }
    constexpr float* GetData() { return mElements; }
    constexpr const float* GetData() const { return mElements; }

    CMatrix4f operator*(float s) const;
    CMatrix4f operator+(const CMatrix4f& m) const;
    CMatrix4f& operator+=(const CMatrix4f& m);
    // this = this x m.
    CMatrix4f& operator*=(const CMatrix4f& m);

    bool operator==(const CMatrix4f& m) const;
    bool operator!=(const CMatrix4f& m) const { return !(*this == m); }

    // out = a x b, out(r, c) = sum over k of a(r, k) x b(k, c). out may be a or b.
    static void Multiply(const CMatrix4f& a, const CMatrix4f& b, CMatrix4f& out);

    float GetDeterminant() const;

    // Becomes the inverse (adjugate over determinant). A singular matrix (determinant exactly 0)
    // is left unchanged and false is returned.
    bool Invert();

    // Symmetric perspective projection, field of view in degrees. Invalid parameters (near or far
    // not positive, a zero-sized frustum, near == far) leave the matrix unchanged and return false.
    bool Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);

    // Orthographic projection. A zero extent on any axis leaves the matrix unchanged and returns
    // false.
    bool Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

    // p x M with w = 1 (translation applied), no division by w.
    constexpr CVector3f TransformPoint(const CVector3f& p) const
    {
        const float* m = mElements;
        return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
    }

    // d x M with w = 0: the upper-left 3x3 part only (directions, normals).
    constexpr CVector3f TransformDirection(const CVector3f& d) const
    {
        const float* m = mElements;
        return {d.x * m[0] + d.y * m[4] + d.z * m[8], d.x * m[1] + d.y * m[5] + d.z * m[9],
                d.x * m[2] + d.y * m[6] + d.z * m[10]};
    }

    // The full homogeneous product v x M.
    constexpr CVector4f Transform(const CVector4f& v) const
    {
        const float* m = mElements;
        return {v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12],
                v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13],
                v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14],
                v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15]};
    }

private:
    float mElements[16] = {};
};
} // namespace Math
