#pragma once

// Free functions over byte ranges and NUL-terminated texts. None allocates except Copy.
namespace StringUtil
{
// A new array (caller owns it, array delete) with a copy of text and its terminator; null for null.
char* Copy(const char* text);
// A new array of length + 1 bytes: the first length bytes of text and a zero; null for null.
char* Copy(const char* text, int length);

// CR and LF only.
inline bool IsEol(unsigned char c)
{
    return c == 13 || c == 10;
}

// Tab, LF, CR and space only (11 and 12 are not white space).
inline bool IsWhiteSpace(unsigned char c)
{
    return c == 9 || c == 10 || c == 13 || c == 32;
}

// The value of one hexadecimal digit ('0'-'9', 'a'-'f', 'A'-'F'), -1 for any other byte or value.
inline int HexDigitValue(unsigned int c)
{
    if (c - '0' < 10u)
    {
        return static_cast<int>(c - '0');
    }
    c |= 0x20; // lower case
    if (c - 'a' < 6u)
    {
        return static_cast<int>(c - 'a' + 10);
    }
    return -1;
}

// Digits only, with one leading '-' allowed when length is above 1; '+' is never accepted.
bool IsInt(const char* text, int length);
// Lexical check: digits, at most one '.', at most one 'e'/'E', and '+'/'-' only as the first
// byte or right after the exponent letter. A lone '.', 'e' or sign is accepted.
bool IsFloat(const char* text, int length);
// The length bytes are exactly "true" or "false" (case-sensitive).
bool IsBool(const char* text, int length);
// The length bytes are exactly "true".
bool GetBool(const char* text, int length);

// zvAtoi / zvAtof of at most the first 63 bytes.
int Atoi(const char* text, int length);
float Atof(const char* text, int length);

// Writes value in base (2 to 36, lower-case digits) with its terminator into buffer; a sign only
// for negative values in base 10, other bases convert the 32-bit pattern as unsigned. Returns
// buffer, or null when size is below 2, the base is out of range or the result does not fit.
char* Itoa(int value, char* buffer, unsigned int size, unsigned int base);

// Byte index of the first occurrence of pattern, -1 when absent, text is null or pattern is empty.
int Find(const char* text, const char* pattern);
// Byte index of the last occurrence of pattern, -1 when absent, text is null or empty, or pattern
// is empty.
int FindLast(const char* text, const char* pattern);

// A null text or prefix/suffix counts as empty; every text starts and ends with the empty one.
bool StartsWith(const char* text, const char* prefix);
bool EndsWith(const char* text, const char* suffix);
} // namespace StringUtil
