#pragma once

#include "core/CUtf8StringHelper.h"

namespace Utf8Internal
{
inline bool IsLeadByte(unsigned char c)
{
    return c < 0x80 || c >= 0xC0;
}

// Decodes one character at text. Each continuation byte is checked to be non-zero before the
// next one is read, so a sequence cut short by the terminator never reads past it; such a
// sequence, an invalid lead byte and the end of the text all give {0, 1}.
inline CUtf8StringHelper::SCharCode Decode(const char* text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    const unsigned int a = s[0];
    if (a < 0x80)
    {
        return {a, 1};
    }
    int length;
    unsigned int code;
    if (a >= 0xC0 && a <= 0xDF)
    {
        length = 2;
        code = a & 0x1F;
    }
    else if (a >= 0xE0 && a <= 0xEF)
    {
        length = 3;
        code = a & 0x0F;
    }
    else if (a >= 0xF0 && a <= 0xF7)
    {
        length = 4;
        code = a & 0x07;
    }
    else
    {
        return {0, 1};
    }
    for (int i = 1; i < length; ++i)
    {
        if (s[i] == 0)
        {
            return {0, 1};
        }
        code = (code << 6) | (s[i] & 0x3Fu);
    }
    return {code, length};
}
} // namespace Utf8Internal
