#pragma once

#include "core/CStringId.h"
#include "core/SP.h"

class CMesh;
class CMeshData;
class CSceneObject;

namespace AnimationSystemInternal
{
class CSpineAnimationData;
class CSpineSkeletonData;

class CSpineUtilInternal
{
public:
    // The id of "<file>/<animation>" (at most 1023 characters; null parts count as empty).
    static CStringId CreateSpineAnimationId(const char* file, const char* animation);
    // New mesh data sized for the skeleton (positions with 2 components, UVs, colours, triangles)
    // and carrying it; null for null data.
    static CMeshData* CreateMeshDataFromSkeletonData(const SP<CSpineSkeletonData>& data);
    // The named animation of the skeleton data, or null when it has none of that name.
    static CSpineAnimationData* CreateSpineAnimationData(const SP<CSpineSkeletonData>& data,
                                                         const char* name);
};
} // namespace AnimationSystemInternal

class CSpineUtil
{
public:
    // Sets the skin on the mesh's Spine skeleton and brings the mesh up to date. Nothing for a mesh
    // without one.
    static void SetSpineSkin(CMesh* mesh, const char* skin);
    // The same for the scene object's mesh; nothing for a null object or one without a mesh.
    static void SetSpineSkin(CSceneObject* object, const char* skin);
};
