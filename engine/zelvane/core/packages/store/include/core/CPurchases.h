#pragma once

#include "core/CString.h"
#include "core/CVector.h"

class CFileData;

// The older binary form of the purchase list, read only while converting it.
class CPurchase
{
public:
    CString mProductId;
    CString mReceipt;
    bool mDelivered = false;
};

class CPurchases
{
public:
    CPurchases() = default;
    ~CPurchases();
    CPurchases(const CPurchases&) = delete;
    CPurchases& operator=(const CPurchases&) = delete;

    // Ignores an entry whose id or receipt is null, and one whose id and receipt both equal those of
    // an entry already in the list.
    void AddPurchase(const char* productId, const char* receipt, bool delivered);
    void Clear();

    CVector<CPurchase*> mPurchases; // owned
};

// Reads the older form: 32-bit little-endian integers: the version (1 or 2), the count, then per
// entry a length and that many bytes of product id (zero-terminated inside), a length and that many
// bytes of receipt, and in version 2 a delivered byte (version 1 entries are all delivered).
class CPurchasesLoader
{
public:
    enum EResult
    {
        RESULT_LOADED = 0,
        RESULT_MISSING = 1, // no file, or an empty one
        RESULT_DAMAGED = 2  // a wrong version or a length or flag past the end
    };

    // The file at path; on damage the list is emptied. The file itself is left where it is: the
    // caller decides what becomes of it.
    static EResult LoadPurchases(CPurchases& purchases, const char* path);
    // True when the data is a complete list; the list may hold a part of it otherwise.
    static bool Load(CPurchases& purchases, CFileData& data);
    static bool Load(CPurchases& purchases, const unsigned char* bytes, unsigned size);
};
