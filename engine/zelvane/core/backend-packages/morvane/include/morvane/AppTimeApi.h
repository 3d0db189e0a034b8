#pragma once

#include "morvane/ApiCall.h"

namespace Morvane
{
class IAppTimeApiGetServerTimeResponseListener
{
public:
    virtual ~IAppTimeApiGetServerTimeResponseListener() = default;
    // time: the server's clock in milliseconds since 1970.
    virtual void onGetServerTimeSuccess(int requestId, long long time) = 0;
    virtual void onGetServerTimeFailed(int requestId, const SRpcError& error) = 0;
};

class AppTimeApiGetServerTimeJsonResponseListener : public Api::CMethodResponseListener
{
public:
    void SetListener(IAppTimeApiGetServerTimeResponseListener* listener) { mListener = listener; }

protected:
    bool HasListener() const override { return mListener != nullptr; }
    void OnSuccess(int id, const Json::CJsonNode& result) override;
    void OnFailed(int id, const SRpcError& error) override { mListener->onGetServerTimeFailed(id, error); }

private:
    IAppTimeApiGetServerTimeResponseListener* mListener = nullptr;
};

// The backend's clock service.
class AppTimeApi
{
public:
    explicit AppTimeApi(const SApiInitData& init);
    ~AppTimeApi();
    AppTimeApi(const AppTimeApi&) = delete;
    AppTimeApi& operator=(const AppTimeApi&) = delete;

    // "AppTimeApi.getServerTime", no parameters. Answers the message id.
    int getServerTime(const SRpcData& rpc, IAppTimeApiGetServerTimeResponseListener& listener);
    // Without a listener the call goes to the tracker and answers 0.
    int getServerTime(const SRpcData& rpc, ITrackingLog::EPriority priority,
                      IAppTimeApiGetServerTimeResponseListener* listener);

private:
    SApiInitData mInit;
    AppTimeApiGetServerTimeJsonResponseListener* mGetServerTimeListener;
};
} // namespace Morvane
