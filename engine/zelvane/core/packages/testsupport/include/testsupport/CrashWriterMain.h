#pragma once

// The main of a crash-consistency writer: <writer> <folder> <start> [once]. It writes every file
// of TWriter (its Step(step, round) over TWriter::kSteps steps) round after round until it is
// killed; with "once" it writes every file one time and ends.

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace CrashTest
{
template <typename TWriter> int RunWriter(int argc, char** argv)
{
    if (argc < 3)
    {
        return 2;
    }
    alarm(10); // never outlives a test that stopped waiting
    const long long start = std::atoll(argv[2]);
    const bool once = argc > 3 && std::strcmp(argv[3], "once") == 0;
    TWriter writer(argv[1]);
    for (long long round = 1 + 1000LL * start;; ++round)
    {
        for (int step = 0; step < TWriter::kSteps; ++step)
        {
            writer.Step(static_cast<int>((step + start) % TWriter::kSteps), round);
        }
        if (once)
        {
            return 0;
        }
    }
}
} // namespace CrashTest
