#include "core/CUuid.h"

#include "core/ZvStdLib.h"

#include <chrono>
#include <random>
#include <sys/random.h>

namespace
{
// 16 bytes from the kernel's random source; falls back to a time-seeded generator only when the
// kernel refuses (it never does on a running system, but the id must still be produced).
void FillRandom(unsigned char* bytes, unsigned int count)
{
    unsigned int done = 0;
    while (done < count)
    {
        ssize_t got = getrandom(bytes + done, count - done, 0);
        if (got <= 0)
        {
            break;
        }
        done += static_cast<unsigned int>(got);
    }
    if (done < count)
    {
        std::random_device device;
        std::mt19937 generator(device() ^ static_cast<unsigned int>(
                                              std::chrono::steady_clock::now().time_since_epoch().count()));
        for (; done < count; ++done)
        {
            bytes[done] = static_cast<unsigned char>(generator());
        }
    }
}
} // namespace

int CUuid::GetUuid(char* out, int size)
{
    if (out == nullptr || size <= 0)
    {
        return 0;
    }
    unsigned char bytes[16];
    FillRandom(bytes, sizeof(bytes));
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // variant 1 (RFC 4122)

    // Upper-case hex digits, as the platform's UUID text has them.
    static const char digits[] = "0123456789ABCDEF";
    char text[TEXT_LENGTH + 1];
    int pos = 0;
    for (int i = 0; i < 16; ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
        {
            text[pos++] = '-';
        }
        text[pos++] = digits[bytes[i] >> 4];
        text[pos++] = digits[bytes[i] & 0x0F];
    }
    text[pos] = 0;

    int length = size - 1 < TEXT_LENGTH ? size - 1 : TEXT_LENGTH;
    zvMemCpy(out, text, static_cast<unsigned long>(length));
    out[length] = 0;
    return length;
}
