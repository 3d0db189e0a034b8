#pragma once

#include "Common/Singleton.h"
#include "Common/Vector.h"
#include "core/CString.h"
#include "datamodel/objects/LevelDefinition.h"

#include <functional>
#include <memory>

class IFileLocator;

namespace Json
{
class CJsonNode;
class CJsonParser;
} // namespace Json

namespace Orvask::Backend
{
class ILevelDataServiceProxy;
}

namespace Game::DataModel
{
// What the level map knows of a level before it is loaded.
struct LevelHeader
{
    int mId = -1;
    GameMode mGameMode;

    // Reads "levelHeader"."gameData" as a level's "gameMode"; the id is the caller's.
    bool LoadFromJSONObject(const Json::CJsonNode* node, int id);
};

// The owner of the current level and of the level headers. It reads a level from a testing file (in
// debug builds, named by the debug parameter "load_level_data_from_file"), from the A/B-test level
// files when the player is in the levels test group, or from the level-data service.
class DataModelManager
{
public:
    static constexpr const char* kTestingLevelsFolder = "res_output/testinglevels/";
    static constexpr const char* kABTestLevelFormat = "res_output/level-data/abts/level_qxm_1744/%03d.json";

    // The one manager, or null before it is made.
    static DataModelManager* Get() { return Engine::Common::Singleton<DataModelManager*>::Get(); }

    // Resource files are found through the locator (the application's when none is given).
    explicit DataModelManager(IFileLocator* locator = nullptr);
    ~DataModelManager();
    DataModelManager(const DataModelManager&) = delete;
    DataModelManager& operator=(const DataModelManager&) = delete;

    // Where the levels come from besides the files: the level-data service (not owned; may be null)
    // and the question whether the player is in the levels A/B-test group.
    void SetLevelDataService(Orvask::Backend::ILevelDataServiceProxy* service) { mLevelDataService = service; }
    void SetLevelsABTestGroupQuery(std::function<bool()> query) { mInLevelsABTestGroup = std::move(query); }

    // Fills the current level with level `level`. False (logged) when no source has it or its
    // document fails; the current level is then a fresh one and IsLevelLoaded is false.
    bool LoadLevelData(int level);
    // Parses a level document and reads its "level" object into the current level; the log lines
    // name the document by documentName.
    bool LoadFromJSONString(const char* text);
    bool LoadFromJSONString(const char* text, const char* documentName);
    // True once the last level load succeeded.
    bool IsLevelLoaded() const { return mLevelLoaded; }
    // Reads a whole resource file; text is untouched when the file is missing or empty.
    void ReadTextFile(const char* path, CString& text) const;

    // Reads a level-header document into the headers, placing each by its id. The list is never
    // empty afterwards.
    bool LoadAllLevelHeaders(const char* text);
    bool LoadAllLevelHeaders(const char* text, const char* documentName);
    // The header at index (the level minus one); the first header for an index outside the list.
    const LevelHeader& GetLevelHeader(int index) const;
    int GetLevelHeaderCount() const { return static_cast<int>(mLevelHeaders.size()); }

    const GameMode& GetGameMode() const { return mLevelDefinition.mGameMode; }
    LevelDefinition& GetLevelDefinition() { return mLevelDefinition; }
    const LevelDefinition& GetLevelDefinition() const { return mLevelDefinition; }

    // Whether a testing-file name stays inside the testing folder: not empty, no "..", no '/' or
    // '\\' (so no absolute path either).
    static bool IsSafeTestingFileName(const char* name);

private:
    // Replaces the parsed tree with that of text; false (logged) when the text is damaged or cut.
    bool Parse(const char* text, const char* documentName);
    bool LoadFromFile(const char* path);
    // Whether a resource file is found and opens for reading (an empty file does).
    bool ResourceOpens(const char* path) const;

    std::unique_ptr<Json::CJsonParser> mParser;
    const Json::CJsonNode* mRoot = nullptr;
    LevelDefinition mLevelDefinition;
    Engine::Common::Vector<LevelHeader> mLevelHeaders;
    IFileLocator* mLocator = nullptr;
    Orvask::Backend::ILevelDataServiceProxy* mLevelDataService = nullptr;
    std::function<bool()> mInLevelsABTestGroup;
    bool mLevelLoaded = false;
};
} // namespace Game::DataModel
