// Checks level files with the game's own loader: every NNN.json level and the levelHeaders.json of
// each folder given. Each problem is logged with its file and key; the exit status is 1 when any
// file has a problem.
//
//     levellint res/level-data

#include "LevelFiles.h"
#include "core/CRand.h"
#include "core/Log.h"
#include "datamodel/DataModelManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
using Game::DataModel::DataModelManager;

int Problem(const std::string& file, const char* text)
{
    ZV_LOG_ERROR("level", "%s: %s", file.c_str(), text);
    return 1;
}

// The problems of one folder.
int LintFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        return Problem(folder.string(), "not a folder");
    }
    const std::vector<std::pair<int, std::filesystem::path>> levels = LevelFiles::List(folder, error);

    int problems = 0;
    DataModelManager manager;
    std::map<int, Game::DataModel::EGameModeType> modes;
    for (const auto& [number, file] : levels)
    {
        const std::string path = file.string();
        std::string text;
        if (!LevelFiles::ReadText(path, text))
        {
            problems += Problem(path, "missing or empty");
            continue;
        }
        // The load draws the eggs' prizes and the colour locks' counts: the same draws on every run.
        CRand::Seed(1);
        if (!manager.LoadFromJSONString(text.c_str(), path.c_str()))
        {
            ++problems;
            continue;
        }
        const Game::DataModel::LevelDefinition& level = manager.GetLevelDefinition();
        modes[number] = level.mGameMode.mType;
        if (level.mId != number)
        {
            problems += Problem(path, "level.id differs from the file's number");
        }
        int begin = -1;
        const bool hasBegin = level.ExistBeginRoom(&begin);
        if (!hasBegin)
        {
            problems += Problem(path, "level.roomsParameters: no room is the begin room");
        }
        // Water comes into the begin room through a door on its top side; without one the room
        // gets no start gate and water never enters the level.
        int beginRow = -1, beginColumn = -1;
        if (hasBegin)
        {
            const Game::DataModel::RoomParameters& room = level.GetConstRoomParameters(begin);
            beginRow = room.mRow;
            beginColumn = room.mColumn;
            bool entry = false;
            for (int i = 0; i < room.GetDoorCount(); ++i)
            {
                entry = entry || level.GetRoomDoorParameters(room.GetDoorParametersIndex(i))
                                         .GetLocalization(beginRow, beginColumn) == Game::DataModel::GATE_TOP;
            }
            if (!entry)
            {
                problems += Problem(path, "level.roomsParameters: the begin room has no entry door on its top side");
            }
        }
        // A mystery egg breaks to hand out its prize; one without a prize never breaks and stays in
        // the way for the rest of the level.
        for (int index = 0; index < level.GetRoomCount(); ++index)
        {
            const Game::DataModel::RoomParameters& room = level.GetConstRoomParameters(index);
            for (int column = 0; column < Game::kBoardSize; ++column)
            {
                for (int row = 0; row < Game::kBoardSize; ++row)
                {
                    if (room.GetBoardMatrixElement(column, row).mItem == Game::DataModel::DIAMOND_MYSTERY_EGG &&
                        room.GetMysteryEggPrise(static_cast<unsigned int>(column), static_cast<unsigned int>(row)) ==
                            Game::DataModel::PRISE_NONE)
                    {
                        const std::string key = "level.roomsParameters[" + std::to_string(index) +
                                                "].boardMatrixExtraParameters: the mystery egg at (" +
                                                std::to_string(column) + ", " + std::to_string(row) +
                                                ") has no prize";
                        problems += Problem(path, key.c_str());
                    }
                }
            }
        }
        for (int door = 0; door < level.GetDoorCount(); ++door)
        {
            const Game::DataModel::DoorParameters& parameters = level.GetRoomDoorParameters(door);
            int row1 = 0, column1 = 0, row2 = 0, column2 = 0;
            parameters.FillWithConnectedRooms(row1, column1, row2, column2);
            // The begin room's entry door is the one door that leads into no second room.
            const bool entry = row2 == -1 && column2 == -1 && row1 == beginRow && column1 == beginColumn &&
                               parameters.GetLocalization(row1, column1) == Game::DataModel::GATE_TOP;
            if (!entry && (!level.ExistRoom(row1, column1, nullptr) || !level.ExistRoom(row2, column2, nullptr)))
            {
                const std::string key = "level.doorsParameters[" + std::to_string(door) + "]: the door does not join two rooms";
                problems += Problem(path, key.c_str());
            }
        }
    }

    const std::string headersPath = (folder / "levelHeaders.json").string();
    std::string text;
    if (!LevelFiles::ReadText(headersPath, text))
    {
        return problems + Problem(headersPath, "missing or empty");
    }
    if (!manager.LoadAllLevelHeaders(text.c_str(), headersPath.c_str()))
    {
        ++problems;
    }
    for (const auto& [number, mode] : modes)
    {
        if (number > manager.GetLevelHeaderCount() || manager.GetLevelHeader(number - 1).mGameMode.mType != mode)
        {
            const std::string key = "levelHeaders: the header of level " + std::to_string(number) +
                                    " is missing or names another game mode than the level";
            problems += Problem(headersPath, key.c_str());
        }
    }
    if (problems == 0)
    {
        std::printf("%s: %zu levels and their headers are fine\n", folder.string().c_str(), levels.size());
    }
    return problems;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::printf("usage: levellint <level folder>...\n");
        return 2;
    }
    int problems = 0;
    for (int i = 1; i < argc; ++i)
    {
        problems += LintFolder(argv[i]);
    }
    return problems == 0 ? 0 : 1;
}
