#pragma once

// The player's two virtual-currency balances, hard and soft, as the backend last reported them,
// with the changes made on the device: soft-currency deltas (an offline purchase, a payout that
// could not reach the backend) and hard-currency spends. Every local change is written to
// "virtual-currency.dat" and reported to the backend as a tracked call with a checksum; a soft
// delta made before there is a backend user is kept and reported with the next one made with a
// user. Main thread only.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/AppVirtualCurrencyApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ProductTypes.h"

namespace Morvane
{
class IPersistenceManager;
class ISignInSourceProvider;

class IVirtualCurrencyManagerListener
{
public:
    virtual ~IVirtualCurrencyManagerListener() = default;
    virtual void OnRefreshBalanceSuccess(int hardCurrency, int softCurrency) = 0;
    virtual void OnRefreshBalanceFailed() = 0;
    // After a payout, whether the backend took it or it was credited on the device.
    virtual void OnPayoutSoftCurrencyComplete() = 0;
};

class IVirtualCurrencyManager
{
public:
    virtual ~IVirtualCurrencyManager() = default;
    // Appends, without a duplicate check.
    virtual void AddListener(IVirtualCurrencyManagerListener* listener) = 0;
    // Removes the first equal entry; the last entry takes its place.
    virtual void RemoveListener(IVirtualCurrencyManagerListener* listener) = 0;
    // Nothing happens while a refresh or a payout is in flight.
    virtual void RefreshBalance() = 0;
    virtual int GetHardCurrencyBalance() const = 0;
    virtual int GetSoftCurrencyBalance() const = 0;
    // Nothing happens while a refresh or a payout is in flight.
    virtual void PayoutSoftCurrency(int amount, const char* details) = 0;
};

// The changes other managers make to the balances on the device (the product manager's offline
// purchases).
class IVirtualCurrencyOfflineTransactionHandler
{
public:
    virtual ~IVirtualCurrencyOfflineTransactionHandler() = default;
    virtual void AddSoftCurrencyOfflineDelta(int delta, const char* details, TransactionType type, int subType) = 0;
    virtual void AddHardCurrencyOfflineSpend(int amount, const char* details, const char* txnRef,
                                             TransactionType type, TransactionSubType subType) = 0;
};

class CVirtualCurrencyManager : public IVirtualCurrencyManager,
                                public IVirtualCurrencyOfflineTransactionHandler,
                                public IAppVirtualCurrencyApiGetBalanceResponseListener,
                                public IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener
{
public:
    static const char* const mFileName;      // "virtual-currency.dat"
    static const int mFileVersion = 1;
    static const char* const mOfflineDetails; // the details of the delta kept without a user

    // hashSecret is the text shared with the backend that every report's checksum is made with; it
    // comes from the deployment's configuration and is never logged. The listener is registered
    // when not null; the balances are read from the file.
    CVirtualCurrencyManager(IVirtualCurrencyManagerListener* listener, ICoreUserIdProvider& coreUserIdProvider,
                            ISignInSourceProvider& signInSourceProvider, const SRpcData& endpoint,
                            SApiInitData& apiInitData, const IPersistenceManager& persistence,
                            const char* hashSecret);
    ~CVirtualCurrencyManager() override;
    CVirtualCurrencyManager(const CVirtualCurrencyManager&) = delete;
    CVirtualCurrencyManager& operator=(const CVirtualCurrencyManager&) = delete;

    void AddListener(IVirtualCurrencyManagerListener* listener) override;
    void RemoveListener(IVirtualCurrencyManagerListener* listener) override;
    void RefreshBalance() override;
    int GetHardCurrencyBalance() const override { return mHardCurrency; }
    int GetSoftCurrencyBalance() const override { return mSoftCurrency; }
    void PayoutSoftCurrency(int amount, const char* details) override;

    void AddSoftCurrencyOfflineDelta(int delta, const char* details, TransactionType type, int subType) override;
    void AddHardCurrencyOfflineSpend(int amount, const char* details, const char* txnRef, TransactionType type,
                                     TransactionSubType subType) override;

    void onGetBalanceSuccess(int requestId, const AppVirtualCurrencyBalanceDto& balance) override;
    void onGetBalanceFailed(int requestId, const SRpcError& error) override;
    void onPayoutSoftCurrencySuccess(int requestId, const AppVirtualCurrencyBalanceDto& balance) override;
    void onPayoutSoftCurrencyFailed(int requestId, const SRpcError& error) override;

    // The soft-currency change made without a backend user and not yet reported.
    int GetSoftCurrencyOfflineDelta() const { return mSoftCurrencyOfflineDelta; }

    // The checksum of a report: the MD5 digest, 32 lower-case hexadecimal digits, of
    // "<amount>:<details>:<secret>" (an absent details text counts as the empty text).
    static CString MakeCheckSum(int amount, const char* details, const char* secret);

private:
    void LoadFile();
    void SaveFile() const;
    void ReportSoftDelta(int delta, const char* details, int type, int subType);

    CVector<IVirtualCurrencyManagerListener*> mListeners;
    ICoreUserIdProvider& mCoreUserIdProvider;
    ISignInSourceProvider& mSignInSourceProvider;
    const SRpcData& mEndpoint;
    AppVirtualCurrencyApi* mApi;
    int mHardCurrency = 0;
    int mSoftCurrency = 0;
    int mSoftCurrencyOfflineDelta = 0;
    bool mBusy = false;
    int mRequestInFlight = 0; // the id of the refresh or payout in flight
    AppSoftCurrencyDeltaUpdateDto mLastPayout;
    const IPersistenceManager& mPersistence;
    CString mHashSecret;
};
} // namespace Morvane
