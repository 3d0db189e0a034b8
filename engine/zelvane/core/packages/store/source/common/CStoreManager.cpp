/*
 * Stands between one platform store and the listeners. Requests are passed down to the store, and
 * its answers come back here because the manager registers itself as the store's listener. A
 * completed or restored purchase is recorded in the storage before the listeners hear of it. If
 * its product is not verified yet, it is recorded as undelivered and announced after a later
 * product list answer. The first Update asks for that list when an earlier run left such records
 * behind.
 */
#include "core/CStoreManager.h"

#include "core/CProduct.h"
#include "core/CPurchaseStorage.h"

// The manager takes over storage and store and deletes both in its destructor. The listener stays
// the caller's and must outlive its place in the list; it may be null.
CStoreManager::CStoreManager(CPurchaseStorage* storage, IStore* store, IStoreManagerListener* listener)
    : mStore(store), mStorage(storage), mListeners(new CStoreManagerListenerList())
{
    if (listener != nullptr)
    {
        mListeners->mListeners.PushBack(listener);
    }
    mStore->AddListener(this);
}

CStoreManager::~CStoreManager()
{
    // The store is detached while it still exists, and before the listener list its callbacks
    // would use is deleted.
    mStore->RemoveListener();
    delete mStore;
    delete mListeners;
    delete mStorage;
}

void CStoreManager::AddListener(IStoreManagerListener* listener)
{
    mListeners->mListeners.PushBack(listener);
}

void CStoreManager::RemoveListener(IStoreManagerListener* listener)
{
    CVector<IStoreManagerListener*>& list = mListeners->mListeners;
    for (int i = 0; i < list.GetSize(); ++i)
    {
        if (list[i] == listener)
        {
            // The last entry fills the gap, so the order of the remaining listeners can change.
            // Only the first match goes: a listener added twice stays once.
            list[i] = list.Back();
            list.PopBack();
            return;
        }
    }
}

void CStoreManager::RequestOnlineProductList()
{
    mStore->RequestOnlineProductList();
}

// True means only that the request reached the store; success, refusal or cancellation arrives
// later through the listeners. The second argument is ignored, and a quantity of 1 is passed on.
bool CStoreManager::BuyProduct(const char* productId, int)
{
    CProduct* product = mStore->GetProductById(productId);
    if (product == nullptr || !product->mVerified)
    {
        return false;
    }
    mStore->BuyProduct(product, 1);
    return true;
}

void CStoreManager::RestorePurchases()
{
    mStore->RestorePurchases();
}

void CStoreManager::Update()
{
    mStore->Update();
    if (!mFirstUpdate)
    {
        return;
    }
    mFirstUpdate = false;
    // A purchase paid for but not delivered in an earlier run: the product list's answer delivers it.
    CVector<const CPurchaseStorage::SPurchaseRecord*> undelivered;
    mStorage->GetUndeliveredPurchases(undelivered);
    if (undelivered.GetSize() > 0)
    {
        RequestOnlineProductList();
    }
}

EStoreId CStoreManager::GetStoreId() const
{
    return mStore->GetStoreId();
}

CProduct* CStoreManager::GetProductById(const char* productId) const
{
    return mStore->GetProductById(productId);
}

const char* CStoreManager::DescribeStore() const
{
    return mStore->GetStoreDescription();
}

void CStoreManager::OnPurchaseStart(const CProduct* product)
{
    mListeners->OnPurchaseStart(product);
}

void CStoreManager::OnPurchaseFailedWithError(const CProduct* product, int error)
{
    mListeners->OnPurchaseFailedWithError(product, error);
}

void CStoreManager::OnPurchaseCanceled(const CProduct* product)
{
    mListeners->OnPurchaseCanceled(product);
}

void CStoreManager::OnPurchaseDeferred(const CProduct* product, const CPurchaseInfo* info)
{
    // Not stored: the platform reports the transaction again once it is decided.
    mListeners->OnPurchaseDeferred(product, info);
}

// The result tells the store whether the purchase is taken care of. It is true for a new record
// and for one already delivered, and false when nothing could be recorded, so that the transaction
// can stay open and be reported again.
bool CStoreManager::OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo* info)
{
    if (product == nullptr || info == nullptr)
    {
        return false;
    }
    if (mStorage->PurchaseExistsAndIsDelivered(*info))
    {
        // A completed transaction reported again is never credited twice.
        mListeners->OnPurchaseFailedWithError(product, 0);
        return true;
    }
    if (!mStorage->AddPurchase(product->mProductId.mText, info, product->mVerified))
    {
        return false;
    }
    // An unverified product's purchase is on record by now but stays unannounced;
    // DeliverVerifiedProducts picks it up once the product is verified.
    if (product->mVerified)
    {
        mListeners->OnPurchaseCompleted(product, info);
    }
    return true;
}

bool CStoreManager::OnPurchaseRestored(const CProduct* product, const CPurchaseInfo* info)
{
    if (product == nullptr || info == nullptr)
    {
        return false;
    }
    // Unlike a completion, a restore is not checked against delivered purchases first, so the
    // listeners can hear of the same purchase at every restore.
    if (!mStorage->AddPurchase(product->mProductId.mText, info, product->mVerified))
    {
        return false;
    }
    if (product->mVerified)
    {
        mListeners->OnPurchaseRestored(product, info);
    }
    return true;
}

void CStoreManager::OnRestoreFinished()
{
    mListeners->OnRestoreFinished();
}

void CStoreManager::OnRestoreFailed()
{
    mListeners->OnRestoreFailed();
}

void CStoreManager::DeliverVerifiedProducts()
{
    CVector<const CPurchaseStorage::SPurchaseRecord*> undelivered;
    mStorage->GetUndeliveredPurchases(undelivered);
    // Copies: marking records delivered rewrites nothing in place, but the pointers are only good
    // until a record is added, and the listeners may add one.
    CVector<CPurchaseStorage::SPurchaseRecord> records;
    for (const CPurchaseStorage::SPurchaseRecord* record : undelivered)
    {
        records.PushBack(*record);
    }
    for (const CPurchaseStorage::SPurchaseRecord& record : records)
    {
        const CProduct* product = mStore->GetProductById(record.productId.mText);
        if (product == nullptr || !product->mVerified)
        {
            continue; // kept undelivered for a later verification
        }
        if (mStorage->PurchaseExistsAndIsDelivered(record.info))
        {
            mListeners->OnPurchaseFailedWithError(product, 0);
            mStorage->SetPurchaseDelivered(record.productId.mText, record.info);
            continue;
        }
        // Marked on disk first: a purchase reported as delivered never comes back as undelivered.
        if (mStorage->SetPurchaseDelivered(record.productId.mText, record.info))
        {
            mListeners->OnPurchaseCompleted(product, &record.info);
        }
    }
}

void CStoreManager::OnProductListVerified()
{
    // Held-back purchases are announced first, so a listener told that the list is verified has
    // already received them.
    DeliverVerifiedProducts();
    mListeners->OnProductListVerified();
}

void CStoreManager::OnProductListVerifyFailedWithError(int error)
{
    mListeners->OnProductListVerifyFailedWithError(error);
}
