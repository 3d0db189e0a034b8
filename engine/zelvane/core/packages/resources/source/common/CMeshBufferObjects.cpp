#include "core/CMeshBufferObjects.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/Log.h"
#include "core/ZGL.h"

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
    const auto bytesOf = [vertexCount](const CVertexBuffer* stream)
    {
        return static_cast<long>(vertexCount) * stream->GetNumComponents() *
               CVertexBuffer::GetElementSize(stream->GetDataType());
    };

    // The streams the renderer may bind: the mesh's own, then the mesh data's that they do not hide.
    mStreams.Clear();
    long size = 0;
    const CStringIdHashMap<CVertexBuffer*>* own = mesh.GetOwnVertexBuffers();
    const auto add = [&](const CVertexBuffer* stream)
    {
        if (usable(stream) && mStreams.PushBack(SStream{stream, size}) >= 0)
        {
            size = AlignUp(size + bytesOf(stream));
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
    zglBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    for (const SStream& entry : mStreams)
    {
        zglBufferSubData(GL_ARRAY_BUFFER, entry.offset, bytesOf(entry.stream), entry.stream->GetData());
    }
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
