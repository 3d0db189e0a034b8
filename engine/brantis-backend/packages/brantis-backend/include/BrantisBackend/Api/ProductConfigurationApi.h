#pragma once

// The backend's product configuration: the store product ids and the gold packages the backend
// sells, priced in a currency. The store service asks for them only when it is told to take its
// product ids from the backend rather than from the game's own list.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/ResultResponseListener.h"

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

// "result": an array of texts (an element of another type gives an empty id), of product
// definitions (no call of the client asks for them) and of products.
ZV_MORVANE_RESULT_METHOD(ProductConfigurationApi, GetStoreProductBundleIds, CVector<CString>)
ZV_MORVANE_RESULT_METHOD(ProductConfigurationApi, GetProductDefinitions, CVector<ProductDefinitionDto>)
ZV_MORVANE_RESULT_METHOD(ProductConfigurationApi, GetProducts, CVector<ProductDto>)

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
