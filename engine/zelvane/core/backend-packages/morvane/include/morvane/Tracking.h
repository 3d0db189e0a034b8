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
// The persistent log of fire-and-forget requests: records grouped in bundles of one priority,
// each bundle a fixed slot of the data file. Results: 0 success; 1 nothing to send; -1 a file is
// closed or an I/O step failed; -2 a record that fits no slot; -3 the priority has no room left;
// -4 no such bundle; -5 the picked bundle was damaged.
class ITrackingLog
{
public:
    // The bundle a stored request is sent with; the API methods name theirs. Larger goes first.
    enum EPriority
    {
        EPriority_0 = 0,
        EPriority_1 = 1,
        EPriority_2 = 2
    };

    // 0 opens the log there or makes an empty one; 1 makes an empty one, dropping what was there.
    enum EMode
    {
        EMode_OpenOrCreate = 0,
        EMode_Create = 1
    };

    ITrackingLog() = default;
    ITrackingLog(const ITrackingLog&) = delete;
    ITrackingLog& operator=(const ITrackingLog&) = delete;
    virtual ~ITrackingLog() = default;

    virtual void Close() = 0;
    // Stores size bytes as one record of the priority; the files are flushed before it returns.
    virtual int AppendRecord(const void* data, int size, EPriority priority) = 0;
    // Picks the next bundle to send (the open one of highest priority, the newest first) and
    // loads its records; priority may be null.
    virtual int ExpidateBundle(int* bundle, EPriority* priority) = 0;
    // The bundle was delivered: its slot is cleared and freed for its priority.
    virtual int CompleteBundle(int bundle) = 0;
    // The bundle was not delivered: open again, or dropped after the retry limit.
    virtual int PostponeBundle(int bundle) = 0;
    virtual void SetCapacity(EPriority priority, int count) = 0;
    virtual void SetRetryCount(int count) = 0;
    // Record access while the bundle is loaded (between ExpidateBundle and its completion or
    // postponement); null past the end.
    virtual int GetRecordCount(int bundle) = 0;
    virtual const void* GetRecord(int bundle, int index, int* size) = 0;
    // The record after previous (the first with null).
    virtual const void* NextRecord(int bundle, const void* previous, int* size) = 0;
};

// Keeps fire-and-forget requests in the tracking log and sends them later.
class ITracker
{
public:
    virtual ~ITracker() = default;
    // Stores the request's message; answers the log's result.
    virtual int AddRequest(const JsonRpc::CRequest& request, ITrackingLog::EPriority priority) = 0;
    virtual int PublishTracking() = 0;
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
