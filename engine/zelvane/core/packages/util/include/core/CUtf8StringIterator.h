#pragma once

// Walks a NUL-terminated UTF-8 text (not owned) character by character. It keeps its position,
// so queries in ascending character order walk the text only once.
class CUtf8StringIterator
{
public:
    explicit CUtf8StringIterator(const char* text) : mText(text) {}

    // Decodes the character at the current position and moves past it; returns 0, without moving,
    // at the end of the text or at an invalid or cut-short sequence.
    unsigned int GetNextChar();

    // Code point of the character with the given index, 0 past the end. Rewinds only when index is
    // below the current character index; afterwards the iterator stands on that character.
    unsigned int GetCharCode(int index);

    // Byte offset of the character with the given index (same walk), 0 when the text has fewer
    // characters.
    int GetCharPosition(int index);

    // Number of characters of the whole text, without moving the iterator.
    int CountNumChars() const;

    const char* GetText() const { return mText; }
    int GetBytePosition() const { return mPosition; }
    int GetCharIndex() const { return mCharIndex; }

private:
    // Walks forward until the character index reaches index; false when the text ends first.
    bool WalkTo(int index);

    const char* mText;
    int mPosition = 0;
    int mCharIndex = 0;
};
