#include "core/CMeshBufferObjects.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CVector.h"
#include "core/Log.h"
#include "core/ZGL.h"
#include "core/ZvHot.h"

#include <algorithm>
#include <cstring>

unsigned int CMeshBufferObjects::sGeneration = 1;
unsigned int CMeshBufferObjects::sBufferNameChanges = 0;

namespace
{
// Attribute offsets stay aligned for every element type.
long AlignUp(long bytes)
{
    return (bytes + 3) & ~3L;
}

// One stream's values of each vertex into its place in the interleaved copy; a fixed size lets the
// compiler copy a vertex in a move or two instead of a call per vertex.
template <long kBytes>
void CopyStream(const unsigned char* from, unsigned char* to, int vertices, long stride)
{
    for (int v = 0; v < vertices; ++v, from += kBytes, to += stride)
    {
        std::memcpy(to, from, kBytes);
    }
}

// Three floats of each vertex as four, the fourth 1.
void CopyStreamPadded(const unsigned char* from, unsigned char* to, int vertices, long stride)
{
    const float one = 1.0f;
    for (int v = 0; v < vertices; ++v, from += 12, to += stride)
    {
        std::memcpy(to, from, 12);
        std::memcpy(to + 12, &one, sizeof(one));
    }
}

// The values per vertex a stream has in the copy.
int CopiedComponents(const CVertexBuffer& stream)
{
    return stream.GetDataType() == CVertexBuffer::EDataType_Float && stream.GetNumComponents() == 3
               ? 4
               : stream.GetNumComponents();
}

void CopyStream(const unsigned char* from, unsigned char* to, int vertices, long bytes, long stride)
{
    switch (bytes)
    {
    case 4:
        CopyStream<4>(from, to, vertices, stride);
        break;
    case 8:
        CopyStream<8>(from, to, vertices, stride);
        break;
    case 12:
        CopyStream<12>(from, to, vertices, stride);
        break;
    case 16:
        CopyStream<16>(from, to, vertices, stride);
        break;
    default:
        for (int v = 0; v < vertices; ++v, from += bytes, to += stride)
        {
            std::memcpy(to, from, static_cast<size_t>(bytes));
        }
        break;
    }
}
} // namespace

CMeshBufferObjects::~CMeshBufferObjects()
{
    DeleteBuffers();
}

void CMeshBufferObjects::DeleteBuffers()
{
    if (mGeneration == sGeneration)
    {
        const GLuint names[2] = {mVertexBuffer, mIndexBuffer};
        if (names[0] != 0 || names[1] != 0)
        {
            zglDeleteBuffers(2, names);
            ++sBufferNameChanges;
        }
    }
    mVertexBuffer = 0;
    mIndexBuffer = 0;
    mUploaded = false;
}

long CMeshBufferObjects::GetOffset(const CVertexBuffer* stream) const
{
    for (const SStream& entry : mStreams)
    {
        if (entry.stream == stream)
        {
            return entry.offset;
        }
    }
    return -1;
}

int CMeshBufferObjects::GetComponents(const CVertexBuffer* stream) const
{
    for (const SStream& entry : mStreams)
    {
        if (entry.stream == stream)
        {
            return entry.components;
        }
    }
    return 0;
}

void CMeshBufferObjects::SRange::Add(int from, int count)
{
    if (count <= 0)
    {
        return;
    }
    if (IsEmpty())
    {
        first = from;
        end = from + count;
        return;
    }
    first = std::min(first, from);
    end = std::max(end, from + count);
}

void CMeshBufferObjects::MarkChanged(int firstVertex, int vertexCount, int firstIndex, int indexCount)
{
    if (firstVertex < 0 || firstIndex < 0)
    {
        MarkChanged();
        return;
    }
    mChangedVertices.Add(firstVertex, vertexCount);
    mChangedIndices.Add(firstIndex, indexCount);
}

ZV_HOT void CMeshBufferObjects::SetStreamNames(const CStringId* names, int count)
{
    if (count > MAX_STREAM_NAMES)
    {
        count = 0;
    }
    bool same = count == mStreamNames.GetSize();
    for (int k = 0; same && k < count; ++k)
    {
        same = mStreamNames[k] == names[k];
    }
    if (same)
    {
        return;
    }
    mStreamNames.Clear();
    for (int k = 0; k < count; ++k)
    {
        mStreamNames.PushBack(names[k]);
    }
    mUploaded = false;
}

bool CMeshBufferObjects::CollectStreams(const CMesh& mesh, CStaticVector<SStream, 8>& streams,
                                        long& stride) const
{
    const CMeshData* data = mesh.GetMeshData().Get();
    const int vertexCount = data->GetVertexCount();
    const auto usable = [vertexCount](const CVertexBuffer* stream)
    {
        return stream != nullptr && stream->IsEnabled() && stream->GetData() != nullptr &&
               stream->GetVertexCount() >= vertexCount;
    };

    // The streams the renderer may bind: the mesh's own, then the mesh data's that they do not hide;
    // interleaved, each vertex's values side by side, so GL reads a vertex from one place.
    streams.Clear();
    stride = 0;
    bool complete = true;
    const CStringIdHashMap<CVertexBuffer*>* own = mesh.GetOwnVertexBuffers();
    const auto add = [&](const CStringId& name, const CVertexBuffer* stream)
    {
        if (!usable(stream) || (!mStreamNames.IsEmpty() && mStreamNames.Find(name) < 0))
        {
            return;
        }
        const int components = CopiedComponents(*stream);
        if (streams.PushBack(SStream{stream, stride, components}) < 0)
        {
            complete = false;
            return;
        }
        stride = AlignUp(stride + components * CVertexBuffer::GetElementSize(stream->GetDataType()));
    };
    if (own != nullptr)
    {
        for (const auto& entry : *own)
        {
            add(entry.key, entry.value);
        }
    }
    for (const auto& entry : data->GetVertexBuffers())
    {
        if (own == nullptr || !own->Contains(entry.key))
        {
            add(entry.key, entry.value);
        }
    }
    return complete;
}

namespace
{
// Writes the vertices from first to end of each stream into the interleaved copy.
template <typename TStreams>
void Interleave(const TStreams& streams, long stride, int first, int end, unsigned char* staging)
{
    for (const auto& entry : streams)
    {
        const long bytes =
            entry.stream->GetNumComponents() * CVertexBuffer::GetElementSize(entry.stream->GetDataType());
        const unsigned char* from =
            static_cast<const unsigned char*>(entry.stream->GetData()) + bytes * first;
        unsigned char* to = staging + entry.offset;
        if (entry.components != entry.stream->GetNumComponents())
        {
            CopyStreamPadded(from, to, end - first, stride);
        }
        else
        {
            CopyStream(from, to, end - first, bytes, stride);
        }
    }
}

// The interleaved vertices on their way into a buffer object. GL copies them at once, so one
// buffer serves every mesh (meshes upload on the rendering thread, one at a time) instead of each
// mesh keeping a second copy of its vertices; it keeps the size of the largest upload.
unsigned char* Staging(long bytes)
{
    thread_local CVector<unsigned char> staging;
    if (bytes > staging.GetSize() && !staging.Resize(static_cast<int>(bytes)))
    {
        return nullptr;
    }
    return staging.GetData();
}
} // namespace

bool CMeshBufferObjects::Upload(const CMesh& mesh)
{
    const CMeshData* data = mesh.GetMeshData().Get();
    mChangedVertices = SRange();
    mChangedIndices = SRange();
    if (data == nullptr)
    {
        return false;
    }
    const int vertexCount = data->GetVertexCount();
    long stride = 0;
    // Streams beyond the list's room are left out (drawn from client memory).
    CollectStreams(mesh, mStreams, stride);
    mStride = static_cast<int>(stride);
    const long size = stride * vertexCount;
    unsigned char* staging = Staging(size);
    if (staging == nullptr && size > 0)
    {
        ZV_LOG_WARNING("mesh", "out of memory for a mesh copy: it draws from client memory");
        return false;
    }
    Interleave(mStreams, stride, 0, vertexCount, staging);
    mVertexCount = vertexCount;
    mIndexBytes = data->GetIndices() != nullptr ? static_cast<long>(data->GetIndexCount()) * 2 : 0;

    if (mGeneration != sGeneration)
    {
        // Names of an earlier context are not ours any more.
        mVertexBuffer = 0;
        mIndexBuffer = 0;
        mGeneration = sGeneration;
    }
    if (mVertexBuffer == 0)
    {
        GLuint names[2] = {0, 0};
        zglGenBuffers(2, names);
        ++sBufferNameChanges;
        mVertexBuffer = names[0];
        mIndexBuffer = names[1];
        if (mVertexBuffer == 0 || mIndexBuffer == 0)
        {
            ZV_LOG_WARNING("mesh", "no GL buffer for a mesh copy: it draws from client memory");
            DeleteBuffers();
            return false;
        }
    }
    zglBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // A new store each upload, so GL need not wait for draws still reading the old one.
    zglBufferData(GL_ARRAY_BUFFER, size, staging, GL_DYNAMIC_DRAW);
    if (mIndexBytes > 0)
    {
        zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
        zglBufferData(GL_ELEMENT_ARRAY_BUFFER, mIndexBytes, data->GetIndices(), GL_DYNAMIC_DRAW);
    }
    mUploaded = true;
    return true;
}

bool CMeshBufferObjects::UploadChangedRanges(const CMesh& mesh)
{
    const CMeshData* data = mesh.GetMeshData().Get();
    const SRange vertices = mChangedVertices;
    const SRange indices = mChangedIndices;
    mChangedVertices = SRange();
    mChangedIndices = SRange();
    const long indexBytes = data->GetIndices() != nullptr ? static_cast<long>(data->GetIndexCount()) * 2 : 0;
    if (data->GetVertexCount() != mVertexCount || indexBytes != mIndexBytes || vertices.end > mVertexCount ||
        static_cast<long>(indices.end) * 2 > mIndexBytes)
    {
        return false;
    }
    // More than half of the copy: a new store for all of it rather than writing into the one that
    // draws may still read.
    if ((vertices.end - vertices.first) * 2 > mVertexCount)
    {
        return false;
    }
    CStaticVector<SStream, 8> streams;
    long stride = 0;
    if (!CollectStreams(mesh, streams, stride) || stride != mStride ||
        streams.GetSize() != mStreams.GetSize())
    {
        return false;
    }
    for (int k = 0; k < streams.GetSize(); ++k)
    {
        if (streams[k].stream != mStreams[k].stream || streams[k].offset != mStreams[k].offset)
        {
            return false;
        }
    }
    zglBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    if (!vertices.IsEmpty())
    {
        const long bytes = stride * (vertices.end - vertices.first);
        unsigned char* staging = Staging(bytes);
        if (staging == nullptr)
        {
            return false;
        }
        Interleave(mStreams, stride, vertices.first, vertices.end, staging);
        zglBufferSubData(GL_ARRAY_BUFFER, stride * vertices.first, bytes, staging);
    }
    if (mIndexBytes > 0)
    {
        zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
        if (!indices.IsEmpty())
        {
            zglBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<long>(indices.first) * 2,
                             static_cast<long>(indices.end - indices.first) * 2,
                             data->GetIndices() + indices.first);
        }
    }
    return true;
}

bool CMeshBufferObjects::Bind(const CMesh& mesh)
{
    if (!mUploaded || mGeneration != sGeneration)
    {
        if (!Upload(mesh))
        {
            return false;
        }
    }
    else if (HasChangedRange())
    {
        if (!UploadChangedRanges(mesh) && !Upload(mesh))
        {
            return false;
        }
    }
    else
    {
        zglBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
        if (mIndexBytes > 0)
        {
            zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
        }
    }
    return true;
}
