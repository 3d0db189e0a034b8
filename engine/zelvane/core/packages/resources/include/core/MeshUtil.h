#pragma once

#include "core/CAABB3D.h"
#include "core/CColorf.h"

class CMesh;
class CMeshData;
class CVertexBuffer;

// Helpers over mesh data: normals, bounding boxes, vertex colours and depth sorting of triangles.
namespace MeshUtil
{
enum ETriangleSortMode : int
{
    ETriangleSortMode_None = 0,
    ETriangleSortMode_BackToFront = 1,
    ETriangleSortMode_FrontToBack = 2
};

// Area-weighted smooth normals of a triangle list (indexed, or consecutive vertices without an
// index array) into "Normals". Nothing without a normals stream. A vertex that belongs to no
// triangle keeps the zero vector.
void CalcNormals(CMeshData* meshData);

// The box of the vertices in use over "Positions", or "BindPositions" without them.
CAABB3D CalculateBoundingBox(const CMeshData& meshData);
// The box of the first count positions; (0, 0, 0)-(0, 0, 0) without a buffer or vertices.
CAABB3D CalculateBoundingBox(const CVertexBuffer* positions, int count);

// Every vertex of the mesh's "Colors" stream gets the colour's first components.
void SetVertexColors(CMesh* mesh, const CColorf& color);

// The number of triangles GetMinZValues and SortTriangles work on: index triples of the indices
// in use, or vertex triples without an index array; 0 for meshes that are not triangle lists.
int GetNumSortableTriangles(const CMeshData& meshData);

// For each triangle the smallest z of its vertices (1000000 when none is in range) into out, which
// holds GetNumSortableTriangles entries. False without 3-component float positions (or bind
// positions).
bool GetMinZValues(CMeshData& meshData, float* out);

// Reorders the triangles of an indexed triangle list by their minimum z: ascending for back to
// front, descending for front to back. Nothing for mode none or when the keys cannot be computed.
// The second form uses the caller's key array of GetNumSortableTriangles entries.
void SortTriangles(CMeshData& meshData, ETriangleSortMode mode);
void SortTriangles(CMeshData& meshData, ETriangleSortMode mode, float* keys);

inline bool CompareFunc_BackToFront(float a, float b)
{
    return a > b;
}
inline bool CompareFunc_FrontToBack(float a, float b)
{
    return a < b;
}
} // namespace MeshUtil
