#include "core/CCompressedDataUtil.h"

#include <zlib.h>

namespace
{
// The ':' that ends the size must lie within this many leading bytes.
constexpr unsigned int HEADER_SCAN_LENGTH = 16;

// Deflate never packs more than 258 bytes into fewer than 2 bits, so no stream of n bytes can
// inflate to more than about 1032 x n bytes. Larger declared sizes are rejected before allocating.
constexpr unsigned long long MAX_DEFLATE_RATIO = 1040;

// Parses the decimal size in front of the ':'; sets bodyOffset to the byte after it.
bool ParseHeader(const unsigned char* data, unsigned int length, unsigned int& size, unsigned int& bodyOffset)
{
    unsigned long long value = 0;
    unsigned int scan = length < HEADER_SCAN_LENGTH ? length : HEADER_SCAN_LENGTH;
    for (unsigned int i = 0; i < scan; ++i)
    {
        unsigned char c = data[i];
        if (c == ':')
        {
            if (i == 0)
            {
                return false; // no digits at all
            }
            size = static_cast<unsigned int>(value);
            bodyOffset = i + 1;
            return true;
        }
        if (c < '0' || c > '9')
        {
            return false; // signs, spaces and everything else make the header invalid
        }
        value = value * 10 + (c - '0');
        if (value > CCompressedDataUtil::MAX_UNCOMPRESSED_SIZE)
        {
            return false; // also stops the accumulator from ever overflowing
        }
    }
    return false;
}
} // namespace

unsigned char* CCompressedDataUtil::UncompressData(const unsigned char* data, unsigned int length,
                                                   unsigned int& outLength)
{
    outLength = 0;
    if (data == nullptr)
    {
        return nullptr;
    }

    unsigned int size = 0;
    unsigned int bodyOffset = 0;
    if (!ParseHeader(data, length, size, bodyOffset))
    {
        return nullptr;
    }
    unsigned int bodyLength = length - bodyOffset;
    if (size > bodyLength * MAX_DEFLATE_RATIO + 64)
    {
        return nullptr;
    }

    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
    {
        return nullptr;
    }

    // One byte more than declared, so that a stream holding more data than its header says cannot
    // end exactly at the buffer's end and pass unnoticed.
    unsigned char* buffer = new unsigned char[size + 1u];
    stream.next_in = const_cast<Bytef*>(data + bodyOffset);
    stream.avail_in = bodyLength;
    stream.next_out = buffer;
    stream.avail_out = size + 1u;
    int result = inflate(&stream, Z_FINISH);
    unsigned long produced = stream.total_out;
    inflateEnd(&stream);

    if (result != Z_STREAM_END || produced != size)
    {
        delete[] buffer;
        return nullptr;
    }
    outLength = size;
    return buffer;
}
