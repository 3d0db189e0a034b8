#include "core/CMeshBufferObjects.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/Log.h"
#include "core/ZGL.h"

#include <cstring>

unsigned int CMeshBufferObjects::sGeneration = 1;

namespace
{
// Attribute offsets stay aligned for every element type.
long AlignUp(long bytes)
{
    return (bytes + 3) & ~3L;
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

bool CMeshBufferObjects::Upload(const CMesh& mesh)
{
    const CMeshData* data = mesh.GetMeshData().Get();
    if (data == nullptr)
    {
        return false;
    }
    const int vertexCount = data->GetVertexCount();
    const auto usable = [vertexCount](const CVertexBuffer* stream)
    {
        return stream != nullptr && stream->IsEnabled() && stream->GetData() != nullptr &&
               stream->GetVertexCount() >= vertexCount;
    };

    // The streams the renderer may bind: the mesh's own, then the mesh data's that they do not hide;
    // interleaved, each vertex's values side by side, so GL reads a vertex from one place.
    mStreams.Clear();
    long stride = 0;
    const CStringIdHashMap<CVertexBuffer*>* own = mesh.GetOwnVertexBuffers();
    const auto add = [&](const CVertexBuffer* stream)
    {
        if (usable(stream) && mStreams.PushBack(SStream{stream, stride}) >= 0)
        {
            stride = AlignUp(stride + stream->GetNumComponents() *
                                          CVertexBuffer::GetElementSize(stream->GetDataType()));
        }
    };
    if (own != nullptr)
    {
        for (const auto& entry : *own)
        {
            add(entry.value);
        }
    }
    for (const auto& entry : data->GetVertexBuffers())
    {
        if (own == nullptr || !own->Contains(entry.key))
        {
            add(entry.value);
        }
    }
    mStride = static_cast<int>(stride);
    const long size = stride * vertexCount;
    if (!mStaging.Resize(static_cast<int>(size)))
    {
        ZV_LOG_WARNING("mesh", "out of memory for a mesh copy: it draws from client memory");
        return false;
    }
    for (const SStream& entry : mStreams)
    {
        const long bytes =
            entry.stream->GetNumComponents() * CVertexBuffer::GetElementSize(entry.stream->GetDataType());
        const unsigned char* from = static_cast<const unsigned char*>(entry.stream->GetData());
        unsigned char* to = mStaging.GetData() + entry.offset;
        for (int v = 0; v < vertexCount; ++v, from += bytes, to += stride)
        {
            std::memcpy(to, from, static_cast<size_t>(bytes));
        }
    }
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
    zglBufferData(GL_ARRAY_BUFFER, size, mStaging.GetData(), GL_DYNAMIC_DRAW);
    if (mIndexBytes > 0)
    {
        zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
        zglBufferData(GL_ELEMENT_ARRAY_BUFFER, mIndexBytes, data->GetIndices(), GL_DYNAMIC_DRAW);
    }
    mUploaded = true;
    return true;
}

bool CMeshBufferObjects::Bind(const CMesh& mesh)
{
    if (!IsUploaded())
    {
        if (!Upload(mesh))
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
