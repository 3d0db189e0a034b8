#pragma once

// The MD5 message digest (RFC 1321) of a byte buffer, and lower-case hex text of bytes.
class MD5
{
public:
    static constexpr unsigned int DIGEST_SIZE = 16;
    static const char HEX_CHARS[17]; // "0123456789abcdef"

    // Writes the 16-byte digest of length bytes of data into digest.
    static void GenerateMD5MessageDigest(const unsigned char* data, unsigned int length,
                                         unsigned char* digest);

    // Two lower-case hex digits per byte, high nibble first, then a terminating zero; out must hold
    // 2 x length + 1 bytes.
    static void ToHex(const unsigned char* data, unsigned int length, char* out);

private:
    struct SState
    {
        unsigned int a, b, c, d;
    };

    // Builds the final one or two blocks: the tail of the data, 0x80, zeros, the bit length.
    static unsigned int padBuffer(const unsigned char* tail, unsigned int tailLength,
                                  unsigned long long totalLength, unsigned char* blocks);
    static void md5Update(SState& state, const unsigned char* block);
    static void md5UpdateRound1(SState& s, const unsigned int* x);
    static void md5UpdateRound2(SState& s, const unsigned int* x);
    static void md5UpdateRound3(SState& s, const unsigned int* x);
    static void md5UpdateRound4(SState& s, const unsigned int* x);
};
