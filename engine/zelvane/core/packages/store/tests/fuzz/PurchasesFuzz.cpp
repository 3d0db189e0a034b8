// The store's two files over arbitrary bytes: the purchase records ("purchases.dat", JSON or the
// older binary form) and the remembered purchase in flight ("storestate.dat"). Input: two bytes
// (little-endian) giving the records' length, the records, then the store state. What loads is
// written again and must read back the same; a purchase added and delivered must be there after a
// reload; a file that does not load is set aside, never removed.
#include "testsupport/FuzzFolder.h"

#include "core/CPurchaseStorage.h"
#include "core/CSavedStoreState.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

std::string Text(const CString& text)
{
    return text.mText != nullptr ? text.mText : "";
}

// A record as it reads back after a write: a null product id is written as "", an amount below 2
// is not written and reads as 1.
std::string Key(const CPurchaseStorage::SPurchaseRecord& record)
{
    const CPurchaseInfo& info = record.info;
    auto text = [](const CString& t) { return t.mText != nullptr ? "+" + std::string(t.mText) : std::string("-"); };
    return Text(record.productId) + "|" + (record.isDelivered ? "1" : "0") + text(info.mReceipt) +
           text(info.mTransactionId) + text(info.mReceiptSignature) + text(info.mUserId) + "|" +
           std::to_string(info.mPurchasedAmount > 1 ? info.mPurchasedAmount : 1) + (info.mIsTestMode ? "t" : "f");
}

std::string Keys(const CPurchaseStorage& storage)
{
    std::string keys;
    for (const CPurchaseStorage::SPurchaseRecord& record : storage.GetRecords())
        keys += Key(record) + "\n";
    return keys;
}

bool Exists(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file != nullptr)
        std::fclose(file);
    return file != nullptr;
}

void CheckPurchases(const uint8_t* data, size_t size)
{
    const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    folder.Remove("purchases.dat.corrupt");
    const std::string path = folder.Write("purchases.dat", data, size);
    CPurchaseStorage storage(path.c_str());
    if (Exists(path + ".corrupt"))
    {
        // Set aside whole: the bytes are kept and nothing was read from them.
        if (storage.GetRecords().GetSize() != 0 || Exists(path))
            __builtin_trap();
        return;
    }
    const std::string loaded = Keys(storage);
    if (!storage.WriteToFile())
        __builtin_trap();
    if (Keys(CPurchaseStorage(path.c_str())) != loaded)
        __builtin_trap(); // what was read is not what is written

    CPurchaseInfo info;
    info.mReceipt = "fuzz-receipt";
    info.mTransactionId = "fuzz-transaction";
    info.mPurchasedAmount = 3;
    const bool known = [&] {
        for (const CPurchaseStorage::SPurchaseRecord& record : storage.GetRecords())
            if (record.info == info)
                return true;
        return false;
    }();
    if (!storage.AddPurchase("fuzz.product", &info, false) || !storage.SetPurchaseDelivered("fuzz.product", info))
        __builtin_trap();
    const CPurchaseStorage again(path.c_str());
    if (!known && !again.PurchaseExistsAndIsDelivered(info))
        __builtin_trap(); // a delivered purchase was lost
    CVector<const CPurchaseStorage::SPurchaseRecord*> undelivered;
    again.GetUndeliveredPurchases(undelivered);
    for (const CPurchaseStorage::SPurchaseRecord* record : undelivered)
        if (record->isDelivered)
            __builtin_trap();
}

void CheckStoreState(const uint8_t* data, size_t size)
{
    const std::string path = TestSupport::CFuzzFolder::Get().Write("storestate.dat", data, size);
    CSavedStoreState state(path.c_str());
    const bool isSet = state.mIsSet;
    const std::string value = Text(state.mValue);
    if (!state.Save())
        __builtin_trap();
    const CSavedStoreState again(path.c_str());
    if (again.mIsSet != isSet || Text(again.mValue) != value)
        __builtin_trap();
    state.Set(!isSet, "fuzz.product");
    const CSavedStoreState changed(path.c_str());
    if (changed.mIsSet == isSet || Text(changed.mValue) != "fuzz.product")
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    if (size < 2 || size > 1u << 17)
        return 0;
    size_t first = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8;
    if (first > size - 2)
        first = size - 2;
    CheckPurchases(data + 2, first);
    CheckStoreState(data + 2 + first, size - 2 - first);
    return 0;
}
