/*
 * Simulates a social network's sign-in, permission requests, dialogs and graph requests, with
 * outcomes chosen by one shared script. Sessions share a process-wide token store: a granted login
 * issues and caches a token, and later sessions can open from that cache or from a token checked
 * against the store. Outcomes of sessions and dialogs are posted to the main run loop instead of
 * being reported inside the starting call. Graph requests go through the script's HTTP client. The
 * app id must be set before a session is constructed, because the constructor copies it.
 */
#include "platform/SocialSdk.h"

#include "core/HttpRequest.h"
#include "core/HttpResponse.h"
#include "platform/CHostRunLoop.h"

#include <cstdio>
#include <ctime>

namespace SocialSdk
{
namespace
{
// Returned by reference so that SetActive can replace the pointer in place; the slot's strong
// reference keeps the active session alive.
std::shared_ptr<CSession>& ActiveSlot()
{
    static std::shared_ptr<CSession> active;
    return active;
}

// The tokens this network issued, with the app each belongs to; and the cached one.
struct STokens
{
    // Entries are never removed, so a token still counts as issued after the cache is cleared.
    std::vector<std::pair<std::string, std::string>> issued; // token, app id
    // Empty means there is no sign-in to resume.
    std::string cached;
    std::string appId;
    int next = 1;
};

STokens& Tokens()
{
    static STokens tokens;
    return tokens;
}

// Both parts must match: a token issued for one app is not accepted for another.
bool Issued(const std::string& token, const std::string& appId)
{
    for (const auto& [issued, app] : Tokens().issued)
        if (issued == token && app == appId)
            return true;
    return false;
}

void Later(std::function<void()> task)
{
    CHostRunLoop::Main().Post(std::move(task));
}
} // namespace

SScript& Script()
{
    // Callers get the live object; operations that copy it before posting keep the outcome that
    // was set when they started.
    static SScript script;
    return script;
}

std::string Escape(const std::string& text)
{
    std::string out;
    // Unsigned, so that bytes above 0x7F don't turn negative and print as more than two hex
    // digits.
    for (unsigned char c : text)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
        {
            out.push_back(static_cast<char>(c));
        }
        else
        {
            // Room for the percent sign, two hex digits and the terminator: a space becomes "%20".
            char escaped[4];
            std::snprintf(escaped, sizeof(escaped), "%%%02X", c);
            out.append(escaped);
        }
    }
    return out;
}

// ---- sessions ----

CSession::CSession(std::vector<std::string> permissions) : mAsked(std::move(permissions)), mAppId(Tokens().appId)
{
    // Only the state shows that a token is cached; the session's own token is filled in when it
    // opens.
    if (!Tokens().cached.empty())
    {
        mState = EState_CreatedTokenLoaded;
    }
}

std::shared_ptr<CSession> CSession::Active()
{
    return ActiveSlot();
}

void CSession::SetActive(std::shared_ptr<CSession> session)
{
    ActiveSlot() = std::move(session);
}

void CSession::SetAppId(const std::string& appId)
{
    // Sessions that already exist keep the id they copied.
    Tokens().appId = appId;
}

std::string CSession::IssueToken(const std::string& appId)
{
    // The counter makes each token unique: the first one for app "42" is "SIM1T42".
    const std::string token = "SIM" + std::to_string(Tokens().next++) + "T" + appId;
    Tokens().issued.emplace_back(token, appId);
    return token;
}

std::string CSession::SignInUrl(const std::string& appId, const std::string& token)
{
    return "fb" + appId + "://authorize#access_token=" + token + "&expires_in=3600";
}

std::string CSession::TokenFromUrl(const std::string& url, const std::string& appId)
{
    const std::string prefix = "fb" + appId + "://authorize";
    if (url.compare(0, prefix.size(), prefix) != 0)
    {
        return {};
    }
    const std::string key = "access_token=";
    const size_t at = url.find(key, prefix.size());
    if (at == std::string::npos)
    {
        return {};
    }
    const size_t begin = at + key.size();
    const size_t end = url.find('&', begin);
    const std::string token = url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    // A well-formed URL still gives an empty string if its token was not issued to this app.
    return Issued(token, appId) ? token : std::string();
}

void CSession::Finish(int state, const SError* error, const Handler& handler)
{
    // Set before the handler runs, so the handler sees the new state. The error pointer is valid
    // only during the call.
    mState = state;
    if (handler)
    {
        handler(*this, state, error);
    }
}

bool CSession::OpenActiveFromCache(const std::vector<std::string>&, Handler handler)
{
    std::shared_ptr<CSession> session = Active();
    // On false the handler is never called, so the caller has to go on without it.
    if (session == nullptr || Tokens().cached.empty() || !Script().cachedToken)
    {
        return false;
    }
    // Token, expiry and permissions are set at once, but the state turns open only in the posted
    // task.
    session->mToken = Tokens().cached;
    session->mExpiration = static_cast<long long>(std::time(nullptr)) + 3600;
    for (const std::string& name : session->mAsked)
        if (Script().refused.count(name) == 0)
            session->mGranted.push_back(name);
    // Close clears this flag and replaces it, so a task queued before Close does nothing even
    // though it holds the session.
    std::weak_ptr<bool> alive = session->mAlive;
    Later([session, alive, handler] {
        if (!alive.expired() && *alive.lock())
            session->Finish(EState_Open, nullptr, handler);
    });
    return true;
}

void CSession::OpenWithLogin(int, Handler handler)
{
    std::weak_ptr<bool> alive = mAlive;
    const SScript script = Script();
    CSession* self = this;
    // The active session is kept alive until the task has run, even if another becomes active
    // meanwhile. Any other session is guarded only by the alive flag, which expires with it.
    std::shared_ptr<CSession> keep = Active().get() == this ? Active() : nullptr;
    if (script.login == SScript::ELogin_Silent)
    {
        return;
    }
    Later([self, keep, alive, handler, script] {
        if (alive.expired() || !*alive.lock())
            return;
        SError error;
        switch (script.login)
        {
        case SScript::ELogin_Grant:
            self->mToken = IssueToken(self->mAppId);
            // Lets a later session open without a new login.
            Tokens().cached = self->mToken;
            self->mExpiration = static_cast<long long>(std::time(nullptr)) + 3600;
            self->mGranted.clear();
            for (const std::string& name : self->mAsked)
                if (script.refused.count(name) == 0)
                    self->mGranted.push_back(name);
            self->Finish(EState_Open, nullptr, handler);
            return;
        case SScript::ELogin_Cancel:
            error = SError{6, 2, "The player cancelled the sign-in."};
            break;
        case SScript::ELogin_Refuse:
            error = SError{3, 3, "The permissions were refused."};
            break;
        default:
            error = SError{1, 5, "The sign-in failed."};
            break;
        }
        self->Finish(EState_ClosedLoginFailed, &error, handler);
    });
}

bool CSession::OpenFromTokenData(const std::string& token, Handler handler)
{
    // Only tokens issued to this session's app are taken; on false the handler is not called. The
    // cache is left as it is.
    if (token.empty() || !Issued(token, mAppId))
    {
        return false;
    }
    std::weak_ptr<bool> alive = mAlive;
    CSession* self = this;
    const std::set<std::string> refused = Script().refused;
    Later([self, alive, handler, token, refused] {
        if (alive.expired() || !*alive.lock())
            return;
        self->mToken = token;
        self->mExpiration = static_cast<long long>(std::time(nullptr)) + 3600;
        self->mGranted.clear();
        for (const std::string& name : self->mAsked)
            if (refused.count(name) == 0)
                self->mGranted.push_back(name);
        self->Finish(EState_Open, nullptr, handler);
    });
    return true;
}

void CSession::RequestNewPublishPermissions(const std::vector<std::string>& permissions, int,
                                            PermissionsHandler handler)
{
    std::weak_ptr<bool> alive = mAlive;
    CSession* self = this;
    const SScript script = Script();
    if (script.login == SScript::ELogin_Silent)
    {
        return;
    }
    Later([self, alive, handler, permissions, script] {
        if (alive.expired() || !*alive.lock())
            return;
        if (script.login == SScript::ELogin_Fail)
        {
            const SError error{1, 5, "The permission request failed."};
            handler(*self, &error);
            return;
        }
        // Granted names are added to those already held. Cancelled or refused requests add nothing
        // yet still report no error, so the handler must look at the permissions themselves.
        if (script.login == SScript::ELogin_Grant)
        {
            for (const std::string& name : permissions)
                if (script.refused.count(name) == 0)
                    self->mGranted.push_back(name);
        }
        handler(*self, nullptr);
    });
}

bool CSession::HandleOpenUrl(const std::string& url)
{
    return !TokenFromUrl(url, mAppId).empty();
}

void CSession::Close()
{
    *mAlive = false;
    // A fresh flag lets operations started after Close complete, while tasks holding the old one
    // stay dead. The cached token survives, so a new session can still resume.
    mAlive = std::make_shared<bool>(true);
    mState = EState_Closed;
    mToken.clear();
    mGranted.clear();
}

void CSession::CloseAndClearTokenInformation()
{
    Close();
    Tokens().cached.clear();
}

// ---- requests ----

void CRequests::ShowDialog(const std::string&, const std::vector<std::pair<std::string, std::string>>&,
                           std::shared_ptr<IDialogDelegate> delegate)
{
    const SScript script = Script();
    if (script.dialog == SScript::EDialog_Silent)
    {
        return;
    }
    const std::string url = "fbconnect://success?" + script.dialogQuery;
    // The captured delegate stays alive until it has been answered.
    Later([delegate, script, url] {
        switch (script.dialog)
        {
        case SScript::EDialog_Send:
            delegate->DialogCompleteWithUrl(url);
            break;
        case SScript::EDialog_Close:
            delegate->DialogDidNotComplete();
            break;
        default:
            delegate->DialogDidFailWithError(SError{1, 5, "The dialog failed."});
            break;
        }
    });
}

std::shared_ptr<CRequest> CRequests::StartRequest(const std::string& path,
                                                  const std::vector<std::pair<std::string, std::string>>& params,
                                                  const char*, IRequestDelegate* delegate)
{
    // The path is appended unescaped and must not carry its own query, as the question mark is
    // added here. A parameter "q" of "a b" ends up as "&q=a%20b".
    std::string url = Script().graphAddress + path + "?access_token=" + Escape(mToken);
    for (const auto& [key, value] : params)
    {
        url.push_back('&');
        url.append(Escape(key));
        url.push_back('=');
        url.append(Escape(value));
    }
    // The caller must hold the returned pointer until the response arrives, because destroying the
    // request unregisters its listener. Start also needs this shared owner for weak_from_this.
    auto request = std::make_shared<CRequest>(delegate);
    request->Start(url);
    return request;
}

CRequest::~CRequest()
{
    if (mHttp != nullptr && mRequestId >= 0)
    {
        mHttp->UnregisterResponseListener(mRequestId);
    }
}

void CRequest::Start(const std::string& url)
{
    const SScript& script = Script();
    if (script.http == nullptr || script.graphAddress.empty())
    {
        // Held weakly, so a request dropped before the task runs reports nothing.
        std::weak_ptr<CRequest> self = weak_from_this();
        Later([self] {
            std::shared_ptr<CRequest> request = self.lock();
            if (request != nullptr && request->mDelegate != nullptr)
                request->mDelegate->RequestDidFailWithError(SError{1, -1, "The network is not reachable."});
        });
        return;
    }
    mHttp = script.http;
    mRequestId = mHttp->AddRequest(new Http::CRequest(Http::ERequestType_Get, "", url.c_str(), nullptr, 0, false,
                                                      script.timeoutSeconds),
                                   Http::ERequestPriority_Normal, this);
}

void CRequest::OnResponse(const Http::CRequest&, const Http::CResponse& response, int)
{
    // Cleared before the delegate is called, so the destructor has nothing to unregister if the
    // delegate drops the request.
    mRequestId = -1;
    if (mDelegate == nullptr)
    {
        return;
    }
    if (response.GetStatus() != Http::CResponse::EStatus_Success)
    {
        mDelegate->RequestDidFailWithError(SError{1, -1,
                                                  response.GetStatus() == Http::CResponse::EStatus_TimedOut
                                                      ? "The request timed out."
                                                      : "The request failed."});
        return;
    }
    const char* bytes = reinterpret_cast<const char*>(response.GetContent());
    // The explicit length keeps zero bytes inside the content; a null content pointer is delivered
    // as an empty string.
    mDelegate->RequestDidLoadRawResponse(bytes != nullptr ? std::string(bytes, response.GetContentLength())
                                                          : std::string());
}
} // namespace SocialSdk
