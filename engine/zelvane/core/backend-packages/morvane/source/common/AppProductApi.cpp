#include "morvane/AppProductApi.h"

namespace Morvane
{
namespace
{
void ReadPrices(const Json::CJsonNode* object, long long& hard, long long& soft, long long& listHard,
                long long& listSoft)
{
    Api::ReadMember(object, "hardCurrencyPrice", hard);
    Api::ReadMember(object, "softCurrencyPrice", soft);
    Api::ReadMember(object, "listHardCurrencyPrice", listHard);
    Api::ReadMember(object, "listSoftCurrencyPrice", listSoft);
}

template <typename T> void ReadList(const Json::CJsonNode* array, CVector<T>& out)
{
    out.Clear();
    if (array == nullptr || array->GetType() != Json::CJsonNode::TYPE_ARRAY)
        return;
    for (const Json::CJsonNode* element : array->GetArrayElements())
    {
        T item;
        item.FromJsonObject(element);
        out.PushBack(item);
    }
}
} // namespace

void AppDisplayProduct::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppDisplayProduct();
    Api::ReadMember(object, "itemTypeId", mItemTypeId);
    ReadPrices(object, mHardCurrencyPrice, mSoftCurrencyPrice, mListHardCurrencyPrice,
               mListSoftCurrencyPrice);
}

void AppDisplayProductPackage::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppDisplayProductPackage();
    Api::ReadMember(object, "productPackageTypeId", mProductPackageTypeId);
    ReadPrices(object, mHardCurrencyPrice, mSoftCurrencyPrice, mListHardCurrencyPrice,
               mListSoftCurrencyPrice);
    ReadList(object != nullptr ? object->GetObjectValue("displayProducts") : nullptr, mDisplayProducts);
}

void AppPurchaseResponse::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppPurchaseResponse();
    Api::ReadMember(object, "productPackageTypeId", mProductPackageTypeId);
    const Json::CJsonNode* items =
        object != nullptr ? object->GetObjectValue("itemTypeIdToDeliver") : nullptr;
    if (items != nullptr && items->GetType() == Json::CJsonNode::TYPE_ARRAY)
    {
        for (const Json::CJsonNode* item : items->GetArrayElements())
            mItemTypeIdToDeliver.PushBack(item != nullptr ? item->GetInteger() : 0);
    }
    Api::ReadTextMember(object, "status", mStatus);
    Api::ReadTextMember(object, "message", mMessage);
}

ExternalStoreReceiptPayloadDTO::ExternalStoreReceiptPayloadDTO(const char* receiptData,
                                                               const char* amazonUserId,
                                                               const char* productId,
                                                               const char* googleReceiptSignature,
                                                               long long cents, const char* currency)
    : mReceiptData(receiptData), mAmazonUserId(amazonUserId), mProductId(productId),
      mGoogleReceiptSignature(googleReceiptSignature), mCents(cents), mCurrency(currency)
{
}

void ExternalStoreReceiptPayloadDTO::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("receiptData", Api::Text(mReceiptData.mText));
    object.AddObjectValue("amazonUserId", Api::Text(mAmazonUserId.mText));
    object.AddObjectValue("productId", Api::Text(mProductId.mText));
    object.AddObjectValue("googleReceiptSignature", Api::Text(mGoogleReceiptSignature.mText));
    object.AddObjectValue("cents", mCents);
    object.AddObjectValue("currency", Api::Text(mCurrency.mText));
}

AppProductApi::AppProductApi(const SApiInitData& init)
    : mInit(init),
      mGetAllProductPackagesListener(new AppProductApiGetAllProductPackagesJsonResponseListener(
          [](IAppProductApiGetAllProductPackagesResponseListener& l, int id, const Json::CJsonNode& result)
          {
              CVector<AppDisplayProductPackage> packages;
              ReadList(&result, packages);
              l.onGetAllProductPackagesSuccess(id, packages);
          },
          [](IAppProductApiGetAllProductPackagesResponseListener& l, int id, const SRpcError& error)
          { l.onGetAllProductPackagesFailed(id, error); })),
      mPurchasedInStore3Listener(new AppProductApiPurchasedInStore3JsonResponseListener(
          [](IAppProductApiPurchasedInStore3ResponseListener& l, int id, const Json::CJsonNode& result)
          {
              AppPurchaseResponse response;
              response.FromJsonObject(&result);
              l.onPurchasedInStore3Success(id, response);
          },
          [](IAppProductApiPurchasedInStore3ResponseListener& l, int id, const SRpcError& error)
          { l.onPurchasedInStore3Failed(id, error); })),
      mPurchaseFromVelk3Listener(new AppProductApiPurchaseFromVelk3JsonResponseListener(
          [](IAppProductApiPurchaseFromVelk3ResponseListener& l, int id, const Json::CJsonNode& result)
          {
              AppPurchaseResponse response;
              response.FromJsonObject(&result);
              l.onPurchaseFromVelk3Success(id, response);
          },
          [](IAppProductApiPurchaseFromVelk3ResponseListener& l, int id, const SRpcError& error)
          { l.onPurchaseFromVelk3Failed(id, error); })),
      mTrackAppOfflineSoftCurrencyPurchaseListener(
          new AppProductApiTrackAppOfflineSoftCurrencyPurchaseJsonResponseListener()),
      mTrackStoreTransactionBegin2Listener(
          new AppProductApiTrackStoreTransactionBegin2JsonResponseListener()),
      mTrackStoreTransactionDone2Listener(new AppProductApiTrackStoreTransactionDone2JsonResponseListener()),
      mTrackAppItemTransactionListener(new AppProductApiTrackAppItemTransactionJsonResponseListener()),
      mTrackStoreOpenListener(new AppProductApiTrackStoreOpenJsonResponseListener()),
      mTrackStoreClosedListener(new AppProductApiTrackStoreClosedJsonResponseListener()),
      mTrackExternalStoreErrorListener(new AppProductApiTrackExternalStoreErrorJsonResponseListener()),
      mTrackExternalStorePurchaseCanceledListener(
          new AppProductApiTrackExternalStorePurchaseCanceledJsonResponseListener()),
      mTrackExternalStoreProductListVerificationErrorListener(
          new AppProductApiTrackExternalStoreProductListVerificationErrorJsonResponseListener()),
      mTrackExternalStoreDeferredPurchaseListener(
          new AppProductApiTrackExternalStoreDeferredPurchaseJsonResponseListener())
{
}

AppProductApi::~AppProductApi()
{
    Api::Forget(mInit, mGetAllProductPackagesListener);
    Api::Forget(mInit, mPurchasedInStore3Listener);
    Api::Forget(mInit, mPurchaseFromVelk3Listener);
    Api::Forget(mInit, mTrackAppOfflineSoftCurrencyPurchaseListener);
    Api::Forget(mInit, mTrackStoreTransactionBegin2Listener);
    Api::Forget(mInit, mTrackStoreTransactionDone2Listener);
    Api::Forget(mInit, mTrackAppItemTransactionListener);
    Api::Forget(mInit, mTrackStoreOpenListener);
    Api::Forget(mInit, mTrackStoreClosedListener);
    Api::Forget(mInit, mTrackExternalStoreErrorListener);
    Api::Forget(mInit, mTrackExternalStorePurchaseCanceledListener);
    Api::Forget(mInit, mTrackExternalStoreProductListVerificationErrorListener);
    Api::Forget(mInit, mTrackExternalStoreDeferredPurchaseListener);
}

void AppProductApi::ForgetListener(const IAppProductApiGetAllProductPackagesResponseListener* listener)
{
    mGetAllProductPackagesListener->ForgetListener(listener);
}

void AppProductApi::ForgetListener(const IAppProductApiPurchasedInStore3ResponseListener* listener)
{
    mPurchasedInStore3Listener->ForgetListener(listener);
}

void AppProductApi::ForgetListener(const IAppProductApiPurchaseFromVelk3ResponseListener* listener)
{
    mPurchaseFromVelk3Listener->ForgetListener(listener);
}

int AppProductApi::getAllProductPackages(const SRpcData& rpc,
                                         IAppProductApiGetAllProductPackagesResponseListener& listener)
{
    return getAllProductPackages(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppProductApi::getAllProductPackages(const SRpcData& rpc, ITrackingLog::EPriority priority,
                                         IAppProductApiGetAllProductPackagesResponseListener* listener)
{
    if (listener != nullptr)
        mGetAllProductPackagesListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.getAllProductPackages", nullptr, priority,
                     listener != nullptr ? mGetAllProductPackagesListener : nullptr);
}

int AppProductApi::purchasedInStore3(const SRpcData& rpc, int productPackageTypeId,
                                     const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
                                     const char* velkTransactionId, const char* externalStoreTransactionId,
                                     const char* placement, const char* installId, bool isTestTransaction,
                                     IAppProductApiPurchasedInStore3ResponseListener* listener)
{
    return purchasedInStore3(rpc, productPackageTypeId, externalStoreReceiptPayloadDTO, velkTransactionId,
                             externalStoreTransactionId, placement, installId, isTestTransaction,
                             ITrackingLog::EPriority_0, listener);
}

int AppProductApi::purchasedInStore3(const SRpcData& rpc, int productPackageTypeId,
                                     const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
                                     const char* velkTransactionId, const char* externalStoreTransactionId,
                                     const char* placement, const char* installId, bool isTestTransaction,
                                     ITrackingLog::EPriority priority,
                                     IAppProductApiPurchasedInStore3ResponseListener* listener)
{
    static const char* const kNames[] = {"productPackageTypeId",
                                         "externalStoreReceiptPayloadDTO",
                                         "velkTransactionId",
                                         "externalStoreTransactionId",
                                         "placement",
                                         "installId",
                                         "isTestTransaction"};
    if (listener != nullptr)
        mPurchasedInStore3Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.purchasedInStore3", kNames, priority,
                     listener != nullptr ? mPurchasedInStore3Listener : nullptr, productPackageTypeId,
                     externalStoreReceiptPayloadDTO, velkTransactionId, externalStoreTransactionId, placement,
                     installId, isTestTransaction);
}

int AppProductApi::purchaseFromVelk3(const SRpcData& rpc, int productPackageTypeId, const char* currency,
                                     const char* placement, long long receiverCoreUserId,
                                     const char* installId, const char* velkTransactionId,
                                     IAppProductApiPurchaseFromVelk3ResponseListener* listener)
{
    return purchaseFromVelk3(rpc, productPackageTypeId, currency, placement, receiverCoreUserId, installId,
                             velkTransactionId, ITrackingLog::EPriority_0, listener);
}

int AppProductApi::purchaseFromVelk3(const SRpcData& rpc, int productPackageTypeId, const char* currency,
                                     const char* placement, long long receiverCoreUserId,
                                     const char* installId, const char* velkTransactionId,
                                     ITrackingLog::EPriority priority,
                                     IAppProductApiPurchaseFromVelk3ResponseListener* listener)
{
    static const char* const kNames[] = {"productPackageTypeId", "currency",  "placement",
                                         "receiverCoreUserId",   "installId", "velkTransactionId"};
    if (listener != nullptr)
        mPurchaseFromVelk3Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.purchaseFromVelk3", kNames, priority,
                     listener != nullptr ? mPurchaseFromVelk3Listener : nullptr, productPackageTypeId,
                     currency, placement, receiverCoreUserId, installId, velkTransactionId);
}

int AppProductApi::trackAppOfflineSoftCurrencyPurchase(const SRpcData& rpc, int signInSource,
                                                       long long coreUserId, const char* installId,
                                                       long long timeSeconds, int productPackageTypeId,
                                                       int transactionType, int transcationSubType,
                                                       const char* placement, long long priceInSoftCurrency)
{
    return trackAppOfflineSoftCurrencyPurchase(
        rpc, signInSource, coreUserId, installId, timeSeconds, productPackageTypeId, transactionType,
        transcationSubType, placement, priceInSoftCurrency, ITrackingLog::EPriority_1, nullptr);
}

int AppProductApi::trackAppOfflineSoftCurrencyPurchase(
    const SRpcData& rpc, int signInSource, long long coreUserId, const char* installId, long long timeSeconds,
    int productPackageTypeId, int transactionType, int transcationSubType, const char* placement,
    long long priceInSoftCurrency, ITrackingLog::EPriority priority,
    IAppProductApiTrackAppOfflineSoftCurrencyPurchaseResponseListener* listener)
{
    static const char* const kNames[] = {
        "signInSource",    "coreUserId",         "installId", "timeSeconds",        "productPackageTypeId",
        "transactionType", "transcationSubType", "placement", "priceInSoftCurrency"};
    if (listener != nullptr)
        mTrackAppOfflineSoftCurrencyPurchaseListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.trackAppOfflineSoftCurrencyPurchase", kNames, priority,
                     listener != nullptr ? mTrackAppOfflineSoftCurrencyPurchaseListener : nullptr,
                     signInSource, coreUserId, installId, timeSeconds, productPackageTypeId, transactionType,
                     transcationSubType, placement, priceInSoftCurrency);
}

int AppProductApi::trackStoreTransactionBegin2(
    const SRpcData& rpc, int signInSource, long long coreUserId, int transactionType,
    long long transactionSubType, const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
    long long timeSeconds, const char* transactionId, const char* installId, bool isTestTransaction)
{
    return trackStoreTransactionBegin2(rpc, signInSource, coreUserId, transactionType, transactionSubType,
                                       externalStoreReceiptPayloadDTO, timeSeconds, transactionId, installId,
                                       isTestTransaction, ITrackingLog::EPriority_2, nullptr);
}

int AppProductApi::trackStoreTransactionBegin2(
    const SRpcData& rpc, int signInSource, long long coreUserId, int transactionType,
    long long transactionSubType, const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
    long long timeSeconds, const char* transactionId, const char* installId, bool isTestTransaction,
    ITrackingLog::EPriority priority, IAppProductApiTrackStoreTransactionBegin2ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource",
                                         "coreUserId",
                                         "transactionType",
                                         "transactionSubType",
                                         "externalStoreReceiptPayloadDTO",
                                         "timeSeconds",
                                         "transactionId",
                                         "installId",
                                         "isTestTransaction"};
    if (listener != nullptr)
        mTrackStoreTransactionBegin2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.trackStoreTransactionBegin2", kNames, priority,
                     listener != nullptr ? mTrackStoreTransactionBegin2Listener : nullptr, signInSource,
                     coreUserId, transactionType, transactionSubType, externalStoreReceiptPayloadDTO,
                     timeSeconds, transactionId, installId, isTestTransaction);
}

int AppProductApi::trackStoreTransactionDone2(
    const SRpcData& rpc, int signInSource, long long coreUserId, int transactionType,
    long long transactionSubType, const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
    long long timeSeconds, const char* transactionId, const char* installId, bool isTestTransaction)
{
    return trackStoreTransactionDone2(rpc, signInSource, coreUserId, transactionType, transactionSubType,
                                      externalStoreReceiptPayloadDTO, timeSeconds, transactionId, installId,
                                      isTestTransaction, ITrackingLog::EPriority_2, nullptr);
}

int AppProductApi::trackStoreTransactionDone2(
    const SRpcData& rpc, int signInSource, long long coreUserId, int transactionType,
    long long transactionSubType, const ExternalStoreReceiptPayloadDTO& externalStoreReceiptPayloadDTO,
    long long timeSeconds, const char* transactionId, const char* installId, bool isTestTransaction,
    ITrackingLog::EPriority priority, IAppProductApiTrackStoreTransactionDone2ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource",
                                         "coreUserId",
                                         "transactionType",
                                         "transactionSubType",
                                         "externalStoreReceiptPayloadDTO",
                                         "timeSeconds",
                                         "transactionId",
                                         "installId",
                                         "isTestTransaction"};
    if (listener != nullptr)
        mTrackStoreTransactionDone2Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.trackStoreTransactionDone2", kNames, priority,
                     listener != nullptr ? mTrackStoreTransactionDone2Listener : nullptr, signInSource,
                     coreUserId, transactionType, transactionSubType, externalStoreReceiptPayloadDTO,
                     timeSeconds, transactionId, installId, isTestTransaction);
}

int AppProductApi::trackAppItemTransaction(const SRpcData& rpc, int signInSource, long long coreUserId,
                                           const char* installId, long long timeSeconds, long long itemType,
                                           int transactionType, long long transactionSubType,
                                           long long amount, const char* details, const char* txnRef)
{
    return trackAppItemTransaction(rpc, signInSource, coreUserId, installId, timeSeconds, itemType,
                                   transactionType, transactionSubType, amount, details, txnRef,
                                   ITrackingLog::EPriority_1, nullptr);
}

int AppProductApi::trackAppItemTransaction(const SRpcData& rpc, int signInSource, long long coreUserId,
                                           const char* installId, long long timeSeconds, long long itemType,
                                           int transactionType, long long transactionSubType,
                                           long long amount, const char* details, const char* txnRef,
                                           ITrackingLog::EPriority priority,
                                           IAppProductApiTrackAppItemTransactionResponseListener* listener)
{
    static const char* const kNames[] = {
        "signInSource",    "coreUserId",         "installId", "timeSeconds", "itemType",
        "transactionType", "transactionSubType", "amount",    "details",     "txnRef"};
    if (listener != nullptr)
        mTrackAppItemTransactionListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.trackAppItemTransaction", kNames, priority,
                     listener != nullptr ? mTrackAppItemTransactionListener : nullptr, signInSource,
                     coreUserId, installId, timeSeconds, itemType, transactionType, transactionSubType,
                     amount, details, txnRef);
}

int AppProductApi::trackStoreOpen(const SRpcData& rpc, int signInSource, long long coreUserId,
                                  long long timeSeconds, const char* velkTransactionId, const char* installId,
                                  int guiId, int guiElementId)
{
    return trackStoreOpen(rpc, signInSource, coreUserId, timeSeconds, velkTransactionId, installId, guiId,
                          guiElementId, ITrackingLog::EPriority_1, nullptr);
}

int AppProductApi::trackStoreOpen(const SRpcData& rpc, int signInSource, long long coreUserId,
                                  long long timeSeconds, const char* velkTransactionId, const char* installId,
                                  int guiId, int guiElementId, ITrackingLog::EPriority priority,
                                  IAppProductApiTrackStoreOpenResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "timeSeconds", "velkTransactionId",
                                         "installId",    "guiId",      "guiElementId"};
    if (listener != nullptr)
        mTrackStoreOpenListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.trackStoreOpen", kNames, priority,
                     listener != nullptr ? mTrackStoreOpenListener : nullptr, signInSource, coreUserId,
                     timeSeconds, velkTransactionId, installId, guiId, guiElementId);
}

int AppProductApi::trackStoreClosed(const SRpcData& rpc, int signInSource, long long coreUserId,
                                    long long timeSeconds, const char* velkTransactionId,
                                    const char* installId, int guiElementId)
{
    return trackStoreClosed(rpc, signInSource, coreUserId, timeSeconds, velkTransactionId, installId,
                            guiElementId, ITrackingLog::EPriority_1, nullptr);
}

int AppProductApi::trackStoreClosed(const SRpcData& rpc, int signInSource, long long coreUserId,
                                    long long timeSeconds, const char* velkTransactionId,
                                    const char* installId, int guiElementId, ITrackingLog::EPriority priority,
                                    IAppProductApiTrackStoreClosedResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource",      "coreUserId", "timeSeconds",
                                         "velkTransactionId", "installId",  "guiElementId"};
    if (listener != nullptr)
        mTrackStoreClosedListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.trackStoreClosed", kNames, priority,
                     listener != nullptr ? mTrackStoreClosedListener : nullptr, signInSource, coreUserId,
                     timeSeconds, velkTransactionId, installId, guiElementId);
}

int AppProductApi::trackExternalStoreError(const SRpcData& rpc, int signInSource, long long coreUserId,
                                           long long timeSeconds, const char* velkTransactionId,
                                           const char* installId, int errorCode, const char* errorMessage)
{
    return trackExternalStoreError(rpc, signInSource, coreUserId, timeSeconds, velkTransactionId, installId,
                                   errorCode, errorMessage, ITrackingLog::EPriority_1, nullptr);
}

int AppProductApi::trackExternalStoreError(const SRpcData& rpc, int signInSource, long long coreUserId,
                                           long long timeSeconds, const char* velkTransactionId,
                                           const char* installId, int errorCode, const char* errorMessage,
                                           ITrackingLog::EPriority priority,
                                           IAppProductApiTrackExternalStoreErrorResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "timeSeconds", "velkTransactionId",
                                         "installId",    "errorCode",  "errorMessage"};
    if (listener != nullptr)
        mTrackExternalStoreErrorListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.trackExternalStoreError", kNames, priority,
                     listener != nullptr ? mTrackExternalStoreErrorListener : nullptr, signInSource,
                     coreUserId, timeSeconds, velkTransactionId, installId, errorCode, errorMessage);
}

int AppProductApi::trackExternalStorePurchaseCanceled(const SRpcData& rpc, int signInSource,
                                                      long long coreUserId, long long timeSeconds,
                                                      const char* velkTransactionId, const char* installId)
{
    return trackExternalStorePurchaseCanceled(rpc, signInSource, coreUserId, timeSeconds, velkTransactionId,
                                              installId, ITrackingLog::EPriority_1, nullptr);
}

int AppProductApi::trackExternalStorePurchaseCanceled(
    const SRpcData& rpc, int signInSource, long long coreUserId, long long timeSeconds,
    const char* velkTransactionId, const char* installId, ITrackingLog::EPriority priority,
    IAppProductApiTrackExternalStorePurchaseCanceledResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "timeSeconds", "velkTransactionId",
                                         "installId"};
    if (listener != nullptr)
        mTrackExternalStorePurchaseCanceledListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.trackExternalStorePurchaseCanceled", kNames, priority,
                     listener != nullptr ? mTrackExternalStorePurchaseCanceledListener : nullptr,
                     signInSource, coreUserId, timeSeconds, velkTransactionId, installId);
}

int AppProductApi::trackExternalStoreProductListVerificationError(const SRpcData& rpc, int signInSource,
                                                                  long long coreUserId, long long timeSeconds,
                                                                  const char* velkTransactionId,
                                                                  const char* installId, int errorCode,
                                                                  const char* errorMessage)
{
    return trackExternalStoreProductListVerificationError(rpc, signInSource, coreUserId, timeSeconds,
                                                          velkTransactionId, installId, errorCode,
                                                          errorMessage, ITrackingLog::EPriority_1, nullptr);
}

int AppProductApi::trackExternalStoreProductListVerificationError(
    const SRpcData& rpc, int signInSource, long long coreUserId, long long timeSeconds,
    const char* velkTransactionId, const char* installId, int errorCode, const char* errorMessage,
    ITrackingLog::EPriority priority,
    IAppProductApiTrackExternalStoreProductListVerificationErrorResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId", "timeSeconds", "velkTransactionId",
                                         "installId",    "errorCode",  "errorMessage"};
    if (listener != nullptr)
        mTrackExternalStoreProductListVerificationErrorListener->SetListener(listener);
    return Api::Call(
        mInit, rpc, "AppProductApi.trackExternalStoreProductListVerificationError", kNames, priority,
        listener != nullptr ? mTrackExternalStoreProductListVerificationErrorListener : nullptr, signInSource,
        coreUserId, timeSeconds, velkTransactionId, installId, errorCode, errorMessage);
}

int AppProductApi::trackExternalStoreDeferredPurchase(const SRpcData& rpc, int signInSource,
                                                      long long coreUserId, long long timeSeconds,
                                                      const char* installId, const char* velkTransactionId,
                                                      const char* externalTransactionId)
{
    return trackExternalStoreDeferredPurchase(rpc, signInSource, coreUserId, timeSeconds, installId,
                                              velkTransactionId, externalTransactionId,
                                              ITrackingLog::EPriority_1, nullptr);
}

int AppProductApi::trackExternalStoreDeferredPurchase(
    const SRpcData& rpc, int signInSource, long long coreUserId, long long timeSeconds, const char* installId,
    const char* velkTransactionId, const char* externalTransactionId, ITrackingLog::EPriority priority,
    IAppProductApiTrackExternalStoreDeferredPurchaseResponseListener* listener)
{
    static const char* const kNames[] = {"signInSource", "coreUserId",        "timeSeconds",
                                         "installId",    "velkTransactionId", "externalTransactionId"};
    if (listener != nullptr)
        mTrackExternalStoreDeferredPurchaseListener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppProductApi.trackExternalStoreDeferredPurchase", kNames, priority,
                     listener != nullptr ? mTrackExternalStoreDeferredPurchaseListener : nullptr,
                     signInSource, coreUserId, timeSeconds, installId, velkTransactionId,
                     externalTransactionId);
}

} // namespace Morvane
