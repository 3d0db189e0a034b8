#pragma once

#include <cstdint>

// One vertex stream in client memory: vertex count x components elements of one data type, zero-
// filled at creation. The flags word packs the data type (bits 0-3), the content type (bits 4-5),
// the components per vertex (bits 6-8), the normalised flag (bit 9, for the GL attribute pointer)
// and the enabled flag (bit 10: the renderer binds only enabled streams).
//
// Every writable view of the data (the non-const accessors) gives the buffer a new version: a
// reader that holds a version sees any write since, whoever made it, as long as writers ask for
// a writable pointer for each round of writing and read through const buffers.
class CVertexBuffer
{
public:
    enum EDataType : int
    {
        EDataType_UnsignedByte = 0,
        EDataType_Short = 1,
        EDataType_Float = 2
    };

    // How the mesh batcher carries the stream into a batch.
    enum EContentType : int
    {
        EContentType_Data = 0,      // copied as is (UVs, colours, bone data)
        EContentType_Positions = 1, // transformed as points
        EContentType_Normals = 2,   // transformed by the rotation part
        EContentType_Directions = 3 // transformed as directions
    };

    static constexpr int MAX_COMPONENTS = 7;

    // The data is allocated for vertexCount vertices: bytes rounded up to a multiple of 4 for unsigned
    // bytes, elements rounded up to a multiple of 4 for shorts. An unknown data type, more than
    // MAX_COMPONENTS components, a count below 1 or a failed allocation give a buffer without data,
    // whose vertex count is 0.
    CVertexBuffer(EDataType type, unsigned char components, bool normalised, int vertexCount,
                  EContentType content);
    ~CVertexBuffer();

    CVertexBuffer(const CVertexBuffer&) = delete;
    CVertexBuffer& operator=(const CVertexBuffer&) = delete;

    EDataType GetDataType() const { return static_cast<EDataType>(mFlags & 0xF); }
    EContentType GetContentType() const { return static_cast<EContentType>((mFlags >> 4) & 0x3); }
    int GetNumComponents() const { return (mFlags >> 6) & 0x7; }
    bool IsNormalized() const { return (mFlags & NormalizedBit) != 0; }
    bool IsEnabled() const { return (mFlags & EnabledBit) != 0; }
    void SetEnabled(bool enabled);
    unsigned short GetFlags() const { return mFlags; }

    // The vertices the data was allocated for, and the elements they hold (vertex count x components).
    int GetVertexCount() const { return mVertexCount; }
    int GetNumElements() const { return mVertexCount * GetNumComponents(); }
    // Bytes of data allocated, the rounding of byte and short streams included.
    int GetDataSize() const;

    void* GetData()
    {
        Touch();
        return mData;
    }
    const void* GetData() const { return mData; }
    // The data as its element type; null when the buffer holds another type or nothing.
    float* GetFloatData()
    {
        Touch();
        return GetDataType() == EDataType_Float ? static_cast<float*>(mData) : nullptr;
    }
    const float* GetFloatData() const
    {
        return GetDataType() == EDataType_Float ? static_cast<const float*>(mData) : nullptr;
    }
    short* GetShortData()
    {
        Touch();
        return GetDataType() == EDataType_Short ? static_cast<short*>(mData) : nullptr;
    }
    const short* GetShortData() const
    {
        return GetDataType() == EDataType_Short ? static_cast<const short*>(mData) : nullptr;
    }
    unsigned char* GetByteData()
    {
        Touch();
        return GetDataType() == EDataType_UnsignedByte ? static_cast<unsigned char*>(mData) : nullptr;
    }
    const unsigned char* GetByteData() const
    {
        return GetDataType() == EDataType_UnsignedByte ? static_cast<const unsigned char*>(mData) : nullptr;
    }

    // Changes whenever a writable view of the data is handed out. Versions are unique over the
    // process, so a buffer created where another one was never shows that one's version.
    std::uint64_t GetVersion() const { return mVersion; }
    // A version no buffer or index array had before.
    static std::uint64_t NextVersion();
    // The latest version handed out: while it stays the same, no stream, mesh or mesh data was
    // created or given a writable view, or changed what it draws.
    static std::uint64_t LastVersion();
    // The version of the mesh or mesh data holding the stream, given each new version of the
    // stream too (and one when the stream is enabled or disabled); it must outlive the stream.
    void SetOwnerVersion(std::uint64_t* version) { mOwnerVersion = version; }

    // The GL attribute type of the elements (unsigned byte, short or float); 0 for an unknown type.
    unsigned int GetGLType() const;
    // Bytes per element of a data type, 0 for an unknown one.
    static int GetElementSize(EDataType type);

private:
    static constexpr unsigned short NormalizedBit = 1u << 9;
    static constexpr unsigned short EnabledBit = 1u << 10;

    void Touch()
    {
        mVersion = NextVersion();
        if (mOwnerVersion != nullptr)
        {
            *mOwnerVersion = mVersion;
        }
    }

    unsigned short mFlags = 0;
    int mVertexCount = 0;
    void* mData = nullptr;
    std::uint64_t mVersion = NextVersion();
    std::uint64_t* mOwnerVersion = nullptr;
};
