/*
 * Reads a UTF-8 text by character index and remembers where it stopped, so rising indexes go on
 * from there and only a smaller one starts over. mPosition and mCharIndex must change together.
 */
#include "core/CUtf8StringIterator.h"

#include "core/CUtf8StringHelper.h"

#include "Utf8Decode.h"

unsigned int CUtf8StringIterator::GetNextChar()
{
    if (mText == nullptr)
    {
        return 0;
    }
    const CUtf8StringHelper::SCharCode c = Utf8Internal::Decode(mText + mPosition);
    // On a code of 0 the position stays, so the next call gives 0 again.
    if (c.first != 0)
    {
        mPosition += c.second;
        ++mCharIndex;
    }
    return c.first;
}

bool CUtf8StringIterator::WalkTo(int index)
{
    if (index < mCharIndex)
    {
        mPosition = 0;
        mCharIndex = 0;
    }
    while (mCharIndex < index)
    {
        if (GetNextChar() == 0)
        {
            return false;
        }
    }
    return true;
}

unsigned int CUtf8StringIterator::GetCharCode(int index)
{
    if (mText == nullptr || index < 0 || !WalkTo(index))
    {
        return 0;
    }
    // Decodes without advancing, so the same index needs no new walk.
    return Utf8Internal::Decode(mText + mPosition).first;
}

int CUtf8StringIterator::GetCharPosition(int index)
{
    if (mText == nullptr || index < 0 || !WalkTo(index))
    {
        return 0;
    }
    // Standing on the end of the text means the text has fewer characters.
    return mText[mPosition] != 0 ? mPosition : 0;
}

int CUtf8StringIterator::CountNumChars() const
{
    return CUtf8StringHelper::CountNumCharacters(mText);
}
