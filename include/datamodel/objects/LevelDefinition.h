#pragma once

#include "Common/Vector.h"
#include "core/CString.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/GameTypes.h"
#include "datamodel/objects/RoomParameters.h"
#include "datamodel/objects/doors/DoorParameters.h"

namespace Json
{
class CJsonNode;
}

namespace Game::DataModel
{
// The mode of a level and the number of objects the collect, rescue and totem modes ask for.
struct GameMode
{
    EGameModeType mType = GAMEMODE_NONE;
    int mObjectRequirement = 0;

    // True only when "type" names one of the four modes and "objectRequirements" is present.
    bool LoadFromJSONObject(const Json::CJsonNode* node);
};

// Which element kinds the level uses.
struct Existences
{
    bool mHasExplode = false;
    bool mHasIndestructibleBigRock = false;
    bool mHasToken = false;
    bool mHasDestructibleBigRock = false;
    bool mHasFrozenJewel = false;
    bool mHasDoorActivator = false;
    bool mHasPassingBigRock = false;
    bool mHasColoredExit = false;
    bool mHasMultiClearRock = false;

    bool LoadFromJSONObject(const Json::CJsonNode* node);
};

struct StarLevelDefinition
{
    int mOneStarScore = 0;
    int mTwoStarScore = 0;
    int mThreeStarScore = 0;

    bool LoadFromJSONObject(const Json::CJsonNode* node);
};

// The current level: a grid of rooms joined by doors, with its game mode, element flags and star
// thresholds. Every load starts from the values of a fresh definition.
class LevelDefinition
{
public:
    LevelDefinition();

    // Reads the "level" object; false (logged) when any required key is missing or any value is of
    // the wrong type, the model then holding what could be read.
    bool LoadFromJSONObject(const Json::CJsonNode* node);
    // Back to the values of a fresh definition.
    void Reset();

    // The first room, in list order, at (row, column); the index is untouched when there is none.
    bool ExistRoom(int row, int column, int* index) const;
    bool ExistBeginRoom(int* index) const;
    RoomParameters& GetRoomParameters(int index) { return mRooms[static_cast<size_t>(index)]; }
    const RoomParameters& GetConstRoomParameters(int index) const { return mRooms[static_cast<size_t>(index)]; }
    const DoorParameters& GetRoomDoorParameters(int index) const { return mDoors[static_cast<size_t>(index)]; }
    int GetRoomCount() const { return static_cast<int>(mRooms.size()); }
    int GetDoorCount() const { return static_cast<int>(mDoors.size()); }
    // The first door of the room at (row, column) that lies on the side; out is meaningful only when
    // the result is true.
    bool FillDoorParametersGivenADoorLocalizationOfARoom(int row, int column, EGateLocalization side,
                                                         DoorParameters& out) const;
    // The booster the orb releases: "fourWayLB", "colorBomb" or "dynamite"; none otherwise.
    Game::BoosterConstants::EBooster GetOrbBooster() const;

    // The rule of class T for a cell column of the room at (row, column): the room's column rules and
    // own rules, then the default room's own rules; null when none has one.
    template <typename T> T* GetRoomRules(int row, int column, int columnNumber) const
    {
        int index = 0;
        if (ExistRoom(row, column, &index))
        {
            if (T* rule = GetConstRoomParameters(index).template GetRoomRule<T>(columnNumber))
            {
                return rule;
            }
        }
        return mDefaultRoom.GetOwnRule<T>();
    }

    // The same without column rules.
    template <typename T> T* GetRoomRules(int row, int column) const
    {
        int index = 0;
        if (ExistRoom(row, column, &index))
        {
            if (T* rule = GetConstRoomParameters(index).template GetOwnRule<T>())
            {
                return rule;
            }
        }
        return mDefaultRoom.GetOwnRule<T>();
    }

    int mId = -1;
    int mVersion = -1;
    int mColumns = 0;
    int mRows = 0;
    CString mOrbType;
    int mDiamondsToFillOrb = 100;
    int mRandomVariableSeed = 0;
    int mInitialMoves = 0;
    GameMode mGameMode;
    Existences mExistences;
    StarLevelDefinition mStarLevelDefinition;
    RoomParameters mDefaultRoom;
    Engine::Common::Vector<RoomParameters> mRooms;
    Engine::Common::Vector<DoorParameters> mDoors;
    int mRoomRows = 0; // the deepest room row plus one

private:
    bool LoadBasicInformation(const Json::CJsonNode* node);
    bool LoadRooms(const Json::CJsonNode* node);
    bool LoadDoors(const Json::CJsonNode* node);
};
} // namespace Game::DataModel
