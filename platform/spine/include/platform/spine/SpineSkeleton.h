#pragma once

#include "core/CVector.h"

class spAttachment;
class spSkeleton;
class spSkeletonData;
class spSkin;
struct spBoneData;
struct spSlotData;

// The current pose of one bone: local values and the world transform made from them. World
// coordinates are x right and y up, unless the skeleton is flipped.
class spBone
{
public:
    spBone(const spBoneData& data, spBone* parent) : mData(&data), mParent(parent) { SetToSetupPose(); }

    void SetToSetupPose();
    // From the parent's world transform (already updated), or from the skeleton's origin for a root.
    void UpdateWorldTransform(bool flipX, bool flipY, float originX, float originY);

    // A point in bone space to skeleton space.
    void LocalToWorld(float x, float y, float& worldX, float& worldY) const
    {
        worldX = x * mM00 + y * mM01 + mWorldX;
        worldY = x * mM10 + y * mM11 + mWorldY;
    }

    const spBoneData* mData;
    spBone* mParent;
    float mX = 0.0f, mY = 0.0f, mRotation = 0.0f, mScaleX = 1.0f, mScaleY = 1.0f;
    float mM00 = 1.0f, mM01 = 0.0f, mM10 = 0.0f, mM11 = 1.0f;
    float mWorldX = 0.0f, mWorldY = 0.0f;
    float mWorldRotation = 0.0f, mWorldScaleX = 1.0f, mWorldScaleY = 1.0f;
};

// The current state of one slot: colour, attachment and the attachment's deformed vertices.
class spSlot
{
public:
    spSlot(const spSlotData& data, spBone* bone, spSkeleton* skeleton)
        : mData(&data), mBone(bone), mSkeleton(skeleton)
    {
    }

    // Shows the attachment (null for none); deformed vertices are dropped when it changes.
    void SetAttachment(spAttachment* attachment);

    const spSlotData* mData;
    spBone* mBone;
    spSkeleton* mSkeleton;
    float mR = 1.0f, mG = 1.0f, mB = 1.0f, mA = 1.0f;
    spAttachment* mAttachment = nullptr;
    // Set by deform timelines: replaces the attachment's local vertex values when it has their count.
    CVector<float> mAttachmentVertices;
};

// One posable instance of skeleton data (which must outlive it).
class spSkeleton
{
public:
    // A skeleton in the setup pose; null when memory ran out.
    static spSkeleton* Create(const spSkeletonData& data);
    ~spSkeleton();

    spSkeleton(const spSkeleton&) = delete;
    spSkeleton& operator=(const spSkeleton&) = delete;

    void UpdateWorldTransform();
    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Setup colours and attachments of every slot, and the setup draw order.
    void SetSlotsToSetupPose();

    // Changes the skin. When a skin was set before, each slot that shows an attachment of the old
    // skin gets the new skin's attachment of the same name, if any; without an old skin every slot
    // gets the new skin's attachment of its setup name, if any. Null removes the skin.
    void SetSkin(spSkin* skin);
    // False (nothing changed) for an unknown name; null removes the skin.
    bool SetSkinByName(const char* name);
    // The skin's attachment of that slot and name, else the default skin's, else null.
    spAttachment* GetAttachment(int slot, const char* name) const;
    // Shows the named attachment (null name: none) in the named slot; false when either is unknown.
    bool SetAttachment(const char* slotName, const char* attachmentName);

    int FindBoneIndex(const char* name) const;
    int FindSlotIndex(const char* name) const;
    spSlot* FindSlot(const char* name) const;

    const spSkeletonData* mData;
    CVector<spBone*> mBones;
    CVector<spSlot*> mSlots;
    // Slots in drawing order, back to front.
    CVector<spSlot*> mDrawOrder;
    spSkin* mSkin = nullptr;
    float mR = 1.0f, mG = 1.0f, mB = 1.0f, mA = 1.0f;
    float mTime = 0.0f;
    bool mFlipX = false;
    bool mFlipY = false;
    float mX = 0.0f, mY = 0.0f;

private:
    explicit spSkeleton(const spSkeletonData& data) : mData(&data) {}
};
