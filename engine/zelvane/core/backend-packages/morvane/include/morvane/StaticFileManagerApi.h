/*
 * Two backend calls built on one pattern: an interface that the caller implements, an adapter that
 * is an Api::CMethodResponseListener and points to that interface, and an API class that holds the
 * adapter and its init data. An answer reaches the adapter as JSON; the adapter turns the result
 * into the argument of the interface's success method, or hands the SRpcError on unchanged. The
 * request id comes with either outcome, so one listener can tell several calls apart.
 */
#pragma once

#include "morvane/ApiCall.h"

namespace Morvane
{
class IStaticFileManagerApiGetFilesResponseListener
{
public:
    virtual ~IStaticFileManagerApiGetFilesResponseListener() = default;
    // listText: the JSON text of the file list; null when the result was not a string.
    virtual void onGetFilesSuccess(int requestId, const char* listText) = 0;
    virtual void onGetFilesFailed(int requestId, const SRpcError& error) = 0;
};

class StaticFileManagerApiGetFilesJsonResponseListener : public Api::CMethodResponseListener
{
public:
    // The adapter has room for one listener, not one per request id, so a new one replaces the
    // former. The pointer is borrowed: the listener must outlive the answers it waits for.
    void SetListener(IStaticFileManagerApiGetFilesResponseListener* listener) { mListener = listener; }

protected:
    // OnSuccess and OnFailed use mListener without a null check, so this must be true before
    // either is called.
    bool HasListener() const override { return mListener != nullptr; }
    // The file list is JSON text inside a JSON string, so the listener has to parse it once more.
    void OnSuccess(int id, const Json::CJsonNode& result) override { mListener->onGetFilesSuccess(id, result.GetString()); }
    void OnFailed(int id, const SRpcError& error) override { mListener->onGetFilesFailed(id, error); }

private:
    IStaticFileManagerApiGetFilesResponseListener* mListener = nullptr;
};

// The backend's list of static files with a checksum per path.
class StaticFileManagerApi
{
public:
    explicit StaticFileManagerApi(const SApiInitData& init);
    ~StaticFileManagerApi();
    // A copy would share the adapter behind mGetFilesListener, and with it the listener set there.
    StaticFileManagerApi(const StaticFileManagerApi&) = delete;
    StaticFileManagerApi& operator=(const StaticFileManagerApi&) = delete;

    // "StaticFileManagerApi.getFiles" with isSecure.
    int getFiles(const SRpcData& rpc, bool isSecure, IStaticFileManagerApiGetFilesResponseListener& listener);
    // The priority names the ITrackingLog bundle for a stored request. The listener is a pointer
    // here, and null is the adapter's state for having none.
    int getFiles(const SRpcData& rpc, bool isSecure, ITrackingLog::EPriority priority,
                 IStaticFileManagerApiGetFilesResponseListener* listener);

private:
    SApiInitData mInit;
    StaticFileManagerApiGetFilesJsonResponseListener* mGetFilesListener;
};

class IAppCDNResourceApiGetCdnHostnamesResponseListener
{
public:
    virtual ~IAppCDNResourceApiGetCdnHostnamesResponseListener() = default;
    virtual void onGetCdnHostnamesSuccess(int requestId, const CVector<CString>& hostnames) = 0;
    virtual void onGetCdnHostnamesFailed(int requestId, const SRpcError& error) = 0;
};

class AppCDNResourceApiGetCdnHostnamesJsonResponseListener : public Api::CMethodResponseListener
{
public:
    void SetListener(IAppCDNResourceApiGetCdnHostnamesResponseListener* listener) { mListener = listener; }

protected:
    bool HasListener() const override { return mListener != nullptr; }
    // Unlike the file list, this result has to be converted into a vector of strings before the
    // listener can have it.
    void OnSuccess(int id, const Json::CJsonNode& result) override;
    void OnFailed(int id, const SRpcError& error) override { mListener->onGetCdnHostnamesFailed(id, error); }

private:
    IAppCDNResourceApiGetCdnHostnamesResponseListener* mListener = nullptr;
};

// The backend's list of CDN hosts.
class AppCDNResourceApi
{
public:
    explicit AppCDNResourceApi(const SApiInitData& init);
    ~AppCDNResourceApi();
    AppCDNResourceApi(const AppCDNResourceApi&) = delete;
    AppCDNResourceApi& operator=(const AppCDNResourceApi&) = delete;

    // "AppCDNResourceApi.getCdnHostnames" with secure.
    int getCdnHostnames(const SRpcData& rpc, bool secure, IAppCDNResourceApiGetCdnHostnamesResponseListener& listener);
    int getCdnHostnames(const SRpcData& rpc, bool secure, ITrackingLog::EPriority priority,
                        IAppCDNResourceApiGetCdnHostnamesResponseListener* listener);

private:
    SApiInitData mInit;
    AppCDNResourceApiGetCdnHostnamesJsonResponseListener* mGetCdnHostnamesListener;
};
} // namespace Morvane
