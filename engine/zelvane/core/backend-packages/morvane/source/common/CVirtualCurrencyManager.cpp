#include "morvane/VirtualCurrencyManager.h"

#include "DeviceStateFile.h"
#include "morvane/ClientInfo.h"
#include "morvane/InstallIds.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <cstring>
#include <string>

namespace Morvane
{
const char* const CVirtualCurrencyManager::mFileName = "virtual-currency.dat";
const char* const CVirtualCurrencyManager::mOfflineDetails = "ZV_CORE_VIRTUALCURRENCYMANAGER";

namespace
{
int IntegerOf(const Json::CJsonNode& root, const char* key)
{
    const Json::CJsonNode* value = root.GetObjectValue(key);
    return value != nullptr ? static_cast<int>(value->GetInteger()) : 0;
}
// a + b, held to the range of a balance: a balance near its end (from a file or an answer) never
// wraps around.
int ClampedSum(int a, long long b)
{
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

CVirtualCurrencyManager::CVirtualCurrencyManager(IVirtualCurrencyManagerListener* listener,
                                                 ICoreUserIdProvider& coreUserIdProvider,
                                                 ISignInSourceProvider& signInSourceProvider,
                                                 const SRpcData& endpoint, SApiInitData& apiInitData,
                                                 const IPersistenceManager& persistence, const char* hashSecret)
    : mCoreUserIdProvider(coreUserIdProvider), mSignInSourceProvider(signInSourceProvider), mEndpoint(endpoint),
      mApi(new AppVirtualCurrencyApi(apiInitData)), mPersistence(persistence),
      mHashSecret(hashSecret != nullptr ? hashSecret : "")
{
    if (mHashSecret.GetSize() != 16)
        ZV_LOG_WARNING("backend", "The virtual-currency checksum secret is not 16 characters; the backend will "
                                  "refuse the currency reports");
    if (listener != nullptr)
        mListeners.PushBack(listener);
    LoadFile();
}

CVirtualCurrencyManager::~CVirtualCurrencyManager()
{
    delete mApi;
}

void CVirtualCurrencyManager::AddListener(IVirtualCurrencyManagerListener* listener)
{
    mListeners.PushBack(listener);
}

void CVirtualCurrencyManager::RemoveListener(IVirtualCurrencyManagerListener* listener)
{
    const int index = mListeners.Find(listener);
    if (index < 0)
        return;
    mListeners[index] = mListeners[mListeners.GetSize() - 1];
    mListeners.PopBack();
}

void CVirtualCurrencyManager::RefreshBalance()
{
    if (mBusy)
        return;
    mBusy = true;
    mRequestInFlight = mApi->getBalance(mEndpoint, *this);
}

void CVirtualCurrencyManager::PayoutSoftCurrency(int amount, const char* details)
{
    if (mBusy)
        return;
    mBusy = true;
    mLastPayout = AppSoftCurrencyDeltaUpdateDto(amount, details, TransactionType_SoftCurrencyPayout, 0);
    const CString checkSum = MakeCheckSum(amount, details, mHashSecret.GetText());
    mRequestInFlight = mApi->payoutSoftCurrency(mEndpoint, mLastPayout, checkSum.GetText(), this);
}

void CVirtualCurrencyManager::AddSoftCurrencyOfflineDelta(int delta, const char* details, TransactionType type,
                                                          int subType)
{
    mSoftCurrency = ClampedSum(mSoftCurrency, delta);
    if (mCoreUserIdProvider.GetCoreUserId() <= 0)
    {
        mSoftCurrencyOfflineDelta = ClampedSum(mSoftCurrencyOfflineDelta, delta);
    }
    else
    {
        if (mSoftCurrencyOfflineDelta != 0)
        {
            ReportSoftDelta(mSoftCurrencyOfflineDelta, mOfflineDetails, TransactionType_SoftCurrencyOffline, 0);
            mSoftCurrencyOfflineDelta = 0;
        }
        ReportSoftDelta(delta, details, type, subType);
    }
    SaveFile();
}

void CVirtualCurrencyManager::AddHardCurrencyOfflineSpend(int amount, const char* details, const char* txnRef,
                                                          TransactionType type, TransactionSubType subType)
{
    mHardCurrency = std::max(0, ClampedSum(mHardCurrency, -static_cast<long long>(amount)));
    AppHardCurrencyOfflineSpendDto spend(amount, details, txnRef, type, static_cast<int>(subType));
    const CString checkSum = MakeCheckSum(amount, details, mHashSecret.GetText());
    mApi->applyHardCurrencyOfflineSpend(mEndpoint, mSignInSourceProvider.GetSignInSource(),
                                        mCoreUserIdProvider.GetCoreUserId(), spend, checkSum.GetText());
    SaveFile();
}

void CVirtualCurrencyManager::ReportSoftDelta(int delta, const char* details, int type, int subType)
{
    AppSoftCurrencyDeltaUpdateDto update(delta, details, type, subType);
    const CString checkSum = MakeCheckSum(delta, details, mHashSecret.GetText());
    mApi->applySoftCurrencyOfflineDelta(mEndpoint, mSignInSourceProvider.GetSignInSource(),
                                        mCoreUserIdProvider.GetCoreUserId(), update, checkSum.GetText());
}

void CVirtualCurrencyManager::onGetBalanceSuccess(int requestId, const AppVirtualCurrencyBalanceDto& balance)
{
    if (!mBusy || requestId != mRequestInFlight)
        return;
    mHardCurrency = balance.GetHardCurrency();
    mSoftCurrency = balance.GetSoftCurrency();
    SaveFile();
    mBusy = false;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        if (mListeners[i] != nullptr)
            mListeners[i]->OnRefreshBalanceSuccess(mHardCurrency, mSoftCurrency);
    }
}

void CVirtualCurrencyManager::onGetBalanceFailed(int requestId, const SRpcError&)
{
    if (!mBusy || requestId != mRequestInFlight)
        return;
    mBusy = false;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        if (mListeners[i] != nullptr)
            mListeners[i]->OnRefreshBalanceFailed();
    }
}

void CVirtualCurrencyManager::onPayoutSoftCurrencySuccess(int requestId, const AppVirtualCurrencyBalanceDto& balance)
{
    if (!mBusy || requestId != mRequestInFlight)
        return;
    // The answer's balances hold until the next local change or refresh; the file keeps the last
    // written ones.
    mHardCurrency = balance.GetHardCurrency();
    mSoftCurrency = balance.GetSoftCurrency();
    mBusy = false;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        if (mListeners[i] != nullptr)
            mListeners[i]->OnPayoutSoftCurrencyComplete();
    }
}

void CVirtualCurrencyManager::onPayoutSoftCurrencyFailed(int requestId, const SRpcError&)
{
    if (!mBusy || requestId != mRequestInFlight)
        return;
    // The player keeps the payout: it is credited here and reported as a local change.
    const AppSoftCurrencyDeltaUpdateDto payout = mLastPayout;
    AddSoftCurrencyOfflineDelta(payout.GetSoftCurrencyDelta(), payout.GetDetails(),
                                static_cast<TransactionType>(payout.GetTransactionType()),
                                payout.GetTransactionSubType());
    mBusy = false;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        if (mListeners[i] != nullptr)
            mListeners[i]->OnPayoutSoftCurrencyComplete();
    }
}

CString CVirtualCurrencyManager::MakeCheckSum(int amount, const char* details, const char* secret)
{
    const std::string text = std::to_string(amount) + ":" + (details != nullptr ? details : "") + ":" +
                             (secret != nullptr ? secret : "");
    CString digest;
    CMd5(text.c_str()).GetHexDigest(digest);
    return digest;
}

void CVirtualCurrencyManager::LoadFile()
{
    CString text;
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        DeviceStateFile::Load(mPersistence, mFileName, Json::CJsonNode::TYPE_OBJECT, text, parser);
    if (root == nullptr)
        return;
    const Json::CJsonNode* version = root->GetObjectValue("fileVersion");
    if (version == nullptr || !version->IsType(Json::CJsonNode::TYPE_INTEGER) || version->GetInteger() != mFileVersion)
    {
        ZV_LOG_WARNING("backend", "%s is of another version; the balances start at 0", mFileName);
        return;
    }
    mHardCurrency = IntegerOf(*root, "hardCurrencyAmount");
    mSoftCurrency = IntegerOf(*root, "softCurrencyAmount");
    mSoftCurrencyOfflineDelta = IntegerOf(*root, "softCurrencyOfflineDelta");
}

void CVirtualCurrencyManager::SaveFile() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("fileVersion", mFileVersion);
    root.AddObjectValue("hardCurrencyAmount", mHardCurrency);
    root.AddObjectValue("softCurrencyAmount", mSoftCurrency);
    root.AddObjectValue("softCurrencyOfflineDelta", mSoftCurrencyOfflineDelta);
    DeviceStateFile::Save(mPersistence, mFileName, root);
}
} // namespace Morvane
