/*
 * Draws random bytes from the kernel and turns them into evenly spread numbers below a bound,
 * reporting failure through the return value.
 */
#include "platform/CPlatformSecureRandom.h"

#include <cerrno>
#include <sys/random.h>

bool CPlatformSecureRandom::Fill(void* bytes, size_t size)
{
    unsigned char* out = static_cast<unsigned char*>(bytes);
    size_t done = 0;
    while (done < size)
    {
        const ssize_t got = ::getrandom(out + done, size - done, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        // One call may deliver fewer bytes than asked for, so the next one continues behind them.
        done += static_cast<size_t>(got);
    }
    return true;
}

bool CPlatformSecureRandom::Uniform(uint32_t bound, uint32_t& out)
{
    if (bound == 0)
        return false;
    // The largest multiple of bound that fits: values at or above it would favour small results.
    const uint64_t range = uint64_t{1} << 32;
    // For bound 62 the remainder is 4, so limit is 4294967292 and the four values from there up
    // are drawn again.
    const uint64_t limit = range - range % bound;
    for (;;)
    {
        uint32_t value = 0;
        if (!Fill(&value, sizeof(value)))
            return false;
        if (value < limit)
        {
            out = value % bound;
            return true;
        }
    }
}
