#pragma once

#include "core/CAABB3D.h"
#include "core/CVector2f.h"

class CMeshData;

// Boxes of six textured faces, each a quad of its own four vertices.
class CCubeFactory
{
public:
    // A new mesh data (caller owns; null when out of memory) of 24 vertices and 36 indices with UVs,
    // 3 position components, colours and normals as asked, filled by UpdateCube.
    static CMeshData* CreateCube(const CAABB3D& box, const Math::CVector2f& uvMin,
                                 const Math::CVector2f& uvMax, bool rotated, bool colors, bool normals);
    // Writes the six faces (+z, -z, -x, +x, +y, -y) with the full UV rectangle on each, opaque white
    // colours and outward normals, then updates the bounding box. Nothing when the mesh data has
    // less than 24 vertices, 36 indices or 3-component positions.
    static void UpdateCube(CMeshData* meshData, const CAABB3D& box, const Math::CVector2f& uvMin,
                           const Math::CVector2f& uvMax, bool rotated);
};
