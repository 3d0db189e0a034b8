/*
 * Counts, finds and decodes the characters of a zero-terminated UTF-8 text by walking its bytes.
 * Characters are counted by their lead bytes, so finding an index costs a scan from the start.
 */
#include "core/CUtf8StringHelper.h"

#include "Utf8Decode.h"

int CUtf8StringHelper::CountNumCharacters(const char* text)
{
    if (text == nullptr)
    {
        return 0;
    }
    int count = 0;
    for (const auto* s = reinterpret_cast<const unsigned char*>(text); *s != 0; ++s)
    {
        count += Utf8Internal::IsLeadByte(*s) ? 1 : 0;
    }
    return count;
}

int CUtf8StringHelper::GetCharPosition(const char* text, int index)
{
    if (text == nullptr || index < 0)
    {
        return -1;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (int position = 0; s[position] != 0; ++position)
    {
        // index drops only at lead bytes, since && skips the decrement elsewhere. For the bytes C3
        // A9 61, index 1 passes C3 and A9 and gives position 2.
        if (Utf8Internal::IsLeadByte(s[position]) && index-- == 0)
        {
            return position;
        }
    }
    return -1;
}

CUtf8StringHelper::SCharCode CUtf8StringHelper::GetCharCode(const char* text)
{
    if (text == nullptr)
    {
        return {0, 1};
    }
    return Utf8Internal::Decode(text);
}

CUtf8StringHelper::SCharCode CUtf8StringHelper::GetCharCode(const char* text, int index)
{
    const int position = GetCharPosition(text, index);
    if (position < 0)
    {
        return {0, 1};
    }
    return Utf8Internal::Decode(text + position);
}

int CUtf8StringHelper::DecodeForDisplay(const char* text, unsigned int* out, int capacity)
{
    if (text == nullptr || out == nullptr)
    {
        return 0;
    }
    int count = 0;
    while (*text != 0 && count < capacity)
    {
        const SCharCode c = Utf8Internal::Decode(text);
        // A code of 0 before the terminator is shown as U+FFFD and skips one byte, so the loop
        // keeps advancing.
        out[count++] = c.first != 0 ? c.first : 0xFFFDu;
        text += c.first != 0 && c.second > 0 ? c.second : 1;
    }
    return count;
}
