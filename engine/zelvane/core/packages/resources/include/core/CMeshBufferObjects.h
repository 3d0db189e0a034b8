#pragma once

#include "core/CStaticVector.h"
#include "core/CStringId.h"

class CMesh;
class CVertexBuffer;

// A copy of a mesh's vertex streams and indices in GL buffer objects, for a mesh that draws many
// frames in a row with the same vertices (the render queue's kept batches): GL reads it from its
// own memory instead of taking the client arrays again every draw. Whoever rewrites the mesh marks
// the copy changed; the next Bind uploads the streams in use and the indices in use. The renderer
// draws from the copy when the mesh has one.
class CMeshBufferObjects
{
public:
    CMeshBufferObjects() = default;
    // Deletes the GL buffers made in the current GL context.
    ~CMeshBufferObjects();

    CMeshBufferObjects(const CMeshBufferObjects&) = delete;
    CMeshBufferObjects& operator=(const CMeshBufferObjects&) = delete;

    // The mesh's vertices or indices were rewritten: the next Bind uploads them again.
    void MarkChanged() { mUploaded = false; }
    // Only these vertices and indices were rewritten, with the same streams and counts as the last
    // upload: the next Bind uploads just them (or everything, when the copy uploads anyway or the
    // streams changed since). Ranges marked before the next Bind add up.
    void MarkChanged(int firstVertex, int vertexCount, int firstIndex, int indexCount);
    // Copies only the streams of these names from now on, or every stream for none (or more than
    // MAX_STREAM_NAMES): a mesh drawn by programs that read fewer streams than it holds draws from a
    // smaller copy. Another list than before uploads the whole copy at the next Bind.
    void SetStreamNames(const CStringId* names, int count);
    static constexpr int MAX_STREAM_NAMES = 8;
    // Nothing to upload at the next Bind, not even a range.
    bool IsUploaded() const { return mUploaded && mGeneration == sGeneration && !HasChangedRange(); }

    // Binds the vertex buffer to GL_ARRAY_BUFFER and, when the mesh has indices, the index buffer
    // to GL_ELEMENT_ARRAY_BUFFER, uploading the mesh first when it changed since the last upload.
    // The streams uploaded are the enabled ones (the mesh's own, else the mesh data's) that hold
    // every vertex in use. False, with nothing bound, when GL gives no buffer.
    bool Bind(const CMesh& mesh);
    // Byte offset of the stream's first vertex in the vertex buffer after Bind; -1 when the stream
    // was not uploaded. The streams are interleaved: one vertex's values lie GetStride() bytes
    // after the previous vertex's.
    long GetOffset(const CVertexBuffer* stream) const;
    // The values per vertex the copy holds of the stream (0 when it was not uploaded): a stream of
    // three floats holds four, the fourth 1, which is what GL gives a program reading a fourth
    // value from three, so the copy reads alike to every program and GL fetches it faster.
    int GetComponents(const CVertexBuffer* stream) const;
    int GetStride() const { return mStride; }
    bool HasIndices() const { return mIndexBytes > 0; }
    // The GL names Bind binds (0 before the first upload).
    unsigned int GetVertexBufferName() const { return mVertexBuffer; }
    unsigned int GetIndexBufferName() const { return mIndexBuffer; }
    // Counts, over all copies, the GL buffers made and deleted and the contexts forgotten: while it
    // stands still, a buffer name seen before still names the same buffer object.
    static unsigned int GetBufferNameChanges() { return sBufferNameChanges; }

    // The GL context was replaced: the buffers of the old one are forgotten (their names may
    // belong to new objects now, so they are not deleted) and every copy uploads again into new
    // buffers at its next Bind.
    static void ForgetContextBuffers()
    {
        ++sGeneration;
        ++sBufferNameChanges;
    }

private:
    struct SStream
    {
        const CVertexBuffer* stream = nullptr;
        long offset = 0;
        int components = 0;
    };

    struct SRange
    {
        int first = 0;
        int end = 0;

        bool IsEmpty() const { return end <= first; }
        void Add(int from, int count);
    };

    bool HasChangedRange() const { return !mChangedVertices.IsEmpty() || !mChangedIndices.IsEmpty(); }
    // The streams the copy holds, in order; false when they do not fit in the list.
    bool CollectStreams(const CMesh& mesh, CStaticVector<SStream, 8>& streams, long& stride) const;
    bool Upload(const CMesh& mesh);
    // Uploads the changed ranges alone; false when the whole copy must upload instead.
    bool UploadChangedRanges(const CMesh& mesh);
    void DeleteBuffers();

    static unsigned int sGeneration;
    static unsigned int sBufferNameChanges;

    unsigned int mVertexBuffer = 0;
    unsigned int mIndexBuffer = 0;
    unsigned int mGeneration = 0;
    bool mUploaded = false;
    long mIndexBytes = 0;
    int mStride = 0;
    CStaticVector<SStream, 8> mStreams;
    CStaticVector<CStringId, MAX_STREAM_NAMES> mStreamNames;
    int mVertexCount = 0;
    SRange mChangedVertices;
    SRange mChangedIndices;
};
