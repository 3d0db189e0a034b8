#include "core/CCrc.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZV_CRC_HAVE_CLMUL 1
#endif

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

#ifdef ZV_CRC_HAVE_CLMUL
// Folding with carry-less multiplies: four 128-bit lanes absorb 64 bytes per step, each lane
// multiplied by x^(512+32) and x^(512-32) mod P (bit-reflected, so the constants are shifted by one),
// then the lanes fold into one, the 128-bit remainder folds to 64 and 32 bits, and a Barrett
// reduction gives the crc. Returns the crc state after the largest multiple of 16 bytes of n (n at
// least 64); the caller finishes the tail with the table.
constexpr long long FOLD_BY_4_LOW = 0x154442bd4LL;  // x^(4*128+32) mod P, reflected
constexpr long long FOLD_BY_4_HIGH = 0x1c6e41596LL; // x^(4*128-32) mod P, reflected
constexpr long long FOLD_BY_1_LOW = 0x1751997d0LL;  // x^(128+32) mod P, reflected
constexpr long long FOLD_BY_1_HIGH = 0x0ccaa009eLL; // x^(128-32) mod P, reflected
constexpr long long FOLD_64_TO_32 = 0x163cd6124LL;  // x^64 mod P, reflected
constexpr long long POLY = 0x1db710641LL;           // P, reflected
constexpr long long BARRETT_MU = 0x1f7011641LL;     // floor(x^64 / P), reflected

__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i lane, __m128i k, __m128i next)
{
    __m128i low = _mm_clmulepi64_si128(lane, k, 0x00);
    __m128i high = _mm_clmulepi64_si128(lane, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse4.1"))) unsigned int CrcClmul(unsigned int c, const unsigned char*& p,
                                                               unsigned int& n)
{
    auto load = [](const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x1 = load(p + 16);
    __m128i x2 = load(p + 32);
    __m128i x3 = load(p + 48);
    p += 64;
    n -= 64;

    const __m128i k4 = _mm_set_epi64x(FOLD_BY_4_HIGH, FOLD_BY_4_LOW);
    while (n >= 64)
    {
        x0 = Fold(x0, k4, load(p));
        x1 = Fold(x1, k4, load(p + 16));
        x2 = Fold(x2, k4, load(p + 32));
        x3 = Fold(x3, k4, load(p + 48));
        p += 64;
        n -= 64;
    }

    const __m128i k1 = _mm_set_epi64x(FOLD_BY_1_HIGH, FOLD_BY_1_LOW);
    x0 = Fold(x0, k1, x1);
    x0 = Fold(x0, k1, x2);
    x0 = Fold(x0, k1, x3);
    while (n >= 16)
    {
        x0 = Fold(x0, k1, load(p));
        p += 16;
        n -= 16;
    }

    // 128 -> 96 bits: the low half times x^(128-32), plus the high half.
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
    __m128i x = _mm_xor_si128(_mm_clmulepi64_si128(x0, k1, 0x10), _mm_srli_si128(x0, 8));
    // 96 -> 64 bits.
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, mask32), _mm_set_epi64x(0, FOLD_64_TO_32), 0x00),
                      _mm_srli_si128(x, 4));
    // Barrett reduction to 32 bits.
    const __m128i barrett = _mm_set_epi64x(BARRETT_MU, POLY);
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, mask32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), barrett, 0x00);
    return static_cast<unsigned int>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

bool CpuHasClmul()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return has;
}
#endif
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

#ifdef ZV_CRC_HAVE_CLMUL
    if (n >= 64 && CpuHasClmul())
    {
        c = CrcClmul(c, p, n);
    }
#endif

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
