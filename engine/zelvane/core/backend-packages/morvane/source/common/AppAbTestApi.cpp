#include "morvane/AppAbTestApi.h"

namespace Morvane
{
void AppUserAbCaseDto::FromJson(const Json::CJsonNode& node)
{
    Api::ReadMember(&node, "version", mVersion);
    Api::ReadMember(&node, "caseNum", mCaseNum);
}

void AppUserAbCaseListDto::FromJson(const Json::CJsonNode& node)
{
    const Json::CJsonNode* cases =
        node.GetType() == Json::CJsonNode::TYPE_OBJECT ? node.GetObjectValue("cases") : nullptr;
    if (cases == nullptr || cases->GetType() != Json::CJsonNode::TYPE_ARRAY)
        return;
    for (const Json::CJsonNode* element : cases->GetArrayElements())
    {
        AppUserAbCaseDto dto;
        if (element != nullptr && element->GetType() == Json::CJsonNode::TYPE_OBJECT)
            dto.FromJson(*element);
        mCases.PushBack(dto);
    }
}

void AppAbTestApiGetAppUserAbCasesJsonResponseListener::OnSuccess(int id, const Json::CJsonNode& result)
{
    AppUserAbCaseListDto list;
    list.FromJson(result);
    mListener->onGetAppUserAbCasesSuccess(id, list);
}

AppAbTestApi::AppAbTestApi(const SApiInitData& init)
    : mInit(init), mGetAppUserAbCasesListener(new AppAbTestApiGetAppUserAbCasesJsonResponseListener())
{
}

AppAbTestApi::~AppAbTestApi()
{
    if (mInit.mSender != nullptr)
        mInit.mSender->RemoveListener(mGetAppUserAbCasesListener);
    delete mGetAppUserAbCasesListener;
}

int AppAbTestApi::getAppUserAbCases(const SRpcData& rpc, const CVector<CString>& names,
                                    IAppAbTestApiGetAppUserAbCasesResponseListener& listener)
{
    static const char* const kNames[] = {"abTestNames"};
    Api::CMessage message("AppAbTestApi.getAppUserAbCases", *mInit.mIdGenerator);
    message.Add(names);
    mGetAppUserAbCasesListener->SetListener(&listener);
    return Api::Send(mInit, rpc, message, kNames, 1, ITrackingLog::EPriority_0, mGetAppUserAbCasesListener);
}

int AppAbTestApi::trackUserAbCaseChanged2(const SRpcData& rpc, const char* installId, long long timestamp,
                                          const char* name, int version, int caseNum, int testFlag,
                                          int signInSource, long long coreUserId,
                                          ITrackingLog::EPriority priority)
{
    static const char* const kNames[] = {"installId", "timestamp", "abTestName",   "version",
                                         "caseNum",   "testFlag",  "signInSource", "coreUserId"};
    Api::CMessage message("AppAbTestApi.trackUserAbCaseChanged2", *mInit.mIdGenerator);
    message.Add(installId);
    message.Add(timestamp);
    message.Add(name);
    message.Add(version);
    message.Add(caseNum);
    message.Add(testFlag);
    message.Add(signInSource);
    message.Add(coreUserId);
    return Api::Send(mInit, rpc, message, kNames, 8, priority, nullptr);
}
} // namespace Morvane
