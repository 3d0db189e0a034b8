#pragma once

#include "core/CAABB3D.h"
#include "core/CAlignedNew.h"
#include "core/CMatrix4f.h"
#include "core/CStaticVector.h"
#include "core/CStringId.h"
#include "core/CTransformation.h"
#include "core/CVector.h"
#include "core/ISceneObjectComponent.h"

#include <cstdint>
#include <typeinfo>

class CLight;
class CMesh;
class CSceneObjectAnimations;
class CSceneResources;
struct CMaterial;

// A node of the scene graph: a local transformation, an optional mesh drawn with up to four
// materials, a name id, class ids, a visibility mode, layer flags and attached components. Children
// are not owned (whoever created a node destroys it, normally CSceneResources); destroying a node
// hands its children to its parent.
// Every change of what a node draws (its transformation, visibility, layer flags, mesh, materials,
// components, parent or children) stamps it and all its ancestors with a new change count, so that
// an update leaves alone the subtrees where nothing changed and a scene can tell an unchanged tree.
// Made with new, each starts a cache line, so the fields a frame reads take as few lines as they can.
class CSceneObject : public CAlignedNew<64>
{
public:
    enum EVisibility : int
    {
        // Use the parent's effective mode.
        EVisibility_Inherit = 0,
        // Drawn when the world bound touches the camera frustum.
        EVisibility_Dynamic = 1,
        // Drawn without a frustum test.
        EVisibility_Always = 2,
        // Neither drawn nor updated, with the whole subtree.
        EVisibility_Never = 3
    };

    static constexpr int MAX_MATERIALS = 4;
    static constexpr int LAYER_FLAGS_INHERIT = -1;

    // Statistics of the transform cache; they only ever grow.
    static unsigned int mTransformationCompares;
    static unsigned int mLocalTransformationCount;
    static unsigned int mWorldTransformationCount;
    static unsigned int mBoundCount;

    // An empty node, appended to the parent's children when a parent is given.
    explicit CSceneObject(CSceneObject* parent = nullptr, int parentBone = -1);
    // Destroys the components; the children go to the parent (appended, bone -1), or are left
    // without a parent when there is none.
    ~CSceneObject();

    CSceneObject(const CSceneObject&) = delete;
    // Copies every member, the parent and children pointers included (the children stay where they
    // are). The component list is shared with the source, never owned by the copy, so destroying both
    // frees it once; the copy must not outlive the source while it shares the list.
    CSceneObject& operator=(const CSceneObject& other);

    // Makes child the last child of this node (taking it from its old parent) unless it already is a
    // child; in every case sets its parent bone. Null, this node and ancestors of this node (which
    // would make a cycle) are refused.
    void AddSceneObject(CSceneObject* child, int parentBone = -1);
    void RemoveFromParent();
    // Moves a child of this node to index among the children (cut to the last place); false, with
    // nothing changed, when child is not a child of this node.
    bool MoveChild(CSceneObject* child, int index);

    // Refreshes matrices and bounds of the subtree. A subtree that has not changed since it was
    // last refreshed, under a parent that did not change, while no mesh bound changed anywhere
    // (CMeshData::GetBoundsChanges), is not visited, unless hidden nodes are to be updated and an
    // update without them left some out there; nodes with components, following a bone or with a
    // world-space mesh are visited every time.
    void Update(bool updateHidden);
    void Update(EVisibility inherited, bool parentChanged, bool updateHidden);

    // Walks over many nodes find them out of the caches. Called for the child a walk is at, this
    // asks the processor to fetch what the walk reads of the children after it, in three steps, each
    // kPrefetchAhead children nearer and reading only pointers fetched by the step before: the nodes'
    // own fields, then their meshes, then their mesh data and materials.
    static void PrefetchAhead(const CVector<CSceneObject*>& nodes, int at);
    static constexpr int kPrefetchAhead = 8;
    // Only the node's own fields that every frame reads, without reading the node.
    static void PrefetchNode(const CSceneObject* node);
    // What drawing it reads next: its mesh data and materials, once the node and its mesh arrived.
    void PrefetchDrawState() const;
    // Every cache line of a material (none for null).
    static void PrefetchMaterial(const CMaterial* material);

    // Depth-first, pre-order; null if none.
    CSceneObject* Find(const CStringId& name);

    // The transformation to edit: the animation component's base transformation when the node can
    // play bone animations, else the node's own.
    CTransformation& GetTransformation();
    const CTransformation& GetTransformation() const;
    // Always the node's own transformation, the one its matrices are built from.
    CTransformation& GetOwnTransformation() { return mTransformation; }
    const CTransformation& GetOwnTransformation() const { return mTransformation; }

    // The animation component when it can play bone / Spine animations, else null.
    CSceneObjectAnimations* GetBoneAnimation() const;
    CSceneObjectAnimations* GetSpineAnimation() const;
    // The animation component, created (and attached) when missing.
    CSceneObjectAnimations* CreateBoneAnimation();

    // Attaches a component, replacing (and destroying) one of the same concrete type.
    template <typename T> void SetComponent(T* component);
    // The first component that is a T, or null.
    template <typename T> T* GetComponent() const;
    const CVector<ISceneObjectComponent*>* GetComponents() const { return mComponents; }

    // The point in world coordinates, through the bone's matrix when bone indexes the skeleton of the
    // node's mesh.
    Math::CVector3f GetWorldPosition(int bone, const Math::CVector3f& point);

    CSceneObject* GetParent() const { return mParent; }
    int GetParentBone() const { return mParentBone; }
    const CVector<CSceneObject*>& GetChildren() const { return mChildren; }
    bool IsDirty() const { return mDirty; }
    void SetDirty()
    {
        mDirty = true;
        MarkChanged();
    }

    // The change count of the latest change in the subtree (see the class comment); counts only grow.
    std::uint64_t GetChangeCount() const { return mChangedAt; }
    // Whether an update has brought the whole subtree up to date since its latest change and the
    // latest change of a mesh bound: its matrices and bounds are then the ones its state gives.
    bool IsUpToDate() const;
    // Stamps the node and its ancestors with a new change count. Setters do it themselves; call it
    // after changing something they do not see.
    void MarkChanged();

    const Math::CMatrix4f& GetLocalMatrix() const { return mLocalMatrix; }
    const Math::CMatrix4f& GetWorldMatrix() const { return mWorldMatrix; }
    // Changes whenever the world matrix is written (by an update or an assignment), whether or not
    // its values change: while it is the same, the matrix is. Unique over the process.
    std::uint64_t GetWorldVersion() const { return mWorldVersion; }
    const CAABB3D& GetLocalBound() const { return mLocalBound; }
    const CAABB3D& GetWorldBound() const { return mWorldBound; }

    EVisibility GetVisibility() const { return mVisibility; }
    void SetVisibility(EVisibility visibility)
    {
        mVisibility = visibility;
        MarkChanged();
    }
    int GetLayerFlags() const { return mLayerFlags; }
    void SetLayerFlags(int flags)
    {
        mLayerFlags = flags;
        MarkChanged();
    }

    CMesh* GetMesh() const { return mMesh; }
    void SetMesh(CMesh* mesh)
    {
        mMesh = mesh;
        MarkChanged();
    }
    CLight* GetLight() const { return mLight; }
    void SetLight(CLight* light)
    {
        mLight = light;
        MarkChanged();
    }

    // The materials as the node draws them. One it shares with other nodes (see AddSharedMaterial)
    // is read here; it is changed through GetMaterialToChange.
    const CVector<CMaterial*>& GetMaterials() const { return mMaterials; }
    CMaterial* GetMaterial(int index) const
    {
        return index >= 0 && index < mMaterials.GetSize() ? mMaterials[index] : nullptr;
    }
    // False (nothing added) for null or when four materials are there already.
    bool AddMaterial(CMaterial* material);
    // Adds a material that the resources own and hand to many nodes alike (the sprites of one
    // texture share one, so that they batch and are checked as one). False as for AddMaterial.
    bool AddSharedMaterial(CMaterial* material, CSceneResources& owner);
    // The material at index, ready for a change that is to reach this node alone: a shared one is
    // first replaced by a copy of it, owned by the resources that own the shared one. Null when the
    // node has no material there, or when the copy cannot be made (nothing is changed then).
    CMaterial* GetMaterialToChange(int index);
    // False for an index outside the materials.
    bool SetMaterial(int index, CMaterial* material);
    void ClearMaterials()
    {
        mMaterials.Clear();
        mSharedMaterialSlots = 0;
        MarkChanged();
    }

    bool IsWorldSpaceMesh() const { return mWorldSpaceMesh; }
    void SetWorldSpaceMesh(bool worldSpace)
    {
        mWorldSpaceMesh = worldSpace;
        MarkChanged();
    }

    const CStringId& GetName() const { return mName; }
    void SetName(const CStringId& name) { mName = name; }

    const CVector<CStringId>& GetClasses() const { return mClasses; }
    // Duplicates are ignored.
    void AddClass(const CStringId& id);
    bool HasClass(const CStringId& id) const { return mClasses.Find(id) >= 0; }

private:
    void RemoveChild(CSceneObject* child);
    bool IsAncestorOrSelf(const CSceneObject* node) const;
    void DestroyComponents();
    void UpdateParentBones() const;
    const Math::CMatrix4f* GetBoneMatrix(int bone) const;
    // Nodes whose matrices or bounds can change without a change count: components may move
    // bones or rewrite meshes, a bone's matrix moves with its animation, and world-space meshes
    // are rewritten in place.
    bool IsVisitedEveryUpdate() const
    {
        return mComponents != nullptr || mParentBone >= 0 || mWorldSpaceMesh;
    }
    static void TransformationChanged(void* node);

    // What every frame reads of every node (its update, the walk filling the render queue and the
    // check of kept batches) comes first, in as few cache lines as the fields allow; the rest after.
    CMesh* mMesh = nullptr;
    CSceneObject* mParent = nullptr;
    CVector<ISceneObjectComponent*>* mComponents = nullptr;
    CVector<CSceneObject*> mChildren;
    EVisibility mVisibility = EVisibility_Inherit;
    int mLayerFlags = LAYER_FLAGS_INHERIT;
    int mParentBone = -1;
    bool mDirty = false;
    bool mWorldSpaceMesh = false;
    // False while the list is one shared by assignment from another node.
    bool mOwnsComponents = false;
    // A hidden node of the subtree was left out by an update that skips hidden nodes since an
    // update of hidden nodes last came this way, so the next one must visit the subtree.
    bool mHiddenLeftOut = false;
    // The change count of the latest change in the subtree, and the count and the bounds-change
    // count (CMeshData::GetBoundsChanges) when an update last visited the node.
    std::uint64_t mChangedAt;
    std::uint64_t mVisitedAt = 0;
    std::uint64_t mVisitedBounds = 0;
    CStaticVector<CMaterial*, MAX_MATERIALS> mMaterials;
    std::uint64_t mWorldVersion;
    CAABB3D mLocalBound;
    CAABB3D mWorldBound;
    CTransformation mTransformation;
    Math::CMatrix4f mWorldMatrix;
    CTransformation mCachedTransformation;
    Math::CMatrix4f mLocalMatrix;
    CLight* mLight = nullptr;
    // The resources owning the shared materials of the slots whose bits are set.
    CSceneResources* mSharedMaterialOwner = nullptr;
    unsigned int mSharedMaterialSlots = 0;
    CStringId mName;
    CVector<CStringId> mClasses;
};

template <typename T> void CSceneObject::SetComponent(T* component)
{
    if (component == nullptr)
    {
        return;
    }
    if (mComponents == nullptr || !mOwnsComponents)
    {
        // A shared list stays with its owner; this node starts its own.
        mComponents = new CVector<ISceneObjectComponent*>();
        mOwnsComponents = true;
    }
    for (ISceneObjectComponent*& slot : *mComponents)
    {
        if (typeid(*slot) == typeid(T))
        {
            ISceneObjectComponent* old = slot;
            slot = component;
            if (old != component)
            {
                delete old;
            }
            MarkChanged();
            return;
        }
    }
    mComponents->PushBack(component);
    MarkChanged();
}

template <typename T> T* CSceneObject::GetComponent() const
{
    if (mComponents == nullptr)
    {
        return nullptr;
    }
    for (ISceneObjectComponent* component : *mComponents)
    {
        if (T* match = dynamic_cast<T*>(component))
        {
            return match;
        }
    }
    return nullptr;
}
