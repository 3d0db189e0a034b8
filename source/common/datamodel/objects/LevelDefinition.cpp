/*
 * Reads one level's JSON into its definition: basic numbers, game mode, existence flags, star
 * scores, rooms and doors. Loading goes on after a failed field so that one pass reports as many
 * problems as possible, and the combined result is false if a part failed. Rooms are read before
 * doors, because each door is then linked by index to the rooms it connects. The queries at the
 * end use those links to find rooms by position and doors by side.
 */
#include "datamodel/objects/LevelDefinition.h"

#include "core/CJsonNode.h"
#include "datamodel/objects/LevelJson.h"

#include <cstring>
#include <limits>

namespace Game::DataModel
{
using namespace LevelJson;

bool GameMode::LoadFromJSONObject(const Json::CJsonNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    bool known = false;
    CString type;
    if (ReadText(node, "type", type))
    {
        mType = GetGameModeTypeFromText(type.GetText());
        // Fail makes the expression false, so an unknown mode text is both reported and carried
        // into the result.
        known = mType != GAMEMODE_NONE || Fail("type", "not a game mode");
    }
    // Read even when the type was bad, so that both problems show up in one load.
    const bool hasRequirement = ReadNumber(node, "objectRequirements", mObjectRequirement);
    return known && hasRequirement;
}

bool Existences::LoadFromJSONObject(const Json::CJsonNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    // Pairs each JSON key with the member it fills, so a new flag needs only one more row for the
    // loop to read it.
    const struct
    {
        const char* key;
        bool Existences::*flag;
    } flags[] = {
        {"hasExplode", &Existences::mHasExplode},
        {"hasIndestructibleBigRock", &Existences::mHasIndestructibleBigRock},
        {"hasToken", &Existences::mHasToken},
        {"hasDestructibleBigRock", &Existences::mHasDestructibleBigRock},
        {"hasFrozenJewel", &Existences::mHasFrozenJewel},
        {"hasDoorActivator", &Existences::mHasDoorActivator},
        {"hasPassingBigRock", &Existences::mHasPassingBigRock},
        {"hasColoredExit", &Existences::mHasColoredExit},
        {"hasMultiClearRock", &Existences::mHasMultiClearRock},
    };
    bool result = true;
    for (const auto& flag : flags)
    {
        // The read comes before && result; the other way round, the first failure would skip the
        // remaining flags.
        result = ReadFlag(node, flag.key, this->*flag.flag) && result;
    }
    return result;
}

bool StarLevelDefinition::LoadFromJSONObject(const Json::CJsonNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    bool result = ReadNumber(node, "oneStarScore", mOneStarScore);
    result = ReadNumber(node, "twoStarScore", mTwoStarScore) && result;
    return ReadNumber(node, "threeStarScore", mThreeStarScore) && result;
}

LevelDefinition::LevelDefinition() = default;

// Assigning a fresh object restores the defaults of all members, including ones added later.
void LevelDefinition::Reset()
{
    *this = LevelDefinition();
}

// The order matters: the basic information supplies mColumns and mRows for the room loads, and the
// doors need the finished room list.
bool LevelDefinition::LoadFromJSONObject(const Json::CJsonNode* node)
{
    // A load never mixes with the level before: everything starts fresh.
    Reset();
    if (node == nullptr || !node->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return Fail("level", node == nullptr ? "missing" : "not an object");
    }
    ScopedKey level("level");
    bool result = LoadBasicInformation(node);
    {
        // The object is fetched before its key is opened, and the braces close the key before the
        // next section starts. A null object makes the section's load return false.
        const Json::CJsonNode* object = GetObject(node, "gameMode", true);
        ScopedKey key("gameMode");
        result = mGameMode.LoadFromJSONObject(object) && result;
    }
    {
        const Json::CJsonNode* object = GetObject(node, "existences", true);
        ScopedKey key("existences");
        result = mExistences.LoadFromJSONObject(object) && result;
    }
    {
        const Json::CJsonNode* object = GetObject(node, "starLevelDef", true);
        ScopedKey key("starLevelDef");
        result = mStarLevelDefinition.LoadFromJSONObject(object) && result;
    }
    {
        const Json::CJsonNode* room = GetObject(node, "defaultRoomParameters", true);
        ScopedKey key("defaultRoomParameters");
        result = mDefaultRoom.LoadFromJSONObject(room, mColumns, mRows) && result;
    }
    result = LoadRooms(node) && result;
    result = LoadDoors(node) && result;
    return result;
}

bool LevelDefinition::LoadBasicInformation(const Json::CJsonNode* node)
{
    bool result = ReadNumber(node, "id", mId);
    result = ReadNumber(node, "version", mVersion) && result;
    result = ReadNumber(node, "columns", mColumns) && result;
    result = ReadNumber(node, "rows", mRows) && result;
    result = ReadNumber(node, "initialMoves", mInitialMoves) && result;
    result = ReadNumber(node, "randomVariableSeed", mRandomVariableSeed) && result;
    result = ReadText(node, "orbType", mOrbType) && result;
    return ReadNumber(node, "diamondsToFillOrb", mDiamondsToFillOrb) && result;
}

// Rooms keep their position in the file, since doors refer to them by index. An element that is
// not an object leaves a default room in its slot instead of shifting the later ones.
bool LevelDefinition::LoadRooms(const Json::CJsonNode* node)
{
    const Json::CJsonNode* rooms = GetArray(node, "roomsParameters", true);
    if (rooms == nullptr)
    {
        return false;
    }
    ScopedKey key("roomsParameters");
    const CVector<Json::CJsonNode*>& elements = rooms->GetArrayElements();
    // Clearing before the resize makes every element new, so no door links survive from earlier
    // rooms.
    mRooms.clear();
    mRooms.resize(static_cast<size_t>(elements.GetSize()));
    bool result = true;
    // The largest row is tracked to get the number of rows: rooms in rows 0, 1 and 3 give 4.
    // Starting from 0 means that an empty list gives 1.
    int deepest = 0;
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        ScopedKey index(i);
        RoomParameters& room = mRooms[static_cast<size_t>(i)];
        const Json::CJsonNode* element = elements[i];
        if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            result = Fail(nullptr, "a room is not an object");
            continue;
        }
        result = room.LoadFromJSONObject(element, mColumns, mRows) && result;
        if (room.mRow > deepest)
        {
            deepest = room.mRow;
        }
    }
    // A damaged file's row can be the largest int: the count saturates instead of wrapping.
    mRoomRows = deepest < std::numeric_limits<int>::max() ? deepest + 1 : deepest;
    return result;
}

// Reads the doors and adds each door's index to the rooms at its two ends. An end that matches no
// room adds no link.
bool LevelDefinition::LoadDoors(const Json::CJsonNode* node)
{
    const Json::CJsonNode* doors = GetArray(node, "doorsParameters", true);
    if (doors == nullptr)
    {
        return false;
    }
    ScopedKey key("doorsParameters");
    const CVector<Json::CJsonNode*>& elements = doors->GetArrayElements();
    mDoors.assign(static_cast<size_t>(elements.GetSize()), DoorParameters());
    bool result = true;
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        ScopedKey index(i);
        DoorParameters& door = mDoors[static_cast<size_t>(i)];
        const Json::CJsonNode* element = elements[i];
        if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            result = Fail(nullptr, "a door is not an object");
            // The skipped door keeps its default slot, so the indices of later doors still match
            // the file, but it is linked to no room.
            continue;
        }
        result = door.LoadFromJSONObject(element) && result;
        int row1 = 0;
        int column1 = 0;
        int row2 = 0;
        int column2 = 0;
        door.FillWithConnectedRooms(row1, column1, row2, column2);
        int room = 0;
        // mRooms must not be resized or reordered after this, as the door indices are stored in
        // the rooms themselves.
        if (ExistRoom(row1, column1, &room))
        {
            mRooms[static_cast<size_t>(room)].mDoorIndices.push_back(i);
        }
        if (ExistRoom(row2, column2, &room))
        {
            mRooms[static_cast<size_t>(room)].mDoorIndices.push_back(i);
        }
    }
    return result;
}

// Searches the list in order and returns the first room at that position. index may be null when
// only the answer matters, and it is left unchanged when no room is found.
bool LevelDefinition::ExistRoom(int row, int column, int* index) const
{
    for (int i = 0; i < GetRoomCount(); ++i)
    {
        const RoomParameters& room = mRooms[static_cast<size_t>(i)];
        if (room.mRow == row && room.mColumn == column)
        {
            if (index != nullptr)
            {
                *index = i;
            }
            return true;
        }
    }
    return false;
}

// If several rooms are marked as the beginning, the first in file order is returned.
bool LevelDefinition::ExistBeginRoom(int* index) const
{
    for (int i = 0; i < GetRoomCount(); ++i)
    {
        if (mRooms[static_cast<size_t>(i)].mIsBeginRoom)
        {
            if (index != nullptr)
            {
                *index = i;
            }
            return true;
        }
    }
    return false;
}

// Finds the door on one side of a room by comparing the room's position with both ends of each
// linked door. For room (2, 3) and GATE_TOP, a door joining (1, 3) and (2, 3) matches, because row
// 1 is less than 2. Use out only when the result is true: it is overwritten with each door tried.
bool LevelDefinition::FillDoorParametersGivenADoorLocalizationOfARoom(int row, int column, EGateLocalization side,
                                                                      DoorParameters& out) const
{
    int index = 0;
    if (!ExistRoom(row, column, &index))
    {
        return false;
    }
    const RoomParameters& room = GetConstRoomParameters(index);
    for (int i = 0; i < room.GetDoorCount(); ++i)
    {
        const int door = room.GetDoorParametersIndex(i);
        if (door < 0 || door >= GetDoorCount())
        {
            continue;
        }
        out = mDoors[static_cast<size_t>(door)];
        int rows[2] = {0, 0};
        int columns[2] = {0, 0};
        out.FillWithConnectedRooms(rows[0], columns[0], rows[1], columns[1]);
        // Both ends are tried because the room itself may be either one. Its own end has an equal
        // row and column and so never matches a side.
        for (int end = 0; end < 2; ++end)
        {
            // A negative coordinate stands for an unknown position. Without this check, -1 would
            // be less than any real row or column and would pass as a top or left neighbour.
            const bool rowKnown = rows[end] >= 0;
            const bool columnKnown = columns[end] >= 0;
            if ((side == GATE_TOP && rowKnown && rows[end] < row) || (side == GATE_BOTTOM && rowKnown && rows[end] > row) ||
                (side == GATE_RIGHT && columnKnown && columns[end] > column) ||
                (side == GATE_LEFT && columnKnown && columns[end] < column))
            {
                return true;
            }
        }
    }
    return false;
}

// The text is translated on each call, so an unrecognised orbType does not fail the load and shows
// up here as BOOSTER_NONE.
Game::BoosterConstants::EBooster LevelDefinition::GetOrbBooster() const
{
    return Game::BoosterConstants::GetOrbBoosterFromText(mOrbType.GetText());
}
} // namespace Game::DataModel
