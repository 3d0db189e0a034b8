/*
 * Sends product configuration requests to the backend and fills the product objects from JSON
 * replies. Each request builds a message with an id from the shared generator and passes it on
 * together with a response listener owned by the API object and the caller's own listener. The
 * short overloads only add a default priority.
 */
#include "BrantisBackend/Api/ProductConfigurationApi.h"

#include "core/CJsonNode.h"

namespace BrantisBackend
{
namespace Api
{
using Morvane::ITrackingLog;
using Morvane::SRpcError;
namespace Call = Morvane::Api;

namespace
{
bool IsObject(const Json::CJsonNode* node)
{
    return node != nullptr && node->GetType() == Json::CJsonNode::TYPE_OBJECT;
}
} // namespace

// Starts from a fresh object, so reusing one never mixes old and new values. Null or anything but
// a JSON object leaves the defaults.
void ProductDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = ProductDto();
    if (!IsObject(object))
    {
        return;
    }
    Call::ReadMember(object, "bundleId", mBundleId);
    Call::ReadMember(object, "productPackageType", mProductPackageType);
    Call::ReadMember(object, "paidGoldbars", mPaidGoldbars);
    Call::ReadMember(object, "freeGoldbars", mFreeGoldbars);
    Call::ReadMember(object, "tags", mTags);
}

// Resets itself in the same way before reading, so a null node also wipes what was there.
void ProductDefinitionDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = ProductDefinitionDto();
    if (!IsObject(object))
    {
        return;
    }
    Call::ReadMember(object, "bundleId", mBundleId);
    Call::ReadMember(object, "productPackageType", mProductPackageType);
}

// One response listener per kind of call is created here and reused for all calls of that kind;
// the caller's listener is passed anew with each call.
ProductConfigurationApi::ProductConfigurationApi(const Morvane::SApiInitData& init)
    : mInit(init),
      mGetStoreProductBundleIdsListener(new ProductConfigurationApiGetStoreProductBundleIdsJsonResponseListener()),
      mGetProductDefinitionsListener(new ProductConfigurationApiGetProductDefinitionsJsonResponseListener()),
      mGetProductsListener(new ProductConfigurationApiGetProductsJsonResponseListener())
{
}

// The listeners are given to Forget together with the init data rather than deleted directly, and
// this must cover each one created in the constructor.
ProductConfigurationApi::~ProductConfigurationApi()
{
    Call::Forget(mInit, mGetStoreProductBundleIdsListener);
    Call::Forget(mInit, mGetProductDefinitionsListener);
    Call::Forget(mInit, mGetProductsListener);
}

// Taking a reference guarantees that the longer overload gets a listener that is not null.
int ProductConfigurationApi::getStoreProductBundleIds(
    const Morvane::SRpcData& rpc, IProductConfigurationApiGetStoreProductBundleIdsResponseListener& listener)
{
    return getStoreProductBundleIds(rpc, ITrackingLog::EPriority_0, &listener);
}

int ProductConfigurationApi::getStoreProductBundleIds(
    const Morvane::SRpcData& rpc, ITrackingLog::EPriority priority,
    IProductConfigurationApiGetStoreProductBundleIdsResponseListener* listener)
{
    Call::CMessage message("ProductConfigurationApi.getStoreProductBundleIds", *mInit.mIdGenerator);
    // The call has no parameters, hence no name table and a count of 0.
    return Call::SendWith(mInit, rpc, message, nullptr, 0, priority, mGetStoreProductBundleIdsListener, listener);
}

int ProductConfigurationApi::getProducts(const Morvane::SRpcData& rpc, const char* currency,
                                         IProductConfigurationApiGetProductsResponseListener& listener)
{
    return getProducts(rpc, currency, ITrackingLog::EPriority_0, &listener);
}

int ProductConfigurationApi::getProducts(const Morvane::SRpcData& rpc, const char* currency,
                                         ITrackingLog::EPriority priority,
                                         IProductConfigurationApiGetProductsResponseListener* listener)
{
    // The names, the AddParam calls and the count given to SendWith belong together: one name, one
    // value, 1. Another parameter means extending all three, in the same order.
    static const char* const kNames[] = {"currency"};
    Call::CMessage message("ProductConfigurationApi.getProducts", *mInit.mIdGenerator);
    Call::AddParam(message, currency);
    return Call::SendWith(mInit, rpc, message, kNames, 1, priority, mGetProductsListener, listener);
}
} // namespace Api
} // namespace BrantisBackend
