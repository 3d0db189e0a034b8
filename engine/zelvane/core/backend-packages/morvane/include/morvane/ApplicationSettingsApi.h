/*
 * Fetches the backend's named settings as a list of name and value texts. getSettings sends the
 * request, and the JSON listener hands the caller's interface either the ApplicationSettingDto
 * objects or the error.
 */
#pragma once

#include "morvane/ApiCall.h"

namespace Morvane
{
// One named setting of the backend.
class ApplicationSettingDto
{
public:
    // Never returns null: an unset text reads as an empty one, so callers can compare it directly.
    // The pointer belongs to this object and must not be kept beyond it.
    const char* GetName() const { return mName.mText != nullptr ? mName.mText : ""; }
    const char* GetValue() const { return mValue.mText != nullptr ? mValue.mText : ""; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mName;
    CString mValue;
};

class IApplicationSettingsApiGetSettingsResponseListener
{
public:
    virtual ~IApplicationSettingsApiGetSettingsResponseListener() = default;
    virtual void onGetSettingsSuccess(int requestId, const CVector<ApplicationSettingDto>& settings) = 0;
    virtual void onGetSettingsFailed(int requestId, const SRpcError& error) = 0;
};

class ApplicationSettingsApiGetSettingsJsonResponseListener : public Api::CMethodResponseListener
{
public:
    void SetListener(IApplicationSettingsApiGetSettingsResponseListener* listener) { mListener = listener; }

protected:
    bool HasListener() const override { return mListener != nullptr; }
    void OnSuccess(int id, const Json::CJsonNode& result) override;
    // Uses mListener without a test, so HasListener() must be true by then.
    void OnFailed(int id, const SRpcError& error) override { mListener->onGetSettingsFailed(id, error); }

private:
    IApplicationSettingsApiGetSettingsResponseListener* mListener = nullptr;
};

// The backend's list of application settings.
class ApplicationSettingsApi
{
public:
    explicit ApplicationSettingsApi(const SApiInitData& init);
    ~ApplicationSettingsApi();
    // Copying is deleted because both objects would hold the same mGetSettingsListener.
    ApplicationSettingsApi(const ApplicationSettingsApi&) = delete;
    ApplicationSettingsApi& operator=(const ApplicationSettingsApi&) = delete;

    // "ApplicationSettingsApi.getSettings", no parameters.
    int getSettings(const SRpcData& rpc, IApplicationSettingsApiGetSettingsResponseListener& listener);
    int getSettings(const SRpcData& rpc, ITrackingLog::EPriority priority,
                    IApplicationSettingsApiGetSettingsResponseListener* listener);

private:
    SApiInitData mInit;
    ApplicationSettingsApiGetSettingsJsonResponseListener* mGetSettingsListener;
};
} // namespace Morvane
