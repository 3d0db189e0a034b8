#include "morvane/StateFiles.h"

#include "core/CFile.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/Log.h"
#include "core/Printf.h"
#include "morvane/IPersistenceManager.h"

#include <cstdarg>
#include <string>

namespace Morvane
{
namespace StateFiles
{
bool Format(CString& out, unsigned int maxLength, const char* what, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = GetVSnprintf()(nullptr, 0, format, args);
    va_end(args);
    if (needed < 0 || static_cast<unsigned int>(needed) > maxLength)
    {
        va_end(copy);
        out = "";
        ZV_LOG_WARNING("backend", "%s does not fit in %u characters; refused", what, maxLength);
        return false;
    }
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    GetVSnprintf()(text.data(), text.size(), format, copy);
    va_end(copy);
    out.Set(text.c_str(), needed);
    return true;
}

const Json::CJsonNode* ParseJson(const char* text, int length, Json::CJsonParser& parser)
{
    if (text == nullptr || length <= 0)
    {
        return nullptr;
    }
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length))
    {
        return nullptr;
    }
    return parser.IsValid() ? parser.GetRoot() : nullptr;
}

const Json::CJsonNode* ReadJson(const char* path, Json::CJsonParser& parser)
{
    if (path == nullptr || path[0] == 0)
    {
        return nullptr;
    }
    CFileData data;
    if (!data.LoadFile(path, false, false) || data.GetSize() == 0)
    {
        return nullptr;
    }
    return ParseJson(reinterpret_cast<const char*>(data.GetData()), static_cast<int>(data.GetSize()), parser);
}

bool WriteJson(const char* path, const Json::CJsonNode& root)
{
    CString text;
    if (!Json::CJsonEncoder::Encode(root, text))
    {
        return false;
    }
    return CFileUtil::WriteFileAtomically(path, text.mText, static_cast<unsigned int>(text.GetSize()));
}

bool SetAside(const IPersistenceManager& persistence, const char* name, const CString& text, CCoreUserId user)
{
    const std::string aside = std::string(name) + ".damaged";
    ZV_LOG_WARNING("backend", "%s is damaged; it is set aside as %s", name, aside.c_str());
    if (persistence.SaveText(aside.c_str(), text.GetText(), static_cast<unsigned int>(text.GetSize()), user))
        return true;
    ZV_LOG_ERROR("backend", "%s could not be set aside", name);
    return false;
}

bool FileExists(const char* path)
{
    if (path == nullptr || path[0] == 0)
    {
        return false;
    }
    CFile file(path, CFile::EFileMode_Read);
    return file.IsOpen();
}
} // namespace StateFiles
} // namespace Morvane
