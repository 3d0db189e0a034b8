/*
 * Implements a typed vertex stream held in one zeroed array, with its layout packed into a flag
 * word, and the helpers that fill float streams with a constant. The constructor fixes type,
 * component count and capacity; the destructor and the size queries read the same flags back, so
 * they must agree with how the array was allocated. Version numbers come from one counter shared
 * by all buffers.
 */
#include "core/CVertexBuffer.h"
#include "core/CVertexBufferUtil.h"
#include "core/ZvHot.h"

#include <atomic>
#include <climits>
#include <new>

namespace
{
constexpr unsigned int GL_UNSIGNED_BYTE_TYPE = 0x1401;
constexpr unsigned int GL_SHORT_TYPE = 0x1402;
constexpr unsigned int GL_FLOAT_TYPE = 0x1406;

long long RoundUp4(long long n)
{
    return (n + 3) & ~3LL;
}
std::atomic<std::uint64_t> gVersions{0};
} // namespace

std::uint64_t CVertexBuffer::NextVersion()
{
    // fetch_add returns the value before the increment, so one is added to hand out the new
    // number; LastVersion then reads that same number until the next is drawn.
    return gVersions.fetch_add(1, std::memory_order_relaxed) + 1;
}

ZV_HOT std::uint64_t CVertexBuffer::LastVersion()
{
    return gVersions.load(std::memory_order_relaxed);
}

CVertexBuffer::CVertexBuffer(EDataType type, unsigned char components, bool normalised, int vertexCount,
                             EContentType content)
{
    const bool knownType =
        type == EDataType_UnsignedByte || type == EDataType_Short || type == EDataType_Float;
    const int storedComponents = components <= MAX_COMPONENTS ? components : 0;
    // Type sits in bits 0 to 3, content in bits 4 and 5, and the component count from bit 6 up:
    // three components contribute 3 << 6 = 192. The flags are set before the checks below, so a
    // buffer without storage still reports its layout.
    mFlags = static_cast<unsigned short>(
        (static_cast<unsigned int>(type) & 0xFu) | ((static_cast<unsigned int>(content) & 0x3u) << 4) |
        (static_cast<unsigned int>(storedComponents) << 6) | (normalised ? NormalizedBit : 0u) | EnabledBit);
    if (!knownType || storedComponents == 0 || vertexCount <= 0)
    {
        return;
    }
    const long long elements = static_cast<long long>(vertexCount) * storedComponents;
    // Dividing by 4, the largest element size, keeps the byte size that GetDataSize returns within
    // an int, even after rounding up.
    if (elements > INT_MAX / 4)
    {
        return; // larger than any stream the engine can address
    }
    switch (type)
    {
    case EDataType_UnsignedByte:
        // Byte and short arrays are padded to a multiple of four elements: 3 vertices of 3
        // components make 9 elements, allocated as 12. The trailing parentheses zero them, padding
        // included.
        mData = new (std::nothrow) unsigned char[static_cast<unsigned long>(RoundUp4(elements))]();
        break;
    case EDataType_Short:
        mData = new (std::nothrow) short[static_cast<unsigned long>(RoundUp4(elements))]();
        break;
    case EDataType_Float:
        mData = new (std::nothrow) float[static_cast<unsigned long>(elements)]();
        break;
    }
    if (mData != nullptr)
    {
        // Set only once the allocation succeeded, because the count drives loops that write
        // through the data pointer.
        mVertexCount = vertexCount;
    }
}

CVertexBuffer::~CVertexBuffer()
{
    // The array must be deleted as the type it was created with, since a void pointer does not
    // carry it.
    switch (GetDataType())
    {
    case EDataType_UnsignedByte:
        delete[] static_cast<unsigned char*>(mData);
        break;
    case EDataType_Short:
        delete[] static_cast<short*>(mData);
        break;
    case EDataType_Float:
        delete[] static_cast<float*>(mData);
        break;
    }
}

int CVertexBuffer::GetDataSize() const
{
    const long long elements = GetNumElements();
    // Mirrors the constructor's padding: 15 shorts count as 16 and give 32 bytes, while 15 floats
    // give 60.
    const long long allocated = GetDataType() == EDataType_Float ? elements : RoundUp4(elements);
    return static_cast<int>(allocated * GetElementSize(GetDataType()));
}

void CVertexBuffer::SetEnabled(bool enabled)
{
    mFlags = static_cast<unsigned short>(enabled ? (mFlags | EnabledBit) : (mFlags & ~EnabledBit));
    Touch();
}

unsigned int CVertexBuffer::GetGLType() const
{
    switch (GetDataType())
    {
    case EDataType_UnsignedByte:
        return GL_UNSIGNED_BYTE_TYPE;
    case EDataType_Short:
        return GL_SHORT_TYPE;
    case EDataType_Float:
        return GL_FLOAT_TYPE;
    }
    return 0;
}

int CVertexBuffer::GetElementSize(EDataType type)
{
    switch (type)
    {
    case EDataType_UnsignedByte:
        return 1;
    case EDataType_Short:
        return 2;
    case EDataType_Float:
        return 4;
    }
    return 0;
}

void CVertexBufferUtil::SetData(CVertexBuffer* buffer, float value)
{
    float* data = buffer != nullptr ? buffer->GetFloatData() : nullptr;
    if (data == nullptr)
    {
        return;
    }
    for (int i = 0, n = buffer->GetNumElements(); i < n; ++i)
    {
        data[i] = value;
    }
}

void CVertexBufferUtil::SetData(CVertexBuffer* buffer, const Math::CVector4f& value)
{
    float* data = buffer != nullptr ? buffer->GetFloatData() : nullptr;
    if (data == nullptr)
    {
        return;
    }
    const float values[4] = {value.x, value.y, value.z, value.w};
    const int components = buffer->GetNumComponents();
    // Components past the fourth have no value in the vector and keep what they held; with fewer
    // than four, the vector's last values go unused.
    const int used = components < 4 ? components : 4;
    for (int v = 0, n = buffer->GetVertexCount(); v < n; ++v)
    {
        for (int c = 0; c < used; ++c)
        {
            data[v * components + c] = values[c];
        }
    }
}
