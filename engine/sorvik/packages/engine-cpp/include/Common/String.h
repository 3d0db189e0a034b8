#pragma once

#include "core/CString.h"
#include "core/CStringId.h"

namespace Engine::Common
{
// The engine's string: a CString with a formatting constructor.
class String : public CString
{
public:
    String() = default;
    String(const char* text) : CString(text) {}
    String(const char* text, int length) : CString(text, length) {}
    String(const CString& other) : CString(other) {}
    String(CString&& other) noexcept : CString(static_cast<CString&&>(other)) {}

    String& operator=(const char* text)
    {
        Set(text);
        return *this;
    }

    // The formatted text, at most 511 bytes (longer output is cut there).
    static String Sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

// The engine's name id: the same 32-bit id as CStringId.
class StringId : public CStringId
{
public:
    constexpr StringId() = default;
    constexpr explicit StringId(const char* name) : CStringId(name) {}
    constexpr StringId(const char* data, unsigned int length) : CStringId(data, length) {}
    template <std::integral T> constexpr explicit StringId(T id) : CStringId(id) {}
    constexpr StringId(const CStringId& id) : CStringId(id) {}

    // The id of the empty text.
    static const StringId Empty;
};

inline constexpr StringId StringId::Empty = StringId("");
} // namespace Engine::Common
