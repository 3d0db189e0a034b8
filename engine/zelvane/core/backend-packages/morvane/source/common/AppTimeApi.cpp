/*
 * Asks the backend for its time and passes the number to a listener through one adapter, which the
 * API object owns and points at the caller's listener before sending.
 */
#include "morvane/AppTimeApi.h"

namespace Morvane
{
void AppTimeApiGetServerTimeJsonResponseListener::OnSuccess(int id, const Json::CJsonNode& result)
{
    // mListener is used unchecked; this relies on getServerTime calling SetListener before it
    // hands the adapter to Send.
    mListener->onGetServerTimeSuccess(id, Api::ReadInt64(result));
}

AppTimeApi::AppTimeApi(const SApiInitData& init)
    : mInit(init), mGetServerTimeListener(new AppTimeApiGetServerTimeJsonResponseListener())
{
}

AppTimeApi::~AppTimeApi()
{
    // The sender has to let go of the adapter before the delete, or it would keep a dangling
    // pointer; without a sender only the delete remains.
    if (mInit.mSender != nullptr)
    {
        mInit.mSender->RemoveListener(mGetServerTimeListener);
    }
    delete mGetServerTimeListener;
}

int AppTimeApi::getServerTime(const SRpcData& rpc, IAppTimeApiGetServerTimeResponseListener& listener)
{
    return getServerTime(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppTimeApi::getServerTime(const SRpcData& rpc, ITrackingLog::EPriority priority,
                              IAppTimeApiGetServerTimeResponseListener* listener)
{
    Api::CMessage message("AppTimeApi.getServerTime", *mInit.mIdGenerator);
    if (listener != nullptr)
    {
        mGetServerTimeListener->SetListener(listener);
        return Api::Send(mInit, rpc, message, nullptr, 0, priority, mGetServerTimeListener);
    }
    return Api::Send(mInit, rpc, message, nullptr, 0, priority, nullptr);
}
} // namespace Morvane
