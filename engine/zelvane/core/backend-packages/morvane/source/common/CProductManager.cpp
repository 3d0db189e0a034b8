/*
 * Holds the product package lists and a saved queue of purchases, and works through that queue one
 * purchase at a time. An accepted purchase becomes a saved record; Update delivers queued results
 * and then sends the newest record that is due, or completes it offline. The api's answers are
 * matched by request id and end in NotifyPurchaseComplete, which removes the record or, for a
 * store purchase that failed, sets a later attempt. Product refreshes run apart from this, and a
 * received list takes the place of the built-in one and is saved.
 */
#include "morvane/ProductManager.h"

#include "DeviceStateFile.h"
#include "morvane/ClientInfo.h"
#include "morvane/TimeProvider.h"
#include "morvane/TransactionIdProvider.h"

#include <cstring>
#include <string>
#include <utility>

namespace Morvane
{
const char* const CProductManager::mProductsFileName = "products.dat";
const char* const CProductManager::mPendingPurchasesFileName = "pendingpurchases.dat";

namespace
{
// Multiplied by the number of attempts, so the waits grow: 5, 10, 15 seconds and so on.
constexpr int kStoreRetrySeconds = 5;

// A null object, as for a record without its part, and a missing key both give 0.
long long Integer(const Json::CJsonNode* object, const char* key)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    return value != nullptr ? value->GetInteger() : 0;
}

// The text of the key; null (absent) when the key is missing or holds another type.
const char* Text(const Json::CJsonNode* object, const char* key)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    return value != nullptr ? value->GetString() : nullptr;
}

// An absent text leaves its key out, and Text gives null for the missing key at the next load. So
// absent and empty texts stay distinct across a restart.
void AddTextIfPresent(Json::CJsonNode& object, const char* key, const CString& text)
{
    if (text.GetText() != nullptr)
        object.AddObjectValue(key, text.GetText());
}

// Packages and their products share these four keys. LoadProducts takes a package without the two
// list keys for the old layout.
void AddPrices(Json::CJsonNode& object, long long hard, long long soft, long long listHard, long long listSoft)
{
    object.AddObjectValue("hardCurrencyPrice", hard);
    object.AddObjectValue("softCurrencyPrice", soft);
    object.AddObjectValue("listHardCurrencyPrice", listHard);
    object.AddObjectValue("listSoftCurrencyPrice", listSoft);
}

// Fills the gap with the last entry, so the order of the rest can change: taking B from A, B, C, D
// gives A, D, C. An entry that is not listed changes nothing.
template <typename T> void RemoveFirst(CVector<T*>& list, T* entry)
{
    const int index = list.Find(entry);
    if (index < 0)
        return;
    list[index] = list[list.GetSize() - 1];
    list.PopBack();
}
} // namespace

// Copies the parts into new objects, because a record deletes its own parts in Clean and shared
// pointers would be freed twice. The self test is needed since Clean would delete the very parts
// about to be copied.
CProductManager::SPendingPurchase& CProductManager::SPendingPurchase::operator=(const SPendingPurchase& other)
{
    if (this == &other)
        return *this;
    Clean();
    mPlacement = other.mPlacement;
    mProductPackageType = other.mProductPackageType;
    mKind = other.mKind;
    mVelk = other.mVelk != nullptr ? new SVelkPart(*other.mVelk) : nullptr;
    mStore = other.mStore != nullptr ? new SStorePart(*other.mStore) : nullptr;
    mNextAttemptTime = other.mNextAttemptTime;
    mAttempts = other.mAttempts;
    return *this;
}

// Takes over the parts and leaves null in the source, which can then be cleaned or dropped without
// freeing them. NotifyPurchaseComplete counts on this when it fills a gap in the queue.
CProductManager::SPendingPurchase& CProductManager::SPendingPurchase::operator=(SPendingPurchase&& other) noexcept
{
    if (this == &other)
        return *this;
    Clean();
    mPlacement = static_cast<CString&&>(other.mPlacement);
    mProductPackageType = other.mProductPackageType;
    mKind = other.mKind;
    mVelk = std::exchange(other.mVelk, nullptr);
    mStore = std::exchange(other.mStore, nullptr);
    mNextAttemptTime = other.mNextAttemptTime;
    mAttempts = other.mAttempts;
    return *this;
}

// Resetting the pointers makes a second call harmless. That happens when a finished record is
// cleaned and another is then moved over it.
void CProductManager::SPendingPurchase::Clean()
{
    delete mVelk;
    mVelk = nullptr;
    delete mStore;
    mStore = nullptr;
}

// The built-in packages are copied, since FreePackages later deletes the entries of the list. Null
// listeners are left out. The saved products and the pending queue are loaded at once, so
// purchases from an earlier run are due at the first Update.
CProductManager::CProductManager(IProductListRefreshListener* refreshListener, IPurchaseListener* purchaseListener,
                                 IVirtualCurrencyOfflineTransactionHandler& offlineHandler,
                                 const CVector<CProductPackage>& builtInPackages, AppProductApi* api,
                                 const SRpcData& endpoint, const IPersistenceManager& persistence,
                                 IInstallIdProvider& installIdProvider, ICoreUserIdProvider& coreUserIdProvider,
                                 ISignInSourceProvider& signInSourceProvider, ITimeProvider& timeProvider,
                                 ITransactionIdProvider& transactionIdProvider, bool testTransactions)
    : mOfflineHandler(offlineHandler), mApi(api), mEndpoint(endpoint), mPersistence(persistence),
      mInstallIdProvider(installIdProvider), mCoreUserIdProvider(coreUserIdProvider),
      mSignInSourceProvider(signInSourceProvider), mTimeProvider(timeProvider),
      mTransactionIdProvider(transactionIdProvider), mTestTransactions(testTransactions)
{
    if (refreshListener != nullptr)
        mRefreshListeners.PushBack(refreshListener);
    if (purchaseListener != nullptr)
        mPurchaseListeners.PushBack(purchaseListener);
    for (int i = 0; i < builtInPackages.GetSize(); ++i)
        mBuiltInPackages.PushBack(new CProductPackage(builtInPackages[i]));
    mRefreshedPackages.Reserve(16);
    LoadProducts();
    LoadPendingPurchases();
}

CProductManager::~CProductManager()
{
    // The api serves whoever comes next: the answers to this manager's calls still in flight must
    // not reach it once it is gone (the queue file keeps the purchase for the next start).
    if (mApi != nullptr)
    {
        // The casts name the three interfaces under which this object was handed to the api, as
        // the base parts of one object can have different addresses.
        mApi->ForgetListener(static_cast<const IAppProductApiGetAllProductPackagesResponseListener*>(this));
        mApi->ForgetListener(static_cast<const IAppProductApiPurchasedInStore3ResponseListener*>(this));
        mApi->ForgetListener(static_cast<const IAppProductApiPurchaseFromVelk3ResponseListener*>(this));
    }
    FreePackages(mBuiltInPackages);
    FreePackages(mRefreshedPackages);
    for (int i = 0; i < mPendingPurchases.GetSize(); ++i)
        mPendingPurchases[i].Clean();
}

void CProductManager::FreePackages(CVector<CProductPackage*>& packages)
{
    for (int i = 0; i < packages.GetSize(); ++i)
        delete packages[i];
    packages.Clear();
}

void CProductManager::AddProductListRefreshListener(IProductListRefreshListener* listener)
{
    mRefreshListeners.PushBack(listener);
}

void CProductManager::RemoveProductListRefreshListener(IProductListRefreshListener* listener)
{
    RemoveFirst(mRefreshListeners, listener);
}

void CProductManager::AddPurchaseListener(IPurchaseListener* listener)
{
    mPurchaseListeners.PushBack(listener);
}

void CProductManager::RemovePurchaseListener(IPurchaseListener* listener)
{
    RemoveFirst(mPurchaseListeners, listener);
}

// The refreshed list wins as soon as it holds something; an empty answer from the service brings
// the built-in list back. The next successful refresh deletes the refreshed packages, so callers
// must not keep pointers to them.
const CVector<CProductPackage*>& CProductManager::GetProductPackages() const
{
    return mRefreshedPackages.GetSize() > 0 ? mRefreshedPackages : mBuiltInPackages;
}

const CProductPackage* CProductManager::GetProductPackage(ProductPackageType type) const
{
    const CVector<CProductPackage*>& packages = GetProductPackages();
    for (int i = 0; i < packages.GetSize(); ++i)
    {
        if (packages[i]->mType == type)
            return packages[i];
    }
    return nullptr;
}

// The built-in list decides whether a type can be bought offline, but the package returned comes
// from the current list, so a refreshed price applies. The answer is null when the type is not
// built in or the current list lacks it.
const CProductPackage* CProductManager::OfflinePackage(ProductPackageType type) const
{
    for (int i = 0; i < mBuiltInPackages.GetSize(); ++i)
    {
        if (mBuiltInPackages[i]->mType == type)
            return GetProductPackage(type);
    }
    return nullptr;
}

// A call during a running refresh is dropped, so at most one request is open. Without an api
// nothing starts and the listeners are not called.
void CProductManager::RefreshProductList()
{
    if (mRefreshRunning || mApi == nullptr)
        return;
    mRefreshRunning = true;
    mRefreshRequestId = mApi->getAllProductPackages(mEndpoint, *this);
}

// An answer to another request is dropped by its id. The list is replaced as a whole and saved
// before the listeners are told, so those that read GetProductPackages see the new packages.
void CProductManager::onGetAllProductPackagesSuccess(int requestId, const CVector<AppDisplayProductPackage>& packages)
{
    if (!mRefreshRunning || requestId != mRefreshRequestId)
        return;
    FreePackages(mRefreshedPackages);
    for (int i = 0; i < packages.GetSize(); ++i)
    {
        const AppDisplayProductPackage& received = packages[i];
        CProductPackage* package = new CProductPackage(
            static_cast<ProductPackageType>(received.GetProductPackageTypeId()), received.GetHardCurrencyPrice(),
            received.GetSoftCurrencyPrice(), received.GetListHardCurrencyPrice(), received.GetListSoftCurrencyPrice());
        const CVector<AppDisplayProduct>& products = received.GetDisplayProducts();
        for (int j = 0; j < products.GetSize(); ++j)
        {
            const AppDisplayProduct& product = products[j];
            package->AddProduct(CProductPackage::CProduct(
                static_cast<ItemType>(static_cast<int>(product.GetItemTypeId())), product.GetHardCurrencyPrice(),
                product.GetSoftCurrencyPrice(), product.GetListHardCurrencyPrice(),
                product.GetListSoftCurrencyPrice()));
        }
        mRefreshedPackages.PushBack(package);
    }
    SaveProducts();
    NotifyRefreshListeners(true);
}

// The list in use stays as it is; the listeners just learn that the refresh failed.
void CProductManager::onGetAllProductPackagesFailed(int requestId, const SRpcError&)
{
    if (!mRefreshRunning || requestId != mRefreshRequestId)
        return;
    NotifyRefreshListeners(false);
}

void CProductManager::NotifyRefreshListeners(bool success)
{
    // The refresh counts as running until every listener was told.
    for (int i = 0; i < mRefreshListeners.GetSize(); ++i)
    {
        if (mRefreshListeners[i] != nullptr)
            mRefreshListeners[i]->OnProductListRefreshComplete(success);
    }
    // As the flag falls last, a RefreshProductList called from a listener's callback returns
    // without starting anything.
    mRefreshRunning = false;
}

// Looks at the kind alone, so purchases waiting for another attempt or restored from the file
// count too.
bool CProductManager::HasPendingStorePurchase()
{
    for (int i = 0; i < mPendingPurchases.GetSize(); ++i)
    {
        if (mPendingPurchases[i].mKind == EPendingPurchaseKind_Store)
            return true;
    }
    return false;
}

// The three store variants differ in the receipt fields they fill; those that do not apply get an
// empty text or 0. Nothing is sent here, the record waits for Update.
void CProductManager::PurchaseWithAppleAppStoreReceipt(ProductPackageType type, const char* productId,
                                                       long long priceCents, const char* currency,
                                                       const char* receiptData,
                                                       const char* externalStoreTransactionId, const char* placement)
{
    PurchaseWithStoreReceipt(type, receiptData, "", productId, "", priceCents, currency,
                             mTransactionIdProvider.GetTransactionId(), externalStoreTransactionId, placement);
}

// Passes no price and no currency on: the record gets 0 and an empty text for them.
void CProductManager::PurchaseWithGooglePlayReceipt(ProductPackageType type, const char* productId,
                                                    const char* receiptData, const char* googleReceiptSignature,
                                                    const char* externalStoreTransactionId, const char* placement)
{
    PurchaseWithStoreReceipt(type, receiptData, "", productId, googleReceiptSignature, 0, "",
                             mTransactionIdProvider.GetTransactionId(), externalStoreTransactionId, placement);
}

void CProductManager::PurchaseWithAmazonAppStoreReceipt(ProductPackageType type, const char* productId,
                                                        const char* receiptData, const char* amazonUserId,
                                                        const char* externalStoreTransactionId, const char* placement)
{
    PurchaseWithStoreReceipt(type, receiptData, amazonUserId, productId, "", 0, "",
                             mTransactionIdProvider.GetTransactionId(), externalStoreTransactionId, placement);
}

// Saves the purchase before it is sent, so that it can be taken up again after a restart. When
// signed in, no result is queued here; the first one follows from the service's answer.
void CProductManager::PurchaseWithStoreReceipt(ProductPackageType type, const char* receiptData,
                                               const char* amazonUserId, const char* productId,
                                               const char* googleReceiptSignature, long long priceCents,
                                               const char* currency, const char* transactionId,
                                               const char* externalStoreTransactionId, const char* placement)
{
    SPendingPurchase record;
    record.mKind = EPendingPurchaseKind_Store;
    record.mProductPackageType = type;
    record.mPlacement = placement;
    record.mStore = new SStorePart();
    record.mStore->mReceiptData = receiptData;
    record.mStore->mAmazonUserId = amazonUserId;
    record.mStore->mProductId = productId;
    record.mStore->mGoogleReceiptSignature = googleReceiptSignature;
    record.mStore->mPriceCents = priceCents;
    record.mStore->mCurrency = currency;
    record.mStore->mTransactionId = transactionId;
    record.mStore->mExternalStoreTransactionId = externalStoreTransactionId != nullptr ? externalStoreTransactionId : "";
    // Signed out, the deferral is queued as a result right here. Starting with one attempt keeps
    // NotifyPurchaseComplete from announcing it again: a later failure raises the count to 2, and
    // just a count of 1 is announced.
    if (!IsSignedIn())
    {
        record.mAttempts = 1;
        QueueResult(IPurchaseListener::EPurchaseStatus_Deferred, type, transactionId, false);
    }
    mPendingPurchases.PushBack(static_cast<SPendingPurchase&&>(record));
    SavePendingPurchases();
}

// Signed in, a second purchase of a package type that is still queued gets AlreadyPending. Signed
// out, the type must be available offline, or NotPossibleOffline is queued. An accepted purchase
// gives no result here; it comes by way of Update.
void CProductManager::PurchaseFromVelk(ProductPackageType type, VirtualCurrency currency, const char* placement,
                                       long long receiverCoreUserId)
{
    if (IsSignedIn())
    {
        for (int i = 0; i < mPendingPurchases.GetSize(); ++i)
        {
            const SPendingPurchase& record = mPendingPurchases[i];
            if (record.mKind == EPendingPurchaseKind_Velk && record.mProductPackageType == type)
            {
                QueueResult(IPurchaseListener::EPurchaseStatus_AlreadyPending, type, "", false);
                return;
            }
        }
        AddPendingVelkPurchase(type, currency, placement, receiverCoreUserId);
    }
    else if (OfflinePackage(type) != nullptr)
    {
        AddPendingVelkPurchase(type, currency, placement, receiverCoreUserId);
    }
    else
    {
        QueueResult(IPurchaseListener::EPurchaseStatus_NotPossibleOffline, type, "", false);
    }
}

// The transaction id is made once and saved with the record, so sending it after a restart uses
// the same id. Install id "abc" at second 1000 gives "abc1000".
void CProductManager::AddPendingVelkPurchase(ProductPackageType type, VirtualCurrency currency, const char* placement,
                                             long long receiverCoreUserId)
{
    const long long now = mTimeProvider.GetSecsSince1970();
    // The install id directly followed by the seconds, with no separator.
    const char* installId = mInstallIdProvider.GetInstallId();
    const std::string transactionId = std::string(installId != nullptr ? installId : "") + std::to_string(now);
    SPendingPurchase record;
    record.mKind = EPendingPurchaseKind_Velk;
    record.mProductPackageType = type;
    record.mPlacement = placement;
    record.mVelk = new SVelkPart();
    record.mVelk->mReceiverCoreUserId = receiverCoreUserId;
    record.mVelk->mTimeStamp = now;
    record.mVelk->mVirtualCurrency = currency;
    record.mVelk->mTransactionId = transactionId.c_str();
    mPendingPurchases.PushBack(static_cast<SPendingPurchase&&>(record));
    SavePendingPurchases();
}

// Results wait in mQueuedResults until Update, so a listener is not called from inside the
// Purchase method that caused the result.
void CProductManager::QueueResult(IPurchaseListener::EPurchaseStatus status, ProductPackageType type,
                                  const char* transactionId, bool delayed)
{
    mQueuedResults.PushBack(IPurchaseListener::SPurchaseResult(status, type, CVector<long long>(), nullptr,
                                                               transactionId, delayed));
}

void CProductManager::Update()
{
    // Results queued by the listeners themselves are delivered in the same pass.
    for (int i = 0; i < mQueuedResults.GetSize(); ++i)
    {
        // A copy and not a reference: a listener that queues another result can make the list grow
        // and move its elements.
        const IPurchaseListener::SPurchaseResult result = mQueuedResults[i];
        NotifyPurchaseListeners(result);
    }
    mQueuedResults.Clear();

    // One purchase is open at a time. mPurchaseInFlight is an index, and it stays right because
    // new records are appended at the end and a record leaves the queue in NotifyPurchaseComplete
    // alone.
    if (mPurchaseInFlight >= 0)
        return;
    const long long now = mTimeProvider.GetSecsSince1970();
    int chosen = -1;
    // Runs from the end, so of several due records the one nearest the end is taken.
    for (int i = mPendingPurchases.GetSize() - 1; i >= 0; --i)
    {
        const SPendingPurchase& record = mPendingPurchases[i];
        // A record of an unknown kind can never be sent; it must not hold up the ones before it.
        if (record.mKind != EPendingPurchaseKind_Store && record.mKind != EPendingPurchaseKind_Velk)
            continue;
        // Strictly less: an attempt set for second 1005 is due from second 1006 on. Restored
        // records carry 0 and are due at once.
        if (record.mNextAttemptTime < now)
        {
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
        return;
    SPendingPurchase& record = mPendingPurchases[chosen];
    const char* installId = mInstallIdProvider.GetInstallId();
    if (record.mKind == EPendingPurchaseKind_Velk && record.mVelk != nullptr)
    {
        if (IsSignedIn())
        {
            if (mApi == nullptr)
                return;
            mPurchaseInFlight = chosen;
            mPurchaseRequestId = mApi->purchaseFromVelk3(
                mEndpoint, record.mProductPackageType, getCurrencyCodeFromVirtualCurrency(record.mVelk->mVirtualCurrency),
                record.mPlacement.GetText(), record.mVelk->mReceiverCoreUserId, installId,
                record.mVelk->mTransactionId.GetText(), this);
        }
        else if (const CProductPackage* package = OfflinePackage(record.mProductPackageType))
        {
            // CompleteOfflinePurchase ends in NotifyPurchaseComplete, which works on the record in
            // flight. The index therefore has to be set even though no answer is awaited.
            mPurchaseInFlight = chosen;
            CompleteOfflinePurchase(*package, chosen);
        }
    }
    else if (record.mKind == EPendingPurchaseKind_Store && record.mStore != nullptr && IsSignedIn())
    {
        if (mApi == nullptr)
            return;
        mPurchaseInFlight = chosen;
        const SStorePart& store = *record.mStore;
        const ExternalStoreReceiptPayloadDTO payload(store.mReceiptData.GetText(), store.mAmazonUserId.GetText(),
                                                     store.mProductId.GetText(), store.mGoogleReceiptSignature.GetText(),
                                                     store.mPriceCents, store.mCurrency.GetText());
        // A further attempt sends the same two transaction ids, as both come from the stored
        // record.
        mPurchaseRequestId = mApi->purchasedInStore3(mEndpoint, record.mProductPackageType, payload,
                                                     store.mTransactionId.GetText(),
                                                     store.mExternalStoreTransactionId.GetText(),
                                                     record.mPlacement.GetText(), installId, mTestTransactions, this);
    }
}

// Guards the answer handlers. An answer counts when a purchase is open, its index lies within the
// queue, the request id is the latest one and the kind fits. After this test the handlers can
// index mPendingPurchases directly.
bool CProductManager::IsAnswerInFlight(int requestId, int kind) const
{
    return mPurchaseInFlight >= 0 && mPurchaseInFlight < mPendingPurchases.GetSize() &&
           requestId == mPurchaseRequestId && mPendingPurchases[mPurchaseInFlight].mKind == kind;
}

// The kind picks the part to read. A record of another kind, or one without its part, gives null.
const char* CProductManager::TransactionIdOf(const SPendingPurchase& record) const
{
    if (record.mKind == EPendingPurchaseKind_Store && record.mStore != nullptr)
        return record.mStore->mTransactionId.GetText();
    if (record.mKind == EPendingPurchaseKind_Velk && record.mVelk != nullptr)
        return record.mVelk->mTransactionId.GetText();
    return nullptr;
}

// Matches two exact, case-sensitive texts. Null and unknown texts count as failed, so a further
// status word of the service has to be added here before it means anything else.
IPurchaseListener::EPurchaseStatus CProductManager::StatusFromText(const char* status)
{
    if (status != nullptr && std::strcmp(status, "ok") == 0)
        return IPurchaseListener::EPurchaseStatus_Success;
    if (status != nullptr && std::strcmp(status, "not_enough_money") == 0)
        return IPurchaseListener::EPurchaseStatus_NotEnoughMoney;
    return IPurchaseListener::EPurchaseStatus_Failed;
}

// The call can succeed while the purchase is refused. For a store purchase a status other than
// "ok" then leads to another attempt in NotifyPurchaseComplete.
void CProductManager::onPurchasedInStore3Success(int requestId, const AppPurchaseResponse& response)
{
    if (!IsAnswerInFlight(requestId, EPendingPurchaseKind_Store))
        return;
    NotifyPurchaseComplete(IPurchaseListener::SPurchaseResult(
        StatusFromText(response.GetStatus()), static_cast<ProductPackageType>(response.GetProductPackageTypeId()),
        response.GetItemTypeIdToDeliver(), response.GetMessage(),
        TransactionIdOf(mPendingPurchases[mPurchaseInFlight]), false));
}

// Unlike a store purchase, this one is finished by whatever status arrives: "not_enough_money"
// takes it out of the queue as well.
void CProductManager::onPurchaseFromVelk3Success(int requestId, const AppPurchaseResponse& response)
{
    if (!IsAnswerInFlight(requestId, EPendingPurchaseKind_Velk))
        return;
    NotifyPurchaseComplete(IPurchaseListener::SPurchaseResult(
        StatusFromText(response.GetStatus()), static_cast<ProductPackageType>(response.GetProductPackageTypeId()),
        response.GetItemTypeIdToDeliver(), response.GetMessage(),
        TransactionIdOf(mPendingPurchases[mPurchaseInFlight]), false));
}

// The package type is taken from the record, as there is no response to read it from. The purchase
// stays in the queue for another attempt.
void CProductManager::onPurchasedInStore3Failed(int requestId, const SRpcError& error)
{
    if (!IsAnswerInFlight(requestId, EPendingPurchaseKind_Store))
        return;
    const SPendingPurchase& record = mPendingPurchases[mPurchaseInFlight];
    NotifyPurchaseComplete(IPurchaseListener::SPurchaseResult(
        error.mKind == SRpcError::EKind_TimedOut ? IPurchaseListener::EPurchaseStatus_NoAnswer
                                                 : IPurchaseListener::EPurchaseStatus_Failed,
        record.mProductPackageType, CVector<long long>(), nullptr, TransactionIdOf(record), false));
}

// A failed call falls back to the offline way when the type is available offline, and the
// listeners then get a success. Otherwise the record is dropped and reported as failed.
void CProductManager::onPurchaseFromVelk3Failed(int requestId, const SRpcError&)
{
    if (!IsAnswerInFlight(requestId, EPendingPurchaseKind_Velk))
        return;
    const SPendingPurchase& record = mPendingPurchases[mPurchaseInFlight];
    if (const CProductPackage* package = OfflinePackage(record.mProductPackageType))
    {
        CompleteOfflinePurchase(*package, mPurchaseInFlight);
        return;
    }
    NotifyPurchaseComplete(IPurchaseListener::SPurchaseResult(IPurchaseListener::EPurchaseStatus_Failed,
                                                              record.mProductPackageType, CVector<long long>(),
                                                              nullptr, TransactionIdOf(record), false));
}

// The index must be the purchase in flight, because NotifyPurchaseComplete finishes that one. The
// package price is divided by 100 without rounding: 25000 becomes 250 and the handler gets -250,
// while 199 becomes 1.
void CProductManager::CompleteOfflinePurchase(const CProductPackage& package, int index)
{
    const SPendingPurchase& record = mPendingPurchases[index];
    // The soft price is charged whatever currency the purchase names.
    const long long price = package.mSoftCurrencyPrice / 100;
    const ProductPackageType type = record.mProductPackageType;
    mOfflineHandler.AddSoftCurrencyOfflineDelta(static_cast<int>(-price), record.mPlacement.GetText(),
                                                TransactionType_OfflineSoftPurchase, static_cast<int>(type));
    if (mApi != nullptr)
    {
        mApi->trackAppOfflineSoftCurrencyPurchase(mEndpoint, mSignInSourceProvider.GetSignInSource(),
                                                  mCoreUserIdProvider.GetCoreUserId(), mInstallIdProvider.GetInstallId(),
                                                  record.mVelk != nullptr ? record.mVelk->mTimeStamp : 0, type,
                                                  TransactionType_OfflineSoftPurchase, 0, record.mPlacement.GetText(),
                                                  price);
    }
    // There is no response to name the items to deliver, so they are read from the package.
    CVector<long long> items;
    for (int i = 0; i < package.mProducts.GetSize(); ++i)
        items.PushBack(static_cast<long long>(package.mProducts[i].mItemType));
    NotifyPurchaseComplete(IPurchaseListener::SPurchaseResult(IPurchaseListener::EPurchaseStatus_Success, type, items,
                                                              nullptr, TransactionIdOf(record), false));
}

// Finishes or postpones the purchase in flight. Success ends a store purchase, and a record of
// another kind ends with whatever result it got. A store purchase without success stays in the
// queue.
void CProductManager::NotifyPurchaseComplete(IPurchaseListener::SPurchaseResult result)
{
    const int index = mPurchaseInFlight;
    if (index < 0 || index >= mPendingPurchases.GetSize())
        return;
    SPendingPurchase& record = mPendingPurchases[index];
    if (result.mStatus == IPurchaseListener::EPurchaseStatus_Success || record.mKind != EPendingPurchaseKind_Store)
    {
        // The callers pass false, as the real value is worked out here. A purchase finished at its
        // first sending has 0 attempts and is not delayed; a restored one has at least 2 and is.
        result.mDelayed = record.mAttempts > 0;
        record.Clean();
        const int last = mPendingPurchases.GetSize() - 1;
        // Closes the gap with the last record: with four records and index 1, record 3 moves to
        // place 1 and the end is cut. Since the parts move along, the dropped record holds none.
        if (index != last)
            mPendingPurchases[index] = static_cast<SPendingPurchase&&>(mPendingPurchases[last]);
        mPendingPurchases.PopBack();
        // Saving and releasing come before the listeners are called. The file no longer holds the
        // purchase by then, and a listener that calls Update can start the next one.
        SavePendingPurchases();
        mPurchaseInFlight = -1;
        NotifyPurchaseListeners(result);
        return;
    }
    // A store purchase is kept and tried again later, ever more slowly.
    record.mAttempts += 1;
    // A first failure at second 1000 gives 1 attempt and the time 1005; the next failure adds 10
    // seconds to its own time. A restored record starts at 2, so its first wait is 15 seconds.
    record.mNextAttemptTime = mTimeProvider.GetSecsSince1970() + kStoreRetrySeconds * record.mAttempts;
    result.mStatus = IPurchaseListener::EPurchaseStatus_Deferred;
    result.mDelayed = true;
    mPurchaseInFlight = -1;
    // The deferral is announced at the first failure and later ones stay silent. Purchases made
    // while signed out were announced when they were queued, and restored ones start above 1.
    if (record.mAttempts == 1)
        NotifyPurchaseListeners(result);
}

void CProductManager::NotifyPurchaseListeners(const IPurchaseListener::SPurchaseResult& result)
{
    for (int i = 0; i < mPurchaseListeners.GetSize(); ++i)
    {
        if (mPurchaseListeners[i] != nullptr)
            mPurchaseListeners[i]->OnPurchaseComplete(result);
    }
}

// Brings back the list of the last saved refresh. A missing file or an empty array leaves the
// built-in list in use.
void CProductManager::LoadProducts()
{
    CString text;
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        DeviceStateFile::Load(mPersistence, mProductsFileName, Json::CJsonNode::TYPE_ARRAY, text, parser);
    if (root == nullptr || root->GetArrayElements().GetSize() == 0)
        return;
    for (const Json::CJsonNode* element : root->GetArrayElements())
    {
        // One such element also discards the packages read before it, so that a partial list does
        // not take the place of the built-in one.
        if (element == nullptr || element->GetObjectValue("listHardCurrencyPrice") == nullptr ||
            element->GetObjectValue("listSoftCurrencyPrice") == nullptr)
        {
            // A list of the old layout, without the list prices: the built-in list serves until the
            // next refresh.
            ZV_LOG_INFO("backend", "%s is of an old layout and is not used", mProductsFileName);
            FreePackages(mRefreshedPackages);
            return;
        }
        CProductPackage* package = new CProductPackage(
            static_cast<ProductPackageType>(static_cast<int>(Integer(element, "productPackageType"))),
            Integer(element, "hardCurrencyPrice"), Integer(element, "softCurrencyPrice"),
            Integer(element, "listHardCurrencyPrice"), Integer(element, "listSoftCurrencyPrice"));
        const Json::CJsonNode* products = element->GetObjectValue("products");
        // A package without a products array is still taken, with no products in it.
        if (products != nullptr && products->IsType(Json::CJsonNode::TYPE_ARRAY))
        {
            for (const Json::CJsonNode* product : products->GetArrayElements())
            {
                package->AddProduct(CProductPackage::CProduct(
                    static_cast<ItemType>(static_cast<int>(Integer(product, "itemType"))),
                    Integer(product, "hardCurrencyPrice"), Integer(product, "softCurrencyPrice"),
                    Integer(product, "listHardCurrencyPrice"), Integer(product, "listSoftCurrencyPrice")));
            }
        }
        mRefreshedPackages.PushBack(package);
    }
}

// Returns before Save when a node cannot be made, so a partial list does not replace the saved
// file. After a refresh without packages an empty array is written, which LoadProducts ignores.
void CProductManager::SaveProducts() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_ARRAY);
    for (int i = 0; i < mRefreshedPackages.GetSize(); ++i)
    {
        const CProductPackage& package = *mRefreshedPackages[i];
        Json::CJsonNode* object = root.AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        if (object == nullptr)
            return;
        object->AddObjectValue("productPackageType", static_cast<int>(package.mType));
        AddPrices(*object, package.mHardCurrencyPrice, package.mSoftCurrencyPrice, package.mListHardCurrencyPrice,
                  package.mListSoftCurrencyPrice);
        Json::CJsonNode* products = object->AddObjectValue("products", Json::CJsonNode::TYPE_ARRAY);
        if (products == nullptr)
            return;
        for (int j = 0; j < package.mProducts.GetSize(); ++j)
        {
            const CProductPackage::CProduct& product = package.mProducts[j];
            Json::CJsonNode* item = products->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
            if (item == nullptr)
                return;
            item->AddObjectValue("itemType", static_cast<int>(product.mItemType));
            AddPrices(*item, product.mHardCurrencyPrice, product.mSoftCurrencyPrice, product.mListHardCurrencyPrice,
                      product.mListSoftCurrencyPrice);
        }
    }
    DeviceStateFile::Save(mPersistence, mProductsFileName, root);
}

// Rebuilds the queue in its saved order. A root object without an array of purchases is set aside,
// and the queue then starts empty.
void CProductManager::LoadPendingPurchases()
{
    CString text;
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        DeviceStateFile::Load(mPersistence, mPendingPurchasesFileName, Json::CJsonNode::TYPE_OBJECT, text, parser);
    if (root == nullptr)
        return;
    const Json::CJsonNode* list = root->GetObjectValue("pendingPurchases");
    if (list == nullptr || !list->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        DeviceStateFile::SetAside(mPersistence, mPendingPurchasesFileName, text);
        return;
    }
    for (const Json::CJsonNode* element : list->GetArrayElements())
    {
        SPendingPurchase record;
        // The key "itemType" holds the package type in this file, as SavePendingPurchases writes
        // it.
        record.mProductPackageType = static_cast<ProductPackageType>(static_cast<int>(Integer(element, "itemType")));
        record.mPlacement = Text(element, "placement");
        record.mKind = static_cast<int>(Integer(element, "pendingPurchaseType"));
        // Restored records count as attempted: a failure is not announced again and the final
        // result says it was delayed.
        record.mNextAttemptTime = 0;
        record.mAttempts = 2;
        if (record.mKind == EPendingPurchaseKind_Store)
        {
            const Json::CJsonNode* store = element != nullptr ? element->GetObjectValue("store") : nullptr;
            // The part is made even when the record has no "store" object; its price is then 0 and
            // its texts are set from null.
            record.mStore = new SStorePart();
            record.mStore->mReceiptData = Text(store, "receiptData");
            record.mStore->mAmazonUserId = Text(store, "amazonUserId");
            record.mStore->mProductId = Text(store, "productId");
            record.mStore->mGoogleReceiptSignature = Text(store, "googleReceiptSignature");
            record.mStore->mPriceCents = Integer(store, "priceCents");
            record.mStore->mCurrency = Text(store, "currency");
            record.mStore->mTransactionId = Text(store, "transactionId");
            record.mStore->mExternalStoreTransactionId = Text(store, "externalStoreTransactionId");
        }
        else if (record.mKind == EPendingPurchaseKind_Velk)
        {
            const Json::CJsonNode* velk = element != nullptr ? element->GetObjectValue("velk") : nullptr;
            record.mVelk = new SVelkPart();
            record.mVelk->mReceiverCoreUserId = Integer(velk, "receiverCoreUserId");
            record.mVelk->mTimeStamp = Integer(velk, "timeStamp");
            record.mVelk->mVirtualCurrency = static_cast<VirtualCurrency>(static_cast<int>(Integer(velk, "virtualCurrency")));
            record.mVelk->mTransactionId = Text(velk, "transactionId");
        }
        mPendingPurchases.PushBack(static_cast<SPendingPurchase&&>(record));
    }
}

// Rewrites the whole queue. The attempt count and the next attempt time are left out, so after a
// restart LoadPendingPurchases sets them anew. An early return leaves the file as it was.
void CProductManager::SavePendingPurchases() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", "1");
    Json::CJsonNode* list = root.AddObjectValue("pendingPurchases", Json::CJsonNode::TYPE_ARRAY);
    if (list == nullptr)
        return;
    for (int i = 0; i < mPendingPurchases.GetSize(); ++i)
    {
        const SPendingPurchase& record = mPendingPurchases[i];
        Json::CJsonNode* object = list->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        if (object == nullptr)
            return;
        object->AddObjectValue("itemType", static_cast<int>(record.mProductPackageType));
        AddTextIfPresent(*object, "placement", record.mPlacement);
        object->AddObjectValue("pendingPurchaseType", record.mKind);
        // A record of another kind keeps its package type, placement and kind number in the file,
        // but gets no part.
        if (record.mKind == EPendingPurchaseKind_Store && record.mStore != nullptr)
        {
            const SStorePart& part = *record.mStore;
            Json::CJsonNode* store = object->AddObjectValue("store", Json::CJsonNode::TYPE_OBJECT);
            if (store == nullptr)
                return;
            AddTextIfPresent(*store, "receiptData", part.mReceiptData);
            AddTextIfPresent(*store, "amazonUserId", part.mAmazonUserId);
            AddTextIfPresent(*store, "productId", part.mProductId);
            AddTextIfPresent(*store, "googleReceiptSignature", part.mGoogleReceiptSignature);
            store->AddObjectValue("priceCents", part.mPriceCents);
            AddTextIfPresent(*store, "currency", part.mCurrency);
            AddTextIfPresent(*store, "transactionId", part.mTransactionId);
            AddTextIfPresent(*store, "externalStoreTransactionId", part.mExternalStoreTransactionId);
        }
        else if (record.mKind == EPendingPurchaseKind_Velk && record.mVelk != nullptr)
        {
            const SVelkPart& part = *record.mVelk;
            Json::CJsonNode* velk = object->AddObjectValue("velk", Json::CJsonNode::TYPE_OBJECT);
            if (velk == nullptr)
                return;
            velk->AddObjectValue("receiverCoreUserId", part.mReceiverCoreUserId);
            velk->AddObjectValue("timeStamp", part.mTimeStamp);
            velk->AddObjectValue("virtualCurrency", static_cast<int>(part.mVirtualCurrency));
            AddTextIfPresent(*velk, "transactionId", part.mTransactionId);
        }
    }
    DeviceStateFile::Save(mPersistence, mPendingPurchasesFileName, root);
}
} // namespace Morvane
