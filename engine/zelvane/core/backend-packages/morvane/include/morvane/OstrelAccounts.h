/*
 * Declares only abstract contracts and one plain struct, so the behaviour lives in the classes
 * that implement them. Callers look up an IOstrelAccount through IOstrelAccountManager, receive it
 * as const, and hand it back to the manager to request a change. The service operations return
 * void: an outcome arrives as a callback on IOstrelAccountManagerListener, usually one of a
 * success and failure pair. Two further listener interfaces report a change of the active account
 * and a change of its stored details, and each of the three is registered through its own pair of
 * manager calls.
 */
#pragma once

// The account system's contracts: one account of the account network, the listeners of the
// account manager and the manager itself.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "morvane/IVelkConnectionManager.h"

namespace Morvane
{
// One account of the account network. Every text is never null (empty when unset).
class IOstrelAccount
{
public:
    virtual ~IOstrelAccount() = default;
    // Not a permanent key for the account: SetCoreUserId can replace it, so code that remembers an
    // id must follow the change notifications.
    virtual CCoreUserId GetCoreUserId() const = 0;
    // Test for an unset text by its first character and not by the pointer: an account without a
    // name returns "", so a null check would take it for named.
    virtual const char* GetUserName() const = 0;
    virtual const char* GetUserEmail() const = 0;
    virtual const char* GetUserPassword() const = 0;
    virtual const char* GetSelectableAvatarUrl() const = 0;
    // Useful only together with the temporal password: with an e-mail set and the password still
    // "", HasTemporalCredentials is false.
    virtual const char* GetTemporalEmail() const = 0;
    virtual const char* GetTemporalPassword() const = 0;
    // True when both temporal texts are non-empty.
    virtual bool HasTemporalCredentials() const = 0;
    // True once the account has an e-mail of its own (not the generator marker).
    virtual bool IsConnected() const = 0;
    // 0 incomplete (no name or no avatar), 1 generated e-mail or no password of the user's own,
    // 2 a full account.
    virtual int GetAccountType() const = 0;
};

// Told of every change of an account.
class IOstrelAccountModifiedListener
{
public:
    virtual ~IOstrelAccountModifiedListener() = default;
    // The flag singles out a change of the core user id; for other changes the listener gets only
    // the account, not which text changed or its former value.
    virtual void OnOstrelAccountModified(bool coreUserIdChanged, const IOstrelAccount& account) = 0;
};

// One avatar the player may choose.
struct SOstrelAvatar
{
    // Choosing an avatar does not go by this id: UpdateSelectableAvatarUrl takes a URL.
    long long mId = 0;
    CString mUrl;
    CString mUrlSquare;
    CString mUrlSmall;
    CString mUrlBig;
};

// The outcomes of the account manager's operations.
class IOstrelAccountManagerListener
{
public:
    // Each operation has its own error enum and the numbers do not line up between them.
    // CallFailed is 1 here, 2 for the e-mail, 0 for the avatar and 3 for a merge, so a raw int
    // means nothing without knowing its operation.
    enum EUpdateUserNameError : int
    {
        EUpdateUserNameError_Malformed = 0,
        EUpdateUserNameError_CallFailed = 1,
        EUpdateUserNameError_Other = 2,
    };
    enum EUpdateUserEmailError : int
    {
        EUpdateUserEmailError_Malformed = 0,
        EUpdateUserEmailError_Used = 1,
        EUpdateUserEmailError_CallFailed = 2,
        EUpdateUserEmailError_Other = 3,
    };
    enum EUpdateSelectableAvatarError : int
    {
        EUpdateSelectableAvatarError_CallFailed = 0,
        EUpdateSelectableAvatarError_Refused = 1,
    };
    enum EUpdatePasswordError : int
    {
        EUpdatePasswordError_Malformed = 0,
        EUpdatePasswordError_CallFailed = 1,
        EUpdatePasswordError_Other = 2,
    };
    // Narrower than the enums of the separate e-mail and password updates: a malformed text or a
    // failed call has no value of its own here.
    enum EUpdateEmailAndPasswordError : int
    {
        EUpdateEmailAndPasswordError_EmailUsed = 0,
        EUpdateEmailAndPasswordError_Other = 1,
    };
    enum ESendRetreivePasswordEmailError : int
    {
        ESendRetreivePasswordEmailError_Status3 = 0,
        ESendRetreivePasswordEmailError_CallFailed = 1,
        ESendRetreivePasswordEmailError_Other = 2,
    };
    enum EMergeAccountsError : int
    {
        EMergeAccountsError_InvalidSession = 0,
        EMergeAccountsError_CoreUserMismatch = 1,
        EMergeAccountsError_WrongEmailOrPassword = 2,
        EMergeAccountsError_CallFailed = 3,
        EMergeAccountsError_Other = 4,
    };
    enum EValidateEmailAndPasswordError : int
    {
        EValidateEmailAndPasswordError_WrongEmailOrPassword = 0,
        EValidateEmailAndPasswordError_CallFailed = 1,
        EValidateEmailAndPasswordError_Other = 2,
    };
    // These are answers of a check that worked, so they arrive through
    // OnCheckAccountStatusSuccess. A used, malformed or reserved e-mail is therefore a success
    // callback, and a listener must look at the result before treating the address as free.
    enum ECheckAccountStatusResult : int
    {
        ECheckAccountStatusResult_EmailUnused = 0,
        ECheckAccountStatusResult_EmailUsed = 1,
        ECheckAccountStatusResult_MergeNotPossible = 2,
        ECheckAccountStatusResult_EmailMalformed = 3,
        ECheckAccountStatusResult_EmailReserved = 4,
        ECheckAccountStatusResult_Other = 5,
    };
    // Covers only a check that produced no answer; what was found out about the e-mail is in
    // ECheckAccountStatusResult.
    enum ECheckAccountStatusError : int
    {
        ECheckAccountStatusError_InvalidSession = 0,
        ECheckAccountStatusError_CallFailed = 1,
    };

    // Every callback below is pure, so a class that wants just one outcome must still define them
    // all, and a callback added here stops each concrete listener from compiling until it is
    // implemented.
    virtual ~IOstrelAccountManagerListener() = default;
    virtual void OnUpdateUserNameSuccess(const IOstrelAccount& account) = 0;
    // Hands back the attempted name, which the account itself cannot be relied on to hold after a
    // failure.
    virtual void OnUpdateUserNameFailure(const IOstrelAccount& account, const char* name, EUpdateUserNameError error) = 0;
    virtual void OnUpdateUserEmailSuccess(const IOstrelAccount& account) = 0;
    virtual void OnUpdateUserEmailFailure(const IOstrelAccount& account, const char* email, EUpdateUserEmailError error) = 0;
    virtual void OnUpdateSelectableAvatarSuccess(const IOstrelAccount& account) = 0;
    virtual void OnUpdateSelectableAvatarFailure(const IOstrelAccount& account, const char* url,
                                                 EUpdateSelectableAvatarError error) = 0;
    virtual void OnUpdatePasswordSuccess(const IOstrelAccount& account) = 0;
    virtual void OnUpdatePasswordFailure(const IOstrelAccount& account, const char* newPassword,
                                         EUpdatePasswordError error) = 0;
    virtual void OnUpdateEmailAndPasswordSuccess(const IOstrelAccount& account) = 0;
    virtual void OnUpdateEmailAndPasswordFailure(const IOstrelAccount& account, const char* email,
                                                 const char* newPassword, EUpdateEmailAndPasswordError error) = 0;
    virtual void OnRequestSelectableAvatarsSuccess(const CVector<SOstrelAvatar>& avatars) = 0;
    virtual void OnRequestSelectableAvatarsFailure() = 0;
    // Neither this callback nor its failure twin carries the e-mail, so a listener cannot tell two
    // overlapping requests apart by the arguments.
    virtual void OnRequestSendRetreivePasswordEmailSuccess() = 0;
    virtual void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError error) = 0;
    virtual void OnMergeAccountsSuccess(const char* email, CCoreUserId coreUserId) = 0;
    // The error comes first here, whereas the update failures pass it last.
    virtual void OnMergeAccountsFailed(EMergeAccountsError error, const char* email, CCoreUserId coreUserId) = 0;
    virtual void OnValidateEmailAndPasswordSuccess(const char* userName, CCoreUserId coreUserId) = 0;
    virtual void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError error) = 0;
    virtual void OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* name, const char* picture,
                                             const char* email, CCoreUserId coreUserId) = 0;
    virtual void OnCheckAccountStatusFailure(ECheckAccountStatusError error) = 0;
    virtual void OnIsOstrelBasicsEnabledSuccess(bool enabled) = 0;
    // Means that the answer is unknown, which differs from a success callback with false.
    virtual void OnIsOstrelBasicsEnabledFailure() = 0;
};

// Told when another account became active or the active account's core user id changed.
class IOstrelAccountChangeListener
{
public:
    enum EOstrelAccountChangeAction : int
    {
        EOstrelAccountChangeAction_ActiveAccountChanged = 0, // the connection layer chose another account
        EOstrelAccountChangeAction_CoreUserIdChanged = 1,    // the active account's id changed in place
    };

    virtual ~IOstrelAccountChangeListener() = default;
    // oldAccount is a pointer where newAccount is a reference, so check it for null before use.
    virtual void OnOstrelAccountChanged(const IOstrelAccount& newAccount, const IOstrelAccount* oldAccount,
                                        EOstrelAccountChangeAction action) = 0;
};
using EOstrelAccountChangeAction = IOstrelAccountChangeListener::EOstrelAccountChangeAction;

// Told when the active account's stored details changed.
class IOstrelAccountDetailsUpdatedListener
{
public:
    virtual ~IOstrelAccountDetailsUpdatedListener() = default;
    virtual void OnOstrelAccountDetailsUpdated(const IOstrelAccount& account) = 0;
};

// The player's accounts, the active one, and the operations of the account service.
class IOstrelAccountManager
{
public:
    virtual ~IOstrelAccountManager() = default;
    // Listeners are passed as raw pointers, so one that is destroyed earlier than the manager must
    // be removed first. An object implementing several listener interfaces has to be added and
    // removed once for each.
    virtual void AddListener(IOstrelAccountManagerListener* listener) = 0;
    virtual void RemoveListener(IOstrelAccountManagerListener* listener) = 0;
    virtual void AddAccountChangeListener(IOstrelAccountChangeListener* listener) = 0;
    virtual void RemoveAccountChangeListener(IOstrelAccountChangeListener* listener) = 0;
    virtual void AddAccountDetailsUpdatedListener(IOstrelAccountDetailsUpdatedListener* listener) = 0;
    virtual void RemoveAccountDetailsUpdatedListener(IOstrelAccountDetailsUpdatedListener* listener) = 0;
    // Null when refused (the core user id or the e-mail is already listed).
    virtual const IOstrelAccount* AddOstrelAccount(const char* name, const char* email, const char* password,
                                                   CCoreUserId coreUserId, const char* avatarUrl) = 0;
    // Null when none.
    virtual const IOstrelAccount* GetOstrelAccountForEmail(const char* email) const = 0;
    virtual const IOstrelAccount* GetOstrelAccountForCoreUserId(CCoreUserId coreUserId) const = 0;
    // Returns a reference, so there is no way to report that no account is active.
    // IOstrelActiveAccountProvider declares a method with the same name and parameters that
    // returns a pointer; C++ does not let one class override both.
    virtual const IOstrelAccount& GetActiveOstrelAccount() const = 0;
    // False when the account is not listed.
    virtual bool SetActiveOstrelAccount(const IOstrelAccount& account, EOstrelAccountChangeAction action) = 0;
    // All four texts have the same type, so swapping the kept and the discarded pair compiles
    // silently and asks for the opposite merge.
    virtual void MergeOstrelAccounts(const char* keepEmail, const char* keepPassword, const char* discardEmail,
                                     const char* discardPassword, SignInSource signInSource) = 0;
    virtual void ValidateEmailAndPassword(const char* email, const char* password) = 0;
    virtual void CheckAccountStatus(const char* currentEmail, const char* newEmail) = 0;
    virtual void RequestSelectableAvatars() = 0;
    virtual void RequestSendRetreivePasswordEmail(const char* email) = 0;
    // The e-mail comes before the name, the reverse of AddOstrelAccount. Unlike the Update calls,
    // the Set calls have no success or failure callback in IOstrelAccountManagerListener.
    virtual void SetNewUserDetails(const IOstrelAccount& account, CCoreUserId coreUserId, const char* email,
                                   const char* name) = 0;
    virtual void SetEmailAndPassword(const IOstrelAccount& account, const char* email, const char* password) = 0;
    virtual void SetCoreUserId(const IOstrelAccount& account, CCoreUserId coreUserId) = 0;
    virtual void UpdateUserName(const IOstrelAccount& account, const char* name) = 0;
    virtual void UpdateUserEmail(const IOstrelAccount& account, const char* email) = 0;
    virtual void UpdateSelectableAvatarUrl(const IOstrelAccount& account, const char* url) = 0;
    virtual void UpdatePassword(const IOstrelAccount& account, const char* newPassword) = 0;
    // Gives one outcome for both texts, while UpdateUserEmail followed by UpdatePassword reports
    // two, of which one can succeed and the other fail.
    virtual void UpdateEmailAndPassword(const IOstrelAccount& account, const char* email, const char* newPassword) = 0;
    virtual void ConsolidateTemporalCredentials(const IOstrelAccount& account, bool valid) = 0;
    // Returns nothing despite its name; the bool arrives in OnIsOstrelBasicsEnabledSuccess.
    virtual void IsOstrelBasicsEnabled() = 0;
};
} // namespace Morvane
