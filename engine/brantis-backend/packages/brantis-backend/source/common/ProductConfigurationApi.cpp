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
// The elements of an array "result", each read by read; anything but an array gives none.
template <typename T, typename F> CVector<T> ReadList(const Json::CJsonNode& result, F read)
{
    CVector<T> list;
    if (result.GetType() != Json::CJsonNode::TYPE_ARRAY)
    {
        return list;
    }
    const CVector<Json::CJsonNode*>& elements = result.GetArrayElements();
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        list.PushBack(read(elements[i]));
    }
    return list;
}

template <typename TDto> TDto ReadDto(const Json::CJsonNode* element)
{
    TDto dto;
    dto.FromJsonObject(element);
    return dto;
}

CString ReadBundleId(const Json::CJsonNode* element)
{
    CString id("");
    if (element != nullptr && element->GetType() == Json::CJsonNode::TYPE_STRING && element->GetString() != nullptr)
    {
        id = element->GetString();
    }
    return id;
}

bool IsObject(const Json::CJsonNode* node)
{
    return node != nullptr && node->GetType() == Json::CJsonNode::TYPE_OBJECT;
}
} // namespace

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

ProductConfigurationApiGetStoreProductBundleIdsJsonResponseListener::
    ProductConfigurationApiGetStoreProductBundleIdsJsonResponseListener()
    : CFunctionResponseListener(
          [](IProductConfigurationApiGetStoreProductBundleIdsResponseListener& listener, int id,
             const Json::CJsonNode& result)
          { listener.onGetStoreProductBundleIdsSuccess(id, ReadList<CString>(result, ReadBundleId)); },
          [](IProductConfigurationApiGetStoreProductBundleIdsResponseListener& listener, int id,
             const SRpcError& error) { listener.onGetStoreProductBundleIdsFailed(id, error); })
{
}

ProductConfigurationApiGetProductDefinitionsJsonResponseListener::
    ProductConfigurationApiGetProductDefinitionsJsonResponseListener()
    : CFunctionResponseListener(
          [](IProductConfigurationApiGetProductDefinitionsResponseListener& listener, int id,
             const Json::CJsonNode& result)
          {
              listener.onGetProductDefinitionsSuccess(
                  id, ReadList<ProductDefinitionDto>(result, ReadDto<ProductDefinitionDto>));
          },
          [](IProductConfigurationApiGetProductDefinitionsResponseListener& listener, int id, const SRpcError& error)
          { listener.onGetProductDefinitionsFailed(id, error); })
{
}

ProductConfigurationApiGetProductsJsonResponseListener::ProductConfigurationApiGetProductsJsonResponseListener()
    : CFunctionResponseListener(
          [](IProductConfigurationApiGetProductsResponseListener& listener, int id, const Json::CJsonNode& result)
          { listener.onGetProductsSuccess(id, ReadList<ProductDto>(result, ReadDto<ProductDto>)); },
          [](IProductConfigurationApiGetProductsResponseListener& listener, int id, const SRpcError& error)
          { listener.onGetProductsFailed(id, error); })
{
}

ProductConfigurationApi::ProductConfigurationApi(const Morvane::SApiInitData& init)
    : mInit(init),
      mGetStoreProductBundleIdsListener(new ProductConfigurationApiGetStoreProductBundleIdsJsonResponseListener()),
      mGetProductDefinitionsListener(new ProductConfigurationApiGetProductDefinitionsJsonResponseListener()),
      mGetProductsListener(new ProductConfigurationApiGetProductsJsonResponseListener())
{
}

ProductConfigurationApi::~ProductConfigurationApi()
{
    Call::Forget(mInit, mGetStoreProductBundleIdsListener);
    Call::Forget(mInit, mGetProductDefinitionsListener);
    Call::Forget(mInit, mGetProductsListener);
}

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
    static const char* const kNames[] = {"currency"};
    Call::CMessage message("ProductConfigurationApi.getProducts", *mInit.mIdGenerator);
    Call::AddParam(message, currency);
    return Call::SendWith(mInit, rpc, message, kNames, 1, priority, mGetProductsListener, listener);
}
} // namespace Api
} // namespace BrantisBackend
