#pragma once

// Inflation of the packed form of resource files: the unpacked size in ASCII decimal digits, a ':'
// within the first 16 bytes, then one zlib stream (zlib header and Adler-32 trailer) that inflates
// to exactly that many bytes.
class CCompressedDataUtil
{
public:
    // Largest unpacked size accepted; a bigger declared size is treated as damaged data.
    static constexpr unsigned int MAX_UNCOMPRESSED_SIZE = 256u * 1024u * 1024u;

    // Returns a new byte array (array new; the caller owns it) with outLength set to its size, or
    // null with outLength 0 when the header is malformed (no digits, another byte than a digit
    // before the ':', no ':' within 16 bytes, a size above MAX_UNCOMPRESSED_SIZE) or the stream
    // does not inflate cleanly to exactly the declared size.
    static unsigned char* UncompressData(const unsigned char* data, unsigned int length,
                                         unsigned int& outLength);
};
