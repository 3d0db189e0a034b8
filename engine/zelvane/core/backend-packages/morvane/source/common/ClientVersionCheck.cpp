#include "morvane/ClientVersionCheck.h"

namespace Morvane
{
void ClientVersion::FromJsonObject(const Json::CJsonNode* object)
{
    Api::ReadMember(object, "currentBuildString", mCurrentBuildString);
    Api::ReadMember(object, "newVersionAvailable", mNewVersionAvailable);
    Api::ReadMember(object, "updateRequired", mUpdateRequired);
    mMessage.Clear();
    const Json::CJsonNode* message = object != nullptr ? object->GetObjectValue("message") : nullptr;
    if (message != nullptr && message->GetType() == Json::CJsonNode::TYPE_ARRAY)
    {
        for (const Json::CJsonNode* element : message->GetArrayElements())
        {
            mMessage.PushBack(CString(element != nullptr ? Api::ReadText(*element) : ""));
        }
    }
}

void ClientVersionCheckCheckVersionJsonResponseListener::OnSuccess(int id, const Json::CJsonNode& result)
{
    ClientVersion version;
    version.FromJsonObject(&result);
    mListener->onCheckVersionSuccess(id, version);
}

ClientVersionCheck::ClientVersionCheck(const SApiInitData& init)
    : mInit(init), mCheckVersionListener(new ClientVersionCheckCheckVersionJsonResponseListener())
{
}

ClientVersionCheck::~ClientVersionCheck()
{
    if (mInit.mSender != nullptr)
    {
        mInit.mSender->RemoveListener(mCheckVersionListener);
    }
    delete mCheckVersionListener;
}

int ClientVersionCheck::checkVersion(const SRpcData& rpc, const char* installId, const char* buildString,
                                     const char* locale, IClientVersionCheckCheckVersionResponseListener& listener)
{
    return checkVersion(rpc, installId, buildString, locale, ITrackingLog::EPriority_0, &listener);
}

int ClientVersionCheck::checkVersion(const SRpcData& rpc, const char* installId, const char* buildString,
                                     const char* locale, ITrackingLog::EPriority priority,
                                     IClientVersionCheckCheckVersionResponseListener* listener)
{
    static const char* const kNames[] = {"installId", "buildString", "locale"};
    Api::CMessage message("ClientVersionCheck.checkVersion", *mInit.mIdGenerator);
    message.Add(installId != nullptr ? installId : "");
    message.Add(buildString != nullptr ? buildString : "");
    message.Add(locale != nullptr ? locale : "");
    if (listener != nullptr)
    {
        mCheckVersionListener->SetListener(listener);
    }
    return Api::Send(mInit, rpc, message, kNames, 3, priority, listener != nullptr ? mCheckVersionListener : nullptr);
}
} // namespace Morvane
