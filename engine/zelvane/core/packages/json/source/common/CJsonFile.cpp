/*
 * Loads a file, parses it at construction and hands out the resulting tree, which the object's
 * parser owns and which dies with it.
 */
#include "core/CJsonFile.h"

#include "core/CFileData.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"

#include <climits>
#include <new>

namespace Json
{
CJsonFile::CJsonFile(const char* path, bool flag) : mParser(new (std::nothrow) CJsonParser())
{
    if (mParser == nullptr || path == nullptr)
    {
        return;
    }
    CFileData file(path, flag, false);
    unsigned int size = file.GetSize();
    const unsigned char* data = file.GetData();
    // Read takes an int length, so larger files are not parsed.
    if (size > 0 && size <= static_cast<unsigned int>(INT_MAX) && data != nullptr)
    {
        CJsonReader::Read(*mParser, data, static_cast<int>(size));
    }
}

CJsonFile::~CJsonFile()
{
    delete mParser;
}

CJsonNode* CJsonFile::GetJson() const
{
    return mParser != nullptr ? mParser->GetRoot() : nullptr;
}
} // namespace Json
