// The virtual-currency client's answers (the balance and a payout) as the JSON-RPC sender hands
// them over, read by the currency manager while signed in.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "morvane/VirtualCurrencyManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    host.identity.mUser = 1001;
    host.Place(Morvane::CVirtualCurrencyManager::mFileName, nullptr, 0); // every input starts from nothing
    Morvane::CVirtualCurrencyManager manager(nullptr, host.identity, host.identity, host.rpc, host.init,
                                             host.persistence, "fuzz-secret-16ch");
    manager.RefreshBalance();
    sender.AnswerAll(data, size);
    manager.PayoutSoftCurrency(20, "fuzz");
    sender.AnswerAll(data, size);
    return 0;
}
