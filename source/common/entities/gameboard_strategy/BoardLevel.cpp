/*
 * Resolves the level that board code works on: the attached one or, while nothing is attached, the
 * data model's current level, looked up afresh on each call. Room and mode queries go through
 * Level() and so follow the same choice.
 */
#include "entities/gameboard_strategy/BoardLevel.h"

#include "datamodel/DataModelManager.h"

using namespace Game::DataModel;

namespace
{
LevelDefinition* ModelCurrentLevel()
{
    DataModelManager* manager = DataModelManager::Get();
    return manager != nullptr ? &manager->GetLevelDefinition() : nullptr;
}
} // namespace

void BoardLevel::AttachModelLevel()
{
    Attach(ModelCurrentLevel());
}

void BoardLevel::Attach(LevelDefinition* level)
{
    mLevel = level;
    // Kept apart from the pointer so that attaching null counts: Level() then returns null instead
    // of falling back to the model.
    mAttached = true;
}

LevelDefinition* BoardLevel::Level() const
{
    return mAttached ? mLevel : ModelCurrentLevel();
}

RoomParameters* BoardLevel::Room(int roomRow, int roomColumn) const
{
    LevelDefinition* level = Level();
    int index = 0;
    if (level == nullptr || !level->ExistRoom(roomRow, roomColumn, &index))
    {
        return nullptr;
    }
    return &level->GetRoomParameters(index);
}

int BoardLevel::GameModeType() const
{
    const LevelDefinition* level = Level();
    return level != nullptr ? level->mGameMode.mType : GAMEMODE_NONE;
}

const BoardLevel& BoardLevel::ModelLevel()
{
    static const BoardLevel model;
    return model;
}
