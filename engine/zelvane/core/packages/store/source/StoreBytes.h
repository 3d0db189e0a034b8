#pragma once

#include <cstdint>

// The 32-bit little-endian word at bytes (four bytes must be there).
inline int32_t ReadLittleEndian32(const unsigned char* bytes)
{
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}
