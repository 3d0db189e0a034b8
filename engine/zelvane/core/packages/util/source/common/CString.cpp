/*
 * Owns a heap copy of a zero-terminated text, made by StringUtil::Copy and freed with delete[]. A
 * null text stays null and has size 0.
 */
#include "core/CString.h"

#include "core/StringUtil.h"
#include "core/ZvStdLib.h"

CString::CString(const char* text) : mText(StringUtil::Copy(text)) {}

CString::CString(const char* text, int length) : mText(StringUtil::Copy(text, length)) {}

CString::CString(const CString& other) : mText(StringUtil::Copy(other.mText)) {}

CString::~CString()
{
    delete[] mText;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this != &other)
    {
        delete[] mText;
        mText = other.mText;
        // The source must give up the buffer, or both destructors would free it.
        other.mText = nullptr;
    }
    return *this;
}

int CString::GetSize() const
{
    return mText != nullptr ? zvStrLen(mText) : 0;
}

void CString::Set(const char* text)
{
    // Being set to its own buffer changes nothing, so no copy is made.
    if (text == mText)
    {
        return;
    }
    // Copy before freeing: text may point into the current buffer.
    char* copy = StringUtil::Copy(text);
    delete[] mText;
    mText = copy;
}

void CString::Set(const char* text, int length)
{
    char* copy = StringUtil::Copy(text, length);
    delete[] mText;
    mText = copy;
}
