/*
 * Keeps a tree of scene nodes up to date with little work: a change stamps a node and its
 * ancestors with a rising count, and Update walks down from a node, passing over subtrees not
 * stamped since their last visit. A visited node gets its local matrix, then its world matrix
 * through bone and parent, then its bounds, and hands the outcome to its children, so a parent
 * must be done before them. Edits that Update has to notice must therefore end in MarkChanged. The
 * other methods edit the tree, reach its animations and manage materials, copying shared ones
 * before a change.
 */
#include "core/CSceneObject.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CSceneResources.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSkeleton.h"
#include "core/Log.h"
#include "core/ZvHot.h"

#include <atomic>
#include <new>

// Running totals over all nodes of the work done in Update; nothing in this code resets them.
unsigned int CSceneObject::mTransformationCompares = 0;
unsigned int CSceneObject::mLocalTransformationCount = 0;
unsigned int CSceneObject::mWorldTransformationCount = 0;
unsigned int CSceneObject::mBoundCount = 0;

namespace
{
// The change counts of all nodes; a node's own starts above every count handed out before it.
std::uint64_t gChangeCount = 0;
// World versions are counted apart from the versions of mesh streams, so that those move only
// when geometry changes.
std::atomic<std::uint64_t> gWorldVersions{0};

// Adds one to the old value that fetch_add returns, so the first version handed out is 1. Relaxed
// order is enough for distinct numbers, but it orders no other memory between threads.
std::uint64_t NextWorldVersion()
{
    return gWorldVersions.fetch_add(1, std::memory_order_relaxed) + 1;
}
} // namespace

void CSceneObject::MarkChanged()
{
    // Every ancestor, without stopping early: one that an update or a hidden subtree left behind
    // with an older count must still learn of the change.
    const std::uint64_t count = ++gChangeCount;
    for (CSceneObject* node = this; node != nullptr; node = node->mParent)
    {
        node->mChangedAt = count;
    }
}

// Has the plain function form that the transformation calls back with; the constructor registers
// it with the node as the argument.
void CSceneObject::TransformationChanged(void* node)
{
    static_cast<CSceneObject*>(node)->MarkChanged();
}

// Mesh bounds are checked through their own global count because a change to a mesh does not stamp
// the nodes that use it.
ZV_HOT bool CSceneObject::IsUpToDate() const
{
    return mChangedAt <= mVisitedAt && mVisitedBounds == CMeshData::GetBoundsChanges();
}

void CSceneObject::PrefetchNode(const CSceneObject* node)
{
    // The fields every frame reads come first, up to the world matrix.
    const char* bytes = reinterpret_cast<const char*>(node);
    // This sum follows the order and sizes of the leading fields, so it has to be adapted when
    // they change. A wrong sum costs speed, not correctness.
    constexpr std::size_t hot = sizeof(void*) * 3 + sizeof(CVector<CSceneObject*>) + sizeof(int) * 4 +
                                sizeof(std::uint64_t) * 3 + sizeof(CStaticVector<CMaterial*, MAX_MATERIALS>) +
                                sizeof(std::uint64_t) + sizeof(CAABB3D) * 2 + sizeof(CTransformation);
    for (std::size_t offset = 0; offset < hot; offset += 64)
    {
        __builtin_prefetch(bytes + offset);
    }
    // The node need not start on a cache line, so steps of 64 bytes can miss the line holding the
    // last hot byte.
    __builtin_prefetch(bytes + hot - 1);
}

// Works in three stages, since each needs pointers that the one before it brought into the cache:
// the node furthest ahead gets its fields, the next its mesh, the nearest its mesh data and
// materials. With a distance of 2 at index 0, these are nodes 6, 4 and 2.
void CSceneObject::PrefetchAhead(const CVector<CSceneObject*>& nodes, int at)
{
    const int count = nodes.GetSize();
    if (at + 3 * kPrefetchAhead < count)
    {
        PrefetchNode(nodes[at + 3 * kPrefetchAhead]);
    }
    if (at + 2 * kPrefetchAhead < count)
    {
        if (const CMesh* mesh = nodes[at + 2 * kPrefetchAhead]->mMesh)
        {
            __builtin_prefetch(mesh);
        }
    }
    if (at + kPrefetchAhead < count)
    {
        nodes[at + kPrefetchAhead]->PrefetchDrawState();
    }
}

void CSceneObject::PrefetchDrawState() const
{
    if (mMesh != nullptr)
    {
        __builtin_prefetch(mMesh->GetMeshData().Get());
    }
    for (const CMaterial* material : mMaterials)
    {
        PrefetchMaterial(material);
    }
}

ZV_HOT void CSceneObject::PrefetchMaterial(const CMaterial* material)
{
    const char* bytes = reinterpret_cast<const char*>(material);
    for (std::size_t offset = 0; material != nullptr && offset < sizeof(CMaterial); offset += 64)
    {
        __builtin_prefetch(bytes + offset);
    }
}

CSceneObject::CSceneObject(CSceneObject* parent, int parentBone)
    : mChangedAt(++gChangeCount), mWorldVersion(NextWorldVersion())
{
    mTransformation.SetOwner(&CSceneObject::TransformationChanged, this);
    mChildren.Reserve(8);
    mLocalMatrix.Identity();
    mWorldMatrix.Identity();
    if (parent != nullptr)
    {
        parent->AddSceneObject(this, parentBone);
    }
}

// Hands the children to this node's parent, or leaves them as roots when there is none. They keep
// their local transformation but lose their bone, so their place in the world can change.
CSceneObject::~CSceneObject()
{
    DestroyComponents();

    // Only children that really are ours move: a node assigned from another one lists that node's
    // children without being their parent.
    CSceneObject* parent = mParent;
    for (CSceneObject* child : mChildren)
    {
        if (child->mParent != this)
        {
            continue;
        }
        // Cleared before AddSceneObject, which would otherwise call RemoveChild on this node and
        // change mChildren while the loop is running over it.
        child->mParent = nullptr;
        child->mParentBone = -1;
        child->mDirty = true;
        child->MarkChanged();
        if (parent != nullptr)
        {
            parent->AddSceneObject(child, -1);
        }
    }
    mChildren.Clear();
    RemoveFromParent();
}

// Deletes the components and their list only if this node owns them; a list taken over by
// assignment is merely let go.
void CSceneObject::DestroyComponents()
{
    if (mComponents != nullptr && mOwnsComponents)
    {
        for (ISceneObjectComponent* component : *mComponents)
        {
            delete component;
        }
        delete mComponents;
    }
    mComponents = nullptr;
    mOwnsComponents = false;
}

// Makes a shallow copy: the child pointers and the component list are shared, and the children
// still name the other node as their parent. Components taken over here are not owned, because
// DestroyComponents has cleared that flag.
CSceneObject& CSceneObject::operator=(const CSceneObject& other)
{
    if (this == &other)
    {
        return *this;
    }
    mParent = other.mParent;
    mParentBone = other.mParentBone;
    mChildren = other.mChildren;
    mDirty = other.mDirty;
    if (mTransformation != other.mTransformation)
    {
        mTransformation = other.mTransformation;
        mTransformation.SetDirty(true);
    }
    if (mCachedTransformation != other.mCachedTransformation)
    {
        mCachedTransformation = other.mCachedTransformation;
        mCachedTransformation.SetDirty(true);
    }
    mLocalMatrix = other.mLocalMatrix;
    mWorldMatrix = other.mWorldMatrix;
    // Takes a fresh version instead of copying the other's, because this node's own matrix has
    // just been replaced.
    mWorldVersion = NextWorldVersion();
    mLocalBound = other.mLocalBound;
    mWorldBound = other.mWorldBound;
    mVisibility = other.mVisibility;
    mLayerFlags = other.mLayerFlags;
    mMesh = other.mMesh;
    mLight = other.mLight;
    mMaterials = other.mMaterials;
    mSharedMaterialOwner = other.mSharedMaterialOwner;
    mSharedMaterialSlots = other.mSharedMaterialSlots;
    mWorldSpaceMesh = other.mWorldSpaceMesh;
    mName = other.mName;
    mClasses = other.mClasses;
    if (mComponents != other.mComponents)
    {
        DestroyComponents();
        mComponents = other.mComponents;
    }
    MarkChanged();
    return *this;
}

// Tells whether the argument is this node or one of its ancestors, not the reverse. AddSceneObject
// relies on it to keep cycles out of the tree.
bool CSceneObject::IsAncestorOrSelf(const CSceneObject* node) const
{
    for (const CSceneObject* p = this; p != nullptr; p = p->mParent)
    {
        if (p == node)
        {
            return true;
        }
    }
    return false;
}

// Changes only the list and leaves the child's mParent as it was; the callers set that themselves.
void CSceneObject::RemoveChild(CSceneObject* child)
{
    const int index = mChildren.Find(child);
    if (index >= 0)
    {
        mChildren.RemoveAt(index);
        MarkChanged();
    }
}

// Ignores null and any node that would close a cycle. A node from another parent is taken out
// there first; one that is already a child keeps its place in the list and just gets the new bone.
void CSceneObject::AddSceneObject(CSceneObject* child, int parentBone)
{
    if (child == nullptr || IsAncestorOrSelf(child))
    {
        return;
    }
    if (child->mParent != this)
    {
        child->mDirty = true;
        if (child->mParent != nullptr)
        {
            child->mParent->RemoveChild(child);
        }
        if (mChildren.PushBack(child) < 0)
        {
            // Out of memory: the child stays without a parent rather than half attached.
            child->mParent = nullptr;
            child->mParentBone = -1;
            return;
        }
        child->mParent = this;
    }
    child->mParentBone = parentBone;
    child->MarkChanged();
}

// The index is the position after the move, clamped to the list. Moving A to 2 in A B C D first
// leaves B C D, then gives B C A D.
bool CSceneObject::MoveChild(CSceneObject* child, int index)
{
    const int at = child != nullptr && child->mParent == this ? mChildren.Find(child) : -1;
    if (at < 0)
    {
        return false;
    }
    const int last = mChildren.GetSize() - 1;
    const int to = index < 0 ? 0 : (index > last ? last : index);
    if (to != at)
    {
        mChildren.RemoveAt(at);
        mChildren.Insert(to, child);
        MarkChanged();
    }
    return true;
}

void CSceneObject::RemoveFromParent()
{
    if (mParent == nullptr)
    {
        return;
    }
    mDirty = true;
    mParent->RemoveChild(this);
    mParent = nullptr;
    mParentBone = -1;
    // The link is already cut, so this stamps the detached node alone; RemoveChild has stamped the
    // old parent and its ancestors.
    MarkChanged();
}

ZV_HOT void CSceneObject::Update(bool updateHidden)
{
    Update(EVisibility_Dynamic, false, updateHidden);
}

// The pointer leads into the skeleton's own matrices and holds the pose of the last bone update,
// so call UpdateParentBones first when the current pose matters.
const Math::CMatrix4f* CSceneObject::GetBoneMatrix(int bone) const
{
    const AnimationSystemInternal::CSkeleton* skeleton = mMesh != nullptr ? mMesh->GetSkeleton() : nullptr;
    if (skeleton == nullptr || bone < 0 || bone >= skeleton->GetSkinningMatrices().GetSize())
    {
        return nullptr;
    }
    return &skeleton->GetSkinningMatrices()[bone];
}

void CSceneObject::UpdateParentBones() const
{
    if (CSceneObjectAnimations* animations = GetBoneAnimation())
    {
        animations->UpdateBones(mMesh);
    }
}

// The arguments carry the parent's resolved visibility and whether its world matrix was redone.
// Children are visited last, as they read this node's finished matrix.
ZV_HOT void CSceneObject::Update(EVisibility inherited, bool parentChanged, bool updateHidden)
{
    const EVisibility visibility = mVisibility != EVisibility_Inherit ? mVisibility : inherited;
    if (visibility == EVisibility_Never && !updateHidden)
    {
        if (parentChanged)
        {
            // The parent will not report this change again, so it is kept in mDirty for the update
            // that next gets past this point.
            mDirty = true;
            MarkChanged();
        }
        // Whatever changed in here since is made by the next update of hidden nodes.
        mHiddenLeftOut = true;
        return;
    }
    const std::uint64_t bounds = CMeshData::GetBoundsChanges();
    const bool visitedEveryUpdate = IsVisitedEveryUpdate();
    if (!parentChanged && !visitedEveryUpdate && !(updateHidden && mHiddenLeftOut) && mChangedAt <= mVisitedAt &&
        mVisitedBounds == bounds)
    {
        // Nothing in the subtree changed since it was brought up to date.
        return;
    }
    // Changes from now on, by this update included, are after the visit.
    mVisitedAt = gChangeCount;
    // Mesh bounds changed since the last visit: every child looks at its mesh.
    const bool boundsMoved = mVisitedBounds != bounds;
    // Stored before the children are visited, while boundsMoved keeps the result of the comparison
    // for the loop below.
    mVisitedBounds = bounds;

    bool changed = mDirty || parentChanged;
    mDirty = false;
    // Set again below by the children an update without hidden nodes leaves out.
    mHiddenLeftOut = false;

    // The local matrix is rebuilt only when the values really differ from those it was built from.
    bool worldFromLocal = false;
    if (mTransformation.IsDirty())
    {
        mTransformation.SetDirty(false);
        ++mTransformationCompares;
        // A transformation that was written but ends up with its old values needs no new local
        // matrix; the world matrix is still redone if the node or its parent changed.
        if (mTransformation == mCachedTransformation)
        {
            worldFromLocal = changed;
        }
        else
        {
            mTransformation.GetMatrix(mLocalMatrix);
            ++mLocalTransformationCount;
            mCachedTransformation = mTransformation;
            mCachedTransformation.SetDirty(false);
            worldFromLocal = true;
            changed = true;
        }
    }
    else
    {
        worldFromLocal = changed;
    }
    if (worldFromLocal)
    {
        // From here worldFromLocal means that mWorldMatrix holds the bare local matrix, ready to
        // be multiplied by bone and parent.
        mWorldMatrix = mLocalMatrix;
        ++mWorldTransformationCount;
    }

    if (mParent != nullptr)
    {
        // A bone can move without this node being marked, so a visible node attached to a parent
        // with a mesh is recomputed on each visit that gets here.
        const bool followsBone =
            mParentBone >= 0 && visibility != EVisibility_Never && mParent->mMesh != nullptr;
        if (changed || followsBone)
        {
            if (!worldFromLocal)
            {
                // Without this restart the parent matrix would be multiplied onto the previous
                // world matrix, and the node would drift further with each update.
                mWorldMatrix = mLocalMatrix;
                ++mWorldTransformationCount;
            }
            if (followsBone)
            {
                // The pose must be current before its matrix is read. The order is local, then
                // bone, then parent world, matching GetWorldPosition.
                mParent->UpdateParentBones();
                if (const Math::CMatrix4f* bone = mParent->GetBoneMatrix(mParentBone))
                {
                    mWorldMatrix *= *bone;
                }
            }
            mWorldMatrix *= mParent->mWorldMatrix;
            changed = true;
            worldFromLocal = true;
        }
    }
    if (worldFromLocal)
    {
        // Moves on only when the matrix was written, so an equal version means an untouched world
        // matrix.
        mWorldVersion = NextWorldVersion();
    }

    if (mMesh != nullptr)
    {
        const CAABB3D* box = mMesh->GetBoundingBox();
        if (box == nullptr)
        {
            // A mesh without a box resets both bounds, so no stale box from earlier geometry
            // remains.
            mLocalBound = CAABB3D();
            mWorldBound = CAABB3D();
        }
        else if (*box != mLocalBound || changed)
        {
            mLocalBound = *box;
            mWorldBound = *box;
            if (!mWorldSpaceMesh)
            {
                // Skipped for a world space mesh, whose box is used as it is; the node's matrix
                // would move it a second time.
                mWorldBound.Transform(mWorldMatrix);
            }
            ++mBoundCount;
        }
    }

    const int children = mChildren.GetSize();
    for (int i = 0; i < children; ++i)
    {
        // Under a changed parent every child reads its mesh; otherwise most are left alone after a
        // look at their own fields.
        if (changed || boundsMoved)
        {
            PrefetchAhead(mChildren, i);
        }
        else if (i + kPrefetchAhead < children)
        {
            PrefetchNode(mChildren[i + kPrefetchAhead]);
        }
        mChildren[i]->Update(visibility, changed, updateHidden);
        // Passed upwards so that an update including hidden nodes is not stopped by the early
        // return at an ancestor that looks up to date.
        mHiddenLeftOut = mHiddenLeftOut || mChildren[i]->mHiddenLeftOut;
    }
    if (visitedEveryUpdate)
    {
        // The next update visits it again, and whoever keeps what the tree drew learns that it
        // may differ.
        MarkChanged();
    }
}

// Searches depth first with the node before its children, so with duplicate names the first in
// that order wins. Returns null if none matches.
CSceneObject* CSceneObject::Find(const CStringId& name)
{
    if (mName == name)
    {
        return this;
    }
    for (CSceneObject* child : mChildren)
    {
        if (CSceneObject* found = child->Find(name))
        {
            return found;
        }
    }
    return nullptr;
}

// While bone animations can play, callers get the base transformation held by the animations, so
// what they write goes there and not into mTransformation.
CTransformation& CSceneObject::GetTransformation()
{
    if (CSceneObjectAnimations* animations = GetBoneAnimation())
    {
        return animations->GetBaseTransformation();
    }
    return mTransformation;
}

const CTransformation& CSceneObject::GetTransformation() const
{
    if (const CSceneObjectAnimations* animations = GetBoneAnimation())
    {
        return animations->GetBaseTransformation();
    }
    return mTransformation;
}

CSceneObjectAnimations* CSceneObject::GetBoneAnimation() const
{
    CSceneObjectAnimations* animations = GetComponent<CSceneObjectAnimations>();
    return animations != nullptr && animations->CanPlayBoneAnimations() ? animations : nullptr;
}

CSceneObjectAnimations* CSceneObject::GetSpineAnimation() const
{
    CSceneObjectAnimations* animations = GetComponent<CSceneObjectAnimations>();
    return animations != nullptr && animations->CanPlaySpineAnimations() ? animations : nullptr;
}

// An existing animations component is returned even if it cannot play bone animations, so
// GetBoneAnimation may still give null afterwards.
CSceneObjectAnimations* CSceneObject::CreateBoneAnimation()
{
    if (CSceneObjectAnimations* animations = GetComponent<CSceneObjectAnimations>())
    {
        return animations;
    }
    return new CSceneObjectAnimations(this);
}

// Uses the world matrix of the last Update. The first lookup avoids a bone update for a bone that
// does not exist; the second fetches the matrix anew, after the update. Without a bone the point
// is taken in the node's own space.
Math::CVector3f CSceneObject::GetWorldPosition(int bone, const Math::CVector3f& point)
{
    if (GetBoneMatrix(bone) != nullptr)
    {
        UpdateParentBones();
        if (const Math::CMatrix4f* matrix = GetBoneMatrix(bone))
        {
            return mWorldMatrix.TransformPoint(matrix->TransformPoint(point));
        }
    }
    return mWorldMatrix.TransformPoint(point);
}

bool CSceneObject::AddMaterial(CMaterial* material)
{
    if (material == nullptr || mMaterials.GetSize() >= MAX_MATERIALS)
    {
        return false;
    }
    MarkChanged();
    return mMaterials.PushBack(material) >= 0;
}

bool CSceneObject::AddSharedMaterial(CMaterial* material, CSceneResources& owner)
{
    if (!AddMaterial(material))
    {
        return false;
    }
    // A node's shared materials come from the resources that own the node, which own the copies too.
    mSharedMaterialOwner = &owner;
    // One bit per slot: the third material gives size 3 and sets bit 2, value 4. MAX_MATERIALS
    // must not exceed the bits of the mask.
    mSharedMaterialSlots |= 1u << (mMaterials.GetSize() - 1);
    return true;
}

// Copies on first write: a shared material is replaced by a copy for this node, so that other
// users of the original do not change. Null means there is no such material or no memory, and in
// the latter case the node keeps sharing.
CMaterial* CSceneObject::GetMaterialToChange(int index)
{
    CMaterial* material = GetMaterial(index);
    if (material == nullptr || (mSharedMaterialSlots & (1u << index)) == 0)
    {
        return material;
    }
    CMaterial* own = new (std::nothrow) CMaterial(*material);
    if (own == nullptr)
    {
        ZV_LOG_ERROR("scene", "out of memory: no material of its own for a node sharing one");
        return nullptr;
    }
    // The resources take over the copy; the node just points to it.
    mSharedMaterialOwner->AddMaterial(own);
    mMaterials[index] = own;
    // With the bit cleared, the next call returns this copy instead of making another.
    mSharedMaterialSlots &= ~(1u << index);
    MarkChanged();
    return own;
}

// Replaces an existing slot and cannot add one. The slot counts as not shared afterwards, so
// GetMaterialToChange will return this very material without copying it.
bool CSceneObject::SetMaterial(int index, CMaterial* material)
{
    if (index < 0 || index >= mMaterials.GetSize())
    {
        return false;
    }
    mMaterials[index] = material;
    mSharedMaterialSlots &= ~(1u << index);
    MarkChanged();
    return true;
}

// Adding a class twice has no effect. The node is not marked as changed, so this alone does not
// make Update visit it.
void CSceneObject::AddClass(const CStringId& id)
{
    if (!HasClass(id))
    {
        mClasses.PushBack(id);
    }
}
