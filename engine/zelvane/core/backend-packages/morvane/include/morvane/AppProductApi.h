/*
 * Turns typed C++ calls into requests to the backend's product service and hands the answers back
 * through listener interfaces. The usual path starts with the catalogue: a package id read from it
 * goes into one of the two purchase calls, and the purchase response names the item types to
 * deliver. A receipt object travels with store purchases and with the two store transaction
 * events. The API object holds one response listener per remote method, so a method's callers
 * share that slot. Tracking calls can be made with no listener at all, while the catalogue and
 * purchase calls report success or failure through their own interface.
 */
#pragma once

// The backend's product service: the catalogue of product packages, store and backend purchases,
// and the fire-and-forget tracking of the store funnel and of item transactions.

#include "morvane/ApiCall.h"

namespace Morvane
{
// One product of a catalogue package; the ids are item types.
class AppDisplayProduct
{
public:
    // Item type ids are 64-bit here and in the delivery list of a purchase response, while package
    // ids are int. Keep them in long long, since narrowing could make two ids look equal.
    long long GetItemTypeId() const { return mItemTypeId; }
    long long GetHardCurrencyPrice() const { return mHardCurrencyPrice; }
    long long GetSoftCurrencyPrice() const { return mSoftCurrencyPrice; }
    // The list price is a stored value beside the normal price. The getters neither derive one
    // from the other nor check which is higher.
    long long GetListHardCurrencyPrice() const { return mListHardCurrencyPrice; }
    long long GetListSoftCurrencyPrice() const { return mListSoftCurrencyPrice; }
    // Members that are absent or of another type read as 0.
    void FromJsonObject(const Json::CJsonNode* object);

private:
    // The zero defaults make an object that was not filled yet read the same as one whose JSON
    // lacked the members. A price of 0 therefore cannot be told apart from a missing price.
    long long mItemTypeId = 0;
    long long mHardCurrencyPrice = 0;
    long long mSoftCurrencyPrice = 0;
    long long mListHardCurrencyPrice = 0;
    long long mListSoftCurrencyPrice = 0;
};

// One package of the catalogue.
class AppDisplayProductPackage
{
public:
    // This id links the catalogue to a purchase: it is the int that purchasedInStore3 and
    // purchaseFromVelk3 take, and AppPurchaseResponse carries one of the same type.
    int GetProductPackageTypeId() const { return mProductPackageTypeId; }
    // Returns the package's own price and does not add up its products. With products at 50 and 70
    // and a stored package price of 100, the result is 100.
    long long GetHardCurrencyPrice() const { return mHardCurrencyPrice; }
    long long GetSoftCurrencyPrice() const { return mSoftCurrencyPrice; }
    long long GetListHardCurrencyPrice() const { return mListHardCurrencyPrice; }
    long long GetListSoftCurrencyPrice() const { return mListSoftCurrencyPrice; }
    // Refers to the member itself, so the reference is good only while the package lives. Copy the
    // vector to keep the products longer.
    const CVector<AppDisplayProduct>& GetDisplayProducts() const { return mDisplayProducts; }
    // "displayProducts" that is absent or not an array gives no products.
    void FromJsonObject(const Json::CJsonNode* object);

private:
    int mProductPackageTypeId = 0;
    long long mHardCurrencyPrice = 0;
    long long mSoftCurrencyPrice = 0;
    long long mListHardCurrencyPrice = 0;
    long long mListSoftCurrencyPrice = 0;
    // Products are held by value, so copying a package copies its product objects too and the copy
    // does not depend on the catalogue it came from.
    CVector<AppDisplayProduct> mDisplayProducts;
};

// The answer of a purchase: which items to deliver, and how it went ("ok", "not_enough_money", ...).
class AppPurchaseResponse
{
public:
    int GetProductPackageTypeId() const { return mProductPackageTypeId; }
    // Holds ids only, with no amounts beside them. The reference points into the response, so copy
    // the list if delivery happens after the response is gone.
    const CVector<long long>& GetItemTypeIdToDeliver() const { return mItemTypeIdToDeliver; }
    // Empty when absent, null when of another type.
    const char* GetStatus() const { return mStatus.mText; }
    // Hands out the string's own pointer, not a copy. Use or copy the text while the response is
    // alive, and do not free it.
    const char* GetMessage() const { return mMessage.mText; }
    // Fills the object in place and returns nothing, so a caller learns about missing or mistyped
    // members only from the values it reads afterwards, for instance a null status.
    void FromJsonObject(const Json::CJsonNode* object);

private:
    int mProductPackageTypeId = 0;
    CVector<long long> mItemTypeIdToDeliver;
    CString mStatus;
    CString mMessage;
};

// A platform store's receipt, sent as a nested object.
class ExternalStoreReceiptPayloadDTO
{
public:
    // The only way to build a receipt from scratch, so all six values must be supplied. The first
    // four are all const char*, and the compiler accepts them in any order; check the order at the
    // call. A fractional amount is cut by the conversion to long long: 4.99 arrives as 4, while
    // 499 stays 499.
    ExternalStoreReceiptPayloadDTO(const char* receiptData, const char* amazonUserId, const char* productId,
                                   const char* googleReceiptSignature, long long cents, const char* currency);
    // Writes into the node it is given and leaves the receipt unchanged, so one receipt object can
    // serve the begin event, the purchase and the done event in turn.
    void AddToJsonNode(Json::CJsonNode& object) const;

    // The fields are public and not const, so they can still be changed after construction. What
    // matters is their content when the receipt is passed to a call.
    CString mReceiptData;
    CString mAmazonUserId;
    CString mProductId;
    CString mGoogleReceiptSignature;
    // The amount has meaning only together with mCurrency, so change the two as a pair.
    long long mCents = 0;
    CString mCurrency;
};

// Each call with a result has an interface of its own. That lets one class listen to several
// calls, and lets the ForgetListener overloads tell by type which call is meant.
class IAppProductApiGetAllProductPackagesResponseListener
{
public:
    virtual ~IAppProductApiGetAllProductPackagesResponseListener() = default;
    // The packages arrive by const reference. A listener that needs them after this method returns
    // should keep a copy, not the reference.
    virtual void onGetAllProductPackagesSuccess(int requestId,
                                                const CVector<AppDisplayProductPackage>& packages) = 0;
    virtual void onGetAllProductPackagesFailed(int requestId, const SRpcError& error) = 0;
};

class IAppProductApiPurchasedInStore3ResponseListener
{
public:
    virtual ~IAppProductApiPurchasedInStore3ResponseListener() = default;
    // Success means that an answer arrived, not that the purchase went through: a refusal such as
    // "not_enough_money" is a status inside the response. Check GetStatus(), including for null,
    // before delivering items.
    virtual void onPurchasedInStore3Success(int requestId, const AppPurchaseResponse& response) = 0;
    // Carries an error instead of a response, so there is no status and no delivery list to read
    // on this path.
    virtual void onPurchasedInStore3Failed(int requestId, const SRpcError& error) = 0;
};

class IAppProductApiPurchaseFromVelk3ResponseListener
{
public:
    virtual ~IAppProductApiPurchaseFromVelk3ResponseListener() = default;
    // As with store purchases, the response can hold a refusal, so the status decides whether
    // items are delivered.
    virtual void onPurchaseFromVelk3Success(int requestId, const AppPurchaseResponse& response) = 0;
    virtual void onPurchaseFromVelk3Failed(int requestId, const SRpcError& error) = 0;
};

using AppProductApiGetAllProductPackagesJsonResponseListener =
    Api::CFunctionResponseListener<IAppProductApiGetAllProductPackagesResponseListener>;
using AppProductApiPurchasedInStore3JsonResponseListener =
    Api::CFunctionResponseListener<IAppProductApiPurchasedInStore3ResponseListener>;
using AppProductApiPurchaseFromVelk3JsonResponseListener =
    Api::CFunctionResponseListener<IAppProductApiPurchaseFromVelk3ResponseListener>;
// These lines supply the listener type names that the class below uses, built from the two
// arguments. TrackStoreOpen, for example, gives IAppProductApiTrackStoreOpenResponseListener and
// AppProductApiTrackStoreOpenJsonResponseListener. A new tracking method needs its line here
// before the class, with the same spelling, or the declarations below do not compile.
ZV_MORVANE_NO_RESULT_METHOD(AppProductApi, TrackAppOfflineSoftCurrencyPurchase)
ZV_MORVANE_NO_RESULT_METHOD(AppProductApi, TrackStoreTransactionBegin2)
ZV_MORVANE_NO_RESULT_METHOD(AppProductApi, TrackStoreTransactionDone2)
ZV_MORVANE_NO_RESULT_METHOD(AppProductApi, TrackAppItemTransaction)
ZV_MORVANE_NO_RESULT_METHOD(AppProductApi, TrackStoreOpen)
ZV_MORVANE_NO_RESULT_METHOD(AppProductApi, TrackStoreClosed)
ZV_MORVANE_NO_RESULT_METHOD(AppProductApi, TrackExternalStoreError)
ZV_MORVANE_NO_RESULT_METHOD(AppProductApi, TrackExternalStorePurchaseCanceled)
ZV_MORVANE_NO_RESULT_METHOD(AppProductApi, TrackExternalStoreProductListVerificationError)
ZV_MORVANE_NO_RESULT_METHOD(AppProductApi, TrackExternalStoreDeferredPurchase)

class AppProductApi
{
public:
    // Explicit, so an SApiInitData passed where an AppProductApi is expected does not silently
    // create a second API object with its own listeners.
    explicit AppProductApi(const SApiInitData& init);
    ~AppProductApi();
    // Copying is deleted because the members are raw listener pointers: a copy would share them
    // with the original, and both objects would then act on the same listeners.
    AppProductApi(const AppProductApi&) = delete;
    AppProductApi& operator=(const AppProductApi&) = delete;

    // A caller that goes away while its calls are in flight: their answers, when they come, are
    // dropped instead of reaching it. Nothing changes when another caller has asked since.
    void ForgetListener(const IAppProductApiGetAllProductPackagesResponseListener* listener);
    // The pointer is const because it serves only to identify the caller. A class that implements
    // more than one of these interfaces must cast to the one it means, once per interface, since a
    // plain ForgetListener(this) is ambiguous. Overloads exist for the three calls with results
    // only, so a listener given to a tracking call cannot be withdrawn this way.
    void ForgetListener(const IAppProductApiPurchasedInStore3ResponseListener* listener);
    void ForgetListener(const IAppProductApiPurchaseFromVelk3ResponseListener* listener);

    // "AppProductApi.getAllProductPackages", priority 0 when tracked.
    int getAllProductPackages(const SRpcData& rpc,
                              IAppProductApiGetAllProductPackagesResponseListener& listener);
    // Here the priority comes before the listener, and the listener is a pointer. The shorter form
    // takes a reference, so its caller has to have a listener object.
    int getAllProductPackages(const SRpcData& rpc, ITrackingLog::EPriority priority,
                              IAppProductApiGetAllProductPackagesResponseListener* listener);
    // "AppProductApi.purchasedInStore3", priority 0 when tracked.
    int purchasedInStore3(const SRpcData& rpc, int productPackageTypeId,
                          const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
                          const char* velkTransactionId, const char* externalStoreTransactionId,
                          const char* placement, const char* installId, bool isTestTransaction,
                          IAppProductApiPurchasedInStore3ResponseListener* listener);
    // Four of the strings stand in a row: both transaction ids, then placement and installId.
    // Swapping them still compiles, and purchaseFromVelk3 uses another order.
    int purchasedInStore3(const SRpcData& rpc, int productPackageTypeId,
                          const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
                          const char* velkTransactionId, const char* externalStoreTransactionId,
                          const char* placement, const char* installId, bool isTestTransaction,
                          ITrackingLog::EPriority priority,
                          IAppProductApiPurchasedInStore3ResponseListener* listener);
    // "AppProductApi.purchaseFromVelk3", priority 0 when tracked.
    int purchaseFromVelk3(const SRpcData& rpc, int productPackageTypeId, const char* currency,
                          const char* placement, long long receiverCoreUserId, const char* installId,
                          const char* velkTransactionId,
                          IAppProductApiPurchaseFromVelk3ResponseListener* listener);
    // Here placement comes before the receiver's id, and installId before velkTransactionId, the
    // reverse of the order in purchasedInStore3. Do not copy an argument list from one purchase
    // call to the other.
    int purchaseFromVelk3(const SRpcData& rpc, int productPackageTypeId, const char* currency,
                          const char* placement, long long receiverCoreUserId, const char* installId,
                          const char* velkTransactionId, ITrackingLog::EPriority priority,
                          IAppProductApiPurchaseFromVelk3ResponseListener* listener);
    // "AppProductApi.trackAppOfflineSoftCurrencyPurchase", priority 1 when tracked.
    int trackAppOfflineSoftCurrencyPurchase(const SRpcData& rpc, int signInSource, long long coreUserId,
                                            const char* installId, long long timeSeconds,
                                            int productPackageTypeId, int transactionType,
                                            int transcationSubType, const char* placement,
                                            long long priceInSoftCurrency);
    // The caller passes the user, install and time explicitly, as in the other tracking calls, so
    // an event can be reported with the time it happened. The sub type is an int here but long
    // long in the transaction events below.
    int trackAppOfflineSoftCurrencyPurchase(
        const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
        long long timeSeconds, int productPackageTypeId, int transactionType, int transcationSubType,
        const char* placement, long long priceInSoftCurrency, ITrackingLog::EPriority priority,
        IAppProductApiTrackAppOfflineSoftCurrencyPurchaseResponseListener* listener);
    // "AppProductApi.trackStoreTransactionBegin2", priority 2 when tracked.
    int trackStoreTransactionBegin2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                    int transactionType, long long transactionSubType,
                                    const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
                                    long long timeSeconds, const char* transactionId, const char* installId,
                                    bool isTestTransaction);
    // Takes the same parameters as trackStoreTransactionDone2 apart from the listener type.
    // Without a listener the compiler cannot notice that the begin and done calls were mixed up.
    int trackStoreTransactionBegin2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                    int transactionType, long long transactionSubType,
                                    const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
                                    long long timeSeconds, const char* transactionId, const char* installId,
                                    bool isTestTransaction, ITrackingLog::EPriority priority,
                                    IAppProductApiTrackStoreTransactionBegin2ResponseListener* listener);
    // "AppProductApi.trackStoreTransactionDone2", priority 2 when tracked.
    int trackStoreTransactionDone2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                   int transactionType, long long transactionSubType,
                                   const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
                                   long long timeSeconds, const char* transactionId, const char* installId,
                                   bool isTestTransaction);
    // For the done event to be matched with its begin event, pass the same transactionId to both.
    int trackStoreTransactionDone2(const SRpcData& rpc, int signInSource, long long coreUserId,
                                   int transactionType, long long transactionSubType,
                                   const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
                                   long long timeSeconds, const char* transactionId, const char* installId,
                                   bool isTestTransaction, ITrackingLog::EPriority priority,
                                   IAppProductApiTrackStoreTransactionDone2ResponseListener* listener);
    // "AppProductApi.trackAppItemTransaction", priority 1 when tracked.
    int trackAppItemTransaction(const SRpcData& rpc, int signInSource, long long coreUserId,
                                const char* installId, long long timeSeconds, long long itemType,
                                int transactionType, long long transactionSubType, long long amount,
                                const char* details, const char* txnRef);
    // The item type, sub type and amount are long long with an int transaction type among them.
    // Integers convert silently, so a wrong order compiles.
    int trackAppItemTransaction(const SRpcData& rpc, int signInSource, long long coreUserId,
                                const char* installId, long long timeSeconds, long long itemType,
                                int transactionType, long long transactionSubType, long long amount,
                                const char* details, const char* txnRef, ITrackingLog::EPriority priority,
                                IAppProductApiTrackAppItemTransactionResponseListener* listener);
    // "AppProductApi.trackStoreOpen", priority 1 when tracked.
    int trackStoreOpen(const SRpcData& rpc, int signInSource, long long coreUserId, long long timeSeconds,
                       const char* velkTransactionId, const char* installId, int guiId, int guiElementId);
    // Takes both guiId and guiElementId, while trackStoreClosed takes only guiElementId. When
    // adapting a call for the closed event, drop the first of the two ints.
    int trackStoreOpen(const SRpcData& rpc, int signInSource, long long coreUserId, long long timeSeconds,
                       const char* velkTransactionId, const char* installId, int guiId, int guiElementId,
                       ITrackingLog::EPriority priority,
                       IAppProductApiTrackStoreOpenResponseListener* listener);
    // "AppProductApi.trackStoreClosed", priority 1 when tracked.
    int trackStoreClosed(const SRpcData& rpc, int signInSource, long long coreUserId, long long timeSeconds,
                         const char* velkTransactionId, const char* installId, int guiElementId);
    int trackStoreClosed(const SRpcData& rpc, int signInSource, long long coreUserId, long long timeSeconds,
                         const char* velkTransactionId, const char* installId, int guiElementId,
                         ITrackingLog::EPriority priority,
                         IAppProductApiTrackStoreClosedResponseListener* listener);
    // "AppProductApi.trackExternalStoreError", priority 1 when tracked.
    int trackExternalStoreError(const SRpcData& rpc, int signInSource, long long coreUserId,
                                long long timeSeconds, const char* velkTransactionId, const char* installId,
                                int errorCode, const char* errorMessage);
    // The parameters equal those of trackExternalStoreProductListVerificationError except for the
    // listener type, so only the method name separates the two kinds of error.
    int trackExternalStoreError(const SRpcData& rpc, int signInSource, long long coreUserId,
                                long long timeSeconds, const char* velkTransactionId, const char* installId,
                                int errorCode, const char* errorMessage, ITrackingLog::EPriority priority,
                                IAppProductApiTrackExternalStoreErrorResponseListener* listener);
    // "AppProductApi.trackExternalStorePurchaseCanceled", priority 1 when tracked.
    int trackExternalStorePurchaseCanceled(const SRpcData& rpc, int signInSource, long long coreUserId,
                                           long long timeSeconds, const char* velkTransactionId,
                                           const char* installId);
    int trackExternalStorePurchaseCanceled(
        const SRpcData& rpc, int signInSource, long long coreUserId, long long timeSeconds,
        const char* velkTransactionId, const char* installId, ITrackingLog::EPriority priority,
        IAppProductApiTrackExternalStorePurchaseCanceledResponseListener* listener);
    // "AppProductApi.trackExternalStoreProductListVerificationError", priority 1 when tracked.
    int trackExternalStoreProductListVerificationError(const SRpcData& rpc, int signInSource,
                                                       long long coreUserId, long long timeSeconds,
                                                       const char* velkTransactionId, const char* installId,
                                                       int errorCode, const char* errorMessage);
    int trackExternalStoreProductListVerificationError(
        const SRpcData& rpc, int signInSource, long long coreUserId, long long timeSeconds,
        const char* velkTransactionId, const char* installId, int errorCode, const char* errorMessage,
        ITrackingLog::EPriority priority,
        IAppProductApiTrackExternalStoreProductListVerificationErrorResponseListener* listener);
    // "AppProductApi.trackExternalStoreDeferredPurchase", priority 1 when tracked.
    int trackExternalStoreDeferredPurchase(const SRpcData& rpc, int signInSource, long long coreUserId,
                                           long long timeSeconds, const char* installId,
                                           const char* velkTransactionId, const char* externalTransactionId);
    // installId comes before velkTransactionId here, while the store open, closed, error and
    // canceled events take them the other way round. Both are const char*, so a swap goes
    // unnoticed by the compiler.
    int trackExternalStoreDeferredPurchase(
        const SRpcData& rpc, int signInSource, long long coreUserId, long long timeSeconds,
        const char* installId, const char* velkTransactionId, const char* externalTransactionId,
        ITrackingLog::EPriority priority,
        IAppProductApiTrackExternalStoreDeferredPurchaseResponseListener* listener);

private:
    // Held by value and declared first, so it is constructed before the listener pointers and
    // destroyed after them. Keep it first if a later member comes to need it during construction.
    SApiInitData mInit;
    // None of the listener pointers from here on has a default initialiser, so the constructor
    // must give each one a value. A new remote method needs its own pointer here, of its own
    // listener type, and a matching value there.
    AppProductApiGetAllProductPackagesJsonResponseListener* mGetAllProductPackagesListener;
    AppProductApiPurchasedInStore3JsonResponseListener* mPurchasedInStore3Listener;
    AppProductApiPurchaseFromVelk3JsonResponseListener* mPurchaseFromVelk3Listener;
    AppProductApiTrackAppOfflineSoftCurrencyPurchaseJsonResponseListener*
        mTrackAppOfflineSoftCurrencyPurchaseListener;
    AppProductApiTrackStoreTransactionBegin2JsonResponseListener* mTrackStoreTransactionBegin2Listener;
    AppProductApiTrackStoreTransactionDone2JsonResponseListener* mTrackStoreTransactionDone2Listener;
    AppProductApiTrackAppItemTransactionJsonResponseListener* mTrackAppItemTransactionListener;
    AppProductApiTrackStoreOpenJsonResponseListener* mTrackStoreOpenListener;
    AppProductApiTrackStoreClosedJsonResponseListener* mTrackStoreClosedListener;
    AppProductApiTrackExternalStoreErrorJsonResponseListener* mTrackExternalStoreErrorListener;
    AppProductApiTrackExternalStorePurchaseCanceledJsonResponseListener*
        mTrackExternalStorePurchaseCanceledListener;
    AppProductApiTrackExternalStoreProductListVerificationErrorJsonResponseListener*
        mTrackExternalStoreProductListVerificationErrorListener;
    // Being raw, these pointers do not release what they point to when the API object goes away;
    // any such release has to be written out in the destructor.
    AppProductApiTrackExternalStoreDeferredPurchaseJsonResponseListener*
        mTrackExternalStoreDeferredPurchaseListener;
};
} // namespace Morvane
