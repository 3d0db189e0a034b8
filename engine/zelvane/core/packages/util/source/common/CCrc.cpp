#include "core/CCrc.h"

unsigned int CCrc::crc32_table[256];
unsigned int CCrc::sSliceTables[CCrc::SLICES - 1][256];
bool CCrc::mInitialized = false;

namespace
{
constexpr unsigned int REFLECTED_POLYNOMIAL = 0xEDB88320u;

inline unsigned int LoadLe32(const unsigned char* p)
{
    return static_cast<unsigned int>(p[0]) | (static_cast<unsigned int>(p[1]) << 8) |
           (static_cast<unsigned int>(p[2]) << 16) | (static_cast<unsigned int>(p[3]) << 24);
}
} // namespace

void CCrc::InitTable()
{
    // Dividing the reflected byte MSB-first by 0x04C11DB7 and reflecting the remainder is the same
    // as dividing the byte LSB-first by the reflected polynomial.
    for (unsigned int i = 0; i < 256; ++i)
    {
        unsigned int c = i;
        for (int bit = 0; bit < 8; ++bit)
        {
            c = (c & 1) ? (c >> 1) ^ REFLECTED_POLYNOMIAL : c >> 1;
        }
        crc32_table[i] = c;
    }
    // Table k advances a byte that still has k more zero bytes to pass through.
    for (unsigned int i = 0; i < 256; ++i)
    {
        unsigned int c = crc32_table[i];
        for (int k = 0; k < SLICES - 1; ++k)
        {
            c = crc32_table[c & 0xFF] ^ (c >> 8);
            sSliceTables[k][i] = c;
        }
    }
    mInitialized = true;
}

int CCrc::GetCrc(const char* data, int length)
{
    return GetCrc(data, length, 0);
}

int CCrc::GetCrc(const char* data, int length, int crc)
{
    if (length <= 0 || data == nullptr)
    {
        return crc;
    }
    if (!mInitialized)
    {
        InitTable();
    }

    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    unsigned int c = ~static_cast<unsigned int>(crc);
    unsigned int n = static_cast<unsigned int>(length);
    const unsigned int(&t)[SLICES - 1][256] = sSliceTables;

    // Sixteen bytes per step: the first four are folded into the crc, the other twelve looked up
    // alone, each in the table for the number of bytes still behind it.
    while (n >= SLICES)
    {
        unsigned int w0 = c ^ LoadLe32(p);
        unsigned int w1 = LoadLe32(p + 4);
        unsigned int w2 = LoadLe32(p + 8);
        unsigned int w3 = LoadLe32(p + 12);
        c = t[14][w0 & 0xFF] ^ t[13][(w0 >> 8) & 0xFF] ^ t[12][(w0 >> 16) & 0xFF] ^ t[11][w0 >> 24] ^
            t[10][w1 & 0xFF] ^ t[9][(w1 >> 8) & 0xFF] ^ t[8][(w1 >> 16) & 0xFF] ^ t[7][w1 >> 24] ^
            t[6][w2 & 0xFF] ^ t[5][(w2 >> 8) & 0xFF] ^ t[4][(w2 >> 16) & 0xFF] ^ t[3][w2 >> 24] ^
            t[2][w3 & 0xFF] ^ t[1][(w3 >> 8) & 0xFF] ^ t[0][(w3 >> 16) & 0xFF] ^ crc32_table[w3 >> 24];
        p += SLICES;
        n -= SLICES;
    }
    while (n-- > 0)
    {
        c = crc32_table[(c ^ *p++) & 0xFF] ^ (c >> 8);
    }
    return static_cast<int>(~c);
}
