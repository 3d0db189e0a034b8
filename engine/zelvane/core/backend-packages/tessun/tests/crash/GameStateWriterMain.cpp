// Writes the game services' state files until it is killed: game_state_writer <folder> <start>
// [once]. With "once" it writes every file one time and ends.

#include "GameStateWriter.h"
#include "testsupport/CrashWriterMain.h"

int main(int argc, char** argv)
{
    return CrashTest::RunWriter<GameStateCrash::CWriter>(argc, argv);
}
