/*
 * Holds the live pose of one skeleton over shared setup data. Create builds bones and slots in the
 * order of the data and puts them in the setup pose; animations then change the local values, and
 * UpdateWorldTransform derives the world transforms from them. Create does not call
 * UpdateWorldTransform itself, so callers do so before using world positions. Bones and slots
 * point into the skeleton data, which therefore has to outlive the skeleton. Attachments are
 * looked up in the current skin first and then in the default skin.
 */
#include "platform/spine/SpineSkeleton.h"

#include "core/Math.h"
#include "core/ZvStdLib.h"
#include "platform/spine/SpineAttachments.h"
#include "platform/spine/SpineSkeletonData.h"

#include <new>

void spBone::SetToSetupPose()
{
    mX = mData->mX;
    mY = mData->mY;
    mRotation = mData->mRotation;
    mScaleX = mData->mScaleX;
    mScaleY = mData->mScaleY;
}

// Needs the parent's world transform to be current already. The position always follows the
// parent, while scale and rotation follow only where the setup data says so. The origin and the
// mirrored position apply to roots alone; children get both through the parent.
void spBone::UpdateWorldTransform(bool flipX, bool flipY, float originX, float originY)
{
    if (mParent != nullptr)
    {
        mParent->LocalToWorld(mX, mY, mWorldX, mWorldY);
        mWorldScaleX = mData->mInheritScale ? mParent->mWorldScaleX * mScaleX : mScaleX;
        mWorldScaleY = mData->mInheritScale ? mParent->mWorldScaleY * mScaleY : mScaleY;
        mWorldRotation = mData->mInheritRotation ? mParent->mWorldRotation + mRotation : mRotation;
    }
    else
    {
        mWorldX = originX + (flipX ? -mX : mX);
        mWorldY = originY + (flipY ? -mY : mY);
        mWorldScaleX = mScaleX;
        mWorldScaleY = mScaleY;
        mWorldRotation = mRotation;
    }
    const float radians = mWorldRotation * Math::Pi / 180.0f;
    const float c = Math::Cos(radians);
    const float s = Math::Sin(radians);
    // Rotation times scale: at 90 degrees with scales 2 and 1, mM10 is 2, mM01 is -1 and the other
    // two are 0. mWorldRotation itself stays unmirrored, since only the matrix is flipped.
    mM00 = c * mWorldScaleX;
    mM10 = s * mWorldScaleX;
    mM01 = -s * mWorldScaleY;
    mM11 = c * mWorldScaleY;
    // A flip mirrors every bone's axes; children reach their positions through the mirrored parent.
    if (flipX)
    {
        mM00 = -mM00;
        mM01 = -mM01;
    }
    if (flipY)
    {
        mM10 = -mM10;
        mM11 = -mM11;
    }
}

// Deformed vertices belong to one attachment, so they are dropped on a change. Setting the same
// attachment again keeps them, and with them a running deform.
void spSlot::SetAttachment(spAttachment* attachment)
{
    if (attachment != mAttachment)
    {
        mAttachment = attachment;
        mAttachmentVertices.Clear();
    }
}

// Returns a skeleton the caller owns, or null if memory runs out or a slot names a bone that does
// not exist.
spSkeleton* spSkeleton::Create(const spSkeletonData& data)
{
    spSkeleton* skeleton = new (std::nothrow) spSkeleton(data);
    if (skeleton == nullptr)
    {
        return nullptr;
    }
    const int boneCount = data.mBones.GetSize();
    const int slotCount = data.mSlots.GetSize();
    // With the room reserved here, the PushBack calls below have no need to grow the lists, so
    // their results are not checked.
    if (!skeleton->mBones.Reserve(boneCount) || !skeleton->mSlots.Reserve(slotCount) ||
        !skeleton->mDrawOrder.Reserve(slotCount))
    {
        delete skeleton;
        return nullptr;
    }
    for (int i = 0; i < boneCount; ++i)
    {
        const spBoneData* boneData = data.mBones[i];
        // The reader guarantees parents before children; anything else becomes a root.
        spBone* parent =
            boneData->mParent >= 0 && boneData->mParent < i ? skeleton->mBones[boneData->mParent] : nullptr;
        spBone* bone = new (std::nothrow) spBone(*boneData, parent);
        if (bone == nullptr)
        {
            delete skeleton;
            return nullptr;
        }
        skeleton->mBones.PushBack(bone);
    }
    for (int i = 0; i < slotCount; ++i)
    {
        const spSlotData* slotData = data.mSlots[i];
        // A slot cannot exist without a bone, so a bad index ends the creation; deleting the
        // skeleton frees the bones and slots added so far.
        if (slotData->mBone < 0 || slotData->mBone >= boneCount)
        {
            delete skeleton;
            return nullptr;
        }
        spSlot* slot = new (std::nothrow) spSlot(*slotData, skeleton->mBones[slotData->mBone], skeleton);
        if (slot == nullptr)
        {
            delete skeleton;
            return nullptr;
        }
        skeleton->mSlots.PushBack(slot);
        skeleton->mDrawOrder.PushBack(slot);
    }
    skeleton->SetToSetupPose();
    return skeleton;
}

spSkeleton::~spSkeleton()
{
    for (spBone* bone : mBones)
    {
        delete bone;
    }
    // mDrawOrder holds the same slot pointers, so it must not be deleted as well.
    for (spSlot* slot : mSlots)
    {
        delete slot;
    }
}

void spSkeleton::UpdateWorldTransform()
{
    // Create accepts only parents with a lower index, so by list order each parent is updated
    // before its children.
    for (spBone* bone : mBones)
    {
        bone->UpdateWorldTransform(mFlipX, mFlipY, mX, mY);
    }
}

void spSkeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void spSkeleton::SetBonesToSetupPose()
{
    for (spBone* bone : mBones)
    {
        bone->SetToSetupPose();
    }
}

// Also puts the draw order back. Attachment names are resolved through the current skin, so a
// slot's setup attachment can differ from skin to skin.
void spSkeleton::SetSlotsToSetupPose()
{
    for (int i = 0; i < mSlots.GetSize(); ++i)
    {
        spSlot* slot = mSlots[i];
        const spSlotData* data = slot->mData;
        slot->mR = data->mR;
        slot->mG = data->mG;
        slot->mB = data->mB;
        slot->mA = data->mA;
        slot->SetAttachment(data->mAttachmentName.GetText() != nullptr
                                ? GetAttachment(i, data->mAttachmentName.GetText())
                                : nullptr);
        mDrawOrder[i] = slot;
    }
}

// Swaps each slot's attachment for the one stored under the same name in the new skin. A slot
// without a counterpart there keeps what it shows, and so do all slots when skin is null.
void spSkeleton::SetSkin(spSkin* skin)
{
    if (skin != nullptr)
    {
        for (int i = 0; i < mSlots.GetSize(); ++i)
        {
            spSlot* slot = mSlots[i];
            const char* name = nullptr;
            if (mSkin != nullptr)
            {
                name =
                    slot->mAttachment != nullptr ? mSkin->GetAttachmentName(i, slot->mAttachment) : nullptr;
            }
            else
            {
                // With no skin set so far, the setup name decides, even if the slot currently
                // shows something else.
                name = slot->mData->mAttachmentName.GetText();
            }
            if (name != nullptr)
            {
                if (spAttachment* attachment = skin->GetAttachment(i, name))
                {
                    slot->SetAttachment(attachment);
                }
            }
        }
    }
    // Set last, because the loop still needs the old skin to find the names.
    mSkin = skin;
}

bool spSkeleton::SetSkinByName(const char* name)
{
    if (name == nullptr)
    {
        SetSkin(nullptr);
        return true;
    }
    spSkin* skin = mData->FindSkin(name);
    if (skin == nullptr)
    {
        return false;
    }
    SetSkin(skin);
    return true;
}

// The default skin fills the gaps of the current one, so a skin only has to hold what differs.
spAttachment* spSkeleton::GetAttachment(int slot, const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    if (mSkin != nullptr)
    {
        if (spAttachment* attachment = mSkin->GetAttachment(slot, name))
        {
            return attachment;
        }
    }
    return mData->mDefaultSkin != nullptr ? mData->mDefaultSkin->GetAttachment(slot, name) : nullptr;
}

// A null attachmentName empties the slot. An unknown slot or attachment gives false and leaves the
// slot as it was.
bool spSkeleton::SetAttachment(const char* slotName, const char* attachmentName)
{
    const int index = FindSlotIndex(slotName);
    if (index < 0)
    {
        return false;
    }
    spAttachment* attachment = nullptr;
    if (attachmentName != nullptr)
    {
        attachment = GetAttachment(index, attachmentName);
        if (attachment == nullptr)
        {
            return false;
        }
    }
    mSlots[index]->SetAttachment(attachment);
    return true;
}

int spSkeleton::FindBoneIndex(const char* name) const
{
    return mData->FindBoneIndex(name);
}

int spSkeleton::FindSlotIndex(const char* name) const
{
    return mData->FindSlotIndex(name);
}

spSlot* spSkeleton::FindSlot(const char* name) const
{
    const int index = FindSlotIndex(name);
    return index >= 0 ? mSlots[index] : nullptr;
}
