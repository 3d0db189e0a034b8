#pragma once

#include "morvane/ApiCall.h"

namespace Morvane
{
// The backend's answer on the client's build.
class ClientVersion
{
public:
    const char* GetCurrentBuildString() const { return mCurrentBuildString.mText != nullptr ? mCurrentBuildString.mText : ""; }
    bool IsNewVersionAvailable() const { return mNewVersionAvailable; }
    bool IsUpdateRequired() const { return mUpdateRequired; }
    const CVector<CString>& GetMessage() const { return mMessage; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mCurrentBuildString;
    bool mNewVersionAvailable = false;
    bool mUpdateRequired = false;
    CVector<CString> mMessage;
};

class IClientVersionCheckCheckVersionResponseListener
{
public:
    virtual ~IClientVersionCheckCheckVersionResponseListener() = default;
    virtual void onCheckVersionSuccess(int requestId, const ClientVersion& version) = 0;
    virtual void onCheckVersionFailed(int requestId, const SRpcError& error) = 0;
};

class ClientVersionCheckCheckVersionJsonResponseListener : public Api::CMethodResponseListener
{
public:
    void SetListener(IClientVersionCheckCheckVersionResponseListener* listener) { mListener = listener; }

protected:
    bool HasListener() const override { return mListener != nullptr; }
    void OnSuccess(int id, const Json::CJsonNode& result) override;
    void OnFailed(int id, const SRpcError& error) override { mListener->onCheckVersionFailed(id, error); }

private:
    IClientVersionCheckCheckVersionResponseListener* mListener = nullptr;
};

// The backend's check of the client's build.
class ClientVersionCheck
{
public:
    explicit ClientVersionCheck(const SApiInitData& init);
    ~ClientVersionCheck();
    ClientVersionCheck(const ClientVersionCheck&) = delete;
    ClientVersionCheck& operator=(const ClientVersionCheck&) = delete;

    // "ClientVersionCheck.checkVersion" with installId, buildString, locale.
    int checkVersion(const SRpcData& rpc, const char* installId, const char* buildString, const char* locale,
                     IClientVersionCheckCheckVersionResponseListener& listener);
    int checkVersion(const SRpcData& rpc, const char* installId, const char* buildString, const char* locale,
                     ITrackingLog::EPriority priority, IClientVersionCheckCheckVersionResponseListener* listener);

private:
    SApiInitData mInit;
    ClientVersionCheckCheckVersionJsonResponseListener* mCheckVersionListener;
};
} // namespace Morvane
