/*
 * Records store manager callbacks as texts, so that a test can compare a whole sequence with one
 * expected vector. Product events share a helper that joins the event's word, the product id and
 * an optional detail; the others append their text directly. Null products and null purchase
 * information get placeholders, so they show up in the comparison.
 */
#pragma once

// What the store tests share: a listener of the store manager that writes down what it hears, in
// order, as short texts ("completed p 7", "failed p 0", "verified").

#include "core/CProduct.h"
#include "core/CPurchaseInfo.h"
#include "core/IStoreManager.h"

#include <string>
#include <vector>

namespace StoreTest
{
class CRecordingListener : public IStoreManagerListener
{
public:
    void OnPurchaseStart(const CProduct* product) override { Add("start", product); }
    void OnPurchaseFailedWithError(const CProduct* product, int error) override
    {
        Add("failed", product, std::to_string(error));
    }
    void OnPurchaseCanceled(const CProduct* product) override { Add("canceled", product); }
    void OnPurchaseDeferred(const CProduct* product, const CPurchaseInfo* info) override
    {
        // Missing information reads as "amount -1".
        Add("deferred", product, "amount " + std::to_string(info != nullptr ? info->mPurchasedAmount : -1));
    }
    void OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo* info) override
    {
        Add("completed", product, Text(info));
        // The text holds only the transaction id, so a copy keeps the rest beyond the callback.
        // Null information adds an event but no copy, so the two lists can differ in length.
        if (info != nullptr)
            completed.push_back(*info);
    }
    void OnPurchaseRestored(const CProduct* product, const CPurchaseInfo* info) override
    {
        Add("restored", product, Text(info));
    }
    void OnRestoreFinished() override { events.push_back("restore finished"); }
    void OnRestoreFailed() override { events.push_back("restore failed"); }
    void OnProductListVerified() override { events.push_back("verified"); }
    void OnProductListVerifyFailedWithError(int error) override
    {
        events.push_back("verify failed " + std::to_string(error));
    }

    std::vector<std::string> events;
    std::vector<CPurchaseInfo> completed;

private:
    static std::string Text(const CPurchaseInfo* info)
    {
        return info != nullptr && info->mTransactionId.mText != nullptr ? info->mTransactionId.mText : "-";
    }
    void Add(const char* what, const CProduct* product, const std::string& detail = "")
    {
        std::string text = std::string(what) + " " +
                           (product != nullptr && product->mProductId.mText != nullptr ? product->mProductId.mText : "?");
        // Without a detail there is no trailing space: "start p".
        if (!detail.empty())
            text += " " + detail;
        events.push_back(text);
    }
};
} // namespace StoreTest
