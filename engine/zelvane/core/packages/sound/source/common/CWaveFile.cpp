#include "core/CWaveFile.h"

#include "core/ZvStdLib.h"

namespace
{
unsigned int ReadU32(const unsigned char* bytes)
{
    return static_cast<unsigned int>(bytes[0]) | (static_cast<unsigned int>(bytes[1]) << 8) |
           (static_cast<unsigned int>(bytes[2]) << 16) | (static_cast<unsigned int>(bytes[3]) << 24);
}

int ReadU16(const unsigned char* bytes)
{
    return static_cast<int>(bytes[0]) | (static_cast<int>(bytes[1]) << 8);
}

constexpr unsigned int kChunkHeader = 8;
constexpr unsigned int kFirstChunk = 12;
constexpr unsigned int kFormatSize = 16; // up to and including the bits per sample
} // namespace

bool CWaveFile::Read(const unsigned char* image, unsigned int size)
{
    if (image == nullptr || size < kFirstChunk || zvMemCmp(image, "RIFF", 4) != 0)
    {
        return false;
    }
    const unsigned int riffSize = ReadU32(image + 4);
    // Chunks are scanned while their offset is below the RIFF size, and only while the chunk with
    // its header lies inside the image.
    unsigned long long offset = kFirstChunk;
    while (offset < riffSize && offset + kChunkHeader <= size)
    {
        const unsigned char* chunk = image + offset;
        const unsigned int chunkSize = ReadU32(chunk + 4);
        const unsigned long long dataOffset = offset + kChunkHeader;
        if (dataOffset + chunkSize > size)
        {
            break; // truncated: the chunk claims more bytes than the image holds
        }
        const unsigned char* data = image + dataOffset;
        if (zvMemCmp(chunk, "fmt ", 4) == 0 && chunkSize >= kFormatSize)
        {
            mChannels = ReadU16(data + 2);
            mSampleRate = static_cast<int>(ReadU32(data + 4) & 0x7FFFFFFFu);
            mBitsPerSample = ReadU16(data + 14);
        }
        else if (zvMemCmp(chunk, "data", 4) == 0)
        {
            mData = data;
            mDataSize = chunkSize;
        }
        offset = dataOffset + chunkSize;
    }
    return true;
}

double CWaveFile::GetLength() const
{
    if (mBitsPerSample <= 0 || mSampleRate <= 0 || mChannels <= 0)
    {
        return -1.0;
    }
    return static_cast<double>(mDataSize) * 8.0 / mBitsPerSample / mSampleRate / mChannels;
}
