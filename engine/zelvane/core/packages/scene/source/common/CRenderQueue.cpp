#include "core/CRenderQueue.h"

#include "core/CDebugMeshFactory.h"
#include "core/CDefaultShaderProgram.h"
#include "core/CFrameBufferHandle.h"
#include "core/CLight.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshBatcher.h"
#include "core/CMeshBufferObjects.h"
#include "core/COglContext.h"
#include "core/CRenderData.h"
#include "core/CRenderStats.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectText.h"
#include "core/CTextureResource.h"
#include "core/CVertexAttribute.h"
#include "core/Log.h"
#include "core/Sort.h"
#include "core/ZGL.h"
#include "core/ZvHot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace
{
// A texture whose group is unloaded, or that has no GL texture yet, is not drawn; its materials wait
// for it. Drawing one without a GL texture would bind none and show whatever texture an earlier draw
// left bound.
bool IsFirstTextureLoaded(const CMaterial& material)
{
    if (material.mTextures.IsEmpty())
    {
        return true;
    }
    const SP<CTexture>& texture = material.mTextures[0].mTexture;
    const CTextureResource* resource = texture.IsNull() ? nullptr : texture->GetResource();
    return resource != nullptr && resource->IsLoaded() && resource->GetTextureId() != 0;
}

bool HasBoneMatrices(const CMaterial& material)
{
    return material.mShaderProgram != nullptr &&
           material.mShaderProgram->GetUniformLocation(CDefaultShaderProgram::UNIFORM_BONE_MATRICES) >= 0;
}

// Distance from p to the nearest point of the box (0 inside it).
float DistanceToBox(const float* p, const CAABB3D& box)
{
    const float d[3] = {std::max({box.min.x - p[0], 0.0f, p[0] - box.max.x}),
                        std::max({box.min.y - p[1], 0.0f, p[1] - box.max.y}),
                        std::max({box.min.z - p[2], 0.0f, p[2] - box.max.z})};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// What CMaterial::IsIdentical compares, as plain bytes: two materials whose states are equal bytes
// compare alike with any third one, so an unchanged state keeps an earlier verdict.
struct SMaterialState
{
    const void* program;
    unsigned int bits;
    unsigned int textures;
    float color[4];
    float light[17];
    unsigned int lighting;
    const void* resources[CMaterial::MAX_TEXTURES];
    unsigned char filters[CMaterial::MAX_TEXTURES];
};

// False when the material has more textures than a state holds.
ZV_HOT bool ReadMaterialState(const CMaterial& material, SMaterialState& state)
{
    std::memset(&state, 0, sizeof(state));
    if (material.mTextures.GetSize() > CMaterial::MAX_TEXTURES)
    {
        return false;
    }
    const CBlendState& blend = material.mBlendState;
    state.program = material.mShaderProgram;
    state.bits =
        static_cast<unsigned int>(material.GetCullFace()) | (material.IsCullEnabled() ? 1u << 2 : 0u) |
        (material.GetDepthFunction() << 3) | (material.IsDepthWriteEnabled() ? 1u << 6 : 0u) |
        (material.IsDepthTestEnabled() ? 1u << 7 : 0u) |
        (static_cast<unsigned int>(blend.GetSourceFactor()) << 8) |
        (static_cast<unsigned int>(blend.GetDestinationFactor()) << 12) | (blend.IsEnabled() ? 1u << 16 : 0u);
    state.textures = static_cast<unsigned int>(material.mTextures.GetSize());
    std::memcpy(state.color, &material.mColor.r, sizeof(state.color));
    const CLightState& light = material.mLightState;
    std::memcpy(&state.light[0], &light.mAmbient.r, 4 * sizeof(float));
    std::memcpy(&state.light[4], &light.mDiffuse.r, 4 * sizeof(float));
    std::memcpy(&state.light[8], &light.mSpecular.r, 4 * sizeof(float));
    std::memcpy(&state.light[12], &light.mEmissive.r, 4 * sizeof(float));
    state.light[16] = light.mShininess;
    state.lighting = light.mLightingEnabled ? 1u : 0u;
    for (int t = 0; t < material.mTextures.GetSize(); ++t)
    {
        const SP<CTexture>& texture = material.mTextures[t].mTexture;
        state.resources[t] = texture.IsNull() ? nullptr : texture->GetResource();
        state.filters[t] = material.mTextures[t].mFilters.GetBits();
    }
    return true;
}

// A kept batch's copy in GL buffers holds only the streams the program drawing it reads, so that
// GL goes through fewer bytes per vertex.
void CopyReadStreamsOnly(CMesh& batch, const CMaterial& material, const CDefaultShaderProgram* defaultProgram)
{
    const CDefaultShaderProgram* program =
        material.mShaderProgram != nullptr ? material.mShaderProgram : defaultProgram;
    CMeshBufferObjects* objects = batch.GetBufferObjects();
    if (objects == nullptr)
    {
        return;
    }
    CStringId names[CMeshBufferObjects::MAX_STREAM_NAMES];
    const int count = program != nullptr ? program->GetAttributes().GetSize() : 0;
    for (int a = 0; a < count && a < CMeshBufferObjects::MAX_STREAM_NAMES; ++a)
    {
        names[a] = program->GetAttributes()[a]->input;
    }
    // Without a program, or with more inputs than a list holds, every stream is copied.
    objects->SetStreamNames(names, count);
}

// Whether the material's state is the one recorded.
bool HasState(const CMaterial& material, const SMaterialState& recorded)
{
    SMaterialState state;
    return ReadMaterialState(material, state) && std::memcmp(&state, &recorded, sizeof(state)) == 0;
}

// Bytes recorded when a batch is merged and compared when it is drawn again: appended to the
// record, checked against it, or written over it in place (a member merged again), from a cursor on.
class CStateBytes
{
public:
    enum EMode
    {
        Append,
        Check,
        Overwrite
    };

    CStateBytes(CVector<unsigned char>& bytes, EMode mode) : mBytes(bytes), mMode(mode) {}

    void Put(const void* data, int size)
    {
        if (!mSame || size <= 0)
        {
            return;
        }
        if (mMode == Append)
        {
            // Out of memory: the record is unusable and the batch is not kept.
            mSame = mBytes.Resize(mCursor + size);
        }
        else
        {
            mSame = mCursor + size <= mBytes.GetSize();
        }
        if (mSame)
        {
            if (mMode == Check)
            {
                mSame = std::memcmp(&mBytes[mCursor], data, static_cast<size_t>(size)) == 0;
            }
            else
            {
                std::memcpy(&mBytes[mCursor], data, static_cast<size_t>(size));
            }
        }
        mCursor += size;
    }
    bool IsSame() const { return mSame; }
    int GetCursor() const { return mCursor; }
    // Goes on from the cursor with a clean verdict.
    void Restart(int cursor)
    {
        mCursor = cursor;
        mSame = true;
    }

private:
    CVector<unsigned char>& mBytes;
    EMode mMode;
    bool mSame = true;
    int mCursor = 0;
};

// What merging a mesh reads, in two records: its shape (counts and mode, and every stream it draws
// from, the mesh's own and then the mesh data's that they do not hide, with its flags) and its
// contents (the versions of those streams and of the indices, which change whenever anybody is
// given a writable view of them, so the data itself is not read). A member whose shape is
// unchanged can be merged again in place.
void PutMeshState(const CMesh& mesh, CStateBytes& shape, CStateBytes& contents)
{
    const CMeshData* data = mesh.GetMeshData().Get();
    const int vertexCount = data->GetVertexCount();
    const int header[3] = {vertexCount, data->GetIndices() != nullptr ? data->GetIndexCount() : -1,
                           static_cast<int>(data->GetRenderMode())};
    shape.Put(header, sizeof(header));
    const auto putStream = [&](unsigned int name, const CVertexBuffer* stream)
    {
        struct
        {
            const void* stream;
            const void* data;
            unsigned int name;
            unsigned int flags;
            int vertices;
        } record;
        std::memset(&record, 0, sizeof(record));
        record.stream = stream;
        record.data = stream != nullptr ? stream->GetData() : nullptr;
        record.name = name;
        record.flags = stream != nullptr ? stream->GetFlags() : 0u;
        record.vertices = stream != nullptr ? stream->GetVertexCount() : 0;
        shape.Put(&record, sizeof(record));
        if (record.data != nullptr)
        {
            const std::uint64_t version = stream->GetVersion();
            contents.Put(&version, sizeof(version));
        }
    };
    const CStringIdHashMap<CVertexBuffer*>* own = mesh.GetOwnVertexBuffers();
    if (own != nullptr)
    {
        for (const auto& entry : *own)
        {
            putStream(entry.key.GetId(), entry.value);
        }
    }
    for (const auto& entry : data->GetVertexBuffers())
    {
        if (own == nullptr || !own->Contains(entry.key))
        {
            putStream(entry.key.GetId(), entry.value);
        }
    }
    if (data->GetIndices() != nullptr)
    {
        const std::uint64_t version = data->GetIndexVersion();
        contents.Put(&version, sizeof(version));
    }
}

// The lead of a run and the test of the entries that may follow it, with the running vertex and
// index totals.
class CRunTest
{
public:
    CRunTest(const CRenderQueue::SRenderObject& lead, const CDefaultShaderProgram* defaultProgram,
             int vertexLimit, int capacity)
        : mLead(lead), mLeadMesh(*lead.mSceneObject->GetMesh()), mVertexLimit(vertexLimit),
          mCapacity(capacity)
    {
        mProgram =
            lead.mMaterial->mShaderProgram != nullptr ? lead.mMaterial->mShaderProgram : defaultProgram;
        const CMeshData* data = mLeadMesh.GetMeshData().Get();
        mQualifies = data != nullptr && data->GetVertexCount() <= vertexLimit &&
                     data->GetRenderMode() == CMeshData::ERenderMode_Triangles &&
                     !HasBoneMatrices(*lead.mMaterial);
        if (!mQualifies)
        {
            return;
        }
        mVertices = data->GetVertexCount();
        mIndices = data->GetIndexCount();
        // A follower's material is the lead's or identical to it, so it has the lead's program: the
        // lead's half of the batching test is the same for every candidate and is taken once.
        mAttributes = mProgram != nullptr ? mProgram->GetAttributes().GetSize() : 0;
        mPrecomputed = mAttributes <= kMaxAttributes;
        for (int a = 0; mPrecomputed && a < mAttributes; ++a)
        {
            mLeadBuffers[a] = mLeadMesh.GetVertexBuffer(mProgram->GetAttributes()[a]->input);
        }
    }

    // Whether the lead may start a run at all.
    bool Qualifies() const { return mQualifies; }
    void SetTotals(int vertices, int indices)
    {
        mVertices = vertices;
        mIndices = indices;
    }
    int GetVertices() const { return mVertices; }
    int GetIndices() const { return mIndices; }

    // Whether the candidate joins the run; when it does, its vertices and indices count.
    bool Joins(const CRenderQueue::SRenderObject& candidate, const CDefaultShaderProgram* defaultProgram)
    {
        const CMesh* mesh = candidate.mSceneObject->GetMesh();
        if ((candidate.mMaterial != mLead.mMaterial && !candidate.mMaterial->IsIdentical(*mLead.mMaterial)) ||
            mesh == nullptr)
        {
            return false;
        }
        const CMeshData* data = mesh->GetMeshData().Get();
        if (data == nullptr || data->GetVertexCount() > mVertexLimit ||
            data->GetRenderMode() != CMeshData::ERenderMode_Triangles)
        {
            return false;
        }
        if (!mPrecomputed)
        {
            if (!CRenderQueue::CanBatch(mLeadMesh, *mesh, mLead.mMaterial, defaultProgram, mVertexLimit))
            {
                return false;
            }
        }
        else
        {
            for (int a = 0; a < mAttributes; ++a)
            {
                const CVertexBuffer* x = mLeadBuffers[a];
                const CVertexBuffer* y = mesh->GetVertexBuffer(mProgram->GetAttributes()[a]->input);
                const bool same = (x == nullptr && y == nullptr) ||
                                  (x != nullptr && y != nullptr && x->GetDataType() == y->GetDataType() &&
                                   x->GetContentType() == y->GetContentType());
                if (!same)
                {
                    return false;
                }
            }
        }
        // Entries beyond what the batch mesh can hold would not merge anyway.
        if (mVertices + data->GetVertexCount() > mCapacity || mIndices + data->GetIndexCount() > mCapacity)
        {
            return false;
        }
        mVertices += data->GetVertexCount();
        mIndices += data->GetIndexCount();
        return true;
    }

private:
    static constexpr int kMaxAttributes = 16;

    const CRenderQueue::SRenderObject& mLead;
    const CMesh& mLeadMesh;
    const CDefaultShaderProgram* mProgram = nullptr;
    int mVertexLimit;
    int mCapacity;
    bool mQualifies = false;
    bool mPrecomputed = false;
    int mAttributes = 0;
    int mVertices = 0;
    int mIndices = 0;
    const CVertexBuffer* mLeadBuffers[kMaxAttributes] = {};
};

const CColorf kDebugWhite{1.0f, 1.0f, 1.0f, 1.0f};
const CColorf kDebugMagenta{1.0f, 0.0f, 1.0f, 1.0f};
const CColorf kDebugBlue{0.0f, 0.0f, 1.0f, 1.0f};
const CColorf kDebugCyan{0.0f, 1.0f, 1.0f, 1.0f};
const CColorf kDebugYellow{1.0f, 1.0f, 0.0f, 1.0f};
} // namespace

bool CRenderQueue::CSortFunctor::operator()(const SRenderObject& a, const SRenderObject& b) const
{
    if (a.mOpaque != b.mOpaque)
    {
        return a.mOpaque;
    }
    const bool aNaN = std::isnan(a.mDepth);
    const bool bNaN = std::isnan(b.mDepth);
    if (aNaN != bNaN)
    {
        // NaN is the farthest: last among opaque entries, first among transparent ones.
        return a.mOpaque ? bNaN : aNaN;
    }
    if (!aNaN && a.mDepth != b.mDepth)
    {
        return a.mOpaque ? a.mDepth < b.mDepth : a.mDepth > b.mDepth;
    }
    return a.mOrder < b.mOrder;
}

CRenderQueue::CRenderQueue(const SRenderQueueSettings& settings)
    : mBatchingEnabled(settings.mBatching), mBatchableVertexLimit(settings.mBatchableVertexLimit),
      mBatchCapacity(settings.mBatchCapacity < 0 ? 0 : settings.mBatchCapacity)
{
    if (settings.mDebugDrawing)
    {
        SP<CMeshData> lines(
            new CMeshData(DEBUG_MESH_VERTICES, 0, CMeshData::ERenderMode_Lines, {.mColors = true}));
        mDebugMesh = new CMesh(lines);
        mDebugMaterial = new CMaterial();
        CMaterialUtil::SetBlend(mDebugMaterial, false, false);
        mDebugMaterial->mShaderProgram = settings.mDebugProgram;
        mDebugMaterial->SetDepthTestEnabled(false);
    }
    CreateBatchMesh();
}

CRenderQueue::~CRenderQueue()
{
    FreeKeptBatches();
    delete mDebugMaterial;
    delete mDebugMesh;
    delete mBatchMesh;
}

void CRenderQueue::CreateBatchMesh()
{
    delete mBatchMesh;
    mBatchMesh = nullptr;
    if (mBatchingEnabled && mBatchCapacity > 0)
    {
        SP<CMeshData> data(new CMeshData(mBatchCapacity, mBatchCapacity, CMeshData::ERenderMode_Triangles,
                                         {.mColors = true, .mUvs = true, .mNormals = true}));
        mBatchMesh = new CMesh(data);
    }
}

void CRenderQueue::SetBatchCapacity(int capacity)
{
    mBatchCapacity = capacity < 0 ? 0 : capacity;
    FreeKeptBatches();
    CreateBatchMesh();
}

void CRenderQueue::SetBatchableVertexLimit(int limit)
{
    mBatchableVertexLimit = limit;
    FreeKeptBatches();
}

void CRenderQueue::ResetBatchMesh(CMesh* mesh)
{
    CMeshData* data = mesh->GetMeshData().Get();
    for (const auto& entry : data->GetVertexBuffers())
    {
        entry.value->SetEnabled(false);
    }
    data->SetVertexCount(0);
    data->SetIndexCount(0);
}

void CRenderQueue::Add(CSceneObject* object, float depth, int order)
{
    if (object == nullptr || object->GetMesh() == nullptr || object->GetMesh()->GetMeshData().IsNull())
    {
        return;
    }
    for (CMaterial* material : object->GetMaterials())
    {
        if (material == nullptr)
        {
            continue;
        }
        SRenderObject entry;
        entry.mSceneObject = object;
        entry.mMaterial = material;
        entry.mOpaque = material->IsDepthWriteEnabled() && material->IsDepthTestEnabled();
        entry.mOrder = order;
        entry.mDepth = depth;
        mEntries.PushBack(entry);
        mOtherEntries = true;
    }
}

ZV_HOT bool CRenderQueue::RepeatLastPass()
{
    if (!mEntries.IsEmpty() || !mLastEntriesKept)
    {
        return false;
    }
    for (const SMaterialOpacity& kept : mLastMaterials)
    {
        if (kept.opaque != (kept.material->IsDepthWriteEnabled() && kept.material->IsDepthTestEnabled()))
        {
            return false;
        }
    }
    // The entries change places with the empty list; they go back at the end of the pass.
    CVector<SRenderObject> empty = std::move(mEntries);
    mEntries = std::move(mLastEntries);
    mLastEntries = std::move(empty);
    mLastEntriesKept = false;
    mRepeated = true;
    PrefetchRepeatedPass();
    return true;
}

bool CRenderQueue::IsSameAsLastPass() const
{
    return mRepeated && !mOtherEntries && mLastVersion == CVertexBuffer::LastVersion();
}

ZV_HOT void CRenderQueue::KeepLastPass()
{
    // The sorted entries become the last pass's, and the old list, emptied, takes the next ones.
    if (!mRepeated || mOtherEntries)
    {
        mLastMaterials.Clear();
        bool kept = true;
        for (int k = 0; k < mEntries.GetSize() && kept; ++k)
        {
            const SRenderObject& entry = mEntries[k];
            if (mLastMaterials.IsEmpty() || mLastMaterials.Back().material != entry.mMaterial ||
                mLastMaterials.Back().opaque != entry.mOpaque)
            {
                kept = mLastMaterials.PushBack(SMaterialOpacity{entry.mMaterial, entry.mOpaque}) >= 0;
            }
        }
        mLastEntriesKept = kept;
    }
    else
    {
        mLastEntriesKept = true;
    }
    CVector<SRenderObject> drawn = std::move(mEntries);
    mEntries = std::move(mLastEntries);
    mLastEntries = std::move(drawn);
    mEntries.Clear();
    mRepeated = false;
    mOtherEntries = false;
}

bool CRenderQueue::CanBatch(const CMesh& first, const CMesh& second, const CMaterial* material,
                            const CDefaultShaderProgram* defaultProgram, int vertexLimit)
{
    const CMeshData* a = first.GetMeshData().Get();
    const CMeshData* b = second.GetMeshData().Get();
    if (a == nullptr || b == nullptr || a->GetVertexCount() > vertexLimit ||
        b->GetVertexCount() > vertexLimit || a->GetRenderMode() != CMeshData::ERenderMode_Triangles ||
        b->GetRenderMode() != CMeshData::ERenderMode_Triangles)
    {
        return false;
    }
    const CDefaultShaderProgram* program = material != nullptr && material->mShaderProgram != nullptr
                                               ? material->mShaderProgram
                                               : defaultProgram;
    if (program == nullptr)
    {
        return true;
    }
    for (const CVertexAttribute* attribute : program->GetAttributes())
    {
        const CVertexBuffer* x = first.GetVertexBuffer(attribute->input);
        const CVertexBuffer* y = second.GetVertexBuffer(attribute->input);
        if (x == nullptr && y == nullptr)
        {
            continue;
        }
        if (x == nullptr || y == nullptr || x->GetDataType() != y->GetDataType() ||
            x->GetContentType() != y->GetContentType())
        {
            return false;
        }
    }
    return true;
}

int CRenderQueue::CountFollowers(int first, CDefaultShaderProgram* defaultProgram, int* vertices,
                                 int* indices) const
{
    CRunTest test(mEntries[first], defaultProgram, mBatchableVertexLimit, mBatchCapacity);
    int count = 0;
    if (test.Qualifies())
    {
        for (int j = first + 1; j < mEntries.GetSize() && test.Joins(mEntries[j], defaultProgram); ++j)
        {
            ++count;
        }
    }
    if (vertices != nullptr)
    {
        *vertices = test.GetVertices();
    }
    if (indices != nullptr)
    {
        *indices = test.GetIndices();
    }
    return count;
}

// One member of a kept batch as it was merged.
struct SKeptMember
{
    CSceneObject* object;
    CMaterial* material;
    const CMesh* mesh;
    const CMeshData* data;
    // The versions of its mesh and mesh data when it was merged: while both are the same, nothing
    // the records hold can have changed, and they are not read.
    std::uint64_t meshVersion;
    std::uint64_t dataVersion;
    // The version of the node's world matrix that its transform (kept beside the members) was
    // taken from, or seen equal to since: while it is the same, the matrix is not compared.
    mutable std::uint64_t worldVersion;
    // Index of the member's material state, or -1 when it has the lead's material.
    int materialState;
    // Where its vertices and indices start in the batch, and its shape and contents records.
    int firstVertex;
    int firstIndex;
    int shape;
    int contents;
    bool worldSpace;

    void KeepVersions()
    {
        meshVersion = mesh->GetVersion();
        dataVersion = data->GetVersion();
    }
    bool SameVersions() const
    {
        return mesh->GetVersion() == meshVersion && data->GetVersion() == dataVersion;
    }
    // What checking it reads (its node, mesh and mesh data, and its material when it is not the
    // lead's), fetched a few members ahead: a frame finds them out of the caches, and fetched one by
    // one they would cost a memory round trip each. Only fetched, never read through.
    void Prefetch() const
    {
        CSceneObject::PrefetchNode(object);
        __builtin_prefetch(mesh);
        __builtin_prefetch(data);
        if (materialState >= 0)
        {
            CSceneObject::PrefetchMaterial(material);
        }
    }
};

// A member's world matrix (or the identity, for vertices in world space) as it was merged.
struct SKeptTransform
{
    float m[16];
};

struct CRenderQueue::SKeptBatch
{
    // The merged vertices, drawn from GL buffer objects.
    CMesh* mesh = nullptr;
    CVector<SKeptMember> members;
    CVector<SKeptTransform> transforms;
    CVector<SMaterialState> materialStates;
    // Every member's mesh shape and contents (PutMeshState), in member order.
    CVector<unsigned char> shapes;
    CVector<unsigned char> contents;
    const CDefaultShaderProgram* defaultProgram = nullptr;
    int vertices = 0;
    int indices = 0;
    // Members whose material is not the lead's.
    CVector<int> ownMaterials;
    // False while the batch holds a merge that may not be drawn again (a bone animation in it, or
    // a record that ran out of memory).
    bool current = false;
    int lastPass = 0;
    // The entry it was drawn from in that pass.
    int drawnAt = -1;

    ~SKeptBatch() { delete mesh; }
};

ZV_HOT void CRenderQueue::PrefetchRepeatedPass() const
{
    // What a repeated pass reads first, asked for at once so that the fetches overlap.
    for (const SKeptBatch* batch : mKeptBatches)
    {
        if (batch->lastPass != mPasses - 1 || batch->members.IsEmpty() || batch->mesh == nullptr)
        {
            continue;
        }
        __builtin_prefetch(batch->members.begin());
        __builtin_prefetch(batch->materialStates.begin());
        __builtin_prefetch(batch->materialStates.begin() + 1);
        __builtin_prefetch(batch->mesh);
        CSceneObject::PrefetchMaterial(batch->members[0].material);
        if (const CMeshBufferObjects* objects = batch->mesh->GetBufferObjects())
        {
            __builtin_prefetch(objects);
        }
        __builtin_prefetch(batch->mesh->GetMeshData().Get());
    }
}

CRenderQueue::SKeptBatch* CRenderQueue::FindKeptBatch(int first)
{
    const SRenderObject& lead = mEntries[first];
    const int kept = mKeptBatches.GetSize();
    for (int n = 0; n < kept; ++n)
    {
        // From the batch after the one drawn last: in an unchanged frame that is the one.
        const int k = (mNextKeptBatch + n) % kept;
        SKeptBatch* batch = mKeptBatches[k];
        if (!batch->members.IsEmpty() && batch->members[0].object == lead.mSceneObject &&
            batch->members[0].material == lead.mMaterial)
        {
            mNextKeptBatch = k + 1;
            return batch;
        }
    }
    return nullptr;
}

bool CRenderQueue::CheckKeptBatch(const SKeptBatch& batch, int first, CDefaultShaderProgram* defaultProgram,
                                  CVector<int>& changed) const
{
    changed.Clear();
    const int count = batch.members.GetSize();
    if (!batch.current || batch.defaultProgram != defaultProgram || first + count > mEntries.GetSize())
    {
        return false;
    }
    const CMaterial* leadMaterial = mEntries[first].mMaterial;
    // The batch is kept only with the lead's state first.
    if (!HasState(*leadMaterial, batch.materialStates[0]) || HasBoneMatrices(*leadMaterial))
    {
        return false;
    }
    Math::CMatrix4f identity;
    identity.Identity();
    CVector<unsigned char>& shapes = const_cast<CVector<unsigned char>&>(batch.shapes);
    CVector<unsigned char>& contents = const_cast<CVector<unsigned char>&>(batch.contents);
    CStateBytes shape(shapes, CStateBytes::Check);
    CStateBytes content(contents, CStateBytes::Check);
    constexpr int kAhead = 4;
    for (int k = 0; k < kAhead && k < count; ++k)
    {
        batch.members[k].Prefetch();
    }
    for (int k = 0; k < count; ++k)
    {
        if (k + kAhead < count)
        {
            batch.members[k + kAhead].Prefetch();
        }
        const SKeptMember& member = batch.members[k];
        const SRenderObject& entry = mEntries[first + k];
        const CSceneObject* object = entry.mSceneObject;
        if (object != member.object || entry.mMaterial != member.material ||
            object->GetMesh() != member.mesh || member.mesh->GetMeshData().Get() != member.data ||
            (object->GetComponents() != nullptr && object->GetBoneAnimation() != nullptr))
        {
            return false;
        }
        if (member.materialState >= 0 &&
            !HasState(*entry.mMaterial, batch.materialStates[member.materialState]))
        {
            return false;
        }
        bool sameContents = true;
        if (!member.SameVersions())
        {
            shape.Restart(member.shape);
            content.Restart(member.contents);
            PutMeshState(*member.mesh, shape, content);
            if (!shape.IsSame())
            {
                return false;
            }
            sameContents = content.IsSame();
        }
        // Moved, or vertices or indices rewritten: this member merges again in its place.
        bool moved = false;
        const bool worldSpace = object->IsWorldSpaceMesh();
        if (worldSpace || member.worldSpace || object->GetWorldVersion() != member.worldVersion)
        {
            const Math::CMatrix4f& transform = worldSpace ? identity : object->GetWorldMatrix();
            moved = std::memcmp(transform.GetData(), batch.transforms[k].m, sizeof(SKeptTransform)) != 0;
            if (!moved)
            {
                // Written again with the same values: the matrix need not be compared next time.
                member.worldVersion = object->GetWorldVersion();
            }
        }
        if (!sameContents || moved)
        {
            if (changed.PushBack(k) < 0)
            {
                return false;
            }
        }
    }
    return EndsWhereItEnded(batch, first, defaultProgram);
}

ZV_HOT bool CRenderQueue::CheckUnchangedKeptBatch(const SKeptBatch& batch, int first,
                                                  CDefaultShaderProgram* defaultProgram) const
{
    const int count = batch.members.GetSize();
    if (!batch.current || batch.lastPass != mPasses - 1 || batch.drawnAt != first ||
        batch.defaultProgram != defaultProgram || first + count > mEntries.GetSize())
    {
        return false;
    }
    // The entries are those of the last pass, and nothing of their nodes, meshes and mesh data
    // changed since: what can differ is what the materials hold.
    const CMaterial* leadMaterial = mEntries[first].mMaterial;
    if (!HasState(*leadMaterial, batch.materialStates[0]) || HasBoneMatrices(*leadMaterial))
    {
        return false;
    }
    for (int k : batch.ownMaterials)
    {
        const SKeptMember& member = batch.members[k];
        if (!HasState(*member.material, batch.materialStates[member.materialState]))
        {
            return false;
        }
    }
    return EndsWhereItEnded(batch, first, defaultProgram);
}

ZV_HOT bool CRenderQueue::EndsWhereItEnded(const SKeptBatch& batch, int first,
                                           CDefaultShaderProgram* defaultProgram) const
{
    // The entry after the run does not join it now either.
    const int next = first + batch.members.GetSize();
    if (next >= mEntries.GetSize())
    {
        return true;
    }
    CRunTest test(mEntries[first], defaultProgram, mBatchableVertexLimit, mBatchCapacity);
    test.SetTotals(batch.vertices, batch.indices);
    return !test.Joins(mEntries[next], defaultProgram);
}

bool CRenderQueue::MergeKeptMembersAgain(SKeptBatch& batch, int first, const CVector<int>& changed)
{
    CMeshData* data = batch.mesh->GetMeshData().Get();
    Math::CMatrix4f identity;
    identity.Identity();
    // The shape is not written again: a writer over no bytes drops it.
    CVector<unsigned char> none;
    CStateBytes ignored(none, CStateBytes::Check);
    CStateBytes contents(batch.contents, CStateBytes::Overwrite);
    bool merged = true;
    for (int k : changed)
    {
        SKeptMember& member = batch.members[k];
        CSceneObject* object = mEntries[first + k].mSceneObject;
        const Math::CMatrix4f& transform = object->IsWorldSpaceMesh() ? identity : object->GetWorldMatrix();
        // Its shape is unchanged, so it fills exactly the vertices and indices it filled before.
        data->SetVertexCount(member.firstVertex);
        data->SetIndexCount(member.firstIndex);
        merged = CMeshBatcher::MergeMeshes(object->GetMesh(), batch.mesh, &transform);
        // Only what the member filled uploads again.
        batch.mesh->GetBufferObjects()->MarkChanged(
            member.firstVertex, data->GetVertexCount() - member.firstVertex, member.firstIndex,
            data->GetIndexCount() - member.firstIndex);
        data->SetVertexCount(batch.vertices);
        data->SetIndexCount(batch.indices);
        if (!merged)
        {
            break;
        }
        std::memcpy(batch.transforms[k].m, transform.GetData(), sizeof(SKeptTransform));
        member.worldVersion = object->GetWorldVersion();
        member.worldSpace = object->IsWorldSpaceMesh();
        contents.Restart(member.contents);
        PutMeshState(*member.mesh, ignored, contents);
        member.KeepVersions();
        merged = contents.IsSame();
        if (!merged)
        {
            break;
        }
    }
    // A failed merge leaves the batch half rewritten: the run merges again from the start.
    batch.current = merged;
    return merged;
}

CRenderQueue::SKeptBatch* CRenderQueue::TakeKeptBatch(SKeptBatch* previous, int vertices, int indices)
{
    SKeptBatch* batch = previous;
    if (batch == nullptr)
    {
        if (mKeptBatches.GetSize() >= MAX_KEPT_BATCHES)
        {
            // The one unused longest makes room.
            int oldest = 0;
            for (int k = 1; k < mKeptBatches.GetSize(); ++k)
            {
                if (mKeptBatches[k]->lastPass < mKeptBatches[oldest]->lastPass)
                {
                    oldest = k;
                }
            }
            batch = mKeptBatches[oldest];
        }
        else
        {
            batch = new (std::nothrow) SKeptBatch();
            if (batch == nullptr || mKeptBatches.PushBack(batch) < 0)
            {
                delete batch;
                return nullptr;
            }
        }
    }
    batch->current = false;
    batch->members.Clear();
    batch->transforms.Clear();
    batch->ownMaterials.Clear();
    CMeshData* data = batch->mesh != nullptr ? batch->mesh->GetMeshData().Get() : nullptr;
    if (data == nullptr || data->GetVertexCapacity() < vertices || data->GetIndexCapacity() < indices)
    {
        delete batch->mesh;
        batch->mesh = nullptr;
        // No normals up front: sprites have none, and a member that has them adds the stream when it
        // merges.
        SP<CMeshData> merged(new (std::nothrow) CMeshData(vertices, indices, CMeshData::ERenderMode_Triangles,
                                                          {.mColors = true, .mUvs = true}));
        if (!merged.IsNull() && merged->GetVertexCapacity() == vertices &&
            merged->GetIndexCapacity() == indices)
        {
            batch->mesh = new (std::nothrow) CMesh(merged);
        }
        if (batch->mesh == nullptr || batch->mesh->EnableBufferObjects() == nullptr)
        {
            delete batch->mesh;
            batch->mesh = nullptr;
            return nullptr;
        }
    }
    batch->lastPass = mPasses;
    return batch;
}

void CRenderQueue::KeepBatch(SKeptBatch& batch, int first, int merged, CDefaultShaderProgram* defaultProgram)
{
    batch.mesh->GetBufferObjects()->MarkChanged();
    batch.defaultProgram = defaultProgram;
    batch.vertices = batch.mesh->GetMeshData()->GetVertexCount();
    batch.indices = batch.mesh->GetMeshData()->GetIndexCount();
    batch.materialStates.Clear();
    batch.shapes.Clear();
    batch.contents.Clear();
    const CMaterial* leadMaterial = mEntries[first].mMaterial;
    SMaterialState state{};
    bool current = batch.materialStates.PushBack(state) >= 0 &&
                   ReadMaterialState(*leadMaterial, batch.materialStates[0]);
    Math::CMatrix4f identity;
    identity.Identity();
    CStateBytes shapes(batch.shapes, CStateBytes::Append);
    CStateBytes contents(batch.contents, CStateBytes::Append);
    int firstVertex = 0;
    int firstIndex = 0;
    for (int k = first; current && k < first + merged; ++k)
    {
        const SRenderObject& entry = mEntries[k];
        const CSceneObject* object = entry.mSceneObject;
        SKeptMember member;
        member.object = entry.mSceneObject;
        member.material = entry.mMaterial;
        member.mesh = object->GetMesh();
        member.data = member.mesh->GetMeshData().Get();
        member.worldSpace = object->IsWorldSpaceMesh();
        member.worldVersion = object->GetWorldVersion();
        const Math::CMatrix4f& transform = member.worldSpace ? identity : object->GetWorldMatrix();
        SKeptTransform kept;
        std::memcpy(kept.m, transform.GetData(), sizeof(kept.m));
        member.materialState = -1;
        if (entry.mMaterial != leadMaterial)
        {
            member.materialState = batch.materialStates.GetSize();
            current = batch.materialStates.PushBack(state) >= 0 &&
                      ReadMaterialState(*entry.mMaterial, batch.materialStates.Back()) &&
                      batch.ownMaterials.PushBack(batch.members.GetSize()) >= 0;
        }
        member.firstVertex = firstVertex;
        member.firstIndex = firstIndex;
        member.contents = contents.GetCursor();
        firstVertex += member.data->GetVertexCount();
        firstIndex += member.data->GetIndices() != nullptr ? member.data->GetIndexCount() : 0;
        member.shape = shapes.GetCursor();
        PutMeshState(*member.mesh, shapes, contents);
        member.KeepVersions();
        // Skinned members change without anything recorded here changing.
        current = current && shapes.IsSame() && contents.IsSame() && object->GetBoneAnimation() == nullptr &&
                  batch.members.PushBack(member) >= 0 && batch.transforms.PushBack(kept) >= 0;
    }
    batch.current = current;
    batch.drawnAt = first;
    if (!current)
    {
        batch.members.Clear();
        batch.transforms.Clear();
        batch.ownMaterials.Clear();
    }
}

ZV_HOT void CRenderQueue::FreeUnusedKeptBatches()
{
    int kept = 0;
    for (SKeptBatch* batch : mKeptBatches)
    {
        if (mPasses - batch->lastPass > KEPT_BATCH_PASSES)
        {
            delete batch;
        }
        else
        {
            mKeptBatches[kept++] = batch;
        }
    }
    mKeptBatches.Resize(kept);
    if (mNextKeptBatch > kept)
    {
        mNextKeptBatch = 0;
    }
}

void CRenderQueue::FreeKeptBatches()
{
    for (SKeptBatch* batch : mKeptBatches)
    {
        delete batch;
    }
    mKeptBatches.Clear();
    mNextKeptBatch = 0;
}

ZV_HOT void CRenderQueue::GatherLights(const CSceneObject& object, const CVector<CSceneObject*>& lights,
                                       CRenderData& data)
{
    mContributions.Clear();
    for (CSceneObject* holder : lights)
    {
        CLight* light = holder != nullptr ? holder->GetLight() : nullptr;
        if (light == nullptr || (holder->GetLayerFlags() & object.GetLayerFlags()) == 0)
        {
            continue;
        }
        float weight = 1.0f;
        if (!light->IsDirectional())
        {
            const float d = DistanceToBox(light->mPosition, object.GetWorldBound());
            weight = 1.0f / (light->mConstantAttenuation + light->mLinearAttenuation * d +
                             light->mQuadraticAttenuation * d * d);
            // A NaN weight (0 / 0 attenuation) counts as no contribution.
            weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
            if (weight < 1.0f && weight <= 0.01f)
            {
                continue;
            }
        }
        // The list grows past its inline room; only a failed allocation loses a light.
        if (mContributions.PushBack(SLightContribution{light, weight}) < 0)
        {
            ZV_LOG_ERROR("render", "out of memory: a light reaching an object is left out");
        }
    }
    if (mContributions.IsEmpty())
    {
        return;
    }
    CLightSortFunctor strongestFirst;
    Sort::QuickSortList(mContributions, strongestFirst, 0, -1);
    // The shaders have eight light slots: the strongest eight are kept.
    for (const SLightContribution& contribution : mContributions)
    {
        if (data.mLights.GetSize() >= CRenderData::MAX_LIGHTS)
        {
            break;
        }
        data.mLights.PushBack(contribution.mLight);
    }
}

void CRenderQueue::AddDebugGeometry(int first, int count, CMesh* batch, const Math::CMatrix4f& view,
                                    const SRenderSwitches& switches)
{
    const bool batched = batch != nullptr;
    for (int k = first; k < first + count; ++k)
    {
        const CSceneObject* object = mEntries[k].mSceneObject;
        const CMesh* mesh = object->GetMesh();
        Math::CMatrix4f m = object->GetWorldMatrix();
        m *= view;
        const CAABB3D* box = mesh->GetBoundingBox();
        if (switches.mDebugBoundingBoxes && box != nullptr)
        {
            CDebugMeshFactory::AddBox(mDebugMesh, *box, m, batched ? kDebugMagenta : kDebugWhite);
        }
        if (switches.mDebugBoundingBoxes)
        {
            // The area a text component gives its text, flat in the object's plane.
            if (const CSceneObjectText* text = object->GetComponent<CSceneObjectText>())
            {
                CDebugMeshFactory::AddBox(mDebugMesh, CAABB3D(text->GetBoundingBox()), m, kDebugYellow);
            }
        }
        if (switches.mDebugAxes && box != nullptr && !box->IsEmpty())
        {
            const float size =
                std::min(0.1f * std::min(box->max.x - box->min.x, box->max.y - box->min.y), 20.0f);
            const Math::CVector3f origin = m.TransformPoint(Math::CVector3f(0.0f, 0.0f, 0.0f));
            CDebugMeshFactory::AddLine(mDebugMesh, origin,
                                       m.TransformPoint(Math::CVector3f(size, 0.0f, 0.0f)), kDebugWhite,
                                       kDebugWhite);
            CDebugMeshFactory::AddLine(mDebugMesh, origin,
                                       m.TransformPoint(Math::CVector3f(0.0f, size, 0.0f)), kDebugWhite,
                                       kDebugWhite);
        }
        if (switches.mDebugWireframes)
        {
            CDebugMeshFactory::AddWireframe(mDebugMesh, mesh, m, kDebugWhite);
        }
        if (switches.mDebugSkeletons)
        {
            CDebugMeshFactory::AddSkeleton(mDebugMesh, mesh, m, 5.0f, kDebugCyan);
        }
    }
    if (batched && switches.mDebugBoundingBoxes)
    {
        // The batch's vertices are in world space already.
        batch->GetMeshData()->UpdateBoundingBox();
        CDebugMeshFactory::AddBox(mDebugMesh, *batch->GetBoundingBox(), view, kDebugBlue);
    }
}

ZV_HOT void CRenderQueue::Render(IRenderer<CMesh>* renderer, float time, CSceneCamera* camera,
                                 const CVector<CSceneObject*>& lights, const SRenderSwitches& switches,
                                 CSceneStats* stats)
{
    if (renderer == nullptr || camera == nullptr)
    {
        mEntries.Clear();
        mRepeated = false;
        mOtherEntries = false;
        mLastEntriesKept = false;
        return;
    }

    CFrameBufferHandleScopedBind frameBuffer(camera->GetFrameBuffer());
    renderer->Clear(camera->GetClearData());
    if (mDebugMesh != nullptr)
    {
        mDebugMesh->GetMeshData()->SetVertexCount(0);
    }
    const CViewport& viewport = camera->GetViewport();
    // Through the GL context's state cache where the renderer's program has one: a repeated viewport
    // makes no GL call (a GL implementation may check its window buffers again at a viewport call).
    CDefaultShaderProgram* defaultProgram = renderer->GetDefaultShaderProgram();
    if (COglContext* context = defaultProgram != nullptr ? defaultProgram->GetContext() : nullptr)
    {
        context->SetViewport(viewport.mX, viewport.mY, viewport.mWidth, viewport.mHeight);
    }
    else
    {
        zglViewport(viewport.mX, viewport.mY, viewport.mWidth, viewport.mHeight);
    }
    const Math::CMatrix4f view = camera->GetViewMatrix();

    // Insertion order breaks every tie, so an introsort gives a fully determined order without the
    // quadratic worst case of a simple quicksort on already ordered input.
    // A frame like the one before it is mostly added in drawing order already.
    // A repeated pass is sorted already.
    if ((!mRepeated || mOtherEntries) && !std::is_sorted(mEntries.begin(), mEntries.end(), CSortFunctor()))
    {
        std::sort(mEntries.begin(), mEntries.end(), CSortFunctor());
    }
    const bool sameAsLastPass = IsSameAsLastPass();

    CRenderData data;
    data.mProjectionMatrix = &camera->GetProjectionMatrix();
    data.mViewMatrix = &view;
    data.mTime = time;
    data.mScissor = &camera->GetScissor();
    data.mStencil = &camera->GetStencil();
    data.mColorMask = &camera->GetColorMask();

    Math::CMatrix4f identity;
    identity.Identity();
    CRenderStats* renderStats = stats != nullptr ? &stats->mRenderStats : nullptr;

    const int count = mEntries.GetSize();
    int i = 0;
    while (i < count)
    {
        const SRenderObject& entry = mEntries[i];
        CSceneObject* object = entry.mSceneObject;
        CMesh* mesh = object->GetMesh();
        if (mesh == nullptr || mesh->GetMeshData().IsNull() || !IsFirstTextureLoaded(*entry.mMaterial))
        {
            ++i;
            continue;
        }

        const Math::CMatrix4f* model = object->IsWorldSpaceMesh() ? &identity : &object->GetWorldMatrix();
        CMesh* drawMesh = mesh;
        int drawn = 1;
        bool batched = false;
        SKeptBatch* kept = mBatchMesh != nullptr && i + 1 < count ? FindKeptBatch(i) : nullptr;
        if (kept != nullptr &&
            ((sameAsLastPass && CheckUnchangedKeptBatch(*kept, i, defaultProgram)) ||
             (CheckKeptBatch(*kept, i, defaultProgram, mChangedMembers) &&
              (mChangedMembers.IsEmpty() || MergeKeptMembersAgain(*kept, i, mChangedMembers)))))
        {
            // The same run: it draws as it is, with the members that moved or changed their vertices
            // merged again in their places.
            kept->lastPass = mPasses;
            kept->drawnAt = i;
            drawn = kept->members.GetSize();
            if (stats != nullptr)
            {
                stats->mBatchedObjects += drawn - 1;
            }
            drawMesh = kept->mesh;
            model = &identity;
            batched = true;
        }
        int vertices = 0;
        int indices = 0;
        const int followers = !batched && mBatchMesh != nullptr && i + 1 < count
                                  ? CountFollowers(i, defaultProgram, &vertices, &indices)
                                  : 0;
        if (followers > 0)
        {
            kept = TakeKeptBatch(kept, vertices, indices);
            // Without memory for a kept batch the run merges into the queue's own batch mesh.
            CMesh* batchMesh = kept != nullptr ? kept->mesh : mBatchMesh;
            ResetBatchMesh(batchMesh);
            int merged = 0;
            for (int k = i; k <= i + followers; ++k)
            {
                CSceneObject* member = mEntries[k].mSceneObject;
                CMesh* memberMesh = member->GetMesh();
                if (CSceneObjectAnimations* animations = member->GetBoneAnimation())
                {
                    animations->UpdateBones(memberMesh);
                    memberMesh->UpdateSkin(true);
                }
                const Math::CMatrix4f* transform =
                    member->IsWorldSpaceMesh() ? &identity : &member->GetWorldMatrix();
                if (!CMeshBatcher::MergeMeshes(memberMesh, batchMesh, transform))
                {
                    break;
                }
                ++merged;
            }
            if (kept != nullptr)
            {
                KeepBatch(*kept, i, merged, defaultProgram);
            }
            if (merged > 0)
            {
                if (stats != nullptr)
                {
                    stats->mBatchedObjects += merged - 1;
                }
                drawMesh = batchMesh;
                model = &identity;
                drawn = merged;
                batched = true;
            }
        }
        if (!batched)
        {
            // The renderer decides whether to skin on the CPU.
            if (CSceneObjectAnimations* animations = object->GetBoneAnimation())
            {
                animations->UpdateBones(mesh);
            }
        }

        GatherLights(*object, lights, data);
        data.mModelMatrix = model;
        if (switches.mDrawMeshes)
        {
            CMaterial& material = mOverrideMaterial != nullptr ? *mOverrideMaterial : *entry.mMaterial;
            if (kept != nullptr && drawMesh == kept->mesh)
            {
                CopyReadStreamsOnly(*kept->mesh, material, defaultProgram);
            }
            renderer->Render(drawMesh, material, data, renderStats);
        }
        data.mLights.Clear();

        if (mDebugMesh != nullptr && switches.AnyDebug())
        {
            AddDebugGeometry(i, drawn, batched ? drawMesh : nullptr, view, switches);
        }
        i += drawn;
    }

    KeepLastPass();
    ++mPasses;
    FreeUnusedKeptBatches();
    // What was drawn into the camera's render target is there now: materials showing it may draw.
    const SP<CTexture> target = camera->GetFrameBuffer().GetRenderTarget();
    if (!target.IsNull() && target->GetResource() != nullptr)
    {
        target->GetResource()->SetLoaded(true);
    }

    if (mDebugMesh != nullptr && mDebugMaterial != nullptr && switches.AnyDebug())
    {
        CRenderData debugData;
        debugData.mProjectionMatrix = &camera->GetProjectionMatrix();
        debugData.mViewMatrix = &identity;
        debugData.mModelMatrix = &identity;
        debugData.mTime = time;
        debugData.mScissor = &camera->GetScissor();
        debugData.mStencil = &camera->GetStencil();
        debugData.mColorMask = &camera->GetColorMask();
        renderer->Render(mDebugMesh, *mDebugMaterial, debugData, nullptr);
    }
    mLastVersion = CVertexBuffer::LastVersion();
}
