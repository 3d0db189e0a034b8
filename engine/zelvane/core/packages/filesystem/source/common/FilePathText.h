#pragma once

#include "core/ZvStdLib.h"

// Bounded path text shared by the locators.
namespace FilePathText
{
// Writes a followed by b into out when both fit with the terminating zero; otherwise leaves out
// untouched and returns false.
inline bool Join(char* out, unsigned long outSize, const char* a, unsigned long aLength, const char* b,
                 unsigned long bLength)
{
    if (out == nullptr || aLength >= outSize || bLength >= outSize - aLength)
    {
        return false;
    }
    zvMemCpy(out, a, aLength);
    zvMemCpy(out + aLength, b, bLength);
    out[aLength + bLength] = 0;
    return true;
}

inline unsigned long Length(const char* text)
{
    return static_cast<unsigned long>(zvStrLen(text));
}

// The fallback answer of a failed lookup: the name itself when it fits, else an empty text.
inline void WriteFallback(const char* name, char* out, unsigned long outSize)
{
    if (out == nullptr || outSize == 0)
    {
        return;
    }
    if (name == nullptr || !Join(out, outSize, name, Length(name), "", 0))
    {
        out[0] = 0;
    }
}

// Whether text ends with ending and is longer than it.
inline bool EndsWithShorter(const char* text, unsigned long textLength, const char* ending,
                            unsigned long endingLength)
{
    return endingLength < textLength && zvMemCmp(text + textLength - endingLength, ending, endingLength) == 0;
}
} // namespace FilePathText
