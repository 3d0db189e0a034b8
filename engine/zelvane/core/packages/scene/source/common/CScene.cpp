/*
 * Draws trees of scene nodes by walking each one into a render queue, and keeps the result so that
 * an unchanged tree seen by an unchanged camera can be drawn again without a walk. A pass gathers
 * lights if asked, picks a queue slot for the tree's root, replays or rebuilds the queue, draws it
 * and then empties the light list. Queue slots belong to the scene and are found by root pointer,
 * slot 0 being the scene's own queue. Passes share mFilling, mLights and the slots as members, so
 * one pass must finish before the next begins.
 */
#include "core/CScene.h"

#include "core/CMesh.h"
#include "core/CQuaternion.h"
#include "core/CRenderQueue.h"
#include "core/CRenderStats.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/Log.h"
#include "core/ZvHot.h"

#include <cstring>
#include <new>

namespace
{
// Bit 31 is a layer every node belongs to.
constexpr unsigned int kAllLayersBit = 0x80000000u;

// A negative value means "inherit". Flags with bit 31 set are negative as an int and would inherit
// too, which is why callers OR that bit in after this step.
int EffectiveLayerFlags(const CSceneObject& node, int inherited)
{
    return node.GetLayerFlags() >= 0 ? node.GetLayerFlags() : inherited;
}
} // namespace

CScene::CScene(int rootLayerFlags, const SRenderQueueSettings& queue)
    : mRenderQueue(new CRenderQueue(queue)), mFilling(mRenderQueue), mQueueSettings(queue),
      mRoot(new CSceneObject(nullptr, -1))
{
    mRoot->SetLayerFlags(rootLayerFlags);
    // Slot 0 only borrows mRenderQueue, so the destructor's loop starts at slot 1 and the queue is
    // deleted once.
    mTreeQueues[0].queue = mRenderQueue;
}

CScene::~CScene()
{
    delete mRoot;
    for (int k = 1; k < kTreeQueues; ++k)
    {
        delete mTreeQueues[k].queue;
    }
    delete mRenderQueue;
}

// Advances the pass count, which is the clock for slot idleness: it moves per call here, not per
// frame. The returned slot has a queue, and its record is invalid if the slot changed hands.
ZV_HOT CScene::STreeQueue& CScene::TreeQueueFor(const CSceneObject* root)
{
    ++mTreePasses;
    STreeQueue* slot = nullptr;
    for (STreeQueue& candidate : mTreeQueues)
    {
        if (candidate.queue != nullptr && candidate.root == root)
        {
            slot = &candidate;
            break;
        }
    }
    // A tree new to the scene takes the scene's queue while no tree has drawn through it, then a
    // queue of its own, then one left unused for a while; else it shares the scene's queue. Queues
    // with debug lines are large, so then every tree shares the scene's.
    for (int k = 0; slot == nullptr && k < kTreeQueues; ++k)
    {
        STreeQueue& candidate = mTreeQueues[k];
        // The conditional splits the test: slot 0 is free while it has no root, whereas a later
        // slot is free while it has no queue and debug drawing is off.
        if (k == 0 ? candidate.root == nullptr : candidate.queue == nullptr && !mQueueSettings.mDebugDrawing)
        {
            slot = &candidate;
        }
    }
    for (int k = 0; slot == nullptr && k < kTreeQueues; ++k)
    {
        if (mTreeQueues[k].queue != nullptr && mTreePasses - mTreeQueues[k].lastUse > kIdleTreePasses)
        {
            slot = &mTreeQueues[k];
        }
    }
    if (slot == nullptr)
    {
        // Trees that share slot 0 in turn replace each other's root, so each change of tree costs
        // a full walk.
        slot = &mTreeQueues[0];
    }
    if (slot->queue == nullptr)
    {
        slot->queue = new (std::nothrow) CRenderQueue(mQueueSettings);
        if (slot->queue == nullptr)
        {
            // Falling back here, before the root comparison below, lets slot 0 drop a record that
            // belongs to another tree.
            slot = &mTreeQueues[0];
        }
    }
    if (slot->root != root)
    {
        slot->root = root;
        slot->built.valid = false;
    }
    slot->lastUse = mTreePasses;
    CRenderQueue* queue = slot->queue;
    if (queue != mRenderQueue)
    {
        // A tree's queue draws as the scene's would.
        if (queue->GetBatchCapacity() != mRenderQueue->GetBatchCapacity())
        {
            queue->SetBatchCapacity(mRenderQueue->GetBatchCapacity());
        }
        if (queue->GetBatchableVertexLimit() != mRenderQueue->GetBatchableVertexLimit())
        {
            queue->SetBatchableVertexLimit(mRenderQueue->GetBatchableVertexLimit());
        }
        queue->SetOverrideMaterial(mRenderQueue->GetOverrideMaterial());
    }
    return *slot;
}

void CScene::Render(IRenderer<CMesh>* renderer, float time, CSceneCamera* camera, bool collectLights,
                    CSceneStats* stats)
{
    RenderTree(mRoot, renderer, time, camera, collectLights, stats);
}

ZV_HOT void CScene::RenderTree(CSceneObject* root, IRenderer<CMesh>* renderer, float time,
                               CSceneCamera* camera, bool collectLights, CSceneStats* stats)
{
    if (root == nullptr || renderer == nullptr || camera == nullptr)
    {
        return;
    }
    if (collectLights)
    {
        GetLights(root, root->GetLayerFlags(), static_cast<int>(camera->GetLayerMask()));
    }
    // Entries added to the scene's queue by hand draw with this pass, through the scene's queue.
    STreeQueue& slot = mRenderQueue->GetEntries().IsEmpty() ? TreeQueueFor(root) : mTreeQueues[0];
    // With hand-added entries, slot 0 is used without a lookup, so its root and lastUse stay as
    // they were. The queue is then not fresh, which forces a walk and leaves the slot's record
    // invalid.
    CRenderQueue* queue = slot.queue;
    SBuiltTree& built = slot.built;
    const bool fresh = queue->GetEntries().IsEmpty();
    bool reused = false;
    // An equal pass count shows that the queue has not drawn since the recorded pass, so its last
    // pass is still this tree's.
    if (fresh && IsBuiltTree(built, root, *camera) && queue->GetPassCount() == built.pass)
    {
        reused = queue->RepeatLastPass();
        if (reused && stats != nullptr)
        {
            // The skipped walk would have counted these, so the recorded number stands in for it.
            stats->mCulledObjects += built.culled;
        }
    }
    if (!reused)
    {
        // The walk counts culled nodes only when given stats, so a local set is used if the caller
        // has none. The difference is what gets stored: 40 before and 47 after records 7.
        CSceneStats own;
        CSceneStats* counted = stats != nullptr ? stats : &own;
        const int culledBefore = counted->mCulledObjects;
        int counter = 0;
        mFilling = queue;
        BuildRenderQueue(root, camera, CSceneObject::EVisibility_Dynamic, root->GetLayerFlags(), counter,
                         counted);
        mFilling = mRenderQueue;
        // Kept only for a tree whose matrices and bounds are those of its state, with the entries
        // of its walk alone.
        built.valid = false;
        if (fresh && root->GetParent() == nullptr && root->IsUpToDate())
        {
            built.root = root;
            built.changeCount = root->GetChangeCount();
            // This counter is static and not tied to the tree, so a bounds change elsewhere can
            // also cause a rebuild.
            built.bounds = CMeshData::GetBoundsChanges();
            ReadCameraState(*camera, built.camera);
            built.culled = counted->mCulledObjects - culledBefore;
            built.flatDepth = mFlatDepth;
            built.valid = true;
        }
    }
    queue->Render(renderer, time, camera, mLights, mSwitches, stats);
    // Read after Render so that the next pass compares against the count this draw left behind.
    built.pass = queue->GetPassCount();
    mLights.Clear();
}

ZV_HOT void CScene::ReadCameraState(const CSceneCamera& camera, float (&state)[kCameraState])
{
    const unsigned int mask = camera.GetLayerMask();
    // The mask is copied as bits, since conversion to float would round it: 0x80000001 would
    // become equal to 0x80000000.
    std::memcpy(&state[0], &mask, sizeof(float));
    for (int p = 0; p < CFrustum::NUM_PLANES; ++p)
    {
        const Math::CVector4f& plane = camera.GetFrustum().GetPlane(p);
        const float values[4] = {plane.x, plane.y, plane.z, plane.w};
        // Plane p starts at 1 + 4p, so plane 5 fills 21 to 24 and the position and rotation follow
        // at 25 to 31.
        std::memcpy(&state[1 + 4 * p], values, sizeof(values));
    }
    const CTransformation& transformation = camera.GetTransformation();
    const Math::CVector3f& eye = transformation.GetTranslation();
    const Math::CQuaternion& rotation = transformation.GetRotation();
    const float place[7] = {eye.x, eye.y, eye.z, rotation.x, rotation.y, rotation.z, rotation.w};
    std::memcpy(&state[25], place, sizeof(place));
}

bool CScene::IsBuiltTree(const SBuiltTree& built, const CSceneObject* root, const CSceneCamera& camera) const
{
    if (!built.valid || root != built.root || root->GetChangeCount() != built.changeCount ||
        root->GetParent() != nullptr || !root->IsUpToDate() ||
        built.bounds != CMeshData::GetBoundsChanges() || built.flatDepth != mFlatDepth)
    {
        return false;
    }
    // Bytes also tell 0.0 from -0.0, which costs no more than an extra walk.
    float state[kCameraState];
    ReadCameraState(camera, state);
    // Compared as bytes: a NaN in the same place compares alike.
    return std::memcmp(state, built.camera, sizeof(state)) == 0;
}

// Visits the whole tree without looking at visibility, so a node hidden from drawing can still
// give light. A node outside the camera's layers is skipped, but its children are still tested
// with their own flags.
void CScene::GetLights(CSceneObject* node, int inheritedLayerFlags, int cameraLayerFlags)
{
    const int flags = EffectiveLayerFlags(*node, inheritedLayerFlags);
    if (node->GetLight() != nullptr && ((static_cast<unsigned int>(flags) | kAllLayersBit) &
                                        static_cast<unsigned int>(cameraLayerFlags)) != 0)
    {
        // The list grows past its inline room; only a failed allocation loses a light.
        if (mLights.PushBack(node) < 0)
        {
            ZV_LOG_ERROR("scene", "out of memory: light %d of the frame not collected",
                         mLights.GetSize() + 1);
        }
    }
    for (CSceneObject* child : node->GetChildren())
    {
        GetLights(child, flags, cameraLayerFlags);
    }
}

// Walks parents before children, handing down resolved visibility and flags. Entries go to
// mFilling, which the caller must set beforehand.
void CScene::BuildRenderQueue(CSceneObject* node, CSceneCamera* camera, int inheritedVisibility,
                              int inheritedLayerFlags, int& counter, CSceneStats* stats)
{
    const int visibility = node->GetVisibility() != CSceneObject::EVisibility_Inherit ? node->GetVisibility()
                                                                                      : inheritedVisibility;
    if (visibility == CSceneObject::EVisibility_Never)
    {
        // Ends the whole branch: a child set to Always under a Never parent is not reached.
        return;
    }
    const int flags = EffectiveLayerFlags(*node, inheritedLayerFlags);
    const CMesh* mesh = node->GetMesh();
    // Failing this test, or the frustum test below, drops only this node; the children are still
    // walked.
    const bool candidate =
        (camera->GetLayerMask() & (static_cast<unsigned int>(flags) | kAllLayersBit)) != 0 &&
        mesh != nullptr && !mesh->GetMeshData().IsNull() && mesh->GetMeshData()->GetVertexCount() > 0;
    if (candidate)
    {
        const CAABB3D& bound = node->GetWorldBound();
        bool add = visibility == CSceneObject::EVisibility_Always;
        if (visibility == CSceneObject::EVisibility_Dynamic)
        {
            add = camera->BoxInFrustum(bound);
            if (!add && stats != nullptr)
            {
                ++stats->mCulledObjects;
            }
        }
        if (add)
        {
            const Math::CVector3f centre((bound.min.x + bound.max.x) * 0.5f,
                                         (bound.min.y + bound.max.y) * 0.5f,
                                         (bound.min.z + bound.max.z) * 0.5f);
            // Flat depth ignores the camera: a centre at z = 5 gives -5.
            float depth = -centre.z;
            if (!mFlatDepth)
            {
                Math::CMatrix4f rotation;
                camera->GetTransformation().GetRotation().ToMatrix(rotation);
                const Math::CVector3f axis(rotation[8], rotation[9], rotation[10]);
                const Math::CVector3f& eye = camera->GetTransformation().GetTranslation();
                // Distance from centre to eye along the camera's axis. With axis (0, 0, 1) and eye
                // z = 10, a centre at z = 4 gives 6 and one at z = 12 gives -2.
                depth = (axis.x * eye.x + axis.y * eye.y + axis.z * eye.z) -
                        (axis.x * centre.x + axis.y * centre.y + axis.z * centre.z);
            }
            // Shared by reference through the recursion, so added nodes are numbered 1, 2, 3 and
            // so on in walk order, with no gaps for culled ones.
            ++counter;
            mFilling->Add(node, depth, counter);
        }
    }
    const CVector<CSceneObject*>& children = node->GetChildren();
    for (int i = 0; i < children.GetSize(); ++i)
    {
        CSceneObject::PrefetchAhead(children, i);
        BuildRenderQueue(children[i], camera, visibility, flags, counter, stats);
    }
}

// The root counts as well, so a scene with nothing attached gives 1.
int CScene::GetNumSceneObjects() const
{
    return CountNumSceneObjects(mRoot);
}

int CScene::CountNumSceneObjects(const CSceneObject* node)
{
    if (node == nullptr)
    {
        return 0;
    }
    int count = 1;
    for (const CSceneObject* child : node->GetChildren())
    {
        count += CountNumSceneObjects(child);
    }
    return count;
}

void CScene::SetOverrideMaterial(CMaterial* material)
{
    // The trees' queues take it up when they draw next.
    mRenderQueue->SetOverrideMaterial(material);
}

CMaterial* CScene::GetOverrideMaterial() const
{
    return mRenderQueue->GetOverrideMaterial();
}
