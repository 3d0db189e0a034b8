/*
 * Holds a single optional set of debug settings, read from a JSON file when the instance is
 * created. The static readers fall back to the caller's default if there is no instance, no usable
 * file or no such key. Values are fetched as text and converted on each call, so nothing is cached
 * apart from the parsed tree. Create and Destroy replace the instance without locking and must not
 * overlap with reads.
 */
#include "debug/DebugParameters.h"

#include "Framework/Application.h"
#include "core/CFileData.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/IFileLocator.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace Game
{
DebugParameters* DebugParameters::ms_pInstance = nullptr;

void DebugParameters::Create(IFileLocator* locator)
{
    if (locator == nullptr && Engine::Framework::Application::ms_pInstance != nullptr)
    {
        locator = Engine::Framework::Application::ms_pInstance->GetFileLocator();
    }
    // The old instance goes first, so creating again reloads the file.
    Destroy();
    // If the allocation fails the pointer is null, which the static readers treat as having no
    // settings.
    ms_pInstance = new (std::nothrow) DebugParameters(locator);
}

void DebugParameters::Destroy()
{
    delete ms_pInstance;
    ms_pInstance = nullptr;
}

int DebugParameters::ReadInteger(const char* key, int defaultValue)
{
    return ms_pInstance != nullptr ? ms_pInstance->GetInteger(key, defaultValue) : defaultValue;
}

float DebugParameters::ReadFloat(const char* key, float defaultValue)
{
    return ms_pInstance != nullptr ? ms_pInstance->GetFloat(key, defaultValue) : defaultValue;
}

DebugParameters::DebugParameters(IFileLocator* locator)
{
    char path[256];
    if (locator == nullptr || !locator->Locate(k_ConfigFile, path, sizeof(path)))
    {
        return;
    }
    CFileData file;
    if (!file.LoadFile(path, false, false) || file.GetSize() == 0)
    {
        return;
    }
    auto parser = std::make_unique<Json::CJsonParser>();
    if (Json::CJsonReader::Read(*parser, file.GetData(), static_cast<int>(file.GetSize())) && parser->GetRoot() != nullptr)
    {
        // The parser is kept alongside the root taken from it. Moving the unique_ptr does not move
        // the parser object, so the root pointer is unaffected.
        mRoot = parser->GetRoot();
        mParser = std::move(parser);
    }
}

DebugParameters::~DebugParameters() = default;

const char* DebugParameters::Find(const char* key) const
{
    if (mRoot == nullptr || key == nullptr || !mRoot->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return nullptr;
    }
    const Json::CJsonNode* value = mRoot->GetObjectValue(key);
    return value != nullptr ? value->GetString() : nullptr;
}

const char* DebugParameters::GetString(const char* key, const char* defaultValue) const
{
    const char* text = Find(key);
    return text != nullptr ? text : defaultValue;
}

int DebugParameters::GetInteger(const char* key, int defaultValue) const
{
    const char* text = Find(key);
    if (text == nullptr)
    {
        return defaultValue;
    }
    // As atoi reads it, with out-of-range values held at the int limits.
    const long long value = std::strtoll(text, nullptr, 10);
    // Text such as "12abc" gives 12 and "abc" gives 0; the default is used only when no text is
    // found.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

float DebugParameters::GetFloat(const char* key, float defaultValue) const
{
    const char* text = Find(key);
    return text != nullptr ? static_cast<float>(std::atof(text)) : defaultValue;
}

bool DebugParameters::GetBoolean(const char* key, bool defaultValue) const
{
    const char* text = Find(key);
    if (text == nullptr)
    {
        return defaultValue;
    }
    // Any other text, "True" and "1" included, gives false even if the default is true.
    return std::strcmp(text, "true") == 0 || std::strcmp(text, "TRUE") == 0;
}
} // namespace Game
