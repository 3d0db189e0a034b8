/*
 * Runs Google Play billing in two layers. The store is a state machine that accepts a request only
 * while idle, splits product queries into batches and resolves an "already owned" answer by
 * looking up the owned purchase. The adapter holds the products and a queue of purchases and
 * consumptions, which it works off one at a time from Update. It also remembers the product being
 * bought, so that a purchase found later among the owned ones can be reported as completed rather
 * than restored. A consumable is queued for consumption only after the listener says the purchase
 * is kept.
 */
#include "core/CGooglePlayStore.h"

#include "core/CProduct.h"
#include "core/CPurchaseInfo.h"

#include <cstring>
#include <string>

namespace
{
// Takes the calls while no listener is registered, so mCallback is never null.
class CNullGooglePlayStoreCallback : public IGooglePlayStoreCallback
{
public:
    void OnSetupFinished(GooglePlay::ERequestResult, int) override {}
    void OnQuerySkuDetailsFinished(GooglePlay::ERequestResult, const CVector<CGooglePlaySkuDetails>*) override {}
    void OnQueryPurchasesFinished(GooglePlay::ERequestResult, const CVector<CGooglePlayPurchase>*) override {}
    void OnPurchaseFinished(GooglePlay::ERequestResult, const char*, const CGooglePlayPurchase*) override {}
    void OnConsumeFinished(GooglePlay::ERequestResult, const CGooglePlayPurchase*) override {}
};

CNullGooglePlayStoreCallback gNullGooglePlayCallback;

// Unlike CPurchaseInfo::SameText, two nulls do not match here: a missing id must never select a
// product.
bool SameText(const CString& a, const char* b)
{
    return a.mText != nullptr && b != nullptr && std::strcmp(a.mText, b) == 0;
}
} // namespace

// Here two missing texts do count as equal, so purchases that both lack an order id are told apart
// by their token. The product id takes no part.
bool CGooglePlayPurchase::IsSamePurchase(const CGooglePlayPurchase& other) const
{
    return CPurchaseInfo::SameText(mOrderId, other.mOrderId) && CPurchaseInfo::SameText(mToken, other.mToken);
}

CGooglePlayStore::CGooglePlayStore(const char* publicKey) : CGooglePlayStore(publicKey, nullptr)
{
}

// A given platform is owned from here on and deleted by the destructor; publicKey is used only
// when the store creates the platform itself.
CGooglePlayStore::CGooglePlayStore(const char* publicKey, CGooglePlayStorePlatform* platform)
    : mPlatform(platform != nullptr ? platform : new CGooglePlayStorePlatform(this, publicKey)),
      mCallback(&gNullGooglePlayCallback)
{
}

CGooglePlayStore::~CGooglePlayStore()
{
    delete mPlatform;
}

void CGooglePlayStore::AddListener(IGooglePlayStoreCallback* callback)
{
    mCallback = callback != nullptr ? callback : &gNullGooglePlayCallback;
}

void CGooglePlayStore::RemoveListener()
{
    mCallback = &gNullGooglePlayCallback;
}

void CGooglePlayStore::Update()
{
    mPlatform->Update();
}

// False when busy or given null, and then the running request is untouched. An empty list is still
// sent, as one empty batch, and the store stays busy until that is answered.
bool CGooglePlayStore::QuerySkuDetails(const CVector<const char*>* productIds)
{
    if (mState != STATE_IDLE || productIds == nullptr)
    {
        return false;
    }
    mState = STATE_QUERYING_DETAILS;
    mCollectedDetails.Clear();
    mIdsToQuery.Clear();
    for (const char* id : *productIds)
    {
        // The texts are copied because later batches are sent after this call has returned, when
        // the caller's list may be gone.
        mIdsToQuery.PushBack(CString(id));
    }
    mQueryPosition = 0;
    SendNextBatch();
    return true;
}

// Sends up to kBatchSize ids and leaves mQueryPosition at the first one not yet sent. With a
// kBatchSize of 20, 45 ids need three calls, which end at 20, 40 and 45.
void CGooglePlayStore::SendNextBatch()
{
    CVector<const char*> ids;
    for (; mQueryPosition < mIdsToQuery.GetSize() && ids.GetSize() < kBatchSize; ++mQueryPosition)
    {
        ids.PushBack(mIdsToQuery[mQueryPosition].mText);
    }
    mPlatform->QuerySkuDetails(ids);
}

bool CGooglePlayStore::QueryPurchases()
{
    if (mState != STATE_IDLE)
    {
        return false;
    }
    mState = STATE_QUERYING_PURCHASES;
    mPlatform->QueryPurchases();
    return true;
}

bool CGooglePlayStore::Purchase(const char* productId, const char* payload)
{
    if (mState != STATE_IDLE)
    {
        return false;
    }
    mState = STATE_PURCHASING;
    // Kept for the answer: the callback is given this id, and an "already owned" answer is looked
    // up by it.
    mPurchasingProductId.Set(productId);
    mPlatform->Purchase(productId, payload);
    return true;
}

bool CGooglePlayStore::Consume(const CGooglePlayPurchase* purchase)
{
    if (mState != STATE_IDLE || purchase == nullptr)
    {
        return false;
    }
    mState = STATE_CONSUMING;
    mPlatform->Consume(*purchase);
    return true;
}

// Makes the store idle whatever the result.
void CGooglePlayStore::OnSetupFinished(GooglePlay::ERequestResult result, int response)
{
    mState = STATE_IDLE;
    mCallback->OnSetupFinished(result, response);
}

void CGooglePlayStore::OnQuerySkuDetailsFinished(GooglePlay::ERequestResult result,
                                                 const CVector<CGooglePlaySkuDetails>* details)
{
    // An answer nobody is waiting for is dropped, here and in the other handlers, so it cannot end
    // a different request.
    if (mState != STATE_QUERYING_DETAILS)
    {
        return;
    }
    if (details != nullptr)
    {
        for (const CGooglePlaySkuDetails& detail : *details)
        {
            mCollectedDetails.PushBack(detail);
        }
    }
    // A failed batch ends the query early; the callback then gets that failure together with the
    // details collected so far.
    if (result == GooglePlay::RESULT_OK && mQueryPosition < mIdsToQuery.GetSize())
    {
        SendNextBatch();
        return;
    }
    mState = STATE_IDLE;
    // A copy is handed out because the callback may start a new query, which clears the member.
    // Idle is set before it for the same reason: the adapter calls QueryPurchases from inside this
    // callback, and that is refused unless the store is idle.
    const CVector<CGooglePlaySkuDetails> collected = mCollectedDetails;
    mCollectedDetails.Clear();
    mCallback->OnQuerySkuDetailsFinished(result, &collected);
}

// Serves two callers: a plain query passes its answer straight on, while a lookup begun by
// OnPurchaseFinished ends as the answer to that purchase.
void CGooglePlayStore::OnQueryPurchasesFinished(GooglePlay::ERequestResult result,
                                                const CVector<CGooglePlayPurchase>* purchases)
{
    if (mState != STATE_QUERYING_PURCHASES)
    {
        return;
    }
    mState = STATE_IDLE;
    if (!mLookingUpOwnedItem)
    {
        mCallback->OnQueryPurchasesFinished(result, purchases);
        return;
    }
    // The purchase answered "already owned": it is the owned purchase of the product being bought.
    mLookingUpOwnedItem = false;
    const CString productId = mPurchasingProductId;
    mPurchasingProductId.Set(nullptr);
    // Points into the caller's list, so it is good only for the length of the callback below.
    const CGooglePlayPurchase* owned = nullptr;
    if (result == GooglePlay::RESULT_OK && purchases != nullptr)
    {
        for (const CGooglePlayPurchase& purchase : *purchases)
        {
            if (SameText(purchase.mProductId, productId.mText))
            {
                owned = &purchase;
                break;
            }
        }
    }
    if (owned != nullptr)
    {
        mCallback->OnPurchaseFinished(GooglePlay::RESULT_ITEM_ALREADY_OWNED, productId.mText, owned);
    }
    else
    {
        // A failed query and an owned item that is not in the list both end the purchase with a
        // plain error.
        mCallback->OnPurchaseFinished(GooglePlay::RESULT_ERROR, productId.mText, nullptr);
    }
}

void CGooglePlayStore::OnPurchaseFinished(GooglePlay::ERequestResult result, const CGooglePlayPurchase* purchase)
{
    if (mState != STATE_PURCHASING)
    {
        return;
    }
    if (result == GooglePlay::RESULT_ITEM_ALREADY_OWNED)
    {
        // The purchase is not over yet. The flag sends the coming answer to the lookup, and
        // mPurchasingProductId is kept for it. The platform is called directly because the store's
        // own QueryPurchases refuses while the state is not idle.
        mLookingUpOwnedItem = true;
        mState = STATE_QUERYING_PURCHASES;
        mPlatform->QueryPurchases();
        return;
    }
    mState = STATE_IDLE;
    const CString productId = mPurchasingProductId;
    mPurchasingProductId.Set(nullptr);
    mCallback->OnPurchaseFinished(result, productId.mText, purchase);
}

void CGooglePlayStore::OnConsumeFinished(GooglePlay::ERequestResult result, const CGooglePlayPurchase* purchase)
{
    if (mState != STATE_CONSUMING)
    {
        return;
    }
    mState = STATE_IDLE;
    mCallback->OnConsumeFinished(result, purchase);
}

// Takes ownership of the store. homeFolder must end with its separator, as none is added: "/data/"
// gives "/data/storestate.dat", and null gives the bare file name.
CGooglePlayStoreAdapter::CGooglePlayStoreAdapter(IGooglePlayStore* store, const CVector<SProductDefinition>& definitions,
                                                 const char* homeFolder)
    : mListener(CNullStoreListener::Get()), mStore(store),
      mSavedState((std::string(homeFolder != nullptr ? homeFolder : "") + "storestate.dat").c_str())
{
    for (const SProductDefinition& definition : definitions)
    {
        mProducts.PushBack(new CProduct(definition));
    }
    // Registered last, when the products that the callbacks search are in place.
    mStore->AddListener(this);
}

CGooglePlayStoreAdapter::~CGooglePlayStoreAdapter()
{
    // Deregistered before the deletion, so the store cannot call back into an adapter that is
    // going away.
    mStore->RemoveListener();
    delete mStore;
    for (CProduct* product : mProducts)
    {
        delete product;
    }
}

void CGooglePlayStoreAdapter::AddListener(IStoreListener* listener)
{
    mListener = listener != nullptr ? listener : CNullStoreListener::Get();
}

void CGooglePlayStoreAdapter::RemoveListener()
{
    mListener = CNullStoreListener::Get();
}

// One unverified product makes the whole list unverified; an empty list counts as verified.
bool CGooglePlayStoreAdapter::IsProductListVerified() const
{
    for (const CProduct* product : mProducts)
    {
        if (!product->mVerified)
        {
            return false;
        }
    }
    return true;
}

void CGooglePlayStoreAdapter::RequestOnlineProductList()
{
    CVector<const char*> ids;
    for (const CProduct* product : mProducts)
    {
        ids.PushBack(product->mProductId.mText);
    }
    mStore->QuerySkuDetails(&ids);
}

void CGooglePlayStoreAdapter::RestorePurchases()
{
    mStore->QueryPurchases();
}

// Queues the purchase and starts it at once if the store is idle and nothing is ahead of it;
// otherwise a later Update does. A null or unverified product is ignored without telling the
// listener.
void CGooglePlayStoreAdapter::BuyProduct(CProduct* product, int)
{
    if (product == nullptr || !product->mVerified)
    {
        return;
    }
    CQueueItem item;
    item.mProductId = product->mProductId;
    mQueue.PushBack(item);
    RunQueue();
}

void CGooglePlayStoreAdapter::Update()
{
    // The store goes first: an answer arriving during its update can make it idle, and the queue
    // then moves on in the same frame.
    mStore->Update();
    RunQueue();
}

// Starts at most one queued item, and only when the store is idle. The two kinds leave the queue
// differently: a purchase is removed before it is sent, a consumption only when OnConsumeFinished
// confirms it, so a failed one is tried again.
void CGooglePlayStoreAdapter::RunQueue()
{
    if (mStore->GetState() != CGooglePlayStore::STATE_IDLE || mQueue.IsEmpty())
    {
        return;
    }
    if (mQueue[0].mIsConsumption)
    {
        // A copy, so the purchase stays valid even if the queue changes during the call.
        const CGooglePlayPurchase purchase = mQueue[0].mPurchase;
        mStore->Consume(&purchase); // stays queued until its answer
        return;
    }
    // Copied before RemoveAt destroys the item that holds it.
    const CString productId = mQueue[0].mProductId;
    mQueue.RemoveAt(0);
    CProduct* product = GetProductById(productId.mText);
    mListener->OnPurchaseStart(product);
    // Set before the request goes out, so the id is already there when an answer comes.
    mSavedState.Set(true, productId.mText);
    mStore->Purchase(productId.mText, "");
}

CProduct* CGooglePlayStoreAdapter::GetProductById(const char* productId)
{
    for (CProduct* product : mProducts)
    {
        if (SameText(product->mProductId, productId))
        {
            return product;
        }
    }
    return nullptr;
}

void CGooglePlayStoreAdapter::FillInfo(const CGooglePlayPurchase& purchase, CPurchaseInfo& info)
{
    info.mReceipt = purchase.mPurchaseData;
    info.mTransactionId = purchase.mOrderId;
    info.mReceiptSignature = purchase.mSignature;
    info.mPurchasedAmount = 1;
    info.mIsTestMode = false;
}

// The same purchase can be reported more than once, by its own answer and by a query of owned
// purchases; it is queued for consumption only once.
void CGooglePlayStoreAdapter::QueueConsumption(const CGooglePlayPurchase& purchase)
{
    for (const CQueueItem& item : mQueue)
    {
        if (item.mIsConsumption && item.mPurchase.IsSamePurchase(purchase))
        {
            return;
        }
    }
    CQueueItem item;
    item.mIsConsumption = true;
    item.mPurchase = purchase;
    mQueue.PushBack(item);
}

void CGooglePlayStoreAdapter::OnSetupFinished(GooglePlay::ERequestResult result, int)
{
    if (result == GooglePlay::RESULT_OK)
    {
        // The first product query starts by itself once billing is ready.
        RequestOnlineProductList();
    }
}

void CGooglePlayStoreAdapter::OnQuerySkuDetailsFinished(GooglePlay::ERequestResult result,
                                                        const CVector<CGooglePlaySkuDetails>* details)
{
    if (result != GooglePlay::RESULT_OK)
    {
        mListener->OnProductListVerifyFailedWithError(result);
        return;
    }
    if (details != nullptr)
    {
        for (const CGooglePlaySkuDetails& detail : *details)
        {
            CProduct* product = GetProductById(detail.mProductId.mText);
            if (product == nullptr)
            {
                continue;
            }
            product->mTitle = detail.mTitle;
            product->mDescription = detail.mDescription;
            product->mFormattedPrice = detail.mPrice;
            // Micros are millionths of a currency unit: 4,990,000 becomes 4.99. The division is
            // done in double because a float cannot hold every whole number above 16,777,216.
            product->mPrice = static_cast<float>(static_cast<double>(detail.mPriceMicros) / 1000000.0);
            product->mCurrencyCode = detail.mCurrencyCode;
            product->mVerified = true;
        }
    }
    // Told before the query below, so the listener knows the products are verified by the time the
    // purchases arrive.
    mListener->OnProductListVerified();
    if (mSavedState.mIsSet)
    {
        // A purchase was in flight when the application stopped: the owned purchases hold it.
        mStore->QueryPurchases();
    }
}

void CGooglePlayStoreAdapter::OnQueryPurchasesFinished(GooglePlay::ERequestResult result,
                                                       const CVector<CGooglePlayPurchase>* purchases)
{
    if (result != GooglePlay::RESULT_OK)
    {
        // The saved state stays set here, so the next successful product query looks for the
        // purchase again.
        mListener->OnRestoreFailed();
        return;
    }
    // Taken once before the loop, so each purchase is judged by the same state whatever the
    // listener does meanwhile.
    const bool inFlight = mSavedState.mIsSet;
    const CString inFlightProduct = mSavedState.mValue;
    if (purchases != nullptr)
    {
        for (const CGooglePlayPurchase& purchase : *purchases)
        {
            CProduct* product = GetProductById(purchase.mProductId.mText);
            CPurchaseInfo info;
            FillInfo(purchase, info);
            // Only a purchase of the product in flight is reported as completed. If "gems" was in
            // flight and the user owns "gems" and "noads", "gems" is completed and "noads"
            // restored.
            const bool kept = inFlight && SameText(inFlightProduct, purchase.mProductId.mText)
                                  ? mListener->OnPurchaseCompleted(product, &info)
                                  : mListener->OnPurchaseRestored(product, &info);
            // Consumed only once it is kept: an owned purchase is offered again until then.
            if (kept && product != nullptr && product->mConsumable)
            {
                QueueConsumption(purchase);
            }
        }
    }
    mListener->OnRestoreFinished();
    mSavedState.Clear();
}

void CGooglePlayStoreAdapter::OnPurchaseFinished(GooglePlay::ERequestResult result, const char* productId,
                                                 const CGooglePlayPurchase* purchase)
{
    // The purchase's own product id comes first; the id that was asked for is the fallback when
    // that one is not declared.
    CProduct* product = GetProductById(purchase != nullptr ? purchase->mProductId.mText : productId);
    if (product == nullptr)
    {
        product = GetProductById(productId);
    }
    // "Already owned" passes as a success, because the store has by then found the owned purchase
    // and sends it along.
    if (result != GooglePlay::RESULT_OK && result != GooglePlay::RESULT_ITEM_ALREADY_OWNED)
    {
        if (result == GooglePlay::RESULT_USER_CANCELED)
        {
            mListener->OnPurchaseCanceled(product);
        }
        else
        {
            mListener->OnPurchaseFailedWithError(product, result);
        }
    }
    else if (purchase != nullptr)
    {
        CPurchaseInfo info;
        FillInfo(*purchase, info);
        // A purchase that is not kept is not consumed, so it stays owned and a later query can
        // report it again.
        const bool kept = mListener->OnPurchaseCompleted(product, &info);
        if (kept && product != nullptr && product->mConsumable)
        {
            QueueConsumption(*purchase);
        }
    }
    mSavedState.Clear();
}

void CGooglePlayStoreAdapter::OnConsumeFinished(GooglePlay::ERequestResult result, const CGooglePlayPurchase* purchase)
{
    if (result != GooglePlay::RESULT_OK || purchase == nullptr)
    {
        return; // stays queued; the next idle update tries again
    }
    for (int i = 0; i < mQueue.GetSize(); ++i)
    {
        // Matched by purchase rather than taken from the front, so the answer removes the item it
        // belongs to.
        if (mQueue[i].mIsConsumption && mQueue[i].mPurchase.IsSamePurchase(*purchase))
        {
            mQueue.RemoveAt(i);
            return;
        }
    }
}
