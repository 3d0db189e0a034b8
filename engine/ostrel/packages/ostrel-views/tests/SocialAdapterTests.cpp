/*
 * Feeds the social adapter with answers given by hand and checks what it asks for, which listeners
 * hear of it and which images it fetches. The account, connection and user managers are scripted,
 * while images travel from a loopback server through the real HTTP client and file downloader into
 * a temporary folder. A recorder writes what the adapter's lists hear into one log, so order is
 * tested as well as content. Time for downloads comes from a clock that moves only when a test
 * moves it. The last test runs the persistent downloader alone over a scripted backend.
 */
#include "Ostrel/SocialAdapter.h"
#include "Ostrel/Systems.h"
#include "ScriptedAccounts.h"

#include "core/CHttpCurlAsyncSender.h"
#include "core/CReachability.h"
#include "morvane/CFileDownloader.h"
#include "morvane/CSDPersistenceManager.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace OstrelTest;
using Morvane::IOstrelAccountManagerListener;

namespace
{
// Records what the adapter's lists hear, in one log.
class CRecorder : public Ostrel::IOstrelAvatarsListener,
                  public Ostrel::IOstrelUserEmailListener,
                  public Ostrel::IOstrelUserAvatarListener,
                  public Ostrel::IOstrelUserPasswordListener,
                  public Ostrel::IOstrelCheckAccountStatusListener,
                  public Ostrel::IOstrelMergeAccountsListener,
                  public Ostrel::IOstrelValidateEmailAndPasswordListener,
                  public Ostrel::ISocialUserNameListener
{
public:
    void OnSelectableAvatarsRequested(const std::vector<Morvane::SOstrelAvatar>& avatars) override
    {
        log.push_back("avatars " + std::to_string(avatars.size()));
    }
    void OnSelectableAvatarAvailable(const Ostrel::SOstrelAvatar& avatar) override
    {
        log.push_back(std::string("selectable ") + avatar.url.GetText());
        // Paths are kept apart from the log, and only the two image calls add one. The indexes
        // therefore differ: after a list answer and one image, the image is log[1] but paths[0].
        paths.push_back(avatar.localPath.GetText());
    }
    void OnCustomAvatarAvailable(const Ostrel::SOstrelAvatar& avatar) override
    {
        log.push_back(std::string("custom ") + avatar.url.GetText());
        paths.push_back(avatar.localPath.GetText());
    }
    void OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount& a) override { Add("email ok", a); }
    void OnUpdateUserEmailFailure(const Morvane::IOstrelAccount& a, const char*, Ostrel::EUpdateUserEmailError e) override
    {
        // The error number comes before the user id, so error 1 for user 42 reads "email failed 1
        // 42".
        Add("email failed " + std::to_string(e), a);
    }
    void OnUpdateUserAvatarSuccess(const Morvane::IOstrelAccount& a) override { Add("avatar ok", a); }
    void OnUpdateUserAvatarFailure(const Morvane::IOstrelAccount& a, const char* url,
                                   Ostrel::EUpdateSelectableAvatarError) override
    {
        Add(std::string("avatar failed ") + url, a);
    }
    void OnUpdateUserPasswordSuccess(const Morvane::IOstrelAccount& a) override { Add("password ok", a); }
    void OnUpdateUserPasswordFailure(const Morvane::IOstrelAccount& a, const char*, Ostrel::EUpdatePasswordError) override
    {
        Add("password failed", a);
    }
    void OnCheckAccountStatusSuccess(Ostrel::ECheckAccountStatusResult r, const char* name, const char* avatar,
                                     const char*, Morvane::CCoreUserId id) override
    {
        // An empty avatar address still leaves its two separating spaces, as in "status 0 nick
        // 44".
        log.push_back("status " + std::to_string(r) + " " + name + " " + avatar + " " + std::to_string(id));
    }
    void OnCheckAccountStatusFailure(Ostrel::ECheckAccountStatusError e) override
    {
        log.push_back("status failed " + std::to_string(e));
    }
    void OnMergeAccountsSuccess(const char* email, Morvane::CCoreUserId id) override
    {
        log.push_back(std::string("merged ") + email + " " + std::to_string(id));
    }
    void OnMergeAccountsFailed(Ostrel::EMergeAccountsError e, const char*, Morvane::CCoreUserId) override
    {
        log.push_back("merge failed " + std::to_string(e));
    }
    void OnValidateEmailAndPasswordSuccess(const char* name, Morvane::CCoreUserId) override
    {
        log.push_back(std::string("valid ") + name);
    }
    void OnValidateEmailAndPasswordFailure(Ostrel::EValidateEmailAndPasswordError e) override
    {
        log.push_back("invalid " + std::to_string(e));
    }
    void OnUpdateUserNameSuccess(Morvane::CCoreUserId id) override { log.push_back("name ok " + std::to_string(id)); }
    void OnUpdateUserNameFailure(Morvane::CCoreUserId id) override
    {
        log.push_back("name failed " + std::to_string(id));
    }

    // The lists keep plain pointers to the recorder, so it has to outlive the adapter or leave the
    // lists first. The fixture sees to this by resetting the adapter in its destructor body,
    // before any member is destroyed.
    void JoinAll(Ostrel::CSocialAdapter& adapter)
    {
        adapter.avatarsListeners.PushBack(this);
        adapter.userEmailListeners.PushBack(this);
        adapter.userAvatarListeners.PushBack(this);
        adapter.userPasswordListeners.PushBack(this);
        adapter.checkAccountStatusListeners.PushBack(this);
        adapter.mergeAccountsListeners.PushBack(this);
        adapter.validateEmailAndPasswordListeners.PushBack(this);
        adapter.userNameListeners.PushBack(this);
    }

    std::vector<std::string> log;
    std::vector<std::string> paths;

private:
    void Add(const std::string& what, const Morvane::IOstrelAccount& account)
    {
        log.push_back(what + " " + std::to_string(account.GetCoreUserId()));
    }
};

// Stands still until a test changes mSecs, however much real time passes. That makes the waits of
// the downloads exact to the second. Both readings come from the same field, so they cannot
// disagree.
class CClock : public Morvane::ITimeProvider
{
public:
    // The product needs the 64-bit type: the starting value times 1000 is far beyond the range of
    // a 32-bit integer.
    long long GetMs() const override { return mSecs * 1000; }
    long long GetSecsSince1970() const override { return mSecs; }
    long long mSecs = 1800000000;
};

Morvane::SOstrelAvatar Avatar(long long id, const std::string& base)
{
    Morvane::SOstrelAvatar avatar;
    avatar.mId = id;
    avatar.mUrl = base.c_str();
    avatar.mUrlSmall = (base + "?s").c_str();
    avatar.mUrlBig = (base + "?b").c_str();
    avatar.mUrlSquare = (base + "?q").c_str();
    return avatar;
}

CVector<Morvane::SOstrelAvatar> Avatars(std::initializer_list<Morvane::SOstrelAvatar> list)
{
    CVector<Morvane::SOstrelAvatar> avatars;
    for (const Morvane::SOstrelAvatar& avatar : list)
    {
        avatars.PushBack(avatar);
    }
    return avatars;
}

class SocialAdapterTest : public ::testing::Test
{
protected:
    // Builds from the bottom up, since each part is handed the one before it: first the HTTP
    // client, then the file downloader over it, then the adapter over the downloader. The systems
    // must be filled in before Initialize receives them.
    SocialAdapterTest()
    {
        mClient = Http::CHttpCurlAsyncSender::Create(4, nullptr);
        mDownloader = std::make_unique<Morvane::CFileDownloader>(mCache.c_str(), *mClient, mPersistence, nullptr,
                                                                 &mClock);
        mSystems.connectionManager = &mConnection;
        mSystems.connectionState = &mConnection;
        mSystems.socialUserManager = &mUsers;
        mAdapter = std::make_unique<Ostrel::CSocialAdapter>(&mAccounts, &mConnection, mDownloader.get(), &mClock);
        // The fixture joins this list on the adapter's behalf. The adapter is still expected to
        // leave it when destroyed, which DestructionLeavesEveryListItJoined checks.
        mAccounts.AddAccountDetailsUpdatedListener(mAdapter.get());
        mAdapter->Initialize(&mSystems);
        mServer.Route("/a/one.png", [](const TestSupport::SRecordedRequest&) { return Png(); });
        mServer.Route("/a/two.png", [](const TestSupport::SRecordedRequest&) { return Png(); });
        mServer.Route("/a/broken.png", [this](const TestSupport::SRecordedRequest&) {
            TestSupport::SReply reply;
            // Calls one and two answer 500 and the third serves the image, so a download needs
            // exactly two retries. The counter is atomic, so the route may run on another thread
            // than the test.
            if (++mBrokenCalls <= 2)
            {
                reply.status = 500;
                return reply;
            }
            return Png();
        });
    }
    ~SocialAdapterTest() override
    {
        // Taken down in the reverse order of building, because the adapter holds a pointer to the
        // downloader and the downloader a reference to the client. Destroying the client first
        // would leave both with something that is gone.
        mAdapter.reset();
        mDownloader.reset();
        Http::CHttpCurlAsyncSender::Destroy();
    }

    static TestSupport::SReply Png()
    {
        TestSupport::SReply reply;
        reply.contentType = "image/png";
        // Not a real image: the tests compare only the bytes of the stored file, and nothing here
        // decodes them.
        reply.body = "png bytes";
        return reply;
    }

    // One frame: the adapter's update, the downloader's and the HTTP client's.
    void Frame()
    {
        // The adapter goes first, so a request that has come due can be handed to the downloader
        // and reach the client within the same frame.
        mAdapter->Update();
        mDownloader->Update();
        mClient->Poll();
    }
    // Frames for a little while, so that whatever was sent has been answered.
    void Frames(int milliseconds = 300)
    {
        // This is real time, needed for the loopback traffic, and it leaves mClock alone. Waiting
        // longer here therefore never makes a retry come due; only raising mClock.mSecs does.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
    // Counts what the server really received, so an image taken from the cache or refused before
    // sending adds nothing.
    size_t Hits(const std::string& path) const
    {
        size_t hits = 0;
        for (const auto& request : mServer.Requests())
        {
            hits += request.path == path ? 1 : 0;
        }
        return hits;
    }

    TestSupport::CLoopbackHttpServer mServer;
    TestSupport::CTempFolder mFolder{"social_adapter"};
    // Must stay declared after mFolder, as must mPersistence: members are initialised in order of
    // declaration, and both read the folder's path.
    std::string mCache = mFolder.Path() + "cache";
    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    Http::CHttpCurlAsyncSender* mClient = nullptr;
    CClock mClock;
    std::unique_ptr<Morvane::CFileDownloader> mDownloader;
    CScriptedAccounts mAccounts;
    CScriptedConnection mConnection;
    CScriptedSocialUsers mUsers;
    Ostrel::SSystems mSystems;
    std::unique_ptr<Ostrel::CSocialAdapter> mAdapter;
    CRecorder mRecorder;
    std::atomic<int> mBrokenCalls{0};
};

TEST_F(SocialAdapterTest, OneSelectableAvatarsRequestInFlightAndAnAnswerWithoutARequestIsIgnored)
{
    mRecorder.JoinAll(*mAdapter);
    // No request is pending yet, so this answer must neither reach the listeners nor fill the
    // list.
    mAdapter->OnRequestSelectableAvatarsSuccess(Avatars({Avatar(1, mServer.Url("/a/one.png"))}));
    EXPECT_TRUE(mRecorder.log.empty());
    EXPECT_TRUE(mAdapter->GetSelectableAvatars().empty());

    mAdapter->RequestSelectableAvatars();
    // The second call finds the first still unanswered and sends nothing, hence one request for
    // two calls.
    mAdapter->RequestSelectableAvatars();
    EXPECT_EQ(mAccounts.avatarRequests, 1);
    mAdapter->OnRequestSelectableAvatarsFailure();
    EXPECT_TRUE(mRecorder.log.empty());
    // A failure lets the list be asked for again.
    mAdapter->RequestSelectableAvatars();
    EXPECT_EQ(mAccounts.avatarRequests, 2);
    mAdapter->OnRequestSelectableAvatarsSuccess(Avatars({Avatar(1, mServer.Url("/a/one.png")), Avatar(2, mServer.Url("/a/two.png"))}));
    EXPECT_EQ(mRecorder.log, std::vector<std::string>{"avatars 2"});
    EXPECT_EQ(mAdapter->GetSelectableAvatars().size(), 2u);

    // Being connected through the account network asks only while nothing is known or pending.
    mAdapter->OnConnectionStateChange(Morvane::IVelkConnectionManager::IVelkConnectionListener::ConnectedOstrel);
    // The two avatars are already known, so connecting leaves the count at 2.
    EXPECT_EQ(mAccounts.avatarRequests, 2);
}

// With s as the starting second, both images are asked for at s and sent at s + 1, where the
// broken one fails. At s + 3 it is still held back, because the time must be strictly later than
// failure + 2, and at s + 4 it goes out and fails again. At s + 6 nothing is sent, and at s + 7
// the third attempt gets the image.
TEST_F(SocialAdapterTest, SelectableImagesComeThroughTheRealDownloaderAndAFailingOneRetriesNoSoonerThanTwoSeconds)
{
    mRecorder.JoinAll(*mAdapter);
    const std::string one = mServer.Url("/a/one.png");
    const std::string broken = mServer.Url("/a/broken.png");
    mAdapter->RequestSelectableAvatars();
    // The answer alone sets off the downloads of both images; nobody asks for them one by one.
    mAdapter->OnRequestSelectableAvatarsSuccess(Avatars({Avatar(1, one), Avatar(2, broken)}));
    EXPECT_EQ(mAdapter->GetAvatarFilePath(one.c_str()), nullptr);

    // The requests wait for a later second than the one they were made in.
    Frames(100);
    EXPECT_TRUE(mServer.Requests().empty());
    mClock.mSecs += 1;
    Frames();
    EXPECT_EQ(Hits("/a/one.png"), 1u);
    EXPECT_EQ(Hits("/a/broken.png"), 1u);
    // The two entries are the list and the good image. The failed download is not reported to the
    // listeners, as it will be tried again.
    ASSERT_EQ(mRecorder.log.size(), 2u);
    EXPECT_EQ(mRecorder.log[1], "selectable " + one);
    ASSERT_NE(mAdapter->GetAvatarFilePath(one.c_str()), nullptr);
    EXPECT_EQ(TestSupport::CTempFolder::Read(mAdapter->GetAvatarFilePath(one.c_str())), "png bytes");
    EXPECT_EQ(mRecorder.paths[0], mAdapter->GetAvatarFilePath(one.c_str()));

    // Failed at second s: handed over again only after s + 2.
    for (int failures = 1; failures <= 2; ++failures)
    {
        mClock.mSecs += 2;
        Frames();
        // The wait has reached exactly two seconds here, so the count must not have grown yet. One
        // second more and it rises by one.
        EXPECT_EQ(Hits("/a/broken.png"), static_cast<size_t>(failures)) << failures;
        mClock.mSecs += 1;
        Frames();
        EXPECT_EQ(Hits("/a/broken.png"), static_cast<size_t>(failures + 1)) << failures;
    }
    ASSERT_EQ(mRecorder.log.size(), 3u);
    EXPECT_EQ(mRecorder.log[2], "selectable " + broken);
    EXPECT_NE(mAdapter->GetAvatarFilePath(broken.c_str()), nullptr);
}

TEST_F(SocialAdapterTest, ACustomAvatarIsDownloadedOnceAndResultsForUnknownAddressesAreDropped)
{
    mRecorder.JoinAll(*mAdapter);
    const std::string two = mServer.Url("/a/two.png");
    mAdapter->DownloadCustomAvatar(two.c_str());
    // An address already known is not added again, and the empty and null ones below are ignored,
    // which leaves one entry after four calls.
    mAdapter->DownloadCustomAvatar(two.c_str());
    mAdapter->DownloadCustomAvatar("");
    mAdapter->DownloadCustomAvatar(nullptr);
    EXPECT_EQ(mAdapter->GetCustomAvatars().size(), 1u);
    Frame();
    mClock.mSecs += 1;
    Frames();
    EXPECT_EQ(Hits("/a/two.png"), 1u);
    EXPECT_EQ(mRecorder.log, std::vector<std::string>{"custom " + two});
    EXPECT_NE(mAdapter->GetAvatarFilePath(two.c_str()), nullptr);

    const std::string stray = mFolder.Path() + "/x.png";
    // Three results that must not be passed on: an address never asked for, a known address with a
    // data value of 5, and a null address. The log keeps only its earlier "custom" entry.
    mAdapter->OnFileDownloadSuccess(7, "http://nobody/x.png", stray.c_str(), 257);
    mAdapter->OnFileDownloadSuccess(7, two.c_str(), stray.c_str(), 5);
    mAdapter->OnFileDownloadSuccess(7, nullptr, stray.c_str(), 257);
    EXPECT_EQ(mRecorder.log.size(), 1u);
}

// The small, big and square addresses lead back to the main one through the list of selectable
// avatars. An address found nowhere in the list comes back as it was, and null stays null.
TEST_F(SocialAdapterTest, ResolveAvatarUrlGivesTheMainAddressOfAnyImageAddress)
{
    // Asking comes first, since an answer without a pending request would be ignored and every
    // lookup would then miss.
    mAdapter->RequestSelectableAvatars();
    mAdapter->OnRequestSelectableAvatarsSuccess(Avatars({Avatar(1, "http://h/one"), Avatar(2, "http://h/two")}));
    const struct
    {
        const char* url;
        const char* expected;
    } cases[] = {{"http://h/two?s", "http://h/two"}, {"http://h/two?b", "http://h/two"},
                 {"http://h/one?q", "http://h/one"}, {"http://h/one", "http://h/one"},
                 {"http://h/unknown", "http://h/unknown"}, {"", ""}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(mAdapter->ResolveAvatarUrl(c.url), c.expected) << c.url;
    }
    EXPECT_EQ(mAdapter->ResolveAvatarUrl(nullptr), nullptr);
}

// Twenty answers go in and sixteen log entries come out. Four calls are heard by none of the
// recorder's lists: the failed change of email and password together, both results of the
// password-retrieval mail, and the basics setting. The successful change of both is heard as an
// email change, which is why "email ok 42" appears twice.
TEST_F(SocialAdapterTest, AnswersGoToTheirListsAsTheTableSays)
{
    mRecorder.JoinAll(*mAdapter);
    mAdapter->RequestSelectableAvatars();
    mAdapter->OnRequestSelectableAvatarsSuccess(Avatars({Avatar(1, "http://h/one")}));
    // Drops the "avatars 1" entry, so that the comparison below starts with the first answer of
    // the table.
    mRecorder.log.clear();
    CScriptedAccount account(42);
    using L = IOstrelAccountManagerListener;
    mAdapter->OnUpdateUserNameSuccess(account);
    mAdapter->OnUpdateUserNameFailure(account, "n", L::EUpdateUserNameError_Other);
    mAdapter->OnUpdateUserEmailSuccess(account);
    mAdapter->OnUpdateUserEmailFailure(account, "e", L::EUpdateUserEmailError_Used);
    mAdapter->OnUpdateSelectableAvatarSuccess(account);
    mAdapter->OnUpdateSelectableAvatarFailure(account, "u", L::EUpdateSelectableAvatarError_Refused);
    mAdapter->OnUpdatePasswordSuccess(account);
    mAdapter->OnUpdatePasswordFailure(account, "p", L::EUpdatePasswordError_Malformed);
    mAdapter->OnUpdateEmailAndPasswordSuccess(account);
    mAdapter->OnUpdateEmailAndPasswordFailure(account, "e", "p", L::EUpdateEmailAndPasswordError_Other);
    mAdapter->OnRequestSendRetreivePasswordEmailSuccess();
    mAdapter->OnRequestSendRetreivePasswordEmailFailure(L::ESendRetreivePasswordEmailError_Other);
    mAdapter->OnIsOstrelBasicsEnabledSuccess(true);
    mAdapter->OnValidateEmailAndPasswordSuccess("nick", 42);
    mAdapter->OnValidateEmailAndPasswordFailure(L::EValidateEmailAndPasswordError_CallFailed);
    mAdapter->OnMergeAccountsSuccess("a@b.c", 43);
    mAdapter->OnMergeAccountsFailed(L::EMergeAccountsError_CoreUserMismatch, "a@b.c", 43);
    mAdapter->OnCheckAccountStatusSuccess(L::ECheckAccountStatusResult_EmailUsed, "nick", "http://h/one?b", "a@b.c", 44);
    mAdapter->OnCheckAccountStatusSuccess(L::ECheckAccountStatusResult_EmailUnused, "nick", "", "a@b.c", 44);
    mAdapter->OnCheckAccountStatusFailure(L::ECheckAccountStatusError_CallFailed);
    EXPECT_EQ(mRecorder.log, (std::vector<std::string>{
                                 "name ok 42", "name failed 42", "email ok 42", "email failed 1 42", "avatar ok 42",
                                 "avatar failed u 42", "password ok 42", "password failed 42", "email ok 42",
                                 "valid nick", "invalid 1", "merged a@b.c 43", "merge failed 1",
                                 "status 1 nick http://h/one 44", "status 0 nick  44", "status failed 1"}));
}

TEST_F(SocialAdapterTest, AnAccountChangeIsHeardAsPasswordEmailAndAvatarInThatOrder)
{
    mRecorder.JoinAll(*mAdapter);
    CScriptedAccount previous(1);
    CScriptedAccount next(2);
    // Every entry carries 2, the id of the new account; the previous account's id must not appear.
    mAccounts.ChangeAccount(next, &previous);
    EXPECT_EQ(mRecorder.log, (std::vector<std::string>{"password ok 2", "email ok 2", "avatar ok 2"}));
}

// Reachability is global to the process, so the test sets the flags itself before relying on them
// and has them back at 2 when it ends. The account type is read when the wrong-password state
// arrives, so it is set before each such call.
TEST_F(SocialAdapterTest, AWrongPasswordRequiresAuthenticationOnlyForAFullAccountAndOnlyWhileReachable)
{
    using Listener = Morvane::IVelkConnectionManager::IVelkConnectionListener;
    CScriptedAccount account(5);
    mAccounts.active = &account;
    Network::CReachability::ApplyFlags(2);
    for (Morvane::EOstrelAccountType type : {Morvane::EOstrelAccountType_Incomplete, Morvane::EOstrelAccountType_Weak})
    {
        account.type = type;
        mAdapter->OnConnectionStateChange(Listener::WrongPassword);
        EXPECT_FALSE(mAdapter->IsAuthenticationRequired()) << type;
    }
    mAdapter->OnConnectionStateChange(Listener::ConnectedOstrel);
    account.type = Morvane::EOstrelAccountType_Full;
    mAdapter->OnConnectionStateChange(Listener::WrongPassword);
    EXPECT_TRUE(mAdapter->IsAuthenticationRequired());
    EXPECT_TRUE(mAdapter->IsConnected()); // state 10 leaves the connection flag alone
    Network::CReachability::ApplyFlags(0);
    // Being unreachable only hides the requirement. Once the flags are back, it shows again with
    // no new wrong-password state, as the check after the failed connection result proves.
    EXPECT_FALSE(mAdapter->IsAuthenticationRequired());
    Network::CReachability::ApplyFlags(2);

    Listener::SVelkConnectionResult failed;
    // A failed connection result leaves the requirement standing, while the result further down,
    // with its fields as constructed, lifts it.
    failed.mResult = 2;
    mAdapter->OnConnectDone(failed);
    EXPECT_TRUE(mAdapter->IsAuthenticationRequired());
    Listener::SVelkConnectionResult done;
    mAdapter->OnConnectDone(done);
    EXPECT_FALSE(mAdapter->IsAuthenticationRequired());

    // The requirement is raised again before each further way of lifting it, a successful merge
    // and then AuthenitcationDone. Without that the checks would pass on the state left by the
    // step before.
    mAdapter->OnConnectionStateChange(Listener::WrongPassword);
    mAdapter->OnMergeAccountsSuccess("a@b.c", 5);
    EXPECT_FALSE(mAdapter->IsAuthenticationRequired());
    mAdapter->OnConnectionStateChange(Listener::WrongPassword);
    mAdapter->AuthenitcationDone();
    EXPECT_FALSE(mAdapter->IsAuthenticationRequired());
}

TEST_F(SocialAdapterTest, AccountOperationsUseTheActiveAccountsCredentials)
{
    CScriptedAccount account(5);
    account.email = "old@b.c";
    account.password = "oldpass";
    mAccounts.active = &account;
    mConnection.source = static_cast<Morvane::SignInSource>(3);
    mAdapter->MergeAccounts("new@b.c", "newpass");
    mAdapter->CheckAccountStatus("new@b.c");
    // With a weak account the validation must send nothing, so the two calls leave one "validate"
    // entry.
    account.type = Morvane::EOstrelAccountType_Weak;
    mAdapter->ValidateEmailAndPassword();
    account.type = Morvane::EOstrelAccountType_Full;
    mAdapter->ValidateEmailAndPassword();
    // The merge entry has the new address and password first, then the active account's own and
    // the sign-in source 3. The check entry has the order reversed, with the account's own address
    // before the new one.
    EXPECT_EQ(mAccounts.calls, (std::vector<std::string>{"merge new@b.c newpass old@b.c oldpass 3",
                                                         "check old@b.c new@b.c", "validate old@b.c oldpass"}));
}

TEST_F(SocialAdapterTest, ARefreshedUserUpdatesTheLocalAccountWhileConnectedAndTellsTheNameListeners)
{
    mRecorder.JoinAll(*mAdapter);
    CScriptedAccount account(9);
    mAccounts.stored = &account;
    mUsers.user.mCoreUserId = 9;
    mUsers.user.mName = "Nick";
    // Two pictures of different size, so that the address sent on shows which was chosen: the one
    // of 100, not the one of 50.
    mUsers.user.mPictures.PushBack({{50, 50, CString("s")}, CString(), CString("http://p/50")});
    mUsers.user.mPictures.PushBack({{100, 100, CString("m")}, CString(), CString("http://p/100")});

    // User 8 is not the local user, whose id is 9, so these details must not cause a refresh.
    // Those of account 9 cause one.
    mAdapter->OnOstrelAccountDetailsUpdated(CScriptedAccount(8));
    EXPECT_EQ(mUsers.refreshes, 0);
    mAdapter->OnOstrelAccountDetailsUpdated(account);
    EXPECT_EQ(mUsers.refreshes, 1);

    Morvane::ISocialUserManagerListener::SRefreshStatus status;
    status.mFailed = true;
    mAdapter->OnRefreshCompleted(status);
    EXPECT_TRUE(mRecorder.log.empty());
    status.mFailed = false;
    mAdapter->OnRefreshCompleted(status); // not connected: only the listeners hear
    EXPECT_TRUE(mAccounts.calls.empty());
    mAdapter->OnConnectionStateChange(Morvane::IVelkConnectionManager::IVelkConnectionListener::ConnectedOstrel);
    mAdapter->OnRefreshCompleted(status);
    EXPECT_EQ(mAccounts.calls, (std::vector<std::string>{"name 9 Nick", "avatar 9 http://p/100"}));
    // One entry comes from the refresh before connecting and one from the refresh after it, while
    // the account manager was called only for the second. The failed refresh adds nothing.
    EXPECT_EQ(mRecorder.log, (std::vector<std::string>{"name ok 9", "name ok 9"}));
}

// Leaves its list while hearing an answer, and takes a newcomer in.
class CLeaver : public Ostrel::IOstrelValidateEmailAndPasswordListener
{
public:
    void OnValidateEmailAndPasswordSuccess(const char*, Morvane::CCoreUserId) override
    {
        ++calls;
        auto& list = adapter->validateEmailAndPasswordListeners;
        // Changes the very list the adapter is walking. The adapter pointer must be set, and this
        // listener must be in the list, before the answer arrives.
        list.RemoveAt(list.Find(this));
        if (leaveAlso != nullptr)
        {
            list.RemoveAt(list.Find(leaveAlso));
        }
        if (join != nullptr)
        {
            list.PushBack(join);
        }
    }
    void OnValidateEmailAndPasswordFailure(Ostrel::EValidateEmailAndPasswordError) override {}
    Ostrel::CSocialAdapter* adapter = nullptr;
    Ostrel::IOstrelValidateEmailAndPasswordListener* leaveAlso = nullptr;
    Ostrel::IOstrelValidateEmailAndPasswordListener* join = nullptr;
    int calls = 0;
};

// The list goes from first, second, gone, third to second, gone, third, newcomer after the first
// call. The second call leaves third and newcomer, and the third call leaves newcomer alone. A
// plain walk by index would fail here: after first has left, index 1 holds gone, and second would
// be skipped.
TEST_F(SocialAdapterTest, AListenerLeavingDuringAFanOutIsSafeAndEveryoneElsePresentHearsOnce)
{
    CLeaver first, second, third, newcomer, gone;
    for (CLeaver* leaver : {&first, &second, &third, &newcomer, &gone})
    {
        leaver->adapter = mAdapter.get();
    }
    first.join = &newcomer;
    second.leaveAlso = &gone;
    auto& list = mAdapter->validateEmailAndPasswordListeners;
    for (CLeaver* leaver : {&first, &second, &gone, &third})
    {
        list.PushBack(leaver);
    }
    mAdapter->OnValidateEmailAndPasswordSuccess("n", 1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(third.calls, 1);
    EXPECT_EQ(gone.calls, 0);     // left before its turn
    EXPECT_EQ(newcomer.calls, 0); // joined after the walk began
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0], &newcomer);
}

// The managers hold plain pointers to the adapter, so one list not left would keep a pointer to a
// destroyed object. The counts before the reset show that it had joined each list once.
TEST_F(SocialAdapterTest, DestructionLeavesEveryListItJoined)
{
    EXPECT_EQ(mAccounts.listeners, 1);
    EXPECT_EQ(mAccounts.changeListeners, 1);
    EXPECT_EQ(mAccounts.detailsListeners, 1);
    EXPECT_EQ(mConnection.listeners, 1);
    EXPECT_EQ(mUsers.listeners, 1);
    // The fixture's destructor resets the pointer again, which does nothing once it is empty.
    mAdapter.reset();
    EXPECT_EQ(mAccounts.listeners, 0);
    EXPECT_EQ(mAccounts.changeListeners, 0);
    EXPECT_EQ(mAccounts.detailsListeners, 0);
    EXPECT_EQ(mConnection.listeners, 0);
    EXPECT_EQ(mUsers.listeners, 0);
}

// The persistent downloader alone, over a scripted backend downloader.
class CScriptedDownloader : public Morvane::IFileDownloader
{
public:
    void Update() override {}
    int RequestDownload(const char* url, Morvane::IFileDownloadListener* listener, long long userData) override
    {
        requests.push_back(url);
        last = listener;
        // Reports the failure from inside the request, before the caller has an id to match it
        // with; both the callback and the return value carry -1.
        if (failAtOnce)
        {
            listener->OnFileDownloadFailure(-1, url, Morvane::IFileDownloadListener::EDownloadError_Failed, userData);
            return -1;
        }
        // Counts up before returning, so the first accepted request gets 11 and the next 12. These
        // differ from the persistent downloader's own ids, which start at 0, so a mix-up of the
        // two would show.
        return ++ids;
    }
    const char* RequestFromCache(const char* url) override
    {
        cacheAsks.push_back(url);
        return "/cache/file";
    }
    std::vector<std::string> requests;
    std::vector<std::string> cacheAsks;
    Morvane::IFileDownloadListener* last = nullptr;
    bool failAtOnce = false;
    int ids = 10;
};

class COutcomes : public Morvane::IFileDownloadListener
{
public:
    void OnFileDownloadSuccess(int id, const char* url, const char*, long long data) override
    {
        // Logs the id as the persistent downloader reports it, followed by the address and the
        // caller's own data value.
        log.push_back("ok " + std::to_string(id) + " " + url + " " + std::to_string(data));
    }
    void OnFileDownloadFailure(int id, const char* url, EDownloadError, long long data) override
    {
        log.push_back("failed " + std::to_string(id) + " " + url + " " + std::to_string(data));
    }
    std::vector<std::string> log;
};

// Requests get ids 0, 1 and 2 from the persistent downloader, and the outcomes must carry these
// instead of the backend's 11, 12 and 13. The flag at the end of each request decides about
// retrying: u/a has it off, so its failure is reported, while u/c has it on and its failure stays
// out of the log.
TEST(PersistentFileDownloaderTest, RequestsWithoutRetryReportTheFailureAndSynchronousFailuresRetry)
{
    CScriptedDownloader backend;
    CClock clock;
    Ostrel::CPersistentFileDownloader downloader(&backend, &clock);
    COutcomes outcomes;
    EXPECT_EQ(downloader.RequestDownload("u/a", &outcomes, 1, false), 0);
    EXPECT_EQ(downloader.RequestDownload("u/b", &outcomes, 2, true), 1);
    downloader.Update();
    // An update in the second of the request sends nothing; the clock has to move on first.
    EXPECT_TRUE(backend.requests.empty());
    clock.mSecs += 1;
    downloader.Update();
    ASSERT_EQ(backend.requests, (std::vector<std::string>{"u/a", "u/b"}));
    // Wrong id or address: nobody.
    downloader.OnFileDownloadFailure(99, "u/a", Morvane::IFileDownloadListener::EDownloadError_Failed, 1);
    // The id is right but the address is not. Both must match before an outcome is passed on.
    downloader.OnFileDownloadSuccess(11, "u/x", "/f", 1);
    EXPECT_TRUE(outcomes.log.empty());
    downloader.OnFileDownloadFailure(11, "u/a", Morvane::IFileDownloadListener::EDownloadError_Failed, 1);
    downloader.OnFileDownloadSuccess(12, "u/b", "/f", 2);
    EXPECT_EQ(outcomes.log, (std::vector<std::string>{"failed 0 u/a 1", "ok 1 u/b 2"}));
    downloader.Update();
    EXPECT_EQ(downloader.GetNumRequests(), 0);

    backend.failAtOnce = true;
    // With the clock now at t, u/c is sent at t + 1 and fails within the call. An update at t + 3
    // is exactly failure + 2 and sends nothing; the one at t + 4 sends it again.
    downloader.RequestDownload("u/c", &outcomes, 3, true);
    clock.mSecs += 1;
    downloader.Update();
    EXPECT_EQ(backend.requests.size(), 3u);
    clock.mSecs += 2;
    downloader.Update(); // not strictly after failure + 2
    EXPECT_EQ(backend.requests.size(), 3u);
    clock.mSecs += 1;
    backend.failAtOnce = false;
    downloader.Update();
    EXPECT_EQ(backend.requests.size(), 4u);
    // Answers through the listener the backend was handed, with the id it gave last. The failed
    // attempt used up no id, so this is 13.
    backend.last->OnFileDownloadSuccess(backend.ids, "u/c", "/f", 3);
    EXPECT_EQ(outcomes.log.back(), "ok 2 u/c 3");
    EXPECT_STREQ(downloader.RequestFromCache("u/d"), "/cache/file");
    EXPECT_EQ(backend.cacheAsks, std::vector<std::string>{"u/d"});
}
} // namespace
