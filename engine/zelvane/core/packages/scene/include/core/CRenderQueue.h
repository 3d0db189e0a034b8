#pragma once

#include "core/CStaticVector.h"
#include "core/CVector.h"
#include "core/IRenderer.h"

#include <cstdint>

class CDefaultShaderProgram;
class CLight;
class CMesh;
class CSceneCamera;
class CSceneObject;
struct CMaterial;
struct CSceneStats;

namespace Math
{
class CMatrix4f;
}

// How strongly one light reaches one object.
struct SLightContribution
{
    CLight* mLight = nullptr;
    float mWeight = 0.0f;
};

// Orders light contributions strongest first.
class CLightSortFunctor
{
public:
    bool operator()(const SLightContribution& a, const SLightContribution& b) const
    {
        return a.mWeight > b.mWeight;
    }
};

// How a render queue is built. The defaults are the sizes the game runs with: batching on, meshes
// of at most 200 vertices joining batches of up to 2048 vertices and indices, no debug lines.
// Name only what differs: CRenderQueue({.mBatching = false}).
struct SRenderQueueSettings
{
    // Merge runs of alike small meshes into one batch mesh.
    bool mBatching = true;
    // The program of the debug lines (not owned).
    CDefaultShaderProgram* mDebugProgram = nullptr;
    // Create the debug line mesh, so that the debug switches of a pass draw something.
    bool mDebugDrawing = false;
    int mBatchableVertexLimit = 200;
    int mBatchCapacity = 2048;
};

// What one camera pass draws: the meshes, then the debug bounding boxes, axes, wireframes and
// skeletons (these need a queue built with debug drawing).
struct SRenderSwitches
{
    bool mDrawMeshes = true;
    bool mDebugBoundingBoxes = false;
    bool mDebugAxes = false;
    bool mDebugWireframes = false;
    bool mDebugSkeletons = false;

    bool AnyDebug() const { return mDebugBoundingBoxes || mDebugAxes || mDebugWireframes || mDebugSkeletons; }
};

// The draws of one camera pass. A scene adds every visible object once per frame; Render sorts the
// entries (opaque front to back, then transparent back to front), merges runs of small meshes that
// draw alike into one batch mesh, picks the lights that reach each object and hands every draw to
// the renderer. The queue is empty again after Render.
//
// Merged batches are kept from pass to pass, each in a mesh of its own whose vertices live in GL
// buffer objects: while a run has the same members in the same order, with the same materials and
// mesh streams as when it was merged, it draws again without merging; a member that moved or whose
// vertices or indices changed (in the same counts) is merged again in its place. Any other change
// (compared by value, so whatever wrote it) merges the run again.
class CRenderQueue
{
public:
    // Vertices of the debug line mesh.
    static constexpr int DEBUG_MESH_VERTICES = 64000;

    struct SRenderObject
    {
        CSceneObject* mSceneObject = nullptr;
        CMaterial* mMaterial = nullptr;
        bool mOpaque = false;
        int mOrder = 0;
        float mDepth = 0.0f;
    };

    // Opaque entries before transparent ones; opaque front to back (smaller depth first),
    // transparent back to front; ties in insertion order. A NaN depth counts as the farthest, so
    // the order stays a strict weak ordering whatever the depths are.
    class CSortFunctor
    {
    public:
        bool operator()(const SRenderObject& a, const SRenderObject& b) const;
    };

    explicit CRenderQueue(const SRenderQueueSettings& settings = SRenderQueueSettings());
    ~CRenderQueue();

    CRenderQueue(const CRenderQueue&) = delete;
    CRenderQueue& operator=(const CRenderQueue&) = delete;

    // One entry per material of the object; nothing for an object without a mesh or mesh data.
    void Add(CSceneObject* object, float depth, int order);
    // For a caller that knows the tree drawn by the last pass has not changed since (a scene does):
    // an empty queue takes again the entries of the last pass, in their sorted order, when every
    // material still gives its entries the same opacity; false, nothing taken, otherwise or when the
    // last pass kept none. While then no mesh stream changed anywhere and nothing else is added, a
    // batch kept from that pass at the same place compares only its materials, not its members.
    bool RepeatLastPass();
    // Passes drawn so far.
    int GetPassCount() const { return mPasses; }

    // Whether two meshes can share a batch drawn with material (its program, else defaultProgram):
    // both triangle lists of at most vertexLimit vertices whose streams agree for every attribute of
    // the program.
    static bool CanBatch(const CMesh& first, const CMesh& second, const CMaterial* material,
                         const CDefaultShaderProgram* defaultProgram, int vertexLimit);

    // Draws and empties the queue for one camera pass.
    void Render(IRenderer<CMesh>* renderer, float time, CSceneCamera* camera,
                const CVector<CSceneObject*>& lights, const SRenderSwitches& switches, CSceneStats* stats);

    CMaterial* GetOverrideMaterial() const { return mOverrideMaterial; }
    void SetOverrideMaterial(CMaterial* material) { mOverrideMaterial = material; }

    bool IsBatchingEnabled() const { return mBatchMesh != nullptr; }
    int GetBatchableVertexLimit() const { return mBatchableVertexLimit; }
    // Kept batches are dropped, as they were made under the old limit.
    void SetBatchableVertexLimit(int limit);
    int GetBatchCapacity() const { return mBatchCapacity; }
    // Rebuilds the batch mesh with the new capacity (when batching is on).
    void SetBatchCapacity(int capacity);

    const CVector<SRenderObject>& GetEntries() const { return mEntries; }
    CMesh* GetDebugMesh() const { return mDebugMesh; }

    // Batches kept from earlier passes (see Render).
    int GetKeptBatchCount() const { return mKeptBatches.GetSize(); }

    // At most this many batches are kept; the one unused longest makes room for a new one.
    static constexpr int MAX_KEPT_BATCHES = 128;
    // A kept batch that no pass drew for this many passes is freed, so that runs of things that come
    // and go (score texts, effects, a turn's falling items) give back their merged copies soon after
    // they left; what stays on screen is drawn every pass and keeps its batch.
    static constexpr int KEPT_BATCH_PASSES = 8;

private:
    struct SKeptBatch;

    void CreateBatchMesh();
    static void ResetBatchMesh(CMesh* mesh);
    int CountFollowers(int first, CDefaultShaderProgram* defaultProgram, int* vertices = nullptr,
                       int* indices = nullptr) const;
    SKeptBatch* FindKeptBatch(int first);
    // Whether the kept batch still holds the run from first on, maybe after merging again the
    // members listed in changed (moved, or with other vertices or indices, in the same shape).
    bool CheckKeptBatch(const SKeptBatch& batch, int first, CDefaultShaderProgram* defaultProgram,
                        CVector<int>& changed) const;
    // The same for a pass that draws the entries of the pass before with nothing changed but
    // maybe materials: only the materials and the end of the run are compared.
    bool CheckUnchangedKeptBatch(const SKeptBatch& batch, int first, CDefaultShaderProgram* defaultProgram) const;
    bool IsSameAsLastPass() const;
    void KeepLastPass();
    void PrefetchRepeatedPass() const;
    // Whether the entry after the kept run from first on would not join it now either.
    bool EndsWhereItEnded(const SKeptBatch& batch, int first, CDefaultShaderProgram* defaultProgram) const;
    bool MergeKeptMembersAgain(SKeptBatch& batch, int first, const CVector<int>& changed);
    SKeptBatch* TakeKeptBatch(SKeptBatch* previous, int vertices, int indices);
    void KeepBatch(SKeptBatch& batch, int first, int merged, CDefaultShaderProgram* defaultProgram);
    void FreeUnusedKeptBatches();
    void FreeKeptBatches();
    void GatherLights(const CSceneObject& object, const CVector<CSceneObject*>& lights, CRenderData& data);
    void AddDebugGeometry(int first, int count, CMesh* batch, const Math::CMatrix4f& view,
                          const SRenderSwitches& switches);

    CVector<SRenderObject> mEntries;
    CMesh* mBatchMesh = nullptr;
    CMesh* mDebugMesh = nullptr;
    CMaterial* mDebugMaterial = nullptr;
    CMaterial* mOverrideMaterial = nullptr;
    bool mBatchingEnabled;
    int mBatchableVertexLimit;
    int mBatchCapacity;
    CStaticVector<SLightContribution, 16> mContributions;
    CVector<SKeptBatch*> mKeptBatches;
    CVector<int> mChangedMembers;
    // The sorted entries of the last pass, the materials they draw with (each with the opacity it
    // gave) and the latest stream version when it ended.
    struct SMaterialOpacity
    {
        const CMaterial* material;
        bool opaque;
    };
    CVector<SRenderObject> mLastEntries;
    CVector<SMaterialOpacity> mLastMaterials;
    std::uint64_t mLastVersion = 0;
    bool mLastEntriesKept = false;
    // Set while this pass repeats the last one (RepeatLastPass), and when Add added to it.
    bool mRepeated = false;
    bool mOtherEntries = false;
    // Where the search for the next kept batch starts: the one after the batch drawn last.
    int mNextKeptBatch = 0;
    // Passes drawn so far, for the age of kept batches.
    int mPasses = 0;
};
