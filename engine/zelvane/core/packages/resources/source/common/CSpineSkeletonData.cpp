/*
 * Wraps Spine skeleton data and the animations found in it. The skeleton object takes over the raw
 * pointer and deletes it in its destructor, while an animation object points into that data and so
 * stores the owner beside its pointer. CalculateMeshSize gives the buffer sizes a mesh needs, and
 * Apply mixes an animation into a skeleton and then reports which vertex components it may have
 * changed. Null data is accepted and gives zero counts, null names or no action.
 */
#include "core/CSpineSkeletonData.h"

#include "core/CSpineSkeleton.h"
#include "platform/spine/Spine.h"

namespace AnimationSystemInternal
{
CSpineSkeletonData::CSpineSkeletonData(spSkeletonData* data, const char* path) : mData(data), mPath(path) {}

CSpineSkeletonData::~CSpineSkeletonData()
{
    delete mData;
}

int CSpineSkeletonData::GetAnimationsCount() const
{
    return mData != nullptr ? mData->mAnimations.GetSize() : 0;
}

const char* CSpineSkeletonData::GetAnimationNameByIndex(int index) const
{
    if (mData == nullptr || index < 0 || index >= mData->mAnimations.GetSize())
    {
        return nullptr;
    }
    return mData->mAnimations[index]->GetName();
}

// Adds up, slot by slot, the largest vertex and index count among the attachments that the skins
// hold for that slot, since a slot shows one attachment at a time. A slot with a region (4 and 6)
// in one skin and a mesh of 10 vertices and 24 indices in another adds 10 and 24. The two maxima
// are taken apart and may come from different attachments.
void CSpineSkeletonData::CalculateMeshSize(int& vertices, int& indices) const
{
    vertices = 0;
    indices = 0;
    if (mData == nullptr)
    {
        return;
    }
    for (int slot = 0; slot < mData->mSlots.GetSize(); ++slot)
    {
        int slotVertices = 0;
        int slotIndices = 0;
        for (const spSkin* skin : mData->mSkins)
        {
            for (int e = 0; e < skin->GetEntryCount(); ++e)
            {
                const spSkin::SEntry& entry = skin->GetEntry(e);
                if (entry.mSlot != slot || entry.mAttachment == nullptr)
                {
                    continue;
                }
                int v = 0;
                int i = 0;
                switch (entry.mAttachment->GetType())
                {
                case SP_ATTACHMENT_REGION:
                    v = 4;
                    i = 6;
                    break;
                case SP_ATTACHMENT_MESH:
                {
                    const spMeshAttachment* mesh = static_cast<const spMeshAttachment*>(entry.mAttachment);
                    v = mesh->mVertices.GetSize() / 2;
                    i = mesh->mTriangles.GetSize();
                    break;
                }
                case SP_ATTACHMENT_SKINNED_MESH:
                {
                    // Counted by UV pairs, because Spine stores a varying number of bone weights
                    // per vertex in a skinned mesh's vertex data.
                    const spSkinnedMeshAttachment* mesh =
                        static_cast<const spSkinnedMeshAttachment*>(entry.mAttachment);
                    v = mesh->mUVs.GetSize() / 2;
                    i = mesh->mTriangles.GetSize();
                    break;
                }
                case SP_ATTACHMENT_BOUNDING_BOX:
                    break;
                }
                slotVertices = v > slotVertices ? v : slotVertices;
                slotIndices = i > slotIndices ? i : slotIndices;
            }
        }
        vertices += slotVertices;
        indices += slotIndices;
    }
}

namespace
{
unsigned int ComponentsOf(spTimelineType type)
{
    switch (type)
    {
    case SP_TIMELINE_ROTATE:
    case SP_TIMELINE_SCALE:
    case SP_TIMELINE_TRANSLATE:
    case SP_TIMELINE_FFD:
        return CSpineSkeleton::COMPONENT_POSITIONS;
    case SP_TIMELINE_COLOR:
        return CSpineSkeleton::COMPONENT_COLORS;
    // A new attachment or draw order can replace positions, UVs and colours at once, so the whole
    // mesh counts as changed.
    case SP_TIMELINE_ATTACHMENT:
    case SP_TIMELINE_DRAWORDER:
        return CSpineSkeleton::COMPONENT_ALL;
    default:
        return 0;
    }
}
} // namespace

CSpineAnimationData::CSpineAnimationData(spAnimation* animation, const SP<CSpineSkeletonData>& owner)
    : mAnimation(animation), mOwner(owner)
{
    if (mAnimation == nullptr)
    {
        return;
    }
    for (const spTimeline* timeline : mAnimation->mTimelines)
    {
        mChangedComponents |= ComponentsOf(timeline->GetType());
        if (mChangedComponents == CSpineSkeleton::COMPONENT_ALL)
        {
            break;
        }
    }
}

float CSpineAnimationData::GetLength() const
{
    return mAnimation != nullptr ? mAnimation->mDuration : 0.0f;
}

void CSpineAnimationData::Apply(CSpineSkeleton* skeleton, float lastTime, float time, float alpha)
{
    if (skeleton == nullptr || skeleton->GetSkeleton() == nullptr || mAnimation == nullptr)
    {
        return;
    }
    mAnimation->Mix(*skeleton->GetSkeleton(), lastTime, time, true, alpha);
    skeleton->SetModifiedComponents(mChangedComponents);
}
} // namespace AnimationSystemInternal
