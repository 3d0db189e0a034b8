#pragma once

// The engine's names for the C library's memory and text functions. Engine code calls these
// instead of the C library so that every use goes through one place; each is a thin inline
// forwarder with the C function's arguments and result.

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The memory functions accept a null pointer together with a count of 0 (the C library does not).
inline void* zvMemSet(void* p, int value, unsigned long n)
{
    return n != 0 ? std::memset(p, value, n) : p;
}

inline void* zvMemCpy(void* d, const void* s, unsigned long n)
{
    return n != 0 ? std::memcpy(d, s, n) : d;
}

// The ranges may overlap.
inline void* zvMemMove(void* d, const void* s, unsigned long n)
{
    return n != 0 ? std::memmove(d, s, n) : d;
}

inline int zvMemCmp(const void* a, const void* b, unsigned long n)
{
    return n != 0 ? std::memcmp(a, b, n) : 0;
}

inline void* zvMalloc(unsigned long size)
{
    return std::malloc(size);
}

inline void* zvReAlloc(void* p, unsigned long size)
{
    return std::realloc(p, size);
}

inline void zvFree(void* p)
{
    std::free(p);
}

// Hands the free pages of the heap back to the system. The C library keeps the pages of freed
// blocks that lie below a block still in use, so after a large teardown (a scene, the whole
// application) the process would stay as large as at its peak. Blocks in use are untouched; where
// the C library has no such call this does nothing.
inline void zvReleaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

inline int zvStrLen(const char* text)
{
    return static_cast<int>(std::strlen(text));
}

inline int zvStrCmp(const char* a, const char* b)
{
    return std::strcmp(a, b);
}

inline int zvStrnCmp(const char* a, const char* b, unsigned long n)
{
    return std::strncmp(a, b, n);
}

// Compares ignoring ASCII letter case.
inline int zvStrCmpI(const char* a, const char* b)
{
    return ::strcasecmp(a, b);
}

inline char* zvStrCpy(char* d, const char* s)
{
    return std::strcpy(d, s);
}

inline char* zvStrnCpy(char* d, const char* s, unsigned long n)
{
    return std::strncpy(d, s, n);
}

inline char* zvStrCat(char* d, const char* s)
{
    return std::strcat(d, s);
}

inline const char* zvStrChr(const char* text, int c)
{
    return std::strchr(text, c);
}

inline char* zvStrChr(char* text, int c)
{
    return std::strchr(text, c);
}

inline const char* zvStrrChr(const char* text, int c)
{
    return std::strrchr(text, c);
}

inline char* zvStrrChr(char* text, int c)
{
    return std::strrchr(text, c);
}

inline const char* zvStrStr(const char* text, const char* pattern)
{
    return std::strstr(text, pattern);
}

inline char* zvStrStr(char* text, const char* pattern)
{
    return std::strstr(text, pattern);
}

inline unsigned long zgStrcspn(const char* text, const char* reject)
{
    return std::strcspn(text, reject);
}

// Keeps the C library's hidden state between calls, like strtok.
inline char* zvStrTok(char* text, const char* delimiters)
{
    return std::strtok(text, delimiters);
}

inline int zvToLower(int c)
{
    return std::tolower(c);
}

inline int zvAtoi(const char* text)
{
    return std::atoi(text);
}

inline float zvAtof(const char* text)
{
    return static_cast<float>(std::atof(text));
}

// Last occurrence of c in text, scanning from the end; null when absent or when c is 0.
inline const char* zvStrRpBrk(const char* text, char c)
{
    if (text == nullptr || c == 0)
    {
        return nullptr;
    }
    for (const char* p = text + std::strlen(text); p != text;)
    {
        --p;
        if (*p == c)
        {
            return p;
        }
    }
    return nullptr;
}

inline char* zvStrRpBrk(char* text, char c)
{
    return const_cast<char*>(zvStrRpBrk(static_cast<const char*>(text), c));
}

// Terminates the text of a bounded print of at most size bytes that returned written: at
// buffer[written] when it lies inside the buffer, else at its last byte (truncation or error).
inline void zvNullTerminateSnprintf(int written, int size, char* buffer)
{
    if (buffer == nullptr || size <= 0)
    {
        return;
    }
    buffer[(written >= 0 && written < size) ? written : size - 1] = 0;
}
