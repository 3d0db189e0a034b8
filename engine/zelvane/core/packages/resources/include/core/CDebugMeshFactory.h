#pragma once

#include "core/CAABB3D.h"
#include "core/CColorf.h"
#include "core/CMatrix4f.h"
#include "core/CVector3f.h"

class CMesh;

namespace AnimationSystemInternal
{
class CSkeleton;
}

// Debug geometry appended to a line mesh (float "Positions", optional float "Colors", no
// indices): each line is two more vertices in use. Lines that do not fit the mesh's vertex
// capacity are dropped.
class CDebugMeshFactory
{
public:
    static void AddLine(CMesh* mesh, const Math::CVector3f& from, const Math::CVector3f& to,
                        const CColorf& fromColor, const CColorf& toColor);
    // The twelve edges of the box, its corners transformed as points.
    static void AddBox(CMesh* mesh, const CAABB3D& box, const Math::CMatrix4f& transform,
                       const CColorf& color);
    // The three edges of each triangle of an indexed triangle list with float positions (z 0 for
    // 2 components).
    static void AddWireframe(CMesh* mesh, const CMesh* source, const Math::CMatrix4f& transform,
                             const CColorf& color);
    // Each joint of the pose as a box of half-size jointSize, and a line to its parent joint.
    static void AddSkeleton(CMesh* mesh, const AnimationSystemInternal::CSkeleton* skeleton,
                            const Math::CMatrix4f& transform, float jointSize, const CColorf& color);
    // The source mesh's skeleton; nothing when it has none.
    static void AddSkeleton(CMesh* mesh, const CMesh* source, const Math::CMatrix4f& transform,
                            float jointSize, const CColorf& color);
};
