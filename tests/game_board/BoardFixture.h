#pragma once

#include "datamodel/DataModelManager.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "gametest/Levels.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

// Boards written as nine rows of nine characters, row 0 first:
//   '.' an empty cell without a blocker
//   '0' to '4' a diamond of that colour, 'T' a totem, 'G' a gold totem, 'E' a mystery egg
//   ground without an item: '#' undestroyable rock (3), 'P' pass-through rock (4), 'D' door
//   activator (7), 'R' rescue object (8), 'L' lava (9), 'S' solid lava (10), 'o' open room edge
//   (11), 'x' closed room edge (12), 'C' coin (13)
namespace BoardFixture
{
using Rows = std::array<const char*, Game::kBoardSize>;

inline int GroundOf(char c)
{
    switch (c)
    {
    case '#': return BLOCKER_BIG_ROCK_UNDESTROYABLE;
    case 'P': return BLOCKER_BIG_ROCK_PASS_THROUGH;
    case 'D': return BLOCKER_DOOR_ACTIVATOR;
    case 'R': return BLOCKER_RESCUE_OBJECT;
    case 'L': return BLOCKER_LAVA;
    case 'S': return BLOCKER_LAVA_SOLID;
    case 'o': return BLOCKER_EDGE_OPEN;
    case 'x': return BLOCKER_EDGE_CLOSED;
    case 'C': return BLOCKER_COIN_HARDNESS_1;
    default: return BLOCKER_NONE;
    }
}

inline int ItemOf(char c)
{
    if (c >= '0' && c <= '4')
    {
        return c - '0';
    }
    switch (c)
    {
    case 'T': return Game::DataModel::DIAMOND_TOTEM;
    case 'G': return Game::DataModel::DIAMOND_GOLD_TOTEM;
    case 'E': return Game::DataModel::DIAMOND_MYSTERY_EGG;
    default: return Game::DataModel::DIAMOND_NONE;
    }
}

inline void SetGround(StrategyGrids& grids, int x, int y, int type)
{
    grids.cellStaticData[x][y].blockerType = type;
    grids.cellStaticData[x][y].blocker = BlockerHelper::CreateBlocker(static_cast<EBlockerType>(type));
}

inline void Load(StrategyGrids& grids, const Rows& rows)
{
    grids.Reset();
    for (int y = 0; y < Game::kBoardSize; ++y)
    {
        const std::string row = rows[static_cast<size_t>(y)];
        ASSERT_EQ(row.size(), static_cast<size_t>(Game::kBoardSize)) << "row " << y;
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            SetGround(grids, x, y, GroundOf(row[static_cast<size_t>(x)]));
            grids.cellData[x][y].colour = ItemOf(row[static_cast<size_t>(x)]);
        }
    }
}

inline char CharOf(const StrategyGrids& grids, int x, int y)
{
    const int colour = grids.cellData[x][y].colour;
    if (colour >= 0 && colour <= 4)
    {
        return static_cast<char>('0' + colour);
    }
    if (colour != Game::DataModel::DIAMOND_NONE)
    {
        return colour == Game::DataModel::DIAMOND_TOTEM        ? 'T'
               : colour == Game::DataModel::DIAMOND_GOLD_TOTEM ? 'G'
               : colour == Game::DataModel::DIAMOND_MYSTERY_EGG ? 'E'
                                                                : '?';
    }
    for (char c : std::string("#PDRLSoxC"))
    {
        if (GroundOf(c) == grids.cellStaticData[x][y].blockerType)
        {
            return c;
        }
    }
    return '.';
}

// The board as text, one row per line.
inline std::string Dump(const StrategyGrids& grids)
{
    std::string text;
    for (int y = 0; y < Game::kBoardSize; ++y)
    {
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            text += CharOf(grids, x, y);
        }
        text += '\n';
    }
    return text;
}

inline std::string Dump(const Rows& rows)
{
    std::string text;
    for (const char* row : rows)
    {
        text += row;
        text += '\n';
    }
    return text;
}

// A big item anchored at its top-left cell (x, y), as the strategy marks big diamonds and totems.
inline void MarkBigItem(StrategyGrids& grids, int x, int y, int width, int height, int id)
{
    const bool totem = width == 1;
    for (int dx = 0; dx < width; ++dx)
    {
        for (int dy = 0; dy < height; ++dy)
        {
            ECellData& cell = grids.cellData[x + dx][y + dy];
            cell.bigItemId = id;
            cell.bigItemMember = 1;
            cell.bigItemRoot = dx == 0 && dy == 0 ? 1 : 0;
            cell.bigItemNotified = totem ? 1 : 0;
            cell.bigItemWidth = width;
            cell.bigItemHeight = height;
            cell.bigItemX = x;
            cell.bigItemY = y;
            cell.fallFlag = totem ? 0 : 1;
        }
    }
}

// Loads a JSON list of rules into a rule list.
using GameTest::LoadRules;

// A level model with the one room (0, 0), its rules given as JSON, and a game mode.
class LevelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace Game::DataModel;
        ASSERT_TRUE(Engine::Common::Singleton<DataModelManager*>::Inject(new DataModelManager()));
        RoomParameters& room = Level().mRooms.emplace_back();
        room.mRow = 0;
        room.mColumn = 0;
    }
    void TearDown() override { Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton(); }

    static Game::DataModel::LevelDefinition& Level() { return Game::DataModel::DataModelManager::Get()->GetLevelDefinition(); }
    static Game::DataModel::RoomParameters& Room() { return Level().mRooms.front(); }
    static void SetRules(const std::string& rules) { LoadRules(Room().mRoomRules, rules); }
    static void SetGameMode(Game::DataModel::EGameModeType mode) { Level().mGameMode.mType = mode; }
};
} // namespace BoardFixture
