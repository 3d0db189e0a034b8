// The currency file ("virtual-currency.dat") over arbitrary bytes: the manager reads it, an
// offline change saves it, and a new manager reads back the same balances and pending change.
// A damaged file is set aside and the manager starts from nothing.
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "morvane/VirtualCurrencyManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    host.Place(Morvane::CVirtualCurrencyManager::mFileName, data, size);
    int hard = 0, soft = 0, delta = 0;
    {
        Morvane::CVirtualCurrencyManager manager(nullptr, host.identity, host.identity, host.rpc, host.init,
                                                 host.persistence, "fuzz-secret");
        manager.AddSoftCurrencyOfflineDelta(5, "fuzz", static_cast<Morvane::TransactionType>(0), 0);
        hard = manager.GetHardCurrencyBalance();
        soft = manager.GetSoftCurrencyBalance();
        delta = manager.GetSoftCurrencyOfflineDelta();
    }
    Morvane::CVirtualCurrencyManager again(nullptr, host.identity, host.identity, host.rpc, host.init,
                                           host.persistence, "fuzz-secret");
    if (again.GetHardCurrencyBalance() != hard || again.GetSoftCurrencyBalance() != soft ||
        again.GetSoftCurrencyOfflineDelta() != delta)
        __builtin_trap();
    return 0;
}
