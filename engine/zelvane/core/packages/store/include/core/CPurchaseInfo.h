#pragma once

#include "core/CString.h"

// The platform's proof of one purchase. Two purchases are the same purchase when their four texts
// are equal (both null, or both set with the same bytes); the amount and the test flag take no
// part in it.
class CPurchaseInfo
{
public:
    CString mReceipt;          // iOS: the Base64 text of the transaction's receipt
    CString mTransactionId;    // the platform's transaction id
    CString mReceiptSignature; // Google Play's signature; null elsewhere
    CString mUserId;           // the store's user id where it has one (Amazon); null elsewhere
    int mPurchasedAmount = 1;
    bool mIsTestMode = false;  // the receipt comes from the store's test environment

    bool operator==(const CPurchaseInfo& other) const;
    bool operator!=(const CPurchaseInfo& other) const { return !(*this == other); }

    // Both null, or both set with the same bytes.
    static bool SameText(const CString& a, const CString& b);
};
