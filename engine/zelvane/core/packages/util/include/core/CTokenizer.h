#pragma once

// Splits a text into white-space separated tokens: words, numbers and double-quoted texts.
class CTokenizer
{
public:
    enum ETokenType
    {
        TOKEN_NONE = 0,   // end of the text
        TOKEN_WORD = 1,   // mText and mLength
        TOKEN_NUMBER = 2, // mValue only
        TOKEN_TEXT = 3,   // the bytes between the quotes, in mText and mLength
    };

    struct SToken
    {
        int mType = TOKEN_NONE;
        float mValue = 0.0f;
        const char* mText = nullptr; // points into the tokenized text, not terminated
        int mLength = 0;
    };

    // The text is not copied and must outlive the tokenizer; length is its size in bytes.
    CTokenizer(const char* text, unsigned int length);

    // The next token; at the end of the text a token of type TOKEN_NONE with all fields 0. A quote
    // without a closing one later in the text, or an empty pair of quotes, is read as a word.
    SToken GetNextToken();

private:
    const char* mText;
    unsigned int mLength;
    unsigned int mPosition = 0;
};
