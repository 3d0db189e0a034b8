#pragma once

#include <cstddef>
#include <cstdint>

// Random bytes from the kernel's cryptographically secure generator (getrandom). Thread-safe.
class CPlatformSecureRandom
{
public:
    // Fills size bytes; false when the kernel gave none (the bytes are then unspecified).
    static bool Fill(void* bytes, size_t size);
    // A number drawn uniformly from [0, bound) by rejection sampling; false when bound is 0 or the
    // kernel gave no bytes.
    static bool Uniform(uint32_t bound, uint32_t& out);
};
