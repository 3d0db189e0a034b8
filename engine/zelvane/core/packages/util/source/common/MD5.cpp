/*
 * Computes the MD5 digest of a byte buffer and writes bytes as lower-case hex.
 * GenerateMD5MessageDigest feeds 64-byte blocks to md5Update, first those lying whole in the data
 * and then the one or two that padBuffer builds from the rest. Each block goes through the four
 * rounds in order, and its result is added to the running state, so blocks must be handled in
 * sequence. Nothing is kept between calls.
 */
#include "core/MD5.h"

#include "core/ZvStdLib.h"

const char MD5::HEX_CHARS[17] = "0123456789abcdef";

namespace
{
constexpr unsigned int BLOCK_SIZE = 64;

inline unsigned int RotateLeft(unsigned int x, int n)
{
    // n must lie between 1 and 31, as a shift by 32 is undefined; the steps use 4 to 23. Rotating
    // 0x80000001 by 4 gives 0x10 | 0x8 = 0x18.
    return (x << n) | (x >> (32 - n));
}

// Takes y's bit where x has a 1 and z's bit where it has a 0: F(0xF0, 0xAA, 0x55) is 0xA5.
inline unsigned int F(unsigned int x, unsigned int y, unsigned int z)
{
    return z ^ (x & (y ^ z)); // (x & y) | (~x & z) with one operation less
}
inline unsigned int G(unsigned int x, unsigned int y, unsigned int z)
{
    return (x & z) + (y & ~z); // (x & z) | (y & ~z): the two parts never share a bit
}
inline unsigned int H(unsigned int x, unsigned int y, unsigned int z)
{
    return x ^ y ^ z;
}
inline unsigned int I(unsigned int x, unsigned int y, unsigned int z)
{
    // Where z has a 1 the result is x ^ y, where it has a 0 it is ~y.
    return y ^ (x | ~z);
}

// Building the word from single bytes works on any byte order and alignment, so a block may start
// at any address. The bytes 01 02 03 04 give 0x04030201.
inline unsigned int LoadLe32(const unsigned char* p)
{
    return static_cast<unsigned int>(p[0]) | (static_cast<unsigned int>(p[1]) << 8) |
           (static_cast<unsigned int>(p[2]) << 16) | (static_cast<unsigned int>(p[3]) << 24);
}

inline void StoreLe32(unsigned int v, unsigned char* p)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}
} // namespace

// One step of a round: a = b + ((a + f(b, c, d) + x[k] + t) <<< s).
// The message word and the constant are added first: they do not depend on the previous step.
#define MD5_STEP(f, a, b, c, d, xk, s, t)                                                                    \
    a += (xk) + (t);                                                                                         \
    a += f(b, c, d);                                                                                         \
    a = RotateLeft(a, s) + b

void MD5::md5UpdateRound1(SState& st, const unsigned int* x)
{
    unsigned int a = st.a, b = st.b, c = st.c, d = st.d;
    // The argument names shift by one place from step to step instead of the values being moved.
    // After four steps each name is back in its place, so the 16 steps end with a, b, c and d in
    // order.
    MD5_STEP(F, a, b, c, d, x[0], 7, 0xd76aa478);
    MD5_STEP(F, d, a, b, c, x[1], 12, 0xe8c7b756);
    MD5_STEP(F, c, d, a, b, x[2], 17, 0x242070db);
    MD5_STEP(F, b, c, d, a, x[3], 22, 0xc1bdceee);
    MD5_STEP(F, a, b, c, d, x[4], 7, 0xf57c0faf);
    MD5_STEP(F, d, a, b, c, x[5], 12, 0x4787c62a);
    MD5_STEP(F, c, d, a, b, x[6], 17, 0xa8304613);
    MD5_STEP(F, b, c, d, a, x[7], 22, 0xfd469501);
    MD5_STEP(F, a, b, c, d, x[8], 7, 0x698098d8);
    MD5_STEP(F, d, a, b, c, x[9], 12, 0x8b44f7af);
    MD5_STEP(F, c, d, a, b, x[10], 17, 0xffff5bb1);
    MD5_STEP(F, b, c, d, a, x[11], 22, 0x895cd7be);
    MD5_STEP(F, a, b, c, d, x[12], 7, 0x6b901122);
    MD5_STEP(F, d, a, b, c, x[13], 12, 0xfd987193);
    MD5_STEP(F, c, d, a, b, x[14], 17, 0xa679438e);
    MD5_STEP(F, b, c, d, a, x[15], 22, 0x49b40821);
    st = {a, b, c, d};
}

void MD5::md5UpdateRound2(SState& st, const unsigned int* x)
{
    unsigned int a = st.a, b = st.b, c = st.c, d = st.d;
    // The word index starts at 1 and grows by 5 modulo 16, so each word is used once: 1, 6, 11, 0
    // and so on.
    MD5_STEP(G, a, b, c, d, x[1], 5, 0xf61e2562);
    MD5_STEP(G, d, a, b, c, x[6], 9, 0xc040b340);
    MD5_STEP(G, c, d, a, b, x[11], 14, 0x265e5a51);
    MD5_STEP(G, b, c, d, a, x[0], 20, 0xe9b6c7aa);
    MD5_STEP(G, a, b, c, d, x[5], 5, 0xd62f105d);
    MD5_STEP(G, d, a, b, c, x[10], 9, 0x02441453);
    MD5_STEP(G, c, d, a, b, x[15], 14, 0xd8a1e681);
    MD5_STEP(G, b, c, d, a, x[4], 20, 0xe7d3fbc8);
    MD5_STEP(G, a, b, c, d, x[9], 5, 0x21e1cde6);
    MD5_STEP(G, d, a, b, c, x[14], 9, 0xc33707d6);
    MD5_STEP(G, c, d, a, b, x[3], 14, 0xf4d50d87);
    MD5_STEP(G, b, c, d, a, x[8], 20, 0x455a14ed);
    MD5_STEP(G, a, b, c, d, x[13], 5, 0xa9e3e905);
    MD5_STEP(G, d, a, b, c, x[2], 9, 0xfcefa3f8);
    MD5_STEP(G, c, d, a, b, x[7], 14, 0x676f02d9);
    MD5_STEP(G, b, c, d, a, x[12], 20, 0x8d2a4c8a);
    st = {a, b, c, d};
}

void MD5::md5UpdateRound3(SState& st, const unsigned int* x)
{
    unsigned int a = st.a, b = st.b, c = st.c, d = st.d;
    // Here the word index starts at 5 and grows by 3 modulo 16: 5, 8, 11, 14, 1.
    MD5_STEP(H, a, b, c, d, x[5], 4, 0xfffa3942);
    MD5_STEP(H, d, a, b, c, x[8], 11, 0x8771f681);
    MD5_STEP(H, c, d, a, b, x[11], 16, 0x6d9d6122);
    MD5_STEP(H, b, c, d, a, x[14], 23, 0xfde5380c);
    MD5_STEP(H, a, b, c, d, x[1], 4, 0xa4beea44);
    MD5_STEP(H, d, a, b, c, x[4], 11, 0x4bdecfa9);
    MD5_STEP(H, c, d, a, b, x[7], 16, 0xf6bb4b60);
    MD5_STEP(H, b, c, d, a, x[10], 23, 0xbebfbc70);
    MD5_STEP(H, a, b, c, d, x[13], 4, 0x289b7ec6);
    MD5_STEP(H, d, a, b, c, x[0], 11, 0xeaa127fa);
    MD5_STEP(H, c, d, a, b, x[3], 16, 0xd4ef3085);
    MD5_STEP(H, b, c, d, a, x[6], 23, 0x04881d05);
    MD5_STEP(H, a, b, c, d, x[9], 4, 0xd9d4d039);
    MD5_STEP(H, d, a, b, c, x[12], 11, 0xe6db99e5);
    MD5_STEP(H, c, d, a, b, x[15], 16, 0x1fa27cf8);
    MD5_STEP(H, b, c, d, a, x[2], 23, 0xc4ac5665);
    st = {a, b, c, d};
}

void MD5::md5UpdateRound4(SState& st, const unsigned int* x)
{
    unsigned int a = st.a, b = st.b, c = st.c, d = st.d;
    // Here the word index starts at 0 and grows by 7 modulo 16: 0, 7, 14, 5.
    MD5_STEP(I, a, b, c, d, x[0], 6, 0xf4292244);
    MD5_STEP(I, d, a, b, c, x[7], 10, 0x432aff97);
    MD5_STEP(I, c, d, a, b, x[14], 15, 0xab9423a7);
    MD5_STEP(I, b, c, d, a, x[5], 21, 0xfc93a039);
    MD5_STEP(I, a, b, c, d, x[12], 6, 0x655b59c3);
    MD5_STEP(I, d, a, b, c, x[3], 10, 0x8f0ccc92);
    MD5_STEP(I, c, d, a, b, x[10], 15, 0xffeff47d);
    MD5_STEP(I, b, c, d, a, x[1], 21, 0x85845dd1);
    MD5_STEP(I, a, b, c, d, x[8], 6, 0x6fa87e4f);
    MD5_STEP(I, d, a, b, c, x[15], 10, 0xfe2ce6e0);
    MD5_STEP(I, c, d, a, b, x[6], 15, 0xa3014314);
    MD5_STEP(I, b, c, d, a, x[13], 21, 0x4e0811a1);
    MD5_STEP(I, a, b, c, d, x[4], 6, 0xf7537e82);
    MD5_STEP(I, d, a, b, c, x[11], 10, 0xbd3af235);
    MD5_STEP(I, c, d, a, b, x[2], 15, 0x2ad7d2bb);
    MD5_STEP(I, b, c, d, a, x[9], 21, 0xeb86d391);
    st = {a, b, c, d};
}

#undef MD5_STEP

void MD5::md5Update(SState& state, const unsigned char* block)
{
    unsigned int x[16];
    for (int i = 0; i < 16; ++i)
    {
        x[i] = LoadLe32(block + 4 * i);
    }
    // The rounds work on a copy because the state from before the block is added to their result
    // below.
    SState s = state;
    md5UpdateRound1(s, x);
    md5UpdateRound2(s, x);
    md5UpdateRound3(s, x);
    md5UpdateRound4(s, x);
    // Unsigned addition wraps modulo 2^32, which the algorithm relies on.
    state.a += s.a;
    state.b += s.b;
    state.c += s.c;
    state.d += s.d;
}

// Builds the closing block or blocks and returns their size, 64 or 128, so blocks must have room
// for 128 bytes. tailLength must be below 64. For a 3-byte message the 0x80 goes to byte 3, zeros
// fill bytes 4 to 55 and the bit length 24 starts at byte 56.
unsigned int MD5::padBuffer(const unsigned char* tail, unsigned int tailLength,
                            unsigned long long totalLength, unsigned char* blocks)
{
    // The 0x80 byte and the 8 length bytes must fit: a tail of 56 bytes or more needs a second block.
    unsigned int size = tailLength < BLOCK_SIZE - 8 ? BLOCK_SIZE : 2 * BLOCK_SIZE;
    zvMemCpy(blocks, tail, tailLength);
    blocks[tailLength] = 0x80;
    // With a tail of 55 bytes the fill is 64 - 55 - 1 - 8 = 0 bytes; with 56 it is 128 - 56 - 1 -
    // 8 = 63.
    zvMemSet(blocks + tailLength + 1, 0, size - tailLength - 1 - 8);
    // The message length in bits, 64 bits little-endian, so every unsigned 32-bit length is exact.
    unsigned long long bits = totalLength * 8;
    // The low half goes first, at byte 56 of the last block, and the high half follows at byte 60.
    StoreLe32(static_cast<unsigned int>(bits), blocks + size - 8);
    StoreLe32(static_cast<unsigned int>(bits >> 32), blocks + size - 4);
    return size;
}

// digest must have room for 16 bytes. An empty message still goes through one block, made of
// padding alone.
void MD5::GenerateMD5MessageDigest(const unsigned char* data, unsigned int length, unsigned char* digest)
{
    SState state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

    // Whole blocks are read in place; only the tail is copied into the padding buffer.
    unsigned int whole = length - length % BLOCK_SIZE;
    // For 150 bytes whole is 128: two blocks are read here, and the remaining 22 bytes go to
    // padBuffer.
    for (unsigned int offset = 0; offset < whole; offset += BLOCK_SIZE)
    {
        md5Update(state, data + offset);
    }
    unsigned char last[2 * BLOCK_SIZE];
    unsigned int lastSize = padBuffer(data + whole, length - whole, length, last);
    for (unsigned int offset = 0; offset < lastSize; offset += BLOCK_SIZE)
    {
        md5Update(state, last + offset);
    }

    // The words are stored low byte first, like the input, so the digest bytes are the same on any
    // machine.
    StoreLe32(state.a, digest);
    StoreLe32(state.b, digest + 4);
    StoreLe32(state.c, digest + 8);
    StoreLe32(state.d, digest + 12);
}

// out needs 2 * length + 1 bytes, so 33 for a 16-byte digest. The high half of a byte comes first:
// 0x4F is written as 4f.
void MD5::ToHex(const unsigned char* data, unsigned int length, char* out)
{
    for (unsigned int i = 0; i < length; ++i)
    {
        out[2 * i] = HEX_CHARS[data[i] >> 4];
        out[2 * i + 1] = HEX_CHARS[data[i] & 0x0F];
    }
    out[2 * length] = 0;
}
