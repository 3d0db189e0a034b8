#pragma once

// The fake backend's virtual-currency service (CFakeBackend.h): both balances, payouts, and the
// reports of changes made on the device. Every request that changes a balance must carry the
// checksum the real backend expects, the MD5 digits of "<amount>:<details>:<secret>"; one with a
// wrong checksum is refused with a JSON-RPC error and changes nothing.

#include "testsupport/CFakeBackend.h"

#include <string>
#include <vector>

namespace TestSupport
{
struct CFakeVirtualCurrencyService
{
    // One report of a change made on the device, as the backend applied it.
    struct SReport
    {
        std::string method; // "applySoftCurrencyOfflineDelta" or "applyHardCurrencyOfflineSpend"
        long long signInSourceId = 0;
        long long coreUserId = 0;
        long long amount = 0; // the soft delta or the hard spend
        std::string details;
        std::string txnRef; // hard spends only
        long long transactionType = 0;
        long long transactionSubType = 0;
    };

    // The secret shared with the client.
    std::string secret;
    int hard = 0;
    int soft = 0;
    // When set, the balance answers leave out "hardCurrency".
    bool withoutHard = false;
    std::vector<SReport> reports;
    // {delta, details} of every payout taken, in order.
    std::vector<std::pair<long long, std::string>> payouts;
    // Requests refused for a wrong checksum.
    int refused = 0;

    // The checksum the backend expects.
    static std::string CheckSum(long long amount, const std::string& details, const std::string& secret);

    void Install(CFakeBackend& backend);
};
} // namespace TestSupport
