#pragma once

class CVertexBuffer;

// The skinning output of one mesh instance: its own position and normal streams (not owned; either
// may be null) and whether each needs rewriting. Both start dirty.
class CSkin
{
public:
    CSkin(CVertexBuffer* positions, CVertexBuffer* normals) : mPositions(positions), mNormals(normals) {}

    CVertexBuffer* mPositions;
    CVertexBuffer* mNormals;
    bool mPositionsDirty = true;
    bool mNormalsDirty = true;
};
