#pragma once

// UTF-8 decoding of NUL-terminated text. Characters are counted by their lead bytes (bytes that
// are not continuation bytes 0x80-0xBF).
class CUtf8StringHelper
{
public:
    // A decoded character: the code point and the number of bytes it takes.
    struct SCharCode
    {
        unsigned int first;
        int second;

        bool operator==(const SCharCode&) const = default;
    };

    // Number of bytes that are not continuation bytes (0 for null).
    static int CountNumCharacters(const char* text);

    // Byte offset of the character with the given index, -1 when the text has fewer characters.
    static int GetCharPosition(const char* text, int index);

    // Decodes the character at the start of text: {code, byte length}. The end of the text, an
    // invalid lead byte or a sequence cut short by the end of the text give {0, 1}.
    static SCharCode GetCharCode(const char* text);

    // The same for the character with the given index; {0, 1} when the text has fewer characters.
    static SCharCode GetCharCode(const char* text, int index);
    // Decodes text for display into at most capacity code points and returns how many were
    // written: a byte that starts no valid sequence becomes U+FFFD (and decoding goes on after
    // it); the rest of a text longer than capacity is left out. Null text gives 0.
    static int DecodeForDisplay(const char* text, unsigned int* out, int capacity);
};
