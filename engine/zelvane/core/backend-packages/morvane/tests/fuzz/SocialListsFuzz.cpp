// The social network's friends, invitable-friends and waiting-request answers over arbitrary
// text: every request reports exactly once, every reported entry has its texts, and a new request
// can start after each answer.
#include "morvane/FacebookSession.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Stands in for the platform's session: it records the listener of each graph request instead of
// answering, so a request stays in flight until the fuzz entry point completes it by hand. The
// other calls do nothing or return a fixed value.
class CPlatform : public Fb::IFacebookSession
{
public:
    void Initialize(const char*) override {}
    void SetCompatibilityMode(bool) override {}
    void OpenWithReadPermissions(const CVector<const char*>&, Fb::IFacebookSessionListener*, const char*,
                                 bool) override
    {
    }
    void ReauthorizeWithPublishPermissions(const CVector<const char*>&, Fb::IFacebookSessionListener*) override {}
    bool HasPermissions(const CVector<const char*>&) override { return false; }
    void Close() override {}
    void CloseAndClearCache() override {}
    void Poll() override {}
    void EnableFrictionlessRequests() override {}
    unsigned Dialog(const char*, const CVector<CPair<const char*, const char*>>&, Fb::IDialogListener*) override
    {
        return 0;
    }
    // The id returned is the listener's one-based place in mListeners: the first request gets 1,
    // the fourth gets 4. The answering loop rebuilds the same id as index plus one, so entries
    // must not be removed or reordered.
    unsigned RequestWithGraphPath(EMethod, const char*, const CVector<CPair<const char*, const char*>>&,
                                  Fb::IGraphListener* listener) override
    {
        mListeners.push_back(listener);
        return static_cast<unsigned>(mListeners.size());
    }
    void RequestUser(Fb::IUserListener*) override {}
    const char* GetAccessToken() override { return nullptr; }
    const char* GetSdkVersion() override { return ""; }
    bool IsValid() override { return true; }
    bool OpenUrl(const char*) override { return false; }
    void HandleGotFocus() override {}
    void HandleLostFocus() override {}
    void HandleWillTerminate() override {}
    std::vector<Fb::IGraphListener*> mListeners;
};

// Success and failure callbacks raise the same counter, because arbitrary text may lead to either;
// what matters is that a request ends in one of them.
class CReports : public Social::IFriendsListener,
                 public Social::IInvitableFriendsListener,
                 public Social::IMessagePollingListener
{
public:
    void OnGetFriendsList(const CVector<SFriendData>& friends) override
    {
        ++mReports;
        // Only null is refused here; an empty text passes.
        for (int i = 0; i < friends.GetSize(); ++i)
            if (friends[i].mId == nullptr || friends[i].mFirstName == nullptr || friends[i].mPicture == nullptr)
                __builtin_trap();
    }
    void OnGetFriendsListFailed(const char*) override { ++mReports; }
    void OnInvitableFriendsReceived(const CVector<SInvitableFriendData>& friends) override
    {
        ++mReports;
        for (int i = 0; i < friends.GetSize(); ++i)
            if (friends[i].mId.GetText() == nullptr || friends[i].mPicture.GetText() == nullptr)
                __builtin_trap();
    }
    void OnInvitableFriendsFailed(const char*) override { ++mReports; }
    void OnPollForNewMessagesComplete(const Social::SMessagePollingData& data) override
    {
        ++mReports;
        // Zero waiting messages is a valid answer.
        if (data.mCount < 0)
            __builtin_trap();
    }
    void OnPollForNewMessagesFailed(const char*) override { ++mReports; }
    int mReports = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An input of exactly 65536 bytes still runs.
    if (size > 1u << 16)
    {
        return 0;
    }
    // The fuzzer's bytes carry no terminator, so they are copied into a string that adds one. As
    // the text is handed on through c_str(), a zero byte inside the input ends it early for a
    // reader of C strings.
    const std::string text(reinterpret_cast<const char*>(data), size);
    Social::CSessionData sessionData;
    auto* platform = new CPlatform();
    Facebook::CSession session(sessionData, platform);
    CReports reports;
    session.GetFriends()->AddFriendsListener(&reports);
    session.GetInvitableFriendsObject().AddInvitableFriendsListener(&reports);
    session.GetMessagePolling()->AddMessagePollingListener(&reports);
    for (int round = 0; round < 2; ++round)
    {
        // Listeners of earlier rounds stay in the vector, so this round's begin here: at 0, then
        // at 3.
        const size_t first = platform->mListeners.size();
        session.GetFriends()->RequestFriends();
        session.GetInvitableFriendsObject().RequestInvitableFriends();
        session.GetMessagePolling()->PollForNewMessages();
        if (platform->mListeners.size() != first + 3)
            __builtin_trap(); // a request was left in flight by the last round
        // All three requests get the same text, whichever of them it suits. Indexing stays valid
        // even if a callback adds a request and the vector reallocates.
        for (size_t i = first; i < platform->mListeners.size(); ++i)
            platform->mListeners[i]->OnGraphComplete(static_cast<unsigned>(i + 1), text.c_str());
        // The counter runs on across rounds: 3 after the first, 6 after the second. A lost or
        // doubled report breaks the match.
        if (reports.mReports != 3 * (round + 1))
            __builtin_trap();
    }
    return 0;
}
