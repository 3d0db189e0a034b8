/*
 * Sells and restores a fixed set of products on top of a platform handler. Calls go down from
 * CIosStore through CIosStorePlatform to StoreHandler, and the handler's answers arrive in
 * CIosStore, which updates its list, purchase or restore state and then passes the event to
 * mCallback. The products are created in the constructor and live as long as the store, so product
 * pointers given to the callback stay valid until it is destroyed. States are set before calling
 * down or up, because the other side may come back into the store within the same call.
 */
#include "core/CIosStore.h"

#include "core/CIosStorePlatform.h"
#include "core/CProduct.h"
#include "platform/StoreHandler.h"

#include <cstring>

namespace
{
// Reports nothing: the callback of a store without an adapter.
class CNullIosStoreCallback : public IIosStoreCallback
{
public:
    void ProductRequestResponseReceived() override {}
    void ProductRequestResponseFailedWithError(int) override {}
    void PurchaseFailedWithError(const CProduct*, int) override {}
    void PurchaseCancelled(const CProduct*) override {}
    void PurchaseDeferred(const CProduct*, const char*) override {}
    // False says that nobody took the purchase, so one that arrives while no adapter is attached
    // is not answered as handled.
    bool PurchaseCompleted(const CProduct*, const char*, unsigned, const char*) override { return false; }
    bool PurchaseRestored(const CProduct*, const char*, unsigned, const char*) override { return false; }
    void RestoreFinished() override {}
    void RestoreFailed() override {}
};

CNullIosStoreCallback gNullCallback;

// Null on either side is never a match, not even against another null, so a cleared
// mCurrentProductId equals no product.
bool SameId(const CString& id, const char* other)
{
    return id.mText != nullptr && other != nullptr && std::strcmp(id.mText, other) == 0;
}
} // namespace

// mCallback points at the null callback from the start and is never null afterwards, which is why
// the events below call it without a check.
CIosStore::CIosStore(const CVector<SProductDefinition>& definitions) : mCallback(&gNullCallback)
{
    for (const SProductDefinition& definition : definitions)
    {
        mProducts.PushBack(new CProduct(definition));
    }
    mPlatform = new CIosStorePlatform(this, definitions);
}

CIosStore::~CIosStore()
{
    // The platform goes first: its handler was given this store as callback and must not outlive
    // the products it reports on.
    delete mPlatform;
    for (CProduct* product : mProducts)
    {
        delete product;
    }
}

const char* CIosStore::GetStoreDescription() const
{
    return mPlatform->GetStoreDescription();
}

void CIosStore::AddListener(IIosStoreCallback* callback)
{
    mCallback = callback != nullptr ? callback : &gNullCallback;
}

void CIosStore::RemoveListener()
{
    mCallback = &gNullCallback;
}

void CIosStore::RequestOnlineProductList()
{
    mProductListState = PRODUCT_LIST_RUNNING;
    CVector<const char*> ids;
    for (const CProduct* product : mProducts)
    {
        // The ids are borrowed from the products, not copied here; the vector itself lasts only
        // for this call.
        ids.PushBack(product->mProductId.mText);
    }
    mPlatform->RequestOnlineProductList(ids);
}

bool CIosStore::BuyProduct(CProduct* product)
{
    // One purchase runs at a time. The null test has to stay first, since the last condition reads
    // the product.
    if (product == nullptr || mPurchaseState == PURCHASE_BUYING || !CIosStorePlatform::CanMakePayments() ||
        SameId(mCurrentProductId, product->mProductId.mText))
    {
        return false;
    }
    // State and id are set before the platform call because that call can fail at once and run
    // SettlePurchase. Set afterwards, they would overwrite PURCHASE_FAILED with PURCHASE_BUYING
    // and block the next purchase.
    mPurchaseState = PURCHASE_BUYING;
    mCurrentProductId = product->mProductId;
    mPlatform->BuyProduct(product->mProductId.mText);
    return true;
}

bool CIosStore::RestorePurchasedProducts(const CPurchases* purchases)
{
    // Only a running restore blocks a new one; after RESTORE_FINISHED or RESTORE_FAILED it can be
    // started again.
    if (mRestoreState == RESTORE_RUNNING)
    {
        return false;
    }
    mRestoreState = RESTORE_RUNNING;
    mPlatform->RestorePurchasedProductsPlatform(purchases);
    return true;
}

StoreHandler* CIosStore::GetPlatformHandler()
{
    return mPlatform->GetHandler();
}

void CIosStore::Update()
{
    mPlatform->Update();
}

CProduct* CIosStore::GetProductById(const char* productId)
{
    for (CProduct* product : mProducts)
    {
        if (SameId(product->mProductId, productId))
        {
            return product;
        }
    }
    return nullptr;
}

// Called for a single product with its details; the overload without arguments closes the request.
// An answer for an unknown id is dropped.
void CIosStore::ProductRequestResponseReceived(const char* productId, const char* title, const char* description,
                                               const char* formattedPrice, float price, const char* currencyCode)
{
    CProduct* product = GetProductById(productId);
    if (product == nullptr)
    {
        return;
    }
    product->mTitle.Set(title);
    product->mDescription.Set(description);
    product->mFormattedPrice.Set(formattedPrice);
    product->mPrice = price;
    product->mCurrencyCode.Set(currencyCode);
    product->mVerified = true;
}

void CIosStore::ProductRequestResponseReceived()
{
    // The list counts as verified only if every product has been: with three products and details
    // for two, the state becomes PRODUCT_LIST_NONE. The callback runs in both cases, after the
    // state is set, so a listener can ask for the outcome from inside it.
    bool all = true;
    for (const CProduct* product : mProducts)
    {
        all = all && product->mVerified;
    }
    mProductListState = all ? PRODUCT_LIST_VERIFIED : PRODUCT_LIST_NONE;
    mCallback->ProductRequestResponseReceived();
}

void CIosStore::ProductRequestResponseFailedWithError(int error)
{
    mProductListState = PRODUCT_LIST_NONE;
    mCallback->ProductRequestResponseFailedWithError(error);
}

void CIosStore::RestoreFinished()
{
    mRestoreState = RESTORE_FINISHED;
    mCallback->RestoreFinished();
}

void CIosStore::RestoreFailed()
{
    mRestoreState = RESTORE_FAILED;
    mCallback->RestoreFailed();
}

// Ends the running purchase only if the event is about that product, then looks up the product in
// any case. While "a" is being bought, a completion for "b" leaves the state at PURCHASE_BUYING
// and "a" current, yet "b" is still returned and reported. Returns null for an id outside the
// product list.
CProduct* CIosStore::SettlePurchase(const char* productId, int state)
{
    if (SameId(mCurrentProductId, productId))
    {
        mPurchaseState = state;
        mCurrentProductId.Set(nullptr);
    }
    return GetProductById(productId);
}

void CIosStore::PurchaseFailedWithError(const char* productId, int error)
{
    if (CProduct* product = SettlePurchase(productId, PURCHASE_FAILED))
    {
        mCallback->PurchaseFailedWithError(product, error);
    }
}

void CIosStore::PurchaseDeferred(const char* productId, const char* transactionId)
{
    // Back to idle, so other purchases can start while this one waits for approval. When it
    // completes later, its id is usually no longer current and only the product lookup in
    // SettlePurchase matters.
    if (CProduct* product = SettlePurchase(productId, PURCHASE_IDLE))
    {
        mCallback->PurchaseDeferred(product, transactionId);
    }
}

void CIosStore::PurchaseCancelled(const char* productId)
{
    if (CProduct* product = SettlePurchase(productId, PURCHASE_CANCELLED))
    {
        mCallback->PurchaseCancelled(product);
    }
}

bool CIosStore::PurchaseCompleted(const char* productId, const char* receipt, unsigned receiptLength,
                                  const char* transactionId)
{
    CProduct* product = SettlePurchase(productId, PURCHASE_COMPLETED);
    if (product == nullptr)
    {
        return true; // not a product of this game: nothing can ever deliver it
    }
    // The callback's answer is returned unchanged, so whoever takes the purchase decides whether
    // it counts as handled.
    return mCallback->PurchaseCompleted(product, receipt, receiptLength, transactionId);
}

bool CIosStore::RestoreCompleted(const char* productId, const char* receipt, unsigned receiptLength,
                                 const char* transactionId)
{
    CProduct* product = GetProductById(productId);
    if (product == nullptr)
    {
        // Answered like an unknown product in PurchaseCompleted: there is nobody to hand it to.
        return true;
    }
    if (SameId(mCurrentProductId, productId))
    {
        mCurrentProductId.Set(nullptr);
    }
    return mCallback->PurchaseRestored(product, receipt, receiptLength, transactionId);
}

// The callback goes straight to the handler, so events do not pass through this class; it owns the
// handler and carries calls downwards.
CIosStorePlatform::CIosStorePlatform(IIosStorePlatformCallback* callback, const CVector<SProductDefinition>&)
    : mHandler(new StoreHandler(callback))
{
}

CIosStorePlatform::~CIosStorePlatform()
{
    delete mHandler;
}

bool CIosStorePlatform::CanMakePayments()
{
    return StoreHandler::canMakePayments();
}

void CIosStorePlatform::RequestOnlineProductList(const CVector<const char*>& productIds)
{
    mHandler->requestOnlineProductData(productIds);
}

void CIosStorePlatform::BuyProduct(const char* productId)
{
    mHandler->buyProduct(productId);
}

void CIosStorePlatform::RestorePurchasedProductsPlatform(const CPurchases*)
{
    mHandler->restoreCompletedTransactions();
}

void CIosStorePlatform::Update()
{
    mHandler->update();
}
