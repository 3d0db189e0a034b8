/*
 * Builds a row-vector matrix that scales, then rotates, then translates, because the factors
 * multiply rows of the rotation block and leave row 3 alone.
 */
#include "core/CTransformation.h"

void CTransformation::GetMatrix(Math::CMatrix4f& out) const
{
    mRotation.ToMatrix(out);
    out[12] += mTranslation.x;
    out[13] += mTranslation.y;
    out[14] += mTranslation.z;
    const float scale[3] = {mScale.x, mScale.y, mScale.z};
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            out.Get(row, col) *= scale[row];
        }
    }
}
