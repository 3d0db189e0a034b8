/*
 * Composes, inverts and builds 4x4 transforms stored as 16 floats, with element (row, col) at
 * index 4 * row + col. Points are row vectors, so translation sits in elements 12 to 14 and the
 * left factor of a product acts first. Determinant and inverse share one adjugate computation.
 * Invert, Perspective and Ortho check their input before the first write, so a false return leaves
 * the matrix as it was.
 */
#include "core/CMatrix4f.h"

#include "core/Math.h"
#include "core/ZvHot.h"

namespace Math
{
namespace
{
// The 16 cofactors of m, already transposed into the adjugate: m x adj = det x I. The formula is
// the same for row-major and column-major storage because transposition commutes with inversion.
void Adjugate(const float* m, float* adj)
{
    // The adjugate is filled column by column. This first column (0, 4, 8, 12) reads nothing from
    // m[0] to m[3], which lets the determinant pair it with that row. Later lines still read m, so
    // adj must not overlap it.
    adj[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    adj[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    adj[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    adj[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    adj[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    adj[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    adj[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    adj[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    adj[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    adj[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    adj[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    adj[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    adj[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    adj[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    adj[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    adj[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
}

// Laplace expansion along the first row, using the adjugate's first column.
float DeterminantFromAdjugate(const float* m, const float* adj)
{
    // For a diagonal matrix 2, 3, 4, 1 the first term is 2 * (3 * 4 * 1) = 24 and the other three
    // are 0.
    return m[0] * adj[0] + m[1] * adj[4] + m[2] * adj[8] + m[3] * adj[12];
}
} // namespace

ZV_HOT void CMatrix4f::Identity()
{
    *this = CMatrix4f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

// Relies on the default constructor clearing all 16 elements.
void CMatrix4f::Zero()
{
    *this = CMatrix4f();
}

CMatrix4f CMatrix4f::operator*(float s) const
{
    CMatrix4f result;
    for (int i = 0; i < 16; ++i)
    {
        result.mElements[i] = mElements[i] * s;
    }
    return result;
}

CMatrix4f CMatrix4f::operator+(const CMatrix4f& m) const
{
    CMatrix4f result(*this);
    result += m;
    return result;
}

// Adding a matrix to itself works, since each element is read and written once, and doubles it.
CMatrix4f& CMatrix4f::operator+=(const CMatrix4f& m)
{
    for (int i = 0; i < 16; ++i)
    {
        mElements[i] += m.mElements[i];
    }
    return *this;
}

// Appends m: a point goes through the old transform first and through m second. The destination is
// also the left operand here, which Multiply allows.
ZV_HOT CMatrix4f& CMatrix4f::operator*=(const CMatrix4f& m)
{
    Multiply(*this, m, *this);
    return *this;
}

// Exact comparison with no tolerance; a matrix that holds NaN is not equal to itself.
bool CMatrix4f::operator==(const CMatrix4f& m) const
{
    for (int i = 0; i < 16; ++i)
    {
        if (mElements[i] != m.mElements[i])
        {
            return false;
        }
    }
    return true;
}

ZV_HOT void CMatrix4f::Multiply(const CMatrix4f& a, const CMatrix4f& b, CMatrix4f& out)
{
    // Built in a local so that out may alias a or b.
    const float* x = a.mElements;
    const float* y = b.mElements;
    CMatrix4f r;
    for (int row = 0; row < 4; ++row)
    {
        const float* ar = x + 4 * row;
        for (int col = 0; col < 4; ++col)
        {
            // Row of a times column of b; steps of 4 through y walk down one column.
            r.mElements[4 * row + col] =
                ar[0] * y[col] + ar[1] * y[4 + col] + ar[2] * y[8 + col] + ar[3] * y[12 + col];
        }
    }
    out = r;
}

float CMatrix4f::GetDeterminant() const
{
    float adj[16];
    Adjugate(mElements, adj);
    return DeterminantFromAdjugate(mElements, adj);
}

// Replaces the matrix by adjugate / determinant. The adjugate goes to a separate array because the
// determinant still needs the original first row.
bool CMatrix4f::Invert()
{
    float adj[16];
    Adjugate(mElements, adj);
    const float det = DeterminantFromAdjugate(mElements, adj);
    // Exact test: a tiny but non-zero determinant is accepted and yields very large elements.
    if (det == 0.0f)
    {
        return false;
    }
    // For a scale of 2, 4, 8 the determinant is 64 and adj[0] is 32, so element 0 becomes 32 / 64
    // = 0.5.
    const float inv = 1.0f / det;
    for (int i = 0; i < 16; ++i)
    {
        mElements[i] = adj[i] * inv;
    }
    return true;
}

// Builds a projection for a camera looking down negative z, mapping the near plane to -1 and the
// far plane to 1 after the division by w.
bool CMatrix4f::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ)
{
    // Dividing by 360 instead of 180 halves the angle while converting it to radians: 90 degrees
    // gives Pi / 4, whose tangent is 1, so top equals nearZ.
    const float top = nearZ * Tan(fovYDegrees / 360.0f * Pi);
    const float right = aspect * top;
    const float depth = farZ - nearZ;
    // Negated comparisons so that NaN parameters are refused as well.
    if (!(nearZ > 0.0f) || !(farZ > 0.0f) || 2.0f * right == 0.0f || 2.0f * top == 0.0f || depth == 0.0f)
    {
        return false;
    }
    // Comes after the checks so that a refusal changes nothing, and before the writes because just
    // the non-zero elements are set below.
    Zero();
    Get(0, 0) = nearZ / right;
    Get(1, 1) = nearZ / top;
    // With near 2 and far 50 this is -52 / 48 and element (3, 2) is -200 / 48. At z = -2 the sum
    // is -2 and w is 2, giving -1; at z = -50 it is 50 over 50, giving 1.
    Get(2, 2) = -(nearZ + farZ) / depth;
    // Makes w equal to -z, so the later division shrinks distant points; element (3, 3) has to
    // stay 0 for that.
    Get(2, 3) = -1.0f;
    Get(3, 2) = -2.0f * farZ * nearZ / depth;
    return true;
}

bool CMatrix4f::Ortho(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    const float width = right - left;
    const float height = top - bottom;
    const float depth = farZ - nearZ;
    // Equal bounds are refused, but reversed ones are allowed and mirror the axis, for example
    // bottom 768 with top 0.
    if (width == 0.0f || height == 0.0f || depth == 0.0f)
    {
        return false;
    }
    Zero();
    Get(0, 0) = 2.0f / width;
    Get(1, 1) = 2.0f / height;
    Get(2, 2) = -2.0f / depth;
    // Shifts the middle of the range to 0: for 0 to 1024 it is -1, so x = 0 maps to -1 and x =
    // 1024 to 2 - 1 = 1.
    Get(3, 0) = -(left + right) / width;
    Get(3, 1) = -(bottom + top) / height;
    Get(3, 2) = -(nearZ + farZ) / depth;
    // Keeps w at 1 for points, so dividing by it has no effect.
    Get(3, 3) = 1.0f;
    return true;
}
} // namespace Math
