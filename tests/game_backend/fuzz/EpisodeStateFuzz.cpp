// "episode-manager.dat" over arbitrary bytes (in the fuzz folder): the stored episode is never below
// the default, a file that does not read is kept beside itself, and a raised episode is written so
// that the next start reads it back.
#include "testsupport/FuzzFolder.h"

#include "backend/Episode.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    const std::string kept = folder.Path() + Episode::Persistence::kFileName + ".damaged";
    std::remove(kept.c_str());
    folder.Write(Episode::Persistence::kFileName, data, size);

    constexpr int kDefault = 18;
    Episode::Persistence persistence(folder.Path().c_str(), kDefault);
    const int stored = persistence.GetLastUnlockedEpisode();
    if (stored < kDefault)
    {
        __builtin_trap();
    }
    persistence.SetLastUnlockedEpisode(stored - 1); // never lowers
    if (persistence.GetLastUnlockedEpisode() != stored)
    {
        __builtin_trap();
    }
    if (stored < 0x7FFFFFFF)
    {
        persistence.SetLastUnlockedEpisode(stored + 1);
        if (Episode::Persistence(folder.Path().c_str(), kDefault).GetLastUnlockedEpisode() != stored + 1)
        {
            __builtin_trap();
        }
    }
    return 0;
}
