/*
 * Makes the ids, meshes and animation objects used with Spine skeletons; the functions that make
 * objects return null when the skeleton data is null or an allocation fails.
 */
#include "core/CSpineUtilInternal.h"

#include "core/CMeshData.h"
#include "core/CSpineSkeleton.h"
#include "core/CSpineSkeletonData.h"
#include "core/Printf.h"
#include "core/ZvStdLib.h"
#include "platform/spine/Spine.h"

#include <new>

namespace AnimationSystemInternal
{
// Text beyond 1023 characters is cut, so two long paths that differ only after that point share an
// id.
CStringId CSpineUtilInternal::CreateSpineAnimationId(const char* file, const char* animation)
{
    char buffer[1024];
    const int written = GetSnprintf()(buffer, sizeof(buffer), "%s/%s", file != nullptr ? file : "",
                                      animation != nullptr ? animation : "");
    zvNullTerminateSnprintf(written, sizeof(buffer), buffer);
    return CStringId(buffer);
}

CMeshData* CSpineUtilInternal::CreateMeshDataFromSkeletonData(const SP<CSpineSkeletonData>& data)
{
    if (!data)
    {
        return nullptr;
    }
    int vertices = 0;
    int indices = 0;
    data->CalculateMeshSize(vertices, indices);
    // Sized for the largest attachment of each slot, so that a change of skin or attachment fits
    // without new buffers.
    CMeshData* meshData =
        new (std::nothrow) CMeshData(vertices, indices, CMeshData::ERenderMode_Triangles,
                                     {.mPositionComponents = 2, .mColors = true, .mUvs = true});
    if (meshData != nullptr)
    {
        meshData->SetSpineSkeleton(data);
    }
    return meshData;
}

CSpineAnimationData* CSpineUtilInternal::CreateSpineAnimationData(const SP<CSpineSkeletonData>& data,
                                                                  const char* name)
{
    spAnimation* animation =
        data && data->GetSkeletonData() != nullptr ? data->GetSkeletonData()->FindAnimation(name) : nullptr;
    if (animation == nullptr)
    {
        return nullptr;
    }
    // data is passed along as the owner because animation points into it.
    return new (std::nothrow) CSpineAnimationData(animation, data);
}
} // namespace AnimationSystemInternal
