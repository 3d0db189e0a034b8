/*
 * Keeps the purchase records in memory and mirrors them in a JSON file that is rewritten as a
 * whole on a change. The constructor loads the file, converting the older binary form through
 * CPurchasesLoader and setting a damaged file aside. A purchase is added first and marked
 * delivered later; both steps report success only once the file is written, and undo their change
 * in memory if writing fails, so memory does not run ahead of the file.
 */
#include "core/CPurchaseStorage.h"

#include "StoreBytes.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CPurchases.h"
#include "core/Log.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
const char* TextOf(const Json::CJsonNode& object, const char* key)
{
    // A missing key gives null, which matches AddTextIfSet: a text that is not set is left out on
    // writing and comes back as not set.
    const Json::CJsonNode* value = object.GetObjectValue(key);
    return value != nullptr ? value->GetString() : nullptr;
}

void AddTextIfSet(Json::CJsonNode& object, const char* key, const CString& text)
{
    if (text.mText != nullptr)
    {
        object.AddObjectValue(key, text.mText);
    }
}

// The first 32-bit little-endian word of the older binary form: its version, 1 or 2.
bool LooksLikeOlderForm(const unsigned char* bytes, unsigned size)
{
    if (size < 4)
    {
        return false;
    }
    // Bytes 01 00 00 00 give 1 and are accepted. A file that begins with { has 7B as its lowest
    // byte and can be neither 1 nor 2, so damaged JSON is not taken for the binary form.
    const int32_t version = ReadLittleEndian32(bytes);
    return version == 1 || version == 2;
}
} // namespace

void CPurchaseInfoJsonSerializer::AddPurchaseInfoToJsonObject(const CPurchaseInfo& info, Json::CJsonNode& object)
{
    AddTextIfSet(object, "receipt", info.mReceipt);
    AddTextIfSet(object, "transactionId", info.mTransactionId);
    AddTextIfSet(object, "receiptSignature", info.mReceiptSignature);
    AddTextIfSet(object, "userId", info.mUserId);
    // An amount of 1 is left out because the reader takes a missing amount as 1; an amount of 3 is
    // written.
    if (info.mPurchasedAmount > 1)
    {
        object.AddObjectValue("purchasedAmount", info.mPurchasedAmount);
    }
    if (info.mIsTestMode)
    {
        object.AddObjectValue("isTestMode", true);
    }
}

CPurchaseInfo CPurchaseInfoJsonSerializer::CreatePurchaseInfoFromJson(const Json::CJsonNode& object)
{
    CPurchaseInfo info;
    info.mReceipt.Set(TextOf(object, "receipt"));
    info.mReceiptSignature.Set(TextOf(object, "receiptSignature"));
    info.mUserId.Set(TextOf(object, "userId"));
    info.mTransactionId.Set(TextOf(object, "transactionId"));
    const Json::CJsonNode* amount = object.GetObjectValue("purchasedAmount");
    if (amount == nullptr)
    {
        info.mPurchasedAmount = 1;
    }
    else
    {
        // A present amount of the wrong type, such as the text "3", becomes 0 and not 1, so it
        // differs from one that was left out.
        info.mPurchasedAmount =
            amount->IsType(Json::CJsonNode::TYPE_INTEGER) ? static_cast<int>(amount->GetInteger()) : 0;
    }
    const Json::CJsonNode* test = object.GetObjectValue("isTestMode");
    info.mIsTestMode = test != nullptr && test->IsType(Json::CJsonNode::TYPE_BOOL) && test->GetBool();
    return info;
}

CPurchaseStorage::CPurchaseStorage(const char* path) : mPath(path)
{
    Load();
}

// Moves the damaged file out of the way, because the next WriteToFile goes to the same path and
// would replace it. Load has already ruled out a null path.
void CPurchaseStorage::SetAside() const
{
    const std::string aside = std::string(mPath.mText) + ".corrupt";
    if (CFileUtil::ReplaceFile(mPath.mText, aside.c_str()))
    {
        ZV_LOG_WARNING("store", "%s is damaged; it is set aside as %s and no purchase is read from it",
                       mPath.mText, aside.c_str());
    }
    else
    {
        ZV_LOG_ERROR("store", "%s is damaged and cannot be set aside; no purchase is read from it",
                     mPath.mText);
    }
}

// False means the bytes are not a JSON object, which sends Load on to the older form. All such
// exits come before the first record is added.
bool CPurchaseStorage::LoadJson(const unsigned char* bytes, int size)
{
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, bytes, size) || !parser.IsValid())
    {
        return false;
    }
    const Json::CJsonNode* root = parser.GetRoot();
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return false;
    }
    const Json::CJsonNode* list = root->GetObjectValue("purchaseRecords");
    if (list == nullptr || !list->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return true; // no records; the file stays as it is until the next write
    }
    for (const Json::CJsonNode* element : list->GetArrayElements())
    {
        SPurchaseRecord record;
        if (element != nullptr && element->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            record.productId.Set(TextOf(*element, "productId"));
            const Json::CJsonNode* delivered = element->GetObjectValue("isDelivered");
            // A missing flag or one that is not a boolean counts as undelivered, so the purchase
            // still shows up in GetUndeliveredPurchases.
            record.isDelivered =
                delivered != nullptr && delivered->IsType(Json::CJsonNode::TYPE_BOOL) && delivered->GetBool();
            record.info = CPurchaseInfoJsonSerializer::CreatePurchaseInfoFromJson(*element);
        }
        mRecords.PushBack(record);
    }
    return true;
}

void CPurchaseStorage::Load()
{
    // Without a path the storage starts empty.
    if (mPath.mText == nullptr)
    {
        return;
    }
    CFileData file(mPath.mText, false, false);
    const unsigned size = file.GetSize();
    if (size == 0)
    {
        return; // missing or empty: nothing was ever kept
    }
    const unsigned char* bytes = file.GetData();
    if (LoadJson(bytes, static_cast<int>(size)))
    {
        return;
    }
    mRecords.Clear();
    if (!LooksLikeOlderForm(bytes, size))
    {
        SetAside();
        return;
    }
    // The older form carries only product id, receipt and delivered flag; the other fields of the
    // new records keep their defaults. A failed load may leave some purchases in this local list,
    // and they are dropped with it.
    CPurchases older;
    if (!CPurchasesLoader::Load(older, bytes, size))
    {
        SetAside();
        return;
    }
    for (const CPurchase* purchase : older.mPurchases)
    {
        SPurchaseRecord record;
        record.productId = purchase->mProductId;
        record.info.mReceipt = purchase->mReceipt;
        record.isDelivered = purchase->mDelivered;
        mRecords.PushBack(record);
    }
    // The file is let go before the same path is written. bytes points into it and must not be
    // used from here on; the records were filled from older.
    file.Release();
    // A failed conversion keeps the records in memory, so this session still works with them.
    if (!WriteToFile())
    {
        ZV_LOG_ERROR("store", "%s could not be converted; it is read again in its older form next time",
                     mPath.mText);
    }
}

// True means the purchase is on record, whether added now or earlier. False means it was not kept,
// and the caller should not treat it as stored.
bool CPurchaseStorage::AddPurchase(const char* productId, const CPurchaseInfo* info, bool isDelivered)
{
    if (productId == nullptr || info == nullptr)
    {
        return false;
    }
    for (const SPurchaseRecord& record : mRecords)
    {
        // Only the info is compared. A purchase reported twice is kept once, and the existing
        // record retains its product id and delivered flag whatever this call passes.
        if (record.info == *info)
        {
            return true;
        }
    }
    SPurchaseRecord record;
    record.productId.Set(productId);
    record.info = *info;
    record.isDelivered = isDelivered;
    mRecords.PushBack(record);
    if (!WriteToFile())
    {
        // Takes back the record just added; otherwise a repeated report would find it above and
        // return true although it was never written.
        mRecords.PopBack();
        ZV_LOG_ERROR("store", "a purchase of %s could not be kept; it is reported again by the store later",
                     productId);
        return false;
    }
    return true;
}

bool CPurchaseStorage::SetPurchaseDelivered(const char* productId, const CPurchaseInfo& info)
{
    if (productId == nullptr)
    {
        return false;
    }
    // Indexes of the records switched by this call. If writing fails, just these are switched
    // back, and records delivered earlier stay delivered.
    CVector<int> changed;
    for (int i = 0; i < mRecords.GetSize(); ++i)
    {
        SPurchaseRecord& record = mRecords[i];
        if (!record.isDelivered && record.productId.mText != nullptr &&
            std::strcmp(record.productId.mText, productId) == 0 && record.info == info)
        {
            record.isDelivered = true;
            changed.PushBack(i);
        }
    }
    // The file is written even if no record matched, so true tells that the file is up to date,
    // not that a record was found.
    if (WriteToFile())
    {
        return true;
    }
    for (int index : changed)
    {
        mRecords[index].isDelivered = false;
    }
    return false;
}

bool CPurchaseStorage::PurchaseExistsAndIsDelivered(const CPurchaseInfo& info) const
{
    for (const SPurchaseRecord& record : mRecords)
    {
        if (record.isDelivered && record.info == info)
        {
            return true;
        }
    }
    return false;
}

// Appends to out without clearing it. The pointers lead into mRecords, so they are good only until
// records are added or removed.
void CPurchaseStorage::GetUndeliveredPurchases(CVector<const SPurchaseRecord*>& out) const
{
    for (const SPurchaseRecord& record : mRecords)
    {
        if (!record.isDelivered)
        {
            out.PushBack(&record);
        }
    }
}

bool CPurchaseStorage::WriteToFile() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", "1");
    Json::CJsonNode* list = root.AddObjectValue("purchaseRecords", Json::CJsonNode::TYPE_ARRAY);
    for (const SPurchaseRecord& record : mRecords)
    {
        Json::CJsonNode* object = list != nullptr ? list->AddArrayValue(Json::CJsonNode::TYPE_OBJECT) : nullptr;
        if (object == nullptr)
        {
            // Giving up here leaves the file untouched: it is written only after the complete list
            // has been built and encoded, never with part of the records.
            return false;
        }
        object->AddObjectValue("productId", record.productId.mText != nullptr ? record.productId.mText : "");
        object->AddObjectValue("isDelivered", record.isDelivered);
        CPurchaseInfoJsonSerializer::AddPurchaseInfoToJsonObject(record.info, *object);
    }
    CString text;
    if (!Json::CJsonEncoder::Encode(root, text) || text.mText == nullptr)
    {
        return false;
    }
    if (!CFileUtil::WriteFileAtomically(mPath.mText, text.mText, static_cast<unsigned int>(text.GetSize())))
    {
        ZV_LOG_ERROR("store", "%s could not be written", mPath.mText);
        return false;
    }
    return true;
}
