#pragma once

// Decoding of Base64 text in the standard alphabet of RFC 4648.
class CBase64
{
public:
    // Decodes at most count characters of text (stopping early at a zero byte) into out, followed
    // by a terminating zero; never writes more than outSize bytes in all. Groups of four characters
    // are decoded; line breaks between groups are skipped. '=' padding or any character outside the
    // alphabet in the second to fourth place of a group ends decoding after the bytes that group
    // still fully defines. Returns the number of bytes decoded (without the zero).
    static int Decode(char* out, int outSize, const char* text, int count);

    static const char mTable[65];
};
