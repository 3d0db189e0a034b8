#pragma once

#include "core/CStringId.h"
#include "core/SP.h"

class CMeshData;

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
