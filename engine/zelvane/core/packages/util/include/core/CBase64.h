#pragma once

// Decoding of Base64 text in the standard alphabet of RFC 4648.
class CBase64
{
public:
    // Decodes at most count characters of text (stopping early at a zero byte) into out, followed
    // by a terminating zero; never writes more than outSize bytes in all. Groups of four characters
    // are decoded; line breaks between groups are skipped. '=' padding in the third and fourth
    // place, or the end of the text inside a group, ends decoding after the bytes that group still
    // fully defines. Returns the number of bytes decoded (without the zero), or -1 with out empty
    // when the text holds a character outside the alphabet (misplaced padding included).
    static int Decode(char* out, int outSize, const char* text, int count);

    static const char mTable[65];
};
