#pragma once

#include "core/CString.h"
#include "core/CVector.h"

namespace Json
{
class CJsonNode;
}

namespace JsonRpc
{
struct CRequest;
}

namespace Morvane
{
// The persistent log of fire-and-forget requests.
class ITrackingLog
{
public:
    // The bundle a stored request is sent with; the API methods name theirs.
    enum EPriority
    {
        EPriority_0 = 0,
        EPriority_1 = 1,
        EPriority_2 = 2
    };

    virtual ~ITrackingLog() = default;
    virtual void Close() = 0;
};

// Keeps fire-and-forget requests in the tracking log and sends them later.
class ITracker
{
public:
    virtual ~ITracker() = default;
    virtual void AddRequest(const JsonRpc::CRequest& request, ITrackingLog::EPriority priority) = 0;
    virtual void PublishTracking() = 0;
};

// One parameter name of a tracked call, with a value (empty when not given).
struct STrackingParamInfo
{
    CString mName;
    CString mValue;
};

// Sees every tracked call: its JSON message and the method's parameter names.
class ITrackingRequestHandler
{
public:
    virtual ~ITrackingRequestHandler() = default;
    virtual void AddRequest(const Json::CJsonNode& message, const CVector<STrackingParamInfo>& parameters) = 0;
};

class CNullTrackingRequestHandler : public ITrackingRequestHandler
{
public:
    void AddRequest(const Json::CJsonNode&, const CVector<STrackingParamInfo>&) override {}
};
} // namespace Morvane
