#include "morvane/FacebookSession.h"

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CUtf8StringHelper.h"
#include "core/Log.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Social
{
const char* GetPermissionName(EReadPermission permission)
{
    switch (permission)
    {
    case EReadPermission_UserFriends:
        return "user_friends";
    case EReadPermission_PublicProfile:
        return "public_profile";
    case EReadPermission_Email:
        return "email";
    }
    return "";
}

const char* GetPermissionName(EWritePermission permission)
{
    return permission == EWritePermission_PublishActions ? "publish_actions" : "";
}

CFacebookAccessInfo& CFacebookAccessInfo::Get()
{
    static CFacebookAccessInfo info;
    return info;
}
} // namespace Social

namespace Facebook
{
namespace
{
template <typename T> void AddUnique(CVector<T*>& listeners, T* listener)
{
    if (listener != nullptr && listeners.Find(listener) < 0)
    {
        listeners.PushBack(listener);
    }
}

// Removes by moving the last into its place.
template <typename T> void RemoveSwap(CVector<T*>& listeners, T* listener)
{
    const int index = listeners.Find(listener);
    if (index >= 0)
    {
        listeners[index] = listeners[listeners.GetSize() - 1];
        listeners.PopBack();
    }
}

// The text cut to its first count characters (code points).
std::string Cut(const char* text, int count)
{
    if (CUtf8StringHelper::CountNumCharacters(text) <= count)
    {
        return text;
    }
    return std::string(text, static_cast<size_t>(CUtf8StringHelper::GetCharPosition(text, count)));
}

struct SParsed
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = nullptr;
};

std::unique_ptr<SParsed> Parse(const char* text)
{
    auto parsed = std::make_unique<SParsed>();
    if (text != nullptr && text[0] != '\0' &&
        Json::CJsonReader::Read(parsed->parser, reinterpret_cast<const unsigned char*>(text),
                                static_cast<int>(std::strlen(text))) &&
        parsed->parser.IsValid())
    {
        parsed->root = parsed->parser.GetRoot();
    }
    return parsed;
}

const Json::CJsonNode* Member(const Json::CJsonNode* node, const char* name, Json::CJsonNode::EType type)
{
    const Json::CJsonNode* value = node != nullptr ? node->GetObjectValue(name) : nullptr;
    return value != nullptr && value->IsType(type) ? value : nullptr;
}

// The "data" array of the answer, or null.
const Json::CJsonNode* DataArray(const Json::CJsonNode* root)
{
    return root != nullptr && root->IsType(Json::CJsonNode::TYPE_OBJECT)
               ? Member(root, "data", Json::CJsonNode::TYPE_ARRAY)
               : nullptr;
}

// An answer whose error object names the network's sign-in error.
bool IsOAuthError(const Json::CJsonNode* root)
{
    const Json::CJsonNode* error =
        root != nullptr && root->IsType(Json::CJsonNode::TYPE_OBJECT) ? Member(root, "error", Json::CJsonNode::TYPE_OBJECT)
                                                                      : nullptr;
    const Json::CJsonNode* type = Member(error, "type", Json::CJsonNode::TYPE_STRING);
    return type != nullptr && std::strcmp(type->GetString(), "OAuthException") == 0;
}

// The first member of that name and type, or null.
const Json::CJsonNode* First(const Json::CJsonNode* object, const char* name, Json::CJsonNode::EType type)
{
    const CVector<Json::CJsonNamedNode*>& members = object->GetObjectMembers();
    for (int i = 0; i < members.GetSize(); ++i)
    {
        if (std::strcmp(members[i]->GetName(), name) == 0)
        {
            const Json::CJsonNode* value = members[i]->GetValue();
            return value != nullptr && value->IsType(type) ? value : nullptr;
        }
    }
    return nullptr;
}

double Seconds(const Morvane::ITimeProvider& clock)
{
    return static_cast<double>(clock.GetMs()) / 1000.0;
}

const char* const kFriendsQuery =
    "SELECT uid,first_name,pic_square,is_app_user FROM user WHERE uid IN(SELECT uid2 FROM friend WHERE uid1=me())";
} // namespace

Social::ESessionResult MapSessionResult(Fb::IFacebookSessionListener::ESessionResult result)
{
    switch (result)
    {
    case Fb::IFacebookSessionListener::ESessionResult_Success:
        return Social::ESessionResult_Ok;
    case Fb::IFacebookSessionListener::ESessionResult_NoPermissions:
        return Social::ESessionResult_NoPermissions;
    case Fb::IFacebookSessionListener::ESessionResult_UserCancelled:
        return Social::ESessionResult_UserCancelled;
    case Fb::IFacebookSessionListener::ESessionResult_TimedOut:
        return Social::ESessionResult_NetworkError;
    default:
        return Social::ESessionResult_UnexpectedError;
    }
}

// ---- dialog ----

unsigned CDialog::OpenDialog(const Social::CDialogData& data)
{
    std::string title, message, to;
    CVector<CPair<const char*, const char*>> params;
    if (data.mTitle != nullptr)
    {
        title = Cut(data.mTitle, 50);
        params.PushBack(CPair<const char*, const char*>{"title", title.c_str()});
    }
    if (data.mMessage != nullptr)
    {
        message = Cut(data.mMessage, 60);
        params.PushBack(CPair<const char*, const char*>{"message", message.c_str()});
    }
    if (data.mData != nullptr)
    {
        params.PushBack(CPair<const char*, const char*>{"data", data.mData});
    }
    for (int i = 0; i < data.mRecipients.GetSize(); ++i)
    {
        if (i > 0)
        {
            to.push_back(',');
        }
        to.append(data.mRecipients[i] != nullptr ? data.mRecipients[i] : "");
    }
    if (!to.empty())
    {
        params.PushBack(CPair<const char*, const char*>{"to", to.c_str()});
    }
    return mPlatform.Dialog("apprequests", params, this);
}

void CDialog::AddDialogListener(Social::IDialogListener* listener)
{
    AddUnique(mListeners, listener);
}

void CDialog::RemoveDialogListener(Social::IDialogListener* listener)
{
    RemoveSwap(mListeners, listener);
}

void CDialog::OnDialogComplete(unsigned id, const CVector<CPair<const char*, const char*>>& results)
{
    CVector<const char*> recipients;
    for (int i = 0; i < results.GetSize(); ++i)
    {
        int index = 0;
        const char* key = results[i].mFirst;
        if (key != nullptr && std::sscanf(key, "to[%d]", &index) == 1 && results[i].mSecond != nullptr)
        {
            recipients.PushBack(results[i].mSecond);
        }
    }
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnDialogComplete(id, recipients, results);
    }
}

void CDialog::OnDialogCancel(unsigned id)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnDialogCancel(id);
    }
}

void CDialog::OnDialogError(unsigned id, const char* error)
{
    mSession.SetState(Social::ISession::EState_OpenFailed);
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnDialogError(id, error);
    }
}

// ---- current user ----

void CCurrentUser::AddCurrentUserListener(Social::ICurrentUserListener* listener)
{
    AddUnique(mListeners, listener);
}

void CCurrentUser::RemoveCurrentUserListener(Social::ICurrentUserListener* listener)
{
    RemoveSwap(mListeners, listener);
}

void CCurrentUser::OnGetUser(const char* id, const char*, const char* firstName, const char*, const char*,
                             const char*, const char* email)
{
    Social::ICurrentUserListener::SCurrentUserData user;
    user.mTexts[0] = id;
    user.mTexts[1] = firstName;
    user.mTexts[2] = email;
    user.mPlaysApp = true;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnGetCurrentUser(user);
    }
}

void CCurrentUser::OnGetUserFailed(const char* error)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnGetCurrentUserFailed(error);
    }
}

// ---- graph requests with a time-out ----

CTimedGraphRequest::CTimedGraphRequest(Fb::IFacebookSession& platform, const Morvane::ITimeProvider& clock,
                                       float timeOut)
    : mPlatform(platform), mClock(clock), mTimeOut(timeOut, this)
{
}

bool CTimedGraphRequest::Begin()
{
    if (mPendingId != 0)
    {
        return false;
    }
    mTimeOut.Start();
    mLastPollTime = Seconds(mClock);
    return true;
}

void CTimedGraphRequest::Poll()
{
    const double now = Seconds(mClock);
    if (mLastPollTime != 0)
    {
        mTimeOut.Update(static_cast<float>(now - mLastPollTime));
    }
    mLastPollTime = now;
}

void CTimedGraphRequest::Fail(const char* message)
{
    mPendingId = 0;
    ReportFailure(message);
}

void CTimedGraphRequest::OnGraphComplete(unsigned id, const char* responseText)
{
    if (id == 0 || id != mPendingId)
    {
        return;
    }
    mTimeOut.Stop();
    std::unique_ptr<SParsed> parsed = Parse(responseText);
    const Json::CJsonNode* data = DataArray(parsed->root);
    if (data == nullptr)
    {
        Fail("Failed to parse JSON data");
        if (IsOAuthError(parsed->root))
        {
            mPlatform.CloseAndClearCache();
        }
        return;
    }
    mPendingId = 0;
    Deliver(*data);
}

void CTimedGraphRequest::OnGraphError(unsigned id, const char* error)
{
    if (id == 0 || id != mPendingId)
    {
        return;
    }
    mTimeOut.Stop();
    Fail(error);
}

void CTimedGraphRequest::OnTimeOut()
{
    Fail("timeout");
}

// ---- friends ----

CFriends::CFriends(Fb::IFacebookSession& platform, const Morvane::ITimeProvider& clock, float timeOut)
    : CTimedGraphRequest(platform, clock, timeOut)
{
}

void CFriends::RequestFriends()
{
    if (!Begin())
    {
        return;
    }
    CVector<CPair<const char*, const char*>> params;
    params.PushBack(CPair<const char*, const char*>{"q", kFriendsQuery});
    Sent(mPlatform.RequestWithGraphPath(Fb::IFacebookSession::EMethod_Get, "v1.0/fql", params, this));
}

void CFriends::AddFriendsListener(Social::IFriendsListener* listener)
{
    AddUnique(mListeners, listener);
}

void CFriends::RemoveFriendsListener(Social::IFriendsListener* listener)
{
    RemoveSwap(mListeners, listener);
}

void CFriends::ReportFailure(const char* message)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnGetFriendsListFailed(message);
    }
}

void CFriends::Deliver(const Json::CJsonNode& data)
{
    const CVector<Json::CJsonNode*>& elements = data.GetArrayElements();
    std::vector<std::string> ids; // every entry keeps its own id text
    ids.reserve(static_cast<size_t>(elements.GetSize()));
    CVector<Social::IFriendsListener::SFriendData> friends;
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        const Json::CJsonNode* element = elements[i];
        if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            continue;
        }
        bool hasUid = false;
        std::string uid;
        const char* firstName = nullptr;
        const char* picture = nullptr;
        bool appUser = false;
        const CVector<Json::CJsonNamedNode*>& members = element->GetObjectMembers();
        for (int m = 0; m < members.GetSize(); ++m)
        {
            const char* name = members[m]->GetName();
            const Json::CJsonNode* value = members[m]->GetValue();
            if (value == nullptr)
            {
                continue;
            }
            if (std::strcmp(name, "uid") == 0)
            {
                hasUid = true;
                if (value->IsType(Json::CJsonNode::TYPE_STRING))
                    uid = value->GetString() != nullptr ? value->GetString() : "";
                else if (value->IsType(Json::CJsonNode::TYPE_INTEGER))
                    uid = std::to_string(value->GetInteger());
                else
                    uid.assign(1, '0');
            }
            else if (std::strcmp(name, "first_name") == 0)
            {
                firstName = value->GetString();
            }
            else if (std::strcmp(name, "pic_square") == 0)
            {
                picture = value->GetString();
            }
            else if (std::strcmp(name, "is_app_user") == 0)
            {
                appUser = value->GetBool();
            }
        }
        if (hasUid && firstName != nullptr && picture != nullptr)
        {
            ids.push_back(uid);
            Social::IFriendsListener::SFriendData entry;
            entry.mId = ids.back().c_str();
            entry.mFirstName = firstName;
            entry.mPicture = picture;
            entry.mPlaysApp = appUser;
            friends.PushBack(entry);
        }
    }
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnGetFriendsList(friends);
    }
}

// ---- invitable friends ----

CInvitableFriends::CInvitableFriends(Fb::IFacebookSession& platform, const Morvane::ITimeProvider& clock,
                                     float timeOut, bool restoreCompatibility)
    : CTimedGraphRequest(platform, clock, timeOut), mRestoreCompatibility(restoreCompatibility)
{
}

void CInvitableFriends::RequestInvitableFriends()
{
    if (!Begin())
    {
        return;
    }
    mPlatform.SetCompatibilityMode(false);
    Sent(mPlatform.RequestWithGraphPath(Fb::IFacebookSession::EMethod_Get, "me/invitable_friends",
                                        CVector<CPair<const char*, const char*>>(), this));
    mPlatform.SetCompatibilityMode(mRestoreCompatibility);
}

void CInvitableFriends::AddInvitableFriendsListener(Social::IInvitableFriendsListener* listener)
{
    AddUnique(mListeners, listener);
}

void CInvitableFriends::RemoveInvitableFriendsListener(Social::IInvitableFriendsListener* listener)
{
    RemoveSwap(mListeners, listener);
}

void CInvitableFriends::ReportFailure(const char* message)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnInvitableFriendsFailed(message);
    }
}

void CInvitableFriends::Deliver(const Json::CJsonNode& data)
{
    CVector<Social::IInvitableFriendsListener::SInvitableFriendData> friends;
    const CVector<Json::CJsonNode*>& elements = data.GetArrayElements();
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        const Json::CJsonNode* element = elements[i];
        if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            continue;
        }
        const Json::CJsonNode* id = First(element, "id", Json::CJsonNode::TYPE_STRING);
        const Json::CJsonNode* name = First(element, "name", Json::CJsonNode::TYPE_STRING);
        const Json::CJsonNode* silhouette = First(element, "is_silhouette", Json::CJsonNode::TYPE_BOOL);
        const Json::CJsonNode* picture = First(element, "picture", Json::CJsonNode::TYPE_OBJECT);
        const Json::CJsonNode* pictureData =
            picture != nullptr ? First(picture, "data", Json::CJsonNode::TYPE_OBJECT) : nullptr;
        const Json::CJsonNode* url =
            pictureData != nullptr ? First(pictureData, "url", Json::CJsonNode::TYPE_STRING) : nullptr;
        if (id != nullptr && name != nullptr && url != nullptr)
        {
            Social::IInvitableFriendsListener::SInvitableFriendData entry;
            entry.mId.Set(id->GetString());
            entry.mName.Set(name->GetString());
            entry.mPicture.Set(url->GetString());
            entry.mIsSilhouette = silhouette != nullptr && silhouette->GetBool();
            friends.PushBack(entry);
        }
    }
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnInvitableFriendsReceived(friends);
    }
}

// ---- waiting requests ----

void CMessagePolling::PollForNewMessages()
{
    if (mPendingId != 0)
    {
        return;
    }
    CVector<CPair<const char*, const char*>> params;
    params.PushBack(CPair<const char*, const char*>{"fields", "apprequests.fields(application)"});
    mPendingId = mPlatform.RequestWithGraphPath(Fb::IFacebookSession::EMethod_Get, "me", params, this);
}

void CMessagePolling::AddMessagePollingListener(Social::IMessagePollingListener* listener)
{
    AddUnique(mListeners, listener);
}

void CMessagePolling::RemoveMessagePollingListener(Social::IMessagePollingListener* listener)
{
    RemoveSwap(mListeners, listener);
}

void CMessagePolling::OnGraphComplete(unsigned id, const char* responseText)
{
    if (id == 0 || id != mPendingId)
    {
        return;
    }
    mPendingId = 0;
    std::unique_ptr<SParsed> parsed = Parse(responseText);
    const Json::CJsonNode* requests =
        parsed->root != nullptr && parsed->root->IsType(Json::CJsonNode::TYPE_OBJECT)
            ? Member(parsed->root, "apprequests", Json::CJsonNode::TYPE_OBJECT)
            : nullptr;
    const Json::CJsonNode* data = Member(requests, "data", Json::CJsonNode::TYPE_ARRAY);
    Social::SMessagePollingData count;
    count.mCount = data != nullptr ? data->GetArrayElements().GetSize() : 0;
    CVector<Social::IMessagePollingListener*> listeners = mListeners; // a listener may leave while told
    for (int i = 0; i < listeners.GetSize(); ++i)
    {
        listeners[i]->OnPollForNewMessagesComplete(count);
    }
}

void CMessagePolling::OnGraphError(unsigned id, const char* error)
{
    if (id == 0 || id != mPendingId)
    {
        return;
    }
    mPendingId = 0;
    CVector<Social::IMessagePollingListener*> listeners = mListeners;
    for (int i = 0; i < listeners.GetSize(); ++i)
    {
        listeners[i]->OnPollForNewMessagesFailed(error);
    }
}

// ---- permissions ----

CPermission::CPermission(CSession& session, Fb::IFacebookSession& platform,
                         const SP<Social::IPermissionUpdater>& updater)
    : mSession(session), mPlatform(platform), mUpdater(updater)
{
}

bool CPermission::HasPermission(Social::EReadPermission permission)
{
    CVector<const char*> names;
    names.PushBack(Social::GetPermissionName(permission));
    return mPlatform.HasPermissions(names);
}

bool CPermission::HasPermission(Social::EWritePermission permission)
{
    CVector<const char*> names;
    names.PushBack(Social::GetPermissionName(permission));
    return mPlatform.HasPermissions(names);
}

void CPermission::ExtendReadPermissions(const CVector<Social::EReadPermission>& permissions,
                                        Social::IPermissionListener* listener)
{
    if (Pending())
    {
        if (listener != nullptr)
        {
            listener->OnPermissionsRefused(0);
        }
        return;
    }
    mReadListener = listener;
    CVector<const char*> names;
    for (int i = 0; i < permissions.GetSize(); ++i)
    {
        names.PushBack(Social::GetPermissionName(permissions[i]));
    }
    mPlatform.ReauthorizeWithPublishPermissions(names, this);
}

void CPermission::ExtendWritePermissions(const CVector<Social::EWritePermission>& permissions,
                                         Social::IPermissionListener* listener)
{
    if (Pending())
    {
        if (listener != nullptr)
        {
            listener->OnPermissionsRefused(0);
        }
        return;
    }
    mWriteListener = listener;
    CVector<const char*> names;
    for (int i = 0; i < permissions.GetSize(); ++i)
    {
        names.PushBack(Social::GetPermissionName(permissions[i]));
    }
    mPlatform.ReauthorizeWithPublishPermissions(names, this);
}

void CPermission::OnReauthorizeWithPublishPermissions(const char*, const CVector<const char*>& granted,
                                                      ESessionResult)
{
    // A granted name counts only when it is the permission's own name.
    const auto is = [](const char* name, const char* permission) {
        return name != nullptr && std::strcmp(name, permission) == 0;
    };
    if (mWriteListener != nullptr && mReadListener == nullptr)
    {
        mGrantedWrite.Resize(0);
        for (int i = 0; i < granted.GetSize(); ++i)
        {
            if (is(granted[i], "publish_actions"))
                mGrantedWrite.PushBack(Social::EWritePermission_PublishActions);
        }
        if (mUpdater)
        {
            mUpdater->UpdatePermissions(mSession.GetAccessInfo(), false, this);
            return;
        }
        Social::IPermissionListener* listener = mWriteListener;
        mWriteListener = nullptr;
        CVector<Social::EWritePermission> list = mGrantedWrite;
        mGrantedWrite.Resize(0);
        listener->OnWritePermissionsExtended(list);
    }
    else if (mReadListener != nullptr && mWriteListener == nullptr)
    {
        mGrantedRead.Resize(0);
        bool friends = false;
        for (int i = 0; i < granted.GetSize(); ++i)
        {
            if (is(granted[i], "user_friends"))
            {
                mGrantedRead.PushBack(Social::EReadPermission_UserFriends);
                friends = true;
            }
            else if (is(granted[i], "public_profile"))
                mGrantedRead.PushBack(Social::EReadPermission_PublicProfile);
            else if (is(granted[i], "email"))
                mGrantedRead.PushBack(Social::EReadPermission_Email);
        }
        if (mUpdater)
        {
            mUpdater->UpdatePermissions(mSession.GetAccessInfo(), friends, this);
            return;
        }
        Social::IPermissionListener* listener = mReadListener;
        mReadListener = nullptr;
        CVector<Social::EReadPermission> list = mGrantedRead;
        mGrantedRead.Resize(0);
        listener->OnReadPermissionsExtended(list);
    }
}

void CPermission::OnPermissionsUpdated()
{
    if (mReadListener != nullptr)
    {
        Social::IPermissionListener* listener = mReadListener;
        mReadListener = nullptr;
        CVector<Social::EReadPermission> list = mGrantedRead;
        mGrantedRead.Resize(0);
        listener->OnReadPermissionsExtended(list);
    }
    else if (mWriteListener != nullptr)
    {
        Social::IPermissionListener* listener = mWriteListener;
        mWriteListener = nullptr;
        CVector<Social::EWritePermission> list = mGrantedWrite;
        mGrantedWrite.Resize(0);
        listener->OnWritePermissionsExtended(list);
    }
    mGrantedRead.Resize(0);
    mGrantedWrite.Resize(0);
}

// ---- session ----

CSession::CSession(const Social::CSessionData& data, Fb::IFacebookSession* platform,
                   const Morvane::ITimeProvider* clock)
    : mPlatform(platform), mReadPermissions(data.mReadPermissions)
{
    const Morvane::ITimeProvider& time = clock != nullptr ? *clock : mEngineClock;
    mPlatform->Initialize(data.mTexts[0].GetText() != nullptr ? data.mTexts[0].GetText() : "");
    mState = EState_Created;
    mPlatform->EnableFrictionlessRequests();
    mDialog = new CDialog(*this, *mPlatform);
    mCurrentUser = new CCurrentUser(*mPlatform);
    mFriends = new CFriends(*mPlatform, time, 7.0f);
    mInvitableFriends = new CInvitableFriends(*mPlatform, time, 7.0f, true);
    mMessagePolling = new CMessagePolling(*mPlatform);
    mPermission = new CPermission(*this, *mPlatform, data.mPermissionUpdater);
}

CSession::~CSession()
{
    delete mDialog;
    delete mCurrentUser;
    delete mFriends;
    delete mInvitableFriends;
    delete mPlatform;
    delete mMessagePolling;
    delete mPermission;
}

void CSession::AddSessionListener(Social::ISessionListener* listener)
{
    AddUnique(mListeners, listener);
}

void CSession::RemoveSessionListener(Social::ISessionListener* listener)
{
    if (mNotifying)
    {
        mPendingRemovals.PushBack(listener);
        return;
    }
    RemoveSwap(mListeners, listener);
}

void CSession::SetNetWorkConnectionData(const CVector<CPair<const char*, const char*>>& data)
{
    mCompatibilityMode = true;
    for (int i = 0; i < data.GetSize(); ++i)
    {
        const char* key = data[i].mFirst;
        const char* value = data[i].mSecond;
        if (key == nullptr || value == nullptr || std::strcmp(key, Social::CFacebookContants::mFacebookApi) != 0)
        {
            continue;
        }
        if (std::strcmp(value, Social::CFacebookContants::mFacebookApi21) == 0)
            mCompatibilityMode = false;
        else if (std::strcmp(value, Social::CFacebookContants::mFacebookApi10) == 0)
            mCompatibilityMode = true;
    }
}

void CSession::Open(const char* tokenUrl, bool cachedTokenOnly)
{
    mState = EState_Opening;
    CVector<const char*> names;
    for (int i = 0; i < mReadPermissions.GetSize(); ++i)
    {
        const Social::EReadPermission permission = mReadPermissions[i];
        if (mCompatibilityMode && (permission == Social::EReadPermission_UserFriends ||
                                   permission == Social::EReadPermission_PublicProfile))
            names.PushBack("basic_info");
        else
            names.PushBack(Social::GetPermissionName(permission));
    }
    mPlatform->SetCompatibilityMode(mCompatibilityMode);
    mInvitableFriends->SetRestoreCompatibility(mCompatibilityMode);
    mPlatform->OpenWithReadPermissions(names, this, tokenUrl, cachedTokenOnly);
}

void CSession::Close(ECloseActionUser, ECloseActionCache cache)
{
    mState = EState_Closed;
    if (mPlatform != nullptr)
    {
        if (cache != ECloseActionCache_Keep)
            mPlatform->CloseAndClearCache();
        else
            mPlatform->Close();
    }
    mNotifying = true;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnSessionClose(this);
    }
    mNotifying = false;
    CVector<Social::ISessionListener*> removals = mPendingRemovals;
    mPendingRemovals.Resize(0);
    for (int i = 0; i < removals.GetSize(); ++i)
    {
        RemoveSessionListener(removals[i]);
    }
}

void CSession::Poll()
{
    mFriends->Poll();
    mInvitableFriends->Poll();
    if (mPlatform != nullptr)
    {
        mPlatform->Poll();
    }
}

int CSession::GetState()
{
    if (mState == EState_Open && mPlatform != nullptr && !mPlatform->IsValid())
    {
        return EState_Unusable;
    }
    return mState;
}

const Social::IAccessInfo* CSession::GetAccessInfo() const
{
    if (mPlatform == nullptr)
    {
        return nullptr;
    }
    Social::CFacebookAccessInfo& info = Social::CFacebookAccessInfo::Get();
    info.mToken.Set(mPlatform->GetAccessToken());
    return &info;
}

const char* CSession::GetSdkVersion()
{
    return mPlatform != nullptr ? mPlatform->GetSdkVersion() : nullptr;
}

bool CSession::HandleUrl(const char* url)
{
    if (url == nullptr || std::strncmp(url, "fb", 2) != 0)
    {
        return false;
    }
    return mPlatform->OpenUrl(url);
}

void CSession::HandleAppGotFocus()
{
    mPlatform->HandleGotFocus();
}

void CSession::HandleAppLostFocus()
{
    mPlatform->HandleLostFocus();
}

void CSession::HandleAppWillTerminate()
{
    mPlatform->HandleWillTerminate();
}

void CSession::OnOpenWithReadPermissions(const char* error, ESessionResult result)
{
    mState = result == ESessionResult_Success ? EState_Open : EState_OpenFailed;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        if (mState == EState_Open)
        {
            Social::CSessionInfo info;
            info.mAccessToken = mPlatform->GetAccessToken();
            mListeners[i]->OnSessionOpen(this, info);
        }
        else
        {
            mListeners[i]->OnSessionOpenFailed(this, error, MapSessionResult(result));
        }
    }
}

void CSession::OnReauthorizeWithPublishPermissions(const char* error, const CVector<const char*>&,
                                                   ESessionResult result)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnPublishPermissionsRequested(this, error, MapSessionResult(result));
    }
}

// ---- factory ----

Social::ISession* CSocialSessionFactory::Create(const Social::CSessionData& data, Fb::IFacebookSession* platform)
{
    return new CSession(data, platform);
}

bool CSocialSessionFactory::IsValidUrl(const char* url)
{
    return url != nullptr && std::strncmp(url, "fb", 2) == 0 && std::strstr(url, "://authorize") != nullptr;
}
} // namespace Facebook
