/*
 * Computes vertex normals, bounding boxes and a depth order for the triangles of a mesh, working
 * directly on the vertex streams and index array of CMeshData. GetNumSortableTriangles and
 * TriangleVertex give the other functions one view of indexed and unindexed triangle lists, while
 * UsableVertices bounds access to the streams. Sorting first has GetMinZValues fill one key per
 * triangle, then reorders keys and indices together; the vertices themselves stay in place.
 */
#include "core/MeshUtil.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CVertexBufferUtil.h"

#include <new>

namespace
{
// Starting value for the minimum in GetMinZValues, and so the largest key it can give.
constexpr float StartMinZ = 1000000.0f;

// The vertices usable from a stream: the mesh data's count in use, never beyond the stream.
int UsableVertices(const CMeshData& meshData, const CVertexBuffer* buffer)
{
    // The two counts can differ: a stream of 100 vertices in a mesh using 60 gives 60, one of 40
    // gives 40. The buffer must not be null.
    const int count = meshData.GetVertexCount();
    return buffer->GetVertexCount() < count ? buffer->GetVertexCount() : count;
}

// The vertex of corner k of triangle t: an index of the index array, or t * 3 + k without one.
int TriangleVertex(const CMeshData& meshData, int t, int k)
{
    const unsigned short* indices = meshData.GetIndices();
    // Valid for triangle lists, where each triangle owns three consecutive entries. Without
    // indices, triangle 2 uses vertices 6, 7 and 8.
    return indices != nullptr ? indices[t * 3 + k] : t * 3 + k;
}

Math::CVector3f ReadPoint(const float* data, int components, int vertex)
{
    // Components are floats laid out without gaps between vertices. Missing y or z read as 0, so a
    // flat two-component stream lies in the plane z = 0.
    const float* p = data + vertex * components;
    return {p[0], components > 1 ? p[1] : 0.0f, components > 2 ? p[2] : 0.0f};
}

// "Positions", or "BindPositions" when there are none.
const CVertexBuffer* PositionsOf(const CMeshData& meshData)
{
    const CVertexBuffer* positions = meshData.GetVertexBuffer(CMeshData::mPositionsBufferName);
    // The fallback depends on the buffer being absent; a "Positions" buffer that exists is used
    // even if it has no float data.
    return positions != nullptr ? positions : meshData.GetVertexBuffer(CMeshData::mBindPositionsBufferName);
}
} // namespace

namespace MeshUtil
{
// Rebuilds normals in three passes: clear, add each triangle's face vector to its three corners,
// normalize. Vertices shared through the index array are smoothed across their triangles, while in
// an unindexed mesh each corner gets the normal of its own face.
void CalcNormals(CMeshData* meshData)
{
    if (meshData == nullptr)
    {
        return;
    }
    CVertexBuffer* normalsBuffer = meshData->GetVertexBuffer(CMeshData::mNormalsBufferName);
    float* normals = normalsBuffer != nullptr ? normalsBuffer->GetFloatData() : nullptr;
    const int normalComponents = normalsBuffer != nullptr ? normalsBuffer->GetNumComponents() : 0;
    // Three components are written per vertex; with more, the extra ones keep their values.
    if (normals == nullptr || normalComponents < 3)
    {
        return;
    }
    const int vertexCount = UsableVertices(*meshData, normalsBuffer);
    for (int v = 0; v < vertexCount; ++v)
    {
        float* n = normals + v * normalComponents;
        // Must come before the triangle loop, which adds to these values; old normals would
        // otherwise be mixed into the sums.
        n[0] = n[1] = n[2] = 0.0f;
    }

    const CVertexBuffer* positionsBuffer = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName);
    const float* positions = positionsBuffer != nullptr ? positionsBuffer->GetFloatData() : nullptr;
    const int positionComponents = positionsBuffer != nullptr ? positionsBuffer->GetNumComponents() : 0;
    // Two components suffice: with z taken as 0 the face vectors point along the z axis.
    if (positions != nullptr && positionComponents >= 2)
    {
        const int positionCount = UsableVertices(*meshData, positionsBuffer);
        // A corner index is used in both streams, so it has to be inside the shorter one.
        const int limit = positionCount < vertexCount ? positionCount : vertexCount;
        const int triangles = GetNumSortableTriangles(*meshData);
        for (int t = 0; t < triangles; ++t)
        {
            const int i0 = TriangleVertex(*meshData, t, 0);
            const int i1 = TriangleVertex(*meshData, t, 1);
            const int i2 = TriangleVertex(*meshData, t, 2);
            if (i0 >= limit || i1 >= limit || i2 >= limit)
            {
                continue; // a corrupt index never reaches outside the streams
            }
            const Math::CVector3f p0 = ReadPoint(positions, positionComponents, i0);
            // The cross product is left unnormalized: its length is twice the triangle's area, so
            // larger faces weigh more in a shared normal. Its direction follows the winding:
            // corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
            const Math::CVector3f face = Math::Cross(ReadPoint(positions, positionComponents, i1) - p0,
                                                     ReadPoint(positions, positionComponents, i2) - p0);
            for (int corner : {i0, i1, i2})
            {
                float* n = normals + corner * normalComponents;
                n[0] += face.x;
                n[1] += face.y;
                n[2] += face.z;
            }
        }
    }

    for (int v = 0; v < vertexCount; ++v)
    {
        float* n = normals + v * normalComponents;
        Math::CVector3f normal(n[0], n[1], n[2]);
        normal.Normalize();
        n[0] = normal.x;
        n[1] = normal.y;
        n[2] = normal.z;
    }
}

CAABB3D CalculateBoundingBox(const CMeshData& meshData)
{
    // Uses the same choice of positions as GetMinZValues, so a mesh with bind positions alone can
    // still be measured.
    return CMeshData::CalculateBoundingBox(PositionsOf(meshData), meshData.GetVertexCount());
}

CAABB3D CalculateBoundingBox(const CVertexBuffer* positions, int count)
{
    return CMeshData::CalculateBoundingBox(positions, count);
}

void SetVertexColors(CMesh* mesh, const CColorf& color)
{
    if (mesh == nullptr)
    {
        return;
    }
    CVertexBufferUtil::SetData(mesh->GetVertexBuffer(CMeshData::mColorsBufferName),
                               Math::CVector4f(color.r, color.g, color.b, color.a));
}

// Modes other than plain triangles count as 0, which makes the triangle loops here do nothing. The
// division drops an incomplete last triangle: 8 indices give 2.
int GetNumSortableTriangles(const CMeshData& meshData)
{
    if (meshData.GetRenderMode() != CMeshData::ERenderMode_Triangles)
    {
        return 0;
    }
    return (meshData.GetIndices() != nullptr ? meshData.GetIndexCount() : meshData.GetVertexCount()) / 3;
}

// Writes the smallest z of each triangle, taken from the stored positions with no transform
// applied. The caller provides room in out for GetNumSortableTriangles values. A false result
// means nothing was written; a mesh with no triangles still returns true.
bool GetMinZValues(CMeshData& meshData, float* out)
{
    const CVertexBuffer* positionsBuffer = PositionsOf(meshData);
    const float* positions = positionsBuffer != nullptr ? positionsBuffer->GetFloatData() : nullptr;
    // Exactly three components are needed because the loop below finds z at v * 3 + 2.
    if (positions == nullptr || positionsBuffer->GetNumComponents() != 3 || out == nullptr)
    {
        return false;
    }
    const int limit = UsableVertices(meshData, positionsBuffer);
    const int triangles = GetNumSortableTriangles(meshData);
    for (int t = 0; t < triangles; ++t)
    {
        float minZ = StartMinZ;
        for (int k = 0; k < 3; ++k)
        {
            const int v = TriangleVertex(meshData, t, k);
            // Corners outside the stream are skipped. If all three are, the triangle keeps
            // StartMinZ as its key.
            if (v < limit && positions[v * 3 + 2] < minZ)
            {
                minZ = positions[v * 3 + 2];
            }
        }
        out[t] = minZ;
    }
    return true;
}

// Supplies temporary keys for the overload below. Meshes without indices are left alone, since
// reordering is done purely on the index array, and fewer than two triangles need no sorting.
void SortTriangles(CMeshData& meshData, ETriangleSortMode mode)
{
    const int triangles = GetNumSortableTriangles(meshData);
    if ((mode != ETriangleSortMode_BackToFront && mode != ETriangleSortMode_FrontToBack) ||
        meshData.GetIndices() == nullptr || triangles < 2)
    {
        return;
    }
    // If the allocation fails the triangles simply keep their current order.
    float* keys = new (std::nothrow) float[static_cast<unsigned long>(triangles)];
    if (keys != nullptr)
    {
        SortTriangles(meshData, mode, keys);
        delete[] keys;
    }
}

// Takes the caller's key buffer, which needs one float per sortable triangle and ends up in sorted
// order. Callers that sort repeatedly can reuse it and avoid an allocation each time.
void SortTriangles(CMeshData& meshData, ETriangleSortMode mode, float* keys)
{
    bool (*compare)(float, float) = nullptr;
    if (mode == ETriangleSortMode_BackToFront)
    {
        compare = &CompareFunc_BackToFront;
    }
    else if (mode == ETriangleSortMode_FrontToBack)
    {
        compare = &CompareFunc_FrontToBack;
    }
    unsigned short* indices = meshData.GetIndices();
    // GetMinZValues runs last, once keys is known to be non-null, and its failure leaves the
    // indices untouched.
    if (compare == nullptr || indices == nullptr || keys == nullptr || !GetMinZValues(meshData, keys))
    {
        return;
    }
    // Exchange sort: each triangle is compared with every later one and the pair swapped when the
    // mode's comparison holds, so position i ends with the extreme key of the rest.
    const int triangles = GetNumSortableTriangles(meshData);
    // The work grows with the square of the count: 1000 triangles take 499500 comparisons.
    // Triangles with equal keys may change their relative order.
    for (int i = 0; i < triangles; ++i)
    {
        for (int j = i + 1; j < triangles; ++j)
        {
            if (compare(keys[i], keys[j]))
            {
                // Key and indices must move together, or later comparisons would use the depth of
                // another triangle.
                const float key = keys[i];
                keys[i] = keys[j];
                keys[j] = key;
                // All three indices move in the same corner order, which preserves the triangle's
                // winding.
                for (int k = 0; k < 3; ++k)
                {
                    const unsigned short index = indices[i * 3 + k];
                    indices[i * 3 + k] = indices[j * 3 + k];
                    indices[j * 3 + k] = index;
                }
            }
        }
    }
}
} // namespace MeshUtil
