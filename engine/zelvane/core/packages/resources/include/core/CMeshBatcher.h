#pragma once

#include "core/CMatrix4f.h"

class CMesh;
class CVertexBuffer;

// Appends meshes, transformed, to a batch mesh so that runs of small meshes draw in one call.
class CMeshBatcher
{
public:
    // Appends the source's vertices in use (every stream except the bone and bind streams, by
    // name; missing target streams are added to the target's mesh data and every written stream
    // is enabled) and its indices, moved past the target's vertices. Positions are transformed as
    // points, normals and directions by the transform's rotation part. False, with the target
    // unchanged, when the target's capacities cannot take the source.
    static bool MergeMeshes(CMesh* source, CMesh* target, const Math::CMatrix4f* transform);

    // Stream copies of count vertices into to from vertex targetFirstVertex on, clipped to both
    // streams. Positions: a 2-component source gets z 0 in a 3-component target, and with a
    // transform every point is transformed. Normals: transformed and normalised. Directions:
    // transformed. Without a transform, or for data that is not float, the data is copied as is.
    static void CopyVertices(const CVertexBuffer* from, CVertexBuffer* to, int count, int targetFirstVertex,
                             const Math::CMatrix4f* transform);
    static void CopyNormals(const CVertexBuffer* from, CVertexBuffer* to, int count, int targetFirstVertex,
                            const Math::CMatrix4f* transform);
    static void CopyDirections(const CVertexBuffer* from, CVertexBuffer* to, int count, int targetFirstVertex,
                               const Math::CMatrix4f* transform);
};
