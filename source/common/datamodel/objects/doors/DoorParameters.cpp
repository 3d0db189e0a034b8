#include "datamodel/objects/doors/DoorParameters.h"

#include "core/CJsonNode.h"
#include "datamodel/Pair.h"
#include "datamodel/objects/LevelJson.h"

#include <cmath>
#include <cstdlib>

namespace Game::DataModel
{
using namespace LevelJson;

namespace
{
bool HasFraction(float value)
{
    return std::trunc(value) != value;
}

// A room-grid coordinate: the file writes tenths of a room. The rooms it joins are found from its
// whole part, so it must fit the room grid's integer coordinates.
bool ReadTenths(const Json::CJsonNode* node, const char* key, float& value)
{
    float tenths = 0.0f;
    if (!GetNumber(node, key, tenths))
    {
        return Fail(key, "missing");
    }
    const float coordinate = tenths * 0.1f;
    if (!(coordinate > -2147483648.0f && coordinate < 2147483648.0f))
    {
        return Fail(key, "not a room-grid coordinate");
    }
    value = coordinate;
    return true;
}
} // namespace

bool DoorColorLockedBlocker::LoadFromJSONObject(const Json::CJsonNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    int minimum = 0;
    int maximum = 0;
    GetNumber(node, "min", minimum);
    GetNumber(node, "max", maximum);
    // min plus trunc(span x g / 2^31) in single precision, g the next draw of the C generator: from
    // min up to, not including, max; with max below min from min down to, not including, max. The
    // span is taken in 64 bits (the difference of two ints may not fit one); a g that rounds up to
    // 2^31 in single precision is held one short of the span, so max itself is never drawn.
    const long long span = static_cast<long long>(maximum) - minimum;
    if (span == 0)
    {
        mRequiredCount = minimum;
    }
    else
    {
        const float fraction = static_cast<float>(std::rand()) / 2147483648.0f;
        long long step = static_cast<long long>(std::trunc(static_cast<float>(span) * fraction));
        if (span > 0 && step >= span)
        {
            step = span - 1;
        }
        else if (span < 0 && step <= span)
        {
            step = span + 1;
        }
        mRequiredCount = static_cast<int>(minimum + step);
    }
    if (GetNumber(node, "diamondIndex", mDiamondIndex))
    {
        CheckIndex(mDiamondIndex, 0, DIAMOND_COUNT - 1, "diamondIndex");
    }
    return true;
}

bool DoorParameters::LoadFromJSONObject(const Json::CJsonNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    bool result = ReadTenths(node, "row", mRow);
    result = ReadTenths(node, "column", mColumn) && result;
    // A cell of the room's edge.
    result = ReadNumber(node, "positionInRoom", mPositionInRoom) && result;
    if (mPositionInRoom < 0 || mPositionInRoom >= Game::kBoardSize)
    {
        result = Fail("positionInRoom", "not a cell of the room's edge (0..8)");
    }
    result = ReadFlag(node, "isEntrance", mIsEntrance) && result;
    result = ReadNumber(node, "numberOfAccessibleObjectsToLeft", mAccessibleObjectsToLeft) && result;
    result = ReadNumber(node, "numberOfAccessibleObjectsToRight", mAccessibleObjectsToRight) && result;
    result = ReadNumber(node, "numberOfAccessibleObjectsToDown", mAccessibleObjectsToDown) && result;
    if (const Json::CJsonNode* lock = GetObject(node, "colorLocked", true))
    {
        ScopedKey key("colorLocked");
        mColorLocked.LoadFromJSONObject(lock);
    }
    else
    {
        result = false;
    }
    return result;
}

void DoorParameters::FillWithConnectedRooms(int& row1, int& column1, int& row2, int& column2) const
{
    row1 = static_cast<int>(mRow);
    column1 = static_cast<int>(mColumn);
    row2 = mRow > 0.0f && HasFraction(mRow) ? row1 + 1 : row1;
    column2 = mColumn > 0.0f && HasFraction(mColumn) ? column1 + 1 : column1;
    if (row2 == row1 && column2 == column1)
    {
        row2 = -1;
        column2 = -1;
    }
}

EGateLocalization DoorParameters::GetLocalization(int row, int column) const
{
    if (HasFraction(mRow))
    {
        return static_cast<float>(row) <= mRow ? GATE_BOTTOM : GATE_TOP;
    }
    if (HasFraction(mColumn))
    {
        return static_cast<float>(column) > mColumn ? GATE_LEFT : GATE_RIGHT;
    }
    return GATE_NONE;
}

int DoorParameters::GetColumn(int, int column) const
{
    if (HasFraction(mRow))
    {
        return mPositionInRoom;
    }
    return static_cast<float>(column) > mColumn ? 0 : Game::kBoardSize - 1;
}

int DoorParameters::GetRow(int row, int) const
{
    if (HasFraction(mColumn))
    {
        return mPositionInRoom;
    }
    return static_cast<float>(row) > mRow ? 0 : Game::kBoardSize - 1;
}

int DoorParameters::GetNumberOfAccessibleObjectsGoingByDoor(EGateLocalization side) const
{
    switch (side)
    {
    case GATE_BOTTOM:
        return mAccessibleObjectsToDown;
    case GATE_RIGHT:
        return mAccessibleObjectsToRight;
    case GATE_LEFT:
        return mAccessibleObjectsToLeft;
    default:
        return 0;
    }
}
} // namespace Game::DataModel
