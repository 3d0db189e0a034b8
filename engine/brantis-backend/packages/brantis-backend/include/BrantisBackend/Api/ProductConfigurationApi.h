#pragma once

// The backend's product configuration: the store product ids and the gold packages the backend
// sells, priced in a currency. The store service asks for them only when it is told to take its
// product ids from the backend rather than from the game's own list.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/ApiCall.h"

namespace BrantisBackend
{
namespace Api
{
// One product of the backend's list. Every key is optional; a key of another type reads as absent.
class ProductDto
{
public:
    const char* GetBundleId() const { return mBundleId.mText != nullptr ? mBundleId.mText : ""; }
    int GetProductPackageType() const { return mProductPackageType; }
    int GetPaidGoldbars() const { return mPaidGoldbars; }
    int GetFreeGoldbars() const { return mFreeGoldbars; }
    const char* GetTags() const { return mTags.mText != nullptr ? mTags.mText : ""; }

    // "bundleId", "productPackageType", "paidGoldbars", "freeGoldbars", "tags".
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mBundleId;
    int mProductPackageType = 0;
    int mPaidGoldbars = 0;
    int mFreeGoldbars = 0;
    CString mTags;
};

class ProductDefinitionDto
{
public:
    const char* GetBundleId() const { return mBundleId.mText != nullptr ? mBundleId.mText : ""; }
    int GetProductPackageType() const { return mProductPackageType; }

    // "bundleId", "productPackageType".
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mBundleId;
    int mProductPackageType = 0;
};

class IProductConfigurationApiGetStoreProductBundleIdsResponseListener
{
public:
    virtual ~IProductConfigurationApiGetStoreProductBundleIdsResponseListener() = default;
    virtual void onGetStoreProductBundleIdsSuccess(int requestId, const CVector<CString>& bundleIds) = 0;
    virtual void onGetStoreProductBundleIdsFailed(int requestId, const Morvane::SRpcError& error) = 0;
};

class IProductConfigurationApiGetProductDefinitionsResponseListener
{
public:
    virtual ~IProductConfigurationApiGetProductDefinitionsResponseListener() = default;
    virtual void onGetProductDefinitionsSuccess(int requestId, const CVector<ProductDefinitionDto>& definitions) = 0;
    virtual void onGetProductDefinitionsFailed(int requestId, const Morvane::SRpcError& error) = 0;
};

class IProductConfigurationApiGetProductsResponseListener
{
public:
    virtual ~IProductConfigurationApiGetProductsResponseListener() = default;
    virtual void onGetProductsSuccess(int requestId, const CVector<ProductDto>& products) = 0;
    virtual void onGetProductsFailed(int requestId, const Morvane::SRpcError& error) = 0;
};

// "result": an array of texts; an element of another type gives an empty id.
class ProductConfigurationApiGetStoreProductBundleIdsJsonResponseListener
    : public Morvane::Api::CFunctionResponseListener<IProductConfigurationApiGetStoreProductBundleIdsResponseListener>
{
public:
    ProductConfigurationApiGetStoreProductBundleIdsJsonResponseListener();
};

// "result": an array of product definitions. No call of the client asks for them.
class ProductConfigurationApiGetProductDefinitionsJsonResponseListener
    : public Morvane::Api::CFunctionResponseListener<IProductConfigurationApiGetProductDefinitionsResponseListener>
{
public:
    ProductConfigurationApiGetProductDefinitionsJsonResponseListener();
};

// "result": an array of products.
class ProductConfigurationApiGetProductsJsonResponseListener
    : public Morvane::Api::CFunctionResponseListener<IProductConfigurationApiGetProductsResponseListener>
{
public:
    ProductConfigurationApiGetProductsJsonResponseListener();
};

class ProductConfigurationApi
{
public:
    explicit ProductConfigurationApi(const Morvane::SApiInitData& init);
    ~ProductConfigurationApi();
    ProductConfigurationApi(const ProductConfigurationApi&) = delete;
    ProductConfigurationApi& operator=(const ProductConfigurationApi&) = delete;

    // "ProductConfigurationApi.getStoreProductBundleIds", no parameters.
    int getStoreProductBundleIds(const Morvane::SRpcData& rpc,
                                 IProductConfigurationApiGetStoreProductBundleIdsResponseListener& listener);
    int getStoreProductBundleIds(const Morvane::SRpcData& rpc, Morvane::ITrackingLog::EPriority priority,
                                 IProductConfigurationApiGetStoreProductBundleIdsResponseListener* listener);
    // "ProductConfigurationApi.getProducts"(currency): the products priced in that currency.
    int getProducts(const Morvane::SRpcData& rpc, const char* currency,
                    IProductConfigurationApiGetProductsResponseListener& listener);
    int getProducts(const Morvane::SRpcData& rpc, const char* currency, Morvane::ITrackingLog::EPriority priority,
                    IProductConfigurationApiGetProductsResponseListener* listener);

private:
    Morvane::SApiInitData mInit;
    ProductConfigurationApiGetStoreProductBundleIdsJsonResponseListener* mGetStoreProductBundleIdsListener;
    ProductConfigurationApiGetProductDefinitionsJsonResponseListener* mGetProductDefinitionsListener;
    ProductConfigurationApiGetProductsJsonResponseListener* mGetProductsListener;
};
} // namespace Api
} // namespace BrantisBackend
