// Writes the store's files until it is killed: store_writer <folder> <start> [once]. With "once"
// it writes every file one time and ends.

#include "StoreWriter.h"
#include "testsupport/CrashWriterMain.h"

int main(int argc, char** argv)
{
    return CrashTest::RunWriter<StoreCrash::CWriter>(argc, argv);
}
