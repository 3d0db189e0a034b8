#pragma once

// The contract between the sign-in code and the sessions of the social networks (and of the
// account network): one abstract session per network, the small interfaces it hands out, the
// listeners through which it answers, and the process-wide registry that makes sessions.
// Everything runs on the main thread.

#include "core/CPair.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "core/SP.h"

namespace Social
{
class ISession;

// The platform session's token; the session keeps the record.
class IAccessInfo
{
public:
    virtual ~IAccessInfo() = default;
    virtual const char* GetAccessToken() const = 0;
};

// Passed with OnSessionOpen.
struct CSessionInfo
{
    const char* mAccessToken = nullptr;
};

// Why an open failed.
enum ESessionResult : int
{
    ESessionResult_Ok = 0,
    ESessionResult_NoPermissions = 1,
    ESessionResult_UserCancelled = 2,
    ESessionResult_NetworkError = 3,
    ESessionResult_UnexpectedError = 6,
};

class ISessionListener
{
public:
    virtual ~ISessionListener() = default;
    virtual void OnSessionOpen(ISession* session, const CSessionInfo& info) = 0;
    virtual void OnSessionOpenFailed(ISession* session, const char* message, ESessionResult result) = 0;
    virtual void OnSessionClose(ISession* session) = 0;
    virtual void OnPublishPermissionsRequested(ISession* session, const char* message, ESessionResult result) = 0;
};

class ICurrentUserListener
{
public:
    // The signed-in user as a session reports it; texts are the sender's, valid during the call.
    // Text 1 is the user's id on the network, 2 the first name, 3 the picture's address; the
    // second flag says whether the user plays this application.
    struct SCurrentUserData
    {
        const char* mTexts[10] = {};
        bool mFlag1 = false;
        bool mPlaysApp = true;
    };

    virtual ~ICurrentUserListener() = default;
    virtual void OnGetCurrentUser(const SCurrentUserData& user) = 0;
    virtual void OnGetCurrentUserFailed(const char* message) = 0;
};

class ICurrentUser
{
public:
    virtual ~ICurrentUser() = default;
    virtual void RequestCurrentUser() = 0;
    virtual void AddCurrentUserListener(ICurrentUserListener* listener) = 0;
    virtual void RemoveCurrentUserListener(ICurrentUserListener* listener) = 0;
};

class IFriendsListener
{
public:
    // One friend: id on the network, first name, picture address, a fourth text; the second flag
    // says whether the friend plays this application; network-specific key/value pairs.
    struct SFriendData
    {
        const char* mId = nullptr;
        const char* mFirstName = nullptr;
        const char* mPicture = nullptr;
        const char* mFourth = nullptr;
        bool mFlag1 = false;
        bool mPlaysApp = false;
        CVector<CPair<const char*, const char*>> mData;
    };

    virtual ~IFriendsListener() = default;
    virtual void OnGetFriendsList(const CVector<SFriendData>& friends) = 0;
    virtual void OnGetFriendsListFailed(const char* message) = 0;
};

class IFriends
{
public:
    virtual ~IFriends() = default;
    virtual void RequestFriends() = 0;
    virtual void AddFriendsListener(IFriendsListener* listener) = 0;
    virtual void RemoveFriendsListener(IFriendsListener* listener) = 0;
};

class IInvitableFriendsListener
{
public:
    // A friend who can be invited: id, name, picture address and whether the picture is the
    // network's silhouette.
    struct SInvitableFriendData
    {
        CString mId;
        CString mName;
        CString mPicture;
        bool mIsSilhouette = false;
    };

    virtual ~IInvitableFriendsListener() = default;
    virtual void OnInvitableFriendsReceived(const CVector<SInvitableFriendData>& friends) = 0;
    virtual void OnInvitableFriendsFailed(const char* message) = 0;
};

class IInvitableFriends
{
public:
    virtual ~IInvitableFriends() = default;
    virtual void RequestInvitableFriends() = 0;
    virtual void AddInvitableFriendsListener(IInvitableFriendsListener* listener) = 0;
    virtual void RemoveInvitableFriendsListener(IInvitableFriendsListener* listener) = 0;
};

// The number of app requests waiting for the player.
struct SMessagePollingData
{
    int mCount = 0;
};

class IMessagePollingListener
{
public:
    virtual ~IMessagePollingListener() = default;
    virtual void OnPollForNewMessagesComplete(const SMessagePollingData& data) = 0;
    virtual void OnPollForNewMessagesFailed(const char* message) = 0;
};

class IMessagePolling
{
public:
    virtual ~IMessagePolling() = default;
    virtual void PollForNewMessages() = 0;
    virtual void AddMessagePollingListener(IMessagePollingListener* listener) = 0;
    virtual void RemoveMessagePollingListener(IMessagePollingListener* listener) = 0;
};

enum EReadPermission : int
{
    EReadPermission_UserFriends = 0,
    EReadPermission_PublicProfile = 1,
    EReadPermission_Email = 2,
};
enum EWritePermission : int
{
    EWritePermission_PublishActions = 0,
};

// The network's names of the permissions; the empty text for a value out of range.
const char* GetPermissionName(EReadPermission permission);
const char* GetPermissionName(EWritePermission permission);

// The key and values of the social network's API version in the network connection data.
struct CFacebookContants
{
    static constexpr const char* mFacebookApi = "facebook_api";
    static constexpr const char* mFacebookApi10 = "1.0";
    static constexpr const char* mFacebookApi21 = "2.1";
};

// The error code of the social flows (dialogs, posts, invites).
enum EErrorCode : int
{
    EErrorCode_None = 0,
    EErrorCode_Cancelled = 1, // the player cancelled
    EErrorCode_Failed = 12,
};

// Additional key/value pairs that travel with a message; assignment replaces every pair by a copy
// of the other's, in order.
class CKeyValueData : public CVector<CPair<CString, CString>>
{
};

// An invitable friend's id as the network gives it.
struct SInvitableId
{
    CString mId;
};

// The keys of the per-friend data that the Kakao network reports.
struct KakaoContants
{
    static constexpr const char* SUPPORTED_DEVICE_KEY = "supported_device";
    static constexpr const char* MESSAGE_BLOCKED_KEY = "message_blocked";
};

class IPermissionListener
{
public:
    virtual ~IPermissionListener() = default;
    virtual void OnReadPermissionsExtended(const CVector<EReadPermission>& permissions) = 0;
    virtual void OnWritePermissionsExtended(const CVector<EWritePermission>& permissions) = 0;
    virtual void OnPermissionsRefused(int reason) = 0;
};

class IPermission
{
public:
    virtual ~IPermission() = default;
    virtual bool HasPermission(EReadPermission permission) = 0;
    virtual bool HasPermission(EWritePermission permission) = 0;
    virtual void ExtendReadPermissions(const CVector<EReadPermission>& permissions, IPermissionListener* listener) = 0;
    virtual void ExtendWritePermissions(const CVector<EWritePermission>& permissions, IPermissionListener* listener) = 0;
    virtual void RemoveReadPermissionListener() = 0;
    virtual void RemoveWritePermissionListener() = 0;
};

// What a request dialog shows and carries: the texts, the data that reaches the receivers, and the
// receivers' ids on the network (none: the player picks them in the dialog).
class CDialogData
{
public:
    const char* mTitle = nullptr;
    const char* mMessage = nullptr;
    const char* mData = nullptr;
    CVector<const char*> mRecipients;
};

class IDialogListener
{
public:
    virtual ~IDialogListener() = default;
    virtual void OnDialogComplete(unsigned id, const CVector<const char*>& recipients,
                                  const CVector<CPair<const char*, const char*>>& values) = 0;
    virtual void OnDialogCancel(unsigned id) = 0;
    virtual void OnDialogError(unsigned id, const char* message) = 0;
};

class IDialog
{
public:
    virtual ~IDialog() = default;
    virtual unsigned OpenDialog(const CDialogData& data) = 0;
    virtual void CloseDialog(unsigned id) = 0;
    virtual void AddDialogListener(IDialogListener* listener) = 0;
    virtual void RemoveDialogListener(IDialogListener* listener) = 0;
};

// One post to a friend: its kind, the texts, the encoded message it carries and extra pairs (may be
// none). The texts belong to the caller and live during the call.
struct SPostMessageData
{
    int mKind = 1;
    const char* mTitle = nullptr;
    const char* mMessage = nullptr;
    const char* mData = nullptr;
    const CKeyValueData* mExtra = nullptr;
};

// The answers of a posting service; the cookie is the one given with the post.
class IPostMessageListener
{
public:
    virtual ~IPostMessageListener() = default;
    virtual void OnPostMessageSent(ISession* session, const char* id, long long cookie) = 0;
    virtual void OnPostMessageFailed(EErrorCode code, const char* message, const char* id, long long cookie) = 0;
};

// Message posting of networks that post messages themselves; no session here offers it yet.
class IPosting
{
public:
    virtual ~IPosting() = default;
    // Posts to the friend of that id on the network (null: the player picks the receiver); every
    // listener hears the answer with the cookie.
    virtual void PostMessage(const SPostMessageData& post, const char* receiverId, long long cookie) = 0;
    virtual void AddPostMessageListener(IPostMessageListener* listener) = 0;
    virtual void RemovePostMessageListener(IPostMessageListener* listener) = 0;
};

// A session of one network.
class ISession
{
public:
    enum EState : int
    {
        EState_Unusable = 0,
        EState_Created = 1,
        EState_Opening = 2,
        EState_Open = 3,
        EState_OpenFailed = 4,
        EState_Closed = 5,
    };
    // 1 when the player leaves the network, 0 for a plain disconnect.
    enum ECloseActionUser : int
    {
        ECloseActionUser_Disconnect = 0,
        ECloseActionUser_Leave = 1,
    };
    // 1 clears the platform session's cached token as well.
    enum ECloseActionCache : int
    {
        ECloseActionCache_Keep = 0,
        ECloseActionCache_Clear = 1,
    };

    virtual ~ISession() = default;
    virtual void AddSessionListener(ISessionListener* listener) = 0;
    virtual void RemoveSessionListener(ISessionListener* listener) = 0;
    virtual void SetNetWorkConnectionData(const CVector<CPair<const char*, const char*>>& data) = 0;
    // url: the sign-in return URL the application was opened with, or null.
    virtual void Open(const char* url, bool flag) = 0;
    virtual void Close(ECloseActionUser user, ECloseActionCache cache) = 0;
    virtual void Poll() = 0;
    virtual IDialog* GetDialog() = 0;
    virtual IPosting* GetPosting() = 0;
    virtual ICurrentUser* GetCurrentUser() = 0;
    virtual IFriends* GetFriends() = 0;
    virtual IInvitableFriends* GetInvitableFriends() = 0;
    virtual IMessagePolling* GetMessagePolling() = 0;
    virtual IPermission* GetPermission() = 0;
    virtual int GetState() = 0;
    virtual const IAccessInfo* GetAccessInfo() const = 0;
    virtual const char* GetSdkVersion() = 0;
    virtual const char* GetSocialNetworkDescription() = 0;
    virtual bool HandleUrl(const char* url) = 0;
    virtual void HandleAppGotFocus() = 0;
    virtual void HandleAppLostFocus() = 0;
    virtual void HandleAppWillTerminate() = 0;
};

// Makes the sessions of one network.
class ISocialConstructor
{
public:
    virtual ~ISocialConstructor() = default;
    // A new session that the caller owns.
    virtual ISession* CreateSession() = 0;
    // True when url is this network's sign-in return URL; false for null.
    virtual bool IsValidUrl(const char* url) = 0;
};

// The process-wide registry of session constructors, created empty on first use and never
// destroyed.
class CSocialFactory
{
public:
    struct SFactoryEntry
    {
        int mNetwork = 0; // the SignInNetwork the entry serves
        ISocialConstructor* mConstructor = nullptr;
    };

    static CSocialFactory& Get();

    // Adds an entry; the registry does not own the constructor.
    void Register(int network, ISocialConstructor* constructor);
    // Removes the entries of the constructor (tests that register their own).
    void Unregister(ISocialConstructor* constructor);
    const CVector<SFactoryEntry>& GetEntries() const { return mEntries; }
    // The first constructor registered for the network, or null.
    ISocialConstructor* Find(int network) const;

    static CSocialFactory* sSingletonFactory;

private:
    CVector<SFactoryEntry> mEntries;
};

class IPermissionUpdaterListener
{
public:
    virtual ~IPermissionUpdaterListener() = default;
    virtual void OnPermissionsUpdated() = 0;
};

// Tells the backend a session's new token or permissions.
class IPermissionUpdater
{
public:
    virtual ~IPermissionUpdater() = default;
    virtual void UpdatePermissions(const IAccessInfo* accessInfo, bool enforceRefresh,
                                   IPermissionUpdaterListener* listener) = 0;
};

// The configuration of one social-network session, as the sessions' factories are given it.
struct CSessionData
{
    int mNetwork = 0; // 0 the social network, 3 the account network
    CVector<EReadPermission> mReadPermissions;
    CString mTexts[6];                      // the first: the application id on the social network
    SP<IPermissionUpdater> mPermissionUpdater; // may hold none
    bool mAccountNetwork = false;
};
} // namespace Social
