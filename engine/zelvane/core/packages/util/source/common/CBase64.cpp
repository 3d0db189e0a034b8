#include "core/CBase64.h"

const char CBase64::mTable[65] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

namespace
{
// The alphabet index of c, or -1 for a character outside it.
inline int Lookup(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9')
    {
        return c - '0' + 52;
    }
    if (c == '+')
    {
        return 62;
    }
    if (c == '/')
    {
        return 63;
    }
    return -1;
}
} // namespace

int CBase64::Decode(char* out, int outSize, const char* text, int count)
{
    if (out == nullptr || outSize <= 0)
    {
        return 0;
    }
    // What stands in each place of a group besides an alphabet index.
    constexpr int kMissing = -1; // past the count or at a zero byte: the text ends inside the group
    constexpr int kPadding = -2; // '='
    constexpr int kForeign = -3; // any other character outside the alphabet
    int written = 0;
    int capacity = outSize - 1; // room for the terminating zero
    int pos = 0;
    while (text != nullptr && pos < count && text[pos] != 0)
    {
        int v[4];
        bool ended = false;
        for (int i = 0; i < 4; ++i)
        {
            ended = ended || pos + i >= count || text[pos + i] == 0;
            const int index = ended ? kMissing : Lookup(text[pos + i]);
            v[i] = index >= 0 || ended ? index : (text[pos + i] == '=' ? kPadding : kForeign);
        }
        // Padding fills only the third and fourth places, up to the end of the group; anything
        // else outside the alphabet would decode to garbage bytes, so the whole decode fails.
        const bool bad = v[0] < 0 || v[1] == kPadding || v[1] == kForeign || v[2] == kForeign ||
                         v[3] == kForeign || (v[2] == kPadding && v[3] >= 0);
        if (bad)
        {
            out[0] = 0;
            return -1;
        }
        int b0 = v[0];
        int b1 = v[1] < 0 ? 0 : v[1];
        int b2 = v[2] < 0 ? 0 : v[2];
        int b3 = v[3] < 0 ? 0 : v[3];
        unsigned char bytes[3] = {static_cast<unsigned char>((b0 << 2) | (b1 >> 4)),
                                  static_cast<unsigned char>((b1 << 4) | (b2 >> 2)),
                                  static_cast<unsigned char>((b2 << 6) | b3)};
        // One character holds six bits, less than a byte: a group cut after its first place
        // defines nothing.
        int keep = v[1] < 0 ? 0 : (v[2] < 0 ? 1 : (v[3] < 0 ? 2 : 3));
        for (int i = 0; i < keep; ++i)
        {
            if (written >= capacity)
            {
                out[written] = 0;
                return written;
            }
            out[written++] = static_cast<char>(bytes[i]);
        }
        if (keep < 3)
        {
            break;
        }
        pos += 4;
        while (pos < count && (text[pos] == '\n' || text[pos] == '\r'))
        {
            ++pos;
        }
    }
    out[written] = 0;
    return written;
}
