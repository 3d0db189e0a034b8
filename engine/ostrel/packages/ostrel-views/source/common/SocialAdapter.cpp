/*
 * Stands between the account, user and connection managers and the views: it forwards account
 * answers to lists of listeners, fetches avatar pictures and tracks whether the user has to sign
 * in again. Initialize registers the adapter with the managers, and Leave, also run by the
 * destructor, takes it off. Avatar URLs are queued by DownloadAvatar, handed by Update to
 * CPersistentFileDownloader, and come back through OnFileDownloadSuccess, which stores the local
 * path before telling listeners. Downloads are started from Update, so it has to be called
 * regularly.
 */
#include "Ostrel/SocialAdapter.h"

#include "Ostrel/Systems.h"
#include "core/CReachability.h"
#include "morvane/CVelkConnectionManager.h"

#include <cstring>

namespace Ostrel
{
namespace
{
// Two null pointers do not count as the same, so an entry without a URL cannot match a null
// request.
bool Same(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

bool Empty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

// Calls every listener that is in the list when the walk begins, once, skipping those that left
// meanwhile; listeners may join or leave the list from inside their calls.
template <typename T, typename F> void FanOut(const CVector<T*>& list, F&& call)
{
    const CVector<T*> snapshot = list;
    for (int i = 0; i < snapshot.GetSize(); ++i)
    {
        // The snapshot may hold a pointer whose object has since been destroyed, so it is looked
        // up in the live list by address before it is used.
        if (list.Find(snapshot[i]) >= 0)
        {
            call(snapshot[i]);
        }
    }
}
} // namespace

// mUrl becomes the avatar's identity for downloads and lookups, while imageUrls gathers it with
// its small, big and square variants, so that ResolveAvatarUrl can map whichever one an account
// answer names back to mUrl.
SOstrelAvatar::SOstrelAvatar(const Morvane::SOstrelAvatar& avatar) : id(avatar.mId), url(avatar.mUrl)
{
    imageUrls.reserve(4);
    imageUrls.push_back(avatar.mUrl);
    imageUrls.push_back(avatar.mUrlSmall);
    imageUrls.push_back(avatar.mUrlBig);
    imageUrls.push_back(avatar.mUrlSquare);
}

// ---- CPersistentFileDownloader ----

CPersistentFileDownloader::CPersistentFileDownloader(Morvane::IFileDownloader* downloader,
                                                     const Morvane::ITimeProvider* time)
    : mDownloader(downloader), mTime(time != nullptr ? time : &mDefaultTime)
{
}

long long CPersistentFileDownloader::Now() const
{
    // mTime is not null here: the constructor falls back to the mDefaultTime member when it gets
    // no time source.
    return mTime->GetSecsSince1970();
}

// Queues the request without starting it; Update does that. The returned id comes from this
// class's own counter and is the one the listener gets back, so it stays the same over retries
// even if the wrapped downloader hands out a new id per attempt.
int CPersistentFileDownloader::RequestDownload(const char* url, Morvane::IFileDownloadListener* listener,
                                               long long userData, bool retryOnFailure)
{
    SRequest request;
    request.url = url;
    request.listener = listener;
    request.userData = userData;
    request.notBefore = Now();
    request.requestId = mRequestCounter++;
    request.retryOnFailure = retryOnFailure;
    mRequests.push_back(std::move(request));
    // request has been moved from, so the id is read from the stored element.
    return mRequests.back().requestId;
}

void CPersistentFileDownloader::Update()
{
    const long long now = Now();
    // By index: the downloader may answer from inside RequestDownload.
    for (size_t i = 0; i < mRequests.size(); ++i)
    {
        // The comparison is strict and in whole seconds: a request queued at second 100 is skipped
        // while the clock reads 100 and starts at the first update that reads 101 or more. Without
        // a downloader, requests stay queued.
        if (!mRequests[i].waiting || mRequests[i].done || !(mRequests[i].notBefore < now) || mDownloader == nullptr)
        {
            continue;
        }
        // Cleared before the call, since FindStarted skips waiting requests and an answer given
        // inside the call would otherwise be lost.
        mRequests[i].waiting = false;
        // Copied, because a listener called from inside RequestDownload may queue another request
        // and make mRequests reallocate.
        const CString url = mRequests[i].url;
        const long long userData = mRequests[i].userData;
        const int downloadId = mDownloader->RequestDownload(url.GetText(), this, userData);
        // A synchronous failure has put the request back to waiting with id -1 already.
        if (!mRequests[i].waiting && !mRequests[i].done)
        {
            mRequests[i].downloadId = downloadId;
        }
    }
    // Finished requests are removed here and not in the callbacks, which keeps the indexes of the
    // loop above stable. Walking backwards means an erase shifts elements already visited and no
    // others.
    for (size_t i = mRequests.size(); i-- > 0;)
    {
        if (mRequests[i].done)
        {
            mRequests.erase(mRequests.begin() + static_cast<long>(i));
        }
    }
}

const char* CPersistentFileDownloader::RequestFromCache(const char* url)
{
    return mDownloader != nullptr ? mDownloader->RequestFromCache(url) : nullptr;
}

// Finds the request an answer belongs to. A stored id of -1 accepts whatever id comes in and
// leaves the URL to decide, which covers an answer that arrives before Update has stored the id.
// With several such requests for one URL, the first in the queue wins.
CPersistentFileDownloader::SRequest* CPersistentFileDownloader::FindStarted(int downloadId, const char* url)
{
    for (SRequest& request : mRequests)
    {
        if (!request.waiting && !request.done && (request.downloadId == downloadId || request.downloadId == -1) &&
            Same(request.url.GetText(), url))
        {
            return &request;
        }
    }
    return nullptr;
}

void CPersistentFileDownloader::OnFileDownloadSuccess(int downloadId, const char* url, const char* filePath,
                                                      long long userData)
{
    SRequest* request = FindStarted(downloadId, url);
    if (request == nullptr)
    {
        return;
    }
    // Marked done before the listener runs, so a repeated answer for this download is not matched
    // again. The request pointer must not be used after the listener call, because the listener
    // may queue a download and move the vector's storage.
    request->done = true;
    const int requestId = request->requestId;
    if (request->listener != nullptr)
    {
        request->listener->OnFileDownloadSuccess(requestId, url, filePath, userData);
    }
}

void CPersistentFileDownloader::OnFileDownloadFailure(int downloadId, const char* url, EDownloadError error,
                                                      long long userData)
{
    SRequest* request = FindStarted(downloadId, url);
    if (request == nullptr)
    {
        return;
    }
    // With retryOnFailure the listener is not told about the failure; the request goes back to
    // waiting, and the number of attempts has no limit. If it fails at second 100 and
    // kRetryDelaySeconds were 5, notBefore becomes 105 and the next attempt starts at 106 or
    // later.
    if (request->retryOnFailure)
    {
        request->waiting = true;
        // Forgets the failed attempt's id, so that an early answer to the next attempt can still
        // match.
        request->downloadId = -1;
        request->notBefore = Now() + kRetryDelaySeconds;
        return;
    }
    request->done = true;
    const int requestId = request->requestId;
    if (request->listener != nullptr)
    {
        request->listener->OnFileDownloadFailure(requestId, url, error, userData);
    }
}

// ---- CSocialAdapter ----

CSocialAdapter::CSocialAdapter(Morvane::IOstrelAccountManager* accountManager,
                               Morvane::ISignInSourceProvider* signInSource, Morvane::IFileDownloader* fileDownloader,
                               const Morvane::ITimeProvider* time)
    : mAccountManager(accountManager), mSignInSource(signInSource),
      mDownloader(std::make_unique<CPersistentFileDownloader>(fileDownloader, time))
{
}

CSocialAdapter::~CSocialAdapter()
{
    Leave();
}

// Takes this object off the managers' listener lists, which would otherwise keep calling it after
// destruction. It reads mSystems, so the systems object given to Initialize has to outlive the
// adapter.
void CSocialAdapter::Leave()
{
    if (mSystems != nullptr)
    {
        if (mSystems->connectionManager != nullptr)
        {
            mSystems->connectionManager->RemoveConnectionListener(this);
        }
        if (mSystems->socialUserManager != nullptr)
        {
            mSystems->socialUserManager->RemoveListener(this);
        }
    }
    if (mAccountManager != nullptr)
    {
        mAccountManager->RemoveListener(this);
        mAccountManager->RemoveAccountChangeListener(this);
        mAccountManager->RemoveAccountDetailsUpdatedListener(this);
    }
}

void CSocialAdapter::Initialize(SSystems* systems)
{
    mSystems = systems;
    if (systems == nullptr)
    {
        return;
    }
    if (systems->connectionManager != nullptr)
    {
        systems->connectionManager->AddConnectionListener(this);
    }
    if (mAccountManager != nullptr)
    {
        mAccountManager->AddListener(this);
        mAccountManager->AddAccountChangeListener(this);
    }
    if (systems->socialUserManager != nullptr)
    {
        systems->socialUserManager->AddListener(this);
    }
    // Reads the current state once, so mConnected is right before the first
    // OnConnectionStateChange. This does not request avatars; that waits for a state change or a
    // direct call.
    mConnected = systems->connectionState != nullptr && systems->connectionState->IsConnected();
}

void CSocialAdapter::Update()
{
    // Runs before the pending avatars are handed over, so a download queued below starts in a
    // later update at the earliest.
    mDownloader->Update();
    if (!mDownloadsPending)
    {
        return;
    }
    mDownloadsPending = false;
    for (size_t i = 0; i < avatarDownloads.size(); ++i)
    {
        if (avatarDownloads[i].pending)
        {
            // Cleared so that the entry, which stays in the list, is not requested again by a
            // later update.
            avatarDownloads[i].pending = false;
            const CString url = avatarDownloads[i].url;
            // The type travels as userData and tells OnFileDownloadSuccess which list to search.
            // The last argument asks for retries, so a failed picture is tried again without a
            // failure callback.
            mDownloader->RequestDownload(url.GetText(), this, avatarDownloads[i].type, true);
        }
    }
}

// ---- Avatars ----

void CSocialAdapter::RequestSelectableAvatars()
{
    if (mAvatarsRequestPending || mAccountManager == nullptr)
    {
        return;
    }
    // Set before the call so that an answer given inside it passes the check in
    // OnRequestSelectableAvatarsSuccess. Until an answer clears it, further requests are ignored.
    mAvatarsRequestPending = true;
    mAccountManager->RequestSelectableAvatars();
}

// Replaces the selectable list with the answer. The new entries have no local path yet, so their
// non-empty URLs are queued for download again, even those fetched before. An empty answer leaves
// the list empty, and the next connection asks again.
void CSocialAdapter::OnRequestSelectableAvatarsSuccess(const CVector<Morvane::SOstrelAvatar>& answer)
{
    if (!mAvatarsRequestPending)
    {
        return;
    }
    mAvatarsRequestPending = false;
    selectableAvatars.clear();
    std::vector<Morvane::SOstrelAvatar> avatars;
    avatars.reserve(static_cast<size_t>(answer.GetSize()));
    for (int i = 0; i < answer.GetSize(); ++i)
    {
        const Morvane::SOstrelAvatar& avatar = answer[i];
        avatars.push_back(avatar);
        selectableAvatars.emplace_back(avatar);
        DownloadAvatar(avatar.mUrl.GetText(), SAvatarDownloadData::EType_Selectable);
    }
    FanOut(avatarsListeners, [&](IOstrelAvatarsListener* listener) { listener->OnSelectableAvatarsRequested(avatars); });
}

void CSocialAdapter::OnRequestSelectableAvatarsFailure()
{
    // Listeners are not told. Clearing the flag lets a later call or connection ask again, and the
    // current list stays as it was.
    mAvatarsRequestPending = false;
}

// Records the URL for the next Update; no download starts from here.
void CSocialAdapter::DownloadAvatar(const char* url, SAvatarDownloadData::EType type)
{
    if (Empty(url))
    {
        return;
    }
    SAvatarDownloadData download;
    download.url = url;
    download.type = type;
    download.pending = true;
    avatarDownloads.push_back(std::move(download));
    mDownloadsPending = true;
}

// customAvatars holds a URL at most once: a known one returns early, even while its download is
// still running. The result arrives through OnCustomAvatarAvailable or can be asked for with
// GetAvatarFilePath.
void CSocialAdapter::DownloadCustomAvatar(const char* url)
{
    if (Empty(url))
    {
        return;
    }
    for (const SOstrelAvatar& avatar : customAvatars)
    {
        if (Same(avatar.url.GetText(), url))
        {
            return;
        }
    }
    SOstrelAvatar avatar;
    avatar.url = url;
    customAvatars.push_back(std::move(avatar));
    DownloadAvatar(url, SAvatarDownloadData::EType_Custom);
}

void CSocialAdapter::OnFileDownloadSuccess(int, const char* url, const char* filePath, long long userData)
{
    // userData must be one of the two types that Update sends, because it picks the list below.
    if (url == nullptr || filePath == nullptr ||
        (userData != SAvatarDownloadData::EType_Selectable && userData != SAvatarDownloadData::EType_Custom))
    {
        return;
    }
    const bool custom = userData == SAvatarDownloadData::EType_Custom;
    std::vector<SOstrelAvatar>& list = custom ? customAvatars : selectableAvatars;
    bool found = false;
    for (SOstrelAvatar& avatar : list)
    {
        if (Same(avatar.url.GetText(), url))
        {
            avatar.localPath = filePath;
            found = true;
            break;
        }
    }
    // The selectable list may have been replaced while the file was on its way; a URL it no longer
    // holds is dropped silently.
    if (!found)
    {
        return;
    }
    // Listeners get a separate object and not the list entry, since one of them may call
    // DownloadCustomAvatar and move the list's storage. It is given the URL and the path; id and
    // imageUrls are not filled in.
    SOstrelAvatar available;
    available.url = url;
    available.localPath = filePath;
    FanOut(avatarsListeners, [&](IOstrelAvatarsListener* listener) {
        if (custom)
        {
            listener->OnCustomAvatarAvailable(available);
        }
        else
        {
            listener->OnSelectableAvatarAvailable(available);
        }
    });
}

// The first entry with this URL decides, selectable avatars before custom ones. An entry whose
// file has not arrived gives nullptr, as an unknown URL does. The returned text belongs to the
// entry, so copy it if it must outlast a change of the list.
const char* CSocialAdapter::GetAvatarFilePath(const char* url) const
{
    if (url == nullptr)
    {
        return nullptr;
    }
    for (const std::vector<SOstrelAvatar>* list : {&selectableAvatars, &customAvatars})
    {
        for (const SOstrelAvatar& avatar : *list)
        {
            if (Same(avatar.url.GetText(), url))
            {
                return Empty(avatar.localPath.GetText()) ? nullptr : avatar.localPath.GetText();
            }
        }
    }
    return nullptr;
}

// Maps a small, big or square variant to the main URL under which the avatar is stored and
// downloaded. For example, a picture URL equal to an entry's mUrlSquare returns that entry's mUrl.
// An unknown or empty URL comes back unchanged, so the result may be the caller's own pointer.
const char* CSocialAdapter::ResolveAvatarUrl(const char* url) const
{
    if (Empty(url))
    {
        return url;
    }
    for (const SOstrelAvatar& avatar : selectableAvatars)
    {
        for (const CString& image : avatar.imageUrls)
        {
            if (Same(image.GetText(), url))
            {
                return avatar.url.GetText();
            }
        }
    }
    return url;
}

// ---- Account answers ----

void CSocialAdapter::OnUpdateUserNameSuccess(const Morvane::IOstrelAccount& account)
{
    // Name listeners take the user id and not the account, so it is copied out before they run.
    const Morvane::CCoreUserId id = account.GetCoreUserId();
    FanOut(userNameListeners, [&](ISocialUserNameListener* listener) { listener->OnUpdateUserNameSuccess(id); });
}

void CSocialAdapter::OnUpdateUserNameFailure(const Morvane::IOstrelAccount& account, const char*,
                                             EUpdateUserNameError)
{
    const Morvane::CCoreUserId id = account.GetCoreUserId();
    FanOut(userNameListeners, [&](ISocialUserNameListener* listener) { listener->OnUpdateUserNameFailure(id); });
}

void CSocialAdapter::OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount& account)
{
    FanOut(userEmailListeners, [&](IOstrelUserEmailListener* listener) { listener->OnUpdateUserEmailSuccess(account); });
}

void CSocialAdapter::OnUpdateUserEmailFailure(const Morvane::IOstrelAccount& account, const char* email,
                                              EUpdateUserEmailError error)
{
    FanOut(userEmailListeners,
           [&](IOstrelUserEmailListener* listener) { listener->OnUpdateUserEmailFailure(account, email, error); });
}

void CSocialAdapter::OnUpdateSelectableAvatarSuccess(const Morvane::IOstrelAccount& account)
{
    FanOut(userAvatarListeners,
           [&](IOstrelUserAvatarListener* listener) { listener->OnUpdateUserAvatarSuccess(account); });
}

void CSocialAdapter::OnUpdateSelectableAvatarFailure(const Morvane::IOstrelAccount& account, const char* url,
                                                     EUpdateSelectableAvatarError error)
{
    FanOut(userAvatarListeners,
           [&](IOstrelUserAvatarListener* listener) { listener->OnUpdateUserAvatarFailure(account, url, error); });
}

void CSocialAdapter::OnUpdatePasswordSuccess(const Morvane::IOstrelAccount& account)
{
    FanOut(userPasswordListeners,
           [&](IOstrelUserPasswordListener* listener) { listener->OnUpdateUserPasswordSuccess(account); });
}

void CSocialAdapter::OnUpdatePasswordFailure(const Morvane::IOstrelAccount& account, const char* password,
                                             EUpdatePasswordError error)
{
    FanOut(userPasswordListeners, [&](IOstrelUserPasswordListener* listener) {
        listener->OnUpdateUserPasswordFailure(account, password, error);
    });
}

void CSocialAdapter::OnUpdateEmailAndPasswordSuccess(const Morvane::IOstrelAccount& account)
{
    // Passed on as an email change; userPasswordListeners are not called from here.
    OnUpdateUserEmailSuccess(account);
}

void CSocialAdapter::OnMergeAccountsSuccess(const char* email, Morvane::CCoreUserId coreUserId)
{
    // A successful merge also settles a pending demand to sign in; a failed one leaves
    // mAuthenticationRequired as it was.
    mAuthenticationRequired = false;
    FanOut(mergeAccountsListeners,
           [&](IOstrelMergeAccountsListener* listener) { listener->OnMergeAccountsSuccess(email, coreUserId); });
}

void CSocialAdapter::OnMergeAccountsFailed(EMergeAccountsError error, const char* email,
                                           Morvane::CCoreUserId coreUserId)
{
    FanOut(mergeAccountsListeners, [&](IOstrelMergeAccountsListener* listener) {
        listener->OnMergeAccountsFailed(error, email, coreUserId);
    });
}

void CSocialAdapter::OnValidateEmailAndPasswordSuccess(const char* userName, Morvane::CCoreUserId coreUserId)
{
    FanOut(validateEmailAndPasswordListeners, [&](IOstrelValidateEmailAndPasswordListener* listener) {
        listener->OnValidateEmailAndPasswordSuccess(userName, coreUserId);
    });
}

void CSocialAdapter::OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError error)
{
    FanOut(validateEmailAndPasswordListeners, [&](IOstrelValidateEmailAndPasswordListener* listener) {
        listener->OnValidateEmailAndPasswordFailure(error);
    });
}

void CSocialAdapter::OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* userName,
                                                 const char* pictureUrl, const char* email,
                                                 Morvane::CCoreUserId coreUserId)
{
    // The answer may name a variant of the picture, so listeners receive the main URL, which
    // GetAvatarFilePath can look up.
    const char* avatarUrl = Empty(pictureUrl) ? pictureUrl : ResolveAvatarUrl(pictureUrl);
    FanOut(checkAccountStatusListeners, [&](IOstrelCheckAccountStatusListener* listener) {
        listener->OnCheckAccountStatusSuccess(result, userName, avatarUrl, email, coreUserId);
    });
}

void CSocialAdapter::OnCheckAccountStatusFailure(ECheckAccountStatusError error)
{
    FanOut(checkAccountStatusListeners,
           [&](IOstrelCheckAccountStatusListener* listener) { listener->OnCheckAccountStatusFailure(error); });
}

// ---- Account changes ----

void CSocialAdapter::OnOstrelAccountChanged(const Morvane::IOstrelAccount& newAccount, const Morvane::IOstrelAccount*,
                                            Morvane::EOstrelAccountChangeAction)
{
    // A new account brings its own password, email and avatar, so the three success callbacks are
    // reused to make views refresh. Listeners must therefore cope with a success they did not ask
    // for.
    OnUpdatePasswordSuccess(newAccount);
    OnUpdateUserEmailSuccess(newAccount);
    OnUpdateSelectableAvatarSuccess(newAccount);
}

void CSocialAdapter::OnOstrelAccountDetailsUpdated(const Morvane::IOstrelAccount& account)
{
    Morvane::IAppSocialUserManager* users = mSystems != nullptr ? mSystems->socialUserManager : nullptr;
    if (users != nullptr && account.GetCoreUserId() == users->GetCurrentUser().mCoreUserId)
    {
        users->Refresh(Morvane::IAppSocialUserManager::ERefreshType_CurrentUser);
    }
}

// Carries the refreshed name and picture of the current user over to the matching account, which
// needs both an account and a connection. Name listeners are told even when that copy is skipped,
// but not after a failed refresh.
void CSocialAdapter::OnRefreshCompleted(const SRefreshStatus& status)
{
    Morvane::IAppSocialUserManager* users = mSystems != nullptr ? mSystems->socialUserManager : nullptr;
    if (status.mFailed || users == nullptr)
    {
        return;
    }
    const Morvane::CAppSocialUser& user = users->GetCurrentUser();
    const Morvane::CCoreUserId coreUserId = user.mCoreUserId;
    const Morvane::IOstrelAccount* account =
        mAccountManager != nullptr ? mAccountManager->GetOstrelAccountForCoreUserId(coreUserId) : nullptr;
    if (account != nullptr && mConnected)
    {
        mAccountManager->UpdateUserName(*account, user.mName.GetText());
        mAccountManager->UpdateSelectableAvatarUrl(*account,
                                                   user.GetPictureUrl(kProfilePictureSize, kProfilePictureSize));
    }
    FanOut(userNameListeners, [&](ISocialUserNameListener* listener) { listener->OnUpdateUserNameSuccess(coreUserId); });
}

// ---- Connection ----

void CSocialAdapter::OnConnectionStateChange(EVelkConnectionState state)
{
    // A wrong password leaves mConnected untouched. It has an effect for a full account, where it
    // raises the flag read by IsAuthenticationRequired.
    if (state == WrongPassword)
    {
        const Morvane::IOstrelAccount* active =
            mAccountManager != nullptr ? &mAccountManager->GetActiveOstrelAccount() : nullptr;
        if (active != nullptr && active->GetAccountType() == Morvane::EOstrelAccountType_Full)
        {
            mAuthenticationRequired = true;
        }
        return;
    }
    mConnected = state == ConnectedOstrel;
    // Fetches avatars on connecting while the list is empty; a filled list is not fetched again
    // after a reconnect.
    if (mConnected && selectableAvatars.empty() && !mAvatarsRequestPending)
    {
        RequestSelectableAvatars();
    }
}

void CSocialAdapter::OnConnectDone(SVelkConnectionResult& result)
{
    if (result.mResult == 0)
    {
        mAuthenticationRequired = false;
    }
}

bool CSocialAdapter::IsAuthenticationRequired() const
{
    // While offline the answer is false, yet the flag is kept, so the demand returns once the
    // internet is reachable.
    return Network::CReachability::IsInternetReachable() && mAuthenticationRequired;
}

// ---- Account operations ----

void CSocialAdapter::MergeAccounts(const char* email, const char* password)
{
    // Sends the given credentials along with those of the active account. Without an account
    // manager nothing is sent and no listener hears about it; otherwise the outcome comes through
    // OnMergeAccountsSuccess or OnMergeAccountsFailed.
    const Morvane::IOstrelAccount* active =
        mAccountManager != nullptr ? &mAccountManager->GetActiveOstrelAccount() : nullptr;
    if (active == nullptr)
    {
        return;
    }
    const Morvane::SignInSource source =
        mSignInSource != nullptr ? mSignInSource->GetSignInSource() : Morvane::SignInSource_Unknown;
    mAccountManager->MergeOstrelAccounts(email, password, active->GetUserEmail(), active->GetUserPassword(), source);
}

void CSocialAdapter::CheckAccountStatus(const char* newEmail)
{
    const Morvane::IOstrelAccount* active =
        mAccountManager != nullptr ? &mAccountManager->GetActiveOstrelAccount() : nullptr;
    if (active != nullptr)
    {
        mAccountManager->CheckAccountStatus(active->GetUserEmail(), newEmail);
    }
}

void CSocialAdapter::ValidateEmailAndPassword()
{
    const Morvane::IOstrelAccount* active =
        mAccountManager != nullptr ? &mAccountManager->GetActiveOstrelAccount() : nullptr;
    // Accounts of other types are skipped silently, so a caller waiting for a validation callback
    // gets none for them.
    if (active != nullptr && active->GetAccountType() == Morvane::EOstrelAccountType_Full)
    {
        mAccountManager->ValidateEmailAndPassword(active->GetUserEmail(), active->GetUserPassword());
    }
}
} // namespace Ostrel
