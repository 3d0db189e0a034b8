#pragma once

#include "core/HttpRequest.h"
#include "core/HttpResponse.h"

namespace Http
{
// Where the CA bundle is. Peer and host are verified on every https request; the two checks
// are asked for the log only.
class ISecurityProfile
{
public:
    virtual ~ISecurityProfile() = default;
    virtual bool CheckCertificateIntegrity() const = 0;
    virtual bool CheckCertificateHostname() const = 0;
    // Native path of the PEM CA bundle; empty for the system's bundle.
    virtual const char* GetCertificatePemFileFilePath() const = 0;
};

class IResponseListener
{
public:
    virtual ~IResponseListener() = default;
    virtual void OnResponse(const CRequest& request, const CResponse& response, int requestId) = 0;
    virtual void OnDownloadFileResponse(const CRequest& request, const CResponseHeader& header,
                                        CResponse::EStatus status, const char* filePath, int requestId) = 0;
};

class IHttpStatisticsListener
{
public:
    enum EEventType
    {
        EEventType_None = 0,
        EEventType_Started = 1,
        EEventType_Succeeded = 2,
        EEventType_Failed = 3,
        EEventType_TimedOut = 4
    };

    struct SHttpStatisticsEvent
    {
        int mType = EEventType_None;
        int mRequestId = -1;
        int mErrorCode = -1; // the transfer library's result; -1 on "started"
        const char* mLibraryName = "curl";
    };

    virtual ~IHttpStatisticsListener() = default;
    virtual void OnHttpStatisticsEvent(const SHttpStatisticsEvent& event) = 0;
};

class IHttpAsyncSender
{
public:
    // Takes ownership of request; answers the request id.
    virtual int AddRequest(CRequest* request, ERequestPriority priority, IResponseListener* listener) = 0;
    // The same, with the answer's body written to filePath instead of memory.
    virtual int AddDownloadFileRequest(CRequest* request, const char* filePath, ERequestPriority priority,
                                       IResponseListener* listener) = 0;
    virtual void UnregisterResponseListener(IResponseListener* listener) = 0;
    virtual void UnregisterResponseListener(int requestId) = 0;
    virtual bool SendAll() = 0;
    virtual ~IHttpAsyncSender() = default;
};
} // namespace Http
