// The level loader over arbitrary texts: read as a level document and as a level-header document.
#include "core/Log.h"
#include "datamodel/DataModelManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Game::DataModel::DataModelManager manager;
    if (manager.LoadFromJSONString(text.c_str()))
    {
        // A level that loads answers its queries for every room and side.
        const Game::DataModel::LevelDefinition& level = manager.GetLevelDefinition();
        Game::DataModel::DoorParameters door;
        for (int room = 0; room < level.GetRoomCount(); ++room)
        {
            const Game::DataModel::RoomParameters& parameters = level.GetConstRoomParameters(room);
            for (int side = 0; side < 4; ++side)
            {
                level.FillDoorParametersGivenADoorLocalizationOfARoom(parameters.mRow, parameters.mColumn,
                                                                      static_cast<Game::DataModel::EGateLocalization>(side), door);
            }
            level.GetRoomRules<Game::DataModel::PowerUpRule>(parameters.mRow, parameters.mColumn, 4);
        }
    }
    manager.LoadAllLevelHeaders(text.c_str());
    manager.GetLevelHeader(static_cast<int>(size) - 2);
    return 0;
}
