/*
 * Holds a list of purchases and reads it from a little-endian binary form. CPurchasesLoader walks
 * the bytes with CReader, which refuses to read past their end, and hands each entry to
 * CPurchases::AddPurchase, which drops repeats. CPurchases owns its entries and deletes them in
 * Clear.
 */
#include "core/CPurchases.h"

#include "StoreBytes.h"
#include "core/CFileData.h"

#include <cstdint>
#include <cstring>

namespace
{
bool SameText(const CString& text, const char* other)
{
    return text.mText != nullptr && std::strcmp(text.mText, other) == 0;
}

// Reads forward through borrowed bytes, which must outlive it. mPosition never exceeds mSize, so
// mSize - mPosition is the number of bytes left and cannot wrap. A failed read moves nothing.
class CReader
{
public:
    CReader(const unsigned char* bytes, unsigned size) : mBytes(bytes), mSize(size) {}

    bool ReadInt(int32_t& out)
    {
        if (mSize - mPosition < 4)
        {
            return false;
        }
        out = ReadLittleEndian32(mBytes + mPosition);
        mPosition += 4;
        return true;
    }
    bool ReadByte(unsigned char& out)
    {
        if (mPosition >= mSize)
        {
            return false;
        }
        out = mBytes[mPosition++];
        return true;
    }
    // length bytes holding a text that ends at its first zero byte (or at the end of the bytes).
    bool ReadText(int32_t length, CString& out)
    {
        // Negative lengths are refused before the cast would turn them into huge ones. Comparing
        // with the bytes left avoids a sum that could overflow.
        if (length < 0 || static_cast<unsigned>(length) > mSize - mPosition)
        {
            return false;
        }
        const char* text = reinterpret_cast<const char*>(mBytes + mPosition);
        const void* zero = std::memchr(text, 0, static_cast<size_t>(length));
        const int textLength = zero != nullptr ? static_cast<int>(static_cast<const char*>(zero) - text) : length;
        out.Set(text, textLength);
        // Advances by the full length, not by the text found: 5 bytes holding a, b, zero, x, y
        // give "ab" and move on by 5.
        mPosition += static_cast<unsigned>(length);
        return true;
    }

private:
    const unsigned char* mBytes;
    unsigned mSize;
    unsigned mPosition = 0;
};
} // namespace

CPurchases::~CPurchases()
{
    Clear();
}

void CPurchases::Clear()
{
    for (CPurchase* purchase : mPurchases)
    {
        delete purchase;
    }
    mPurchases.Clear();
}

void CPurchases::AddPurchase(const char* productId, const char* receipt, bool delivered)
{
    if (productId == nullptr || receipt == nullptr)
    {
        return;
    }
    for (const CPurchase* purchase : mPurchases)
    {
        // A repeat needs both the same product and the same receipt. The first entry wins,
        // including its delivered flag.
        if (SameText(purchase->mProductId, productId) && SameText(purchase->mReceipt, receipt))
        {
            return;
        }
    }
    CPurchase* purchase = new CPurchase();
    purchase->mProductId.Set(productId);
    purchase->mReceipt.Set(receipt);
    purchase->mDelivered = delivered;
    mPurchases.PushBack(purchase);
}

// Layout: version, count, then for each entry a length and the product id, a length and the
// receipt, and in version 2 one flag byte. A version 2 entry with a 3-byte id and a 5-byte receipt
// takes 4 + 3 + 4 + 5 + 1 = 17 bytes. Entries read before a failure stay in purchases, so the
// caller has to discard them.
bool CPurchasesLoader::Load(CPurchases& purchases, const unsigned char* bytes, unsigned size)
{
    CReader reader(bytes, size);
    int32_t version = 0;
    if (!reader.ReadInt(version) || (version != 1 && version != 2))
    {
        return false;
    }
    int32_t count = 0;
    if (!reader.ReadInt(count))
    {
        return false;
    }
    // Nothing is reserved from count, so a count that is too large simply runs out of bytes and
    // fails.
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t length = 0;
        CString productId;
        CString receipt;
        if (!reader.ReadInt(length) || !reader.ReadText(length, productId) || !reader.ReadInt(length) ||
            !reader.ReadText(length, receipt))
        {
            return false;
        }
        // Version 1 has no flag; its purchases count as delivered.
        bool delivered = true;
        if (version == 2)
        {
            unsigned char flag = 0;
            if (!reader.ReadByte(flag))
            {
                return false;
            }
            delivered = flag != 0;
        }
        purchases.AddPurchase(productId.mText, receipt.mText, delivered);
    }
    return true;
}

bool CPurchasesLoader::Load(CPurchases& purchases, CFileData& data)
{
    return Load(purchases, data.GetData(), data.GetSize());
}

CPurchasesLoader::EResult CPurchasesLoader::LoadPurchases(CPurchases& purchases, const char* path)
{
    CFileData data(path, false, false);
    // A missing file and an empty one look the same here.
    if (data.GetSize() == 0)
    {
        return RESULT_MISSING;
    }
    if (!Load(purchases, data))
    {
        // Removes the entries read before the damage, along with those the list held before the
        // call.
        purchases.Clear();
        return RESULT_DAMAGED;
    }
    return RESULT_LOADED;
}
