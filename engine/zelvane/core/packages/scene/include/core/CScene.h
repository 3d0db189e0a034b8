#pragma once

#include "core/CRenderQueue.h"
#include "core/CStaticVector.h"
#include "core/IRenderer.h"

#include <cstdint>

class CDefaultShaderProgram;
class CMesh;
class CSceneCamera;
class CSceneObject;
struct CMaterial;
struct CSceneStats;

// A render queue and a root node. Each frame it walks a tree, culls it against a camera, fills the
// queue and lets it sort and draw.
class CScene
{
public:
    // The root gets rootLayerFlags; the render queue is built with the settings.
    explicit CScene(int rootLayerFlags, const SRenderQueueSettings& queue = SRenderQueueSettings());
    ~CScene();

    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    // Draws the scene's own root for one camera pass; time goes to the shaders' "u_time".
    void Render(IRenderer<CMesh>* renderer, float time, CSceneCamera* camera, bool collectLights,
                CSceneStats* stats);
    // The same for any tree (a render layer's root), drawn in place: nothing is copied into the
    // scene's root, so the tree's children and components stay with their owner.
    // A parentless tree that an update brought up to date, drawn again unchanged (no change count
    // moved, no mesh bound changed) for a camera in the same place, with no other pass of its queue
    // in between, draws the entries of the last pass again instead of walking the tree. Trees drawn
    // in turn (the layers of a frame) each get a queue of their own, made with the scene's queue
    // settings and following its batch sizes and override material, so that each is drawn again
    // that way; past kTreeQueues trees at once, the others share the scene's queue.
    void RenderTree(CSceneObject* root, IRenderer<CMesh>* renderer, float time, CSceneCamera* camera,
                    bool collectLights, CSceneStats* stats);

    // Adds the visible candidates of the subtree to the render queue in pre-order; counter numbers
    // them from 1.
    void BuildRenderQueue(CSceneObject* node, CSceneCamera* camera, int inheritedVisibility,
                          int inheritedLayerFlags, int& counter, CSceneStats* stats);
    // Collects the nodes carrying a light seen by the camera's layer mask.
    void GetLights(CSceneObject* node, int inheritedLayerFlags, int cameraLayerFlags);

    // Nodes under and including the root.
    int GetNumSceneObjects() const;
    static int CountNumSceneObjects(const CSceneObject* node);

    void SetOverrideMaterial(CMaterial* material);
    CMaterial* GetOverrideMaterial() const;

    CSceneObject* GetRoot() const { return mRoot; }
    // The scene's queue: the one BuildRenderQueue fills, and the first tree's.
    CRenderQueue* GetRenderQueue() const { return mRenderQueue; }
    // Queues for trees drawn in turn, the scene's own included.
    static constexpr int kTreeQueues = 4;

    // What every pass of this scene draws (the pivots are the debug axes).
    const SRenderSwitches& GetRenderSwitches() const { return mSwitches; }
    void SetRenderSwitches(const SRenderSwitches& switches) { mSwitches = switches; }
    bool GetDrawMeshes() const { return mSwitches.mDrawMeshes; }
    void SetDrawMeshes(bool on) { mSwitches.mDrawMeshes = on; }
    bool GetDebugBoundingBoxes() const { return mSwitches.mDebugBoundingBoxes; }
    void SetDebugBoundingBoxes(bool on) { mSwitches.mDebugBoundingBoxes = on; }
    bool GetDebugPivots() const { return mSwitches.mDebugAxes; }
    void SetDebugPivots(bool on) { mSwitches.mDebugAxes = on; }
    bool GetDebugWireframes() const { return mSwitches.mDebugWireframes; }
    void SetDebugWireframes(bool on) { mSwitches.mDebugWireframes = on; }
    bool GetDebugSkeletons() const { return mSwitches.mDebugSkeletons; }
    void SetDebugSkeletons(bool on) { mSwitches.mDebugSkeletons = on; }
    // On: the sort depth is the negated z of the bound's centre; off: the distance along the
    // camera's viewing axis.
    bool GetFlatDepth() const { return mFlatDepth; }
    void SetFlatDepth(bool on) { mFlatDepth = on; }

    const CVector<CSceneObject*>& GetCollectedLights() const { return mLights; }

private:
    // The camera's layer mask, frustum planes and transformation, as floats.
    static constexpr int kCameraState = 1 + 6 * 4 + 3 + 4;
    static void ReadCameraState(const CSceneCamera& camera, float (&state)[kCameraState]);
    // The walk whose entries a queue's last pass drew, while that pass may be drawn again, with the
    // queue's pass count after it.
    struct SBuiltTree
    {
        const CSceneObject* root = nullptr;
        int pass = -1;
        std::uint64_t changeCount = 0;
        std::uint64_t bounds = 0;
        float camera[kCameraState] = {};
        int culled = 0;
        bool flatDepth = true;
        bool valid = false;
    };
    // A queue and the tree drawn through it last, with the tree pass that used it last.
    struct STreeQueue
    {
        CRenderQueue* queue = nullptr;
        const CSceneObject* root = nullptr;
        std::uint64_t lastUse = 0;
        SBuiltTree built;
    };
    // A tree queue left unused for this many tree passes goes to another tree.
    static constexpr std::uint64_t kIdleTreePasses = 256;

    bool IsBuiltTree(const SBuiltTree& built, const CSceneObject* root, const CSceneCamera& camera) const;
    // The queue slot the tree draws through this pass.
    STreeQueue& TreeQueueFor(const CSceneObject* root);

    CRenderQueue* mRenderQueue;
    // What BuildRenderQueue adds to: the scene's queue, or a tree's during its walk.
    CRenderQueue* mFilling;
    SRenderQueueSettings mQueueSettings;
    STreeQueue mTreeQueues[kTreeQueues];
    std::uint64_t mTreePasses = 0;
    CStaticVector<CSceneObject*, 16> mLights;
    CSceneObject* mRoot;
    SRenderSwitches mSwitches;
    bool mFlatDepth = true;
};
