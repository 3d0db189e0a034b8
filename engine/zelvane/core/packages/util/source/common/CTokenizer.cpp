/*
 * Splits a text of known length into quoted texts, numbers and words, one per GetNextToken call,
 * with mPosition keeping the place between calls. Text and word tokens point into the caller's
 * text, so it must outlive them. At the end an untouched SToken comes back.
 */
#include "core/CTokenizer.h"

#include "core/StringUtil.h"

CTokenizer::CTokenizer(const char* text, unsigned int length)
    : mText(text), mLength(text != nullptr ? length : 0)
{
}

CTokenizer::SToken CTokenizer::GetNextToken()
{
    SToken token;
    while (mPosition < mLength && StringUtil::IsWhiteSpace(static_cast<unsigned char>(mText[mPosition])))
    {
        ++mPosition;
    }
    if (mPosition >= mLength)
    {
        return token;
    }

    unsigned int start = mPosition;
    if (mText[start] == '"')
    {
        unsigned int close = start + 1;
        while (close < mLength && mText[close] != '"')
        {
            ++close;
        }
        // An unclosed quote or an empty pair falls through to the scan below, which keeps the
        // quote characters.
        if (close < mLength && close > start + 1)
        {
            token.mType = TOKEN_TEXT;
            token.mText = mText + start + 1;
            token.mLength = static_cast<int>(close - start - 1);
            mPosition = close + 1;
            return token;
        }
    }

    unsigned int end = start;
    while (end < mLength && !StringUtil::IsWhiteSpace(static_cast<unsigned char>(mText[end])))
    {
        ++end;
    }
    mPosition = end;
    int length = static_cast<int>(end - start);
    // The whole run must pass: 12.5 is a number, 12px a word.
    if (StringUtil::IsFloat(mText + start, length))
    {
        token.mType = TOKEN_NUMBER;
        token.mValue = StringUtil::Atof(mText + start, length);
    }
    else
    {
        token.mType = TOKEN_WORD;
        token.mText = mText + start;
        token.mLength = length;
    }
    return token;
}
