/*
 * Runs purchases through the Amazon store in two layers. The store keeps the declared products,
 * lets a product query or a purchase start only while it is idle, and cuts a query into batches.
 * The adapter registers as the store's callback and turns its answers into the listener calls and
 * purchase information that the store manager understands. Requests go from adapter to store to
 * platform, and answers take the same way back. Restores stay outside the idle check and leave the
 * state alone.
 */
#include "core/CAmazonStore.h"

#include "core/CProduct.h"
#include "core/CPurchaseInfo.h"

#include <cstring>

namespace
{
// Stands in whenever no callback is set, so the store can call mCallback without a null check.
class CNullAmazonStoreCallback : public IAmazonStoreCallback
{
public:
    void OnQuerySkuDetailsFinished(Amazon::ERequestResult, const CVector<CProduct*>&) override {}
    void OnPurchaseFinished(Amazon::EPurchaseResult, const char*, const CAmazonPurchase&) override {}
    void OnRestoreFinished(const CVector<CAmazonPurchase>&) override {}
};

CNullAmazonStoreCallback gNullAmazonCallback;

// The transaction id and the signature stay null. Two Amazon purchases therefore compare equal as
// CPurchaseInfo when their token and user id match.
void FillInfo(const CAmazonPurchase& purchase, CPurchaseInfo& info)
{
    info.mReceipt = purchase.mToken;
    info.mUserId = purchase.mUserId;
    info.mPurchasedAmount = 1;
    info.mIsTestMode = false;
}
} // namespace

CAmazonStore::CAmazonStore(const CVector<SProductDefinition>& definitions) : CAmazonStore(definitions, nullptr)
{
}

// A platform passed in becomes the store's own and is deleted with it; null makes the store create
// one that reports back to it.
CAmazonStore::CAmazonStore(const CVector<SProductDefinition>& definitions, CAmazonStorePlatform* platform)
    : mCallback(&gNullAmazonCallback), mPlatform(platform != nullptr ? platform : new CAmazonStorePlatform(this))
{
    for (const SProductDefinition& definition : definitions)
    {
        mProducts.PushBack(new CProduct(definition));
    }
}

CAmazonStore::~CAmazonStore()
{
    delete mPlatform;
    for (CProduct* product : mProducts)
    {
        delete product;
    }
}

void CAmazonStore::SetCallback(IAmazonStoreCallback* callback)
{
    mCallback = callback != nullptr ? callback : &gNullAmazonCallback;
}

bool CAmazonStore::QuerySkuDetails()
{
    if (mState != STATE_IDLE)
    {
        return false;
    }
    mState = STATE_QUERYING;
    mQueryPosition = 0;
    SendNextBatch();
    return true;
}

// Moves mQueryPosition past the ids it sends, so the next call goes on where this one stopped.
// With a kBatchSize of 20, 45 products go out as 20, 20 and 5, leaving the position at 20, 40 and
// 45.
void CAmazonStore::SendNextBatch()
{
    CVector<const char*> ids;
    for (; mQueryPosition < mProducts.GetSize() && ids.GetSize() < kBatchSize; ++mQueryPosition)
    {
        ids.PushBack(mProducts[mQueryPosition]->mProductId.mText);
    }
    mPlatform->QuerySkuDetails(ids);
}

bool CAmazonStore::Purchase(const char* productId)
{
    if (mState != STATE_IDLE)
    {
        return false;
    }
    mState = STATE_PURCHASING;
    mPurchasingProductId.Set(productId);
    mPlatform->Purchase(productId);
    return true;
}

void CAmazonStore::RestorePurchases()
{
    mPlatform->RestorePurchases();
}

void CAmazonStore::Update()
{
    mPlatform->Update();
}

CProduct* CAmazonStore::GetProductById(const char* productId)
{
    for (CProduct* product : mProducts)
    {
        if (productId != nullptr && product->mProductId.mText != nullptr &&
            std::strcmp(product->mProductId.mText, productId) == 0)
        {
            return product;
        }
    }
    return nullptr;
}

// Handles the answer to one batch: fills in the products, then either sends the next batch or ends
// the whole query with a single callback.
void CAmazonStore::OnQuerySkuDetailsFinished(int result, const CVector<SAmazonProductDetails>& details)
{
    if (mState != STATE_QUERYING)
    {
        return;
    }
    if (result == Amazon::REQUEST_SUCCESSFUL || result == Amazon::REQUEST_PARTIAL)
    {
        for (const SAmazonProductDetails& detail : details)
        {
            CProduct* product = GetProductById(detail.mProductId.mText);
            if (product == nullptr)
            {
                // A product that was not declared is skipped; the list never grows from an answer.
                continue;
            }
            product->mTitle = detail.mTitle;
            product->mDescription = detail.mDescription;
            product->mFormattedPrice = detail.mPrice;
            // The price is taken over only as display text, so the numeric price stays 0 and the
            // currency reads "unknown".
            product->mPrice = 0.0f;
            product->mCurrencyCode.Set("unknown");
            product->mVerified = true;
        }
        if (mQueryPosition < mProducts.GetSize())
        {
            SendNextBatch();
            return;
        }
    }
    // Reached after the last batch, or at once when a batch fails: the remaining ids are then not
    // asked for, while products filled by earlier batches stay verified. Idle is set before the
    // callback so that the callback can start a new request.
    mState = STATE_IDLE;
    // The result arrives as a plain int; a value outside the enumeration is reported as a failure
    // instead of being cast to an unnamed one.
    const Amazon::ERequestResult reported =
        result >= Amazon::REQUEST_FAILED && result <= Amazon::REQUEST_PARTIAL ? static_cast<Amazon::ERequestResult>(result)
                                                                               : Amazon::REQUEST_FAILED;
    mCallback->OnQuerySkuDetailsFinished(reported, mProducts);
}

void CAmazonStore::OnPurchaseFinished(int result, const CAmazonPurchase& purchase)
{
    if (mState == STATE_IDLE)
    {
        return;
    }
    mState = STATE_IDLE;
    const Amazon::EPurchaseResult reported =
        result >= Amazon::PURCHASE_SUCCESSFUL && result <= Amazon::PURCHASE_ALREADY_ENTITLED
            ? static_cast<Amazon::EPurchaseResult>(result)
            : Amazon::PURCHASE_FAILED;
    // Copied because the callback may start another purchase, which overwrites the member while
    // the id is still in use.
    const CString productId = mPurchasingProductId;
    mPurchasingProductId.Set(nullptr);
    mCallback->OnPurchaseFinished(reported, productId.mText, purchase);
}

void CAmazonStore::OnRestoreFinished(const CVector<CAmazonPurchase>& purchases)
{
    mCallback->OnRestoreFinished(purchases);
}

CAmazonStoreAdapter::CAmazonStoreAdapter(CAmazonStore* store) : mListener(CNullStoreListener::Get()), mStore(store)
{
    mStore->SetCallback(this);
}

CAmazonStoreAdapter::~CAmazonStoreAdapter()
{
    // Detached first, so that nothing the store does while being deleted can call into this
    // half-destroyed adapter.
    mStore->SetCallback(nullptr);
    delete mStore;
}

void CAmazonStoreAdapter::AddListener(IStoreListener* listener)
{
    mListener = listener != nullptr ? listener : CNullStoreListener::Get();
}

void CAmazonStoreAdapter::RemoveListener()
{
    mListener = CNullStoreListener::Get();
}

void CAmazonStoreAdapter::RequestOnlineProductList()
{
    mStore->QuerySkuDetails();
}

void CAmazonStoreAdapter::RestorePurchases()
{
    mStore->RestorePurchases();
}

void CAmazonStoreAdapter::BuyProduct(CProduct* product, int)
{
    mListener->OnPurchaseStart(product);
    mStore->Purchase(product != nullptr ? product->mProductId.mText : nullptr);
}

void CAmazonStoreAdapter::Update()
{
    mStore->Update();
}

CProduct* CAmazonStoreAdapter::GetProductById(const char* productId)
{
    return mStore->GetProductById(productId);
}

const char* CAmazonStoreAdapter::GetStoreDescription() const
{
    return mStore->GetStoreDescription();
}

void CAmazonStoreAdapter::OnQuerySkuDetailsFinished(Amazon::ERequestResult, const CVector<CProduct*>&)
{
    mListener->OnProductListVerified();
}

void CAmazonStoreAdapter::OnPurchaseFinished(Amazon::EPurchaseResult result, const char* productId,
                                             const CAmazonPurchase& purchase)
{
    CProduct* product = mStore->GetProductById(productId);
    // An item the user already owns counts as completed, so its purchase information still reaches
    // the listener.
    if (result == Amazon::PURCHASE_SUCCESSFUL || result == Amazon::PURCHASE_ALREADY_ENTITLED)
    {
        CPurchaseInfo info;
        FillInfo(purchase, info);
        mListener->OnPurchaseCompleted(product, &info);
    }
    else
    {
        mListener->OnPurchaseFailedWithError(product, 0);
    }
}

void CAmazonStoreAdapter::OnRestoreFinished(const CVector<CAmazonPurchase>& purchases)
{
    for (const CAmazonPurchase& purchase : purchases)
    {
        CPurchaseInfo info;
        FillInfo(purchase, info);
        // The product is null when the purchase names an undeclared id; the listener has to cope
        // with that.
        mListener->OnPurchaseRestored(mStore->GetProductById(purchase.mProductId.mText), &info);
    }
    mListener->OnRestoreFinished();
}
