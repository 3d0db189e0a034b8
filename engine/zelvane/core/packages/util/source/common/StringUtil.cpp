/*
 * Copies, classifies, converts and searches plain char texts. The functions that take a length
 * work on that many bytes and need no terminator, which lets them read a piece of a larger text;
 * the others rely on the closing zero. Nothing is kept between calls, and only Copy allocates.
 * Number conversion goes through a small terminated buffer on the stack.
 */
#include "core/StringUtil.h"

#include "core/ZvStdLib.h"

namespace StringUtil
{
namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length bytes of text are exactly the word (which has no embedded zero).
bool EqualsWord(const char* text, int length, const char* word, int wordLength)
{
    return text != nullptr && length == wordLength && zvMemCmp(text, word, wordLength) == 0;
}

// Copies at most 63 bytes of text into buffer and terminates it.
const char* ToNumberBuffer(const char* text, int length, char (&buffer)[64])
{
    // A null text or a negative length counts as empty, so the buffer then holds just the
    // terminator.
    int n = text != nullptr && length > 0 ? length : 0;
    if (n > 63)
    {
        n = 63;
    }
    zvMemCpy(buffer, text, n);
    buffer[n] = 0;
    return buffer;
}
} // namespace

char* Copy(const char* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    return Copy(text, zvStrLen(text));
}

// The caller owns the result and must free it with delete[]. Null gives null, while a length of 0
// or less gives an allocated empty text. Exactly length bytes are copied, so text must hold that
// many.
char* Copy(const char* text, int length)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    if (length < 0)
    {
        length = 0;
    }
    char* copy = new char[static_cast<unsigned long>(length) + 1];
    zvMemCpy(copy, text, length);
    copy[length] = 0;
    return copy;
}

bool IsInt(const char* text, int length)
{
    if (text == nullptr || length < 1)
    {
        return false;
    }
    // The minus is skipped only when something follows it, so a lone - fails the digit test below.
    int i = (text[0] == '-' && length > 1) ? 1 : 0;
    for (; i < length; ++i)
    {
        if (!IsDigit(text[i]))
        {
            return false;
        }
    }
    return true;
}

bool IsFloat(const char* text, int length)
{
    if (text == nullptr || length <= 0)
    {
        return false;
    }
    bool seenPoint = false;
    bool seenExponent = false;
    for (int i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (IsDigit(c))
        {
            continue;
        }
        if (c == '.')
        {
            if (seenPoint)
            {
                return false;
            }
            seenPoint = true;
        }
        else if (c == 'e' || c == 'E')
        {
            if (seenExponent)
            {
                return false;
            }
            seenExponent = true;
        }
        else if (c == '+' || c == '-')
        {
            // A sign may stand first or right after the exponent letter: 1e-5 passes, 1-5 does
            // not.
            const bool afterExponent = i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
            if (i != 0 && !afterExponent)
            {
                return false;
            }
        }
        else
        {
            return false;
        }
    }
    return true;
}

bool IsBool(const char* text, int length)
{
    return EqualsWord(text, length, "true", 4) || EqualsWord(text, length, "false", 5);
}

bool GetBool(const char* text, int length)
{
    // Anything but the exact word true gives false; IsBool tells a real false from other text.
    return EqualsWord(text, length, "true", 4);
}

int Atoi(const char* text, int length)
{
    char buffer[64];
    return zvAtoi(ToNumberBuffer(text, length, buffer));
}

float Atof(const char* text, int length)
{
    char buffer[64];
    return zvAtof(ToNumberBuffer(text, length, buffer));
}

// Writes value in the given base and returns buffer, or null when the arguments are out of range
// or the text does not fit. On a failure for lack of room the buffer already holds some digits
// without a terminator.
char* Itoa(int value, char* buffer, unsigned int size, unsigned int base)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    if (buffer == nullptr || size < 2 || base < 2 || base > 36)
    {
        return nullptr;
    }
    // Only base 10 shows a sign; in base 16, -1 comes out as ffffffff. Negating as unsigned also
    // covers the lowest int, whose magnitude no int can hold.
    const bool negative = base == 10 && value < 0;
    // The magnitude of a negative decimal, else the 32-bit pattern as unsigned.
    unsigned int rest = negative ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);

    // Digits least significant first; the terminator must still fit after them.
    unsigned int count = 0;
    // The body runs before the test, so 0 still gets its one digit.
    do
    {
        buffer[count++] = digits[rest % base];
        rest /= base;
        if (count == size)
        {
            return nullptr;
        }
    } while (rest != 0);
    if (negative)
    {
        buffer[count++] = '-';
        // For -12 the buffer holds 2, 1 and - here, so count is 3: size 4 leaves room for the
        // terminator, size 3 gives null.
        if (count == size)
        {
            return nullptr;
        }
    }
    // Turns the text around in place, sign included: 21- becomes -12.
    for (unsigned int i = 0, j = count - 1; i < j; ++i, --j)
    {
        const char t = buffer[i];
        buffer[i] = buffer[j];
        buffer[j] = t;
    }
    buffer[count] = 0;
    return buffer;
}

int Find(const char* text, const char* pattern)
{
    if (text == nullptr || pattern == nullptr || pattern[0] == 0)
    {
        return -1;
    }
    for (int start = 0; text[start] != 0; ++start)
    {
        int i = 0;
        // The text's closing zero never equals a pattern byte that is not zero, so the comparison
        // stops there and does not read on.
        while (pattern[i] != 0 && text[start + i] == pattern[i])
        {
            ++i;
        }
        if (pattern[i] == 0)
        {
            return start;
        }
    }
    return -1;
}

int FindLast(const char* text, const char* pattern)
{
    if (text == nullptr || text[0] == 0 || pattern == nullptr || pattern[0] == 0)
    {
        return -1;
    }
    const int textLength = zvStrLen(text);
    const int patternLength = zvStrLen(pattern);
    // Begins at the last place the pattern fits and goes backwards. A pattern longer than the text
    // makes start negative, so nothing is compared. Searching a/b/c for / tries 4, then returns 3.
    for (int start = textLength - patternLength; start >= 0; --start)
    {
        if (zvMemCmp(text + start, pattern, patternLength) == 0)
        {
            return start;
        }
    }
    return -1;
}

bool StartsWith(const char* text, const char* prefix)
{
    // A null or empty prefix fits every text, even a null one; EndsWith treats its suffix
    // likewise.
    if (prefix == nullptr || prefix[0] == 0)
    {
        return true;
    }
    return text != nullptr && zvStrnCmp(text, prefix, zvStrLen(prefix)) == 0;
}

bool EndsWith(const char* text, const char* suffix)
{
    const int suffixLength = suffix != nullptr ? zvStrLen(suffix) : 0;
    if (suffixLength == 0)
    {
        return true;
    }
    const int textLength = text != nullptr ? zvStrLen(text) : 0;
    // The length test must come first, or the comparison could begin before the text.
    return textLength >= suffixLength &&
           zvMemCmp(text + textLength - suffixLength, suffix, suffixLength) == 0;
}
} // namespace StringUtil
