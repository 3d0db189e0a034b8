#pragma once

// The CRC-32 of zlib and ISO-HDLC: reflected polynomial 0x04C11DB7 (0xEDB88320 reflected), initial
// value 0xFFFFFFFF, final XOR 0xFFFFFFFF. The crc of "123456789" is 0xCBF43926.
class CCrc
{
public:
    // Fills the lookup tables; the GetCrc functions call it on first use.
    static void InitTable();

    // CRC-32 of length bytes; 0 for a length of 0 or less.
    static int GetCrc(const char* data, int length);

    // Continues crc over length more bytes, so chained calls over consecutive pieces, starting from
    // 0, give the CRC of the whole; a length of 0 or less returns crc unchanged.
    static int GetCrc(const char* data, int length, int crc);

    // crc32_table is the standard byte table (entry 1 is 0x77073096). The further tables let the
    // loop fold in SLICES bytes per step with the same result.
    static unsigned int crc32_table[256];
    static bool mInitialized;

private:
    static constexpr int SLICES = 16;
    static unsigned int sSliceTables[SLICES - 1][256];
};
