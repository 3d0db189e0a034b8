#include "core/CTextProcessor.h"

#include "core/Log.h"

#include <cstring>

namespace
{
bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A default recorded for a name in the current pass; later defaults of the name overwrite it.
struct SDefault
{
    CStringId name;
    const char* value;
    unsigned int length;
};

// One token found: where it lies and what replaces it (a command entry, or a recorded default).
struct SToken
{
    unsigned int begin;
    unsigned int end;
    const STextProcessorCommand::SSearchReplace* entry;
    int defaultIndex;
};

const STextProcessorCommand::SSearchReplace*
FindEntry(const CVector<STextProcessorCommand::SSearchReplace>& replacements, const CStringId& name)
{
    for (const STextProcessorCommand::SSearchReplace& entry : replacements)
    {
        if (entry.mName == name)
        {
            return &entry;
        }
    }
    return nullptr;
}

int FindDefault(const CVector<SDefault>& defaults, const CStringId& name)
{
    for (int i = 0; i < defaults.GetSize(); ++i)
    {
        if (defaults[i].name == name)
        {
            return i;
        }
    }
    return -1;
}
} // namespace

CTextProcessor::CTextProcessor(const SMemoryChunk& source, const STextProcessorCommand& command)
    : mData(reinterpret_cast<const char*>(source.mData)), mSize(source.mData != nullptr ? source.mSize : 0)
{
    // The chain is walked a bounded number of times so that a command pointing back at itself
    // cannot hang the load.
    int passes = 0;
    for (const STextProcessorCommand* current = &command; current != nullptr && passes < 64;
         current = current->mNext, ++passes)
    {
        SearchAndReplace(current->mSearchReplace);
    }
}

int CTextProcessor::SearchAndReplace(const CVector<STextProcessorCommand::SSearchReplace>& replacements)
{
    CVector<SToken> tokens;
    CVector<SDefault> defaults;
    const char* text = mData;
    const unsigned int size = mSize;
    unsigned int i = 0;
    while (i + 1 < size)
    {
        if (text[i] != '%' || text[i + 1] != '%')
        {
            ++i;
            continue;
        }
        const unsigned int begin = i;
        unsigned int p = i + 2;
        const unsigned int nameBegin = p;
        while (p < size && IsNameCharacter(text[p]))
        {
            ++p;
        }
        const unsigned int nameEnd = p;
        bool hasDefault = false;
        unsigned int defaultBegin = 0;
        unsigned int defaultEnd = 0;
        if (nameEnd > nameBegin && p < size && text[p] == '=')
        {
            hasDefault = true;
            defaultBegin = ++p;
            while (p < size && (IsNameCharacter(text[p]) || text[p] == '='))
            {
                ++p;
            }
            defaultEnd = p;
        }
        if (nameEnd == nameBegin || p + 1 >= size || text[p] != '%' || text[p + 1] != '%')
        {
            // Not a token: scanning goes on at the character that broke it.
            i = p > begin + 2 ? p : begin + 2;
            continue;
        }
        const unsigned int end = p + 2;
        const CStringId name(text + nameBegin, nameEnd - nameBegin);
        int defaultIndex = FindDefault(defaults, name);
        if (hasDefault)
        {
            const SDefault recorded{name, text + defaultBegin, defaultEnd - defaultBegin};
            if (defaultIndex >= 0)
            {
                defaults[defaultIndex] = recorded;
            }
            else
            {
                defaultIndex = defaults.PushBack(recorded);
            }
        }
        const STextProcessorCommand::SSearchReplace* entry = FindEntry(replacements, name);
        if (entry != nullptr || defaultIndex >= 0)
        {
            tokens.PushBack(SToken{begin, end, entry, entry != nullptr ? -1 : defaultIndex});
        }
        i = end;
    }
    if (tokens.IsEmpty())
    {
        return 0;
    }

    // The new size first, so that a text that would grow beyond the limit is left alone.
    unsigned long long newSize = size;
    for (const SToken& token : tokens)
    {
        const unsigned int length =
            token.entry != nullptr ? token.entry->mLength : defaults[token.defaultIndex].length;
        newSize = newSize - (token.end - token.begin) + length;
    }
    if (newSize > kMaxOutputSize)
    {
        ZV_LOG_ERROR("TextProcessor", "replacing %d parameters would make %llu bytes; text left as it is",
                     tokens.GetSize(), newSize);
        return 0;
    }
    CVector<char> buffer;
    if (!buffer.Resize(static_cast<int>(newSize)))
    {
        ZV_LOG_ERROR("TextProcessor", "out of memory for %llu bytes of text", newSize);
        return 0;
    }
    // An empty result has no buffer at all: only non-empty runs are copied.
    char* out = buffer.GetData();
    const auto append = [&out](const char* bytes, unsigned int count)
    {
        if (count != 0 && bytes != nullptr)
        {
            std::memcpy(out, bytes, count);
            out += count;
        }
    };
    unsigned int from = 0;
    for (const SToken& token : tokens)
    {
        append(text + from, token.begin - from);
        const char* value = token.entry != nullptr ? token.entry->mValue : defaults[token.defaultIndex].value;
        const unsigned int length =
            token.entry != nullptr ? token.entry->mLength : defaults[token.defaultIndex].length;
        append(value, length);
        from = token.end;
    }
    append(text + from, size - from);
    // The defaults pointed into the old text, which goes only now.
    mBuffer = static_cast<CVector<char>&&>(buffer);
    mData = mBuffer.GetData();
    mSize = static_cast<unsigned int>(newSize);
    return tokens.GetSize();
}
