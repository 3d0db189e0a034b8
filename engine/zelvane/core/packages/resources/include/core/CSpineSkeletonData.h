#pragma once

#include "core/CString.h"
#include "core/SP.h"

class spAnimation;
class spSkeletonData;
class CSpineSkeleton;

namespace AnimationSystemInternal
{
// The runtime's skeleton data of one Spine file (owned) and the file's path. Shared by every mesh
// data and animation made from it.
class CSpineSkeletonData
{
public:
    CSpineSkeletonData(spSkeletonData* data, const char* path);
    ~CSpineSkeletonData();

    CSpineSkeletonData(const CSpineSkeletonData&) = delete;
    CSpineSkeletonData& operator=(const CSpineSkeletonData&) = delete;

    int GetAnimationsCount() const;
    // Null for an index out of range.
    const char* GetAnimationNameByIndex(int index) const;
    // The vertex and index capacities a mesh of this skeleton needs: per slot the largest vertex
    // count and the largest index count among its attachments in all skins (a region 4 and 6, a
    // mesh its vertices and triangle indices, bounding boxes nothing), summed over the slots.
    void CalculateMeshSize(int& vertices, int& indices) const;

    spSkeletonData* GetSkeletonData() const { return mData; }
    const CString& GetPath() const { return mPath; }

private:
    spSkeletonData* mData;
    CString mPath;
};

// One animation of a skeleton data and the mesh components it changes (CSpineSkeleton's bits).
class CSpineAnimationData
{
public:
    // The animation belongs to the skeleton data; owner, when given, keeps that data alive as long
    // as this animation.
    explicit CSpineAnimationData(spAnimation* animation,
                                 const SP<CSpineSkeletonData>& owner = SP<CSpineSkeletonData>());

    // The animation's duration in seconds (0 without an animation).
    float GetLength() const;
    // Mixes the animation at time into the skeleton's pose (looping, no events) and marks the
    // components it changes on the skeleton. Nothing for a null skeleton.
    void Apply(CSpineSkeleton* skeleton, float lastTime, float time, float alpha);

    spAnimation* GetAnimation() const { return mAnimation; }
    unsigned int GetChangedComponents() const { return mChangedComponents; }

private:
    spAnimation* mAnimation;
    unsigned int mChangedComponents = 0;
    SP<CSpineSkeletonData> mOwner;
};
} // namespace AnimationSystemInternal
