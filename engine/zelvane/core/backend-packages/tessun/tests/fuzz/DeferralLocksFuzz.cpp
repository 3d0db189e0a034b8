// The deferral manager over arbitrary bytes as "deferral-locks.dat", the start times (DeferralFilesFuzz.h).
#include "DeferralFilesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return DeferralFilesFuzz::Run(data, size, Tessun::CDeferralManager::mFilenameDeferrals);
}
