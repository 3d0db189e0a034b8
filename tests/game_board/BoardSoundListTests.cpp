// The game's own sound list names every sound the board rules play, each with a wave file that
// exists: a name missing from the list plays nothing, without a word in the game.
#include "core/CFileData.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string ReadText(const std::string& path)
{
    CFileData file;
    if (!file.LoadFile(path.c_str(), false, false))
    {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

TEST(BoardSoundList, TheGamesListHasEverySoundTheBoardPlays)
{
    const std::string root = ZV_SOURCE_ROOT "/res/";
    const std::string list = ReadText(root + "sound/sounds.xml");
    ASSERT_FALSE(list.empty()) << "res/sound/sounds.xml does not load";
    for (const char* name : {"egg_fall", "drying_water", "wick", "ninjacharge", "ToysGenbreak", "bomb_water",
                             "toyArrivesGround", "toyArrivesWater"})
    {
        SCOPED_TRACE(name);
        const std::string file = std::string("sound/effects/") + name + ".wav";
        EXPECT_NE(list.find(std::string("<Sound name=\"") + name + "\" filename=\"" + file + "\"/>"),
                  std::string::npos);
        EXPECT_FALSE(ReadText(root + file).empty());
    }
}
} // namespace
