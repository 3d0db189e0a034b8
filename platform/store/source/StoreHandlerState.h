#pragma once

// The inside of the store stand-in, shared with its test control.

#include "platform/StoreHandler.h"

#include <string>
#include <vector>

struct SStoreHandlerSettings
{
    // How a new payment resolves.
    enum EOutcome
    {
        OUTCOME_PURCHASED = 0,
        OUTCOME_FAILED = 1,   // with failureCode
        OUTCOME_CANCELLED = 2,
        OUTCOME_DEFERRED = 3
    };

    std::vector<StoreHandler::SListing> catalogue;
    bool canMakePayments = true;
    std::string locale;
    std::string systemVersion = "6.0";
    // Steered by the test control only.
    EOutcome nextOutcome = OUTCOME_PURCHASED;
    int failureCode = 0;
    int productsFailureCode = 0; // the next products request fails with it when not 0
    bool finishTransactions = true;
    double clockOffsetSeconds = 0.0;
    int observerRegistrations = 0;

    static SStoreHandlerSettings& Get();
};

struct StoreHandler::SState
{
    enum ETransactionState
    {
        STATE_PURCHASING = 0,
        STATE_PURCHASED = 1,
        STATE_FAILED = 2,
        STATE_RESTORED = 3,
        STATE_DEFERRED = 4
    };

    struct STransaction
    {
        std::string transactionId;
        std::string productId;
        int state = STATE_PURCHASING;
        int error = 0;
        int framesLeft = 0;
        int outcome = SStoreHandlerSettings::OUTCOME_PURCHASED;
        std::string receipt; // the receipt's bytes
    };

    // The running products request; answered when framesLeft reaches 0.
    bool requestRunning = false;
    std::vector<std::string> requestIds;
    int requestFramesLeft = 0;
    // The products of the last answer.
    std::vector<StoreHandler::SListing> products;
    bool restoreRunning = false;
    bool observing = false;
    // Transactions to report to the observer at the next update.
    std::vector<std::string> toReport;
    std::vector<STransaction> queue;
    long long transactionCounter = 0;
    std::string queuePath;

    STransaction* Find(const std::string& transactionId);
    void LoadQueue();
    void SaveQueue() const;
};

// The stand-in's clock: seconds of the monotonic clock, moved on by the test control.
double StoreHandlerNow();
