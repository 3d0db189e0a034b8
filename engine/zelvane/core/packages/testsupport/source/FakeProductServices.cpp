/*
 * Simulates a virtual currency account whose balance changes through calls that carry a checksum.
 * Each change recomputes the checksum from the parsed amount and details plus the shared secret,
 * and a mismatch is counted and refused before the balance is touched. Payouts answer with the new
 * balance, while offline reports answer null and keep the full entry for the test. The handlers
 * work on the fields of the service, which must outlive them.
 */
#include "testsupport/FakeProductServices.h"

#include <openssl/evp.h>

#include <cstdio>

namespace TestSupport
{
namespace
{
// Gives null past the end, which the helpers below accept, so handlers can read short parameter
// lists without checks of their own.
const Json::CJsonNode* Param(const Json::CJsonNode& params, int index)
{
    const CVector<Json::CJsonNode*>& values = params.GetArrayElements();
    return index < values.GetSize() ? values[index] : nullptr;
}

long long Integer(const Json::CJsonNode* object, const char* key)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    return value != nullptr ? value->GetInteger() : 0;
}

// Maps both a missing node and one without a string to "", because building a std::string from a
// null pointer is undefined.
std::string Text(const Json::CJsonNode* node)
{
    const char* text = node != nullptr ? node->GetString() : nullptr;
    return text != nullptr ? text : "";
}

std::string Text(const Json::CJsonNode* object, const char* key)
{
    return Text(object != nullptr ? object->GetObjectValue(key) : nullptr);
}
} // namespace

// Hashes amount, details and secret, joined by colons, with MD5 and returns lowercase hex. An
// amount of 50 with details "gift" hashes "50:gift:" followed by the secret. A client must use the
// same order, separators and letter case to match.
std::string CFakeVirtualCurrencyService::CheckSum(long long amount, const std::string& details,
                                                  const std::string& secret)
{
    const std::string text = std::to_string(amount) + ":" + details + ":" + secret;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i)
    {
        // Room for two hex digits and the terminating zero. The 16 digest bytes give 32
        // characters.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

void CFakeVirtualCurrencyService::Install(CFakeBackend& backend)
{
    // Reads the balance at call time, so payoutSoftCurrency can use it after its change. With
    // withoutHard set, the hardCurrency field is missing rather than 0.
    auto balance = [this]()
    {
        std::string answer = "{\"softCurrency\":" + std::to_string(soft);
        if (!withoutHard)
            answer += ",\"hardCurrency\":" + std::to_string(hard);
        return SRpcAnswer::Result(answer + "}");
    };
    backend.Handle("AppVirtualCurrencyApi.getBalance",
                   [balance](const SRpcCall&, const Json::CJsonNode&) { return balance(); });
    backend.Handle("AppVirtualCurrencyApi.payoutSoftCurrency",
                   [this, balance](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       const Json::CJsonNode* update = Param(params, 0);
                       const long long delta = Integer(update, "softCurrencyDelta");
                       const std::string details = Text(update, "details");
                       if (Text(Param(params, 1)) != CheckSum(delta, details, secret))
                       {
                           ++refused;
                           return SRpcAnswer::Error(-32602, "wrong checksum");
                       }
                       soft += static_cast<int>(delta);
                       payouts.emplace_back(delta, details);
                       return balance();
                   });
    // Shared by both offline calls, which differ in the key of the amount and in the balance they
    // change. Parameters 0 and 1 are the ids, 2 is the update object and 3 is the checksum.
    auto report = [this](const char* method, const char* amountKey, const Json::CJsonNode& params)
    {
        const Json::CJsonNode* update = Param(params, 2);
        SReport entry;
        entry.method = method;
        entry.signInSourceId = Param(params, 0) != nullptr ? Param(params, 0)->GetInteger() : 0;
        entry.coreUserId = Param(params, 1) != nullptr ? Param(params, 1)->GetInteger() : 0;
        entry.amount = Integer(update, amountKey);
        entry.details = Text(update, "details");
        entry.txnRef = Text(update, "txnRef");
        entry.transactionType = Integer(update, "transactionType");
        entry.transactionSubType = Integer(update, "transactionSubType");
        if (Text(Param(params, 3)) != CheckSum(entry.amount, entry.details, secret))
        {
            ++refused;
            return SRpcAnswer::Error(-32602, "wrong checksum");
        }
        // The soft amount is a signed change and is added. The hard amount is a spend and is
        // subtracted, stopping at zero: a balance of 30 with a spend of 50 becomes 0.
        if (entry.method == "applySoftCurrencyOfflineDelta")
            soft += static_cast<int>(entry.amount);
        else
            hard = hard - entry.amount < 0 ? 0 : hard - static_cast<int>(entry.amount);
        // Reached only with a matching checksum, so refused reports show up in the refused counter
        // and not in this list.
        reports.push_back(entry);
        return SRpcAnswer::Result("null");
    };
    backend.Handle("AppVirtualCurrencyApi.applySoftCurrencyOfflineDelta",
                   [report](const SRpcCall&, const Json::CJsonNode& params)
                   { return report("applySoftCurrencyOfflineDelta", "softCurrencyDelta", params); });
    backend.Handle("AppVirtualCurrencyApi.applyHardCurrencyOfflineSpend",
                   [report](const SRpcCall&, const Json::CJsonNode& params)
                   { return report("applyHardCurrencyOfflineSpend", "hardCurrencyOfflineSpend", params); });
}
} // namespace TestSupport
