// Writes the crash-consistency test's files until it is killed: crash_writer <folder> <start>
// [once]. With "once" it writes every file one time and ends.

#include "CrashWriter.h"
#include "testsupport/CrashWriterMain.h"

int main(int argc, char** argv)
{
    return CrashTest::RunWriter<CrashTest::CWriter>(argc, argv);
}
