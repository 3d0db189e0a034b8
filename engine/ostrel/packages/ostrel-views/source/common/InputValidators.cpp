#include "Ostrel/InputValidators.h"

#include "core/CUtf8StringHelper.h"
#include "core/CUtf8StringIterator.h"
#include "morvane/OstrelConstants.h"

#include <cstring>

namespace Ostrel
{
namespace
{
constexpr unsigned int kAt = 64;
constexpr unsigned int kFullStop = 46;

// The end of a text, or a byte that starts no character: the walk stops there.
bool AtEnd(const char* text)
{
    return *text == '\0';
}

// The character at text and the text after it; invalid bytes count as one character each.
unsigned int NextChar(const char*& text)
{
    const CUtf8StringHelper::SCharCode code = CUtf8StringHelper::GetCharCode(text);
    text += code.second > 0 ? code.second : 1;
    // An invalid byte decodes as 0; it is still a character of the text, other than @ and .
    return code.first == 0 ? 0xFFFD : code.first;
}

bool IsSkippedSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// Whether name (of characters characters) is prefix followed by digits only.
bool IsGeneratedName(const char* name, int characters, const char* prefix)
{
    const size_t prefixLength = std::strlen(prefix);
    if (characters <= CUtf8StringHelper::CountNumCharacters(prefix) ||
        std::strncmp(name, prefix, prefixLength) != 0)
    {
        return false;
    }
    for (const char* rest = name + prefixLength; *rest != '\0'; ++rest)
    {
        if (*rest < '0' || *rest > '9')
        {
            return false;
        }
    }
    return true;
}
} // namespace

bool CEmailValidator::Validate(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    // 1. One or more characters before the at sign.
    int local = 0;
    while (!AtEnd(text))
    {
        const char* here = text;
        if (NextChar(text) == kAt)
        {
            text = here;
            break;
        }
        ++local;
    }
    if (local == 0 || AtEnd(text))
    {
        return false;
    }
    NextChar(text); // 2. the at sign
    // 3. One character other than an at sign (a full stop too), then no at sign or full stop.
    if (AtEnd(text) || NextChar(text) == kAt)
    {
        return false;
    }
    for (;;)
    {
        if (AtEnd(text))
        {
            return false;
        }
        const unsigned int c = NextChar(text);
        if (c == kAt)
        {
            return false;
        }
        if (c == kFullStop)
        {
            break; // 4.
        }
    }
    // 5. One or more characters after the full stop, none an at sign.
    int after = 0;
    while (!AtEnd(text))
    {
        if (NextChar(text) == kAt)
        {
            return false;
        }
        ++after;
    }
    return after > 0;
}

bool CPasswordValidator::Validate(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    const int characters = CUtf8StringHelper::CountNumCharacters(text);
    return characters >= 4 && characters <= 128;
}

bool CSocialUserNameValidator::Validate(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    while (IsSkippedSpace(*text))
    {
        ++text;
    }
    const int characters = CUtf8StringHelper::CountNumCharacters(text);
    if (characters == 0 || characters > 16)
    {
        return false;
    }
    if (IsGeneratedName(text, characters, Morvane::gOstrelConstGeneratedNamePrefix))
    {
        return false;
    }
    return !IsGeneratedName(text, characters, Morvane::gOstrelConstGeneratedUsernamePrefix);
}

IInputValidator* CreateInputValidator(const char* typeName)
{
    if (typeName == nullptr)
    {
        return nullptr;
    }
    if (std::strcmp(typeName, "emailValidator") == 0)
    {
        return new CEmailValidator();
    }
    if (std::strcmp(typeName, "passwordValidator") == 0)
    {
        return new CPasswordValidator();
    }
    if (std::strcmp(typeName, "socialUserNameValidator") == 0)
    {
        return new CSocialUserNameValidator();
    }
    return nullptr;
}
} // namespace Ostrel
