/*
 * Sets up a social user manager whose surroundings the test controls, and records what the manager
 * does. The network, friends and session fakes answer from their public fields, the listener turns
 * callbacks into log lines, and the fixture waits by watching that log grow. The manager is built
 * on the first call that needs it, so the downloader and settings pointers must be set earlier.
 * The scripted session keeps listeners, dialogs and posts, and stays silent until the test
 * triggers an answer.
 */
#pragma once

// What the social tests share: the real social user manager over the fake backend's social
// services and the per-user files in the temporary folder, the providers it asks (the test sets
// the core user and the network), the social network's friends as a sign-in leaves them, and a
// scripted session whose dialog and posting services answer when the test says.

#include "BackendTestUtil.h"

#include "morvane/CAppSocialUserManager.h"
#include "morvane/CSDPersistenceManager.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/FakeSocialServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace SocialTest
{
// The parts, texts or numbers, as one text.
inline void AppendPart(std::string& out, const std::string& part)
{
    out.append(part);
}
// Takes string literals and C strings. Null counts as empty text, because appending a null pointer
// to a std::string is undefined.
inline void AppendPart(std::string& out, const char* part)
{
    out.append(part != nullptr ? part : "");
}
// Narrower integers widen to this overload. Cat hands over named references, so even a 0 arrives
// as a number and not as a null pointer.
inline void AppendPart(std::string& out, long long part)
{
    out.append(std::to_string(part));
}
// The fold over the comma operator runs left to right, so the parts keep their order: Cat("refresh
// ", 1, " type ", 0) gives "refresh 1 type 0".
template <typename... T> std::string Cat(const T&... parts)
{
    std::string out;
    (AppendPart(out, parts), ...);
    return out;
}

// One object stands in for both providers. The fields are read at the time of the question, so a
// test changes the network simply by assigning mNetwork between two updates.
class CNetwork : public Morvane::ISignInNetworkProvider, public Morvane::ISignInSourceProvider
{
public:
    Morvane::SignInNetwork GetSignInNetwork() const override { return mNetwork; }
    Morvane::SignInSource GetSignInSource() const override { return mSource; }
    Morvane::SignInNetwork mNetwork = Morvane::SignInNetwork_Facebook;
    Morvane::SignInSource mSource = static_cast<Morvane::SignInSource>(21);
};

// The social network's current user and friends as a sign-in leaves them, with the friends'
// key/value pairs (which the connection's own cache does not keep).
class CNetworkFriends : public Morvane::ISocialNetworkFriendsProvider
{
public:
    // Owns its texts, since the structures filled from it carry bare pointers.
    struct SFriend
    {
        std::string id, firstName, picture;
        bool playsApp = false;
        std::vector<std::pair<std::string, std::string>> data;
    };

    bool GetExternalCurrentUser(Social::ICurrentUserListener::SCurrentUserData& user) override
    {
        if (!mHasCurrentUser)
            return false;
        // The pointers lead into mCurrent and hold only until the test changes it. With no current
        // user the output stays untouched and the result is false.
        user.mTexts[0] = mCurrent.id.c_str();
        user.mTexts[1] = mCurrent.firstName.c_str();
        user.mTexts[2] = mCurrent.picture.c_str();
        user.mPlaysApp = mCurrent.playsApp;
        return true;
    }
    void GetExternalFriends(CVector<Social::IFriendsListener::SFriendData>& friends) override
    {
        // Appends without clearing the list first. The entries borrow their texts from mFriends,
        // which therefore must not change while the receiver still reads them.
        for (const SFriend& one : mFriends)
        {
            Social::IFriendsListener::SFriendData data;
            data.mId = one.id.c_str();
            data.mFirstName = one.firstName.c_str();
            data.mPicture = one.picture.c_str();
            data.mPlaysApp = one.playsApp;
            // The pair has to be bound by reference: with a copy, both pointers would dangle at
            // the end of the turn.
            for (const auto& pair : one.data)
                data.mData.PushBack(CPair<const char*, const char*>{pair.first.c_str(), pair.second.c_str()});
            friends.PushBack(data);
        }
    }

    bool mHasCurrentUser = false;
    SFriend mCurrent;
    std::vector<SFriend> mFriends;
};

// Every report of the manager as one line.
class CUserEvents : public Morvane::ISocialUserManagerListener
{
public:
    void OnRefreshCompleted(const SRefreshStatus& status) override
    {
        // A full refresh that failed, with id 2, reads "refresh 2 type 0 status 1".
        mLog.push_back(Cat("refresh ", status.mRequestId, " type ", status.mRefreshType, " status ", status.mError));
    }
    void OnRequestUsersCompleted(const SRequestUsersResponse& response) override
    {
        // The ids follow in the order of the response, so tests can check that order too: "users 4
        // ok 1 7".
        std::string line = Cat("users ", response.mRequestId, response.mFailed ? " failed" : " ok");
        for (Morvane::CUserId id : response.mUsers)
            line += Cat(" ", id.GetId());
        mLog.push_back(line);
    }
    void OnUserPictureAvailable(Morvane::CUserId user, const Morvane::CAppSocialUser& record) override
    {
        // The unsized answers log no size name, which is how a test tells them from the sized
        // ones. The path is kept apart from the log because it depends on the temporary folder.
        mLog.push_back(Cat("picture ", user.GetId()));
        mLastPath = record.mDefaultPicturePath.GetText() != nullptr ? record.mDefaultPicturePath.GetText() : "";
    }
    void OnUserPictureLoadFailed(Morvane::CUserId user, Morvane::ERequestPictureError error) override
    {
        mLog.push_back(Cat("no picture ", user.GetId(), " error ", static_cast<long long>(error)));
    }
    void OnUserPictureAvailable(Morvane::CUserId user, const Morvane::CAppSocialUser& record,
                                const Morvane::CPictureSize& size) override
    {
        mLog.push_back(Cat("picture ", user.GetId(), " ", size.mName.GetText()));
        // Looked up by the size in the answer, so mLastPath is that size's file and not the
        // default picture's.
        const char* path = record.FindPicturePath(size);
        mLastPath = path != nullptr ? path : "";
    }
    void OnUserPictureLoadFailed(Morvane::CUserId user, const Morvane::CPictureSize& size,
                                 Morvane::ERequestPictureError error) override
    {
        mLog.push_back(Cat("no picture ", user.GetId(), " ", size.mName.GetText(), " error ",
                           static_cast<long long>(error)));
    }

    // Frames measures progress by the length of this log, so a test may clear it between two waits
    // but not during one.
    std::vector<std::string> mLog;
    std::string mLastPath;
};

// A session of the social network whose dialog and posting services (each offered or not) answer
// when the test calls Complete, Cancel, Fail, Sent or PostFailed.
class CScriptedSession : public Social::ISession, public Social::IDialog, public Social::IPosting
{
public:
    // A copy of one PostMessage call. It outlives the caller's texts and keeps the cookie that
    // Sent and PostFailed hand back.
    struct SPost
    {
        std::string receiver; // "<none>" for a post the player addresses
        std::string title, data;
        long long cookie = 0;
    };

    // Session listeners are not stored, so no session change is reported; GetState answers open
    // whether or not Open was called.
    void AddSessionListener(Social::ISessionListener*) override {}
    void RemoveSessionListener(Social::ISessionListener*) override {}
    void SetNetWorkConnectionData(const CVector<CPair<const char*, const char*>>&) override {}
    void Open(const char*, bool) override {}
    void Close(ECloseActionUser, ECloseActionCache) override {}
    void Poll() override {}
    // The flag is read at each call, so a test can withdraw the dialog service, or the posting
    // service below, at any point.
    Social::IDialog* GetDialog() override { return mOffersDialog ? this : nullptr; }
    Social::IPosting* GetPosting() override { return mOffersPosting ? this : nullptr; }
    Social::ICurrentUser* GetCurrentUser() override { return nullptr; }
    Social::IFriends* GetFriends() override { return nullptr; }
    Social::IInvitableFriends* GetInvitableFriends() override { return nullptr; }
    Social::IMessagePolling* GetMessagePolling() override { return nullptr; }
    Social::IPermission* GetPermission() override { return nullptr; }
    int GetState() override { return EState_Open; }
    const Social::IAccessInfo* GetAccessInfo() const override { return nullptr; }
    const char* GetSdkVersion() override { return "1.0"; }
    const char* GetSocialNetworkDescription() override { return "Scripted"; }
    bool HandleUrl(const char*) override { return false; }
    void HandleAppGotFocus() override {}
    void HandleAppLostFocus() override {}
    void HandleAppWillTerminate() override {}

    // Keeps the content of the latest dialog only, while mDialogs counts them all. The first
    // dialog gets id 40, the next 41; the test passes that id on to Complete, Cancel or Fail.
    unsigned OpenDialog(const Social::CDialogData& data) override
    {
        mDialogTitle = data.mTitle != nullptr ? data.mTitle : "";
        mDialogData = data.mData != nullptr ? data.mData : "";
        mDialogTo.clear();
        for (const char* to : data.mRecipients)
            mDialogTo.push_back(to);
        ++mDialogs;
        return mNextDialogId++;
    }
    void CloseDialog(unsigned) override {}
    // Adding a listener twice makes it hear each result twice, and one removal drops both entries.
    void AddDialogListener(Social::IDialogListener* listener) override { mDialogListeners.push_back(listener); }
    void RemoveDialogListener(Social::IDialogListener* listener) override { std::erase(mDialogListeners, listener); }

    // The dialog's results; the recipients are the values of the "to[%d]" keys, as the network's
    // dialog reads them.
    void Complete(unsigned id, const std::vector<std::pair<std::string, std::string>>& results)
    {
        // Both lists point into results, so a listener that wants the texts after the callback has
        // to copy them.
        CVector<CPair<const char*, const char*>> values;
        CVector<const char*> recipients;
        for (const auto& [key, value] : results)
        {
            values.PushBack(CPair<const char*, const char*>{key.c_str(), value.c_str()});
            int index = 0;
            // sscanf returns 1 once the number is read, so "to[0]" counts as a recipient and
            // "request" does not. The index itself is unused: recipients stand in the order of
            // results.
            if (std::sscanf(key.c_str(), "to[%d]", &index) == 1)
                recipients.PushBack(value.c_str());
        }
        // Walks a copy, because a listener may remove itself during the callback and erasing from
        // the vector being walked would invalidate the loop. A listener removed by an earlier one
        // is still called this time.
        for (auto* listener : std::vector<Social::IDialogListener*>(mDialogListeners))
            listener->OnDialogComplete(id, recipients, values);
    }
    void Cancel(unsigned id)
    {
        // The id goes out unchecked, so a test can also cancel a dialog that was never opened.
        for (auto* listener : std::vector<Social::IDialogListener*>(mDialogListeners))
            listener->OnDialogCancel(id);
    }
    void Fail(unsigned id)
    {
        for (auto* listener : std::vector<Social::IDialogListener*>(mDialogListeners))
            listener->OnDialogError(id, "dialog failed");
    }

    void PostMessage(const Social::SPostMessageData& post, const char* receiverId, long long cookie) override
    {
        // Only records the call. The position in mPosts is what the test later gives to Sent or
        // PostFailed.
        mPosts.push_back(SPost{receiverId != nullptr ? receiverId : "<none>", post.mTitle != nullptr ? post.mTitle : "",
                               post.mData != nullptr ? post.mData : "", cookie});
    }
    void AddPostMessageListener(Social::IPostMessageListener* listener) override
    {
        // Unlike the dialog listeners, a second registration is ignored, so one result reaches a
        // listener once.
        if (std::find(mPostListeners.begin(), mPostListeners.end(), listener) == mPostListeners.end())
            mPostListeners.push_back(listener);
    }
    void RemovePostMessageListener(Social::IPostMessageListener* listener) override
    {
        std::erase(mPostListeners, listener);
    }
    void Sent(size_t post, const std::string& receiver)
    {
        // The index must be below mPosts.size(). The receiver comes from the test, since a post
        // the player addresses has none recorded.
        for (auto* listener : std::vector<Social::IPostMessageListener*>(mPostListeners))
            listener->OnPostMessageSent(this, receiver.c_str(), mPosts[post].cookie);
    }
    void PostFailed(size_t post, Social::EErrorCode code)
    {
        for (auto* listener : std::vector<Social::IPostMessageListener*>(mPostListeners))
            listener->OnPostMessageFailed(code, "failed", mPosts[post].receiver.c_str(), mPosts[post].cookie);
    }

    bool mOffersDialog = true;
    bool mOffersPosting = true;
    unsigned mNextDialogId = 40;
    int mDialogs = 0;
    std::string mDialogTitle, mDialogData;
    std::vector<std::string> mDialogTo;
    std::vector<Social::IDialogListener*> mDialogListeners;
    std::vector<SPost> mPosts;
    std::vector<Social::IPostMessageListener*> mPostListeners;
};

// Starts without a session; the pointer is not owned, so the test keeps the session alive.
class CSessions : public Morvane::ISessionProvider
{
public:
    Social::ISession* GetSession() override { return mSession; }
    Social::ISession* mSession = nullptr;
};

// Manager, Frames, RefreshAll and FriendId can each build the manager; FileText reads the store
// directly and does not.
class CSocialTest : public BackendTest::CTrackingTest
{
protected:
    CSocialTest()
    {
        // User and session key are there from the start, so calls can go out at once. A test that
        // wants them held back empties the key.
        mUser.mId = 1001;
        mRpc.mSessionKey = "key-1001";
        mUsers.Install(mBackend);
        mMessages.Install(mBackend);
        TestSupport::AddTrackingServices(mBackend);
    }
    // The manager goes first, while the store, providers and listener it was built over still
    // exist.
    ~CSocialTest() override { mManager.reset(); }

    Morvane::CAppSocialUserManager& Manager()
    {
        if (!mManager)
        {
            // Later changes to mDownloader or mSettings do not reach a manager that exists. After
            // mManager.reset() the next call builds a new one over the same store, which plays the
            // part of a restart.
            mManager = std::make_unique<Morvane::CAppSocialUserManager>(mRpc, mInit, mStore, mUser, mNetwork, mEvents,
                                                                        mDownloader, mFriends, mSettings);
        }
        return *mManager;
    }
    // Frames of the manager until it reported count more lines.
    bool Frames(size_t count)
    {
        // Counted from the present length, so older lines do not satisfy the wait: with 2 lines
        // logged, Frames(3) waits for 5.
        const size_t target = mEvents.mLog.size() + count;
        return PumpUntil([&] {
            Manager().Update();
            return mEvents.mLog.size() >= target;
        });
    }
    // A full refresh run to its end; its report.
    std::string RefreshAll()
    {
        Manager().Refresh(Morvane::IAppSocialUserManager::ERefreshType_Full);
        // Waits for one line, so no other report may be pending or that one would be returned
        // instead. ASSERT_TRUE cannot be used here, as it returns without a value.
        EXPECT_TRUE(Frames(1));
        return mEvents.mLog.empty() ? std::string() : mEvents.mLog.back();
    }
    // The user id of the friend with that network id, 0 when there is none.
    long long FriendId(const char* externalId)
    {
        // Looked up afresh at each call, because a switch of user or network loads the friends
        // under new ids.
        const Morvane::CAppSocialUser* user = Manager().GetFriendByExternalId(externalId);
        return user != nullptr ? user->mUserId.GetId() : 0;
    }
    std::string FileText(const std::string& name) const
    {
        // Reads for the user set at this moment, so after a switch it shows the other user's file.
        // A file that cannot be loaded and an empty one both give "".
        CString text;
        return mStore.LoadText(name.c_str(), text, mUser.mId) && text.GetText() != nullptr ? text.GetText() : "";
    }

    TestSupport::CFakeSocialUserService mUsers;
    TestSupport::CFakeMessageService mMessages;
    // Must stand before mStore, which is initialised from its text; members are built in the order
    // of declaration.
    std::string mHome = mFolder.Path();
    Morvane::CSDPersistenceManager mStore{mHome.c_str(), false};
    CNetwork mNetwork;
    CNetworkFriends mFriends;
    CUserEvents mEvents;
    Morvane::IFileDownloader* mDownloader = nullptr;
    // With null the manager falls back to its own defaults: friends enabled, the player included,
    // sizes 50x50 and 100x100.
    Morvane::IAppSocialUserManagerSettings* mSettings = nullptr;
    std::unique_ptr<Morvane::CAppSocialUserManager> mManager;
};
} // namespace SocialTest
