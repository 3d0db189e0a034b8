/*
 * Holds the shared pieces of the store interfaces: comparison of purchases, a do-nothing listener
 * shared by the whole process, and the list that passes one store event on to the registered
 * listeners. The list's methods differ only in the call they forward, and they run in list order
 * on the caller's thread.
 */
#include "core/CPurchaseInfo.h"
#include "core/IStore.h"
#include "core/IStoreManager.h"

#include <cstring>

// Null equals only null, so a missing text and an empty one count as different; strcmp is never
// given a null pointer.
bool CPurchaseInfo::SameText(const CString& a, const CString& b)
{
    if (a.mText == nullptr || b.mText == nullptr)
    {
        return a.mText == b.mText;
    }
    return std::strcmp(a.mText, b.mText) == 0;
}

// Two purchases are the same when these four texts match. Other fields, such as the test mode
// flag, take no part.
bool CPurchaseInfo::operator==(const CPurchaseInfo& other) const
{
    return SameText(mReceipt, other.mReceipt) && SameText(mTransactionId, other.mTransactionId) &&
           SameText(mReceiptSignature, other.mReceiptSignature) && SameText(mUserId, other.mUserId);
}

CNullStoreListener* CNullStoreListener::Get()
{
    // Built at the first call and shared from then on; callers must not delete it.
    static CNullStoreListener instance;
    return &instance;
}

// Each step reads the list's size anew, so a listener may leave the list while it is told.
#define ZV_FOR_EACH_STORE_LISTENER(call)                                                           \
    for (int i = 0; i < mListeners.GetSize(); ++i)                                                 \
    {                                                                                              \
        mListeners[i]->call;                                                                       \
    }

void CStoreManagerListenerList::OnPurchaseStart(const CProduct* product)
{
    // Access by index also survives growth of the list: a listener added during the event goes to
    // the end and is told in the same pass.
    ZV_FOR_EACH_STORE_LISTENER(OnPurchaseStart(product))
}

void CStoreManagerListenerList::OnPurchaseFailedWithError(const CProduct* product, int error)
{
    ZV_FOR_EACH_STORE_LISTENER(OnPurchaseFailedWithError(product, error))
}

void CStoreManagerListenerList::OnPurchaseCanceled(const CProduct* product)
{
    ZV_FOR_EACH_STORE_LISTENER(OnPurchaseCanceled(product))
}

void CStoreManagerListenerList::OnPurchaseDeferred(const CProduct* product, const CPurchaseInfo* info)
{
    ZV_FOR_EACH_STORE_LISTENER(OnPurchaseDeferred(product, info))
}

// Listeners return nothing here, so they cannot refuse a purchase; the answer to the store depends
// on the storage alone.
void CStoreManagerListenerList::OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo* info)
{
    ZV_FOR_EACH_STORE_LISTENER(OnPurchaseCompleted(product, info))
}

void CStoreManagerListenerList::OnPurchaseRestored(const CProduct* product, const CPurchaseInfo* info)
{
    ZV_FOR_EACH_STORE_LISTENER(OnPurchaseRestored(product, info))
}

void CStoreManagerListenerList::OnRestoreFinished()
{
    ZV_FOR_EACH_STORE_LISTENER(OnRestoreFinished())
}

void CStoreManagerListenerList::OnRestoreFailed()
{
    ZV_FOR_EACH_STORE_LISTENER(OnRestoreFailed())
}

void CStoreManagerListenerList::OnProductListVerified()
{
    ZV_FOR_EACH_STORE_LISTENER(OnProductListVerified())
}

void CStoreManagerListenerList::OnProductListVerifyFailedWithError(int error)
{
    ZV_FOR_EACH_STORE_LISTENER(OnProductListVerifyFailedWithError(error))
}

#undef ZV_FOR_EACH_STORE_LISTENER
