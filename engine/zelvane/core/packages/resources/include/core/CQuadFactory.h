#pragma once

#include "core/CMatrix4f.h"
#include "core/CVector2f.h"

class CMeshData;

// Textured quads. Every builder uses one layout: vertex 0 = (x0, y0), 1 = (x0, y1), 2 = (x1, y0),
// 3 = (x1, y1), and the two triangles 0, 1, 2 and 2, 1, 3. Output arrays are the caller's and hold
// one quad (4 vertices of the stated components, or 6 indices).
class CQuadFactory
{
public:
    // The four positions with 3 components at depth z.
    static void SetVerts(float* out, float x0, float y0, float x1, float y1, float z);
    // The same points transformed by the matrix.
    static void SetVerts(float* out, float x0, float y0, float x1, float y1, float z,
                         const Math::CMatrix4f& transform);
    // The four positions with 2 components.
    static void SetVerts2D(float* out, float x0, float y0, float x1, float y1);

    // first + 0, 1, 2, 2, 1, 3.
    static void SetIndices(unsigned short* out, int first);

    // (u0, v0), (u0, v1), (u1, v0), (u1, v1).
    static void SetTextureCoords(float* out, float u0, float v0, float u1, float v1);
    static void SetTextureCoords(Math::CVector2f* out, float u0, float v0, float u1, float v1);
    // The layout of a sprite stored turned in its texture: (u1, v0), (u0, v0), (u1, v1), (u0, v1).
    static void SetTextureCoordsRotated(float* out, float u0, float v0, float u1, float v1);

    // Writes the indices and the positions (3 components at z, or 2, as the "Positions" stream
    // has) of one quad at the start of the mesh data, then updates its bounding box. A part that
    // does not fit the mesh data's capacities is left out.
    static void SetQuad(CMeshData* meshData, float x0, float y0, float x1, float y1, float z);
    // SetQuad and the UVs in the layout that rotated selects.
    static void SetQuadUV(CMeshData* meshData, float x0, float y0, float x1, float y1, float z, float u0,
                          float v0, float u1, float v1, bool rotated);

    // A new mesh data (caller owns) of one textured quad: 4 vertices, 6 indices, triangles, 3 or 2
    // position components, colours (opaque white) and normals ((0, 0, 1)) as asked. Null when out of
    // memory.
    static CMeshData* CreateQuadUV(float x0, float y0, float x1, float y1, float z, float u0, float v0,
                                   float u1, float v1, bool rotated, bool threeD, bool colors, bool normals);
};
