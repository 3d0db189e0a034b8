/*
 * Turns file bytes into meshes, bone animations and Spine skeleton data. Model bytes go to one of
 * two parsers: the chunked layout is recognised by its first bytes, and everything else is tried
 * as the older layout. Both parsers check sizes through CReader before allocating from counts in
 * the file, then build a CMeshData and delete it again if a later step fails. Results are handed
 * to the caller, who owns them, and null means failure. The path-based methods read the file, pass
 * its bytes to the buffer-based ones and free the bytes afterwards, so nothing returned may point
 * into them.
 */
#include "core/CModelLoader.h"

#include "core/CBoneAnimationData.h"
#include "core/CCompressedFileData.h"
#include "core/CFileData.h"
#include "core/CMeshData.h"
#include "core/CSkeletonData.h"
#include "core/CSpineAttachmentLoader.h"
#include "core/CSpineSkeletonData.h"
#include "core/Math.h"
#include "core/ZvStdLib.h"
#include "platform/spine/Spine.h"

#include <new>

// LoadOlder consults this before creating a normal stream. LoadChunked does not, so normals in a
// chunked file are loaded whatever its value.
bool CModelLoader::mAllowModelNormals = true;

namespace
{
// A little-endian reader over a bounded buffer. Reads that do not fit fail and leave the position
// where it was.
class CReader
{
public:
    CReader(const unsigned char* data, unsigned int size) : mData(data), mSize(size) {}

    unsigned int GetPosition() const { return mPosition; }
    // Cannot wrap below zero, because the position moves only after Fits has accepted the step.
    unsigned int GetRemaining() const { return mSize - mPosition; }
    const unsigned char* GetCursor() const { return mData + mPosition; }

    // Takes a 64-bit size so that callers can pass a product of file counts without it wrapping to
    // a small number that would seem to fit.
    bool Fits(unsigned long long bytes) const { return bytes <= GetRemaining(); }
    bool Skip(unsigned long long bytes)
    {
        if (!Fits(bytes))
        {
            return false;
        }
        mPosition += static_cast<unsigned int>(bytes);
        return true;
    }
    bool U8(unsigned int& out)
    {
        if (!Fits(1))
        {
            out = 0; // a failed read still leaves a defined value
            return false;
        }
        out = mData[mPosition++];
        return true;
    }
    bool U16(unsigned int& out)
    {
        if (!Fits(2))
        {
            out = 0; // a failed read still leaves a defined value
            return false;
        }
        out = Load16(mData + mPosition);
        mPosition += 2;
        return true;
    }
    bool U32(unsigned int& out)
    {
        if (!Fits(4))
        {
            out = 0; // a failed read still leaves a defined value
            return false;
        }
        out = Load32(mData + mPosition);
        mPosition += 4;
        return true;
    }
    bool I32(int& out)
    {
        unsigned int value;
        // U32 stores 0 on failure, so the conversion below works on a defined value either way.
        const bool read = U32(value);
        out = static_cast<int>(value);
        if (!read)
        {
            return false;
        }
        return true;
    }
    bool F32(float& out)
    {
        unsigned int bits;
        const bool read = U32(bits);
        // Copies the bits instead of converting the number, so the float is exactly the one
        // stored.
        zvMemCpy(&out, &bits, sizeof(out));
        if (!read)
        {
            return false;
        }
        return true;
    }
    // Reads all the floats or none: the whole size is checked first, so the single reads in the
    // loop cannot fail and a short buffer leaves the output untouched.
    bool Floats(float* out, int count)
    {
        if (!Fits(4ull * static_cast<unsigned int>(count)))
        {
            return false;
        }
        for (int i = 0; i < count; ++i)
        {
            F32(out[i]);
        }
        return true;
    }

    static unsigned int Load16(const unsigned char* p) { return p[0] | (p[1] << 8); }
    static unsigned int Load32(const unsigned char* p)
    {
        // The top byte is cast to unsigned first; as a promoted int, a value of 128 or more
        // shifted by 24 would reach the sign bit.
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned int>(p[3]) << 24);
    }

private:
    const unsigned char* mData;
    unsigned int mSize;
    unsigned int mPosition = 0;
};

// ---- Chunked layout ----

enum EStreamKind
{
    STREAM_POSITIONS = 1,
    STREAM_NORMALS = 2,
    STREAM_UVS = 3,
    STREAM_INDICES = 4,
    STREAM_BONE_WEIGHTS = 5,
    STREAM_BONE_INDICES = 6
};

constexpr unsigned int CHUNK_STREAM = 1;
constexpr unsigned int CHUNK_SKELETON = 2;
// One index byte, one parent byte, a 4-byte name id and two matrices of 12 floats: 1 + 1 + 4 + 48
// + 48 = 102. It must match the reads in the second pass of LoadChunked.
constexpr unsigned int BONE_RECORD_SIZE = 102;

struct SStreamHeader
{
    unsigned int kind = 0;
    unsigned int numericClass = 0; // 0 signed integer, 1 unsigned integer, 2 float
    unsigned int componentBytes = 0;
    unsigned int components = 0;
    bool normalised = false;
    unsigned int count = 0;

    // Widened before multiplying. The bit fields allow at most 7 components of 15 bytes, so even
    // the largest 32-bit count stays far inside 64 bits.
    unsigned long long DataSize() const
    {
        return static_cast<unsigned long long>(count) * components * componentBytes;
    }
};

// Reads a stream chunk's header (after its type byte has been read).
bool ReadStreamHeader(CReader& reader, SStreamHeader& header)
{
    unsigned int format;
    if (!reader.U8(header.kind) || !reader.U16(format) || !reader.U32(header.count))
    {
        return false;
    }
    // The format packs four fields from the low bit up: 2 bits of class, 4 of component size, 3 of
    // component count and 1 for normalised. For example 0xD2 is class 2, 4 bytes, 3 components,
    // not normalised: three floats per element.
    header.numericClass = format & 0x3;
    header.componentBytes = (format >> 2) & 0xF;
    header.components = (format >> 6) & 0x7;
    header.normalised = ((format >> 9) & 1) != 0;
    return true;
}

// The vertex-buffer type of a numeric class and component size; false for any other combination.
bool DataTypeOf(const SStreamHeader& header, CVertexBuffer::EDataType& type)
{
    // Only three pairs have a vertex-buffer type. For others the output is left unchanged, so
    // callers must look at the result before using it.
    if (header.numericClass == 0 && header.componentBytes == 2)
    {
        type = CVertexBuffer::EDataType_Short;
    }
    else if (header.numericClass == 1 && header.componentBytes == 1)
    {
        type = CVertexBuffer::EDataType_UnsignedByte;
    }
    else if (header.numericClass == 2 && header.componentBytes == 4)
    {
        type = CVertexBuffer::EDataType_Float;
    }
    else
    {
        return false;
    }
    return true;
}

// Copies a stream's elements (little-endian in the file) into a buffer of the same type.
bool ReadStreamData(CReader& reader, const SStreamHeader& header, CVertexBuffer* buffer)
{
    // Also catches the null that AddVertexBuffer returns, so callers can pass its result straight
    // in. A stream shorter than the buffer is accepted, and the elements after it keep what they
    // held.
    if (buffer == nullptr || buffer->GetNumComponents() != static_cast<int>(header.components) ||
        header.count > static_cast<unsigned int>(buffer->GetVertexCount()))
    {
        return false;
    }
    const int elements = static_cast<int>(header.count * header.components);
    // The cursor is taken before Skip, which checks that the whole block is present and moves past
    // it; the copying below then needs no further bounds checks.
    const unsigned char* p = reader.GetCursor();
    if (!reader.Skip(header.DataSize()))
    {
        return false;
    }
    switch (buffer->GetDataType())
    {
    case CVertexBuffer::EDataType_Float:
    {
        float* out = buffer->GetFloatData();
        for (int i = 0; i < elements; ++i)
        {
            // Each element is assembled from bytes, so the result depends neither on the alignment
            // of the file data nor on the byte order of the machine.
            const unsigned int bits = CReader::Load32(p + 4 * i);
            zvMemCpy(out + i, &bits, sizeof(float));
        }
        return true;
    }
    case CVertexBuffer::EDataType_Short:
    {
        short* out = buffer->GetShortData();
        for (int i = 0; i < elements; ++i)
        {
            out[i] = static_cast<short>(CReader::Load16(p + 2 * i));
        }
        return true;
    }
    case CVertexBuffer::EDataType_UnsignedByte:
        zvMemCpy(buffer->GetByteData(), p, static_cast<unsigned long>(elements));
        return true;
    }
    return false;
}

// Bind-pose and inverse bind matrices are stored as 4 rows of 3 floats; the fourth column is
// (0, 0, 0, 1).
bool ReadMatrix4x3(CReader& reader, Math::CMatrix4f& m)
{
    float values[12];
    if (!reader.Floats(values, 12))
    {
        return false;
    }
    // Row r takes values 3r to 3r + 2, so values 9 to 11 land in row 3, the row whose last column
    // is 1.
    for (int row = 0; row < 4; ++row)
    {
        m.Get(row, 0) = values[3 * row];
        m.Get(row, 1) = values[3 * row + 1];
        m.Get(row, 2) = values[3 * row + 2];
        m.Get(row, 3) = row == 3 ? 1.0f : 0.0f;
    }
    return true;
}

bool ReadMatrix4x4(CReader& reader, Math::CMatrix4f& m)
{
    // Fills the matrix storage in file order, with no transposing.
    return reader.Floats(m.GetData(), 16);
}

// Frees a partly built mesh, with its buffers and skeleton, and gives the null to return. A null
// argument is fine, since deleting null does nothing.
CMeshData* Fail(CMeshData* meshData)
{
    delete meshData;
    return nullptr;
}

// Walks the file twice because chunks may come in any order, while the mesh needs its vertex and
// index counts up front and the position stream's name depends on whether bones exist. The first
// pass checks the extent of each chunk, which lets the second ignore most read results.
CMeshData* LoadChunked(const unsigned char* data, unsigned int size)
{
    // First pass: the counts that size the mesh, and the shape of every chunk checked.
    CReader scan(data, size);
    // Steps over the three signature bytes and the version byte, which LoadZVModelFromBuffer has
    // already checked.
    scan.Skip(4);
    if (scan.GetRemaining() == 0)
    {
        return nullptr;
    }
    unsigned int vertexCount = 0;
    unsigned int indexCount = 0;
    unsigned int boneCount = 0;
    // Indexed directly by stream kind, 1 to 6, hence seven entries with slot 0 unused.
    bool seenKinds[STREAM_BONE_INDICES + 1] = {};
    bool seenSkeleton = false;
    while (scan.GetRemaining() > 0)
    {
        unsigned int type;
        // The loop condition guarantees at least one byte, so this read succeeds.
        scan.U8(type);
        if (type == CHUNK_STREAM)
        {
            SStreamHeader header;
            if (!ReadStreamHeader(scan, header) || !scan.Skip(header.DataSize()))
            {
                return nullptr;
            }
            // Streams of other kinds are accepted and stepped over, in this pass and in the second
            // one.
            if (header.kind >= STREAM_POSITIONS && header.kind <= STREAM_BONE_INDICES)
            {
                // One stream of each kind: a second would overwrite or contradict the first. Streams
                // without element bytes could claim any count without the file holding it.
                if (seenKinds[header.kind] || header.components == 0 || header.componentBytes == 0)
                {
                    return nullptr;
                }
                seenKinds[header.kind] = true;
            }
            if (header.kind == STREAM_POSITIONS)
            {
                // The position stream alone sets the vertex count. Other vertex streams are
                // compared with it when they are copied in the second pass.
                vertexCount = header.count;
            }
            else if (header.kind == STREAM_INDICES)
            {
                indexCount = header.count;
            }
        }
        else if (type == CHUNK_SKELETON)
        {
            // Allows one skeleton chunk. Its three bytes before the bone count are passed over,
            // and the size of the records is multiplied in 64 bits so a huge count fails the check
            // instead of wrapping.
            if (seenSkeleton || !scan.Skip(3) || !scan.U32(boneCount) ||
                !scan.Skip(static_cast<unsigned long long>(boneCount) * BONE_RECORD_SIZE))
            {
                return nullptr;
            }
            seenSkeleton = true;
        }
        else
        {
            // Chunks carry no general length, so an unknown type cannot be stepped over and ends
            // the load.
            return nullptr;
        }
    }
    // Both counts must be present, and must fit in an int for the casts below.
    if (vertexCount == 0 || indexCount == 0 || vertexCount > 0x7FFFFFFF || indexCount > 0x7FFFFFFF)
    {
        return nullptr;
    }

    CMeshData* meshData = new (std::nothrow) CMeshData(
        static_cast<int>(vertexCount), static_cast<int>(indexCount), CMeshData::ERenderMode_Triangles);
    // The constructor drops its index capacity to 0 when the allocation fails, so a mismatch means
    // there is no index array to write to.
    if (meshData == nullptr || meshData->GetIndexCapacity() != static_cast<int>(indexCount))
    {
        return Fail(meshData);
    }
    // Known from the first pass, so positions that stand before the skeleton chunk still get the
    // bind-pose name.
    const bool skinned = boneCount > 0;
    AnimationSystemInternal::CSkeletonData* skeleton = nullptr;

    // Second pass, in file order.
    CReader reader(data, size);
    reader.Skip(4);
    while (reader.GetRemaining() > 0)
    {
        unsigned int type;
        reader.U8(type);
        if (type == CHUNK_SKELETON)
        {
            unsigned int bones;
            reader.Skip(3);
            reader.U32(bones);
            // A skeleton chunk without bones leaves the mesh unskinned. No records follow the
            // count, so the reader already stands at the next chunk.
            if (bones == 0)
            {
                continue;
            }
            // Asks for two influences, so this also creates 2-component weight and index buffers.
            // The bone streams further on copy into those.
            skeleton = meshData->CreateSkeleton(static_cast<int>(bones), 2);
            if (skeleton == nullptr || skeleton->GetNumBones() != static_cast<int>(bones))
            {
                return Fail(meshData);
            }
            for (unsigned int b = 0; b < bones; ++b)
            {
                unsigned int index = 0;
                unsigned int parent = 0;
                unsigned int name = 0;
                Math::CMatrix4f bindPose;
                Math::CMatrix4f inverseBind;
                reader.U8(index);
                reader.U8(parent);
                reader.U32(name);
                ReadMatrix4x3(reader, bindPose);
                ReadMatrix4x3(reader, inverseBind);
                // A parent byte of 255 means no parent and becomes -1; other values are passed on
                // as bone indices.
                const int parentIndex = parent == 255 ? -1 : static_cast<int>(parent);
                // The bone goes to the index stored in its record, not to its place in the file,
                // and a refusal by SetBone fails the whole load.
                if (!skeleton->SetBone(static_cast<int>(index), bindPose, inverseBind, parentIndex,
                                       CStringId(name)))
                {
                    return Fail(meshData);
                }
            }
            continue;
        }

        SStreamHeader header;
        ReadStreamHeader(reader, header);
        CVertexBuffer::EDataType dataType = CVertexBuffer::EDataType_Float;
        // Kept instead of failing at once, because streams of unknown kinds may have a type with
        // no vertex-buffer match and are still skipped. When it is false, dataType still says
        // float and must not be relied on.
        const bool validType = DataTypeOf(header, dataType);
        switch (header.kind)
        {
        case STREAM_POSITIONS:
        case STREAM_NORMALS:
        case STREAM_UVS:
        {
            if (!validType || header.components == 0)
            {
                return Fail(meshData);
            }
            CStringId name = CMeshData::mUvsBufferName;
            CVertexBuffer::EContentType content = CVertexBuffer::EContentType_Data;
            if (header.kind == STREAM_POSITIONS)
            {
                // A skinned mesh stores its file positions as BindPositions and gets no Positions
                // buffer here; UpdateBoundingBox knows to fall back to them.
                name = skinned ? CMeshData::mBindPositionsBufferName : CMeshData::mPositionsBufferName;
                content = CVertexBuffer::EContentType_Positions;
            }
            else if (header.kind == STREAM_NORMALS)
            {
                name = skinned ? CMeshData::mBindNormalsBufferName : CMeshData::mNormalsBufferName;
                content = CVertexBuffer::EContentType_Normals;
            }
            CVertexBuffer* buffer = meshData->AddVertexBuffer(
                name, static_cast<unsigned char>(header.components), dataType, content, header.normalised);
            if (!ReadStreamData(reader, header, buffer))
            {
                return Fail(meshData);
            }
            break;
        }
        case STREAM_INDICES:
        {
            // Signed and unsigned 16-bit indices are both accepted, and their bits are read as
            // unsigned: 0xFFFF is index 65535, not -1.
            if ((header.numericClass != 0 && header.numericClass != 1) || header.componentBytes != 2 ||
                header.components != 1 || header.count != indexCount)
            {
                return Fail(meshData);
            }
            const unsigned char* p = reader.GetCursor();
            reader.Skip(header.DataSize());
            unsigned short* indices = meshData->GetIndices();
            for (unsigned int i = 0; i < header.count; ++i)
            {
                const unsigned int index = CReader::Load16(p + 2 * i);
                // Checked against the vertex count, so no stored index can point past the
                // vertices: with 100 vertices, 99 passes and 100 fails the load.
                if (index >= vertexCount)
                {
                    return Fail(meshData);
                }
                indices[i] = static_cast<unsigned short>(index);
            }
            break;
        }
        case STREAM_BONE_WEIGHTS:
        case STREAM_BONE_INDICES:
        {
            // These streams count only when the skeleton chunk stands earlier in the file, since
            // its buffers and bone count are needed here. Earlier ones are skipped but still have
            // to be stepped over.
            if (skeleton == nullptr)
            {
                reader.Skip(header.DataSize()); // no skeleton yet: nothing to weigh against
                break;
            }
            const bool weights = header.kind == STREAM_BONE_WEIGHTS;
            const CVertexBuffer::EDataType expected =
                weights ? CVertexBuffer::EDataType_Float : CVertexBuffer::EDataType_UnsignedByte;
            CVertexBuffer* buffer = meshData->GetVertexBuffer(weights ? CMeshData::mBoneWeightsBufferName
                                                                      : CMeshData::mBoneIndicesBufferName);
            // The buffers were created with two components, so ReadStreamData refuses bone streams
            // with any other number.
            if (!validType || dataType != expected || !ReadStreamData(reader, header, buffer))
            {
                return Fail(meshData);
            }
            if (!weights)
            {
                const unsigned char* bytes = buffer->GetByteData();
                // Every copied byte must name an existing bone: with 20 bones, 19 passes and 20
                // fails. Both bytes of a vertex are checked, even if one has no weight.
                for (unsigned int i = 0; i < header.count * header.components; ++i)
                {
                    if (bytes[i] >= skeleton->GetNumBones())
                    {
                        return Fail(meshData);
                    }
                }
            }
            break;
        }
        default:
            // The data must still be passed over, or the next loop would take its bytes for a
            // chunk type.
            reader.Skip(header.DataSize());
            break;
        }
    }
    // Has to come after the streams are copied, because the box is computed from the stored
    // positions.
    meshData->UpdateBoundingBox();
    return meshData;
}

// ---- Older layout ----

constexpr unsigned int OLD_BYTES_PER_VERTEX = 12 + 12 + 8 + 12 + 12;

// This layout has no signature to test, so all counts, blocks, bone records and index ranges are
// checked before the mesh is allocated. Normals, weights and bone indices take up space in the
// file even where they are not used.
CMeshData* LoadOlder(const unsigned char* data, unsigned int size)
{
    CReader reader(data, size);
    unsigned int nameLength;
    Math::CMatrix4f model;
    unsigned int indexCount;
    // The order of these calls is the file order, and the first failure stops the chain. The name
    // and a 64-byte block are passed over; the matrix after them is kept and applied to the
    // vertices below.
    if (!reader.Skip(4) || !reader.U32(nameLength) || !reader.Skip(nameLength) || !reader.Skip(64) ||
        !ReadMatrix4x4(reader, model) || !reader.U32(indexCount))
    {
        return nullptr;
    }
    // Remembers where the indices start. The pointer is used only after the Skip below has shown
    // that the whole block fits.
    const unsigned char* indexData = reader.GetCursor();
    unsigned int vertexCount;
    if (!reader.Skip(2ull * indexCount) || !reader.U32(vertexCount))
    {
        return nullptr;
    }
    const unsigned char* vertexData = reader.GetCursor();
    unsigned int boneCount;
    // The per-vertex size is multiplied in 64 bits, so a large count fails Skip instead of
    // wrapping. The three counts are limited here because they are cast to int later.
    if (!reader.Skip(static_cast<unsigned long long>(OLD_BYTES_PER_VERTEX) * vertexCount) ||
        !reader.U32(boneCount) || indexCount > 0x7FFFFFFF || vertexCount > 0x7FFFFFFF ||
        boneCount > 0x7FFFFFFF)
    {
        return nullptr;
    }
    const unsigned int V = vertexCount;
    const unsigned char* positions = vertexData;
    // The attributes lie in separate blocks, not interleaved. With 100 vertices the normals start
    // at 1200, the UVs at 2400, the weights at 3200 and the bone indices at 4400, and the whole
    // takes 5600 bytes.
    const unsigned char* normals = positions + 12ull * V;
    const unsigned char* uvs = normals + 12ull * V;
    const unsigned char* weights = uvs + 8ull * V;
    const unsigned char* boneIndices = weights + 12ull * V;

    // Bone records are read at the end, but checked before anything is built.
    {
        // A copy walks the records, so the original reader stays at the first one for the loop
        // that sets the bones at the end.
        CReader bones = reader;
        for (unsigned int b = 0; b < boneCount; ++b)
        {
            unsigned int length;
            // After the name come a 4-byte parent and two full matrices of 64 bytes each.
            if (!bones.U32(length) || !bones.Skip(length) || !bones.Skip(4 + 64 + 64))
            {
                return nullptr;
            }
        }
    }

    const bool skinned = boneCount > 0;
    // One influence is enough unless some vertex has a non-zero second weight; the search stops at
    // the first such vertex. The third stored weight and bone index are not used.
    int influences = 1;
    if (skinned)
    {
        for (unsigned int v = 0; v < V && influences == 1; ++v)
        {
            float second;
            const unsigned int bits = CReader::Load32(weights + 12ull * v + 4);
            zvMemCpy(&second, &bits, sizeof(second));
            if (second != 0.0f)
            {
                influences = 2;
            }
        }
        // Bone indices are stored as bytes and must name bones of the skeleton.
        for (unsigned int v = 0; v < V; ++v)
        {
            for (int k = 0; k < influences; ++k)
            {
                const unsigned int index = CReader::Load32(boneIndices + 12ull * v + 4 * k);
                // Both limits are needed: the index must name a bone, and it must fit in the byte
                // it is stored in. With 300 bones, 255 passes and 256 fails.
                if (index >= boneCount || index > 255)
                {
                    return nullptr;
                }
            }
        }
    }
    for (unsigned int i = 0; i < indexCount; ++i)
    {
        if (CReader::Load16(indexData + 2ull * i) >= V)
        {
            return nullptr;
        }
    }

    CMeshData* meshData = new (std::nothrow)
        CMeshData(static_cast<int>(V), static_cast<int>(indexCount), CMeshData::ERenderMode_Triangles);
    // Unlike the chunked layout, zero vertices or indices are allowed here; with zero indices the
    // capacity is 0 as requested and the check passes.
    if (meshData == nullptr || meshData->GetIndexCapacity() != static_cast<int>(indexCount))
    {
        return Fail(meshData);
    }
    CVertexBuffer* positionStream = meshData->AddVertexBuffer(
        skinned ? CMeshData::mBindPositionsBufferName : CMeshData::mPositionsBufferName, 3,
        CVertexBuffer::EDataType_Float, CVertexBuffer::EContentType_Positions, false);
    CVertexBuffer* normalStream = nullptr;
    if (CModelLoader::mAllowModelNormals)
    {
        normalStream = meshData->AddVertexBuffer(
            skinned ? CMeshData::mBindNormalsBufferName : CMeshData::mNormalsBufferName, 3,
            CVertexBuffer::EDataType_Float, CVertexBuffer::EContentType_Normals, false);
    }
    CVertexBuffer* uvStream =
        meshData->AddVertexBuffer(CMeshData::mUvsBufferName, 2, CVertexBuffer::EDataType_Float,
                                  CVertexBuffer::EContentType_Data, false);
    AnimationSystemInternal::CSkeletonData* skeleton =
        skinned ? meshData->CreateSkeleton(static_cast<int>(boneCount), influences) : nullptr;
    // With no vertices nothing is written to the streams, so missing storage matters only when V
    // is above 0. Normals are required only if they were asked for.
    const bool streamsMissing =
        V > 0 && (positionStream == nullptr || positionStream->GetFloatData() == nullptr ||
                  uvStream == nullptr || uvStream->GetFloatData() == nullptr ||
                  (CModelLoader::mAllowModelNormals &&
                   (normalStream == nullptr || normalStream->GetFloatData() == nullptr)));
    if (streamsMissing ||
        (skinned && (skeleton == nullptr || skeleton->GetNumBones() != static_cast<int>(boneCount))))
    {
        return Fail(meshData);
    }

    unsigned short* indices = meshData->GetIndices();
    for (unsigned int i = 0; i < indexCount; ++i)
    {
        // The range was checked before the mesh was built, so the values are copied as they are.
        indices[i] = static_cast<unsigned short>(CReader::Load16(indexData + 2ull * i));
    }
    auto loadFloat = [](const unsigned char* p)
    {
        const unsigned int bits = CReader::Load32(p);
        float value;
        zvMemCpy(&value, &bits, sizeof(value));
        return value;
    };
    for (unsigned int v = 0; v < V; ++v)
    {
        const Math::CVector3f p(loadFloat(positions + 12ull * v), loadFloat(positions + 12ull * v + 4),
                                loadFloat(positions + 12ull * v + 8));
        // The file's matrix is applied to the positions here, so the mesh holds transformed
        // vertices. The bone matrices further on are stored as read.
        const Math::CVector3f moved = model.TransformPoint(p);
        float* outPosition = positionStream->GetFloatData() + 3ull * v;
        outPosition[0] = moved.x;
        outPosition[1] = moved.y;
        outPosition[2] = moved.z;
        if (normalStream != nullptr)
        {
            const Math::CVector3f n(loadFloat(normals + 12ull * v), loadFloat(normals + 12ull * v + 4),
                                    loadFloat(normals + 12ull * v + 8));
            Math::CVector3f turned = model.TransformDirection(n);
            const float length = Math::Sqrt(turned.x * turned.x + turned.y * turned.y + turned.z * turned.z);
            // The matrix may stretch a normal, so it is brought back to length 1: (0, 0, 2)
            // becomes (0, 0, 1). A zero normal is kept, as dividing by its length would give NaN.
            if (length > 0.0f)
            {
                turned = Math::CVector3f(turned.x / length, turned.y / length, turned.z / length);
            }
            float* outNormal = normalStream->GetFloatData() + 3ull * v;
            outNormal[0] = turned.x;
            outNormal[1] = turned.y;
            outNormal[2] = turned.z;
        }
        float* outUv = uvStream->GetFloatData() + 2ull * v;
        outUv[0] = loadFloat(uvs + 8ull * v);
        outUv[1] = loadFloat(uvs + 8ull * v + 4);
    }
    if (skeleton != nullptr)
    {
        unsigned char* outIndices =
            meshData->GetVertexBuffer(CMeshData::mBoneIndicesBufferName)->GetByteData();
        CVertexBuffer* weightStream = meshData->GetVertexBuffer(CMeshData::mBoneWeightsBufferName);
        // With one influence CreateSkeleton adds no weight buffer, so null is expected here and
        // only an error when there are two.
        float* outWeights =
            influences == 2 && weightStream != nullptr ? weightStream->GetFloatData() : nullptr;
        if (outIndices == nullptr || (influences == 2 && outWeights == nullptr))
        {
            return Fail(meshData);
        }
        for (unsigned int v = 0; v < V; ++v)
        {
            for (int k = 0; k < influences; ++k)
            {
                // Packs the influences of each vertex side by side: with two, the second index of
                // vertex 5 goes to 5 * 2 + 1 = 11. The cast to a byte loses nothing, as the range
                // was checked above.
                outIndices[v * influences + k] =
                    static_cast<unsigned char>(CReader::Load32(boneIndices + 12ull * v + 4 * k));
            }
            if (outWeights != nullptr)
            {
                outWeights[2 * v] = loadFloat(weights + 12ull * v);
                outWeights[2 * v + 1] = loadFloat(weights + 12ull * v + 4);
            }
        }
    }
    meshData->UpdateBoundingBox();

    // Bones are numbered by their order in the file. The reader still stands right after the bone
    // count, and the copy used earlier showed that all the records fit, so the results need no
    // checks.
    for (unsigned int b = 0; b < boneCount; ++b)
    {
        unsigned int length;
        unsigned int name = 0;
        int parent = -1;
        Math::CMatrix4f bindPose;
        Math::CMatrix4f inverseBind;
        reader.U32(length);
        // A 4-byte name is taken as the numeric id. Names of other lengths are skipped and the
        // bone gets id 0.
        if (length == 4)
        {
            reader.U32(name);
        }
        else
        {
            reader.Skip(length);
        }
        // The parent is a signed 32-bit value passed on unchanged, without the mapping from 255
        // used for chunked files.
        reader.I32(parent);
        ReadMatrix4x4(reader, bindPose);
        ReadMatrix4x4(reader, inverseBind);
        if (!skeleton->SetBone(static_cast<int>(b), bindPose, inverseBind, parent, CStringId(name)))
        {
            return Fail(meshData);
        }
    }
    return meshData;
}

// A whole file's bytes: packed when the path ends in 'z'.
IFileData* LoadFileData(const char* path)
{
    if (path == nullptr || path[0] == 0)
    {
        return nullptr;
    }
    const int length = zvStrLen(path);
    // The empty path was refused above, so length - 1 is a valid position.
    IFileData* file = path[length - 1] == 'z'
                          ? static_cast<IFileData*>(new (std::nothrow) CCompressedFileData(path, false))
                          : static_cast<IFileData*>(new (std::nothrow) CFileData(path, false, false));
    // A file that was opened but holds no usable data is deleted here, so callers see either null
    // or an object with data, which they must delete.
    if (file != nullptr && (!file->IsLoaded() || file->GetData() == nullptr))
    {
        delete file;
        return nullptr;
    }
    return file;
}
} // namespace

CMeshData* CModelLoader::LoadZVModelFromFile(const char* path)
{
    IFileData* file = LoadFileData(path);
    if (file == nullptr)
    {
        return nullptr;
    }
    CMeshData* meshData = LoadZVModelFromBuffer(file->GetData(), file->GetSize());
    // The bytes can go at once, because both parsers copy what they keep into the mesh.
    delete file;
    return meshData;
}

CMeshData* CModelLoader::LoadZVModelFromBuffer(const unsigned char* data, unsigned int size)
{
    if (data == nullptr)
    {
        return nullptr;
    }
    // Bytes that begin with the signature never reach LoadOlder: a wrong version, or a buffer of
    // just three bytes, gives null.
    if (size >= 3 && data[0] == 'Z' && data[1] == 'V' && data[2] == 'M')
    {
        // Only version 1 of the chunked layout is known.
        return size >= 4 && data[3] == 1 ? LoadChunked(data, size) : nullptr;
    }
    return LoadOlder(data, size);
}

AnimationSystemInternal::CBoneAnimationData* CModelLoader::LoadZVAnimationFromFile(const char* path)
{
    IFileData* file = LoadFileData(path);
    if (file == nullptr)
    {
        return nullptr;
    }
    AnimationSystemInternal::CBoneAnimationData* animation =
        LoadZVAnimationFromBuffer(file->GetData(), file->GetSize());
    delete file;
    return animation;
}

AnimationSystemInternal::CBoneAnimationData*
CModelLoader::LoadZVAnimationFromBuffer(const unsigned char* data, unsigned int size)
{
    // Null data is treated as size 0, so the first read fails and no pointer is followed.
    CReader reader(data, data != nullptr ? size : 0);
    unsigned int frames;
    float framesPerSecond;
    // The rate is converted to int below, so it must lie in int range. The test is written as a
    // negated range so that NaN, which fails every comparison, is refused too. The fraction is
    // dropped: 29.97 becomes 29.
    if (!reader.U32(frames) || !reader.F32(framesPerSecond) || frames == 0 || frames > 0x7FFFFFFF ||
        !(framesPerSecond > -2147483648.0f && framesPerSecond < 2147483648.0f))
    {
        return nullptr;
    }
    const unsigned long long recordSize = static_cast<unsigned long long>(frames) * 64 + 4;
    // The file has no bone count, so it follows from the size. With 30 frames a bone takes 30 * 64
    // + 4 = 1924 bytes, and 19240 remaining bytes mean 10 bones. Leftover bytes that do not fill a
    // record are ignored.
    const unsigned long long bones = reader.GetRemaining() / recordSize;
    if (bones == 0)
    {
        return nullptr;
    }
    AnimationSystemInternal::CBoneAnimationData* animation =
        new (std::nothrow) AnimationSystemInternal::CBoneAnimationData(
            static_cast<int>(frames), static_cast<int>(framesPerSecond), static_cast<int>(bones));
    // An animation that does not report the requested number of bones is discarded, as the loop
    // below writes one matrix for each bone and frame.
    if (animation == nullptr || animation->GetBoneCount() != static_cast<int>(bones))
    {
        delete animation;
        return nullptr;
    }
    CVector<Math::CMatrix4f>& matrices = animation->GetMatrices();
    for (int b = 0; b < static_cast<int>(bones); ++b)
    {
        unsigned int count;
        reader.U32(count);
        // Every bone carries one matrix per frame.
        if (count != frames)
        {
            delete animation;
            return nullptr;
        }
        for (int f = 0; f < static_cast<int>(frames); ++f)
        {
            // The file stores all frames of one bone together, while memory holds all bones of one
            // frame together. With 10 bones, frame 2 of bone 3 goes to 2 * 10 + 3 = 23.
            ReadMatrix4x4(reader, matrices[f * static_cast<int>(bones) + b]);
        }
    }
    return animation;
}

AnimationSystemInternal::CSpineSkeletonData*
CModelLoader::LoadSpineSkeletonDataFromFile(const char* path, const char* imageDirectory,
                                            ISpineSpriteSource* sprites)
{
    if (path == nullptr || path[0] == 0)
    {
        return nullptr;
    }
    // Opened directly as plain data; the rule in LoadFileData about paths ending in 'z' does not
    // apply here.
    CFileData file(path, false, false);
    if (!file.IsLoaded() || file.GetData() == nullptr)
    {
        return nullptr;
    }
    return LoadSpineSkeletonDataFromBuffer(reinterpret_cast<const char*>(file.GetData()), file.GetSize(),
                                           path, imageDirectory, sprites);
}

AnimationSystemInternal::CSpineSkeletonData*
CModelLoader::LoadSpineSkeletonDataFromFile(const char* path, const char* imageDirectory,
                                            CTextureManager* textures)
{
    if (textures == nullptr)
    {
        return nullptr;
    }
    // The sprite source is a local object that wraps the texture manager and ends when this call
    // returns.
    CTextureManagerSpineSpriteSource sprites(*textures);
    return LoadSpineSkeletonDataFromFile(path, imageDirectory, static_cast<ISpineSpriteSource*>(&sprites));
}

AnimationSystemInternal::CSpineSkeletonData*
CModelLoader::LoadSpineSkeletonDataFromBuffer(const char* json, unsigned int size, const char* path,
                                              const char* imageDirectory, ISpineSpriteSource* sprites)
{
    // The size limit protects the cast to int in the parser call.
    if (json == nullptr || size == 0 || size > 0x7FFFFFFF)
    {
        return nullptr;
    }
    // The loader is given the address of this local context, so the context has to outlive it; the
    // loader is deleted before this function returns.
    SSpineAtlasAttachmentLoaderContext context;
    context.mSprites = sprites;
    context.mImageDirectory = imageDirectory != nullptr ? imageDirectory : "";
    spAttachmentLoader* loader = SSpineAtlasAttachmentLoader_create(&context);
    if (loader == nullptr)
    {
        return nullptr;
    }
    spSkeletonData* skeletonData = nullptr;
    {
        // The inner scope destroys the JSON reader before the loader it was built with is deleted.
        spSkeletonJson reader(loader);
        skeletonData = reader.ReadSkeletonData(json, static_cast<int>(size));
    }
    // Needed only while parsing, so it is freed before the result is looked at, whether or not
    // parsing worked.
    delete loader;
    if (skeletonData == nullptr)
    {
        return nullptr;
    }
    AnimationSystemInternal::CSpineSkeletonData* result =
        new (std::nothrow) AnimationSystemInternal::CSpineSkeletonData(skeletonData, path);
    // Without the wrapper object nothing else holds the parsed data, so it is freed here and the
    // caller gets null.
    if (result == nullptr)
    {
        delete skeletonData;
    }
    return result;
}
