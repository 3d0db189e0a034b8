/*
 * Appends the vertices and indices of one mesh to another, optionally moving them by a matrix.
 * MergeMeshes lists the source's streams, checks that the target has room, copies each stream
 * behind the target's present vertices and last raises the counts. The copy functions choose
 * between a plain and a transformed copy, and both clip the range to what source and target hold.
 * The target's capacity must have been reserved beforehand, because merging does not enlarge it.
 */
#include "core/CMeshBatcher.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CStaticVector.h"
#include "core/Log.h"
#include "core/ZvStdLib.h"

namespace
{
constexpr int MaxIndexedVertices = 65536; // what 16-bit indices reach
constexpr int InlineBuffers = 16;

struct SNamedBuffer
{
    CStringId name;
    const CVertexBuffer* buffer = nullptr;
};

// The vertices a copy may touch: count, clipped to the source and to the target past first; 0 for
// a bad first vertex.
int ClipCount(const CVertexBuffer* from, const CVertexBuffer* to, int count, int first)
{
    if (from == nullptr || to == nullptr || first < 0 || from->GetData() == nullptr ||
        to->GetData() == nullptr)
    {
        return 0;
    }
    if (count > from->GetVertexCount())
    {
        count = from->GetVertexCount();
    }
    // With 100 vertices in the target and first at 90, a count of 20 becomes 10. A first past the
    // end makes the count negative, which ends as 0.
    if (count > to->GetVertexCount() - first)
    {
        count = to->GetVertexCount() - first;
    }
    return count > 0 ? count : 0;
}

// Copies elements of one type vertex by vertex: the components both streams have, the target's
// further components zeroed.
template <typename T> void CopyElements(const T* from, int fromComponents, T* to, int toComponents, int count)
{
    // Equal layouts are copied as one block; otherwise each vertex needs its own step on both
    // sides.
    if (fromComponents == toComponents)
    {
        zvMemCpy(to, from, sizeof(T) * static_cast<unsigned long>(count * toComponents));
        return;
    }
    for (int v = 0; v < count; ++v, from += fromComponents, to += toComponents)
    {
        for (int i = 0; i < toComponents; ++i)
        {
            // Going from three components to two drops the third.
            to[i] = i < fromComponents ? from[i] : T();
        }
    }
}

// The plain copy of a stream: float and short data of matching type; byte data is not carried.
void CopyData(const CVertexBuffer* from, CVertexBuffer* to, int count, int first)
{
    count = ClipCount(from, to, count, first);
    // No conversion is made between types: on a mismatch the target's vertices keep what they
    // held.
    if (count == 0 || from->GetDataType() != to->GetDataType())
    {
        return;
    }
    const int fc = from->GetNumComponents();
    const int tc = to->GetNumComponents();
    if (const float* f = from->GetFloatData())
    {
        // The pointer counts single elements, so the first vertex is multiplied by the target's
        // components: vertex 10 of a 3-component stream starts at element 30.
        CopyElements(f, fc, to->GetFloatData() + first * tc, tc, count);
    }
    else if (const short* s = from->GetShortData())
    {
        CopyElements(s, fc, to->GetShortData() + first * tc, tc, count);
    }
}

// Selects how a vector is transformed: points go through TransformPoint, the other two through
// TransformDirection, and only normals are brought back to unit length afterwards.
enum class EVectorKind
{
    Point,
    Normal,
    Direction
};

// Transformed copy of float vectors; the first three components are the vector, further target
// components come from the source or are 0.
void CopyTransformed(const CVertexBuffer* from, CVertexBuffer* to, int count, int first,
                     const Math::CMatrix4f& transform, EVectorKind kind)
{
    count = ClipCount(from, to, count, first);
    const float* source = count > 0 ? from->GetFloatData() : nullptr;
    float* target = count > 0 ? to->GetFloatData() : nullptr;
    // Unless both sides are float, the data takes the plain copy and stays untransformed. With a
    // count of 0 that copy does nothing, which also covers null buffers.
    if (source == nullptr || target == nullptr)
    {
        CopyData(from, to, count, first);
        return;
    }
    const int fc = from->GetNumComponents();
    const int tc = to->GetNumComponents();
    target += first * tc;
    for (int v = 0; v < count; ++v, source += fc, target += tc)
    {
        // Components the source lacks enter the transform as 0, so a 2-component point is treated
        // as lying at z 0.
        Math::CVector3f p(fc > 0 ? source[0] : 0.0f, fc > 1 ? source[1] : 0.0f, fc > 2 ? source[2] : 0.0f);
        if (kind == EVectorKind::Point)
        {
            p = transform.TransformPoint(p);
        }
        else
        {
            p = transform.TransformDirection(p);
            if (kind == EVectorKind::Normal)
            {
                p.Normalize();
            }
        }
        const float values[3] = {p.x, p.y, p.z};
        for (int i = 0; i < tc; ++i)
        {
            // The first three come from the transformed vector, so a 2-component source can get a
            // z other than 0 here. A fourth is passed on unchanged if the source has one.
            target[i] = i < 3 ? values[i] : (i < fc ? source[i] : 0.0f);
        }
    }
}

// The inputs of skinning, which a merge leaves out: the target receives the source's vertices as
// they stand, not the means to animate them.
bool IsSkinningStream(const CStringId& name)
{
    return name == CMeshData::mBoneIndicesBufferName || name == CMeshData::mBoneWeightsBufferName ||
           name == CMeshData::mBindPositionsBufferName || name == CMeshData::mBindNormalsBufferName;
}
} // namespace

void CMeshBatcher::CopyVertices(const CVertexBuffer* from, CVertexBuffer* to, int count,
                                int targetFirstVertex, const Math::CMatrix4f* transform)
{
    if (transform != nullptr)
    {
        CopyTransformed(from, to, count, targetFirstVertex, *transform, EVectorKind::Point);
    }
    else
    {
        // Extra target components are zeroed, so a 2-component source gets z 0.
        CopyData(from, to, count, targetFirstVertex);
    }
}

void CMeshBatcher::CopyNormals(const CVertexBuffer* from, CVertexBuffer* to, int count, int targetFirstVertex,
                               const Math::CMatrix4f* transform)
{
    if (transform != nullptr)
    {
        CopyTransformed(from, to, count, targetFirstVertex, *transform, EVectorKind::Normal);
    }
    else
    {
        CopyData(from, to, count, targetFirstVertex);
    }
}

// Unlike normals, directions keep the length that the transform gives them.
void CMeshBatcher::CopyDirections(const CVertexBuffer* from, CVertexBuffer* to, int count,
                                  int targetFirstVertex, const Math::CMatrix4f* transform)
{
    if (transform != nullptr)
    {
        CopyTransformed(from, to, count, targetFirstVertex, *transform, EVectorKind::Direction);
    }
    else
    {
        CopyData(from, to, count, targetFirstVertex);
    }
}

// Each false return comes before the first write to the target, so a refused merge leaves it as it
// was. A mesh cannot be merged into one that shares its mesh data.
bool CMeshBatcher::MergeMeshes(CMesh* source, CMesh* target, const Math::CMatrix4f* transform)
{
    const CMeshData* sourceData = source != nullptr ? source->GetMeshData().Get() : nullptr;
    CMeshData* targetData = target != nullptr ? target->GetMeshData().Get() : nullptr;
    if (sourceData == nullptr || targetData == nullptr || sourceData == targetData)
    {
        return false;
    }

    // 1. The source's streams by name: its own first, then the mesh data's that they do not hide.
    CStaticVector<SNamedBuffer, InlineBuffers> buffers;
    bool listed = true; // the list grows past its inline room; only a failed allocation stops it
    const CStringIdHashMap<CVertexBuffer*>* own = source->GetOwnVertexBuffers();
    if (own != nullptr)
    {
        for (const auto& entry : *own)
        {
            listed = listed && buffers.PushBack({entry.key, entry.value}) >= 0;
        }
    }
    for (const auto& entry : sourceData->GetVertexBuffers())
    {
        // A hidden stream must not be listed, or it would be copied after the own one and
        // overwrite it. For a skinned mesh this means that the skinned positions are merged, in
        // the pose of the last UpdateSkin.
        if (own == nullptr || !own->Contains(entry.key))
        {
            listed = listed && buffers.PushBack({entry.key, entry.value}) >= 0;
        }
    }
    if (!listed)
    {
        ZV_LOG_ERROR("mesh", "out of memory listing the streams of a mesh to merge: not merged");
        return false;
    }

    // 2. Room for the source's vertices and indices, still reachable by 16-bit indices.
    const int vertexCount = sourceData->GetVertexCount();
    // A source without an index array counts as having no indices, and only its vertices are
    // merged.
    const int indexCount = sourceData->GetIndices() != nullptr ? sourceData->GetIndexCount() : 0;
    const int firstVertex = targetData->GetVertexCount();
    const int firstIndex = targetData->GetIndexCount();
    // With indices, 65000 vertices in the target and 600 more make 65600 and are refused, whatever
    // the capacity; without indices only the capacity counts.
    if (firstVertex + vertexCount > targetData->GetVertexCapacity() ||
        firstIndex + indexCount > targetData->GetIndexCapacity() ||
        (indexCount > 0 &&
         (targetData->GetIndices() == nullptr || firstVertex + vertexCount > MaxIndexedVertices)))
    {
        return false;
    }

    // 3. The streams, each into the target stream of its name.
    for (const SNamedBuffer& named : buffers)
    {
        const CVertexBuffer* from = named.buffer;
        if (from == nullptr || IsSkinningStream(named.name))
        {
            continue;
        }
        // Looks in the target's own buffers first, so a stream that hides the mesh data's is the
        // one written.
        CVertexBuffer* to = target->GetVertexBuffer(named.name);
        if (to == nullptr)
        {
            // A stream the target lacks is created in its mesh data, in the source's format, so
            // the copy needs no conversion.
            to = targetData->AddVertexBuffer(named.name, static_cast<unsigned char>(from->GetNumComponents()),
                                             from->GetDataType(), from->GetContentType(),
                                             from->IsNormalized());
            // Failing to create one stream does not stop the merge: that stream is left out and
            // the result is still true.
            if (to == nullptr)
            {
                continue;
            }
        }
        to->SetEnabled(true);
        switch (from->GetContentType())
        {
        case CVertexBuffer::EContentType_Positions:
            CopyVertices(from, to, vertexCount, firstVertex, transform);
            break;
        case CVertexBuffer::EContentType_Normals:
            CopyNormals(from, to, vertexCount, firstVertex, transform);
            break;
        case CVertexBuffer::EContentType_Directions:
            CopyDirections(from, to, vertexCount, firstVertex, transform);
            break;
        default:
            // Content of other types does not depend on the mesh's place in space, so it is copied
            // without the transform.
            CopyData(from, to, vertexCount, firstVertex);
            break;
        }
    }

    // 4. The indices, moved past the target's vertices.
    const unsigned short* indices = sourceData->GetIndices();
    unsigned short* out = targetData->GetIndices();
    for (int i = 0; i < indexCount; ++i)
    {
        // With 100 vertices already in the target, source index 5 becomes 105. The check in step 2
        // keeps the sum at 65535 or less for indices within the source's vertices, so the cast
        // loses nothing.
        out[firstIndex + i] = static_cast<unsigned short>(indices[i] + firstVertex);
    }

    // 5. The counts in use.
    targetData->SetVertexCount(firstVertex + vertexCount);
    // The counts are raised only after the copies, so new entries come into use once they are
    // filled.
    targetData->SetIndexCount(firstIndex + indexCount);
    return true;
}
