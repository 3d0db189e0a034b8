#pragma once

#include "core/CVector.h"

#include <memory>
#include <string>
#include <vector>

class IIosStorePlatformCallback;
class CFakeStoreControl;

// The platform's store object: the products request, the payment queue and its transaction
// observer, finishing transactions. On this host it stands in for the phone OS's store:
// - its catalogue is the table the game hands it at start-up; prices are formatted with the
//   currency of the locale (ICU; by default the environment's locale, "en_US" for the C locale);
// - a products request is answered a few frames later from Update; a newer request supersedes an
//   older one, whose answer is dropped;
// - a payment resolves a few frames later as purchased (or, steered by a test, as failed, cancelled
//   or deferred); its receipt is a text that always carries "environment" = "Sandbox";, so no
//   server ever takes it for real money;
// - unfinished transactions are kept in "fakestore-queue.json" in the non-synced folder and are
//   reported again whenever a handler registers as the queue's observer (at creation, and on
//   systems 5.x every six seconds);
// - a restore finds nothing to restore.
// Everything is reported through the callback on the main thread, from Update, except the failure
// of a buy of a product the last answer did not hold, which is reported at once. Main thread only.
class StoreHandler
{
public:
    // One product of the catalogue; price in currency units of the locale's currency.
    struct SListing
    {
        std::string productId;
        std::string title;
        std::string description;
        double price = 0.0;
    };

    // The host's settings, read when a request or payment is made.
    static void SetCatalogue(const std::vector<SListing>& listings);
    static void SetCanMakePayments(bool canMakePayments); // true by default
    // An ICU locale id such as "de_DE"; null or "" for the environment's.
    static void SetLocale(const char* locale);
    // The system version the handler runs on ("6.0" here).
    static const char* GetSystemVersion();

    StoreHandler();
    explicit StoreHandler(IIosStorePlatformCallback* callback);
    ~StoreHandler();
    StoreHandler(const StoreHandler&) = delete;
    StoreHandler& operator=(const StoreHandler&) = delete;

    // Starts a products request for the ids; it replaces a running one.
    void requestOnlineProductData(const CVector<const char*>& productIds);
    // A payment for the product of the last products answer; a product it did not hold fails at
    // once with error 1.
    void buyProduct(const char* productId);
    void restoreCompletedTransactions();
    static bool canMakePayments();
    // Once per frame: answers, transactions and the observer workaround.
    void update();

    // Standard Base64 with '=' padding: 4 * ((length + 2) / 3) characters.
    static std::string encode_base64(const unsigned char* bytes, unsigned length);

    struct SState;

private:
    friend class CFakeStoreControl;

    void AddObserver();
    void RemoveObserver();
    void AnswerProductsRequest();
    void ReportTransactions(const std::vector<std::string>& transactionIds);
    bool completeTransaction(const std::string& transactionId);
    void failedTransaction(const std::string& transactionId);
    void deferredTransaction(const std::string& transactionId);
    void finishTransaction(const std::string& transactionId);

    IIosStorePlatformCallback* productCallback = nullptr;
    std::unique_ptr<SState> mState;
    double mLastObserverResetTimestamp = 0.0;
    bool mObserverWorkaroundNeeded = false;
};
