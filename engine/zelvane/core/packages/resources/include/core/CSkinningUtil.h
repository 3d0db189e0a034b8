#pragma once

#include "core/CMatrix4f.h"
#include "core/CVector3f.h"

class CMeshData;

// Skinning on the processor: bind positions and normals of a mesh data through its skeleton's
// matrices, with one (rigid) or two (smooth) bone influences per vertex.
class CSkinningUtil
{
public:
    // Writes the vertices in use into the outputs (either may be null; each must hold that many
    // vertices). Nothing without skeleton data, outputs or matrices, or when the mesh data's streams
    // do not have the expected shape. matrices holds one matrix per bone; a vertex naming a bone
    // outside the skeleton keeps its bind position and normal.
    static void UpdateSkin(const CMeshData& meshData, Math::CVector3f* positions, Math::CVector3f* normals,
                           const Math::CMatrix4f* matrices);
    // The same over plain float triples.
    static void UpdateSkin(const CMeshData& meshData, float* positions, float* normals,
                           const Math::CMatrix4f* matrices);
};
