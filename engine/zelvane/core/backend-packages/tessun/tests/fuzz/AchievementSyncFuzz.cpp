// The achievement manager over arbitrary bytes as "achievementdata-sync.dat", the increases not yet confirmed (AchievementFilesFuzz.h).
#include "AchievementFilesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return AchievementFilesFuzz::Run(data, size, Tessun::CAchievementManager::mFilenameSync);
}
