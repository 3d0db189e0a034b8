#pragma once

#include "core/CVector4f.h"
#include "core/CVertexBuffer.h"

class CVertexBufferUtil
{
public:
    // Every element of a float buffer becomes value; nothing for null or another data type.
    static void SetData(CVertexBuffer* buffer, float value);
    // Each vertex's components, in order, become the vector's first components (at most 4 are set);
    // nothing for null or a buffer that does not hold floats.
    static void SetData(CVertexBuffer* buffer, const Math::CVector4f& value);
};
