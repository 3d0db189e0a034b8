/*
 * Connects a CIosStore to the game's IStoreListener. Requests are forwarded to the store, and the
 * store's callbacks are turned into listener events, with receipt and transaction id packed into a
 * CPurchaseInfo. The adapter owns the store and is its callback from construction until
 * destruction. CIosReceiptChecker decides from the receipt text whether a completed purchase was
 * made in the test environment.
 */
#include "core/CIosStoreAdapter.h"

#include "core/CBase64.h"
#include "core/CProduct.h"
#include "core/CPurchaseInfo.h"

#include <cstring>
#include <memory>

CIosStoreAdapter::CIosStoreAdapter(CIosStore* store) : mListener(CNullStoreListener::Get()), mStore(store)
{
    mStore->AddListener(this);
}

CIosStoreAdapter::~CIosStoreAdapter()
{
    // Detach before deleting, so that nothing the store reports while it is torn down reaches an
    // adapter that is itself being destroyed.
    mStore->RemoveListener();
    delete mStore;
}

void CIosStoreAdapter::AddListener(IStoreListener* listener)
{
    // As in the store, null selects a listener that is always there, so events need no null check.
    mListener = listener != nullptr ? listener : CNullStoreListener::Get();
}

void CIosStoreAdapter::RemoveListener()
{
    mListener = CNullStoreListener::Get();
}

bool CIosStoreAdapter::IsProductListVerified() const
{
    return mStore->GetProductListState() == CIosStore::PRODUCT_LIST_VERIFIED;
}

void CIosStoreAdapter::RequestOnlineProductList()
{
    mStore->RequestOnlineProductList();
}

void CIosStoreAdapter::RestorePurchases()
{
    mStore->RestorePurchasedProducts(nullptr);
}

void CIosStoreAdapter::BuyProduct(CProduct* product, int)
{
    // A product the platform does not know fails inside the platform's buy call, so its error 1
    // reaches the listener before the start.
    if (mStore->BuyProduct(product))
    {
        mListener->OnPurchaseStart(product);
    }
    else
    {
        // Error 0 marks a refusal by the store itself: no product, payments not allowed, or a
        // purchase still open. The product passed on can therefore be null.
        mListener->OnPurchaseFailedWithError(product, 0);
    }
}

void CIosStoreAdapter::Update()
{
    mStore->Update();
}

CProduct* CIosStoreAdapter::GetProductById(const char* productId)
{
    return mStore->GetProductById(productId);
}

const char* CIosStoreAdapter::GetStoreDescription() const
{
    return mStore->GetStoreDescription();
}

void CIosStoreAdapter::ProductRequestResponseReceived()
{
    mListener->OnProductListVerified();
}

void CIosStoreAdapter::ProductRequestResponseFailedWithError(int error)
{
    mListener->OnProductListVerifyFailedWithError(error);
}

void CIosStoreAdapter::PurchaseFailedWithError(const CProduct* product, int error)
{
    mListener->OnPurchaseFailedWithError(product, error);
}

void CIosStoreAdapter::PurchaseCancelled(const CProduct* product)
{
    mListener->OnPurchaseCanceled(product);
}

void CIosStoreAdapter::PurchaseDeferred(const CProduct* product, const char* transactionId)
{
    // The info lives on the stack for the length of the call; a listener that needs it later has
    // to copy it. The same holds for the two methods below.
    CPurchaseInfo info;
    info.mTransactionId.Set(transactionId);
    info.mPurchasedAmount = 0;
    mListener->OnPurchaseDeferred(product, &info);
}

bool CIosStoreAdapter::PurchaseCompleted(const CProduct* product, const char* receipt, unsigned,
                                         const char* transactionId)
{
    CPurchaseInfo info;
    info.mReceipt.Set(receipt);
    info.mTransactionId.Set(transactionId);
    info.mIsTestMode = CIosReceiptChecker::IsTestTransaction(receipt);
    return mListener->OnPurchaseCompleted(product, &info);
}

bool CIosStoreAdapter::PurchaseRestored(const CProduct* product, const char* receipt, unsigned,
                                        const char* transactionId)
{
    CPurchaseInfo info;
    info.mReceipt.Set(receipt);
    info.mTransactionId.Set(transactionId);
    return mListener->OnPurchaseRestored(product, &info);
}

void CIosStoreAdapter::RestoreFinished()
{
    mListener->OnRestoreFinished();
}

void CIosStoreAdapter::RestoreFailed()
{
    mListener->OnRestoreFailed();
}

// Searches the decoded receipt as plain text instead of parsing it. Whatever cannot be decoded or
// found counts as not a test purchase.
bool CIosReceiptChecker::IsTestTransaction(const char* receiptBase64)
{
    if (receiptBase64 == nullptr)
    {
        return false;
    }
    const int kBufferSize = 16384;
    // The trailing () fills the buffer with zeros, so the text searches below end inside it even
    // after a short result.
    std::unique_ptr<char[]> decoded(new char[kBufferSize]());
    // A longer receipt is cut: at most kBufferSize - 1 bytes and the terminating zero.
    const int length = static_cast<int>(std::strlen(receiptBase64));
    if (CBase64::Decode(decoded.get(), kBufferSize, receiptBase64, length) < 0)
    {
        return false;
    }
    const char* key = std::strstr(decoded.get(), "environment");
    if (key == nullptr)
    {
        return false;
    }
    // Past the key, its closing quote, " = " and the value's opening quote.
    const char* value = key;
    // The key has 11 characters, the quote makes 12, " = " 15 and the opening quote 16. For
    // environment" = "Sandbox" the value then starts at S and the next quote is 7 further on.
    // Other spacing shifts the start and gives false. The test for zero keeps a receipt that ends
    // early from being read past its end.
    for (int i = 0; i < 16 && *value != '\0'; ++i)
    {
        ++value;
    }
    const char* end = std::strchr(value, '"');
    if (end == nullptr || end == value || end - value >= 128)
    {
        return false;
    }
    // Length and text must both fit: "Production" fails with 10 characters, and a longer word that
    // begins with Sandbox fails too.
    return end - value == 7 && std::strncmp(value, "Sandbox", 7) == 0;
}
