#pragma once

namespace Http
{
class CCoDecZlib
{
public:
    // Gzip-compresses length bytes (the gzip wrapper, default level) into a new array (array
    // delete, the caller owns it) of outLength bytes. An empty input gives a valid empty gzip
    // stream. False (out null, outLength 0) when zlib fails or memory runs out.
    static bool Compress(unsigned char*& out, unsigned int& outLength, const unsigned char* bytes,
                         unsigned int length);
};
} // namespace Http
