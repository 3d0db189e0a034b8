#pragma once

#include "core/CMatrix4f.h"

namespace MeshTestUtil
{
// A translation matrix (row-major, translation in elements 12 to 14).
inline Math::CMatrix4f Translation(float x, float y, float z)
{
    Math::CMatrix4f m;
    m.Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}
} // namespace MeshTestUtil
