#include "morvane/FacebookSdkBridge.h"

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/Log.h"
#include "platform/CHostRunLoop.h"

#include <cstdlib>
#include <exception>

#include <cstring>

namespace Fb
{
namespace
{
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size())
        {
            const std::string hex = text.substr(i + 1, 2);
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2)
            {
                out.push_back(static_cast<char>(value));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i] == '+' ? ' ' : text[i]);
    }
    return out;
}

std::vector<std::string> Names(const CVector<const char*>& permissions)
{
    std::vector<std::string> names;
    for (int i = 0; i < permissions.GetSize(); ++i)
        names.emplace_back(permissions[i] != nullptr ? permissions[i] : "");
    return names;
}

// Removes handled delegates among the first five once a list holds ten or more.
template <typename T> void Prune(std::vector<std::shared_ptr<T>>& delegates)
{
    if (delegates.size() < 10)
    {
        return;
    }
    size_t examined = 0;
    for (size_t i = 0; i < delegates.size() && examined < 5; ++examined)
    {
        if (delegates[i]->isHandled())
            delegates.erase(delegates.begin() + static_cast<long>(i));
        else
            ++i;
    }
}
} // namespace

// ---- delegates ----

void FacebookDialogDelegate::parseURLParams(const std::string& query,
                                            std::vector<std::pair<std::string, std::string>>& out)
{
    size_t begin = 0;
    while (begin <= query.size())
    {
        size_t end = query.find('&', begin);
        if (end == std::string::npos)
            end = query.size();
        const std::string part = query.substr(begin, end - begin);
        if (!part.empty())
        {
            const size_t equals = part.find('=');
            out.emplace_back(Unescape(part.substr(0, equals)),
                             equals == std::string::npos ? std::string() : Unescape(part.substr(equals + 1)));
        }
        begin = end + 1;
    }
}

void FacebookDialogDelegate::DialogCompleteWithUrl(const std::string& url)
{
    mIsHandled = true;
    if (mSession == nullptr || mListener == nullptr)
    {
        return;
    }
    const size_t question = url.find('?');
    std::vector<std::pair<std::string, std::string>> pairs;
    parseURLParams(question == std::string::npos ? std::string() : url.substr(question + 1), pairs);
    bool request = false;
    CVector<CPair<const char*, const char*>> results;
    for (const auto& [key, value] : pairs)
    {
        request = request || key == "request";
        results.PushBack(CPair<const char*, const char*>{key.c_str(), value.c_str()});
    }
    if (request)
        mSession->OnFacebookDialogComplete(mDialogId, results, mListener);
    else
        mSession->OnFacebookDialogCancel(mDialogId, mListener);
}

void FacebookDialogDelegate::DialogDidNotComplete()
{
    mIsHandled = true;
    if (mSession != nullptr && mListener != nullptr)
    {
        mSession->OnFacebookDialogCancel(mDialogId, mListener);
    }
}

void FacebookDialogDelegate::DialogDidFailWithError(const SocialSdk::SError& error)
{
    mIsHandled = true;
    if (mSession != nullptr && mListener != nullptr)
    {
        mSession->OnFacebookDialogError(mDialogId, error.description.c_str(), mListener);
    }
}

void FacebookRequestDelegate::RequestDidLoadRawResponse(const std::string& bytes)
{
    mIsHandled = true;
    if (mSession != nullptr && mListener != nullptr)
    {
        mSession->OnFacebookGraphComplete(mRequestId, bytes.c_str(), mListener);
    }
}

void FacebookRequestDelegate::RequestDidFailWithError(const SocialSdk::SError& error)
{
    mIsHandled = true;
    if (mSession != nullptr && mListener != nullptr)
    {
        mSession->OnFacebookGraphError(mRequestId, error.description.c_str(), mListener);
    }
}

// The signed-in user's request: a graph request on "me" read into the user's texts.
class CSessionIos::CUserRequest : public SocialSdk::IRequestDelegate
{
public:
    CUserRequest(CSessionIos* session, IUserListener* listener) : mSession(session), mListener(listener) {}
    void RequestDidLoadRawResponse(const std::string& bytes) override
    {
        Json::CJsonParser parser;
        const bool read = !bytes.empty() &&
                          Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<int>(bytes.size())) &&
                          parser.IsValid();
        const Json::CJsonNode* root = read ? parser.GetRoot() : nullptr;
        const auto text = [root](const char* key) -> const char* {
            const Json::CJsonNode* value = root != nullptr ? root->GetObjectValue(key) : nullptr;
            return value != nullptr ? value->GetString() : nullptr;
        };
        if (mListener != nullptr)
        {
            if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT) || text("id") == nullptr)
                mListener->OnGetUserFailed("The user could not be read.");
            else
                mListener->OnGetUser(text("id"), text("name"), text("first_name"), text("last_name"), text("link"),
                                     text("username"), text("email"));
        }
        Done();
    }
    void RequestDidFailWithError(const SocialSdk::SError& error) override
    {
        if (mListener != nullptr)
            mListener->OnGetUserFailed(error.description.c_str());
        Done();
    }
    void Done()
    {
        if (mSession != nullptr)
            mSession->UserRequestDone(this);
    }
    void Cancel()
    {
        mSession = nullptr;
        mListener = nullptr;
        if (mRequest)
            mRequest->Detach();
        mRequest.reset();
    }

    CSessionIos* mSession;
    IUserListener* mListener;
    std::shared_ptr<SocialSdk::CRequest> mRequest;
};

// ---- the bridge ----

CSessionIos::CSessionIos(bool showErrorAlerts, const Morvane::ITimeProvider* clock)
    : mClock(clock != nullptr ? *clock : mEngineClock), mRequests(std::make_unique<SocialSdk::CRequests>()),
      mShowErrorAlerts(showErrorAlerts)
{
}

CSessionIos::~CSessionIos()
{
    *mAlive = false;
    CancelEverything();
    if (std::shared_ptr<SocialSdk::CSession> active = SocialSdk::CSession::Active())
    {
        active->Close();
    }
    SocialSdk::CSession::SetActive(nullptr);
}

long long CSessionIos::Now() const
{
    return mClock.GetSecsSince1970();
}

void CSessionIos::Initialize(const char* appId)
{
    mAppId.Set(appId);
    SocialSdk::CSession::SetAppId(appId != nullptr ? appId : "");
    mRequests->Initialize(appId != nullptr ? appId : "");
}

void CSessionIos::ResetRequestState()
{
    mBusy = false;
    mReauthorising = false;
    mDeadline = 0;
    mPendingListener = nullptr;
}

void CSessionIos::ReportOpen(const char* text, IFacebookSessionListener::ESessionResult result)
{
    if (!mBusy)
    {
        return;
    }
    IFacebookSessionListener* listener = mPendingListener;
    if (!mReauthorising)
    {
        ResetRequestState();
    }
    if (listener != nullptr)
    {
        listener->OnOpenWithReadPermissions(text, result);
    }
}

void CSessionIos::OnSessionStateChanged(SocialSdk::CSession& session, int state, const SocialSdk::SError* error)
{
    if (!mRequests)
    {
        ZV_LOG_WARNING("facebook", "Facebook object missing! Recreating...");
        mRequests = std::make_unique<SocialSdk::CRequests>();
        mRequests->Initialize(session.GetAppId());
    }
    if ((state == SocialSdk::CSession::EState_Open || state == SocialSdk::CSession::EState_OpenTokenExtended) &&
        error == nullptr)
    {
        mRequests->Logout();
        mRequests->SetAccessToken(session.GetAccessToken(), session.GetExpirationDate());
    }
    if (state == SocialSdk::CSession::EState_ClosedLoginFailed)
    {
        session.CloseAndClearTokenInformation();
    }
    if (error != nullptr && mShowErrorAlerts && error->code != 1 && error->code != 2)
    {
        // No alert on this platform: the player's message goes to the log.
        ZV_LOG_WARNING("facebook", "Facebook Error: %s", error->description.c_str());
    }
}

SocialSdk::CSession::Handler CSessionIos::OpenHandler(IFacebookSessionListener* listener)
{
    std::weak_ptr<bool> alive = mAlive;
    return [this, alive, listener](SocialSdk::CSession& session, int state, const SocialSdk::SError* error) {
        if (alive.expired() || !*alive.lock())
            return;
        OnSessionStateChanged(session, state, error);
        if (listener == nullptr || !mBusy)
            return;
        if (state == SocialSdk::CSession::EState_Open)
        {
            ReportOpen(nullptr, IFacebookSessionListener::ESessionResult_Success);
        }
        else if (error != nullptr)
        {
            if (error->category == 6)
                ReportOpen("User Cancelled", IFacebookSessionListener::ESessionResult_UserCancelled);
            else if (error->category == 3 || error->category == 4)
                ReportOpen("No Permissions", IFacebookSessionListener::ESessionResult_NoPermissions);
            else
                ReportOpen("Unexpected Error", IFacebookSessionListener::ESessionResult_UnexpectedError);
        }
    };
}

void CSessionIos::OpenWithReadPermissions(const CVector<const char*>& permissions,
                                          IFacebookSessionListener* listener, const char* tokenUrl,
                                          bool cachedTokenOnly)
{
    const std::vector<std::string> names = Names(permissions);
    SocialSdk::CSession::Handler handler = OpenHandler(listener);
    mBusy = true;
    mReauthorising = false;
    mPendingListener = listener;
    mDeadline = 0;
    try
    {
        if (tokenUrl != nullptr)
        {
            SocialSdk::CSession::SetActive(std::make_shared<SocialSdk::CSession>(names));
            const std::string token = SocialSdk::CSession::TokenFromUrl(tokenUrl, mAppId.GetText() ? mAppId.GetText() : "");
            if (SocialSdk::CSession::Active()->GetState() == SocialSdk::CSession::EState_CreatedTokenLoaded)
            {
                SocialSdk::CSession::Active()->CloseAndClearTokenInformation();
                SocialSdk::CSession::SetActive(std::make_shared<SocialSdk::CSession>(names));
            }
            if (SocialSdk::CSession::Active()->GetState() == SocialSdk::CSession::EState_Created)
            {
                // Only a token this network issued for the app signs in.
                if (!SocialSdk::CSession::Active()->OpenFromTokenData(token, handler))
                    ReportOpen("Unexpected Error", IFacebookSessionListener::ESessionResult_UnexpectedError);
            }
            else
            {
                ReportOpen("Token already loaded", IFacebookSessionListener::ESessionResult_UnexpectedError);
            }
        }
        else if (cachedTokenOnly)
        {
            if (!SocialSdk::CSession::Active())
                SocialSdk::CSession::SetActive(std::make_shared<SocialSdk::CSession>(names));
            // Reported when the SDK answers from its cache.
            if (!SocialSdk::CSession::OpenActiveFromCache({"basic_info"}, handler))
                ReportOpen("Unexpected Error", IFacebookSessionListener::ESessionResult_UnexpectedError);
        }
        else
        {
            SocialSdk::CSession::SetActive(std::make_shared<SocialSdk::CSession>(names));
            SocialSdk::CSession::Active()->OpenWithLogin(1, handler);
        }
    }
    catch (...)
    {
        ReportOpen("Unexpected Error. Exception catched.", IFacebookSessionListener::ESessionResult_UnexpectedError);
    }
}

void CSessionIos::ReauthorizeWithPublishPermissions(const CVector<const char*>& permissions,
                                                    IFacebookSessionListener* listener)
{
    const std::vector<std::string> names = Names(permissions);
    mBusy = true;
    mReauthorising = true;
    mPendingListener = listener;
    mDeadline = 0;
    std::shared_ptr<SocialSdk::CSession> active = SocialSdk::CSession::Active();
    if (!active)
    {
        ResetRequestState();
        if (listener != nullptr)
            listener->OnReauthorizeWithPublishPermissions("Unexpected Error. Exception catched.",
                                                          CVector<const char*>(),
                                                          IFacebookSessionListener::ESessionResult_UnexpectedError);
        return;
    }
    std::weak_ptr<bool> alive = mAlive;
    active->RequestNewPublishPermissions(
        names, 20, [this, alive, listener, names](SocialSdk::CSession& session, const SocialSdk::SError* error) {
            if (alive.expired() || !*alive.lock())
                return;
            OnSessionStateChanged(session, session.GetState(), error);
            if (listener == nullptr)
                return;
            const std::string text = error != nullptr ? error->description : std::string();
            std::vector<std::string> granted;
            for (const std::string& name : names)
                for (const std::string& has : session.GetPermissions())
                    if (has == name)
                    {
                        granted.push_back(name);
                        break;
                    }
            if (!mBusy)
                return;
            ResetRequestState();
            CVector<const char*> grantedList;
            for (const std::string& name : granted)
                grantedList.PushBack(name.c_str());
            IFacebookSessionListener::ESessionResult result =
                error != nullptr ? IFacebookSessionListener::ESessionResult_UnexpectedError
                                 : IFacebookSessionListener::ESessionResult_Success;
            if (granted.empty())
                result = IFacebookSessionListener::ESessionResult_NoPermissions;
            listener->OnReauthorizeWithPublishPermissions(error != nullptr ? text.c_str() : nullptr, grantedList,
                                                          result);
        });
}

bool CSessionIos::HasPermissions(const CVector<const char*>& permissions)
{
    std::shared_ptr<SocialSdk::CSession> active = SocialSdk::CSession::Active();
    for (int i = 0; i < permissions.GetSize(); ++i)
    {
        bool found = false;
        if (active)
            for (const std::string& has : active->GetPermissions())
                found = found || (permissions[i] != nullptr && has == permissions[i]);
        if (!found)
            return false;
    }
    return true;
}

void CSessionIos::Close()
{
    std::shared_ptr<SocialSdk::CSession> active = SocialSdk::CSession::Active();
    if (active && active->IsOpen())
    {
        active->Close();
    }
    mRequests->SetAccessToken("", 0);
}

void CSessionIos::CloseAndClearCache()
{
    std::shared_ptr<SocialSdk::CSession> active = SocialSdk::CSession::Active();
    if (active && active->IsOpen())
    {
        active->CloseAndClearTokenInformation();
    }
    mRequests->SetAccessToken("", 0);
}

void CSessionIos::Poll()
{
    Prune(mDialogDelegates);
    Prune(mRequestDelegates);
    if (mBusy && mDeadline != 0 && Now() >= mDeadline)
    {
        IFacebookSessionListener* listener = mPendingListener;
        const bool reauthorising = mReauthorising;
        ResetRequestState();
        if (listener == nullptr)
            return;
        if (reauthorising)
            listener->OnReauthorizeWithPublishPermissions("Timed out", CVector<const char*>(),
                                                          IFacebookSessionListener::ESessionResult_TimedOut);
        else
            listener->OnOpenWithReadPermissions("Timed out", IFacebookSessionListener::ESessionResult_TimedOut);
    }
}

unsigned CSessionIos::Dialog(const char* method, const CVector<CPair<const char*, const char*>>& params,
                             IDialogListener* listener)
{
    const unsigned id = ++mDialogCounter;
    auto delegate = std::make_shared<FacebookDialogDelegate>(this, id, listener);
    mDialogDelegates.push_back(delegate);
    std::vector<std::pair<std::string, std::string>> dictionary;
    for (int i = 0; i < params.GetSize(); ++i)
        dictionary.emplace_back(params[i].mFirst != nullptr ? params[i].mFirst : "",
                                params[i].mSecond != nullptr ? params[i].mSecond : "");
    dictionary.emplace_back("frictionless", "1");
    try
    {
        mRequests->ShowDialog(method != nullptr ? method : "", dictionary, delegate);
    }
    catch (const std::exception& exception)
    {
        ZV_LOG_WARNING("facebook", "Exception: %s", exception.what());
    }
    return id;
}

unsigned CSessionIos::RequestWithGraphPath(EMethod method, const char* path,
                                           const CVector<CPair<const char*, const char*>>& params,
                                           IGraphListener* listener)
{
    const unsigned id = ++mRequestCounter;
    auto delegate = std::make_shared<FacebookRequestDelegate>(this, id, listener);
    mRequestDelegates.push_back(delegate);
    std::vector<std::pair<std::string, std::string>> dictionary;
    for (int i = 0; i < params.GetSize(); ++i)
        dictionary.emplace_back(params[i].mFirst != nullptr ? params[i].mFirst : "",
                                params[i].mSecond != nullptr ? params[i].mSecond : "");
    const char* const names[] = {"GET", "POST", "DELETE"};
    const char* name = method >= EMethod_Get && method <= EMethod_Delete ? names[method] : nullptr;
    delegate->mRequest = mRequests->StartRequest(path != nullptr ? path : "", dictionary, name, delegate.get());
    mLatestRequest = delegate;
    return id;
}

void CSessionIos::RequestUser(IUserListener* listener)
{
    auto request = std::make_shared<CUserRequest>(this, listener);
    mUserRequests.push_back(request);
    request->mRequest = mRequests->StartRequest("me", {}, "GET", request.get());
}

void CSessionIos::UserRequestDone(CUserRequest* request)
{
    for (size_t i = 0; i < mUserRequests.size(); ++i)
    {
        if (mUserRequests[i].get() == request)
        {
            // The last entry takes its place; the request itself goes on the next turn.
            std::shared_ptr<CUserRequest> keep = mUserRequests[i];
            mUserRequests[i] = mUserRequests.back();
            mUserRequests.pop_back();
            CHostRunLoop::Main().Post([keep] {});
            return;
        }
    }
}

const char* CSessionIos::GetAccessToken()
{
    std::shared_ptr<SocialSdk::CSession> active = SocialSdk::CSession::Active();
    if (!active || active->GetAccessToken().empty())
    {
        return nullptr;
    }
    mToken = active->GetAccessToken();
    return mToken.c_str();
}

const char* CSessionIos::GetSdkVersion()
{
    mVersion = std::string(SocialSdk::CSession::GetVersion()) + "-" + SocialSdk::CSession::GetPlatformVersion();
    return mVersion.c_str();
}

bool CSessionIos::IsValid()
{
    std::shared_ptr<SocialSdk::CSession> active = SocialSdk::CSession::Active();
    return mRequests->IsSessionValid() && active && active->IsOpen();
}

bool CSessionIos::OpenUrl(const char* url)
{
    std::shared_ptr<SocialSdk::CSession> active = SocialSdk::CSession::Active();
    return url != nullptr && active && active->HandleOpenUrl(url);
}

void CSessionIos::HandleGotFocus()
{
    if (mBusy && mPendingListener != nullptr)
    {
        mDeadline = Now() + mFocusGrace;
    }
}

void CSessionIos::OnFacebookDialogComplete(unsigned id, const CVector<CPair<const char*, const char*>>& results,
                                           IDialogListener* listener)
{
    if (listener != nullptr)
        listener->OnDialogComplete(id, results);
}

void CSessionIos::OnFacebookDialogCancel(unsigned id, IDialogListener* listener)
{
    if (listener != nullptr)
        listener->OnDialogCancel(id);
}

void CSessionIos::OnFacebookDialogError(unsigned id, const char* error, IDialogListener* listener)
{
    if (listener != nullptr)
        listener->OnDialogError(id, error);
}

void CSessionIos::OnFacebookGraphComplete(unsigned id, const char* text, IGraphListener* listener)
{
    if (listener != nullptr)
        listener->OnGraphComplete(id, text);
}

void CSessionIos::OnFacebookGraphError(unsigned id, const char* error, IGraphListener* listener)
{
    if (listener != nullptr)
        listener->OnGraphError(id, error);
}

void CSessionIos::CancelEverything()
{
    for (auto& delegate : mDialogDelegates)
        delegate->cancel();
    for (auto& delegate : mRequestDelegates)
    {
        delegate->cancel();
        if (delegate->mRequest)
            delegate->mRequest->Detach();
    }
    for (auto& request : mUserRequests)
        request->Cancel();
    mDialogDelegates.clear();
    mRequestDelegates.clear();
    mUserRequests.clear();
    mLatestRequest.reset();
}
} // namespace Fb

Social::ISession* Facebook::CSocialSessionFactory::Create(const Social::CSessionData& data)
{
    return new CSession(data, Fb::CSessionFactory::CreateSession(true));
}
