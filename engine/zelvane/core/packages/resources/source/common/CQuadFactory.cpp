#include "core/CQuadFactory.h"

#include "core/CMeshData.h"
#include "core/CVertexBufferUtil.h"

#include <new>

namespace
{
constexpr int QuadVertices = 4;
constexpr int QuadIndices = 6;

// A float stream with the given components and room for one quad, or null.
float* QuadStream(CMeshData* meshData, const CStringId& name, int components)
{
    CVertexBuffer* buffer = meshData->GetVertexBuffer(name);
    if (buffer == nullptr || buffer->GetNumComponents() != components ||
        buffer->GetVertexCount() < QuadVertices)
    {
        return nullptr;
    }
    return buffer->GetFloatData();
}
} // namespace

void CQuadFactory::SetVerts(float* out, float x0, float y0, float x1, float y1, float z)
{
    const float points[12] = {x0, y0, z, x0, y1, z, x1, y0, z, x1, y1, z};
    for (int i = 0; i < 12; ++i)
    {
        out[i] = points[i];
    }
}

void CQuadFactory::SetVerts(float* out, float x0, float y0, float x1, float y1, float z,
                            const Math::CMatrix4f& transform)
{
    const Math::CVector3f corners[QuadVertices] = {{x0, y0, z}, {x0, y1, z}, {x1, y0, z}, {x1, y1, z}};
    for (int v = 0; v < QuadVertices; ++v)
    {
        const Math::CVector3f p = transform.TransformPoint(corners[v]);
        out[v * 3] = p.x;
        out[v * 3 + 1] = p.y;
        out[v * 3 + 2] = p.z;
    }
}

void CQuadFactory::SetVerts2D(float* out, float x0, float y0, float x1, float y1)
{
    const float points[8] = {x0, y0, x0, y1, x1, y0, x1, y1};
    for (int i = 0; i < 8; ++i)
    {
        out[i] = points[i];
    }
}

void CQuadFactory::SetIndices(unsigned short* out, int first)
{
    static constexpr int Pattern[QuadIndices] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < QuadIndices; ++i)
    {
        out[i] = static_cast<unsigned short>(first + Pattern[i]);
    }
}

void CQuadFactory::SetTextureCoords(float* out, float u0, float v0, float u1, float v1)
{
    const float uvs[8] = {u0, v0, u0, v1, u1, v0, u1, v1};
    for (int i = 0; i < 8; ++i)
    {
        out[i] = uvs[i];
    }
}

void CQuadFactory::SetTextureCoords(Math::CVector2f* out, float u0, float v0, float u1, float v1)
{
    out[0] = Math::CVector2f(u0, v0);
    out[1] = Math::CVector2f(u0, v1);
    out[2] = Math::CVector2f(u1, v0);
    out[3] = Math::CVector2f(u1, v1);
}

void CQuadFactory::SetTextureCoordsRotated(float* out, float u0, float v0, float u1, float v1)
{
    const float uvs[8] = {u1, v0, u0, v0, u1, v1, u0, v1};
    for (int i = 0; i < 8; ++i)
    {
        out[i] = uvs[i];
    }
}

void CQuadFactory::SetQuad(CMeshData* meshData, float x0, float y0, float x1, float y1, float z)
{
    if (meshData == nullptr)
    {
        return;
    }
    if (meshData->GetIndices() != nullptr && meshData->GetIndexCapacity() >= QuadIndices)
    {
        SetIndices(meshData->GetIndices(), 0);
    }
    if (meshData->GetVertexCapacity() >= QuadVertices)
    {
        if (float* positions = QuadStream(meshData, CMeshData::mPositionsBufferName, 3))
        {
            SetVerts(positions, x0, y0, x1, y1, z);
        }
        else if (float* positions2D = QuadStream(meshData, CMeshData::mPositionsBufferName, 2))
        {
            SetVerts2D(positions2D, x0, y0, x1, y1);
        }
    }
    meshData->UpdateBoundingBox();
}

void CQuadFactory::SetQuadUV(CMeshData* meshData, float x0, float y0, float x1, float y1, float z, float u0,
                             float v0, float u1, float v1, bool rotated)
{
    if (meshData == nullptr)
    {
        return;
    }
    SetQuad(meshData, x0, y0, x1, y1, z);
    float* uvs = meshData->GetVertexCapacity() >= QuadVertices
                     ? QuadStream(meshData, CMeshData::mUvsBufferName, 2)
                     : nullptr;
    if (uvs == nullptr)
    {
        return;
    }
    if (rotated)
    {
        SetTextureCoordsRotated(uvs, u0, v0, u1, v1);
    }
    else
    {
        SetTextureCoords(uvs, u0, v0, u1, v1);
    }
}

CMeshData* CQuadFactory::CreateQuadUV(float x0, float y0, float x1, float y1, float z, float u0, float v0,
                                      float u1, float v1, bool rotated, bool threeD, bool colors,
                                      bool normals)
{
    CMeshData* meshData = new (std::nothrow) CMeshData(
        QuadVertices, QuadIndices, CMeshData::ERenderMode_Triangles,
        {.mPositionComponents = threeD ? 3 : 2, .mColors = colors, .mUvs = true, .mNormals = normals});
    if (meshData == nullptr)
    {
        return nullptr;
    }
    SetQuadUV(meshData, x0, y0, x1, y1, z, u0, v0, u1, v1, rotated);
    if (normals)
    {
        CVertexBufferUtil::SetData(meshData->GetVertexBuffer(CMeshData::mNormalsBufferName),
                                   Math::CVector4f(0.0f, 0.0f, 1.0f, 0.0f));
    }
    return meshData;
}
