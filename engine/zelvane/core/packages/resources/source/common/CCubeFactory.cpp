/*
 * Builds a textured box as an indexed triangle mesh, or rewrites an existing mesh in place.
 * CreateCube only allocates and then relies on UpdateCube for all content, so both give the same
 * layout. UpdateCube checks capacities and the position stream before its first write, and a mesh
 * that does not qualify is left untouched.
 */
#include "core/CCubeFactory.h"

#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CVertexBufferUtil.h"
#include "core/MeshUtil.h"

#include <new>

namespace
{
constexpr int Faces = 6;
// Corners are not shared between faces: each face has four vertices of its own, 24 in total with
// 36 indices, so every face can carry its own texture coordinates and normals.
constexpr int CubeVertices = 4 * Faces;
constexpr int CubeIndices = 6 * Faces;
} // namespace

CMeshData* CCubeFactory::CreateCube(const CAABB3D& box, const Math::CVector2f& uvMin,
                                    const Math::CVector2f& uvMax, bool rotated, bool colors, bool normals)
{
    CMeshData* meshData =
        new (std::nothrow) CMeshData(CubeVertices, CubeIndices, CMeshData::ERenderMode_Triangles,
                                     {.mColors = colors, .mUvs = true, .mNormals = normals});
    if (meshData != nullptr)
    {
        UpdateCube(meshData, box, uvMin, uvMax, rotated);
    }
    return meshData;
}

void CCubeFactory::UpdateCube(CMeshData* meshData, const CAABB3D& box, const Math::CVector2f& uvMin,
                              const Math::CVector2f& uvMax, bool rotated)
{
    if (meshData == nullptr || meshData->GetVertexCapacity() < CubeVertices ||
        meshData->GetIndexCapacity() < CubeIndices || meshData->GetIndices() == nullptr)
    {
        return;
    }
    CVertexBuffer* positionsBuffer = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName);
    float* positions = positionsBuffer != nullptr ? positionsBuffer->GetFloatData() : nullptr;
    // Positions are written with a fixed stride of three floats, so any other component count
    // would put them in the wrong places.
    if (positions == nullptr || positionsBuffer->GetNumComponents() != 3)
    {
        return;
    }

    const float x0 = box.min.x, y0 = box.min.y, z0 = box.min.z;
    const float x1 = box.max.x, y1 = box.max.y, z1 = box.max.z;
    // Each face's vertices in quad order, so that 0, 1, 2 and 2, 1, 3 wind outwards.
    const Math::CVector3f corners[CubeVertices] = {
        {x1, y0, z1}, {x1, y1, z1}, {x0, y0, z1}, {x0, y1, z1}, // z = z1
        {x0, y0, z0}, {x0, y1, z0}, {x1, y0, z0}, {x1, y1, z0}, // z = z0
        {x0, y0, z1}, {x0, y1, z1}, {x0, y0, z0}, {x0, y1, z0}, // x = x0
        {x1, y0, z0}, {x1, y1, z0}, {x1, y0, z1}, {x1, y1, z1}, // x = x1
        {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z0}, {x1, y1, z1}, // y = y1
        {x0, y0, z1}, {x0, y0, z0}, {x1, y0, z1}, {x1, y0, z0}, // y = y0
    };
    for (int v = 0; v < CubeVertices; ++v)
    {
        positions[3 * v] = corners[v].x;
        positions[3 * v + 1] = corners[v].y;
        positions[3 * v + 2] = corners[v].z;
    }

    CVertexBuffer* uvBuffer = meshData->GetVertexBuffer(CMeshData::mUvsBufferName);
    // Texture coordinates are optional: without a two-component stream the faces still get their
    // indices.
    float* uvs =
        uvBuffer != nullptr && uvBuffer->GetNumComponents() == 2 ? uvBuffer->GetFloatData() : nullptr;
    for (int f = 0; f < Faces; ++f)
    {
        // Face f owns six indices and four vertices. Face 2, for example, fills indices 12 to 17,
        // which refer to vertices 8 to 11, and its texture coordinates start at float 16.
        CQuadFactory::SetIndices(meshData->GetIndices() + 6 * f, 4 * f);
        if (uvs == nullptr)
        {
            continue;
        }
        if (rotated)
        {
            CQuadFactory::SetTextureCoordsRotated(uvs + 8 * f, uvMin.x, uvMin.y, uvMax.x, uvMax.y);
        }
        else
        {
            CQuadFactory::SetTextureCoords(uvs + 8 * f, uvMin.x, uvMin.y, uvMax.x, uvMax.y);
        }
    }

    CVertexBufferUtil::SetData(meshData->GetVertexBuffer(CMeshData::mColorsBufferName), 1.0f);
    // Normals and bounds depend on the geometry, so both steps must stay after the position and
    // index writes.
    MeshUtil::CalcNormals(meshData);
    meshData->UpdateBoundingBox();
}
