/*
 * Turns the backend client's callback interfaces into narrower listener interfaces, one per topic,
 * so that a screen object implements just the answers it needs. A call such as CheckAccountStatus
 * returns nothing; its result comes back later through an overridden callback of CSocialAdapter
 * and from there to the matching list. Image downloads take a longer path: the adapter asks its
 * own CPersistentFileDownloader, which sits as a listener between it and the backend's downloader
 * and can try again before it reports back. The adapter is built first, is given the SSystems
 * bundle through Initialize, and then needs regular Update calls.
 */
#pragma once

// The account screens' one listener at the account manager, the social user manager and the
// connection manager: it fans their answers out to the listener lists that flows, helpers and
// components join, keeps the selectable avatars, downloads every avatar image once through a
// downloader that retries, and keeps the two account-state flags the flows read.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/CFileDownloader.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/OstrelAccountServices.h"
#include "morvane/TimeProvider.h"

#include <memory>
#include <vector>

namespace Ostrel
{
// A forward declaration is enough because the adapter only keeps a pointer; SSystems in turn
// points back to the adapter, so neither header has to include the other.
struct SSystems;

using EUpdateUserEmailError = Morvane::IOstrelAccountManagerListener::EUpdateUserEmailError;
using EUpdateSelectableAvatarError = Morvane::IOstrelAccountManagerListener::EUpdateSelectableAvatarError;
using EUpdatePasswordError = Morvane::IOstrelAccountManagerListener::EUpdatePasswordError;
using ECheckAccountStatusResult = Morvane::IOstrelAccountManagerListener::ECheckAccountStatusResult;
using ECheckAccountStatusError = Morvane::IOstrelAccountManagerListener::ECheckAccountStatusError;
using EMergeAccountsError = Morvane::IOstrelAccountManagerListener::EMergeAccountsError;
using EValidateEmailAndPasswordError = Morvane::IOstrelAccountManagerListener::EValidateEmailAndPasswordError;

// A selectable or custom avatar: its main address, its image addresses (main, small, big, square)
// and, once downloaded, its local file.
struct SOstrelAvatar
{
    SOstrelAvatar() = default;
    // Explicit, so a backend avatar never turns into this type unnoticed. The two structs share
    // one name, and inside this namespace the unqualified name means this one, which is why the
    // backend's is written with Morvane:: in front.
    explicit SOstrelAvatar(const Morvane::SOstrelAvatar& avatar);

    long long id = 0;
    CString url;
    std::vector<CString> imageUrls;
    CString localPath;
};

// The listener kinds of the adapter's lists.
class IOstrelAvatarsListener
{
public:
    // Carries the backend's avatar type, while the two callbacks below carry this namespace's
    // type, which has room for the local file.
    virtual void OnSelectableAvatarsRequested(const std::vector<Morvane::SOstrelAvatar>& avatars) = 0;
    virtual void OnSelectableAvatarAvailable(const SOstrelAvatar& avatar) = 0;
    virtual void OnCustomAvatarAvailable(const SOstrelAvatar& avatar) = 0;

protected:
    // Protected and not virtual: nobody can delete a listener through this interface, which fits
    // lists of raw pointers that own nothing. The other listener interfaces below follow the same
    // rule.
    ~IOstrelAvatarsListener() = default;
};

class ISocialUserNameListener
{
public:
    // The account manager reports a whole account, but this listener gets only the user id and has
    // to look up anything else itself.
    virtual void OnUpdateUserNameSuccess(Morvane::CCoreUserId coreUserId) = 0;
    virtual void OnUpdateUserNameFailure(Morvane::CCoreUserId coreUserId) = 0;

protected:
    ~ISocialUserNameListener() = default;
};

class IOstrelUserEmailListener
{
public:
    virtual void OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount& account) = 0;
    virtual void OnUpdateUserEmailFailure(const Morvane::IOstrelAccount& account, const char* email,
                                          EUpdateUserEmailError error) = 0;

protected:
    ~IOstrelUserEmailListener() = default;
};

class IOstrelUserAvatarListener
{
public:
    virtual void OnUpdateUserAvatarSuccess(const Morvane::IOstrelAccount& account) = 0;
    virtual void OnUpdateUserAvatarFailure(const Morvane::IOstrelAccount& account, const char* url,
                                           EUpdateSelectableAvatarError error) = 0;

protected:
    ~IOstrelUserAvatarListener() = default;
};

class IOstrelUserPasswordListener
{
public:
    virtual void OnUpdateUserPasswordSuccess(const Morvane::IOstrelAccount& account) = 0;
    virtual void OnUpdateUserPasswordFailure(const Morvane::IOstrelAccount& account, const char* password,
                                             EUpdatePasswordError error) = 0;

protected:
    ~IOstrelUserPasswordListener() = default;
};

class IOstrelCheckAccountStatusListener
{
public:
    virtual void OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* userName,
                                             const char* avatarUrl, const char* email,
                                             Morvane::CCoreUserId coreUserId) = 0;
    virtual void OnCheckAccountStatusFailure(ECheckAccountStatusError error) = 0;

protected:
    ~IOstrelCheckAccountStatusListener() = default;
};

class IOstrelMergeAccountsListener
{
public:
    virtual void OnMergeAccountsSuccess(const char* email, Morvane::CCoreUserId coreUserId) = 0;
    virtual void OnMergeAccountsFailed(EMergeAccountsError error, const char* email,
                                       Morvane::CCoreUserId coreUserId) = 0;

protected:
    ~IOstrelMergeAccountsListener() = default;
};

class IOstrelValidateEmailAndPasswordListener
{
public:
    virtual void OnValidateEmailAndPasswordSuccess(const char* userName, Morvane::CCoreUserId coreUserId) = 0;
    virtual void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError error) = 0;

protected:
    ~IOstrelValidateEmailAndPasswordListener() = default;
};

// A downloader whose requests may retry after a failure.
class IPersistentFileDownloader
{
public:
    // Public and virtual, unlike the listener interfaces' destructors, so an implementation can be
    // deleted through this type.
    virtual ~IPersistentFileDownloader() = default;
    virtual void Update() = 0;
    // The listener is kept as a raw pointer until the request ends, and a retry can stretch that
    // time, so the listener has to live long enough. userData is the caller's own value for
    // recognising the answer.
    virtual int RequestDownload(const char* url, Morvane::IFileDownloadListener* listener, long long userData,
                                bool retryOnFailure) = 0;
    virtual const char* RequestFromCache(const char* url) = 0;
};

// Hands its requests to the backend client's downloader; a failed request that retries waits at
// least kRetryDelaySeconds and is handed over again, its listener hearing only of the success.
class CPersistentFileDownloader : public IPersistentFileDownloader, public Morvane::IFileDownloadListener
{
public:
    // In whole seconds, matching notBefore: a request that fails at second 100 is not handed over
    // again before second 102. The real wait can be longer, as it also depends on how often Update
    // runs.
    static constexpr long long kRetryDelaySeconds = 2;

    // The clock is the core library's when null; neither is owned.
    CPersistentFileDownloader(Morvane::IFileDownloader* downloader, const Morvane::ITimeProvider* time = nullptr);

    void Update() override;
    int RequestDownload(const char* url, Morvane::IFileDownloadListener* listener, long long userData,
                        bool retryOnFailure) override;
    const char* RequestFromCache(const char* url) override;

    void OnFileDownloadSuccess(int downloadId, const char* url, const char* filePath, long long userData) override;
    void OnFileDownloadFailure(int downloadId, const char* url, EDownloadError error, long long userData) override;

    // Counts the entries of the list whatever their state, so waiting requests and finished ones
    // that are still in the list are included.
    int GetNumRequests() const { return static_cast<int>(mRequests.size()); }

private:
    struct SRequest
    {
        CString url;
        // The number given by the wrapped downloader; -1 as long as the request has not been
        // handed over. It is separate from requestId, because one request can go through several
        // downloads when it is retried.
        int downloadId = -1;
        Morvane::IFileDownloadListener* listener = nullptr;
        long long userData = 0;
        // Earliest second for the hand-over; the default 0 holds back nothing, so a first attempt
        // needs no delay.
        long long notBefore = 0;
        int requestId = 0;
        bool retryOnFailure = false;
        // Starts true: a fresh entry has not yet been handed to the wrapped downloader.
        bool waiting = true;
        bool done = false;
    };

    long long Now() const;
    // Matches a backend answer to its entry. The result points into mRequests, so adding or
    // erasing an entry makes it invalid; copy what is still needed before calling a listener,
    // which may itself request another download.
    SRequest* FindStarted(int downloadId, const char* url);

    Morvane::IFileDownloader* mDownloader;
    const Morvane::ITimeProvider* mTime;
    // Held by value so that a clock is there even when the caller passes none.
    Morvane::CTimeProvider mDefaultTime;
    int mRequestCounter = 0;
    std::vector<SRequest> mRequests;
};

class CSocialAdapter : public Morvane::IOstrelAccountManagerListener,
                       public Morvane::IOstrelAccountChangeListener,
                       public Morvane::IOstrelAccountDetailsUpdatedListener,
                       public Morvane::ISocialUserManagerListener,
                       public Morvane::IFileDownloadListener,
                       public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    struct SAvatarDownloadData
    {
        enum EType : int
        {
            EType_Selectable = 256,
            EType_Custom = 257,
        };
        CString url;
        EType type = EType_Selectable;
        bool pending = true;
    };

    // The side of the user's picture that becomes the account's avatar.
    static constexpr int kProfilePictureSize = 100;

    // Nothing is owned; the clock is the core library's when null.
    CSocialAdapter(Morvane::IOstrelAccountManager* accountManager, Morvane::ISignInSourceProvider* signInSource,
                   Morvane::IFileDownloader* fileDownloader, const Morvane::ITimeProvider* time = nullptr);
    ~CSocialAdapter() override;

    // Deleting the copy operations also stops the compiler from generating moves, so the address
    // that services hold as their listener stays valid for the adapter's whole life.
    CSocialAdapter(const CSocialAdapter&) = delete;
    CSocialAdapter& operator=(const CSocialAdapter&) = delete;

    // Separate from the constructor because the social user manager and the connection manager are
    // reached only through SSystems, which itself stores a pointer to the adapter. Until this call
    // mSystems is null.
    void Initialize(SSystems* systems);
    // The downloader is private to the adapter, so its waiting and retrying requests can move on
    // only through the adapter's own calls.
    void Update();

    void RequestSelectableAvatars();
    void DownloadCustomAvatar(const char* url);
    // The downloaded file of the avatar; null when there is none yet.
    const char* GetAvatarFilePath(const char* url) const;
    // The main address of the selectable avatar with that image address; url itself otherwise.
    const char* ResolveAvatarUrl(const char* url) const;

    // The answer goes to mergeAccountsListeners, so a caller has to be in that list before it
    // asks. The two requests below work the same way with their own lists.
    void MergeAccounts(const char* email, const char* password);
    void CheckAccountStatus(const char* newEmail);
    void ValidateEmailAndPassword();

    bool IsAuthenticationRequired() const;
    // Only clears the flag: no listener is told and the connection state stays as it is.
    void AuthenitcationDone() { mAuthenticationRequired = false; }

    // A reference to the live list, not a snapshot. Pointers or iterators to its elements do not
    // survive a change of the list, so do not keep them across frames.
    const std::vector<SOstrelAvatar>& GetSelectableAvatars() const { return selectableAvatars; }
    const std::vector<SOstrelAvatar>& GetCustomAvatars() const { return customAvatars; }
    bool IsConnected() const { return mConnected; }
    Morvane::IOstrelAccountManager* GetAccountManager() const { return mAccountManager; }

    // The account manager's answers.
    void OnUpdateUserNameSuccess(const Morvane::IOstrelAccount& account) override;
    // The name and the error go no further than the adapter, since ISocialUserNameListener's
    // failure callback has room for the user id alone.
    void OnUpdateUserNameFailure(const Morvane::IOstrelAccount& account, const char* name,
                                 EUpdateUserNameError error) override;
    void OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount& account) override;
    void OnUpdateUserEmailFailure(const Morvane::IOstrelAccount& account, const char* email,
                                  EUpdateUserEmailError error) override;
    void OnUpdateSelectableAvatarSuccess(const Morvane::IOstrelAccount& account) override;
    void OnUpdateSelectableAvatarFailure(const Morvane::IOstrelAccount& account, const char* url,
                                         EUpdateSelectableAvatarError error) override;
    void OnUpdatePasswordSuccess(const Morvane::IOstrelAccount& account) override;
    void OnUpdatePasswordFailure(const Morvane::IOstrelAccount& account, const char* password,
                                 EUpdatePasswordError error) override;
    void OnUpdateEmailAndPasswordSuccess(const Morvane::IOstrelAccount& account) override;
    // Ignored: no listener interface here carries this error type, so a failed combined change
    // reaches no list.
    void OnUpdateEmailAndPasswordFailure(const Morvane::IOstrelAccount&, const char*, const char*,
                                         EUpdateEmailAndPasswordError) override
    {
    }
    // The backend delivers a CVector while IOstrelAvatarsListener takes a std::vector, so the
    // avatars have to be copied over before they can be passed on.
    void OnRequestSelectableAvatarsSuccess(const CVector<Morvane::SOstrelAvatar>& avatars) override;
    void OnRequestSelectableAvatarsFailure() override;
    // Empty because the adapter keeps no list for password mails; these answers end here.
    void OnRequestSendRetreivePasswordEmailSuccess() override {}
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError) override {}
    void OnMergeAccountsSuccess(const char* email, Morvane::CCoreUserId coreUserId) override;
    void OnMergeAccountsFailed(EMergeAccountsError error, const char* email, Morvane::CCoreUserId coreUserId) override;
    void OnValidateEmailAndPasswordSuccess(const char* userName, Morvane::CCoreUserId coreUserId) override;
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError error) override;
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* userName, const char* pictureUrl,
                                     const char* email, Morvane::CCoreUserId coreUserId) override;
    void OnCheckAccountStatusFailure(ECheckAccountStatusError error) override;
    void OnIsOstrelBasicsEnabledSuccess(bool) override {}
    void OnIsOstrelBasicsEnabledFailure() override {}

    // The social user manager's answers.
    void OnRefreshCompleted(const SRefreshStatus& status) override;
    void OnRequestUsersCompleted(const SRequestUsersResponse&) override {}
    void OnUserPictureAvailable(Morvane::CUserId, const Morvane::CAppSocialUser&) override {}
    void OnUserPictureLoadFailed(Morvane::CUserId, Morvane::ERequestPictureError) override {}
    void OnUserPictureAvailable(Morvane::CUserId, const Morvane::CAppSocialUser&, const Morvane::CPictureSize&) override
    {
    }
    void OnUserPictureLoadFailed(Morvane::CUserId, const Morvane::CPictureSize&, Morvane::ERequestPictureError) override {}

    // The previous account comes as a pointer and can be null, unlike the new one, so test it
    // before reading it.
    void OnOstrelAccountChanged(const Morvane::IOstrelAccount& newAccount, const Morvane::IOstrelAccount* previous,
                                Morvane::EOstrelAccountChangeAction action) override;
    void OnOstrelAccountDetailsUpdated(const Morvane::IOstrelAccount& account) override;

    void OnFileDownloadSuccess(int downloadId, const char* url, const char* filePath, long long userData) override;
    // Can stay empty as long as downloads are requested with retryOnFailure set, since such a
    // request reports only its success. A request without it would fail here without any trace.
    void OnFileDownloadFailure(int, const char*, EDownloadError, long long) override {}

    void OnConnectionStateChange(EVelkConnectionState state) override;
    void OnConnectDone(SVelkConnectionResult& result) override;

    // The lists; listeners join and leave them directly, also while an answer is fanned out.
    CVector<IOstrelAvatarsListener*> avatarsListeners;
    // A loop over any of these lists must cope with changes made by the listener it calls. With A,
    // B and C in the list, if B leaves during its own call at index 1, C moves to index 1 and a
    // plain step to index 2 skips it. Growth can also move the storage, so iterators must not be
    // held across a call. A listener has to leave before it is destroyed, as the list keeps only
    // its raw pointer.
    CVector<IOstrelUserEmailListener*> userEmailListeners;
    CVector<IOstrelUserAvatarListener*> userAvatarListeners;
    CVector<IOstrelUserPasswordListener*> userPasswordListeners;
    CVector<IOstrelCheckAccountStatusListener*> checkAccountStatusListeners;
    CVector<IOstrelMergeAccountsListener*> mergeAccountsListeners;
    CVector<IOstrelValidateEmailAndPasswordListener*> validateEmailAndPasswordListeners;
    CVector<ISocialUserNameListener*> userNameListeners;

private:
    // Serves both kinds of avatar; the type records which of the two lists the image belongs to.
    void DownloadAvatar(const char* url, SAvatarDownloadData::EType type);
    void Leave();

    std::vector<SOstrelAvatar> selectableAvatars;
    std::vector<SOstrelAvatar> customAvatars;
    std::vector<SAvatarDownloadData> avatarDownloads;
    bool mDownloadsPending = false;
    Morvane::IOstrelAccountManager* mAccountManager;
    Morvane::ISignInSourceProvider* mSignInSource;
    // The one service the adapter owns. The constructor's file downloader and clock have no
    // members of their own here and are used through this object, so both must outlive the
    // adapter.
    std::unique_ptr<CPersistentFileDownloader> mDownloader;
    SSystems* mSystems = nullptr;
    bool mAvatarsRequestPending = false;
    bool mConnected = false;
    bool mAuthenticationRequired = false;
};
} // namespace Ostrel
