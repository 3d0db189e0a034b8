#include "core/CRenderQueue.h"

#include "core/CDebugMeshFactory.h"
#include "core/CDefaultShaderProgram.h"
#include "core/CFrameBufferHandle.h"
#include "core/CLight.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshBatcher.h"
#include "core/CRenderData.h"
#include "core/CRenderStats.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CTextureResource.h"
#include "core/CVertexAttribute.h"
#include "core/Log.h"
#include "core/Sort.h"
#include "core/ZGL.h"

#include <algorithm>
#include <cmath>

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

const CColorf kDebugWhite{1.0f, 1.0f, 1.0f, 1.0f};
const CColorf kDebugMagenta{1.0f, 0.0f, 1.0f, 1.0f};
const CColorf kDebugBlue{0.0f, 0.0f, 1.0f, 1.0f};
const CColorf kDebugCyan{0.0f, 1.0f, 1.0f, 1.0f};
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
    CreateBatchMesh();
}

void CRenderQueue::ResetBatchMesh()
{
    CMeshData* data = mBatchMesh->GetMeshData().Get();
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
    }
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

int CRenderQueue::CountFollowers(int first, CDefaultShaderProgram* defaultProgram) const
{
    const SRenderObject& lead = mEntries[first];
    const CMesh& leadMesh = *lead.mSceneObject->GetMesh();
    const CMeshData* leadData = leadMesh.GetMeshData().Get();
    // A follower's material is the lead's or identical to it, so it has the lead's program: the
    // bone-matrix test, the lead's half of the batching test and the lead's vertex buffers of the
    // program's attributes are the same for every candidate and are taken once.
    if (leadData == nullptr || leadData->GetVertexCount() > mBatchableVertexLimit ||
        leadData->GetRenderMode() != CMeshData::ERenderMode_Triangles || HasBoneMatrices(*lead.mMaterial))
    {
        return 0;
    }
    const CDefaultShaderProgram* program =
        lead.mMaterial->mShaderProgram != nullptr ? lead.mMaterial->mShaderProgram : defaultProgram;
    constexpr int kMaxAttributes = 16;
    const CVertexBuffer* leadBuffers[kMaxAttributes];
    const int attributes = program != nullptr ? program->GetAttributes().GetSize() : 0;
    const bool precomputed = attributes <= kMaxAttributes;
    for (int a = 0; precomputed && a < attributes; ++a)
    {
        leadBuffers[a] = leadMesh.GetVertexBuffer(program->GetAttributes()[a]->input);
    }

    // Entries beyond what the batch mesh can hold would not merge anyway.
    int vertices = leadData->GetVertexCount();
    int indices = leadData->GetIndexCount();
    int count = 0;
    for (int j = first + 1; j < mEntries.GetSize(); ++j)
    {
        const SRenderObject& candidate = mEntries[j];
        const CMesh* mesh = candidate.mSceneObject->GetMesh();
        if ((candidate.mMaterial != lead.mMaterial && !candidate.mMaterial->IsIdentical(*lead.mMaterial)) ||
            mesh == nullptr)
        {
            break;
        }
        const CMeshData* data = mesh->GetMeshData().Get();
        if (data == nullptr || data->GetVertexCount() > mBatchableVertexLimit ||
            data->GetRenderMode() != CMeshData::ERenderMode_Triangles)
        {
            break;
        }
        if (!precomputed)
        {
            if (!CanBatch(leadMesh, *mesh, lead.mMaterial, defaultProgram, mBatchableVertexLimit))
            {
                break;
            }
        }
        else
        {
            bool same = true;
            for (int a = 0; same && a < attributes; ++a)
            {
                const CVertexBuffer* x = leadBuffers[a];
                const CVertexBuffer* y = mesh->GetVertexBuffer(program->GetAttributes()[a]->input);
                same = (x == nullptr && y == nullptr) ||
                       (x != nullptr && y != nullptr && x->GetDataType() == y->GetDataType() &&
                        x->GetContentType() == y->GetContentType());
            }
            if (!same)
            {
                break;
            }
        }
        vertices += data->GetVertexCount();
        indices += data->GetIndexCount();
        if (vertices > mBatchCapacity || indices > mBatchCapacity)
        {
            break;
        }
        ++count;
    }
    return count;
}

void CRenderQueue::GatherLights(const CSceneObject& object, const CVector<CSceneObject*>& lights,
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

void CRenderQueue::AddDebugGeometry(int first, int count, bool batched, const Math::CMatrix4f& view,
                                    const SRenderSwitches& switches)
{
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
        mBatchMesh->GetMeshData()->UpdateBoundingBox();
        CDebugMeshFactory::AddBox(mDebugMesh, *mBatchMesh->GetBoundingBox(), view, kDebugBlue);
    }
}

void CRenderQueue::Render(IRenderer<CMesh>* renderer, float time, CSceneCamera* camera,
                          const CVector<CSceneObject*>& lights, const SRenderSwitches& switches,
                          CSceneStats* stats)
{
    if (renderer == nullptr || camera == nullptr)
    {
        mEntries.Clear();
        return;
    }

    CFrameBufferHandleScopedBind frameBuffer(camera->GetFrameBuffer());
    renderer->Clear(camera->GetClearData());
    if (mDebugMesh != nullptr)
    {
        mDebugMesh->GetMeshData()->SetVertexCount(0);
    }
    const CViewport& viewport = camera->GetViewport();
    zglViewport(viewport.mX, viewport.mY, viewport.mWidth, viewport.mHeight);
    const Math::CMatrix4f view = camera->GetViewMatrix();

    // Insertion order breaks every tie, so an introsort gives a fully determined order without the
    // quadratic worst case of a simple quicksort on already ordered input.
    std::sort(mEntries.begin(), mEntries.end(), CSortFunctor());

    CRenderData data;
    data.mProjectionMatrix = &camera->GetProjectionMatrix();
    data.mViewMatrix = &view;
    data.mTime = time;
    data.mScissor = &camera->GetScissor();
    data.mStencil = &camera->GetStencil();
    data.mColorMask = &camera->GetColorMask();

    Math::CMatrix4f identity;
    identity.Identity();
    CDefaultShaderProgram* defaultProgram = renderer->GetDefaultShaderProgram();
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
        const int followers = mBatchMesh != nullptr && i + 1 < count ? CountFollowers(i, defaultProgram) : 0;
        if (followers > 0)
        {
            ResetBatchMesh();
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
                if (!CMeshBatcher::MergeMeshes(memberMesh, mBatchMesh, transform))
                {
                    break;
                }
                ++merged;
            }
            if (merged > 0)
            {
                if (stats != nullptr)
                {
                    stats->mBatchedObjects += merged - 1;
                }
                drawMesh = mBatchMesh;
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
            renderer->Render(drawMesh, material, data, renderStats);
        }
        data.mLights.Clear();

        if (mDebugMesh != nullptr && switches.AnyDebug())
        {
            AddDebugGeometry(i, drawn, batched, view, switches);
        }
        i += drawn;
    }

    mEntries.Clear();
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
}
