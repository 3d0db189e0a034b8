/*
 * Queries the backend for a user's A/B test cases and reports changes of a case. The query takes
 * its listener by reference, so it goes through the sender, and the answer reaches the caller as a
 * list of version and case-number pairs. The change report is a tracking call and has no listener.
 */
#pragma once

#include "morvane/ApiCall.h"

namespace Morvane
{
class AppUserAbCaseDto
{
public:
    void FromJson(const Json::CJsonNode& node);
    int GetVersion() const { return mVersion; }
    int GetCaseNum() const { return mCaseNum; }

private:
    int mVersion = 0;
    int mCaseNum = 0;
};

class AppUserAbCaseListDto
{
public:
    void FromJson(const Json::CJsonNode& node);
    // The reference points into this object, so a listener that wants the cases after its callback
    // has to copy them.
    const CVector<AppUserAbCaseDto>& GetCases() const { return mCases; }

private:
    CVector<AppUserAbCaseDto> mCases;
};

class IAppAbTestApiGetAppUserAbCasesResponseListener
{
public:
    virtual ~IAppAbTestApiGetAppUserAbCasesResponseListener() = default;
    virtual void onGetAppUserAbCasesSuccess(int requestId, const AppUserAbCaseListDto& result) = 0;
    virtual void onGetAppUserAbCasesFailed(int requestId, const SRpcError& error) = 0;
};

class AppAbTestApiGetAppUserAbCasesJsonResponseListener : public Api::CMethodResponseListener
{
public:
    // There is one slot for the caller's listener: setting another replaces it, also for answers
    // still pending.
    void SetListener(IAppAbTestApiGetAppUserAbCasesResponseListener* listener) { mListener = listener; }

protected:
    bool HasListener() const override { return mListener != nullptr; }
    void OnSuccess(int id, const Json::CJsonNode& result) override;
    // Uses mListener without a null check, so it may run only while HasListener is true.
    void OnFailed(int id, const SRpcError& error) override
    {
        mListener->onGetAppUserAbCasesFailed(id, error);
    }

private:
    IAppAbTestApiGetAppUserAbCasesResponseListener* mListener = nullptr;
};

// The backend's A/B-test service.
class AppAbTestApi
{
public:
    explicit AppAbTestApi(const SApiInitData& init);
    ~AppAbTestApi();
    AppAbTestApi(const AppAbTestApi&) = delete;
    AppAbTestApi& operator=(const AppAbTestApi&) = delete;

    // "AppAbTestApi.getAppUserAbCases" with the test names; answers the message id.
    int getAppUserAbCases(const SRpcData& rpc, const CVector<CString>& names,
                          IAppAbTestApiGetAppUserAbCasesResponseListener& listener);
    // "AppAbTestApi.trackUserAbCaseChanged2", a tracking call (answers 0).
    int trackUserAbCaseChanged2(const SRpcData& rpc, const char* installId, long long timestamp,
                                const char* name, int version, int caseNum, int testFlag, int signInSource,
                                long long coreUserId, ITrackingLog::EPriority priority);

private:
    SApiInitData mInit;
    // A raw pointer, which is why copying is deleted: two copies would hold the same object.
    AppAbTestApiGetAppUserAbCasesJsonResponseListener* mGetAppUserAbCasesListener;
};
} // namespace Morvane
