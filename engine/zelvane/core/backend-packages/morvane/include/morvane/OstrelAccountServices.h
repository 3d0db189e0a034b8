#pragma once

// The account manager and the social user manager as the account screens use them: the answers of
// the account requests, the account-change and account-details listeners, the selectable avatars,
// the requests the screens make, and the requests the screens make (the social user manager
// is in morvane/SocialUserManager.h). The account manager implements these.

#include "core/CString.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"
#include "morvane/OstrelViewsFunnelTracking.h"
#include "morvane/SocialUserManager.h"

#include <vector>

namespace Morvane
{
// One avatar the player may choose, with its image in several sizes.
struct SOstrelAvatar
{
    long long id = 0;
    CString url;
    CString urlSquare;
    CString urlSmall;
    CString urlBig;
};

// The kinds of account GetOstrelAccountType reports.
enum EOstrelAccountType : int
{
    EOstrelAccountType_Incomplete = 0, // no user name or no avatar
    EOstrelAccountType_Weak = 1,       // a generated e-mail, or not confirmed
    EOstrelAccountType_Full = 2,       // its own e-mail and password
};

// Every answer of the account requests; each goes to every listener in the order they joined.
class IOstrelAccountManagerListener
{
public:
    enum EUpdateUserNameError : int
    {
        EUpdateUserNameError_Malformed = 0,
        EUpdateUserNameError_NoAnswer = 1,
        EUpdateUserNameError_Other = 2,
    };
    enum EUpdateUserEmailError : int
    {
        EUpdateUserEmailError_Malformed = 0,
        EUpdateUserEmailError_Used = 1,
        EUpdateUserEmailError_NoAnswer = 2,
        EUpdateUserEmailError_Other = 3,
    };
    enum EUpdateSelectableAvatarError : int
    {
        EUpdateSelectableAvatarError_NoAnswer = 0,
        EUpdateSelectableAvatarError_Refused = 1,
    };
    enum EUpdatePasswordError : int
    {
        EUpdatePasswordError_Malformed = 0,
        EUpdatePasswordError_NoAnswer = 1,
        EUpdatePasswordError_Other = 2,
    };
    enum EUpdateEmailAndPasswordError : int
    {
        EUpdateEmailAndPasswordError_EmailUsed = 0,
        EUpdateEmailAndPasswordError_Other = 1,
    };
    enum ERequestSelectableAvatarsError : int
    {
        ERequestSelectableAvatarsError_NoAnswer = 0,
        ERequestSelectableAvatarsError_Other = 1,
    };
    enum ESendRetreivePasswordEmailError : int
    {
        ESendRetreivePasswordEmailError_NotFound = 0,
        ESendRetreivePasswordEmailError_NoAnswer = 1,
        ESendRetreivePasswordEmailError_Other = 2,
    };
    enum EMergeAccountsError : int
    {
        EMergeAccountsError_InvalidSession = 0,
        EMergeAccountsError_CoreUserMismatch = 1,
        EMergeAccountsError_WrongEmailOrPassword = 2,
        EMergeAccountsError_NoAnswer = 3,
        EMergeAccountsError_Other = 4,
    };
    enum EValidateEmailAndPasswordError : int
    {
        EValidateEmailAndPasswordError_WrongEmailOrPassword = 0,
        EValidateEmailAndPasswordError_NoAnswer = 1,
        EValidateEmailAndPasswordError_Other = 2,
    };
    enum ECheckAccountStatusResult : int
    {
        ECheckAccountStatusResult_EmailUnused = 0,
        ECheckAccountStatusResult_EmailUsed = 1,
        ECheckAccountStatusResult_MergeNotPossible = 2,
        ECheckAccountStatusResult_EmailMalformed = 3,
        ECheckAccountStatusResult_EmailReserved = 4,
        ECheckAccountStatusResult_Other = 5,
    };
    enum ECheckAccountStatusError : int
    {
        ECheckAccountStatusError_InvalidSession = 0,
        ECheckAccountStatusError_NoAnswer = 1,
    };
    enum EIsOstrelBasicsEnabledError : int
    {
        EIsOstrelBasicsEnabledError_NoAnswer = 0,
    };

    virtual ~IOstrelAccountManagerListener() = default;
    virtual void OnUpdateUserNameSuccess(const IOstrelAccount& account) = 0;
    virtual void OnUpdateUserNameFailure(const IOstrelAccount& account, const char* name, EUpdateUserNameError error) = 0;
    virtual void OnUpdateUserEmailSuccess(const IOstrelAccount& account) = 0;
    virtual void OnUpdateUserEmailFailure(const IOstrelAccount& account, const char* email,
                                          EUpdateUserEmailError error) = 0;
    virtual void OnUpdateSelectableAvatarSuccess(const IOstrelAccount& account) = 0;
    virtual void OnUpdateSelectableAvatarFailure(const IOstrelAccount& account, const char* url,
                                                 EUpdateSelectableAvatarError error) = 0;
    virtual void OnUpdatePasswordSuccess(const IOstrelAccount& account) = 0;
    virtual void OnUpdatePasswordFailure(const IOstrelAccount& account, const char* password,
                                         EUpdatePasswordError error) = 0;
    virtual void OnUpdateEmailAndPasswordSuccess(const IOstrelAccount& account) = 0;
    virtual void OnUpdateEmailAndPasswordFailure(const IOstrelAccount& account, const char* email,
                                                 const char* password, EUpdateEmailAndPasswordError error) = 0;
    virtual void OnRequestSelectableAvatarsSuccess(const std::vector<SOstrelAvatar>& avatars) = 0;
    virtual void OnRequestSelectableAvatarsFailure(ERequestSelectableAvatarsError error) = 0;
    virtual void OnRequestSendRetreivePasswordEmailSuccess() = 0;
    virtual void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError error) = 0;
    virtual void OnMergeAccountsSuccess(const char* email, CCoreUserId coreUserId) = 0;
    virtual void OnMergeAccountsFailed(EMergeAccountsError error, const char* email, CCoreUserId coreUserId) = 0;
    virtual void OnValidateEmailAndPasswordSuccess(const char* userName, CCoreUserId coreUserId) = 0;
    virtual void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError error) = 0;
    virtual void OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* userName,
                                             const char* pictureUrl, const char* email, CCoreUserId coreUserId) = 0;
    virtual void OnCheckAccountStatusFailure(ECheckAccountStatusError error) = 0;
    virtual void OnIsOstrelBasicsEnabledSuccess(bool enabled) = 0;
    virtual void OnIsOstrelBasicsEnabledFailure(EIsOstrelBasicsEnabledError error) = 0;
};

// Told when a stored account's details changed.
class IOstrelAccountDetailsUpdatedListener
{
public:
    virtual ~IOstrelAccountDetailsUpdatedListener() = default;
    virtual void OnOstrelAccountDetailsUpdated(const IOstrelAccount& account) = 0;
};

// The account manager's listener lists and the requests the account screens make; answers go to
// the account listeners.
class IOstrelAccountRequests : public IOstrelActiveAccountProvider
{
public:
    virtual void AddListener(IOstrelAccountManagerListener* listener) = 0;
    virtual void RemoveListener(IOstrelAccountManagerListener* listener) = 0;
    virtual void AddAccountChangeListener(IOstrelAccountChangeListener* listener) = 0;
    virtual void RemoveAccountChangeListener(IOstrelAccountChangeListener* listener) = 0;
    virtual void AddAccountDetailsUpdatedListener(IOstrelAccountDetailsUpdatedListener* listener) = 0;
    virtual void RemoveAccountDetailsUpdatedListener(IOstrelAccountDetailsUpdatedListener* listener) = 0;

    // Null when none.
    virtual const IOstrelAccount* GetOstrelAccountForCoreUserId(CCoreUserId id) const = 0;
    virtual EOstrelAccountType GetOstrelAccountType(const IOstrelAccount& account) const = 0;

    virtual void RequestSelectableAvatars() = 0;
    virtual void MergeOstrelAccounts(const char* keepEmail, const char* keepPassword, const char* discardEmail,
                                     const char* discardPassword, SignInSource signInSource) = 0;
    virtual void ValidateEmailAndPassword(const char* email, const char* password) = 0;
    virtual void CheckAccountStatus(const char* currentEmail, const char* newEmail) = 0;
    virtual void UpdateUserName(const IOstrelAccount& account, const char* name) = 0;
    virtual void UpdateSelectableAvatarUrl(const IOstrelAccount& account, const char* url) = 0;
};
} // namespace Morvane
