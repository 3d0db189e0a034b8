// The deferral manager over arbitrary bytes as "deferral-pending-syncronizations.dat", the records not yet confirmed (DeferralFilesFuzz.h).
#include "DeferralFilesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return DeferralFilesFuzz::Run(data, size, Tessun::CDeferralManager::mFilenamePendingSyncs);
}
