#pragma once

#include "core/CString.h"
#include "core/CVector.h"

class spAttachment;
class spAnimation;

// The setup pose of one bone. A parent always comes before its children.
struct spBoneData
{
    CString mName;
    int mParent = -1;
    float mLength = 0.0f;
    float mX = 0.0f, mY = 0.0f, mRotation = 0.0f, mScaleX = 1.0f, mScaleY = 1.0f;
    bool mInheritScale = true;
    bool mInheritRotation = true;
};

// The setup pose of one slot: its bone, colour and attachment name (null for none).
struct spSlotData
{
    CString mName;
    int mBone = 0;
    float mR = 1.0f, mG = 1.0f, mB = 1.0f, mA = 1.0f;
    CString mAttachmentName;
    bool mAdditiveBlending = false;
};

// A named set of attachments, each stored under a slot index and a name. Owns the attachments.
class spSkin
{
public:
    struct SEntry
    {
        int mSlot = 0;
        CString mName;
        spAttachment* mAttachment = nullptr;
    };

    explicit spSkin(const char* name) : mName(name) {}
    ~spSkin();

    spSkin(const spSkin&) = delete;
    spSkin& operator=(const spSkin&) = delete;

    // Takes ownership; an attachment already stored under slot and name is replaced (and deleted).
    // False (the attachment deleted) when memory ran out.
    bool AddAttachment(int slot, const char* name, spAttachment* attachment);
    // The attachment stored under slot and name, or null.
    spAttachment* GetAttachment(int slot, const char* name) const;
    // The name of the first attachment of the slot that is this attachment, or null.
    const char* GetAttachmentName(int slot, const spAttachment* attachment) const;

    const char* GetName() const { return mName.GetText() != nullptr ? mName.GetText() : ""; }
    int GetEntryCount() const { return mEntries.GetSize(); }
    const SEntry& GetEntry(int index) const { return mEntries[index]; }

private:
    CString mName;
    CVector<SEntry> mEntries;
};

// Everything read from one skeleton file. Owns bones, slots, skins and animations.
class spSkeletonData
{
public:
    spSkeletonData() = default;
    ~spSkeletonData();

    spSkeletonData(const spSkeletonData&) = delete;
    spSkeletonData& operator=(const spSkeletonData&) = delete;

    // Index of the first bone, slot, skin or animation of that name; -1 when there is none.
    int FindBoneIndex(const char* name) const;
    int FindSlotIndex(const char* name) const;
    spSlotData* FindSlot(const char* name) const;
    spSkin* FindSkin(const char* name) const;
    spAnimation* FindAnimation(const char* name) const;

    CVector<spBoneData*> mBones;
    CVector<spSlotData*> mSlots;
    CVector<spSkin*> mSkins;
    // The skin named "default" (also in mSkins), or null.
    spSkin* mDefaultSkin = nullptr;
    CVector<spAnimation*> mAnimations;
    CVector<CString> mEvents;
};
