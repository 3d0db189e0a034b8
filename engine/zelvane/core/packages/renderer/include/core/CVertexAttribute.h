#pragma once

#include "core/CString.h"
#include "core/CStringId.h"

// The constant value of a vertex attribute: size (1 to 4) floats.
struct CVertexAttributeValue
{
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int size = 1;

    CVertexAttributeValue() = default;
    CVertexAttributeValue(int size_, float x, float y = 0.0f, float z = 0.0f, float w = 0.0f)
        : values{x, y, z, w}, size(size_ < 1 ? 1 : (size_ > 4 ? 4 : size_))
    {
    }
};

// One vertex attribute of a program: its GLSL name, the name id of the mesh vertex buffer that
// feeds it, the value used when a mesh lacks that buffer, and its location.
struct CVertexAttribute
{
    CString name;
    CStringId input;
    CVertexAttributeValue defaultValue;
    int location = 0;
};
