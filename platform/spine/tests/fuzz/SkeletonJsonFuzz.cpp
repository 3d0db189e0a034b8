// Skeleton JSON of any shape: reading must fail cleanly or give data that can be posed, animated
// and turned into world vertices without touching memory out of bounds.
#include "platform/spine/Spine.h"

#include <cstddef>
#include <cstdint>

namespace
{
// Computes the world vertices of each slot's attachment into one scratch buffer. The results are
// not read: the computation itself is what is exercised.
void ComputeVertices(const spSkeleton& skeleton)
{
    // Room for 4096 floats, or 2048 x and y pairs. The cases below whose size comes from the input
    // compare it with this number first, so the limits and the array size must change together.
    float scratch[4096];
    for (const spSlot* slot : skeleton.mDrawOrder)
    {
        const spAttachment* attachment = slot->mAttachment;
        if (attachment == nullptr)
        {
            continue;
        }
        switch (attachment->GetType())
        {
        case SP_ATTACHMENT_REGION:
            static_cast<const spRegionAttachment*>(attachment)->ComputeWorldVertices(*slot->mBone, scratch);
            break;
        case SP_ATTACHMENT_BOUNDING_BOX:
        {
            const spBoundingBoxAttachment* box = static_cast<const spBoundingBoxAttachment*>(attachment);
            if (box->mVertices.GetSize() <= 4096)
            {
                box->ComputeWorldVertices(*slot->mBone, scratch);
            }
            break;
        }
        case SP_ATTACHMENT_MESH:
        {
            const spMeshAttachment* mesh = static_cast<const spMeshAttachment*>(attachment);
            if (mesh->mVertices.GetSize() <= 4096)
            {
                mesh->ComputeWorldVertices(*slot, scratch);
            }
            break;
        }
        case SP_ATTACHMENT_SKINNED_MESH:
        {
            const spSkinnedMeshAttachment* mesh = static_cast<const spSkinnedMeshAttachment*>(attachment);
            // This count is in vertices, not floats, hence the doubling: 2048 vertices just fit,
            // 2049 are skipped.
            if (mesh->GetVertexCount() * 2 <= 4096)
            {
                mesh->ComputeWorldVertices(*slot, scratch);
            }
            break;
        }
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 1 MiB are skipped, which also keeps the cast of size to int below in range.
    if (size > (1u << 20))
    {
        return 0;
    }
    spDefaultAttachmentLoader loader;
    spSkeletonJson json(&loader);
    spSkeletonData* skeletonData =
        json.ReadSkeletonData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (skeletonData == nullptr)
    {
        return 0;
    }
    if (spSkeleton* skeleton = spSkeleton::Create(*skeletonData))
    {
        skeleton->mFlipY = true;
        // Every skin is put on in turn, so the animations below run with the last one.
        for (spSkin* skin : skeletonData->mSkins)
        {
            skeleton->SetSkin(skin);
            skeleton->SetSlotsToSetupPose();
        }
        for (const spAnimation* animation : skeletonData->mAnimations)
        {
            // The times cover the start, points inside, times that may lie past the end, and a
            // negative one. Each goes through Mix with looping at half strength and through Apply
            // without looping.
            const float times[] = {0.0f, 0.25f, 0.5f, 1.0f, 2.5f, -1.0f};
            for (float time : times)
            {
                animation->Mix(*skeleton, 0.0f, time, true, 0.5f);
                animation->Apply(*skeleton, 0.0f, time, false);
                skeleton->UpdateWorldTransform();
                ComputeVertices(*skeleton);
            }
        }
        // The skeleton goes before the data it was created from. The data is deleted outside this
        // branch, so it is also released when Create returns null.
        delete skeleton;
    }
    delete skeletonData;
    return 0;
}
