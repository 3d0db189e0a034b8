/*
 * Sends balance queries and currency changes to the backend and turns balance replies into a DTO
 * for the caller's listener. The update DTOs write themselves into JSON when a request is built,
 * while the balance DTO reads itself from a reply. Each remote method has its own adapter, created
 * in the constructor and given up in the destructor, and a request sets the adapter's listener
 * before the message leaves. Payouts and balance queries default to EPriority_0, the two offline
 * calls to EPriority_2 without a listener.
 */
#include "morvane/AppVirtualCurrencyApi.h"

namespace Morvane
{
// Adds its members to an object node supplied by the caller and changes nothing in the DTO itself.
// The text members pass through Api::Text, the numbers go in as they are.
void AppSoftCurrencyDeltaUpdateDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("softCurrencyDelta", mSoftCurrencyDelta);
    object.AddObjectValue("details", Api::Text(mDetails.mText));
    object.AddObjectValue("transactionType", mTransactionType);
    object.AddObjectValue("transactionSubType", mTransactionSubType);
}

void AppHardCurrencyOfflineSpendDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("hardCurrencyOfflineSpend", mHardCurrencyOfflineSpend);
    object.AddObjectValue("details", Api::Text(mDetails.mText));
    // The spend carries txnRef in addition to the members it has in common with the soft-currency
    // update, and like details it passes through Api::Text.
    object.AddObjectValue("txnRef", Api::Text(mTxnRef.mText));
    object.AddObjectValue("transactionType", mTransactionType);
    object.AddObjectValue("transactionSubType", mTransactionSubType);
}

// Starts from a default balance, so a DTO that is filled twice cannot mix the amounts of two
// replies.
void AppVirtualCurrencyBalanceDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppVirtualCurrencyBalanceDto();
    Api::ReadMember(object, "softCurrency", mSoftCurrency);
    Api::ReadMember(object, "hardCurrency", mHardCurrency);
}

// The first two adapters get their behaviour as a pair of lambdas, one for success and one for
// failure, and the adapter supplies the listener as l. The two offline adapters are built without
// lambdas.
AppVirtualCurrencyApi::AppVirtualCurrencyApi(const SApiInitData& init)
    : mInit(init),
      mGetBalanceListener(new AppVirtualCurrencyApiGetBalanceJsonResponseListener(
          [](IAppVirtualCurrencyApiGetBalanceResponseListener& l, int id, const Json::CJsonNode& result)
          {
              // The balance is a local that ends with this lambda, so a listener that wants it
              // later has to keep its own copy. The address passed to FromJsonObject comes from a
              // reference and is therefore not null.
              AppVirtualCurrencyBalanceDto balance;
              balance.FromJsonObject(&result);
              l.onGetBalanceSuccess(id, balance);
          },
          [](IAppVirtualCurrencyApiGetBalanceResponseListener& l, int id, const SRpcError& error)
          { l.onGetBalanceFailed(id, error); })),
      mPayoutSoftCurrencyListener(new AppVirtualCurrencyApiPayoutSoftCurrencyJsonResponseListener(
          [](IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener& l, int id, const Json::CJsonNode& result)
          {
              AppVirtualCurrencyBalanceDto balance;
              balance.FromJsonObject(&result);
              l.onPayoutSoftCurrencySuccess(id, balance);
          },
          [](IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener& l, int id, const SRpcError& error)
          { l.onPayoutSoftCurrencyFailed(id, error); })),
      mApplySoftCurrencyOfflineDeltaListener(new AppVirtualCurrencyApiApplySoftCurrencyOfflineDeltaJsonResponseListener()),
      mApplyHardCurrencyOfflineSpendListener(new AppVirtualCurrencyApiApplyHardCurrencyOfflineSpendJsonResponseListener())
{
}

AppVirtualCurrencyApi::~AppVirtualCurrencyApi()
{
    // Each adapter made in the constructor is given to Api::Forget here; an adapter added there
    // needs its own line in this list.
    Api::Forget(mInit, mGetBalanceListener);
    Api::Forget(mInit, mPayoutSoftCurrencyListener);
    Api::Forget(mInit, mApplySoftCurrencyOfflineDeltaListener);
    Api::Forget(mInit, mApplyHardCurrencyOfflineSpendListener);
}

int AppVirtualCurrencyApi::getBalance(const SRpcData& rpc, IAppVirtualCurrencyApiGetBalanceResponseListener& listener)
{
    return getBalance(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppVirtualCurrencyApi::getBalance(const SRpcData& rpc, ITrackingLog::EPriority priority,
                                      IAppVirtualCurrencyApiGetBalanceResponseListener* listener)
{
    // With a null listener the adapter keeps its earlier target and is not passed to the call, so
    // a fire-and-forget request cannot disturb a reply that is still awaited.
    if (listener != nullptr)
        mGetBalanceListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppVirtualCurrencyApi.getBalance", nullptr, priority,
                     listener != nullptr ? mGetBalanceListener : nullptr);
}

// Takes the listener as a pointer, unlike the short getBalance, so null is possible here and
// simply means that no adapter is attached.
int AppVirtualCurrencyApi::payoutSoftCurrency(const SRpcData& rpc, AppSoftCurrencyDeltaUpdateDto& updateDto,
                                              const char* checkSum,
                                              IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener* listener)
{
    return payoutSoftCurrency(rpc, updateDto, checkSum, ITrackingLog::EPriority_0, listener);
}

int AppVirtualCurrencyApi::payoutSoftCurrency(const SRpcData& rpc, AppSoftCurrencyDeltaUpdateDto& updateDto,
                                              const char* checkSum, ITrackingLog::EPriority priority,
                                              IAppVirtualCurrencyApiPayoutSoftCurrencyResponseListener* listener)
{
    static const char* const kNames[] = {"updateDto", "checkSum"};
    if (listener != nullptr)
        mPayoutSoftCurrencyListener->SetListener(listener);
    // The checksum is sent exactly as given; nothing here computes it or compares it with
    // updateDto. The cast passes the DTO as const, which suits its const AddToJsonNode.
    return Api::Call(mInit, rpc, "AppVirtualCurrencyApi.payoutSoftCurrency", kNames, priority,
                     listener != nullptr ? mPayoutSoftCurrencyListener : nullptr,
                     static_cast<const AppSoftCurrencyDeltaUpdateDto&>(updateDto), checkSum);
}

// Sends without a listener, so a caller who needs the outcome must use the long overload.
int AppVirtualCurrencyApi::applySoftCurrencyOfflineDelta(const SRpcData& rpc, int signInSourceId,
                                                         long long coreUserId,
                                                         AppSoftCurrencyDeltaUpdateDto& updateDto,
                                                         const char* checkSum)
{
    return applySoftCurrencyOfflineDelta(rpc, signInSourceId, coreUserId, updateDto, checkSum,
                                         ITrackingLog::EPriority_2, nullptr);
}

int AppVirtualCurrencyApi::applySoftCurrencyOfflineDelta(
    const SRpcData& rpc, int signInSourceId, long long coreUserId, AppSoftCurrencyDeltaUpdateDto& updateDto,
    const char* checkSum, ITrackingLog::EPriority priority,
    IAppVirtualCurrencyApiApplySoftCurrencyOfflineDeltaResponseListener* listener)
{
    // Four names for four arguments in the same order. signInSourceId and coreUserId travel as
    // explicit parameters, so the call states which account the delta belongs to.
    static const char* const kNames[] = {"signInSourceId", "coreUserId", "updateDto", "checkSum"};
    if (listener != nullptr)
        mApplySoftCurrencyOfflineDeltaListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppVirtualCurrencyApi.applySoftCurrencyOfflineDelta", kNames, priority,
                     listener != nullptr ? mApplySoftCurrencyOfflineDeltaListener : nullptr, signInSourceId,
                     coreUserId, static_cast<const AppSoftCurrencyDeltaUpdateDto&>(updateDto), checkSum);
}

// Like the soft-currency counterpart, this form reports no outcome; only the returned int comes
// back to the caller.
int AppVirtualCurrencyApi::applyHardCurrencyOfflineSpend(const SRpcData& rpc, int signInSourceId,
                                                         long long coreUserId,
                                                         AppHardCurrencyOfflineSpendDto& updateDto,
                                                         const char* checkSum)
{
    return applyHardCurrencyOfflineSpend(rpc, signInSourceId, coreUserId, updateDto, checkSum,
                                         ITrackingLog::EPriority_2, nullptr);
}

int AppVirtualCurrencyApi::applyHardCurrencyOfflineSpend(
    const SRpcData& rpc, int signInSourceId, long long coreUserId, AppHardCurrencyOfflineSpendDto& updateDto,
    const char* checkSum, ITrackingLog::EPriority priority,
    IAppVirtualCurrencyApiApplyHardCurrencyOfflineSpendResponseListener* listener)
{
    // These names equal those of the soft-currency call although updateDto has a different type
    // here; the method name in the message tells the two apart.
    static const char* const kNames[] = {"signInSourceId", "coreUserId", "updateDto", "checkSum"};
    if (listener != nullptr)
        mApplyHardCurrencyOfflineSpendListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppVirtualCurrencyApi.applyHardCurrencyOfflineSpend", kNames, priority,
                     listener != nullptr ? mApplyHardCurrencyOfflineSpendListener : nullptr, signInSourceId,
                     coreUserId, static_cast<const AppHardCurrencyOfflineSpendDto&>(updateDto), checkSum);
}
} // namespace Morvane
