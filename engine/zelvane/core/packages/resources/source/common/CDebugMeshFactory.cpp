/*
 * Draws boxes, mesh wireframes and skeletons as pairs of line vertices appended to a mesh. Every
 * shape is broken down into AddLine calls, which write behind the mesh's current vertex count and
 * then raise it. The mesh never grows: it needs enough vertex capacity beforehand, and lines that
 * no longer fit are dropped without notice.
 */
#include "core/CDebugMeshFactory.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSkeleton.h"
#include "core/CSkeletonData.h"
#include "core/CVector.h"

namespace
{
void WriteVertex(CVertexBuffer* buffer, int vertex, const float (&values)[4])
{
    float* data = buffer != nullptr ? buffer->GetFloatData() : nullptr;
    // Each stream is checked on its own, so a missing or shorter colour stream loses its values
    // while the positions are still written.
    if (data == nullptr || vertex >= buffer->GetVertexCount())
    {
        return;
    }
    const int components = buffer->GetNumComponents();
    for (int i = 0; i < components; ++i)
    {
        // The stream decides how many values are used: three-component positions drop the trailing
        // 1, and components beyond the fourth become 0.
        data[vertex * components + i] = i < 4 ? values[i] : 0.0f;
    }
}
} // namespace

void CDebugMeshFactory::AddLine(CMesh* mesh, const Math::CVector3f& from, const Math::CVector3f& to,
                                const CColorf& fromColor, const CColorf& toColor)
{
    CMeshData* meshData = mesh != nullptr ? mesh->GetMeshData().Get() : nullptr;
    if (meshData == nullptr)
    {
        return;
    }
    CVertexBuffer* positions = mesh->GetVertexBuffer(CMeshData::mPositionsBufferName);
    const int first = meshData->GetVertexCount();
    // Room for both ends is checked before either is written, so a full mesh never receives half a
    // line.
    if (positions == nullptr || positions->GetFloatData() == nullptr ||
        first + 2 > meshData->GetVertexCapacity())
    {
        return;
    }
    CVertexBuffer* colors = mesh->GetVertexBuffer(CMeshData::mColorsBufferName);
    WriteVertex(positions, first, {from.x, from.y, from.z, 1.0f});
    WriteVertex(positions, first + 1, {to.x, to.y, to.z, 1.0f});
    WriteVertex(colors, first, {fromColor.r, fromColor.g, fromColor.b, fromColor.a});
    WriteVertex(colors, first + 1, {toColor.r, toColor.g, toColor.b, toColor.a});
    // Raising the count last makes the two vertices part of the mesh and sets where the next line
    // starts.
    meshData->SetVertexCount(first + 2);
}

void CDebugMeshFactory::AddBox(CMesh* mesh, const CAABB3D& box, const Math::CMatrix4f& transform,
                               const CColorf& color)
{
    // Corner i has max x when bit 0 is set, max y for bit 1, max z for bit 2.
    Math::CVector3f corners[8];
    // Corner 5 has bits 0 and 2 set, so it is max x, min y, max z. The corners are transformed one
    // by one, so a rotated box stays a true rotated box.
    for (int i = 0; i < 8; ++i)
    {
        const Math::CVector3f corner((i & 1) != 0 ? box.max.x : box.min.x,
                                     (i & 2) != 0 ? box.max.y : box.min.y,
                                     (i & 4) != 0 ? box.max.z : box.min.z);
        corners[i] = transform.TransformPoint(corner);
    }
    // The two corners of an edge differ in exactly one bit: the first four edges run along x, the
    // next four along y, the last four along z. A whole box takes 24 vertices.
    static constexpr int Edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : Edges)
    {
        AddLine(mesh, corners[edge[0]], corners[edge[1]], color, color);
    }
}

void CDebugMeshFactory::AddWireframe(CMesh* mesh, const CMesh* source, const Math::CMatrix4f& transform,
                                     const CColorf& color)
{
    const CMeshData* sourceData = source != nullptr ? source->GetMeshData().Get() : nullptr;
    if (sourceData == nullptr || sourceData->GetRenderMode() != CMeshData::ERenderMode_Triangles ||
        sourceData->GetIndices() == nullptr)
    {
        return;
    }
    const CVertexBuffer* positions = source->GetVertexBuffer(CMeshData::mPositionsBufferName);
    const float* data = positions != nullptr ? positions->GetFloatData() : nullptr;
    const int components = data != nullptr ? positions->GetNumComponents() : 0;
    // Two components are enough, as such a flat mesh is drawn at z = 0 before the transform.
    if (components < 2)
    {
        return;
    }
    // The lower of the stream's size and the vertex count in use, so an index has to be inside
    // both.
    const int limit = positions->GetVertexCount() < sourceData->GetVertexCount()
                          ? positions->GetVertexCount()
                          : sourceData->GetVertexCount();
    const unsigned short* indices = sourceData->GetIndices();
    // Leftover indices that do not form a full triangle are ignored: 8 indices give 2 triangles.
    const int triangles = sourceData->GetIndexCount() / 3;
    for (int t = 0; t < triangles; ++t)
    {
        Math::CVector3f corners[3];
        bool valid = true;
        for (int k = 0; k < 3 && valid; ++k)
        {
            const int v = indices[t * 3 + k];
            valid = v < limit;
            if (valid)
            {
                const float* p = data + v * components;
                corners[k] =
                    transform.TransformPoint(Math::CVector3f(p[0], p[1], components > 2 ? p[2] : 0.0f));
            }
        }
        if (!valid)
        {
            continue; // a corrupt index never reaches outside the stream
        }
        // Edges are not merged between triangles, so a quad made of two triangles adds 6 lines and
        // 12 vertices, its diagonal drawn twice.
        AddLine(mesh, corners[0], corners[1], color, color);
        AddLine(mesh, corners[1], corners[2], color, color);
        AddLine(mesh, corners[2], corners[0], color, color);
    }
}

void CDebugMeshFactory::AddSkeleton(CMesh* mesh, const AnimationSystemInternal::CSkeleton* skeleton,
                                    const Math::CMatrix4f& transform, float jointSize, const CColorf& color)
{
    const AnimationSystemInternal::CSkeletonData* data = skeleton != nullptr ? skeleton->GetData() : nullptr;
    if (mesh == nullptr || data == nullptr)
    {
        return;
    }
    // The joints' world matrices: the pose holds them once computed; a pose set since then still
    // holds local matrices, which are chained here without touching the skeleton.
    CVector<Math::CMatrix4f> changed;
    // The update works on a copy, so the skeleton keeps both its local matrices and its changed
    // state.
    if (skeleton->IsPoseChanged())
    {
        changed = skeleton->GetPose();
        data->UpdateFinalMatrices(changed);
    }
    const CVector<Math::CMatrix4f>& world = skeleton->IsPoseChanged() ? changed : skeleton->GetPose();
    // The loop below indexes the pose by bone, so a pose with fewer matrices than bones draws
    // nothing.
    if (world.GetSize() < data->GetNumBones())
    {
        return;
    }

    Math::CMatrix4f identity;
    identity.Identity();
    const Math::CVector3f half(jointSize, jointSize, jointSize);
    for (int bone = 0; bone < data->GetNumBones(); ++bone)
    {
        const Math::CVector3f joint = transform.TransformPoint(world[bone].TransformPoint(Math::CVector3f()));
        // The joint already includes the transform, so the box is added with identity. It
        // therefore stays aligned to the axes and reaches jointSize to each side, whatever scale
        // or rotation the transform has.
        AddBox(mesh, CAABB3D(joint - half, joint + half), identity, color);
        const int parent = data->GetParent(bone);
        // A bone without a parent, marked by a negative index, gets only its joint box.
        if (parent >= 0 && parent < bone)
        {
            const Math::CVector3f parentJoint =
                transform.TransformPoint(world[parent].TransformPoint(Math::CVector3f()));
            AddLine(mesh, joint, parentJoint, color, color);
        }
    }
}

void CDebugMeshFactory::AddSkeleton(CMesh* mesh, const CMesh* source, const Math::CMatrix4f& transform,
                                    float jointSize, const CColorf& color)
{
    if (source != nullptr)
    {
        AddSkeleton(mesh, source->GetSkeleton(), transform, jointSize, color);
    }
}
