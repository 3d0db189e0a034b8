/*
 * Turns shop visits and purchase callbacks into tracking calls on two services: funnel checkpoints
 * go to the application service, store and transaction events to the product service. Where a
 * callback sends both, the checkpoint goes first. The events are tied together by two pieces of
 * shared state, the funnel id and the transaction id; with a funnel per store visit both are
 * renewed when the shop opens, otherwise when a purchase starts. The older callbacks pass through
 * the adapter and the IStore_ methods into the same handlers. A service or provider that is null
 * is left out or replaced by 0 or an empty text.
 */
#include "storetracker/CStoreTracker.h"

#include "core/CProduct.h"
#include "core/CPurchaseInfo.h"
#include "core/CUuid.h"
#include "morvane/AppApi.h"
#include "morvane/AppProductApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"
#include "morvane/ProductDefinitionsProvider.h"
#include "morvane/TimeProvider.h"

#include <cstdio>
#include <cstring>

namespace Morvane
{
namespace
{
// The sign-in sources of the phone OS's own application store, whose store errors the application
// service hears of too.
bool IsAppStoreSignInSource(int source)
{
    switch (source)
    {
    case 1:
    case 7:
    case 9:
    case 12:
    case 24:
    case 25:
    case 30:
    case 32:
    case 35:
        return true;
    // A tracker without a sign-in source provider reports source 0, which lands here, as does
    // source 2: neither gives an application store error.
    default:
        return false;
    }
}
} // namespace

// These texts go out in the funnel event as they stand, so changing one changes what the backend
// receives, not just a name in the code.
const char* const CStoreTracker::mFunnelName = "purchase";
const char* const CStoreTracker::mCheckpointGuiOpened = "gui_opened";
const char* const CStoreTracker::mCheckpointGuiClosed = "gui_closed";
const char* const CStoreTracker::mCheckpointStarted = "started";
const char* const CStoreTracker::mCheckpointCompleted = "completed";
const char* const CStoreTracker::mCheckpointRestored = "restored";
const char* const CStoreTracker::mCheckpointCanceled = "canceled";
const char* const CStoreTracker::mCheckpointDeferred = "deferred";
const char* const CStoreTracker::mCheckpointFailed = "failed";

// Takes two hops to the tracker: IStore_OnPurchaseStart, then the same OnPurchaseStart the store
// manager calls. A tracker hooked up to one store both as listener and through this adapter would
// therefore report each purchase step twice.
void CStoreCallbackAdapter::OnPurchaseStart(const CProduct* product)
{
    mTarget.IStore_OnPurchaseStart(product);
}

void CStoreCallbackAdapter::OnPurchaseFailedWithError(const CProduct* product, int error)
{
    mTarget.IStore_OnPurchaseFailedWithError(product, error);
}

void CStoreCallbackAdapter::OnPurchaseCanceled(const CProduct* product)
{
    mTarget.IStore_OnPurchaseCanceled(product);
}

void CStoreCallbackAdapter::OnPurchaseDeferred(const CProduct* product, const char* transactionId)
{
    mTarget.IStore_OnPurchaseDeferred(product, transactionId);
}

void CStoreCallbackAdapter::OnPurchaseCompleted(const CProduct* product, const char* receipt, unsigned receiptLength,
                                                const char* transactionId, const char* signature,
                                                const CAmazonPurchase* amazonPurchase)
{
    mTarget.IStore_OnPurchaseCompleted(product, receipt, receiptLength, transactionId, signature, amazonPurchase);
}

void CStoreCallbackAdapter::OnPurchaseRestored(const CProduct* product, const char* receipt, unsigned receiptLength,
                                               const char* transactionId, const char* signature)
{
    mTarget.IStore_OnPurchaseRestored(product, receipt, receiptLength, transactionId, signature);
}

void CStoreCallbackAdapter::OnRestoreFinished()
{
    mTarget.IStore_OnRestoreFinished();
}

void CStoreCallbackAdapter::OnRestoreFailed()
{
    mTarget.IStore_OnRestoreFailed();
}

// Keeps the pointers and the two references without owning them, so the services, the call data
// and the clock must outlive the tracker. The adapter only stores the reference to this object,
// which is why it can be made before construction ends. No funnel id is made here: it is an empty
// text until the first NewFunnel.
CStoreTracker::CStoreTracker(IProductDefinitionsProvider* productDefinitionsProvider,
                             ICoreUserIdProvider* coreUserIdProvider, IInstallIdProvider* installIdProvider,
                             ISignInSourceProvider* signInSourceProvider, AppProductApi* productApi, AppApi* appApi,
                             const SRpcData& callData, const ITimeProvider& timeProvider, bool funnelPerStoreVisit,
                             bool isTestTransaction)
    : mCoreUserIdProvider(coreUserIdProvider), mInstallIdProvider(installIdProvider),
      mSignInSourceProvider(signInSourceProvider), mProductApi(productApi), mAppApi(appApi),
      mProductDefinitionsProvider(productDefinitionsProvider), mCallData(callData), mTimeProvider(timeProvider),
      mIsTestTransaction(isTestTransaction), mFunnelPerStoreVisit(funnelPerStoreVisit),
      mCallbackAdapter(new CStoreCallbackAdapter(*this))
{
}

// The adapter is the one collaborator the tracker owns. A reference taken from GetStoreCallback
// ends with it, so the store must have let go of it by now.
CStoreTracker::~CStoreTracker()
{
    delete mCallbackAdapter;
}

int CStoreTracker::SignInSource() const
{
    return mSignInSourceProvider != nullptr ? static_cast<int>(mSignInSourceProvider->GetSignInSource()) : 0;
}

long long CStoreTracker::CoreUserId() const
{
    return mCoreUserIdProvider != nullptr ? static_cast<long long>(mCoreUserIdProvider->GetCoreUserId()) : 0;
}

// Never returns null, because the result is formatted with %s in GetTransactionId and handed to
// the services as a text.
const char* CStoreTracker::InstallId() const
{
    const char* id = mInstallIdProvider != nullptr ? mInstallIdProvider->GetInstallId() : nullptr;
    return id != nullptr ? id : "";
}

long long CStoreTracker::Now() const
{
    return mTimeProvider.GetSecsSince1970();
}

// Made on first use and then kept, so that later events carry the same id whatever the clock says:
// install id "abc" at second 42 gives "abc42", and still does at second 50. Only
// ClearTransactionId makes the next call build a new one. Text beyond 255 characters is cut.
const char* CStoreTracker::GetTransactionId()
{
    if (mTransactionId.mText == nullptr)
    {
        char text[256];
        std::snprintf(text, sizeof(text), "%s%lld", InstallId(), Now());
        mTransactionId.Set(text);
    }
    return mTransactionId.mText;
}

// The cast cuts off the fraction, so half a cent is added first. 4.49 gives about 449, then 449.5,
// and is cut to 449; without the half, a product that lands just below a whole cent would lose
// that cent.
long long CStoreTracker::PriceInCents(const CProduct& product)
{
    return static_cast<long long>(product.mPrice * 100.0f + 0.5f);
}

// The buffer of 40 characters takes a UUID in its usual form, 36 characters and the closing zero.
void CStoreTracker::NewFunnel()
{
    CUuid::GetUuid(mFunnelId, static_cast<int>(sizeof(mFunnelId)));
}

// Sends the funnel id that is current at the moment of the call, so a handler that renews the
// funnel must do so before its checkpoint.
void CStoreTracker::TrackFunnel(const char* checkpoint)
{
    if (mAppApi != nullptr)
    {
        mAppApi->trackAppCustomFunnel2(mCallData, SignInSource(), CoreUserId(), InstallId(), Now(), mFunnelName,
                                       checkpoint, mFunnelId);
    }
}

// Searches the list from the front and returns the first entry with the same id, compared
// case-sensitively. Entries without an id are skipped, as strcmp must not get a null. The result
// points into the provider's own list, so use it at once and don't keep it.
const SProductDefinition* CStoreTracker::FindDefinition(const CProduct* product) const
{
    if (product == nullptr || product->mProductId.mText == nullptr || mProductDefinitionsProvider == nullptr)
    {
        return nullptr;
    }
    for (const SProductDefinition& definition : mProductDefinitionsProvider->GetProductDefinitions())
    {
        if (definition.mProductId != nullptr && std::strcmp(definition.mProductId, product->mProductId.mText) == 0)
        {
            return &definition;
        }
    }
    return nullptr;
}

// Sends nothing for a product without a definition. One that is found also proves that product is
// not null, which the price and currency reads below rely on. Begin and done events share a
// transaction id as long as nothing clears it between them.
void CStoreTracker::TrackTransaction(const CProduct* product, bool done)
{
    const SProductDefinition* definition = FindDefinition(product);
    if (definition == nullptr || mProductApi == nullptr)
    {
        return;
    }
    // Only the product id, the price and the currency are filled in; the receipt, the Amazon user
    // and the signature stay empty even for a completed purchase.
    const ExternalStoreReceiptPayloadDTO payload("", "", definition->mProductId, "", PriceInCents(*product),
                                                 product->mCurrencyCode.mText);
    const int type = definition->mValue1;
    const long long subType = definition->mValue2;
    if (done)
    {
        mProductApi->trackStoreTransactionDone2(mCallData, SignInSource(), CoreUserId(), type, subType, payload, Now(),
                                                GetTransactionId(), InstallId(), mIsTestTransaction);
    }
    else
    {
        mProductApi->trackStoreTransactionBegin2(mCallData, SignInSource(), CoreUserId(), type, subType, payload,
                                                 Now(), GetTransactionId(), InstallId(), mIsTestTransaction);
    }
}

void CStoreTracker::OnStoreOpened(EGui gui, EGuiElement element)
{
    if (mFunnelPerStoreVisit)
    {
        // Both ids are renewed before the first event, so that gui_opened already belongs to the
        // new visit. The transaction id is only cleared here; the next GetTransactionId builds it
        // from the time of this visit.
        ClearTransactionId();
        NewFunnel();
    }
    TrackFunnel(mCheckpointGuiOpened);
    if (mProductApi != nullptr)
    {
        mProductApi->trackStoreOpen(mCallData, SignInSource(), CoreUserId(), Now(), GetTransactionId(), InstallId(),
                                    static_cast<int>(gui), static_cast<int>(element));
    }
}

// Leaves both ids in place, so a purchase that finishes after the shop has closed is still
// reported under them.
void CStoreTracker::OnStoreClosed(EGuiElement element)
{
    TrackFunnel(mCheckpointGuiClosed);
    if (mProductApi != nullptr)
    {
        mProductApi->trackStoreClosed(mCallData, SignInSource(), CoreUserId(), Now(), GetTransactionId(), InstallId(),
                                      static_cast<int>(element));
    }
}

void CStoreTracker::OnPurchaseStart(const CProduct* product)
{
    if (!mFunnelPerStoreVisit)
    {
        NewFunnel();
    }
    // An unknown product stops here with no event and the transaction id unchanged. With a funnel
    // per purchase the funnel id is already new by then, so a later checkpoint for this product
    // does not join the funnel of the purchase before it.
    if (FindDefinition(product) == nullptr)
    {
        return;
    }
    if (!mFunnelPerStoreVisit)
    {
        ClearTransactionId();
    }
    TrackFunnel(mCheckpointStarted);
    TrackTransaction(product, false);
}

// The checkpoint goes out for any product, the done event only for one with a definition. The
// purchase info is not used, so null is fine.
void CStoreTracker::OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo*)
{
    TrackFunnel(mCheckpointCompleted);
    TrackTransaction(product, true);
}

// A restored purchase is a funnel step only; no transaction event goes to the product service.
void CStoreTracker::OnPurchaseRestored(const CProduct*, const CPurchaseInfo*)
{
    TrackFunnel(mCheckpointRestored);
}

void CStoreTracker::OnPurchaseCanceled(const CProduct*)
{
    TrackFunnel(mCheckpointCanceled);
    if (mProductApi != nullptr)
    {
        // The event does not name the product; the transaction id is what links it to the purchase
        // that was started.
        mProductApi->trackExternalStorePurchaseCanceled(mCallData, SignInSource(), CoreUserId(), Now(),
                                                        GetTransactionId(), InstallId());
    }
}

void CStoreTracker::OnPurchaseDeferred(const CProduct*, const CPurchaseInfo* info)
{
    TrackFunnel(mCheckpointDeferred);
    const char* externalId = info != nullptr && info->mTransactionId.mText != nullptr ? info->mTransactionId.mText : "";
    if (mProductApi != nullptr)
    {
        // Here the install id comes before the transaction id, the reverse of the other product
        // service calls. Both are plain texts, so the compiler would not notice a swap.
        mProductApi->trackExternalStoreDeferredPurchase(mCallData, SignInSource(), CoreUserId(), Now(), InstallId(),
                                                        GetTransactionId(), externalId);
    }
}

void CStoreTracker::OnPurchaseFailedWithError(const CProduct*, int error)
{
    TrackFunnel(mCheckpointFailed);
    // Read once, so that both error events and the choice between them use the same source.
    const int source = SignInSource();
    if (mProductApi != nullptr)
    {
        mProductApi->trackExternalStoreError(mCallData, source, CoreUserId(), Now(), GetTransactionId(), InstallId(),
                                             error, "");
    }
    if (mAppApi != nullptr && IsAppStoreSignInSource(source))
    {
        mAppApi->trackAppAppleStoreError(mCallData, source, CoreUserId(), InstallId(), Now(), error);
    }
}

// Not a step of a purchase, so no checkpoint is sent. If no transaction id is current, this call
// makes one, which stays until the next renewal.
void CStoreTracker::OnProductListVerifyFailedWithError(int error)
{
    if (mProductApi != nullptr)
    {
        mProductApi->trackExternalStoreProductListVerificationError(mCallData, SignInSource(), CoreUserId(), Now(),
                                                                    GetTransactionId(), InstallId(), error, "");
    }
}

void CStoreTracker::IStore_OnPurchaseFailedWithError(const CProduct* product, int error)
{
    OnPurchaseFailedWithError(product, error);
}

void CStoreTracker::IStore_OnPurchaseCanceled(const CProduct* product)
{
    OnPurchaseCanceled(product);
}

void CStoreTracker::IStore_OnPurchaseDeferred(const CProduct* product, const char*)
{
    OnPurchaseDeferred(product, nullptr);
}

// The receipt, the ids and the signature end here, since the tracker's events do not carry them.
void CStoreTracker::IStore_OnPurchaseCompleted(const CProduct* product, const char*, unsigned, const char*,
                                               const char*, const CAmazonPurchase*)
{
    OnPurchaseCompleted(product, nullptr);
}

void CStoreTracker::IStore_OnPurchaseRestored(const CProduct* product, const char*, unsigned, const char*,
                                              const char*)
{
    OnPurchaseRestored(product, nullptr);
}

// The tracker's handler is empty, so the end of a restore sends no event, whether it succeeded or
// failed.
void CStoreTracker::IStore_OnRestoreFinished()
{
    OnRestoreFinished();
}

void CStoreTracker::IStore_OnRestoreFailed()
{
    OnRestoreFailed();
}

void CStoreTracker::IStore_OnPurchaseStart(const CProduct* product)
{
    OnPurchaseStart(product);
}
} // namespace Morvane
