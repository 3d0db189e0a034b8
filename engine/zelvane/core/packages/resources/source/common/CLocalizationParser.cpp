/*
 * Reads translations written as a quoted key, a comma and a quoted value, and adds each pair to a
 * localization system. The file overload finds and loads the data, then hands the bytes to the
 * second overload, which runs a small state machine over them. Two reusable fields collect key and
 * value, and the closing quote of a value ends the entry. Line breaks therefore have no meaning of
 * their own, and inside quotes they are part of the text.
 */
#include "core/CLocalizationParser.h"

#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CLocalizationSystem.h"
#include "core/CVector.h"
#include "core/Log.h"

namespace
{
constexpr int kMaxPath = 1024;

// One field being filled. Writing restarts at the start after every quote without cutting what
// is there (a byte after a closing quote overwrites the field's first byte); the quote that starts
// writing again makes the field end where writing had reached. Bytes past the limit are counted,
// not stored, so an overlong field is known as such.
struct SField
{
    CVector<char> bytes;
    int limit = 0;
    int position = 0;
    int length = 0;

    // One byte more than the limit, for the zero that Terminated writes.
    explicit SField(int maxLength) : limit(maxLength) { bytes.Resize(maxLength + 1); }

    void Put(char c)
    {
        if (position < limit && position < bytes.GetSize())
        {
            bytes[position] = c;
        }
        // The position stops one past the limit, which is enough to tell a full field from an
        // overlong one: with a limit of 4, four bytes give length 4 and six bytes give 5.
        if (position < limit + 1)
        {
            ++position;
        }
        if (position > length)
        {
            length = position;
        }
    }
    void Restart()
    {
        length = position;
        position = 0;
    }
    void Clear()
    {
        position = 0;
        length = 0;
    }
    // The second test catches a failed Resize, so a field without memory is refused like an
    // overlong one.
    bool IsOverlong() const { return length > limit || bytes.GetSize() <= limit; }
    int GetLength() const { return length < limit ? length : limit; }
    const char* Terminated()
    {
        if (bytes.IsEmpty())
        {
            return "";
        }
        bytes[GetLength()] = 0;
        return bytes.GetData();
    }
};
} // namespace

bool CLocalizationParser::ParseCsv(CLocalizationSystem* system, const char* name, IFileLocator* locator)
{
    if (system == nullptr || name == nullptr)
    {
        return false;
    }
    char path[kMaxPath];
    CFileUtil::LocateOrKeep(locator, name, path, sizeof(path));
    CFileData file(path, false, false);
    if (!file.IsLoaded() || file.GetSize() == 0)
    {
        return false;
    }
    ParseCsv(*system, reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    // True means the file was read; entries may still have been refused.
    return true;
}

void CLocalizationParser::ParseCsv(CLocalizationSystem& system, const char* data, unsigned int length)
{
    if (data == nullptr)
    {
        return;
    }
    SField key(MAX_KEY_LENGTH);
    SField value(MAX_VALUE_LENGTH);
    SField* current = &key;
    bool quoted = false;
    bool escaped = false;
    bool valueNext = false;
    for (unsigned int i = 0; i < length; ++i)
    {
        const char c = data[i];
        if (escaped)
        {
            // An escaped byte is stored as it is, so \" gives a quote that does not end the field,
            // and \n gives the letter n, not a line break.
            current->Put(c);
            escaped = false;
        }
        else if (c == '\\')
        {
            escaped = true;
        }
        else if (c == ',' && !quoted && current == &key)
        {
            valueNext = true;
        }
        else if (c == '"' && quoted && current == &value)
        {
            const char* keyText = key.Terminated();
            if (key.IsOverlong() || value.IsOverlong())
            {
                ZV_LOG_WARNING("localization",
                               "Translation entry \"%.32s\" refused: the key may hold %d and the value %d bytes",
                               keyText, MAX_KEY_LENGTH, MAX_VALUE_LENGTH);
            }
            else
            {
                system.AddString(CStringId(keyText, static_cast<unsigned int>(key.GetLength())), value.Terminated());
            }
            key.Clear();
            value.Clear();
            current = &key;
            quoted = false;
            valueNext = false;
        }
        else if (c == '"')
        {
            // For "A","Hi" the first quote opens the key, the second closes it, the comma sets
            // valueNext and the third opens the value; the fourth is taken by the branch above.
            quoted = !quoted;
            current = valueNext ? &value : &key;
            valueNext = false;
            current->Restart();
        }
        else
        {
            current->Put(c);
        }
    }
}
