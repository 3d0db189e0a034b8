/*
 * Owns the setup data of a skeleton and finds its parts by name. The searches run through the
 * lists from the front, so with duplicate names the first one wins, and an unknown or null name
 * gives -1 or null. Skins own their attachments, and the skeleton data owns its bones, slots,
 * skins and animations.
 */
#include "platform/spine/SpineSkeletonData.h"

#include "core/ZvStdLib.h"
#include "platform/spine/SpineAnimation.h"
#include "platform/spine/SpineAttachments.h"

namespace
{
// A missing text never matches, not even another missing one.
bool SameName(const CString& a, const char* b)
{
    return a.GetText() != nullptr && b != nullptr && zvStrCmp(a.GetText(), b) == 0;
}
} // namespace

spSkin::~spSkin()
{
    for (SEntry& entry : mEntries)
    {
        delete entry.mAttachment;
    }
}

// Takes the attachment over in every case: on failure it is deleted here, so the caller must not
// touch it again.
bool spSkin::AddAttachment(int slot, const char* name, spAttachment* attachment)
{
    for (SEntry& entry : mEntries)
    {
        if (entry.mSlot == slot && SameName(entry.mName, name))
        {
            // Replacing deletes the old attachment, so no slot or deform timeline may still point
            // to it. Adding the same pointer again must not delete it, hence the test.
            if (entry.mAttachment != attachment)
            {
                delete entry.mAttachment;
                entry.mAttachment = attachment;
            }
            return true;
        }
    }
    SEntry entry;
    entry.mSlot = slot;
    entry.mName = name;
    entry.mAttachment = attachment;
    if (entry.mName.GetText() == nullptr || mEntries.PushBack(static_cast<SEntry&&>(entry)) < 0)
    {
        delete attachment;
        return false;
    }
    return true;
}

spAttachment* spSkin::GetAttachment(int slot, const char* name) const
{
    for (const SEntry& entry : mEntries)
    {
        if (entry.mSlot == slot && SameName(entry.mName, name))
        {
            return entry.mAttachment;
        }
    }
    return nullptr;
}

// The reverse of GetAttachment, used by spSkeleton::SetSkin. It gives the key used in the skin,
// which may differ from the name the attachment was created with.
const char* spSkin::GetAttachmentName(int slot, const spAttachment* attachment) const
{
    for (const SEntry& entry : mEntries)
    {
        if (entry.mSlot == slot && entry.mAttachment == attachment)
        {
            return entry.mName.GetText();
        }
    }
    return nullptr;
}

// mDefaultSkin needs no delete of its own when it points into mSkins, as the JSON reader sets it.
spSkeletonData::~spSkeletonData()
{
    for (spBoneData* bone : mBones)
    {
        delete bone;
    }
    for (spSlotData* slot : mSlots)
    {
        delete slot;
    }
    for (spSkin* skin : mSkins)
    {
        delete skin;
    }
    for (spAnimation* animation : mAnimations)
    {
        delete animation;
    }
}

int spSkeletonData::FindBoneIndex(const char* name) const
{
    for (int i = 0; i < mBones.GetSize(); ++i)
    {
        if (SameName(mBones[i]->mName, name))
        {
            return i;
        }
    }
    return -1;
}

int spSkeletonData::FindSlotIndex(const char* name) const
{
    for (int i = 0; i < mSlots.GetSize(); ++i)
    {
        if (SameName(mSlots[i]->mName, name))
        {
            return i;
        }
    }
    return -1;
}

spSlotData* spSkeletonData::FindSlot(const char* name) const
{
    const int index = FindSlotIndex(name);
    return index >= 0 ? mSlots[index] : nullptr;
}

spSkin* spSkeletonData::FindSkin(const char* name) const
{
    for (spSkin* skin : mSkins)
    {
        if (name != nullptr && zvStrCmp(skin->GetName(), name) == 0)
        {
            return skin;
        }
    }
    return nullptr;
}

spAnimation* spSkeletonData::FindAnimation(const char* name) const
{
    for (spAnimation* animation : mAnimations)
    {
        if (SameName(animation->mName, name))
        {
            return animation;
        }
    }
    return nullptr;
}
