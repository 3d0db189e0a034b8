#pragma once

// An owned, NUL-terminated byte string (UTF-8 by convention; nothing is validated).
// The only field is the text pointer, which callers read directly. A null string (never set,
// or set from null) and an empty one are different states: both have size 0, but only the
// empty one has a text pointer. Copies always copy the bytes; the buffer holds exactly the
// text plus its terminating zero.
class CString
{
public:
    CString() = default;
    CString(const char* text); // null text gives a null string
    CString(const char* text, int length);
    CString(const CString& other);
    CString(CString&& other) noexcept : mText(other.mText) { other.mText = nullptr; }
    ~CString();

    CString& operator=(const CString& other)
    {
        Set(other.mText);
        return *this;
    }
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text)
    {
        Set(text);
        return *this;
    }

    // Length in bytes, 0 for a null string.
    int GetSize() const;

    // Replaces the text with a copy of text (null makes the string null). Setting the pointer
    // already held does nothing; a pointer into the string's own buffer is safe because the copy
    // is made before the old buffer is freed.
    void Set(const char* text);

    // Replaces the text with exactly length bytes of text plus a terminating zero (null text makes
    // the string null, a negative length counts as 0). Safe for pointers into the own buffer.
    void Set(const char* text, int length);

    const char* GetText() const { return mText; }

    char* mText = nullptr;
};
