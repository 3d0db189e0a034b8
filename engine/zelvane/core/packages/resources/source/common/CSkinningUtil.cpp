#include "core/CSkinningUtil.h"

#include "core/CMeshData.h"
#include "core/CSkeletonData.h"

namespace
{
// A float stream with at least the given components and vertices, or null.
const float* FloatStream(const CVertexBuffer* buffer, int components, int vertices)
{
    if (buffer == nullptr || buffer->GetNumComponents() != components || buffer->GetVertexCount() < vertices)
    {
        return nullptr;
    }
    return buffer->GetFloatData();
}

void TransformPoint(const float* p, const float* m, float* out)
{
    const float x = p[0], y = p[1], z = p[2];
    out[0] = x * m[0] + y * m[4] + z * m[8] + m[12];
    out[1] = x * m[1] + y * m[5] + z * m[9] + m[13];
    out[2] = x * m[2] + y * m[6] + z * m[10] + m[14];
}

void TransformDirection(const float* d, const float* m, float* out)
{
    const float x = d[0], y = d[1], z = d[2];
    out[0] = x * m[0] + y * m[4] + z * m[8];
    out[1] = x * m[1] + y * m[5] + z * m[9];
    out[2] = x * m[2] + y * m[6] + z * m[10];
}

void Copy3(const float* from, float* to)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}
} // namespace

void CSkinningUtil::UpdateSkin(const CMeshData& meshData, Math::CVector3f* positions,
                               Math::CVector3f* normals, const Math::CMatrix4f* matrices)
{
    static_assert(sizeof(Math::CVector3f) == 3 * sizeof(float), "CVector3f must be three packed floats");
    UpdateSkin(meshData, reinterpret_cast<float*>(positions), reinterpret_cast<float*>(normals), matrices);
}

void CSkinningUtil::UpdateSkin(const CMeshData& meshData, float* positions, float* normals,
                               const Math::CMatrix4f* matrices)
{
    const AnimationSystemInternal::CSkeletonData* skeleton = meshData.GetSkeletonData();
    if (skeleton == nullptr || matrices == nullptr || (positions == nullptr && normals == nullptr))
    {
        return;
    }
    const int count = meshData.GetVertexCount();
    const int bones = skeleton->GetNumBones();
    const CVertexBuffer* weightStream = skeleton->GetBoneWeights();
    const int influences = weightStream != nullptr ? weightStream->GetNumComponents() : 1;
    if (influences != 1 && influences != 2)
    {
        return;
    }
    const CVertexBuffer* indexStream = skeleton->GetBoneIndices();
    const unsigned char* indices = indexStream != nullptr ? indexStream->GetByteData() : nullptr;
    if (indices == nullptr || indexStream->GetNumComponents() < influences ||
        indexStream->GetVertexCount() < count)
    {
        return;
    }
    const int indexStride = indexStream->GetNumComponents();
    const float* weights = influences == 2 ? FloatStream(weightStream, 2, count) : nullptr;
    if (influences == 2 && weights == nullptr)
    {
        return;
    }
    const float* bindPositions =
        positions != nullptr
            ? FloatStream(meshData.GetVertexBuffer(CMeshData::mBindPositionsBufferName), 3, count)
            : nullptr;
    const float* bindNormals =
        normals != nullptr
            ? FloatStream(meshData.GetVertexBuffer(CMeshData::mBindNormalsBufferName), 3, count)
            : nullptr;
    if (bindPositions == nullptr)
    {
        positions = nullptr;
    }
    if (bindNormals == nullptr)
    {
        normals = nullptr;
    }

    for (int v = 0; v < count; ++v)
    {
        const unsigned char* vertexIndices = indices + v * indexStride;
        const float* m = nullptr;
        Math::CMatrix4f blended;
        if (influences == 1)
        {
            if (vertexIndices[0] < bones)
            {
                m = matrices[vertexIndices[0]].GetData();
            }
        }
        else if (vertexIndices[0] < bones && vertexIndices[1] < bones)
        {
            blended =
                matrices[vertexIndices[0]] * weights[2 * v] + matrices[vertexIndices[1]] * weights[2 * v + 1];
            m = blended.GetData();
        }

        if (positions != nullptr)
        {
            m != nullptr ? TransformPoint(bindPositions + 3 * v, m, positions + 3 * v)
                         : Copy3(bindPositions + 3 * v, positions + 3 * v);
        }
        if (normals != nullptr)
        {
            m != nullptr ? TransformDirection(bindNormals + 3 * v, m, normals + 3 * v)
                         : Copy3(bindNormals + 3 * v, normals + 3 * v);
        }
    }
}
