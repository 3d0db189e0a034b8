#pragma once

// Steers the store stand-in from the tests: how the next payment resolves, the products answer,
// the system version, the clock and whether transactions are finished. Linked by tests only.

#include <string>

class StoreHandler;

class CFakeStoreControl
{
public:
    // Back to the defaults: every payment purchased, system "6.0", no catalogue, payments allowed,
    // the environment's locale, the real clock, transactions finished.
    static void Reset();

    // How the next payment resolves (one payment each; then purchased again).
    static void NextPaymentFails(int errorCode); // code 2 is the user's cancellation
    static void NextPaymentCancelled();
    static void NextPaymentDeferred();
    // A deferred transaction of the handler's queue is decided: purchased, or failed with the code.
    static bool DecideDeferred(StoreHandler& handler, bool purchased, int errorCode);
    // The next products request fails with the code.
    static void NextProductsRequestFails(int errorCode);

    // Read when a handler is created.
    static void SetSystemVersion(const char* version);
    static void AdvanceClock(double seconds);
    // While false, transactions stay in the queue as if the process stopped before finishing them.
    static void SetFinishTransactions(bool finish);

    // How often any handler registered as the queue's observer since the last Reset.
    static int GetObserverRegistrations();
    // Transactions in the handler's queue (unfinished).
    static int GetQueuedTransactionCount(const StoreHandler& handler);
    static std::string GetQueuePath(const StoreHandler& handler);
};
