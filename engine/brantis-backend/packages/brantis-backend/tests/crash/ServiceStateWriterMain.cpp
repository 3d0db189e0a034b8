// Writes the backend services' state files until it is killed: service_state_writer <folder>
// <start> [once]. With "once" it writes every file one time and ends.

#include "ServiceStateWriter.h"
#include "testsupport/CrashWriterMain.h"

int main(int argc, char** argv)
{
    return CrashTest::RunWriter<ServiceStateCrash::CWriter>(argc, argv);
}
