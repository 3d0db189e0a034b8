#pragma once

#include "BrantisBackend/Provider/ApiWrapper/AppCDNResourceApiWrapper.h"
#include "core/CString.h"
#include "core/CVector.h"

namespace BrantisBackend::Provider
{
// The plain and secure CDN host names, fetched from the backend on demand.
class ICDNHostsProvider
{
public:
    class IRefreshListener
    {
    public:
        virtual ~IRefreshListener() = default;
        virtual void OnRefreshCompleted(bool success, long long cookie) = 0;
    };

    virtual ~ICDNHostsProvider() = default;
    virtual void Refresh(IRefreshListener* listener, long long cookie) = 0;
    virtual void GetPlainHosts(CVector<CString>& out) = 0;
    virtual void GetSecureHosts(CVector<CString>& out) = 0;
};

// One refresh makes a pair of calls (plain, then secure) and answers every listener that waited
// for it, in order of arrival, once both answers are in. A failure answers them all with false and
// keeps the lists held before.
class CDNHostsProvider : public ICDNHostsProvider, public Morvane::IAppCDNResourceApiGetCdnHostnamesResponseListener
{
public:
    // Without a wrapper the provider makes and owns one over rpc and init.
    CDNHostsProvider(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                     ApiWrapper::IAppCDNResourceApiWrapper* wrapper);
    ~CDNHostsProvider() override;
    CDNHostsProvider(const CDNHostsProvider&) = delete;
    CDNHostsProvider& operator=(const CDNHostsProvider&) = delete;

    void Refresh(IRefreshListener* listener, long long cookie) override;
    void GetPlainHosts(CVector<CString>& out) override { out = mPlainHosts; }
    void GetSecureHosts(CVector<CString>& out) override { out = mSecureHosts; }

    void onGetCdnHostnamesSuccess(int requestId, const CVector<CString>& hosts) override;
    void onGetCdnHostnamesFailed(int requestId, const Morvane::SRpcError& error) override;

private:
    struct SPending
    {
        IRefreshListener* listener = nullptr;
        long long cookie = 0;
    };

    bool InFlight() const { return mPlainRequestId != -1 || mSecureRequestId != -1; }
    void Complete(bool success);

    bool mOwnsWrapper;
    ApiWrapper::IAppCDNResourceApiWrapper* mWrapper;
    CVector<SPending> mPending;
    int mPlainRequestId = -1;
    int mSecureRequestId = -1;
    CVector<CString> mPlainHosts;
    CVector<CString> mSecureHosts;
};
} // namespace BrantisBackend::Provider
