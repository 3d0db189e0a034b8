// Writes the crash-consistency test's files until it is killed: crash_writer <folder> <start>
// [once]. With "once" it writes every file one time and ends.

#include "CrashWriter.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        return 2;
    }
    alarm(10); // never outlives a test that stopped waiting
    const long long start = std::atoll(argv[2]);
    const bool once = argc > 3 && std::strcmp(argv[3], "once") == 0;
    CrashTest::CWriter writer(argv[1]);
    for (long long round = 1 + 1000LL * start;; ++round)
    {
        for (int step = 0; step < CrashTest::CWriter::kSteps; ++step)
        {
            writer.Step(static_cast<int>((step + start) % CrashTest::CWriter::kSteps), round);
        }
        if (once)
        {
            return 0;
        }
    }
}
