/*
 * Keeps the signed-in player's social record and friends in step with the backend, caches both as
 * JSON per player and network, and reports to listeners. Refresh only queues; Update, which has to
 * be called repeatedly, starts one queued refresh at a time. The replies update the tables and end
 * in Complete, which tells listeners once the last call of that refresh is in. Users requested by
 * id bypass the queue and live in a table of their own, which is not saved. Pictures go through
 * the downloader, and a requested size is remembered until its download answers.
 */
#include "morvane/CAppSocialUserManager.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CStringId.h"
#include "morvane/StateFiles.h"

#include <cstdio>
#include <cstring>

namespace Morvane
{
namespace
{
// Turns null into an empty text, because a CString can hold a null text and strcmp or the %s of
// snprintf must not be given one.
const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}

const char* Text(const CString& text)
{
    return Text(text.GetText());
}

bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == 0;
}

// Null and the empty text count as equal here.
bool Equal(const char* a, const char* b)
{
    return std::strcmp(Text(a), Text(b)) == 0;
}

// A required text member: false when it is missing or no string.
bool ReadRequiredText(const Json::CJsonNode& object, const char* key, CString& out)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    if (value == nullptr || !value->IsType(Json::CJsonNode::TYPE_STRING))
        return false;
    out = Text(value->GetString());
    return true;
}

// A required number: false when missing; a value of another type reads as 0.
bool ReadRequiredInteger(const Json::CJsonNode& object, const char* key, long long& out)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    if (value == nullptr)
        return false;
    out = value->GetInteger();
    return true;
}

// For optional numbers: a missing object or key gives 0, so a picture element without "width" is
// read with width 0 instead of spoiling the whole user.
int ReadInteger(const Json::CJsonNode* object, const char* key)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    return value != nullptr ? static_cast<int>(value->GetInteger()) : 0;
}

// Writes the keys DeserializeUser insists on, and the texts go through Text() so that an unset
// field is still written as a string. The local user id, the friend type and the paths of
// downloaded pictures are not written, so they do not survive a restart.
void AddUser(Json::CJsonNode& object, const CAppSocialUser& user)
{
    object.AddObjectValue("version", 2);
    object.AddObjectValue("userId", static_cast<long long>(user.mCoreUserId));
    object.AddObjectValue("externalUserId", Text(user.mExternalUserId));
    object.AddObjectValue("name", Text(user.mName));
    object.AddObjectValue("firstName", Text(user.mFirstName));
    object.AddObjectValue("pictureUrl", Text(user.mPictureUrl));
    Json::CJsonNode* urls = object.AddObjectValue("pictureUrls", Json::CJsonNode::TYPE_ARRAY);
    for (const CAppSocialUser::SPicture& picture : user.mPictures)
    {
        if (picture.mUrl.GetText() == nullptr)
            continue; // a downloaded file without an address of its own
        Json::CJsonNode* element = urls->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        element->AddObjectValue("width", picture.mSize.mWidth);
        element->AddObjectValue("height", picture.mSize.mHeight);
        element->AddObjectValue("url", picture.mUrl.GetText());
    }
    object.AddObjectValue("country", Text(user.mCountry));
    object.AddObjectValue("lastSignInTime", user.mLastSignInTime);
    // The flag counts only together with a backend id: a friend known just from the social network
    // has id 0 and is written as false even when mIsAppUser is set.
    object.AddObjectValue("isAppUser", user.mCoreUserId > 0 && user.mIsAppUser);
}
} // namespace

// ---- serializer ----

void CSocialUserSerializer::SerializeUser(const CAppSocialUser& user, CString& out)
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    AddUser(root, user);
    Json::CJsonEncoder::Encode(root, out);
}

// Null entries are skipped, so the array can be shorter than the vector.
void CSocialUserSerializer::SerializeUsers(const CVector<CAppSocialUser*>& users, CString& out)
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_ARRAY);
    for (const CAppSocialUser* user : users)
    {
        if (user != nullptr)
            AddUser(*root.AddArrayValue(Json::CJsonNode::TYPE_OBJECT), *user);
    }
    Json::CJsonEncoder::Encode(root, out);
}

// Reads into a local record and assigns it as the last step, so a false result leaves the caller's
// user untouched. The pictures and "isAppUser" are optional; without one of the other keys read
// here the record is refused.
bool CSocialUserSerializer::DeserializeUser(const Json::CJsonNode& object, CAppSocialUser& user)
{
    CAppSocialUser read;
    long long coreUserId = 0;
    if (!ReadRequiredInteger(object, "userId", coreUserId) ||
        !ReadRequiredText(object, "externalUserId", read.mExternalUserId) ||
        !ReadRequiredText(object, "name", read.mName) || !ReadRequiredText(object, "firstName", read.mFirstName) ||
        !ReadRequiredText(object, "pictureUrl", read.mPictureUrl) ||
        !ReadRequiredText(object, "country", read.mCountry) ||
        !ReadRequiredInteger(object, "lastSignInTime", read.mLastSignInTime))
    {
        return false;
    }
    read.mCoreUserId = coreUserId;
    const Json::CJsonNode* urls = object.GetObjectValue("pictureUrls");
    if (urls != nullptr)
    {
        for (const Json::CJsonNode* element : urls->GetArrayElements())
        {
            const CPictureSize size = CPictureSize::Make(ReadInteger(element, "width"), ReadInteger(element, "height"));
            const Json::CJsonNode* url = element != nullptr ? element->GetObjectValue("url") : nullptr;
            CAppSocialUser::SPicture picture;
            picture.mSize = size;
            picture.mUrl = url != nullptr ? Text(url->GetString()) : "";
            read.mPictures.PushBack(picture);
        }
    }
    const Json::CJsonNode* isAppUser = object.GetObjectValue("isAppUser");
    read.mIsAppUser = isAppUser != nullptr && isAppUser->GetBool();
    // The file holds no friend type, so a record read back counts as friended. A friend saved as
    // networked therefore shows up as friended until the next full refresh rebuilds the table.
    read.mFriendType = CAppSocialUser::EFriendType_Friended;
    user = read;
    return true;
}

// False means that the text is no JSON array. A broken element is merely dropped: of three users
// where one lacks "country", two are appended and the result is still true.
bool CSocialUserSerializer::DeserializeUsers(const char* text, CVector<CAppSocialUser>& out)
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        StateFiles::ParseJson(text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0, parser);
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_ARRAY))
        return false;
    for (const Json::CJsonNode* element : root->GetArrayElements())
    {
        CAppSocialUser user;
        if (element != nullptr && DeserializeUser(*element, user))
            out.PushBack(user);
    }
    return true;
}

// ---- manager ----

const char* const CAppSocialUserManager::mCurrentUserFileName = "currentuser.dat";
const char* const CAppSocialUserManager::mFriendsFileName = "appfriends.dat";

// The cached files are read during construction, so friends from an earlier session can be looked
// up before the first refresh has run.
CAppSocialUserManager::CAppSocialUserManager(const SRpcData& rpc, SApiInitData& init, IPersistenceManager& persistence,
                                             const ICoreUserIdProvider& coreUserIds, ISignInNetworkProvider& networks,
                                             ISocialUserManagerListener& listener, IFileDownloader* downloader,
                                             ISocialNetworkFriendsProvider& friendsProvider,
                                             IAppSocialUserManagerSettings* settings)
    : mRpc(rpc), mPersistence(persistence), mCoreUserIds(coreUserIds), mNetworks(networks), mApi(init),
      mFriends(&CUserId::Hash, 20, true), mOtherUsers(&CUserId::Hash, 20, true), mDownloader(downloader),
      mFriendsProvider(friendsProvider), mSettings(settings),
      mPendingPictureSizes(&HashMapHash::Identity<unsigned int>, 20, true)
{
    // Default settings are created here only when the caller passes none. The flag lets the
    // destructor delete those and leave a caller's object alone.
    if (mSettings == nullptr)
    {
        mSettings = new CDefaultAppSocialUserManagerSettings();
        mOwnsSettings = true;
    }
    mListeners.PushBack(&listener);
    Load();
}

CAppSocialUserManager::~CAppSocialUserManager()
{
    if (mOwnsSettings)
        delete mSettings;
}

// The match is exact and case-sensitive. Null or an unknown word gives None, which Merge takes as
// no information and the friend lists leave out.
CAppSocialUser::EFriendType CAppSocialUserManager::FriendTypeFromString(const char* text)
{
    if (Equal(text, "NETWORKED"))
        return CAppSocialUser::EFriendType_Networked;
    if (Equal(text, "ASSIGNED"))
        return CAppSocialUser::EFriendType_Assigned;
    if (Equal(text, "FRIENDED"))
        return CAppSocialUser::EFriendType_Friended;
    return CAppSocialUser::EFriendType_None;
}

// Builds the key of mPendingPictureSizes. The download callbacks get back just the address and the
// user id, so request and callback must both come through here to meet at the same entry. The
// address "a.png" for user 7 becomes the hash of "a.png-7", which keeps two users with the same
// picture address apart.
unsigned int CAppSocialUserManager::DownloadKey(const char* url, CUserId id)
{
    char key[1000];
    std::snprintf(key, sizeof key, "%s-%d", Text(url), static_cast<int>(id.GetId()));
    return CStringId(key).GetId();
}

// Appends the network number, so with network 3 the friends file is "appfriends.dat.3". It uses
// the network that was loaded, not the one signed in at this moment, so data goes back to the file
// set it belongs to.
CString CAppSocialUserManager::FileName(const char* base) const
{
    CString name;
    StateFiles::Format(name, 127, "A social user file name", "%s.%d", base, static_cast<int>(mLoadedNetwork));
    return name;
}

// Both Refresh and Update come through here first, so they do not work on the data of a previous
// player or network. Clearing before Load is needed because Load leaves the tables as they are
// when the new pair has no file; the old player's friends would otherwise stay visible.
void CAppSocialUserManager::ReloadIfChanged()
{
    if (mCoreUserIds.GetCoreUserId() == mLoadedCoreUserId && mNetworks.GetSignInNetwork() == mLoadedNetwork)
        return;
    mFriends.Clear();
    mCurrentUser = CAppSocialUser();
    Load();
}

void CAppSocialUserManager::Load()
{
    // The pair has to be set before the first FileName call, which reads mLoadedNetwork, and the
    // saves use the same pair later.
    mLoadedCoreUserId = mCoreUserIds.GetCoreUserId();
    mLoadedNetwork = mNetworks.GetSignInNetwork();

    const CString currentName = FileName(mCurrentUserFileName);
    CString text;
    // A missing, unreadable or empty file is no error; the record simply stays as it was.
    if (mPersistence.Exists(currentName.GetText(), mLoadedCoreUserId) &&
        mPersistence.LoadText(currentName.GetText(), text, mLoadedCoreUserId) && text.GetSize() > 0)
    {
        Json::CJsonParser parser;
        const Json::CJsonNode* root = StateFiles::ParseJson(text.GetText(), text.GetSize(), parser);
        if (root != nullptr)
            CSocialUserSerializer::DeserializeUser(*root, mCurrentUser);
        else
            (void)StateFiles::SetAside(mPersistence, currentName.GetText(), text, mLoadedCoreUserId);
        mCurrentUser.mUserId = NextUserId();
    }

    const CString friendsName = FileName(mFriendsFileName);
    text = static_cast<const char*>(nullptr);
    if (mPersistence.Exists(friendsName.GetText(), mLoadedCoreUserId) &&
        mPersistence.LoadText(friendsName.GetText(), text, mLoadedCoreUserId) && text.GetSize() > 0)
    {
        mFriends.Clear();
        CVector<CAppSocialUser> users;
        if (!CSocialUserSerializer::DeserializeUsers(text.GetText(), users))
            (void)StateFiles::SetAside(mPersistence, friendsName.GetText(), text, mLoadedCoreUserId);
        for (CAppSocialUser& user : users)
        {
            // User ids are local and not stored, so each load hands out new ones. Callers must not
            // keep a CUserId across a reload or a restart; the external id and the backend id are
            // the lasting ones.
            user.mUserId = NextUserId();
            mFriends[user.mUserId] = user;
        }
    }
}

// Sends nothing itself. A type that is already waiting is not queued again: two full refreshes
// asked for before the next Update share one request id and one completion. A running refresh has
// already left the queue, so asking again during it does queue another.
int CAppSocialUserManager::Refresh(ERefreshType type)
{
    ReloadIfChanged();
    for (const SQueuedRefresh& queued : mQueue)
    {
        if (queued.mType == type)
            return queued.mRequestId;
    }
    SQueuedRefresh queued;
    queued.mRequestId = mRefreshIds.IncrementAndGet();
    queued.mType = type;
    mQueue.PushBack(queued);
    return queued.mRequestId;
}

void CAppSocialUserManager::Update()
{
    ReloadIfChanged();
    // One refresh must finish before the next begins, since both share mOutstanding, mAllSucceeded
    // and the running id. Without a session key the queue just waits, so a refresh may be asked
    // for before sign-in.
    if (!mOutstanding.IsEmpty() || mQueue.IsEmpty() || mRpc.mSessionKey.GetSize() == 0)
        return;
    // Taken as a copy, because a reference into the queue would not survive the removal.
    const SQueuedRefresh next = mQueue[0];
    mQueue.RemoveAt(0);
    // Complete reports under this id, the one Refresh returned; the ids in mOutstanding belong to
    // the single backend calls and are different numbers.
    mRunningRefreshId = next.mRequestId;
    mRunningRefreshType = next.mType;
    if (next.mType == ERefreshType_Full)
        StartFull();
    else if (next.mType == ERefreshType_CurrentUser)
        StartCurrentUser();
}

// The order of the names matters: ApplyPictureUrls pairs the addresses of the reply with the
// preferred sizes by index.
CVector<CString> CAppSocialUserManager::PreferredSizeNames() const
{
    CVector<CString> names;
    for (const CPictureSize& size : mSettings->GetPreferredImageSizes())
        names.PushBack(CString(Text(size.mName)));
    return names;
}

// A full refresh makes two calls that may answer in either order, or just the one for the current
// user when friends are switched off. Complete waits for as many replies as were put into
// mOutstanding here.
void CAppSocialUserManager::StartFull()
{
    mAllSucceeded = true;
    const CVector<CString> names = PreferredSizeNames();
    if (mSettings->IsGetFriendsEnabled())
        mOutstanding.PushBack(mApi.getAppFriends3(mRpc, mSettings->IsIncludeSelfInFriendsEnabled(), names, *this));
    mOutstanding.PushBack(mApi.getCurrentUser2(mRpc, names, *this));
}

void CAppSocialUserManager::StartCurrentUser()
{
    mAllSucceeded = true;
    mOutstanding.PushBack(mApi.getCurrentUser2(mRpc, PreferredSizeNames(), *this));
}

// Searches the whole table, as it is keyed by local id. The pointer leads into the table, so use
// it before entries are added or removed.
CAppSocialUser* CAppSocialUserManager::FindFriendByExternalId(const char* externalId)
{
    if (externalId == nullptr)
        return nullptr;
    for (int i = 0; i < mFriends.GetSize(); ++i)
    {
        CAppSocialUser& user = mFriends.GetValueAt(i);
        if (std::strcmp(Text(user.mExternalUserId), externalId) == 0)
            return &user;
    }
    return nullptr;
}

// For a user without a usable record yet. The app user flag is fixed to true because the data
// comes from the backend, unlike that of network friends, who bring a flag of their own.
CAppSocialUser CAppSocialUserManager::FromReply(CUserId id, const AppSocialUserDto& user) const
{
    return CAppSocialUser(id, user.GetUserId(), user.GetExternalUserId(), user.GetName(), user.GetFirstName(),
                          user.GetPic(), user.GetCountry(), user.GetLastSignInTime(), true,
                          FriendTypeFromString(user.GetFriendType()));
}

// A reply without addresses leaves the pictures alone. Otherwise each preferred size gets the
// address at its index or, failing that, the user's default picture. With two sizes and the single
// address "a.png", the first size gets "a.png" and the second the default address.
void CAppSocialUserManager::ApplyPictureUrls(CAppSocialUser& user, const AppSocialUserDto& reply) const
{
    const CVector<CString>& urls = reply.GetPictureUrls();
    if (urls.IsEmpty())
        return;
    const CVector<CPictureSize>& sizes = mSettings->GetPreferredImageSizes();
    for (int i = 0; i < sizes.GetSize(); ++i)
    {
        if (i < urls.GetSize() && !IsEmpty(urls[i].GetText()))
            user.SetPictureUrl(sizes[i], urls[i]);
        else if (!IsEmpty(user.mPictureUrl.GetText()))
            user.SetPictureUrl(sizes[i], user.mPictureUrl);
    }
}

// Updates a record in place and keeps its user id and network data, so ids already handed out stay
// good. Empty texts in the reply do not wipe known ones, and the sign-in time only moves forward:
// with 500 stored, a reply of 400 changes nothing.
void CAppSocialUserManager::Merge(CAppSocialUser& stored, const AppSocialUserDto& reply) const
{
    stored.mCoreUserId = reply.GetUserId();
    if (reply.GetLastSignInTime() > stored.mLastSignInTime)
        stored.mLastSignInTime = reply.GetLastSignInTime();
    stored.mExternalUserId = Text(reply.GetExternalUserId());
    const auto take = [](CString& field, const char* value) {
        if (!IsEmpty(value) && !Equal(field.GetText(), value))
            field = value;
    };
    take(stored.mName, reply.GetName());
    take(stored.mFirstName, reply.GetFirstName());
    take(stored.mPictureUrl, reply.GetPic());
    take(stored.mCountry, reply.GetCountry());
    stored.mIsAppUser = true;
    const CAppSocialUser::EFriendType type = FriendTypeFromString(reply.GetFriendType());
    if (type != CAppSocialUser::EFriendType_None)
        stored.mFriendType = type;
    // Has to come after mPictureUrl was taken over, since that address is the fallback for sizes
    // the reply does not cover.
    ApplyPictureUrls(stored, reply);
}

// Rebuilds the friends table from two sources: first the social network's friends, then the
// backend's, matched by external id. If the network gives A and B and the backend B and C, the
// result is A as it was, B merged and C new. A reply whose id is no longer outstanding is dropped,
// so it cannot disturb a later refresh.
void CAppSocialUserManager::onGetAppFriends3Success(int requestId, const CVector<AppSocialUserDto>& users)
{
    if (!IsOutstanding(requestId))
        return;
    mFriends.Clear();

    CVector<Social::IFriendsListener::SFriendData> networkFriends;
    mFriendsProvider.GetExternalFriends(networkFriends);
    for (const Social::IFriendsListener::SFriendData& data : networkFriends)
    {
        // Backend id 0 marks a friend the backend has not confirmed. Until Merge sets a real id,
        // GetNonAppFriends lists this user, whatever mPlaysApp says.
        CAppSocialUser user(NextUserId(), 0, data.mId, "", data.mFirstName, data.mPicture, "", 0, data.mPlaysApp,
                            CAppSocialUser::EFriendType_Networked);
        for (const CPair<const char*, const char*>& pair : data.mData)
            user.SetNetworkSpecificData(pair.mFirst, pair.mSecond);
        mFriends[user.mUserId] = user;
    }

    for (const AppSocialUserDto& reply : users)
    {
        if (CAppSocialUser* known = FindFriendByExternalId(reply.GetExternalUserId()))
        {
            Merge(*known, reply);
            continue;
        }
        CAppSocialUser user = FromReply(NextUserId(), reply);
        ApplyPictureUrls(user, reply);
        mFriends[user.mUserId] = user;
    }
    // Saved before Complete, because Complete may call listeners, and they should find the file
    // already up to date.
    SaveFriends();
    Complete(requestId, true);
}

// The friends and their file stay as they were; only the result of the refresh turns to failed.
void CAppSocialUserManager::onGetAppFriends3Failed(int requestId, const SRpcError&)
{
    if (IsOutstanding(requestId))
        Complete(requestId, false);
}

// Applies what the social network knows first and the backend's reply second. With self included,
// the network step puts the player into mFriends, so the search by external id below can find that
// entry, merge the reply into it and copy it back. The player then keeps one user id in both
// places.
void CAppSocialUserManager::onGetCurrentUser2Success(int requestId, const AppSocialUserDto& user)
{
    if (!IsOutstanding(requestId))
        return;
    const bool includeSelf = mSettings->IsIncludeSelfInFriendsEnabled();

    Social::ICurrentUserListener::SCurrentUserData network;
    if (mFriendsProvider.GetExternalCurrentUser(network))
    {
        // User id 0 means that there is no current user yet, neither from the file nor from an
        // earlier reply. The constructor's argument order shows the texts: 0 is the external id, 1
        // the first name and 2 the picture address.
        if (mCurrentUser.mUserId.GetId() == 0)
        {
            mCurrentUser = CAppSocialUser(NextUserId(), 0, network.mTexts[0], "", network.mTexts[1],
                                          network.mTexts[2], "", 0, network.mPlaysApp,
                                          CAppSocialUser::EFriendType_Friended);
        }
        // Non-empty network values replace cached ones, so a changed name or picture is noticed
        // even when the backend sends none.
        if (!IsEmpty(network.mTexts[1]) && !Equal(mCurrentUser.mFirstName.GetText(), network.mTexts[1]))
            mCurrentUser.mFirstName = network.mTexts[1];
        if (!IsEmpty(network.mTexts[2]) && !Equal(mCurrentUser.mPictureUrl.GetText(), network.mTexts[2]))
            mCurrentUser.mPictureUrl = network.mTexts[2];
        if (includeSelf)
            mFriends[mCurrentUser.mUserId] = mCurrentUser;
    }

    if (CAppSocialUser* known = FindFriendByExternalId(user.GetExternalUserId()))
    {
        Merge(*known, user);
        mCurrentUser = *known;
    }
    else
    {
        mCurrentUser = FromReply(NextUserId(), user);
        if (includeSelf)
            mFriends[mCurrentUser.mUserId] = mCurrentUser;
    }
    SaveCurrentUser();
    Complete(requestId, true);
}

void CAppSocialUserManager::onGetCurrentUser2Failed(int requestId, const SRpcError&)
{
    if (IsOutstanding(requestId))
        Complete(requestId, false);
}

// The id must be in mOutstanding, as the result of Find goes straight into RemoveAt; the callers
// check this first. Listeners hear once per refresh, after its last reply. If the friends call
// fails and the current user call succeeds, the status is failed with error 1. mRefreshedUsers is
// the size of the friends table, also after a failure or a refresh of the current user alone.
void CAppSocialUserManager::Complete(int requestId, bool success)
{
    mAllSucceeded = mAllSucceeded && success;
    mOutstanding.RemoveAt(mOutstanding.Find(requestId));
    if (!mOutstanding.IsEmpty())
        return;
    ISocialUserManagerListener::SRefreshStatus status;
    status.mRefreshedUsers = mFriends.GetSize();
    status.mError = mAllSucceeded ? 0 : 1;
    status.mFailed = !mAllSucceeded;
    status.mRequestId = mRunningRefreshId;
    status.mRefreshType = mRunningRefreshType;
    Notify([&](ISocialUserManagerListener& listener) { listener.OnRefreshCompleted(status); });
}

// The files belong to the pair loaded: a reply that arrives after the player switched, before the
// next reload check, must not land in the new user's files.
void CAppSocialUserManager::SaveCurrentUser()
{
    CString text;
    CSocialUserSerializer::SerializeUser(mCurrentUser, text);
    const CString name = FileName(mCurrentUserFileName);
    mPersistence.SaveText(name.GetText(), Text(text), static_cast<unsigned int>(text.GetSize()), mLoadedCoreUserId);
}

void CAppSocialUserManager::SaveFriends()
{
    CVector<CAppSocialUser*> users;
    // These pointers lead into the table, which must not change until SerializeUsers is done.
    for (int i = 0; i < mFriends.GetSize(); ++i)
        users.PushBack(&mFriends.GetValueAt(i));
    CString text;
    CSocialUserSerializer::SerializeUsers(users, text);
    const CString name = FileName(mFriendsFileName);
    mPersistence.SaveText(name.GetText(), Text(text), static_cast<unsigned int>(text.GetSize()), mLoadedCoreUserId);
}

// Goes out at once, without the refresh queue. The returned id comes back as mRequestId in
// OnRequestUsersCompleted, which is how a caller recognises its answer.
int CAppSocialUserManager::RequestUsers(const CVector<CCoreUserId>& ids)
{
    CVector<long long> wide;
    for (CCoreUserId id : ids)
        wide.PushBack(static_cast<long long>(id));
    return mApi.getUsers2(mRpc, wide, PreferredSizeNames(), *this);
}

// These request ids are not kept in mOutstanding, so there is nothing to check here and a running
// refresh is unaffected.
void CAppSocialUserManager::onGetUsers2Success(int requestId, const CVector<AppSocialUserDto>& users)
{
    ISocialUserManagerListener::SRequestUsersResponse response;
    response.mRequestId = requestId;
    for (const AppSocialUserDto& reply : users)
    {
        const CAppSocialUser* known = GetUserById(static_cast<CCoreUserId>(reply.GetUserId()));
        // A user who is already known keeps the same local id. A friend with id 5 gets a second
        // record under 5 in mOtherUsers, while the one in mFriends stays unchanged and is still
        // the one FindUser returns.
        const CUserId id = known != nullptr ? known->mUserId : NextUserId();
        CAppSocialUser user = FromReply(id, reply);
        ApplyPictureUrls(user, reply);
        mOtherUsers[id] = user;
        response.mUsers.PushBack(id);
    }
    Notify([&](ISocialUserManagerListener& listener) { listener.OnRequestUsersCompleted(response); });
}

void CAppSocialUserManager::onGetUsers2Failed(int requestId, const SRpcError&)
{
    ISocialUserManagerListener::SRequestUsersResponse response;
    response.mRequestId = requestId;
    response.mFailed = true;
    Notify([&](ISocialUserManagerListener& listener) { listener.OnRequestUsersCompleted(response); });
}

// ---- lookups ----

const CAppSocialUser* CAppSocialUserManager::GetFriendById(CUserId id) const
{
    return mFriends.Find(id);
}

// Also searches the users fetched by RequestUsers, after the friends, so a friend's own record
// wins when both tables hold the id. Do not ask for 0: friends known only from the network share
// it. The pointer leads into a table and does not outlast the next reload or reply that changes
// it.
const CAppSocialUser* CAppSocialUserManager::GetFriendById(CCoreUserId id) const
{
    for (const UserTable::SEntry& entry : mFriends)
    {
        if (entry.value.mCoreUserId == id)
            return &entry.value;
    }
    for (const UserTable::SEntry& entry : mOtherUsers)
    {
        if (entry.value.mCoreUserId == id)
            return &entry.value;
    }
    return nullptr;
}

const CAppSocialUser* CAppSocialUserManager::GetUserById(CCoreUserId id) const
{
    return GetFriendById(id);
}

const CAppSocialUser* CAppSocialUserManager::GetFriendByExternalId(const char* externalId) const
{
    // The cast only shares the search with the non-const callers; the search itself changes
    // nothing.
    return const_cast<CAppSocialUserManager*>(this)->FindFriendByExternalId(externalId);
}

// Appends to the vector without clearing it, as the two lists below do.
void CAppSocialUserManager::GetAppFriends(CVector<CUserId>& out) const
{
    for (const UserTable::SEntry& entry : mFriends)
    {
        const CAppSocialUser& user = entry.value;
        if (user.mFriendType != CAppSocialUser::EFriendType_None && user.mCoreUserId > 0 && user.mIsAppUser)
            out.PushBack(entry.key);
    }
}

// The exact complement of GetAppFriends: each friend with a type other than None is in one of the
// two lists. Backend id 0 with the app flag set belongs here.
void CAppSocialUserManager::GetNonAppFriends(CVector<CUserId>& out) const
{
    for (const UserTable::SEntry& entry : mFriends)
    {
        const CAppSocialUser& user = entry.value;
        if (user.mFriendType != CAppSocialUser::EFriendType_None && (user.mCoreUserId <= 0 || !user.mIsAppUser))
            out.PushBack(entry.key);
    }
}

void CAppSocialUserManager::GetAllFriends(CVector<CUserId>& out) const
{
    for (const UserTable::SEntry& entry : mFriends)
    {
        if (entry.value.mFriendType != CAppSocialUser::EFriendType_None)
            out.PushBack(entry.key);
    }
}

// The current user comes first. With self included the same id is also in mFriends, so a change
// made through this pointer does not reach that second record by itself.
CAppSocialUser* CAppSocialUserManager::FindUser(CUserId id)
{
    if (id == mCurrentUser.mUserId)
        return &mCurrentUser;
    if (CAppSocialUser* user = mFriends.Find(id))
        return user;
    return mOtherUsers.Find(id);
}

// ---- pictures ----

void CAppSocialUserManager::RequestUserPicture(CUserId id)
{
    // A request that cannot start is answered from inside this call through
    // OnUserPictureLoadFailed, so listeners must be ready before it returns. A missing downloader
    // is reported with the same code as a failed download.
    const CAppSocialUser* user = FindUser(id);
    if (user == nullptr)
    {
        Notify([&](ISocialUserManagerListener& l) { l.OnUserPictureLoadFailed(id, ERequestPictureError_UnknownUser); });
        return;
    }
    if (IsEmpty(user->mPictureUrl.GetText()))
    {
        Notify([&](ISocialUserManagerListener& l) { l.OnUserPictureLoadFailed(id, ERequestPictureError_NoPictureUrl); });
        return;
    }
    if (mDownloader == nullptr)
    {
        Notify([&](ISocialUserManagerListener& l) { l.OnUserPictureLoadFailed(id, ERequestPictureError_None); });
        return;
    }
    const CString url(user->mPictureUrl); // the record may change while the cache answers at once
    // The user id travels as user data and is the callback's way back to the user.
    mDownloader->RequestDownload(url.GetText(), this, static_cast<long long>(static_cast<int>(id.GetId())));
}

// When the user has no address for this size, the default picture is fetched instead but still
// stored and reported under the size asked for. A request for 64x64 with only a default address
// ends as a 64x64 picture.
void CAppSocialUserManager::RequestUserPicture(CUserId id, const CPictureSize& size)
{
    const CAppSocialUser* user = FindUser(id);
    if (user == nullptr)
    {
        Notify([&](ISocialUserManagerListener& l) {
            l.OnUserPictureLoadFailed(id, size, ERequestPictureError_UnknownUser);
        });
        return;
    }
    const char* sized = user->GetPictureUrl(size.mWidth, size.mHeight);
    const CString url(!IsEmpty(sized) ? sized : Text(user->mPictureUrl));
    if (IsEmpty(url.GetText()))
    {
        Notify([&](ISocialUserManagerListener& l) {
            l.OnUserPictureLoadFailed(id, size, ERequestPictureError_NoPictureUrl);
        });
        return;
    }
    if (mDownloader == nullptr)
    {
        Notify([&](ISocialUserManagerListener& l) { l.OnUserPictureLoadFailed(id, size, ERequestPictureError_None); });
        return;
    }
    // Must be noted before the download is requested, because a cached file may be answered inside
    // that call. The callback would then find no size and treat the file as the default picture.
    mPendingPictureSizes[DownloadKey(url.GetText(), id)] = size;
    mDownloader->RequestDownload(url.GetText(), this, static_cast<long long>(static_cast<int>(id.GetId())));
}

// An entry in mPendingPictureSizes tells a sized request from one for the default picture. The
// user is looked up again, since a reload or refresh may have removed the record while the file
// was loading.
void CAppSocialUserManager::OnFileDownloadSuccess(int, const char* url, const char* localPath, long long userData)
{
    const CUserId id(static_cast<int>(userData));
    const unsigned int key = DownloadKey(url, id);
    const CPictureSize* pending = mPendingPictureSizes.Find(key);
    CAppSocialUser* user = FindUser(id);
    if (pending == nullptr)
    {
        if (user == nullptr)
        {
            Notify([&](ISocialUserManagerListener& l) { l.OnUserPictureLoadFailed(id, ERequestPictureError_UnknownUser); });
            return;
        }
        user->mDefaultPicturePath = Text(localPath);
        Notify([&](ISocialUserManagerListener& l) { l.OnUserPictureAvailable(id, *user); });
        return;
    }
    // Copied first, as the pointer leads into the entry removed next. The entry goes before
    // listeners are told, so one of them can ask for the same picture again.
    const CPictureSize size = *pending;
    mPendingPictureSizes.Remove(key);
    if (user == nullptr)
    {
        Notify([&](ISocialUserManagerListener& l) {
            l.OnUserPictureLoadFailed(id, size, ERequestPictureError_UnknownUser);
        });
        return;
    }
    const CString path(Text(localPath));
    user->SetPicturePath(size, path);
    // FindUser returned the separate current user record, so the path is also written to the
    // player's entry among the friends.
    if (user == &mCurrentUser && mSettings->IsIncludeSelfInFriendsEnabled())
    {
        if (CAppSocialUser* self = mFriends.Find(id))
            self->SetPicturePath(size, path);
    }
    Notify([&](ISocialUserManagerListener& l) { l.OnUserPictureAvailable(id, *user, size); });
}

// The pending size is removed on failure too; if it stayed, a later default picture from the same
// address would be taken for a sized one. Listeners get the code None whatever the download error
// was.
void CAppSocialUserManager::OnFileDownloadFailure(int, const char* url, EDownloadError, long long userData)
{
    const CUserId id(static_cast<int>(userData));
    const unsigned int key = DownloadKey(url, id);
    if (const CPictureSize* pending = mPendingPictureSizes.Find(key))
    {
        const CPictureSize size = *pending;
        mPendingPictureSizes.Remove(key);
        Notify([&](ISocialUserManagerListener& l) { l.OnUserPictureLoadFailed(id, size, ERequestPictureError_None); });
        return;
    }
    Notify([&](ISocialUserManagerListener& l) { l.OnUserPictureLoadFailed(id, ERequestPictureError_None); });
}

// ---- listeners ----

void CAppSocialUserManager::AddListener(ISocialUserManagerListener* listener)
{
    mListeners.PushBack(listener);
}

// An unknown listener is ignored, and one added twice has to be removed twice.
void CAppSocialUserManager::RemoveListener(ISocialUserManagerListener* listener)
{
    const int index = mListeners.Find(listener);
    if (index >= 0)
        mListeners.RemoveAt(index);
}
} // namespace Morvane
