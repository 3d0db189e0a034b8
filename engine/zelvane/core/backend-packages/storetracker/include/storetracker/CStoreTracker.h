#pragma once

#include "core/CString.h"
#include "core/IStoreCallback.h"
#include "core/IStoreManager.h"
#include "morvane/GuiTracking.h"
#include "morvane/RpcData.h"
#include "morvane/TransactionIdProvider.h"

class CProduct;
class CPurchaseInfo;

namespace Morvane
{
class AppApi;
class AppProductApi;
class ICoreUserIdProvider;
class IInstallIdProvider;
class IProductDefinitionsProvider;
class ISignInSourceProvider;
class ITimeProvider;
struct SProductDefinition;

// What the shop's screens tell the funnel tracking.
class IStoreGuiTracker
{
public:
    virtual void OnStoreOpened(EGui gui, EGuiElement element) = 0;
    virtual void OnStoreClosed(EGuiElement element) = 0;
    virtual ~IStoreGuiTracker() = default;
};

// The older store callbacks, under names of their own so that they sit beside the store manager's.
class IStoreCallbackNamePrefix
{
public:
    virtual void IStore_OnPurchaseFailedWithError(const CProduct* product, int error) = 0;
    virtual void IStore_OnPurchaseCanceled(const CProduct* product) = 0;
    virtual void IStore_OnPurchaseDeferred(const CProduct* product, const char* transactionId) = 0;
    virtual void IStore_OnPurchaseCompleted(const CProduct* product, const char* receipt, unsigned receiptLength,
                                            const char* transactionId, const char* signature,
                                            const CAmazonPurchase* amazonPurchase) = 0;
    virtual void IStore_OnPurchaseRestored(const CProduct* product, const char* receipt, unsigned receiptLength,
                                           const char* transactionId, const char* signature) = 0;
    virtual void IStore_OnRestoreFinished() = 0;
    virtual void IStore_OnRestoreFailed() = 0;
    virtual void IStore_OnPurchaseStart(const CProduct* product) = 0;

protected:
    ~IStoreCallbackNamePrefix() = default;
};

// The older callback form over the tracker: each callback goes to the IStore_ operation of its name.
class CStoreCallbackAdapter : public IStoreCallback
{
public:
    explicit CStoreCallbackAdapter(IStoreCallbackNamePrefix& target) : mTarget(target) {}

    void OnPurchaseStart(const CProduct* product) override;
    void OnPurchaseFailedWithError(const CProduct* product, int error) override;
    void OnPurchaseCanceled(const CProduct* product) override;
    void OnPurchaseDeferred(const CProduct* product, const char* transactionId) override;
    void OnPurchaseCompleted(const CProduct* product, const char* receipt, unsigned receiptLength,
                             const char* transactionId, const char* signature,
                             const CAmazonPurchase* amazonPurchase) override;
    void OnPurchaseRestored(const CProduct* product, const char* receipt, unsigned receiptLength,
                            const char* transactionId, const char* signature) override;
    void OnRestoreFinished() override;
    void OnRestoreFailed() override;

private:
    IStoreCallbackNamePrefix& mTarget;
};

// Reports every step of a shop visit and of each platform purchase to the backend as tracking
// events: the custom funnel "purchase" with one checkpoint per step, and the product service's
// store-transaction events with the product, its price in cents and the store's codes. Sends and
// forgets; the tracking log keeps the events until they are delivered. It also hands out the
// transaction id that ties the events of one purchase (or, with the funnel per store visit, of one
// visit) together.
class CStoreTracker : public IStoreGuiTracker,
                      public IStoreManagerListener,
                      public IStoreCallbackNamePrefix,
                      public ITransactionIdProvider
{
public:
    static const char* const mFunnelName;
    static const char* const mCheckpointGuiOpened;
    static const char* const mCheckpointGuiClosed;
    static const char* const mCheckpointStarted;
    static const char* const mCheckpointCompleted;
    static const char* const mCheckpointRestored;
    static const char* const mCheckpointCanceled;
    static const char* const mCheckpointDeferred;
    static const char* const mCheckpointFailed;

    CStoreTracker(IProductDefinitionsProvider* productDefinitionsProvider, ICoreUserIdProvider* coreUserIdProvider,
                  IInstallIdProvider* installIdProvider, ISignInSourceProvider* signInSourceProvider,
                  AppProductApi* productApi, AppApi* appApi, const SRpcData& callData,
                  const ITimeProvider& timeProvider, bool funnelPerStoreVisit, bool isTestTransaction);
    ~CStoreTracker() override;
    CStoreTracker(const CStoreTracker&) = delete;
    CStoreTracker& operator=(const CStoreTracker&) = delete;

    void OnStoreOpened(EGui gui, EGuiElement element) override;
    void OnStoreClosed(EGuiElement element) override;

    void OnPurchaseStart(const CProduct* product) override;
    void OnPurchaseFailedWithError(const CProduct* product, int error) override;
    void OnPurchaseCanceled(const CProduct* product) override;
    void OnPurchaseDeferred(const CProduct* product, const CPurchaseInfo* info) override;
    void OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo* info) override;
    void OnPurchaseRestored(const CProduct* product, const CPurchaseInfo* info) override;
    void OnRestoreFinished() override {}
    void OnRestoreFailed() override {}
    void OnProductListVerified() override {}
    void OnProductListVerifyFailedWithError(int error) override;

    void IStore_OnPurchaseFailedWithError(const CProduct* product, int error) override;
    void IStore_OnPurchaseCanceled(const CProduct* product) override;
    void IStore_OnPurchaseDeferred(const CProduct* product, const char* transactionId) override;
    void IStore_OnPurchaseCompleted(const CProduct* product, const char* receipt, unsigned receiptLength,
                                    const char* transactionId, const char* signature,
                                    const CAmazonPurchase* amazonPurchase) override;
    void IStore_OnPurchaseRestored(const CProduct* product, const char* receipt, unsigned receiptLength,
                                   const char* transactionId, const char* signature) override;
    void IStore_OnRestoreFinished() override;
    void IStore_OnRestoreFailed() override;
    void IStore_OnPurchaseStart(const CProduct* product) override;

    // The install id followed by the seconds now ("%s%lld"), made when none is current.
    const char* GetTransactionId() override;

    const char* GetFunnelId() const { return mFunnelId; }
    IStoreCallback& GetStoreCallback() { return *mCallbackAdapter; }
    // The price in whole cents, rounded to the nearest.
    static long long PriceInCents(const CProduct& product);

private:
    void TrackFunnel(const char* checkpoint);
    void NewFunnel();
    void ClearTransactionId() { mTransactionId.Set(nullptr); }
    const SProductDefinition* FindDefinition(const CProduct* product) const;
    void TrackTransaction(const CProduct* product, bool done);
    int SignInSource() const;
    long long CoreUserId() const;
    const char* InstallId() const;
    long long Now() const;

    ICoreUserIdProvider* mCoreUserIdProvider;
    IInstallIdProvider* mInstallIdProvider;
    ISignInSourceProvider* mSignInSourceProvider;
    AppProductApi* mProductApi;
    AppApi* mAppApi;
    IProductDefinitionsProvider* mProductDefinitionsProvider;
    const SRpcData& mCallData;
    const ITimeProvider& mTimeProvider;
    bool mIsTestTransaction;
    bool mFunnelPerStoreVisit;
    CString mTransactionId;
    char mFunnelId[40] = {};
    CStoreCallbackAdapter* mCallbackAdapter;
};
} // namespace Morvane
