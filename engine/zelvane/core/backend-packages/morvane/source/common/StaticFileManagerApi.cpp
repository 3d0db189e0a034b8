#include "morvane/StaticFileManagerApi.h"

namespace Morvane
{
StaticFileManagerApi::StaticFileManagerApi(const SApiInitData& init)
    : mInit(init), mGetFilesListener(new StaticFileManagerApiGetFilesJsonResponseListener())
{
}

StaticFileManagerApi::~StaticFileManagerApi()
{
    if (mInit.mSender != nullptr)
    {
        mInit.mSender->RemoveListener(mGetFilesListener);
    }
    delete mGetFilesListener;
}

int StaticFileManagerApi::getFiles(const SRpcData& rpc, bool isSecure,
                                   IStaticFileManagerApiGetFilesResponseListener& listener)
{
    return getFiles(rpc, isSecure, ITrackingLog::EPriority_0, &listener);
}

int StaticFileManagerApi::getFiles(const SRpcData& rpc, bool isSecure, ITrackingLog::EPriority priority,
                                   IStaticFileManagerApiGetFilesResponseListener* listener)
{
    static const char* const kNames[] = {"isSecure"};
    Api::CMessage message("StaticFileManagerApi.getFiles", *mInit.mIdGenerator);
    message.Add(isSecure);
    if (listener != nullptr)
    {
        mGetFilesListener->SetListener(listener);
    }
    return Api::Send(mInit, rpc, message, kNames, 1, priority, listener != nullptr ? mGetFilesListener : nullptr);
}

void AppCDNResourceApiGetCdnHostnamesJsonResponseListener::OnSuccess(int id, const Json::CJsonNode& result)
{
    CVector<CString> hostnames;
    if (result.GetType() == Json::CJsonNode::TYPE_ARRAY)
    {
        for (const Json::CJsonNode* element : result.GetArrayElements())
        {
            hostnames.PushBack(CString(element != nullptr ? Api::ReadText(*element) : ""));
        }
    }
    mListener->onGetCdnHostnamesSuccess(id, hostnames);
}

AppCDNResourceApi::AppCDNResourceApi(const SApiInitData& init)
    : mInit(init), mGetCdnHostnamesListener(new AppCDNResourceApiGetCdnHostnamesJsonResponseListener())
{
}

AppCDNResourceApi::~AppCDNResourceApi()
{
    if (mInit.mSender != nullptr)
    {
        mInit.mSender->RemoveListener(mGetCdnHostnamesListener);
    }
    delete mGetCdnHostnamesListener;
}

int AppCDNResourceApi::getCdnHostnames(const SRpcData& rpc, bool secure,
                                       IAppCDNResourceApiGetCdnHostnamesResponseListener& listener)
{
    return getCdnHostnames(rpc, secure, ITrackingLog::EPriority_0, &listener);
}

int AppCDNResourceApi::getCdnHostnames(const SRpcData& rpc, bool secure, ITrackingLog::EPriority priority,
                                       IAppCDNResourceApiGetCdnHostnamesResponseListener* listener)
{
    static const char* const kNames[] = {"secure"};
    Api::CMessage message("AppCDNResourceApi.getCdnHostnames", *mInit.mIdGenerator);
    message.Add(secure);
    if (listener != nullptr)
    {
        mGetCdnHostnamesListener->SetListener(listener);
    }
    return Api::Send(mInit, rpc, message, kNames, 1, priority, listener != nullptr ? mGetCdnHostnamesListener : nullptr);
}
} // namespace Morvane
