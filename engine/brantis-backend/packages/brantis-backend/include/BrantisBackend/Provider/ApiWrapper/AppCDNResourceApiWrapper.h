/*
 * Passes CDN host name requests to the generated client behind a virtual interface, so that
 * CDNHostsProvider can be given another implementation; the hosts or the error reach the listener,
 * and the returned request id tells which call they answer.
 */
#pragma once

#include "morvane/StaticFileManagerApi.h"

namespace BrantisBackend::Provider::ApiWrapper
{
// The seam over the generated CDN host client.
class IAppCDNResourceApiWrapper
{
public:
    virtual ~IAppCDNResourceApiWrapper() = default;
    // The request id of the call.
    virtual int GetCdnHostnames(bool secure, Morvane::IAppCDNResourceApiGetCdnHostnamesResponseListener& listener) = 0;
};

class AppCDNResourceApiWrapper : public IAppCDNResourceApiWrapper
{
public:
    AppCDNResourceApiWrapper(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init) : mRpc(&rpc), mApi(init) {}

    int GetCdnHostnames(bool secure, Morvane::IAppCDNResourceApiGetCdnHostnamesResponseListener& listener) override
    {
        return mApi.getCdnHostnames(*mRpc, secure, listener);
    }

private:
    // Not owned and read again on every call, so the rpc data must outlive the wrapper.
    const Morvane::SRpcData* mRpc;
    Morvane::AppCDNResourceApi mApi;
};
} // namespace BrantisBackend::Provider::ApiWrapper
