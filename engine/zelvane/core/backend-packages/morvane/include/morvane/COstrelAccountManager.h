#pragma once

// The single entry point to the account system on the device: reads and local changes go to the
// account storage, the changes that need the account service are sent through its client, and
// every outcome reaches the result, change and details listeners. The active account's core user
// id is the whole client's.

#include "morvane/AppOstrelApi.h"
#include "morvane/COstrelAccountStorage.h"
#include "morvane/OstrelViewsFunnelTracking.h"

namespace Morvane
{
class COstrelAccountManager : public IOstrelAccountManager,
                              public ICoreUserIdProvider,
                              public IOstrelAccountModifiedListener,
                              public IAppOstrelApiGetAllSelectableAvatarsResponseListener,
                              public IAppOstrelApiSetNameResponseListener,
                              public IAppOstrelApiSetSelectableAvatarResponseListener,
                              public IAppOstrelApiSetEmailResponseListener,
                              public IAppOstrelApiSetPasswordResponseListener,
                              public IAppOstrelApiSetEmailAndPasswordResponseListener,
                              public IAppOstrelApiSendRetrievePasswordEmailResponseListener,
                              public IAppOstrelApiMergeAccountsResponseListener,
                              public IAppOstrelApiValidateEmailAndPasswordResponseListener,
                              public IAppOstrelApiCheckAccountStatusResponseListener,
                              public IAppOstrelApiIsOstrelBasicsEnabledResponseListener
{
public:
    static const char* const mOstrelResponseStatusOk;                   // "OK"
    static const char* const mOstrelResponseStatusErrorEmailMalformed;  // "ERR_EMAIL_MALFORMED"
    static const char* const mOstrelResponseStatusErrorEmailUsed;       // "ERR_EMAIL_USED"
    static const char* const mOstrelResponseStatusErrorPasswordMalformed; // "ERR_PASSWORD_MALFORMED"
    static const char* const mOstrelResponseStatusErrorNameMalformed;   // "ERR_NAME_MALFORMED"

    // One update call waiting for its answer; each kind fills only its own values.
    struct SAccountUpdateRequestCallbackData
    {
        int mRequestId = 0;
        CCoreUserId mCoreUserId = 0;
        CString mName;
        CString mEmail;
        CString mPassword;
        long long mAvatarId = 0;
    };

    // rpc is held by reference, so that later session keys apply; listener is the first result
    // listener (may be null).
    COstrelAccountManager(IOstrelAccountStorage& storage, AppOstrelApi& api, const SRpcData& rpc,
                          IOstrelAccountManagerListener* listener);
    ~COstrelAccountManager() override;
    COstrelAccountManager(const COstrelAccountManager&) = delete;
    COstrelAccountManager& operator=(const COstrelAccountManager&) = delete;

    void AddListener(IOstrelAccountManagerListener* listener) override;
    void RemoveListener(IOstrelAccountManagerListener* listener) override;
    void AddAccountChangeListener(IOstrelAccountChangeListener* listener) override;
    void RemoveAccountChangeListener(IOstrelAccountChangeListener* listener) override;
    void AddAccountDetailsUpdatedListener(IOstrelAccountDetailsUpdatedListener* listener) override;
    void RemoveAccountDetailsUpdatedListener(IOstrelAccountDetailsUpdatedListener* listener) override;
    const IOstrelAccount* AddOstrelAccount(const char* name, const char* email, const char* password,
                                           CCoreUserId coreUserId, const char* avatarUrl) override;
    const IOstrelAccount* GetOstrelAccountForEmail(const char* email) const override;
    const IOstrelAccount* GetOstrelAccountForCoreUserId(CCoreUserId coreUserId) const override;
    const IOstrelAccount& GetActiveOstrelAccount() const override;
    bool SetActiveOstrelAccount(const IOstrelAccount& account, EOstrelAccountChangeAction action) override;
    void MergeOstrelAccounts(const char* keepEmail, const char* keepPassword, const char* discardEmail,
                             const char* discardPassword, SignInSource signInSource) override;
    void ValidateEmailAndPassword(const char* email, const char* password) override;
    void CheckAccountStatus(const char* currentEmail, const char* newEmail) override;
    void RequestSelectableAvatars() override;
    void RequestSendRetreivePasswordEmail(const char* email) override;
    void SetNewUserDetails(const IOstrelAccount& account, CCoreUserId coreUserId, const char* email,
                           const char* name) override;
    void SetEmailAndPassword(const IOstrelAccount& account, const char* email, const char* password) override;
    void SetCoreUserId(const IOstrelAccount& account, CCoreUserId coreUserId) override;
    void UpdateUserName(const IOstrelAccount& account, const char* name) override;
    void UpdateUserEmail(const IOstrelAccount& account, const char* email) override;
    void UpdateSelectableAvatarUrl(const IOstrelAccount& account, const char* url) override;
    void UpdatePassword(const IOstrelAccount& account, const char* newPassword) override;
    void UpdateEmailAndPassword(const IOstrelAccount& account, const char* email, const char* newPassword) override;
    void ConsolidateTemporalCredentials(const IOstrelAccount& account, bool valid) override;
    void IsOstrelBasicsEnabled() override;

    CCoreUserId GetCoreUserId() const override;
    const CVector<SOstrelAvatar>& GetSelectableAvatars() const { return mAvatars; }
    int GetPendingUpdateCount() const { return mPending.GetSize(); }

    void OnOstrelAccountModified(bool coreUserIdChanged, const IOstrelAccount& account) override;

private:
    // The account service's answers.
    void onGetAllSelectableAvatarsSuccess(int requestId, const OstrelSelectableAvatarResponseDto& result) override;
    void onGetAllSelectableAvatarsFailed(int requestId, const SRpcError& error) override;
    void onSetNameSuccess(int requestId, const OstrelApiResponseDto& result) override;
    void onSetNameFailed(int requestId, const SRpcError& error) override;
    void onSetSelectableAvatarSuccess(int requestId, const OstrelSelectableAvatarResponseDto& result) override;
    void onSetSelectableAvatarFailed(int requestId, const SRpcError& error) override;
    void onSetEmailSuccess(int requestId, const OstrelApiResponseDto& result) override;
    void onSetEmailFailed(int requestId, const SRpcError& error) override;
    void onSetPasswordSuccess(int requestId, const OstrelApiResponseDto& result) override;
    void onSetPasswordFailed(int requestId, const SRpcError& error) override;
    void onSetEmailAndPasswordSuccess(int requestId, const OstrelApiResponseDto& result) override;
    void onSetEmailAndPasswordFailed(int requestId, const SRpcError& error) override;
    void onSendRetrievePasswordEmailSuccess(int requestId, const OstrelRetrievePasswordResponseDto& result) override;
    void onSendRetrievePasswordEmailFailed(int requestId, const SRpcError& error) override;
    void onMergeAccountsSuccess(int requestId, const OstrelMergeAccountsResponseDto& result) override;
    void onMergeAccountsFailed(int requestId, const SRpcError& error) override;
    void onValidateEmailAndPasswordSuccess(int requestId, const OstrelApiResponseDto& result) override;
    void onValidateEmailAndPasswordFailed(int requestId, const SRpcError& error) override;
    void onCheckAccountStatusSuccess(int requestId, const OstrelCheckAccountResponseDto& result) override;
    void onCheckAccountStatusFailed(int requestId, const SRpcError& error) override;
    void onIsOstrelBasicsEnabledSuccess(int requestId, bool enabled) override;
    void onIsOstrelBasicsEnabledFailed(int requestId, const SRpcError& error) override;

    // The pending record of requestId taken out of the list (the last takes its place), and the
    // account it was made for; false when there is no record, or (logged) when the account is no
    // longer listed.
    bool TakePending(int requestId, SAccountUpdateRequestCallbackData& out, const IOstrelAccount*& account);
    void AddPending(const SAccountUpdateRequestCallbackData& data);
    long long ResolveAvatarUrlToId(const char* url) const;
    const char* AvatarUrl(long long avatarId) const;
    template <typename TFn> void TellListeners(TFn&& tell);

    IOstrelAccountStorage* mStorage;
    AppOstrelApi* mApi;
    const SRpcData& mRpc;
    CVector<IOstrelAccountManagerListener*> mListeners;
    CVector<IOstrelAccountChangeListener*> mChangeListeners;
    CVector<IOstrelAccountDetailsUpdatedListener*> mDetailsListeners;
    CVector<SOstrelAvatar> mAvatars;
    CVector<SAccountUpdateRequestCallbackData> mPending;
};

// What the account screens read of the manager: its active account.
class COstrelActiveAccountProvider : public IOstrelActiveAccountProvider
{
public:
    explicit COstrelActiveAccountProvider(const IOstrelAccountManager& manager) : mManager(manager) {}
    const IOstrelAccount* GetActiveOstrelAccount() const override { return &mManager.GetActiveOstrelAccount(); }

private:
    const IOstrelAccountManager& mManager;
};
} // namespace Morvane
