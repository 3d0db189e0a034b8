#pragma once

// The device's list of account-network accounts: the account record, its JSON form and the
// persistent list. The list lives in the state file (under core user id 0) and is mirrored into the
// key-value store the maker's apps share, so that an account made in one app is known to the
// others. Passwords never enter the state file: they live in the private credential store.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/OstrelAccounts.h"

class CCrossVelkAppShareManager;
class CPlatformCredentialStore;

namespace Json
{
class CJsonNode;
}

namespace Morvane
{
class IPersistenceManager;
class ITimeProvider;

class COstrelAccount : public IOstrelAccount
{
public:
    static const char* const mAccountNoEmail; // "@GENERATE@"
    static const char* const mAccountNoName;  // "NEW_ACCOUNT"

    enum EUpdatedBits : int
    {
        EUpdated_Email = 1,
        EUpdated_Password = 2,
        EUpdated_Avatar = 4,
        EUpdated_Name = 8,
    };

    explicit COstrelAccount(IOstrelAccountModifiedListener& listener);
    // Updated bits 15 when coreUserId is above 0, else 0; temporal texts empty.
    COstrelAccount(IOstrelAccountModifiedListener& listener, const char* name, const char* email, const char* password,
                   CCoreUserId coreUserId, const char* avatarUrl);
    COstrelAccount(const COstrelAccount&) = delete;
    COstrelAccount& operator=(const COstrelAccount&) = delete;

    CCoreUserId GetCoreUserId() const override { return mCoreUserId; }
    const char* GetUserName() const override { return Text(mUserName); }
    const char* GetUserEmail() const override { return Text(mUserEmail); }
    const char* GetUserPassword() const override { return Text(mUserPassword); }
    const char* GetSelectableAvatarUrl() const override { return Text(mSelectableAvatarUrl); }
    const char* GetTemporalEmail() const override { return Text(mTemporalEmail); }
    const char* GetTemporalPassword() const override { return Text(mTemporalPassword); }
    bool HasTemporalCredentials() const override;
    bool IsConnected() const override;
    int GetAccountType() const override;
    int GetUpdatedBits() const { return mUpdatedBits; }

    // Each setter changes its field and tells the listener (coreUserIdChanged false unless said).
    // Tells true when the id differs from the old one.
    void SetCoreUserId(CCoreUserId coreUserId);
    void SetTemporalEmail(const char* email);
    void SetTemporalPassword(const char* password);
    // The Update setters also mark the detail in the updated bits.
    void UpdateUserName(const char* name);
    void UpdateUserEmail(const char* email);
    void UpdateUserPassword(const char* password);
    void UpdateSelectableAvatarUrl(const char* url);
    // valid: the temporal e-mail and password become the account's; in every case they are then
    // discarded.
    void ConsolidateTemporalCredentials(bool valid);
    void DiscardTemporalCredentials();
    // False for no name, the new-account name and generated names (the prefix and digits only).
    bool IsNameSet() const;

private:
    friend class COstrelAccountSerializer;
    friend class COstrelAccountStorage; // fills the passwords from the credential store, silently
    static const char* Text(const CString& text) { return text.GetText() != nullptr ? text.GetText() : ""; }
    void Notify(bool coreUserIdChanged) { mListener.OnOstrelAccountModified(coreUserIdChanged, *this); }

    CCoreUserId mCoreUserId = 0;
    CString mUserEmail;
    CString mUserPassword;
    CString mSelectableAvatarUrl;
    CString mUserName;
    CString mTemporalEmail;
    CString mTemporalPassword;
    IOstrelAccountModifiedListener& mListener;
    int mUpdatedBits = 0;
};

// The account's JSON object, keys in a fixed order.
class COstrelAccountSerializer
{
public:
    // Adds "userName", "userEmail", "userPassword", "coreUserId", "selectableAvatarUrl",
    // "updatedBits", "temporalEmail", "temporalPassword" to object.
    static void AddToJsonObject(Json::CJsonNode& object, const COstrelAccount& account);
    // The same with both passwords written as empty texts unless withPasswords.
    static void AddToJsonObject(Json::CJsonNode& object, const COstrelAccount& account, bool withPasswords);
    // Fills account from object through its setters; a missing or mistyped key gives the default
    // (a missing e-mail the generator marker).
    static void GetFromJsonObject(const Json::CJsonNode& object, COstrelAccount& account);
};

class IOstrelAccountStorage
{
public:
    virtual ~IOstrelAccountStorage() = default;
    // Null when refused (the core user id, or a given e-mail, is already listed).
    virtual IOstrelAccount* AddOstrelAccount(const char* name, const char* email, const char* password,
                                             CCoreUserId coreUserId, const char* avatarUrl) = 0;
    virtual const IOstrelAccount* GetOstrelAccountForEmail(const char* email) const = 0;
    virtual const IOstrelAccount* GetOstrelAccountForCoreUserId(CCoreUserId coreUserId) const = 0;
    virtual const IOstrelAccount& GetActiveOstrelAccount() const = 0;
    virtual bool SetActiveOstrelAccount(const IOstrelAccount& account) = 0;
    // The operations below find the listed account by the given one's core user id; none: nothing.
    virtual void SetNewUserDetails(const IOstrelAccount& account, CCoreUserId coreUserId, const char* email,
                                   const char* name) = 0;
    virtual void SetEmailAndPassword(const IOstrelAccount& account, const char* email, const char* password) = 0;
    virtual void SetCoreUserId(const IOstrelAccount& account, CCoreUserId coreUserId) = 0;
    virtual void SetUserName(const IOstrelAccount& account, const char* name) = 0;
    virtual void SetEmail(const IOstrelAccount& account, const char* email) = 0;
    virtual void SetSelectableAvatarUrl(const IOstrelAccount& account, const char* url) = 0;
    virtual void SetPassword(const IOstrelAccount& account, const char* password) = 0;
    virtual void SetTemporalEmailAndPassword(const IOstrelAccount& account, const char* email,
                                             const char* password) = 0;
    virtual void SetTemporalEmail(const IOstrelAccount& account, const char* email) = 0;
    virtual void SetTemporalPassword(const IOstrelAccount& account, const char* password) = 0;
    virtual void ConsolidateTemporalCredentials(const IOstrelAccount& account, bool valid) = 0;
    virtual void DiscardTemporalCredentials(const IOstrelAccount& account) = 0;
    virtual void AddAccountModifiedListener(IOstrelAccountModifiedListener* listener) = 0;
    virtual void RemoveAccountModifiedListener(IOstrelAccountModifiedListener* listener) = 0;
};

// The list in the state file fileName and the shared entry "OstrelAccounts"; every change of a
// listed account writes both and then tells the modified listeners, with the active account.
class COstrelAccountStorage : public IOstrelAccountStorage, public IOstrelAccountModifiedListener
{
public:
    static const char* const mAccountSharedKey; // "OstrelAccounts"
    static constexpr int kFileVersion = 1;
    static constexpr int kSharedStorageVersion = 1;
    static constexpr int kGeneratedPasswordLength = 10;

    // Reads the file, writes the shared entry, adds a core-user-id-0 account when none is listed
    // and makes the stored active account (else that one) active.
    COstrelAccountStorage(IPersistenceManager& persistence, ITimeProvider& time, CCrossVelkAppShareManager& shared,
                          CPlatformCredentialStore& credentials, const char* fileName);
    ~COstrelAccountStorage() override;
    COstrelAccountStorage(const COstrelAccountStorage&) = delete;
    COstrelAccountStorage& operator=(const COstrelAccountStorage&) = delete;

    IOstrelAccount* AddOstrelAccount(const char* name, const char* email, const char* password, CCoreUserId coreUserId,
                                     const char* avatarUrl) override;
    const IOstrelAccount* GetOstrelAccountForEmail(const char* email) const override;
    const IOstrelAccount* GetOstrelAccountForCoreUserId(CCoreUserId coreUserId) const override;
    const IOstrelAccount& GetActiveOstrelAccount() const override;
    bool SetActiveOstrelAccount(const IOstrelAccount& account) override;
    void SetNewUserDetails(const IOstrelAccount& account, CCoreUserId coreUserId, const char* email,
                           const char* name) override;
    void SetEmailAndPassword(const IOstrelAccount& account, const char* email, const char* password) override;
    void SetCoreUserId(const IOstrelAccount& account, CCoreUserId coreUserId) override;
    void SetUserName(const IOstrelAccount& account, const char* name) override;
    void SetEmail(const IOstrelAccount& account, const char* email) override;
    void SetSelectableAvatarUrl(const IOstrelAccount& account, const char* url) override;
    void SetPassword(const IOstrelAccount& account, const char* password) override;
    void SetTemporalEmailAndPassword(const IOstrelAccount& account, const char* email, const char* password) override;
    void SetTemporalEmail(const IOstrelAccount& account, const char* email) override;
    void SetTemporalPassword(const IOstrelAccount& account, const char* password) override;
    void ConsolidateTemporalCredentials(const IOstrelAccount& account, bool valid) override;
    void DiscardTemporalCredentials(const IOstrelAccount& account) override;
    void AddAccountModifiedListener(IOstrelAccountModifiedListener* listener) override;
    void RemoveAccountModifiedListener(IOstrelAccountModifiedListener* listener) override;

    void OnOstrelAccountModified(bool coreUserIdChanged, const IOstrelAccount& account) override;

    int GetAccountCount() const { return mAccounts.GetSize(); }
    const IOstrelAccount& GetAccount(int index) const { return *mAccounts[index]; }

    // The credential store's keys of an account's two passwords.
    static CString PasswordKey(CCoreUserId coreUserId);
    static CString TemporalPasswordKey(CCoreUserId coreUserId);

private:
    COstrelAccount* Find(const IOstrelAccount& account) const;
    CCoreUserId ActiveCoreUserId() const;
    CCoreUserId ReadFile(int version);
    bool WriteFile(CCoreUserId activeCoreUserId);
    void WriteSharedEntry(int version);
    // File first; the shared entry only when the file was written.
    void WriteAll();
    CString GeneratePassword();

    IPersistenceManager& mPersistence;
    CString mFileName;
    CPlatformCredentialStore& mCredentials;
    CVector<COstrelAccount*> mAccounts;
    int mActiveIndex = -1;
    CCrossVelkAppShareManager& mShared;
    CVector<IOstrelAccountModifiedListener*> mListeners;
    bool mLoading = false;
    CVector<CCoreUserId> mSecretIds; // the ids whose passwords the credential store holds

};
} // namespace Morvane
