// The product client's answers (the package list, the store and in-game purchases) as the
// JSON-RPC sender hands them over, read by the product manager, which asks for the list and makes
// one purchase of each kind while signed in.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "morvane/AppProductApi.h"
#include "morvane/ProductManager.h"
#include "morvane/VirtualCurrencyManager.h"

namespace
{
class COffline : public Morvane::IVirtualCurrencyOfflineTransactionHandler
{
public:
    void AddSoftCurrencyOfflineDelta(int, const char*, Morvane::TransactionType, int) override {}
    void AddHardCurrencyOfflineSpend(int, const char*, const char*, Morvane::TransactionType,
                                     Morvane::TransactionSubType) override
    {
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    host.identity.mUser = 1001;
    // Every input starts from no stored list and an empty queue.
    host.Place(Morvane::CProductManager::mProductsFileName, nullptr, 0);
    host.Place(Morvane::CProductManager::mPendingPurchasesFileName, nullptr, 0);
    COffline offline;
    const auto gold = static_cast<Morvane::ProductPackageType>(8001);
    CVector<Morvane::CProductPackage> builtIn;
    builtIn.PushBack(Morvane::CProductPackage(gold, 5, 0, 5, 0));
    Morvane::AppProductApi api(host.init);
    Morvane::CProductManager manager(nullptr, nullptr, offline, builtIn, &api, host.rpc, host.persistence,
                                     host.identity, host.identity, host.identity, host.identity, host.identity, false);
    manager.RefreshProductList();
    manager.PurchaseFromVelk(gold, static_cast<Morvane::VirtualCurrency>(2), "map", 77);
    manager.PurchaseWithGooglePlayReceipt(gold, "com.game.gold", "receipt", "sig", nullptr, nullptr);
    sender.AnswerAll(data, size);
    manager.Update();
    sender.AnswerAll(data, size);
    return 0;
}
