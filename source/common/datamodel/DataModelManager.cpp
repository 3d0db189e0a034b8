/*
 * Loads level documents and the list of level headers from JSON and keeps the results for the game
 * to query. A level's text comes from a tester's file in debug builds, from a test-group file, or
 * from the level data service, and these paths end in LoadFromJSONString, which parses and fills
 * the level definition. Levels and headers share one parser and one root pointer, so parsing
 * either replaces the tree of the other. A level counts as loaded only when the whole document was
 * read without a recorded failure.
 */
#include "datamodel/DataModelManager.h"

#include "Framework/Application.h"
#include "Orvask/Backend/ILevelDataServiceProxy.h"
#include "core/CFile.h"
#include "core/CFileData.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/IFileLocator.h"
#include "core/Log.h"
#include "datamodel/objects/LevelJson.h"
#include "debug/DebugParameters.h"

#include <cstdio>
#include <cstring>

namespace Game::DataModel
{
namespace
{
// Serves as the answer when there are no headers, so GetLevelHeader can return a reference in that
// case too.
const LevelHeader kFreshHeader{};
} // namespace

// The id comes from the caller, which has already checked it, and is stored before anything can
// fail, so a header with missing data still knows its level.
bool LevelHeader::LoadFromJSONObject(const Json::CJsonNode* node, int id)
{
    mId = id;
    const Json::CJsonNode* header = LevelJson::GetObject(node, "levelHeader", true);
    if (header == nullptr)
    {
        return false;
    }
    LevelJson::ScopedKey key("levelHeader");
    const Json::CJsonNode* gameData = LevelJson::GetObject(header, "gameData", true);
    LevelJson::ScopedKey data("gameData");
    // gameData may be null here; GameMode::LoadFromJSONObject answers null with false.
    return mGameMode.LoadFromJSONObject(gameData);
}

// A locator passed in takes precedence over the application's. If neither exists mLocator stays
// null, and the file helpers then act as if no file could be found.
DataModelManager::DataModelManager(IFileLocator* locator) : mLocator(locator)
{
    if (mLocator == nullptr && Engine::Framework::Application::ms_pInstance != nullptr)
    {
        mLocator = Engine::Framework::Application::ms_pInstance->GetFileLocator();
    }
}

DataModelManager::~DataModelManager() = default;

// Accepts a bare file name only. "level_12.json" passes, while "../x", "a/b" and "a\b" are
// refused; so is "a..b", because two dots are looked for anywhere in the name.
bool DataModelManager::IsSafeTestingFileName(const char* name)
{
    return name != nullptr && name[0] != 0 && std::strstr(name, "..") == nullptr && std::strchr(name, '/') == nullptr &&
           std::strchr(name, '\\') == nullptr;
}

// Tries the sources in a fixed order, and the first one that applies decides the result: a failure
// there does not fall through to the next.
bool DataModelManager::LoadLevelData(int level)
{
    // Cleared up front because some of the failure paths below return without reaching
    // LoadFromJSONString.
    mLevelLoaded = false;
#ifndef NDEBUG
    // A tester's level file stands in for every level; it is never looked for outside its folder.
    const char* testing =
        DebugParameters::ms_pInstance != nullptr ? DebugParameters::ms_pInstance->GetString("load_level_data_from_file", "") : "";
    // An empty setting means no override, and loading goes on with the normal sources.
    if (testing != nullptr && testing[0] != 0)
    {
        if (!IsSafeTestingFileName(testing))
        {
            ZV_LOG_ERROR("level", "load_level_data_from_file \"%s\" is refused: a file name inside %s is expected",
                         testing, kTestingLevelsFolder);
            // The earlier level is dropped as well, so a refused name does not leave it looking
            // like the requested one.
            mLevelDefinition.Reset();
            return false;
        }
        char path[256];
        std::snprintf(path, sizeof(path), "%s%s", kTestingLevelsFolder, testing);
        return LoadFromFile(path);
    }
#endif
    // The callback is optional, so it is tested for being set before it is called.
    if (mInLevelsABTestGroup && mInLevelsABTestGroup())
    {
        char path[256];
        std::snprintf(path, sizeof(path), kABTestLevelFormat, level);
        // A file that opens is the level, even when it is empty or damaged: its failure shows
        // rather than the service's level standing in for it.
        if (ResourceOpens(path))
        {
            CString text;
            ReadTextFile(path, text);
            // ReadTextFile leaves the text unset for an empty file. Passing "" instead of null
            // sends that case through the same reset and parse as any other text.
            return LoadFromJSONString(text.GetText() != nullptr ? text.GetText() : "", path);
        }
    }
    CString text;
    // Without a service the text stays empty and is reported just below as a level without text.
    if (mLevelDataService != nullptr)
    {
        mLevelDataService->GetLevelData(level, text);
    }
    char name[64];
    // This is only a label for the log messages, not a path.
    std::snprintf(name, sizeof(name), "level %d of the level data", level);
    if (text.GetText() == nullptr || text.GetText()[0] == 0)
    {
        ZV_LOG_ERROR("level", "%s: no level text", name);
        mLevelDefinition.Reset();
        return false;
    }
    return LoadFromJSONString(text.GetText(), name);
}

bool DataModelManager::LoadFromFile(const char* path)
{
    CString text;
    ReadTextFile(path, text);
    if (text.GetText() == nullptr)
    {
        ZV_LOG_ERROR("level", "%s: missing or empty", path);
        mLevelDefinition.Reset();
        return false;
    }
    return LoadFromJSONString(text.GetText(), path);
}

bool DataModelManager::LoadFromJSONString(const char* text)
{
    return LoadFromJSONString(text, "level text");
}

// Resets, parses, then reads the "level" member of the root. documentName only identifies the
// source in messages. After a failure the definition may be partly filled, so mLevelLoaded is what
// tells whether it can be used.
bool DataModelManager::LoadFromJSONString(const char* text, const char* documentName)
{
    mLevelLoaded = false;
    if (text == nullptr)
    {
        return false;
    }
    // A level that fails to load never leaves the one before in place.
    mLevelDefinition.Reset();
    if (!Parse(text, documentName))
    {
        return false;
    }
    LevelJson::ScopedDocument document(documentName);
    const Json::CJsonNode* level = LevelJson::Member(mRoot, "level");
    if (level == nullptr)
    {
        LevelJson::Fail("level", "missing");
        return false;
    }
    const bool read = mLevelDefinition.LoadFromJSONObject(level);
    // Both conditions are needed: the return values cover what the loaders pass up, and the
    // failure count covers problems recorded while reading that did not reach the result.
    mLevelLoaded = read && document.GetFailureCount() == 0;
    return mLevelLoaded;
}

bool DataModelManager::Parse(const char* text, const char* documentName)
{
    // The root comes from the parser that the next line replaces, so it is cleared first and is
    // not left pointing at the old tree if parsing fails.
    mRoot = nullptr;
    mParser = std::make_unique<Json::CJsonParser>();
    const bool whole = Json::CJsonReader::Read(*mParser, reinterpret_cast<const unsigned char*>(text),
                                                static_cast<int>(std::strlen(text)));
    // Text can be read to its end and still yield no root, so both are checked; the log message
    // tells the two cases apart.
    if (!whole || mParser->GetRoot() == nullptr)
    {
        ZV_LOG_ERROR("level", "%s: %s", documentName,
                     mParser->IsValid() && mParser->GetRoot() == nullptr ? "no JSON document"
                                                                          : "the JSON text is damaged or cut short");
        return false;
    }
    mRoot = mParser->GetRoot();
    return true;
}

bool DataModelManager::ResourceOpens(const char* path) const
{
    char located[256];
    if (path == nullptr || mLocator == nullptr || !mLocator->Locate(path, located, sizeof(located)))
    {
        return false;
    }
    // Locating a path is not taken as proof that it can be read, so the file is actually opened.
    // Its contents are not looked at.
    CFile file(located, CFile::EFileMode_Read);
    return file.IsOpen();
}

// Failure is shown only by leaving the text untouched, so callers pass a fresh CString and test
// whether it was set. An empty file counts as a failure too.
void DataModelManager::ReadTextFile(const char* path, CString& text) const
{
    char located[256];
    if (path == nullptr || mLocator == nullptr || !mLocator->Locate(path, located, sizeof(located)))
    {
        return;
    }
    CFileData file;
    if (file.LoadFile(located, false, false) && file.GetSize() != 0 && file.GetData() != nullptr)
    {
        // The length is given explicitly because file data need not end with a terminator.
        text.Set(reinterpret_cast<const char*>(file.GetData()), static_cast<int>(file.GetSize()));
    }
}

bool DataModelManager::LoadAllLevelHeaders(const char* text)
{
    return LoadAllLevelHeaders(text, "level headers");
}

// Each header goes into the slot given by its id, not by its place in the list. One bad entry
// makes the result false, but the remaining entries are still read.
bool DataModelManager::LoadAllLevelHeaders(const char* text, const char* documentName)
{
    bool result = false;
    if (text != nullptr && Parse(text, documentName))
    {
        LevelJson::ScopedDocument document(documentName);
        const Json::CJsonNode* list = LevelJson::GetArray(mRoot, "levelHeaders", true);
        if (list != nullptr)
        {
            LevelJson::ScopedKey key("levelHeaders");
            const CVector<Json::CJsonNode*>& elements = list->GetArrayElements();
            mLevelHeaders.resize(static_cast<size_t>(elements.GetSize()));
            // An empty list is a success with no headers; the check at the end then adds a single
            // fresh one.
            result = true;
            for (int i = 0; i < elements.GetSize(); ++i)
            {
                LevelJson::ScopedKey index(i);
                int id = 0;
                const Json::CJsonNode* idNode = LevelJson::Member(elements[i], "id");
                // Ids start at 1 and must not exceed the length of the list, which keeps id - 1
                // inside the vector. In a list of 50, id 3 fills slot 2 and id 51 is refused. If
                // an id occurs twice, the later entry overwrites the earlier one.
                if (!LevelJson::ToNumber(idNode, id) || id < 1 || id > elements.GetSize())
                {
                    result = LevelJson::Fail("id", "missing, not a number or not a level of the list");
                    continue;
                }
                // The load stands before && result so that it still runs after an earlier entry
                // has failed.
                result = mLevelHeaders[static_cast<size_t>(id - 1)].LoadFromJSONObject(elements[i], id) && result;
            }
            result = result && document.GetFailureCount() == 0;
        }
    }
    // Guarantees at least one header after a call, even a failed one.
    if (mLevelHeaders.empty())
    {
        mLevelHeaders.push_back(kFreshHeader);
    }
    return result;
}

// The index is zero-based, so the header of level id 3 is at index 2. An index out of range gives
// the first header rather than an error. Do not keep the reference across LoadAllLevelHeaders,
// which can move the vector's elements.
const LevelHeader& DataModelManager::GetLevelHeader(int index) const
{
    if (mLevelHeaders.empty())
    {
        return kFreshHeader;
    }
    if (index >= 0 && index < GetLevelHeaderCount())
    {
        return mLevelHeaders[static_cast<size_t>(index)];
    }
    return mLevelHeaders.front();
}
} // namespace Game::DataModel
