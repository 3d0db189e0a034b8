#pragma once

#include "Common/Vector.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "datamodel/objects/rules/Rules.h"

namespace Json
{
class CJsonNode;
}

namespace Game::DataModel
{
// What a board cell of a room is predefined to hold; 0xFFFFFF means unset.
struct BoardMatrixElement
{
    int mItem = Game::kNone;     // EDiamondColor, or 9 for a cell without an item
    int mGround = Game::kNone;   // the ground code of the file (unset: earth)
    int mTreasure = Game::kNone; // 0 a buried collectable, 1 small, 2 medium, 3 large treasure
    int mPowerUp = Game::kNone;  // EPowerUpType
    bool mFrozen = false;

    bool operator==(const BoardMatrixElement&) const = default;
};

// The item value of a cell that room board generation leaves without an item.
inline constexpr int kBoardItemEmpty = 9;

// Extra data of one cell: the toys of a toy box, the mud bomb's moves, the mystery egg's prize.
struct BoardMatrixExtraParameters
{
    int mRow = 0;
    int mColumn = 0;
    int mToys = 0;
    int mMudBombMoves = 0;
    EMysteryEggPrise mMysteryEggPrise = PRISE_NONE;

    bool LoadFromJSONObject(const Json::CJsonNode* node);
    // Draws the prize from the ten percentages of "params" (absent ones are 0); a null node changes
    // nothing.
    void LoadMysteryEggExtraParameters(const Json::CJsonNode* params);
};

// One room of a level: a 9 by 9 board with its rules, predefined cells and doors.
class RoomParameters
{
public:
    // columns is the level's "columns": the board matrix lists the board row by row, that many
    // cells to a row; it must lie in 1..9.
    bool LoadFromJSONObject(const Json::CJsonNode* node, int columns, int rows);
    bool LoadBasicInformation(const Json::CJsonNode* node);
    bool LoadColumnRules(const Json::CJsonNode* node);
    bool LoadBoardMatrix(const Json::CJsonNode* node, int columns, int rows);
    bool LoadExtraBoardMatrixParameters(const Json::CJsonNode* node);

    // The caller keeps column and row in 0..8.
    const BoardMatrixElement& GetBoardMatrixElement(int column, int row) const { return mBoardMatrix[column][row]; }
    // The i-th door index of the room; -1 outside the list.
    int GetDoorParametersIndex(int i) const;
    int GetDoorCount() const { return static_cast<int>(mDoorIndices.size()); }
    bool IsUsedColor(EDiamondColor colour) const;
    void AddColorInUse(EDiamondColor colour) { mUsedColors.push_back(colour); }
    // 0 with door activators, else 1 with totems, else none.
    int GetDoorLockedReason() const;
    int GetNumberOfToysInCell(unsigned int column, unsigned int row) const;
    int GetNumMudBombMovementsBeforeExplode(unsigned int column, unsigned int row) const;
    EMysteryEggPrise GetMysteryEggPrise(unsigned int column, unsigned int row) const;

    // The rule of class T for a cell column: a column rule of that column first, then the room's own
    // rules; null when neither has one.
    template <typename T> T* GetRoomRule(int columnNumber) const
    {
        for (const std::unique_ptr<ColumnRule>& columnRule : mColumnRules)
        {
            if (columnRule->mColumnNumber == columnNumber)
            {
                if (BaseRule* rule = columnRule->mRules.FindFirst(T::kType))
                {
                    return static_cast<T*>(rule);
                }
            }
        }
        return GetOwnRule<T>();
    }

    // The room's own rule of class T, or null.
    template <typename T> T* GetOwnRule() const { return static_cast<T*>(mRoomRules.FindFirst(T::kType)); }

    int mColumn = 0;
    int mRow = 0;
    bool mIsBeginRoom = false;
    bool mIsTreasureRoom = false;
    Rules mRoomRules;
    Engine::Common::Vector<std::unique_ptr<ColumnRule>> mColumnRules;
    BoardMatrixElement mBoardMatrix[Game::kBoardSize][Game::kBoardSize];
    Engine::Common::Vector<EDiamondColor> mUsedColors;
    Engine::Common::Vector<BoardMatrixExtraParameters> mExtraParameters;
    Engine::Common::Vector<int> mDoorIndices;
    int mDoorActivatorCount = 0;
    int mTotemCount = 0;
    int mDestructibleGroundCount = 0;

private:
    const BoardMatrixExtraParameters* FindExtraParameters(unsigned int column, unsigned int row) const;
};
} // namespace Game::DataModel
