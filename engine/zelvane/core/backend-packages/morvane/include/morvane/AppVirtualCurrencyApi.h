/*
 * Moves currency changes from the device to the backend and brings the balances back. getBalance
 * and payoutSoftCurrency answer with both balances in an AppVirtualCurrencyBalanceDto; the two
 * apply calls report changes that have already happened on the device, so their answer is success
 * or failure without a value. The caller packs amount, details and transaction types into an
 * update object and passes the checksum beside it. AppVirtualCurrencyApi holds one response
 * listener per method.
 */
#pragma once

// The backend's virtual-currency service: the balances, soft-currency payouts, and the reports of
// soft-currency deltas and hard-currency spends that were applied on the device. Every request that
// changes a balance carries a checksum the caller makes (CVirtualCurrencyManager).

#include "morvane/ApiCall.h"

namespace Morvane
{
// A change of the soft balance: the delta, what it was for, and its transaction type and sub type.
class AppSoftCurrencyDeltaUpdateDto
{
public:
    // Gives a delta of 0, types 0 and no details text.
    AppSoftCurrencyDeltaUpdateDto() = default;
    // The delta is signed and stored without a range check, so -50 stays -50. The type comes
    // before the sub type; both are int, so the compiler won't notice a swap.
    AppSoftCurrencyDeltaUpdateDto(int delta, const char* details, int transactionType, int transactionSubType)
        : mSoftCurrencyDelta(delta), mDetails(details), mTransactionType(transactionType),
          mTransactionSubType(transactionSubType)
    {
    }

    int GetSoftCurrencyDelta() const { return mSoftCurrencyDelta; }
    // Returns the raw text, which can be null when no details were set, although the JSON then
    // carries an empty text. Test it before using it as a string.
    const char* GetDetails() const { return mDetails.mText; }
    int GetTransactionType() const { return mTransactionType; }
    int GetTransactionSubType() const { return mTransactionSubType; }
    // An absent details text is written as the empty text.
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    int mSoftCurrencyDelta = 0;
    CString mDetails;
    int mTransactionType = 0;
    int mTransactionSubType = 0;
};

// Hard currency spent on the device.
class AppHardCurrencyOfflineSpendDto
{
public:
    // There is no default constructor, so a spend can't exist without an amount. The amount is
    // kept with the sign it is given: nothing here negates it.
    AppHardCurrencyOfflineSpendDto(int spend, const char* details, const char* txnRef, int transactionType,
                                   int transactionSubType)
        : mHardCurrencyOfflineSpend(spend), mDetails(details), mTxnRef(txnRef), mTransactionType(transactionType),
          mTransactionSubType(transactionSubType)
    {
    }

    int GetHardCurrencyOfflineSpend() const { return mHardCurrencyOfflineSpend; }
    const char* GetDetails() const { return mDetails.mText; }
    // The transaction reference and the two types have no getters, so this is how they leave the
    // object.
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    int mHardCurrencyOfflineSpend = 0;
    CString mDetails;
    CString mTxnRef;
    int mTransactionType = 0;
    int mTransactionSubType = 0;
};

// Both balances as the backend keeps them.
class AppVirtualCurrencyBalanceDto
{
public:
    int GetSoftCurrency() const { return mSoftCurrency; }
    int GetHardCurrency() const { return mHardCurrency; }
    // A member that is absent or not an integer reads as 0.
    void FromJsonObject(const Json::CJsonNode* object);

private:
    // Because an unreadable member also gives 0, a balance of 0 doesn't prove that the backend
    // sent one.
    int mSoftCurrency = 0;
    int mHardCurrency = 0;
};

class IAppVirtualCurrencyApiGetBalanceResponseListener
{
public:
    virtual ~IAppVirtualCurrencyApiGetBalanceResponseListener() = default;
    virtual void onGetBalanceSuccess(int requestId, const AppVirtualCurrencyBalanceDto& balance) = 0;
    virtual void onGetBalanceFailed(int requestId, const SRpcError& error) = 0;
};

class IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener
{
public:
    virtual ~IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener() = default;
    // Carries the same type as the getBalance answer, so a caller can refresh both balances from
    // the payout without a second request.
    virtual void onPayoutSoftCurrencySuccess(int requestId, const AppVirtualCurrencyBalanceDto& balance) = 0;
    virtual void onPayoutSoftCurrencyFailed(int requestId, const SRpcError& error) = 0;
};

using AppVirtualCurrencyApiGetBalanceJsonResponseListener =
    Api::CFunctionResponseListener<IAppVirtualCurrencyApiGetBalanceResponseListener>;
using AppVirtualCurrencyApiPayoutSoftCurrencyJsonResponseListener =
    Api::CFunctionResponseListener<IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener>;
// These two calls have no value to deliver, so the macro makes their listener types from the
// service and method names. The two above are aliases instead, since their success callback passes
// a balance.
ZV_MORVANE_NO_RESULT_METHOD(AppVirtualCurrencyApi, ApplySoftCurrencyOfflineDelta)
ZV_MORVANE_NO_RESULT_METHOD(AppVirtualCurrencyApi, ApplyHardCurrencyOfflineSpend)

class AppVirtualCurrencyApi
{
public:
    explicit AppVirtualCurrencyApi(const SApiInitData& init);
    ~AppVirtualCurrencyApi();
    // A copy would share the four raw listener pointers below with the original.
    AppVirtualCurrencyApi(const AppVirtualCurrencyApi&) = delete;
    AppVirtualCurrencyApi& operator=(const AppVirtualCurrencyApi&) = delete;

    // "AppVirtualCurrencyApi.getBalance", priority 0 when tracked.
    int getBalance(const SRpcData& rpc, IAppVirtualCurrencyApiGetBalanceResponseListener& listener);
    // Passing null here is allowed by the type, unlike in the reference form, and leaves nobody to
    // receive the balance.
    int getBalance(const SRpcData& rpc, ITrackingLog::EPriority priority,
                   IAppVirtualCurrencyApiGetBalanceResponseListener* listener);
    // "AppVirtualCurrencyApi.payoutSoftCurrency", priority 0 when tracked.
    int payoutSoftCurrency(const SRpcData& rpc, AppSoftCurrencyDeltaUpdateDto& updateDto, const char* checkSum,
                           IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener* listener);
    // The update is a non-const reference, so a temporary won't bind: build a named
    // AppSoftCurrencyDeltaUpdateDto first. The short form above takes a listener pointer too, and
    // differs from this one only in lacking the priority.
    int payoutSoftCurrency(const SRpcData& rpc, AppSoftCurrencyDeltaUpdateDto& updateDto, const char* checkSum,
                           ITrackingLog::EPriority priority,
                           IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener* listener);
    // "AppVirtualCurrencyApi.applySoftCurrencyOfflineDelta", tracked with priority 2.
    int applySoftCurrencyOfflineDelta(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                      AppSoftCurrencyDeltaUpdateDto& updateDto, const char* checkSum);
    // Unlike a payout, the report names the sign-in source and the user explicitly. The short form
    // takes no listener, so its caller isn't told the outcome; use this one to get a callback or
    // to choose the priority.
    int applySoftCurrencyOfflineDelta(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                      AppSoftCurrencyDeltaUpdateDto& updateDto, const char* checkSum,
                                      ITrackingLog::EPriority priority,
                                      IAppVirtualCurrencyApiApplySoftCurrencyOfflineDeltaResponseListener* listener);
    // "AppVirtualCurrencyApi.applyHardCurrencyOfflineSpend", tracked with priority 2.
    int applyHardCurrencyOfflineSpend(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                      AppHardCurrencyOfflineSpendDto& updateDto, const char* checkSum);
    // Takes the hard-currency type, so a soft delta passed here by mistake doesn't compile.
    int applyHardCurrencyOfflineSpend(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                      AppHardCurrencyOfflineSpendDto& updateDto, const char* checkSum,
                                      ITrackingLog::EPriority priority,
                                      IAppVirtualCurrencyApiApplyHardCurrencyOfflineSpendResponseListener* listener);

private:
    SApiInitData mInit;
    AppVirtualCurrencyApiGetBalanceJsonResponseListener* mGetBalanceListener;
    AppVirtualCurrencyApiPayoutSoftCurrencyJsonResponseListener* mPayoutSoftCurrencyListener;
    AppVirtualCurrencyApiApplySoftCurrencyOfflineDeltaJsonResponseListener* mApplySoftCurrencyOfflineDeltaListener;
    AppVirtualCurrencyApiApplyHardCurrencyOfflineSpendJsonResponseListener* mApplyHardCurrencyOfflineSpendListener;
};
} // namespace Morvane
