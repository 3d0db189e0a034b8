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
    // moved, no mesh bound changed) for a camera in the same place, with no other pass of the queue
    // in between, draws the entries of the last pass again instead of walking the tree.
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
    CRenderQueue* GetRenderQueue() const { return mRenderQueue; }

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
    bool IsBuiltTree(const CSceneObject* root, const CSceneCamera& camera) const;

    CRenderQueue* mRenderQueue;
    CStaticVector<CSceneObject*, 16> mLights;
    CSceneObject* mRoot;
    SRenderSwitches mSwitches;
    bool mFlatDepth = true;
    // The tree whose walk gave the queue's last pass, while that pass may be drawn again, and the
    // queue's pass count after it.
    const CSceneObject* mBuiltRoot = nullptr;
    int mBuiltPass = -1;
    std::uint64_t mBuiltChangeCount = 0;
    std::uint64_t mBuiltBounds = 0;
    float mBuiltCamera[kCameraState] = {};
    int mBuiltCulled = 0;
    bool mBuiltFlatDepth = true;
    bool mBuiltValid = false;
};
