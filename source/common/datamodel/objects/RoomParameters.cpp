/*
 * Loads one room of a level from JSON and answers questions about its cells, colours and doors.
 * The loader goes through the sections in turn and carries on after a failure, so one pass reports
 * as many mistakes as it can while the combined result turns false. Board cells are normalised
 * before they are stored, and the totem, door activator and destructible ground counters are taken
 * from the normalised values. Cell extras are kept in a separate list and searched by column and
 * row on each query. A mystery egg's prize is drawn at load time, so later queries for that cell
 * agree.
 */
#include "datamodel/objects/RoomParameters.h"

#include "core/CJsonNode.h"
#include "datamodel/objects/LevelJson.h"

#include <cstdlib>

namespace Game::DataModel
{
using namespace LevelJson;

namespace
{
// The weights of "params", in prize order.
const char* const kPrizeKeys[PRISE_COUNT] = {"horizontal", "verical", "right", "left",  "up",
                                             "down",       "orb",     "color", "score", "extraMoves"};

constexpr int kGroundDoorActivator = 12;

// The grounds that are no destructible ground: edge pieces and rescue objects.
bool IsIndestructibleGround(int ground)
{
    return ground == -1 || ground == 3 || ground == 6 || ground == 13;
}
} // namespace

bool BoardMatrixExtraParameters::LoadFromJSONObject(const Json::CJsonNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    bool result = ReadNumber(node, "col", mColumn);
    // The read stands to the left of && so that it runs even after an earlier failure; swapped, a
    // missing column would hide a missing row.
    result = ReadNumber(node, "row", mRow) && result;
    if (const Json::CJsonNode* params = GetObject(node, "params", true))
    {
        ScopedKey key("params");
        // Both counts are optional: without the key the member keeps its value and the result is
        // unaffected.
        GetNumber(params, "nbToys", mToys);
        GetNumber(params, "nbIndestructible", mMudBombMoves);
        LoadMysteryEggExtraParameters(params);
    }
    else
    {
        result = false;
    }
    return result;
}

// Picks a prize by adding up the weights until the sum reaches a draw from 0 to 99. With weights
// 20 and 30 first, a draw of 35 passes over 20 and stops at 50, the second prize. If all the
// weights together stay below the draw, the prize is PRISE_NONE. Each call with parameters uses up
// one std::rand value, which shifts the draws of whatever loads afterwards.
void BoardMatrixExtraParameters::LoadMysteryEggExtraParameters(const Json::CJsonNode* params)
{
    if (params == nullptr)
    {
        return; // no weights: the prize stays as it was and nothing is drawn
    }
    // Zeroed because GetNumber leaves the weight of an absent key untouched.
    int weights[PRISE_COUNT] = {};
    for (int prize = 0; prize < PRISE_COUNT; ++prize)
    {
        GetNumber(params, kPrizeKeys[prize], weights[prize]);
    }
    // The next draw of the C generator passed through single precision, modulo 100.
    const int draw = static_cast<int>(static_cast<long long>(static_cast<float>(std::rand())) % 100);
    int sum = 0;
    mMysteryEggPrise = PRISE_NONE;
    for (int prize = 0; prize < PRISE_COUNT; ++prize)
    {
        sum += weights[prize];
        if (sum >= draw)
        {
            // The loop index is the enum value, so kPrizeKeys and EMysteryEggPrise must stay in
            // the same order.
            mMysteryEggPrise = static_cast<EMysteryEggPrise>(prize);
            return;
        }
    }
}

bool RoomParameters::LoadFromJSONObject(const Json::CJsonNode* node, int columns, int rows)
{
    if (node == nullptr)
    {
        return false;
    }
    bool result = LoadBasicInformation(node);
    {
        // Opened before the lookup, so a missing section is reported with a null key and the path
        // alone names it.
        ScopedKey key("roomRules");
        const Json::CJsonNode* rules = Member(node, "roomRules");
        result = (rules != nullptr ? mRoomRules.LoadFromJSONObject(rules) : Fail(nullptr, "missing")) && result;
    }
    // No key is open here, since GetArray adds "columnRules" to its own report; LoadColumnRules
    // opens the key for the elements.
    result = LoadColumnRules(GetArray(node, "columnRules", true)) && result;
    {
        ScopedKey key("boardMatrix");
        result = LoadBoardMatrix(Member(node, "boardMatrix"), columns, rows) && result;
    }
    {
        ScopedKey key("boardMatrixExtraParameters");
        result = LoadExtraBoardMatrixParameters(Member(node, "boardMatrixExtraParameters")) && result;
    }
    return result;
}

bool RoomParameters::LoadBasicInformation(const Json::CJsonNode* node)
{
    bool result = ReadNumber(node, "row", mRow);
    result = ReadNumber(node, "column", mColumn) && result;
    result = ReadFlag(node, "isBeginRoom", mIsBeginRoom) && result;
    result = ReadFlag(node, "isTreasureRoom", mIsTreasureRoom) && result;
    const Json::CJsonNode* colours = GetArray(node, "usedColors", true);
    if (colours == nullptr)
    {
        // GetArray has already reported the problem. Colours from an earlier load would stay in
        // place.
        return false;
    }
    ScopedKey key("usedColors");
    const CVector<Json::CJsonNode*>& elements = colours->GetArrayElements();
    // One slot per entry of the file, so a colour's position here matches its position in the
    // array.
    mUsedColors.assign(static_cast<size_t>(elements.GetSize()), DIAMOND_NONE);
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        int colour = 0;
        ScopedKey index(i);
        // ToNumber sets the colour to 0 when it fails, so the slot is still filled.
        if (!ToNumber(elements[i], colour))
        {
            Fail(nullptr, "not a number");
        }
        CheckIndex(colour, 0, DIAMOND_COUNT - 1, nullptr);
        mUsedColors[static_cast<size_t>(i)] = static_cast<EDiamondColor>(colour);
    }
    return result;
}

// The list keeps one rule per array element, in file order, including elements whose load failed.
// The null and type test returns silently because the caller's GetArray has reported both cases.
bool RoomParameters::LoadColumnRules(const Json::CJsonNode* node)
{
    if (node == nullptr || !node->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return false;
    }
    ScopedKey key("columnRules");
    const CVector<Json::CJsonNode*>& elements = node->GetArrayElements();
    mColumnRules.resize(static_cast<size_t>(elements.GetSize()));
    bool result = true;
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        ScopedKey index(i);
        std::unique_ptr<ColumnRule>& rule = mColumnRules[static_cast<size_t>(i)];
        // Slots added by the resize are null. A rule that is already there is loaded again in
        // place, so pointers to it stay valid.
        if (rule == nullptr)
        {
            rule = std::make_unique<ColumnRule>();
        }
        result = (rule->LoadFromJSONObject(elements[i]) || Fail(nullptr, "a column rule needs \"columnNumber\" and \"rules\"")) && result;
    }
    return result;
}

// Each element is one cell, an array holding item, ground, treasure, power-up and frozen flag in
// that order. A bad cell is reported and makes the result false, but the cells after it are still
// loaded.
bool RoomParameters::LoadBoardMatrix(const Json::CJsonNode* node, int columns, int)
{
    if (node == nullptr || !node->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return Fail(nullptr, "missing or not an array");
    }
    // This also keeps zero away from the division and modulo below.
    if (columns < 1 || columns > Game::kBoardSize)
    {
        // The matrix lists the board row by row, "columns" cells to a row.
        return Fail(nullptr, "the level's \"columns\" must lie in 1..9");
    }
    bool result = true;
    const CVector<Json::CJsonNode*>& elements = node->GetArrayElements();
    for (int k = 0; k < elements.GetSize(); ++k)
    {
        const Json::CJsonNode* cell = elements[k];
        ScopedKey index(k);
        if (cell == nullptr || !cell->IsType(Json::CJsonNode::TYPE_ARRAY))
        {
            // Skipped: the cell it would fill keeps its values.
            result = Fail(nullptr, "a cell is not an array");
            continue;
        }
        // With 7 columns, element 16 lands in column 2 of row 2.
        const int column = k % columns;
        const int row = k / columns;
        // The column is below 9 by the check on "columns", so only the row can leave the board:
        // with 9 columns, element 81 would be row 9.
        if (row >= Game::kBoardSize)
        {
            result = Fail(nullptr, "the cell lies outside the 9 by 9 board");
            continue;
        }
        BoardMatrixElement element;
        // The order of the pointers is the order of the entries in the file; changing one without
        // the other mixes up the fields.
        int* numbers[4] = {&element.mItem, &element.mGround, &element.mTreasure, &element.mPowerUp};
        const CVector<Json::CJsonNode*>& entries = cell->GetArrayElements();
        // Entries after the fifth are ignored. A cell with fewer keeps the element's initial
        // values for the rest.
        for (int j = 0; j < entries.GetSize() && j < 5; ++j)
        {
            int value = 0;
            const bool isNumber = ToNumber(entries[j], value);
            // null marks a value left unset; any other type is a mistake of the file.
            if (!isNumber && !(entries[j] != nullptr && entries[j]->IsType(Json::CJsonNode::TYPE_NULL)))
            {
                ScopedKey entry(j);
                Fail(nullptr, "not a number");
            }
            if (j < 4)
            {
                *numbers[j] = isNumber ? value : Game::kNone;
            }
            else if (isNumber)
            {
                // A null or non-numeric fifth entry leaves the initial flag, unlike the first
                // four, which become kNone.
                element.mFrozen = value != 0;
            }
        }
        // The item and the power-up later index the colour and power-up tables: a value outside them
        // is refused and left unset, the rest of the cell is kept. Items are 0..7 (7: no item) or 9
        // (no item), power-ups 0..8 or 17 (a mystery egg). The treasure and ground only select a
        // case, and a code without one sets nothing, so both are stored as they stand.
        if (element.mItem != kBoardItemEmpty && !CheckIndex(element.mItem, 0, 7, "item"))
        {
            element.mItem = Game::kNone;
            result = false;
        }
        if (element.mPowerUp != 17 && !CheckIndex(element.mPowerUp, 0, POWERUP_DYNAMITE, "power-up"))
        {
            element.mPowerUp = Game::kNone;
            result = false;
        }
        // A 7 in the file is a cell without an item; power-up 17 marks a mystery egg.
        if (element.mItem == 7)
        {
            element.mItem = kBoardItemEmpty;
        }
        // Has to follow the range check, which lets 17 through. The egg takes the place of any
        // item the cell named, and the power-up is cleared so that 17 is never stored.
        if (element.mPowerUp == 17)
        {
            element.mItem = DIAMOND_MYSTERY_EGG;
            element.mPowerUp = Game::kNone;
        }
        mBoardMatrix[column][row] = element;

        // Counted from the final item, so a cell that became a mystery egg is not taken for a
        // totem.
        if (element.mItem == DIAMOND_TOTEM)
        {
            ++mTotemCount;
        }
        // An activator is counted apart and never as destructible ground; a cell under a totem or
        // gold totem is left out of the ground count too.
        if (element.mGround == kGroundDoorActivator)
        {
            ++mDoorActivatorCount;
        }
        else if (!IsIndestructibleGround(element.mGround) && element.mItem != DIAMOND_TOTEM &&
                 element.mItem != DIAMOND_GOLD_TOTEM)
        {
            ++mDestructibleGroundCount;
        }
    }
    return result;
}

bool RoomParameters::LoadExtraBoardMatrixParameters(const Json::CJsonNode* node)
{
    if (node == nullptr || !node->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return Fail(nullptr, "missing or not an array");
    }
    const CVector<Json::CJsonNode*>& elements = node->GetArrayElements();
    // The size follows the file even if some entries fail to load, and each failure shows only in
    // the result.
    mExtraParameters.resize(static_cast<size_t>(elements.GetSize()));
    bool result = true;
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        ScopedKey index(i);
        result = mExtraParameters[static_cast<size_t>(i)].LoadFromJSONObject(elements[i]) && result;
    }
    return result;
}

int RoomParameters::GetDoorParametersIndex(int i) const
{
    return i >= 0 && i < GetDoorCount() ? mDoorIndices[static_cast<size_t>(i)] : -1;
}

bool RoomParameters::IsUsedColor(EDiamondColor colour) const
{
    for (EDiamondColor used : mUsedColors)
    {
        if (used == colour)
        {
            return true;
        }
    }
    return false;
}

// Activators take precedence: a room with both activators and totems gives 0, one with totems
// alone gives 1.
int RoomParameters::GetDoorLockedReason() const
{
    if (mDoorActivatorCount > 0)
    {
        return 0;
    }
    return mTotemCount > 0 ? 1 : Game::kNone;
}

// Linear search in file order, so the first of two entries for the same cell wins. The pointer
// refers into mExtraParameters and is valid only until that list is resized.
const BoardMatrixExtraParameters* RoomParameters::FindExtraParameters(unsigned int column, unsigned int row) const
{
    for (const BoardMatrixExtraParameters& extra : mExtraParameters)
    {
        if (static_cast<unsigned int>(extra.mRow) == row && static_cast<unsigned int>(extra.mColumn) == column)
        {
            return &extra;
        }
    }
    return nullptr;
}

// Zero can mean either that the cell has no entry or that its entry holds a count of 0.
int RoomParameters::GetNumberOfToysInCell(unsigned int column, unsigned int row) const
{
    const BoardMatrixExtraParameters* extra = FindExtraParameters(column, row);
    return extra != nullptr ? extra->mToys : 0;
}

int RoomParameters::GetNumMudBombMovementsBeforeExplode(unsigned int column, unsigned int row) const
{
    const BoardMatrixExtraParameters* extra = FindExtraParameters(column, row);
    return extra != nullptr ? extra->mMudBombMoves : 0;
}

EMysteryEggPrise RoomParameters::GetMysteryEggPrise(unsigned int column, unsigned int row) const
{
    const BoardMatrixExtraParameters* extra = FindExtraParameters(column, row);
    return extra != nullptr ? extra->mMysteryEggPrise : PRISE_NONE;
}
} // namespace Game::DataModel
