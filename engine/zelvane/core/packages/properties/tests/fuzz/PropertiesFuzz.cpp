// Property files over arbitrary bytes, read from a buffer of exactly their size and as a file (in
// the fuzz folder) through a locator: both give the same values, each name's text value is a
// zero-terminated text, and reading the same bytes again changes nothing.
#include "testsupport/FuzzFolder.h"

#include "core/CHashProperties.h"
#include "core/CHashPropertiesLoader.h"
#include "core/CMultiPathFileLocator.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
// Walks a's entries and looks each key up in b, so positions may differ between the two tables.
// Reals and bools are compared by count only. The caller runs it in both directions.
bool Same(const CHashProperties& a, const CHashProperties& b)
{
    if (a.mStrings.GetSize() != b.mStrings.GetSize() || a.mIntegers.GetSize() != b.mIntegers.GetSize() ||
        a.mReals.GetSize() != b.mReals.GetSize() || a.mBools.GetSize() != b.mBools.GetSize())
    {
        return false;
    }
    for (int i = 0; i < a.mStrings.GetSize(); ++i)
    {
        const char* other = b.GetString(a.mStrings.GetKeyAt(i));
        const char* text = a.mStrings.GetValueAt(i).mText;
        if (other == nullptr || text == nullptr || std::strcmp(other, text) != 0)
        {
            return false;
        }
    }
    for (int i = 0; i < a.mIntegers.GetSize(); ++i)
    {
        const int* other = b.mIntegers.Find(a.mIntegers.GetKeyAt(i));
        if (other == nullptr || *other != a.mIntegers.GetValueAt(i))
        {
            return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs above 65536 bytes are skipped; one of exactly 65536 still runs.
    if (size > 1u << 16)
    {
        return 0;
    }
    // Built on the first input that gets this far and reused by later ones, so the folder path is
    // added once.
    static CMultiPathFileLocator* locator = [] {
        auto* made = new CMultiPathFileLocator();
        made->AddPath(TestSupport::CFuzzFolder::Get().Path().c_str());
        return made;
    }();
    // An empty input still gets one byte, so the loader receives a non-null pointer together with
    // size 0.
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size == 0 ? 1 : size]);
    if (size > 0)
    {
        std::memcpy(bytes.get(), data, size);
    }
    CHashProperties fromBuffer(4);
    CHashPropertiesLoader::Load(&fromBuffer, bytes.get(), static_cast<unsigned int>(size));

    TestSupport::CFuzzFolder::Get().Write("views.prop", data, size);
    CHashProperties fromFile(4);
    const bool loaded = CHashPropertiesLoader::Load(fromFile, "views.prop", locator);
    // The file load must report false for an empty file and true for anything longer, even bytes
    // that hold no valid property.
    if (loaded != (size > 0) || !Same(fromBuffer, fromFile) || !Same(fromFile, fromBuffer))
    {
        __builtin_trap();
    }
    // Loads into the already filled table, so a repeated key must not raise the counts that Same
    // checks first.
    CHashPropertiesLoader::Load(&fromBuffer, bytes.get(), static_cast<unsigned int>(size));
    if (!Same(fromBuffer, fromFile))
    {
        __builtin_trap();
    }
    unsigned int skipped = 0;
    // Both the returned value and skipped may equal size but not exceed it.
    if (CHashPropertiesLoader::ReadWhiteSpacesAndComments(bytes.get(), static_cast<unsigned int>(size), skipped) >
            size ||
        skipped > size)
    {
        __builtin_trap();
    }
    return 0;
}
