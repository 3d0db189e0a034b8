/*
 * Requests the application's settings and delivers them to a listener as a list of name and value
 * pairs. getSettings points the owned adapter at the listener and sends a message without
 * parameters; the adapter later converts the JSON reply.
 */
#include "morvane/ApplicationSettingsApi.h"

namespace Morvane
{
// Both texts are cleared first, so values from an earlier object cannot survive in a reused DTO.
void ApplicationSettingDto::FromJsonObject(const Json::CJsonNode* object)
{
    mName = "";
    mValue = "";
    Api::ReadMember(object, "name", mName);
    Api::ReadMember(object, "value", mValue);
}

void ApplicationSettingsApiGetSettingsJsonResponseListener::OnSuccess(int id, const Json::CJsonNode& result)
{
    CVector<ApplicationSettingDto> settings;
    // A result that is not an array still counts as success and yields an empty list, so a
    // listener cannot tell it from a reply with no settings.
    if (result.GetType() == Json::CJsonNode::TYPE_ARRAY)
    {
        for (const Json::CJsonNode* element : result.GetArrayElements())
        {
            ApplicationSettingDto dto;
            dto.FromJsonObject(element);
            settings.PushBack(dto);
        }
    }
    mListener->onGetSettingsSuccess(id, settings);
}

ApplicationSettingsApi::ApplicationSettingsApi(const SApiInitData& init)
    : mInit(init), mGetSettingsListener(new ApplicationSettingsApiGetSettingsJsonResponseListener())
{
}

ApplicationSettingsApi::~ApplicationSettingsApi()
{
    // Deregistering comes before the delete, since the sender may still hold the adapter's
    // pointer.
    if (mInit.mSender != nullptr)
    {
        mInit.mSender->RemoveListener(mGetSettingsListener);
    }
    delete mGetSettingsListener;
}

int ApplicationSettingsApi::getSettings(const SRpcData& rpc, IApplicationSettingsApiGetSettingsResponseListener& listener)
{
    return getSettings(rpc, ITrackingLog::EPriority_0, &listener);
}

int ApplicationSettingsApi::getSettings(const SRpcData& rpc, ITrackingLog::EPriority priority,
                                        IApplicationSettingsApiGetSettingsResponseListener* listener)
{
    Api::CMessage message("ApplicationSettingsApi.getSettings", *mInit.mIdGenerator);
    if (listener != nullptr)
    {
        mGetSettingsListener->SetListener(listener);
    }
    return Api::Send(mInit, rpc, message, nullptr, 0, priority, listener != nullptr ? mGetSettingsListener : nullptr);
}
} // namespace Morvane
