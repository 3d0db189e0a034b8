#pragma once

#include "core/CPurchaseInfo.h"
#include "core/CString.h"
#include "core/CVector.h"

namespace Json
{
class CJsonNode;
}

// The store manager's purchase records, kept in one JSON file ("purchases.dat" in the home folder)
// so that a purchase paid for in one run and not delivered is delivered in a later one. Records
// are never removed: a delivered one stays, so that a transaction reported again is recognised.
//
// The file is one object: "version" (the string "1"), then "purchaseRecords", an array of
// {"productId", "isDelivered", then "receipt", "transactionId", "receiptSignature", "userId" when
// set, "purchasedAmount" when above 1, "isTestMode": true when set}. It is written whole and
// atomically after every change. A file in the older binary form is converted at load. A file that
// reads as neither, or an older file cut short, is set aside as "<path>.corrupt" (never deleted)
// and the storage starts empty.
class CPurchaseStorage
{
public:
    struct SPurchaseRecord
    {
        CString productId;
        CPurchaseInfo info;
        bool isDelivered = false;
    };

    explicit CPurchaseStorage(const char* path);

    // Appends {productId, info, isDelivered} and writes the file, unless productId or info is null
    // or some record already holds equal info (whatever its product). True when the purchase is
    // kept: already there, or added and written. A record that cannot be written is not kept
    // (logged, false), so the caller never reports a purchase that is not on disk.
    bool AddPurchase(const char* productId, const CPurchaseInfo* info, bool isDelivered);
    // Marks delivered every record of productId with equal info and writes the file (also when none
    // matched). False, with the flags put back, when the file cannot be written; nothing happens
    // for a null productId.
    bool SetPurchaseDelivered(const char* productId, const CPurchaseInfo& info);
    bool PurchaseExistsAndIsDelivered(const CPurchaseInfo& info) const;
    // Appends a pointer to every undelivered record, in record order; valid until a record is added.
    void GetUndeliveredPurchases(CVector<const SPurchaseRecord*>& out) const;
    // Rewrites the whole file; false (logged) when it cannot be written.
    bool WriteToFile() const;

    const CVector<SPurchaseRecord>& GetRecords() const { return mRecords; }
    const char* GetPath() const { return mPath.mText; }

private:
    void Load();
    bool LoadJson(const unsigned char* bytes, int size);
    void SetAside() const;

    CString mPath;
    CVector<SPurchaseRecord> mRecords;
};

// The purchase-information keys of one record.
class CPurchaseInfoJsonSerializer
{
public:
    static void AddPurchaseInfoToJsonObject(const CPurchaseInfo& info, Json::CJsonNode& object);
    // Texts that are not strings read as null; "purchasedAmount" is 1 when absent, 0 when not an
    // integer; "isTestMode" is false unless it is a boolean true.
    static CPurchaseInfo CreatePurchaseInfoFromJson(const Json::CJsonNode& object);
};
