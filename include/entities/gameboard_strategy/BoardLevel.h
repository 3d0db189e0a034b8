#pragma once

#include "datamodel/objects/LevelDefinition.h"

// The level the board rules play. The board strategy owns one and takes the level model's current
// level into it when the rules of a room arrive; the managers, blockers and game modes it owns read
// the level and its rooms here. One that no strategy set up (ModelLevel) answers with the model's
// current level, for a manager used on its own.
class BoardLevel
{
public:
    // Takes the level model's current level; none without a model.
    void AttachModelLevel();
    // Takes the given level (not owned; null: none).
    void Attach(Game::DataModel::LevelDefinition* level);

    // The level; null without one.
    Game::DataModel::LevelDefinition* Level() const;
    // The room at (roomRow, roomColumn) of the level; null without the level or the room.
    Game::DataModel::RoomParameters* Room(int roomRow, int roomColumn) const;
    // The level's game mode type; none without a level.
    int GameModeType() const;

    // The level of a manager that no strategy set up: the model's current level at each question.
    static const BoardLevel& ModelLevel();

private:
    Game::DataModel::LevelDefinition* mLevel = nullptr;
    bool mAttached = false;
};
