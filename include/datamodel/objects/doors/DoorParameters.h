#pragma once

#include "datamodel/GameTypes.h"

namespace Json
{
class CJsonNode;
}

namespace Game::DataModel
{
// A door that opens once the diamonds of one colour destroyed in the room reach a count; a count of
// 0 or a colour of none means no colour lock.
struct DoorColorLockedBlocker
{
    int mRequiredCount = 0;
    int mDiamondIndex = 0; // EDiamondColor

    // Draws the count from "min" up to, not including, "max" (down to it when "max" is below "min";
    // min when they are equal); reads "diamondIndex" when present.
    bool LoadFromJSONObject(const Json::CJsonNode* node);
};

// A door between two neighbouring rooms. Its row and column are room-grid coordinates: a
// fractional row lies between two room rows, a fractional column between two room columns.
class DoorParameters
{
public:
    bool LoadFromJSONObject(const Json::CJsonNode* node);

    // The rooms the door joins; row2 and column2 are -1 when it joins no second room.
    void FillWithConnectedRooms(int& row1, int& column1, int& row2, int& column2) const;
    // Seen from the room at (row, column): the side of the room, and the door's cell.
    EGateLocalization GetLocalization(int row, int column) const;
    int GetColumn(int row, int column) const;
    int GetRow(int row, int column) const;
    // Bottom gives the downward count, right and left their counts, the others 0.
    int GetNumberOfAccessibleObjectsGoingByDoor(EGateLocalization side) const;

    float mColumn = 0.0f;
    float mRow = 0.0f;
    int mPositionInRoom = 0;
    bool mIsEntrance = false;
    DoorColorLockedBlocker mColorLocked;
    int mAccessibleObjectsToLeft = 0;
    int mAccessibleObjectsToRight = 0;
    int mAccessibleObjectsToDown = 0;
};
} // namespace Game::DataModel
