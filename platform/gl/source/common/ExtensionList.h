#pragma once

#include <cstring>

// Whether a space-separated extension list (as EGL and GL report them) names the token exactly;
// a name that only starts with the token does not count.
inline bool HasExtensionToken(const char* list, const char* token)
{
    if (list == nullptr || token == nullptr)
    {
        return false;
    }
    const size_t length = std::strlen(token);
    for (const char* p = list; *p != 0;)
    {
        const size_t n = std::strcspn(p, " ");
        if (n == length && std::strncmp(p, token, n) == 0)
        {
            return true;
        }
        p += n;
        while (*p == ' ')
        {
            ++p;
        }
    }
    return false;
}
