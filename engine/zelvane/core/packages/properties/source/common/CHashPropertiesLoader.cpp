/*
 * Turns property text into typed entries in two stages: the file overload settles on a path and
 * reads the bytes, and the byte overload cuts them into name and value tokens. One position moves
 * forward through the data, and skipping and token scanning both work on what is left from there.
 * Each pair goes into the map picked by the value's spelling, and nothing is kept between calls.
 */
#include "core/CHashPropertiesLoader.h"

#include "core/CFileData.h"
#include "core/CHashProperties.h"
#include "core/IFileLocator.h"
#include "core/StringUtil.h"

namespace
{
// Length of the token at the start of data: the bytes up to the next white space or the end.
unsigned int TokenLength(const unsigned char* data, unsigned int length)
{
    unsigned int n = 0;
    // A '#' does not end a token: "a#b" is one token of three bytes.
    while (n < length && !StringUtil::IsWhiteSpace(data[n]))
    {
        ++n;
    }
    return n;
}

void Store(CHashProperties& properties, const unsigned char* name, unsigned int nameLength,
           const unsigned char* value, unsigned int valueLength)
{
    const char* text = reinterpret_cast<const char*>(value);
    const int length = static_cast<int>(valueLength);
    const CStringId id(reinterpret_cast<const char*>(name), nameLength);
    // The order of the tests decides the type: "5" stops here, "+7" fails here and becomes a real,
    // "true" gets as far as the bool test, and "12abc" falls through to text.
    if (StringUtil::IsInt(text, length))
    {
        properties.mIntegers[id] = StringUtil::Atoi(text, length);
    }
    else if (StringUtil::IsFloat(text, length))
    {
        properties.mReals[id] = StringUtil::Atof(text, length);
    }
    else if (StringUtil::IsBool(text, length))
    {
        properties.mBools[id] = StringUtil::GetBool(text, length);
    }
    else
    {
        // Also the empty text of a name that ends the file without a value.
        properties.mStrings[id].Set(text, length);
    }
}
} // namespace

bool CHashPropertiesLoader::Load(CHashProperties* properties, const char* name, IFileLocator* locator)
{
    if (properties == nullptr || name == nullptr)
    {
        return false;
    }
    char located[1024];
    const char* path = name;
    // The buffer counts only when Locate succeeds; otherwise the name itself serves as the path.
    if (locator != nullptr && locator->Locate(name, located, sizeof(located)))
    {
        path = located;
    }
    CFileData file(path, true, false);
    const unsigned int size = file.GetSize();
    const unsigned char* data = file.GetData();
    if (size == 0 || data == nullptr)
    {
        return false;
    }
    Load(properties, data, size);
    return true;
}

void CHashPropertiesLoader::Load(CHashProperties* properties, const unsigned char* data, unsigned int length)
{
    if (properties == nullptr || data == nullptr)
    {
        return;
    }
    unsigned int p = 0;
    unsigned int skipped = 0;
    while (p < length)
    {
        p += ReadWhiteSpacesAndComments(data + p, length - p, skipped);
        // Trailing white space or comments used up the rest; without this stop an empty name would
        // be stored.
        if (p >= length)
        {
            break;
        }
        const unsigned char* name = data + p;
        // The first byte is neither white space nor '#', so the token has at least one byte and
        // each round moves forward. In "a 5\nb 2.5" the name is at 0 and its value at 2, p becomes
        // 3, and the next round finds b at 4.
        const unsigned int nameLength = TokenLength(name, length - p);
        p += nameLength;
        // After a last name without a value this brings p to length, so the value has length 0.
        p += ReadWhiteSpacesAndComments(data + p, length - p, skipped);
        const unsigned char* value = data + p;
        const unsigned int valueLength = TokenLength(value, length - p);
        p += valueLength;
        Store(*properties, name, nameLength, value, valueLength);
    }
}

unsigned int CHashPropertiesLoader::ReadWhiteSpacesAndComments(const unsigned char* data, unsigned int length,
                                                               unsigned int& skipped)
{
    unsigned int p = 0;
    // White space and comments may alternate, hence the loop: "# c\r\n\n  x" takes 3 comment
    // bytes, 3 line-end bytes and 2 spaces, 8 in all.
    while (p < length)
    {
        if (StringUtil::IsWhiteSpace(data[p]))
        {
            ++p;
        }
        else if (data[p] == '#')
        {
            // The comment runs to the line end; the line-end bytes after it go with it.
            while (p < length && !StringUtil::IsEol(data[p]))
            {
                ++p;
            }
            while (p < length && StringUtil::IsEol(data[p]))
            {
                ++p;
            }
        }
        else
        {
            break;
        }
    }
    skipped = p;
    return p;
}
