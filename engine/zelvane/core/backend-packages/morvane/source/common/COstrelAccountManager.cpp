#include "morvane/COstrelAccountManager.h"

#include "core/Log.h"

#include <cstring>
#include <strings.h>

namespace Morvane
{
namespace
{
constexpr const char* kChannel = "accounts";

bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == 0;
}

bool Is(const char* status, const char* expected)
{
    return status != nullptr && std::strcmp(status, expected) == 0;
}

bool Same(const CString& text, const char* other)
{
    return std::strcmp(text.GetText() != nullptr ? text.GetText() : "", other) == 0;
}

template <typename T> void AddUnique(CVector<T*>& list, T* item)
{
    if (item != nullptr && list.Find(item) < 0)
        list.PushBack(item);
}

template <typename T> void RemoveKeepingOrder(CVector<T*>& list, T* item)
{
    const int index = list.Find(item);
    if (index >= 0)
        list.RemoveAt(index);
}
} // namespace

const char* const COstrelAccountManager::mOstrelResponseStatusOk = "OK";
const char* const COstrelAccountManager::mOstrelResponseStatusErrorEmailMalformed = "ERR_EMAIL_MALFORMED";
const char* const COstrelAccountManager::mOstrelResponseStatusErrorEmailUsed = "ERR_EMAIL_USED";
const char* const COstrelAccountManager::mOstrelResponseStatusErrorPasswordMalformed = "ERR_PASSWORD_MALFORMED";
const char* const COstrelAccountManager::mOstrelResponseStatusErrorNameMalformed = "ERR_NAME_MALFORMED";

COstrelAccountManager::COstrelAccountManager(IOstrelAccountStorage& storage, AppOstrelApi& api, const SRpcData& rpc,
                                             IOstrelAccountManagerListener* listener)
    : mStorage(&storage), mApi(&api), mRpc(rpc)
{
    AddListener(listener);
    mStorage->AddAccountModifiedListener(this);
}

COstrelAccountManager::~COstrelAccountManager()
{
    mListeners.Clear();
    mChangeListeners.Clear();
    mDetailsListeners.Clear();
    mStorage->RemoveAccountModifiedListener(this);
}

template <typename TFn> void COstrelAccountManager::TellListeners(TFn&& tell)
{
    const CVector<IOstrelAccountManagerListener*> listeners = mListeners;
    for (IOstrelAccountManagerListener* listener : listeners)
        tell(*listener);
}

void COstrelAccountManager::AddListener(IOstrelAccountManagerListener* listener)
{
    AddUnique(mListeners, listener);
}

void COstrelAccountManager::RemoveListener(IOstrelAccountManagerListener* listener)
{
    const int index = mListeners.Find(listener);
    if (index < 0)
        return;
    mListeners[index] = mListeners[mListeners.GetSize() - 1];
    mListeners.RemoveAt(mListeners.GetSize() - 1);
}

void COstrelAccountManager::AddAccountChangeListener(IOstrelAccountChangeListener* listener)
{
    AddUnique(mChangeListeners, listener);
}

void COstrelAccountManager::RemoveAccountChangeListener(IOstrelAccountChangeListener* listener)
{
    RemoveKeepingOrder(mChangeListeners, listener);
}

void COstrelAccountManager::AddAccountDetailsUpdatedListener(IOstrelAccountDetailsUpdatedListener* listener)
{
    AddUnique(mDetailsListeners, listener);
}

void COstrelAccountManager::RemoveAccountDetailsUpdatedListener(IOstrelAccountDetailsUpdatedListener* listener)
{
    RemoveKeepingOrder(mDetailsListeners, listener);
}

const IOstrelAccount* COstrelAccountManager::AddOstrelAccount(const char* name, const char* email, const char* password,
                                                              CCoreUserId coreUserId, const char* avatarUrl)
{
    return mStorage->AddOstrelAccount(name, email, password, coreUserId, avatarUrl);
}

const IOstrelAccount* COstrelAccountManager::GetOstrelAccountForEmail(const char* email) const
{
    return mStorage->GetOstrelAccountForEmail(email);
}

const IOstrelAccount* COstrelAccountManager::GetOstrelAccountForCoreUserId(CCoreUserId coreUserId) const
{
    return mStorage->GetOstrelAccountForCoreUserId(coreUserId);
}

const IOstrelAccount& COstrelAccountManager::GetActiveOstrelAccount() const
{
    return mStorage->GetActiveOstrelAccount();
}

CCoreUserId COstrelAccountManager::GetCoreUserId() const
{
    return mStorage->GetActiveOstrelAccount().GetCoreUserId();
}

bool COstrelAccountManager::SetActiveOstrelAccount(const IOstrelAccount& account, EOstrelAccountChangeAction action)
{
    const IOstrelAccount& old = mStorage->GetActiveOstrelAccount();
    const CCoreUserId oldId = old.GetCoreUserId();
    if (!mStorage->SetActiveOstrelAccount(account))
        return false;
    if (oldId == account.GetCoreUserId())
        return true;
    const CVector<IOstrelAccountChangeListener*> listeners = mChangeListeners;
    for (IOstrelAccountChangeListener* listener : listeners)
        listener->OnOstrelAccountChanged(account, &old, action);
    return true;
}

void COstrelAccountManager::OnOstrelAccountModified(bool coreUserIdChanged, const IOstrelAccount& account)
{
    if (coreUserIdChanged)
    {
        const CVector<IOstrelAccountChangeListener*> listeners = mChangeListeners;
        for (IOstrelAccountChangeListener* listener : listeners)
            listener->OnOstrelAccountChanged(account, &account,
                                             IOstrelAccountChangeListener::EOstrelAccountChangeAction_CoreUserIdChanged);
    }
    const CVector<IOstrelAccountDetailsUpdatedListener*> listeners = mDetailsListeners;
    for (IOstrelAccountDetailsUpdatedListener* listener : listeners)
        listener->OnOstrelAccountDetailsUpdated(account);
}

// ---- local changes --------------------------------------------------------------------------

void COstrelAccountManager::SetNewUserDetails(const IOstrelAccount& account, CCoreUserId coreUserId, const char* email,
                                              const char* name)
{
    mStorage->SetNewUserDetails(account, coreUserId, email, name);
}

void COstrelAccountManager::SetEmailAndPassword(const IOstrelAccount& account, const char* email, const char* password)
{
    mStorage->SetEmailAndPassword(account, email, password);
}

void COstrelAccountManager::SetCoreUserId(const IOstrelAccount& account, CCoreUserId coreUserId)
{
    mStorage->SetCoreUserId(account, coreUserId);
}

void COstrelAccountManager::ConsolidateTemporalCredentials(const IOstrelAccount& account, bool valid)
{
    mStorage->ConsolidateTemporalCredentials(account, valid);
}

// ---- updates at the service -----------------------------------------------------------------

void COstrelAccountManager::AddPending(const SAccountUpdateRequestCallbackData& data)
{
    mPending.PushBack(data);
}

bool COstrelAccountManager::TakePending(int requestId, SAccountUpdateRequestCallbackData& out,
                                        const IOstrelAccount*& account)
{
    int index = -1;
    for (int i = 0; i < mPending.GetSize() && index < 0; ++i)
    {
        if (mPending[i].mRequestId == requestId)
            index = i;
    }
    if (index < 0)
        return false;
    out = mPending[index];
    mPending[index] = mPending[mPending.GetSize() - 1];
    mPending.RemoveAt(mPending.GetSize() - 1);
    account = mStorage->GetOstrelAccountForCoreUserId(out.mCoreUserId);
    if (account == nullptr)
    {
        ZV_LOG_WARNING(kChannel, "Accounts: an answer for account %lld, which is no longer listed, is dropped",
                       static_cast<long long>(out.mCoreUserId));
        return false;
    }
    return true;
}

void COstrelAccountManager::UpdateUserName(const IOstrelAccount& account, const char* name)
{
    const IOstrelAccount* listed = mStorage->GetOstrelAccountForCoreUserId(account.GetCoreUserId());
    if (listed == nullptr || IsEmpty(name) || ::strcasecmp(name, listed->GetUserName()) == 0)
        return;
    SAccountUpdateRequestCallbackData data;
    data.mRequestId = mApi->setName(mRpc, name, *this);
    data.mCoreUserId = listed->GetCoreUserId();
    data.mName = name;
    AddPending(data);
}

void COstrelAccountManager::UpdateUserEmail(const IOstrelAccount& account, const char* email)
{
    const IOstrelAccount* listed = mStorage->GetOstrelAccountForCoreUserId(account.GetCoreUserId());
    if (listed == nullptr)
        return;
    SAccountUpdateRequestCallbackData data;
    data.mRequestId = mApi->setEmail(mRpc, email, *this);
    data.mCoreUserId = listed->GetCoreUserId();
    data.mEmail = email != nullptr ? email : "";
    AddPending(data);
    const CString password = listed->GetUserPassword();
    mStorage->SetTemporalEmailAndPassword(*listed, email, password.GetText());
}

void COstrelAccountManager::UpdateSelectableAvatarUrl(const IOstrelAccount& account, const char* url)
{
    const IOstrelAccount* listed = mStorage->GetOstrelAccountForCoreUserId(account.GetCoreUserId());
    if (listed == nullptr)
        return;
    const long long avatarId = ResolveAvatarUrlToId(url);
    if (avatarId == 0 || IsEmpty(url) || ::strcasecmp(url, listed->GetSelectableAvatarUrl()) == 0)
        return;
    SAccountUpdateRequestCallbackData data;
    data.mRequestId = mApi->setSelectableAvatar(mRpc, avatarId, *this);
    data.mCoreUserId = listed->GetCoreUserId();
    data.mAvatarId = avatarId;
    AddPending(data);
}

void COstrelAccountManager::UpdatePassword(const IOstrelAccount& account, const char* newPassword)
{
    const IOstrelAccount* listed = mStorage->GetOstrelAccountForCoreUserId(account.GetCoreUserId());
    if (listed == nullptr)
        return;
    SAccountUpdateRequestCallbackData data;
    data.mRequestId = mApi->setPassword(mRpc, listed->GetUserPassword(), newPassword, *this);
    data.mCoreUserId = listed->GetCoreUserId();
    data.mPassword = newPassword != nullptr ? newPassword : "";
    AddPending(data);
    const CString email = listed->GetUserEmail();
    mStorage->SetTemporalEmailAndPassword(*listed, email.GetText(), newPassword);
}

void COstrelAccountManager::UpdateEmailAndPassword(const IOstrelAccount& account, const char* email,
                                                   const char* newPassword)
{
    const IOstrelAccount* listed = mStorage->GetOstrelAccountForCoreUserId(account.GetCoreUserId());
    if (listed == nullptr)
        return;
    SAccountUpdateRequestCallbackData data;
    data.mRequestId = mApi->setEmailAndPassword(mRpc, email, listed->GetUserPassword(), newPassword, *this);
    data.mCoreUserId = listed->GetCoreUserId();
    data.mEmail = email != nullptr ? email : "";
    data.mPassword = newPassword != nullptr ? newPassword : "";
    AddPending(data);
    mStorage->SetTemporalEmailAndPassword(*listed, email, newPassword);
}

long long COstrelAccountManager::ResolveAvatarUrlToId(const char* url) const
{
    if (url == nullptr)
        return 0;
    for (const SOstrelAvatar& avatar : mAvatars)
    {
        if (Same(avatar.mUrl, url) || Same(avatar.mUrlSquare, url) || Same(avatar.mUrlSmall, url) || Same(avatar.mUrlBig, url))
            return avatar.mId;
    }
    return 0;
}

const char* COstrelAccountManager::AvatarUrl(long long avatarId) const
{
    for (const SOstrelAvatar& avatar : mAvatars)
    {
        if (avatar.mId == avatarId)
            return avatar.mUrl.GetText() != nullptr ? avatar.mUrl.GetText() : "";
    }
    return nullptr;
}

void COstrelAccountManager::onSetNameSuccess(int requestId, const OstrelApiResponseDto& result)
{
    SAccountUpdateRequestCallbackData data;
    const IOstrelAccount* account = nullptr;
    if (!TakePending(requestId, data, account))
        return;
    if (Is(result.GetStatus(), mOstrelResponseStatusOk))
    {
        mStorage->SetUserName(*account, data.mName.GetText());
        TellListeners([&](IOstrelAccountManagerListener& l) { l.OnUpdateUserNameSuccess(*account); });
        return;
    }
    const auto error = Is(result.GetStatus(), mOstrelResponseStatusErrorNameMalformed)
                           ? IOstrelAccountManagerListener::EUpdateUserNameError_Malformed
                           : IOstrelAccountManagerListener::EUpdateUserNameError_Other;
    TellListeners([&](IOstrelAccountManagerListener& l) { l.OnUpdateUserNameFailure(*account, data.mName.GetText(), error); });
}

void COstrelAccountManager::onSetNameFailed(int requestId, const SRpcError&)
{
    SAccountUpdateRequestCallbackData data;
    const IOstrelAccount* account = nullptr;
    if (!TakePending(requestId, data, account))
        return;
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnUpdateUserNameFailure(*account, data.mName.GetText(), IOstrelAccountManagerListener::EUpdateUserNameError_CallFailed);
    });
}

void COstrelAccountManager::onSetEmailSuccess(int requestId, const OstrelApiResponseDto& result)
{
    SAccountUpdateRequestCallbackData data;
    const IOstrelAccount* account = nullptr;
    if (!TakePending(requestId, data, account))
        return;
    const char* status = result.GetStatus();
    if (Is(status, mOstrelResponseStatusOk))
    {
        mStorage->SetEmail(*account, data.mEmail.GetText());
        TellListeners([&](IOstrelAccountManagerListener& l) { l.OnUpdateUserEmailSuccess(*account); });
    }
    else
    {
        const auto error = Is(status, mOstrelResponseStatusErrorEmailMalformed)
                               ? IOstrelAccountManagerListener::EUpdateUserEmailError_Malformed
                           : Is(status, mOstrelResponseStatusErrorEmailUsed)
                               ? IOstrelAccountManagerListener::EUpdateUserEmailError_Used
                               : IOstrelAccountManagerListener::EUpdateUserEmailError_Other;
        TellListeners([&](IOstrelAccountManagerListener& l) { l.OnUpdateUserEmailFailure(*account, data.mEmail.GetText(), error); });
    }
    if (const IOstrelAccount* still = mStorage->GetOstrelAccountForCoreUserId(data.mCoreUserId))
        mStorage->DiscardTemporalCredentials(*still);
}

void COstrelAccountManager::onSetEmailFailed(int requestId, const SRpcError&)
{
    SAccountUpdateRequestCallbackData data;
    const IOstrelAccount* account = nullptr;
    if (!TakePending(requestId, data, account))
        return;
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnUpdateUserEmailFailure(*account, data.mEmail.GetText(), IOstrelAccountManagerListener::EUpdateUserEmailError_CallFailed);
    });
}

void COstrelAccountManager::onSetSelectableAvatarSuccess(int requestId, const OstrelSelectableAvatarResponseDto& result)
{
    SAccountUpdateRequestCallbackData data;
    const IOstrelAccount* account = nullptr;
    if (!TakePending(requestId, data, account))
        return;
    const CString url = AvatarUrl(data.mAvatarId);
    if (result.GetStatus() == 1)
    {
        mStorage->SetSelectableAvatarUrl(*account, url.GetText());
        TellListeners([&](IOstrelAccountManagerListener& l) { l.OnUpdateSelectableAvatarSuccess(*account); });
        return;
    }
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnUpdateSelectableAvatarFailure(*account, url.GetText(), IOstrelAccountManagerListener::EUpdateSelectableAvatarError_Refused);
    });
}

void COstrelAccountManager::onSetSelectableAvatarFailed(int requestId, const SRpcError&)
{
    SAccountUpdateRequestCallbackData data;
    const IOstrelAccount* account = nullptr;
    if (!TakePending(requestId, data, account))
        return;
    const CString url = AvatarUrl(data.mAvatarId);
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnUpdateSelectableAvatarFailure(*account, url.GetText(), IOstrelAccountManagerListener::EUpdateSelectableAvatarError_CallFailed);
    });
}

void COstrelAccountManager::onSetPasswordSuccess(int requestId, const OstrelApiResponseDto& result)
{
    SAccountUpdateRequestCallbackData data;
    const IOstrelAccount* account = nullptr;
    if (!TakePending(requestId, data, account))
        return;
    const char* status = result.GetStatus();
    if (Is(status, mOstrelResponseStatusOk))
    {
        mStorage->SetPassword(*account, data.mPassword.GetText());
        TellListeners([&](IOstrelAccountManagerListener& l) { l.OnUpdatePasswordSuccess(*account); });
    }
    else
    {
        const auto error = Is(status, mOstrelResponseStatusErrorPasswordMalformed)
                               ? IOstrelAccountManagerListener::EUpdatePasswordError_Malformed
                               : IOstrelAccountManagerListener::EUpdatePasswordError_Other;
        TellListeners([&](IOstrelAccountManagerListener& l) { l.OnUpdatePasswordFailure(*account, data.mPassword.GetText(), error); });
    }
    if (const IOstrelAccount* still = mStorage->GetOstrelAccountForCoreUserId(data.mCoreUserId))
        mStorage->DiscardTemporalCredentials(*still);
}

void COstrelAccountManager::onSetPasswordFailed(int requestId, const SRpcError&)
{
    SAccountUpdateRequestCallbackData data;
    const IOstrelAccount* account = nullptr;
    if (!TakePending(requestId, data, account))
        return;
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnUpdatePasswordFailure(*account, data.mPassword.GetText(), IOstrelAccountManagerListener::EUpdatePasswordError_CallFailed);
    });
}

void COstrelAccountManager::onSetEmailAndPasswordSuccess(int requestId, const OstrelApiResponseDto& result)
{
    SAccountUpdateRequestCallbackData data;
    const IOstrelAccount* account = nullptr;
    if (!TakePending(requestId, data, account))
        return;
    const char* status = result.GetStatus();
    if (Is(status, mOstrelResponseStatusOk))
    {
        mStorage->SetEmailAndPassword(*account, data.mEmail.GetText(), data.mPassword.GetText());
        TellListeners([&](IOstrelAccountManagerListener& l) { l.OnUpdateEmailAndPasswordSuccess(*account); });
    }
    else
    {
        const auto error = Is(status, mOstrelResponseStatusErrorEmailUsed)
                               ? IOstrelAccountManagerListener::EUpdateEmailAndPasswordError_EmailUsed
                               : IOstrelAccountManagerListener::EUpdateEmailAndPasswordError_Other;
        TellListeners([&](IOstrelAccountManagerListener& l) {
            l.OnUpdateEmailAndPasswordFailure(*account, data.mEmail.GetText(), data.mPassword.GetText(), error);
        });
    }
    if (const IOstrelAccount* still = mStorage->GetOstrelAccountForCoreUserId(data.mCoreUserId))
        mStorage->DiscardTemporalCredentials(*still);
}

void COstrelAccountManager::onSetEmailAndPasswordFailed(int requestId, const SRpcError&)
{
    SAccountUpdateRequestCallbackData data;
    const IOstrelAccount* account = nullptr;
    if (!TakePending(requestId, data, account))
        return;
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnUpdateEmailAndPasswordFailure(*account, data.mEmail.GetText(), data.mPassword.GetText(),
                                          IOstrelAccountManagerListener::EUpdateEmailAndPasswordError_Other);
    });
}

// ---- calls without a pending record ---------------------------------------------------------

void COstrelAccountManager::MergeOstrelAccounts(const char* keepEmail, const char* keepPassword,
                                                const char* discardEmail, const char* discardPassword,
                                                SignInSource signInSource)
{
    mApi->mergeAccounts(mRpc, keepEmail, keepPassword, discardEmail, discardPassword, static_cast<int>(signInSource),
                        *this);
}

void COstrelAccountManager::onMergeAccountsSuccess(int, const OstrelMergeAccountsResponseDto& result)
{
    const char* status = result.GetStatus();
    if (Is(status, "CHANGED_CORE_USER") || Is(status, "LOGIN") || Is(status, "NEW_USER"))
    {
        TellListeners([&](IOstrelAccountManagerListener& l) { l.OnMergeAccountsSuccess(result.GetEmail(), result.GetCoreUserId()); });
        return;
    }
    const auto error = Is(status, "ERR_INVALID_SESSION") ? IOstrelAccountManagerListener::EMergeAccountsError_InvalidSession
                       : Is(status, "CORE_USER_MISMATCH") ? IOstrelAccountManagerListener::EMergeAccountsError_CoreUserMismatch
                       : Is(status, "ERR_WRONG_EMAIL_OR_PASSWORD")
                           ? IOstrelAccountManagerListener::EMergeAccountsError_WrongEmailOrPassword
                           : IOstrelAccountManagerListener::EMergeAccountsError_Other;
    TellListeners([&](IOstrelAccountManagerListener& l) { l.OnMergeAccountsFailed(error, result.GetEmail(), result.GetCoreUserId()); });
}

void COstrelAccountManager::onMergeAccountsFailed(int, const SRpcError&)
{
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnMergeAccountsFailed(IOstrelAccountManagerListener::EMergeAccountsError_CallFailed, "", 0);
    });
}

void COstrelAccountManager::ValidateEmailAndPassword(const char* email, const char* password)
{
    mApi->validateEmailAndPassword(mRpc, email, password, *this);
}

void COstrelAccountManager::onValidateEmailAndPasswordSuccess(int, const OstrelApiResponseDto& result)
{
    if (Is(result.GetStatus(), mOstrelResponseStatusOk))
    {
        TellListeners([&](IOstrelAccountManagerListener& l) {
            l.OnValidateEmailAndPasswordSuccess(result.GetUsername(), result.GetCoreUserId());
        });
        return;
    }
    const auto error = Is(result.GetStatus(), "ERR_WRONG_EMAIL_OR_PASSWORD")
                           ? IOstrelAccountManagerListener::EValidateEmailAndPasswordError_WrongEmailOrPassword
                           : IOstrelAccountManagerListener::EValidateEmailAndPasswordError_Other;
    TellListeners([&](IOstrelAccountManagerListener& l) { l.OnValidateEmailAndPasswordFailure(error); });
}

void COstrelAccountManager::onValidateEmailAndPasswordFailed(int, const SRpcError&)
{
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnValidateEmailAndPasswordFailure(IOstrelAccountManagerListener::EValidateEmailAndPasswordError_CallFailed);
    });
}

void COstrelAccountManager::CheckAccountStatus(const char* currentEmail, const char* newEmail)
{
    mApi->checkAccountStatus(mRpc, currentEmail, newEmail, *this);
}

void COstrelAccountManager::onCheckAccountStatusSuccess(int, const OstrelCheckAccountResponseDto& result)
{
    const char* status = result.GetStatus();
    if (Is(status, "ERR_INVALID_SESSION"))
    {
        TellListeners([&](IOstrelAccountManagerListener& l) {
            l.OnCheckAccountStatusFailure(IOstrelAccountManagerListener::ECheckAccountStatusError_InvalidSession);
        });
        return;
    }
    using L = IOstrelAccountManagerListener;
    const L::ECheckAccountStatusResult value = Is(status, "EMAIL_UNUSED")         ? L::ECheckAccountStatusResult_EmailUnused
                                               : Is(status, "EMAIL_USED")         ? L::ECheckAccountStatusResult_EmailUsed
                                               : Is(status, "MERGE_NOT_POSSIBLE") ? L::ECheckAccountStatusResult_MergeNotPossible
                                               : Is(status, "ERR_EMAIL_MALFORMED") ? L::ECheckAccountStatusResult_EmailMalformed
                                               : Is(status, "ERR_EMAIL_RESERVED") ? L::ECheckAccountStatusResult_EmailReserved
                                                                                  : L::ECheckAccountStatusResult_Other;
    const AppSocialUserDto& user = result.GetAppSocialUserDto();
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnCheckAccountStatusSuccess(value, user.GetName(), user.GetPic(), result.GetEmail(), result.GetCoreUserId());
    });
}

void COstrelAccountManager::onCheckAccountStatusFailed(int, const SRpcError&)
{
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnCheckAccountStatusFailure(IOstrelAccountManagerListener::ECheckAccountStatusError_CallFailed);
    });
}

void COstrelAccountManager::RequestSelectableAvatars()
{
    mApi->getAllSelectableAvatars(mRpc, *this);
}

void COstrelAccountManager::onGetAllSelectableAvatarsSuccess(int, const OstrelSelectableAvatarResponseDto& result)
{
    if (result.GetStatus() != 1)
    {
        TellListeners([&](IOstrelAccountManagerListener& l) { l.OnRequestSelectableAvatarsFailure(); });
        return;
    }
    mAvatars.Clear();
    for (const SelectableAvatarDto& dto : result.GetAvatars())
    {
        SOstrelAvatar avatar;
        avatar.mId = dto.GetId();
        avatar.mUrl = dto.GetUrl();
        avatar.mUrlSquare = dto.GetUrlSquare();
        avatar.mUrlSmall = dto.GetUrlSmall();
        avatar.mUrlBig = dto.GetUrlBig();
        mAvatars.PushBack(avatar);
    }
    const CVector<SOstrelAvatar> avatars = mAvatars;
    TellListeners([&](IOstrelAccountManagerListener& l) { l.OnRequestSelectableAvatarsSuccess(avatars); });
}

void COstrelAccountManager::onGetAllSelectableAvatarsFailed(int, const SRpcError&)
{
    TellListeners([&](IOstrelAccountManagerListener& l) { l.OnRequestSelectableAvatarsFailure(); });
}

void COstrelAccountManager::RequestSendRetreivePasswordEmail(const char* email)
{
    mApi->sendRetrievePasswordEmail(mRpc, email, *this);
}

void COstrelAccountManager::onSendRetrievePasswordEmailSuccess(int, const OstrelRetrievePasswordResponseDto& result)
{
    if (result.GetStatus() == 1)
    {
        TellListeners([&](IOstrelAccountManagerListener& l) { l.OnRequestSendRetreivePasswordEmailSuccess(); });
        return;
    }
    const auto error = result.GetStatus() == 3 ? IOstrelAccountManagerListener::ESendRetreivePasswordEmailError_Status3
                                               : IOstrelAccountManagerListener::ESendRetreivePasswordEmailError_Other;
    TellListeners([&](IOstrelAccountManagerListener& l) { l.OnRequestSendRetreivePasswordEmailFailure(error); });
}

void COstrelAccountManager::onSendRetrievePasswordEmailFailed(int, const SRpcError&)
{
    TellListeners([&](IOstrelAccountManagerListener& l) {
        l.OnRequestSendRetreivePasswordEmailFailure(IOstrelAccountManagerListener::ESendRetreivePasswordEmailError_CallFailed);
    });
}

void COstrelAccountManager::IsOstrelBasicsEnabled()
{
    mApi->isOstrelBasicsEnabled(mRpc, *this);
}

void COstrelAccountManager::onIsOstrelBasicsEnabledSuccess(int, bool enabled)
{
    TellListeners([&](IOstrelAccountManagerListener& l) { l.OnIsOstrelBasicsEnabledSuccess(enabled); });
}

void COstrelAccountManager::onIsOstrelBasicsEnabledFailed(int, const SRpcError&)
{
    TellListeners([&](IOstrelAccountManagerListener& l) { l.OnIsOstrelBasicsEnabledFailure(); });
}
} // namespace Morvane
