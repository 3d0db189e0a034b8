#pragma once

#include "core/CStringId.h"
#include "core/CVector.h"
#include "core/SMemoryChunk.h"

// Parameter values for the tokens of a text: "%%name%%" or "%%name=default%%".
struct STextProcessorCommand
{
    struct SSearchReplace
    {
        CStringId mName;
        // The value's characters, inside the text that supplied them (no terminating zero).
        const char* mValue = nullptr;
        unsigned int mLength = 0;
    };

    CVector<SSearchReplace> mSearchReplace;
    // Applied after this command's list, in a pass of its own; not owned.
    const STextProcessorCommand* mNext = nullptr;
};

// Replaces the parameter tokens of a text. Without a replacement the source bytes are used in place
// (they must outlive the processor); otherwise the processor owns the new text.
class CTextProcessor
{
public:
    // The longest text a pass may build; a pass that would build more replaces nothing.
    static constexpr unsigned int kMaxOutputSize = 16u * 1024u * 1024u;

    CTextProcessor(const SMemoryChunk& source, const STextProcessorCommand& command);
    CTextProcessor(const CTextProcessor&) = delete;
    CTextProcessor& operator=(const CTextProcessor&) = delete;

    const char* GetData() const { return mData; }
    unsigned int GetSize() const { return mSize; }

    // One pass over the current text, left to right. A token's value is that of the first entry
    // with its name; without one, the most recent default given for that name in this text (a later
    // default also changes what the earlier tokens get). A token with neither stays as it is.
    // Returns the number of tokens replaced.
    int SearchAndReplace(const CVector<STextProcessorCommand::SSearchReplace>& replacements);

private:
    const char* mData = nullptr;
    unsigned int mSize = 0;
    CVector<char> mBuffer;
};
