#pragma once

class CMeshData;
class spSkeleton;

namespace AnimationSystemInternal
{
class CSpineSkeletonData;
}

// One posable instance of a Spine skeleton (one per Spine mesh) and the set of mesh components its
// changes have touched since the mesh was last rebuilt.
class CSpineSkeleton
{
public:
    // Changed-component bits.
    static constexpr unsigned int COMPONENT_POSITIONS = 1;
    static constexpr unsigned int COMPONENT_INDICES = 2;
    static constexpr unsigned int COMPONENT_UVS = 4;
    static constexpr unsigned int COMPONENT_COLORS = 8;
    static constexpr unsigned int COMPONENT_ALL = 15;

    // A skeleton in the setup pose, flipped vertically (the engine's y axis points down), with
    // everything marked changed. Without data (or memory) the instance is empty and does nothing.
    explicit CSpineSkeleton(AnimationSystemInternal::CSpineSkeletonData* data);
    ~CSpineSkeleton();

    CSpineSkeleton(const CSpineSkeleton&) = delete;
    CSpineSkeleton& operator=(const CSpineSkeleton&) = delete;

    // Nothing when the current skin already has this name or no skin has it; otherwise the skin
    // changes, the slots go back to the setup pose and everything is marked changed.
    void SetSkinByName(const char* name);
    // Back to the setup pose with the world transform updated; everything marked changed.
    void ResetSkeleton();

    bool IsModified() const { return (mModifiedComponents & COMPONENT_ALL) != 0; }
    // Marks the given components changed (in addition to those already marked).
    void SetModifiedComponents(unsigned int components) { mModifiedComponents |= components; }
    unsigned int GetModifiedComponents() const { return mModifiedComponents; }

    // Rewrites the changed components of the mesh data from the posed skeleton: 2D positions,
    // UVs, colours and indices of the visible attachments in draw order, and the counts in use.
    // Attachments that do not fit the mesh's capacities are left out. Clears the changed set.
    void UpdateMeshData(CMeshData* meshData);

    spSkeleton* GetSkeleton() const { return mSkeleton; }
    const char* GetSkinName() const;

private:
    spSkeleton* mSkeleton = nullptr;
    unsigned int mModifiedComponents = 0;
};
