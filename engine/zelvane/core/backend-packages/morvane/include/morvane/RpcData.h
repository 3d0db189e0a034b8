#pragma once

#include "core/CString.h"

namespace JsonRpc
{
class ISender;
}

namespace Morvane
{
class ITracker;
class ITrackingRequestHandler;

// Where backend calls go and with which session; one instance, owned by the composition root.
struct SRpcData
{
    CString mSessionKey; // empty while not signed in
    CString mHost;
    CString mPath;
    int mPort = 0;
    bool mSecure = false;
    long long mSessionKeyTime = 0; // seconds since 1970 when the key was obtained
};

// Why a call failed.
struct SRpcError
{
    enum EKind
    {
        EKind_TimedOut = 0,
        EKind_ServerError = 1, // the server answered with a JSON-RPC error object
        EKind_Other = 2        // transport failure, unusable answer, cancelled request
    };

    int mKind = EKind_Other;
    int mCode = 0;       // the error object's "code", else 0
    CString mMessage;    // the error object's "message", else none
};

// Hands out ids that count up.
class IIdGenerator
{
public:
    virtual ~IIdGenerator() = default;
    virtual int IncrementAndGet() = 0;
};

// The request ids of JSON-RPC messages: 1, 2, 3, ... One per composition root.
class CIdGenerator : public IIdGenerator
{
public:
    int IncrementAndGet() override { return ++mValue; }
    int Get() const { return mValue; }

private:
    int mValue = 0;
};

// What a generated API client is built from.
struct SApiInitData
{
    JsonRpc::ISender* mSender = nullptr;
    ITracker* mTracker = nullptr;
    CIdGenerator* mIdGenerator = nullptr;
    ITrackingRequestHandler* mTrackingRequestHandler = nullptr;
};
} // namespace Morvane
