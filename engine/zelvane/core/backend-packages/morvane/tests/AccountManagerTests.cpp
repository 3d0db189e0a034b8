/*
 * Drives the account manager against a fake account service and checks which events its listeners
 * hear, in what order, and what the account holds afterwards. CEvents is registered for three
 * kinds of listeners and writes them into one log of short texts, so a test can compare a result
 * or an order with plain strings. The table tests set the service's answer, clear the log, make
 * one call, pump until the answer is in and compare. The final test leaves the manager aside and
 * checks the social session's states and its list of listeners.
 */
#include "AccountTestUtil.h"
#include "BackendTestUtil.h"

#include "morvane/OstrelSession.h"
#include "testsupport/FakeAccountServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using BackendTest::CBackendTest;
using Morvane::IOstrelAccount;
using Morvane::IOstrelAccountManagerListener;

namespace
{
// Every event of the manager's three kinds of listeners, in the order they came, as text.
class CEvents : public IOstrelAccountManagerListener,
                public Morvane::IOstrelAccountChangeListener,
                public Morvane::IOstrelAccountDetailsUpdatedListener
{
public:
    void OnUpdateUserNameSuccess(const IOstrelAccount& a) override { Add("name ok " + Name(a)); }
    void OnUpdateUserNameFailure(const IOstrelAccount&, const char* name, EUpdateUserNameError e) override
    {
        // The error enum is written as its number, so the digits at the end of the expected texts
        // are enum values and change if the enum is reordered.
        Add("name failed " + std::string(name) + " " + std::to_string(e));
    }
    void OnUpdateUserEmailSuccess(const IOstrelAccount& a) override { Add("email ok " + std::string(a.GetUserEmail())); }
    void OnUpdateUserEmailFailure(const IOstrelAccount&, const char* email, EUpdateUserEmailError e) override
    {
        Add("email failed " + std::string(email) + " " + std::to_string(e));
    }
    void OnUpdateSelectableAvatarSuccess(const IOstrelAccount& a) override
    {
        Add("avatar ok " + std::string(a.GetSelectableAvatarUrl()));
    }
    void OnUpdateSelectableAvatarFailure(const IOstrelAccount&, const char* url, EUpdateSelectableAvatarError e) override
    {
        // The address may be null here; building a std::string from null is not allowed, so a
        // placeholder is written.
        Add("avatar failed " + std::string(url != nullptr ? url : "<none>") + " " + std::to_string(e));
    }
    void OnUpdatePasswordSuccess(const IOstrelAccount& a) override { Add("password ok " + std::string(a.GetUserPassword())); }
    void OnUpdatePasswordFailure(const IOstrelAccount&, const char* password, EUpdatePasswordError e) override
    {
        Add("password failed " + std::string(password) + " " + std::to_string(e));
    }
    void OnUpdateEmailAndPasswordSuccess(const IOstrelAccount& a) override
    {
        Add("both ok " + std::string(a.GetUserEmail()) + " " + a.GetUserPassword());
    }
    void OnUpdateEmailAndPasswordFailure(const IOstrelAccount&, const char* email, const char* password,
                                         EUpdateEmailAndPasswordError e) override
    {
        Add("both failed " + std::string(email) + " " + password + " " + std::to_string(e));
    }
    void OnRequestSelectableAvatarsSuccess(const CVector<Morvane::SOstrelAvatar>& avatars) override
    {
        Add("avatars " + std::to_string(avatars.GetSize()));
    }
    void OnRequestSelectableAvatarsFailure() override { Add("avatars failed"); }
    void OnRequestSendRetreivePasswordEmailSuccess() override { Add("reminder ok"); }
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError e) override
    {
        Add("reminder failed " + std::to_string(e));
    }
    void OnMergeAccountsSuccess(const char* email, Morvane::CCoreUserId id) override
    {
        Add("merge ok " + std::string(email) + " " + std::to_string(id));
    }
    void OnMergeAccountsFailed(EMergeAccountsError e, const char* email, Morvane::CCoreUserId id) override
    {
        // The number comes first here, then e-mail and id. With an empty e-mail two spaces meet,
        // as in "merge failed 0  0".
        Add("merge failed " + std::to_string(e) + " " + email + " " + std::to_string(id));
    }
    void OnValidateEmailAndPasswordSuccess(const char* name, Morvane::CCoreUserId id) override
    {
        Add("validate ok " + std::string(name) + " " + std::to_string(id));
    }
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError e) override
    {
        Add("validate failed " + std::to_string(e));
    }
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult r, const char* name, const char* picture,
                                     const char* email, Morvane::CCoreUserId id) override
    {
        // With name, picture and e-mail empty, four spaces stand in a row, as in "status 4    0".
        Add("status " + std::to_string(r) + " " + name + " " + picture + " " + email + " " + std::to_string(id));
    }
    void OnCheckAccountStatusFailure(ECheckAccountStatusError e) override { Add("status failed " + std::to_string(e)); }
    void OnIsOstrelBasicsEnabledSuccess(bool enabled) override { Add(enabled ? "basics on" : "basics off"); }
    void OnIsOstrelBasicsEnabledFailure() override { Add("basics failed"); }
    void OnOstrelAccountChanged(const IOstrelAccount& now, const IOstrelAccount* old, EOstrelAccountChangeAction a) override
    {
        // There may be no earlier account; -1 stands for that.
        Add("changed " + std::to_string(now.GetCoreUserId()) + " from " +
            std::to_string(old != nullptr ? old->GetCoreUserId() : -1) + " " + std::to_string(a));
    }
    void OnOstrelAccountDetailsUpdated(const IOstrelAccount& a) override { Add("details " + Name(a)); }

    static std::string Name(const IOstrelAccount& a) { return a.GetUserName(); }
    void Add(const std::string& event) { mEvents.push_back(event); }
    // The events other than the details notices.
    std::vector<std::string> Results() const
    {
        std::vector<std::string> out;
        // rfind with position 0 looks at the start of the text alone, so an event that has
        // "details" further in is kept.
        for (const std::string& e : mEvents)
            if (e.rfind("details", 0) != 0)
                out.push_back(e);
        return out;
    }
    std::vector<std::string> mEvents;
};

class AccountManagerTest : public CBackendTest
{
protected:
    AccountManagerTest()
    {
        mService.Install(mBackend);
        // One object joins the three lists, which makes the order between the kinds of listeners
        // visible in a single log.
        Manager().AddListener(&mEvents);
        Manager().AddAccountChangeListener(&mEvents);
        Manager().AddAccountDetailsUpdatedListener(&mEvents);
        // A signed-in player with a name, an e-mail and a password of their own.
        Manager().SetNewUserDetails(Active(), 40, "wren@example.org", "Wren");
        Manager().SetEmailAndPassword(Active(), "wren@example.org", "old-pw");
        // The set-up calls above may raise events themselves; each test starts with an empty log.
        mEvents.mEvents.clear();
    }
    Morvane::COstrelAccountManager& Manager() { return *mSystem.mManager; }
    // Asks the manager again at each use, so a test sees the account that is active at that
    // moment.
    const IOstrelAccount& Active() { return Manager().GetActiveOstrelAccount(); }
    // Pumps until every update is answered and some listener heard of it.
    void Answer()
    {
        // Events left over from earlier would satisfy the second half at once, so the log has to
        // be cleared before the call that is waited for.
        EXPECT_TRUE(PumpUntil([&] { return Manager().GetPendingUpdateCount() == 0 && !mEvents.mEvents.empty(); }));
    }
    std::vector<std::string> Methods() const
    {
        std::vector<std::string> out;
        // Method and parameters are joined without a gap, for example
        // "AppOstrelApi.setSelectableAvatar[2]".
        for (const TestSupport::SRpcCall& call : mBackend.Calls())
            out.push_back(call.method + call.paramsJson);
        return out;
    }

    // The members build on one another: the backend needs the base's mServer, and the account
    // system takes the base's mInit and mRpc.
    TestSupport::CFakeBackend mBackend{mServer};
    TestSupport::CFakeAccountService mService;
    AccountTest::CAccountSystem mSystem{mFolder.Path() + "accounts/", mInit, mRpc};
    CEvents mEvents;
};

// One table row is one update on a freshly reset account. A row names the service's answer, the
// single result event expected and the four credentials the account must show afterwards.
TEST_F(AccountManagerTest, UpdatesReportEveryStatusAndKeepTemporalCredentialsOnlyAfterAFailedCall)
{
    struct SCase
    {
        const char* what;   // which update
        const char* method; // its service method
        const char* answer; // "" a failed call
        const char* event;
        const char* email;  // the account's afterwards
        const char* password;
        const char* temporalEmail;
        const char* temporalPassword;
    };
    // A refusal leaves the credentials as they were. A failed call leaves open whether the service
    // took the change, and the tried pair is then kept as temporal credentials: a failed setEmail
    // keeps the new address with the current password, a failed setPassword the current address
    // with the new password. Failed name and avatar updates keep nothing. The closing numbers
    // differ by kind of update: a failed call is 1 for a name but 2 for an e-mail.
    const SCase cases[] = {
        {"name", "setName", "{\"status\":\"OK\"}", "name ok Kestrel", "wren@example.org", "old-pw", "", ""},
        {"name", "setName", "{\"status\":\"ERR_NAME_MALFORMED\"}", "name failed Kestrel 0", "wren@example.org", "old-pw", "", ""},
        {"name", "setName", "{\"status\":\"TAKEN\"}", "name failed Kestrel 2", "wren@example.org", "old-pw", "", ""},
        {"name", "setName", "", "name failed Kestrel 1", "wren@example.org", "old-pw", "", ""},
        {"email", "setEmail", "{\"status\":\"OK\"}", "email ok new@example.org", "new@example.org", "old-pw", "", ""},
        {"email", "setEmail", "{\"status\":\"ERR_EMAIL_MALFORMED\"}", "email failed new@example.org 0", "wren@example.org", "old-pw", "", ""},
        {"email", "setEmail", "{\"status\":\"ERR_EMAIL_USED\"}", "email failed new@example.org 1", "wren@example.org", "old-pw", "", ""},
        {"email", "setEmail", "{}", "email failed new@example.org 3", "wren@example.org", "old-pw", "", ""},
        {"email", "setEmail", "", "email failed new@example.org 2", "wren@example.org", "old-pw", "new@example.org", "old-pw"},
        {"password", "setPassword", "{\"status\":\"OK\"}", "password ok new-pw", "wren@example.org", "new-pw", "", ""},
        {"password", "setPassword", "{\"status\":\"ERR_PASSWORD_MALFORMED\"}", "password failed new-pw 0", "wren@example.org", "old-pw", "", ""},
        {"password", "setPassword", "{\"status\":\"NO\"}", "password failed new-pw 2", "wren@example.org", "old-pw", "", ""},
        {"password", "setPassword", "", "password failed new-pw 1", "wren@example.org", "old-pw", "wren@example.org", "new-pw"},
        {"both", "setEmailAndPassword", "{\"status\":\"OK\"}", "both ok new@example.org new-pw", "new@example.org", "new-pw", "", ""},
        {"both", "setEmailAndPassword", "{\"status\":\"ERR_EMAIL_USED\"}", "both failed new@example.org new-pw 0", "wren@example.org", "old-pw", "", ""},
        {"both", "setEmailAndPassword", "{\"status\":\"ERR_EMAIL_MALFORMED\"}", "both failed new@example.org new-pw 1", "wren@example.org", "old-pw", "", ""},
        {"both", "setEmailAndPassword", "", "both failed new@example.org new-pw 1", "wren@example.org", "old-pw", "new@example.org", "new-pw"},
        {"avatar", "setSelectableAvatar", "{\"status\":1}", "avatar ok http://a/2.png", "wren@example.org", "old-pw", "", ""},
        {"avatar", "setSelectableAvatar", "{\"status\":0}", "avatar failed http://a/2.png 1", "wren@example.org", "old-pw", "", ""},
        {"avatar", "setSelectableAvatar", "", "avatar failed http://a/2.png 0", "wren@example.org", "old-pw", "", ""},
    };
    // The second avatar has two addresses, so that the update below can name it by the small one.
    mService.results["getAllSelectableAvatars"] =
        "{\"status\":1,\"avatars\":[{\"id\":1,\"url\":\"http://a/1.png\"},{\"id\":2,\"url\":\"http://a/2.png\","
        "\"urlSmall\":\"http://a/2s.png\"}]}";
    // The list has to be loaded first: the service takes an avatar's id, and the manager finds
    // that id through the list.
    Manager().RequestSelectableAvatars();
    Answer();
    ASSERT_EQ(Manager().GetSelectableAvatars().GetSize(), 2);
    for (const SCase& c : cases)
    {
        // The rows share one account, so what an earlier row changed is put back before the next:
        // details, password, avatar and temporal credentials.
        Manager().SetNewUserDetails(Active(), 40, "wren@example.org", "Wren");
        Manager().SetEmailAndPassword(Active(), "wren@example.org", "old-pw");
        // Goes back to the first avatar, so that choosing the second is a real change again.
        mSystem.mStorage->SetSelectableAvatarUrl(Active(), "http://a/1.png");
        mSystem.mStorage->DiscardTemporalCredentials(Active());
        // Without this a method that failed in one row would go on failing in the rows after it.
        mService.failing.clear();
        // Tests for an empty string: its first character is the terminator.
        if (c.answer[0] == 0)
            mService.failing.insert(c.method);
        else
            mService.results[c.method] = c.answer;
        // Has to follow the reset, so that events raised by the reset do not count as the update's
        // result.
        mEvents.mEvents.clear();
        // A std::string, so that the comparisons below compare text and not pointers.
        const std::string what = c.what;
        if (what == "name")
            Manager().UpdateUserName(Active(), "Kestrel");
        else if (what == "email")
            Manager().UpdateUserEmail(Active(), "new@example.org");
        else if (what == "password")
            Manager().UpdatePassword(Active(), "new-pw");
        else if (what == "both")
            Manager().UpdateEmailAndPassword(Active(), "new@example.org", "new-pw");
        else
            Manager().UpdateSelectableAvatarUrl(Active(), "http://a/2s.png"); // any of the avatar's addresses
        Answer();
        const std::string label = std::string(c.method) + " " + c.answer;
        // A list with one element, so a second result event for the same update would fail as
        // well.
        EXPECT_EQ(mEvents.Results(), std::vector<std::string>{c.event}) << label;
        EXPECT_STREQ(Active().GetUserEmail(), c.email) << label;
        EXPECT_STREQ(Active().GetUserPassword(), c.password) << label;
        EXPECT_STREQ(Active().GetTemporalEmail(), c.temporalEmail) << label;
        EXPECT_STREQ(Active().GetTemporalPassword(), c.temporalPassword) << label;
    }
    // The calls' parameters: the current password goes first where the service asks for it.
    const std::vector<std::string> methods = Methods();
    EXPECT_NE(std::find(methods.begin(), methods.end(), "AppOstrelApi.setPassword[\"old-pw\",\"new-pw\"]"), methods.end());
    EXPECT_NE(std::find(methods.begin(), methods.end(),
                        "AppOstrelApi.setEmailAndPassword[\"new@example.org\",\"old-pw\",\"new-pw\"]"),
              methods.end());
    // The update named the small address, yet id 2 is sent, and the events in the table carry the
    // main address.
    EXPECT_NE(std::find(methods.begin(), methods.end(), "AppOstrelApi.setSelectableAvatar[2]"), methods.end());
}

TEST_F(AccountManagerTest, UpdatesThatNeedNoCallSendNothing)
{
    Manager().UpdateUserName(Active(), "wREN");   // the same name in other letter case
    Manager().UpdateUserName(Active(), "");
    // Without the list there is no id to send for this address.
    Manager().UpdateSelectableAvatarUrl(Active(), "http://a/1.png"); // no avatar list yet
    // Built on the same storage but not added to the manager, so it is an account the manager does
    // not know.
    Morvane::COstrelAccount stranger(*mSystem.mStorage, "x", "x@example.org", "pw", 999, "");
    Manager().UpdateUserEmail(stranger, "y@example.org"); // not listed
    // That nothing is sent can be shown only by giving it a chance: 50 pumps would let a stray
    // call reach the server.
    for (int i = 0; i < 50; ++i)
        Pump();
    EXPECT_TRUE(mBackend.Calls().empty());
    EXPECT_EQ(Manager().GetPendingUpdateCount(), 0);
    EXPECT_TRUE(mEvents.mEvents.empty());
}

TEST_F(AccountManagerTest, DetailsListenersHearOfAChangeBeforeTheResultListeners)
{
    Manager().UpdateUserName(Active(), "Kestrel");
    Answer();
    ASSERT_FALSE(mEvents.mEvents.empty());
    // The notice already carries the new name, so the account is changed before the first listener
    // is called.
    EXPECT_EQ(mEvents.mEvents.front(), "details Kestrel");
    EXPECT_EQ(mEvents.mEvents.back(), "name ok Kestrel");
}

TEST_F(AccountManagerTest, AnAnswerForAnAccountNoLongerListedReachesNobody)
{
    // The update starts while the account still has the id 40, and no pumping happens before the
    // id changes.
    Manager().UpdateUserName(Active(), "Kestrel");
    Manager().SetCoreUserId(Active(), 41); // the record still names 40
    // The new id raises events of its own, which are not what this test is about.
    mEvents.mEvents.clear();
    // Answer() cannot be used here, since it also waits for an event and this test expects none.
    EXPECT_TRUE(PumpUntil([&] { return Manager().GetPendingUpdateCount() == 0; }));
    EXPECT_TRUE(mEvents.mEvents.empty());
    // The answer is dropped as a whole: the account is still the active one, but it keeps its old
    // name.
    EXPECT_STREQ(Active().GetUserName(), "Wren");
}

// Covers the calls that belong to no stored account. A row gives the method, the service's answer
// and the one event it must lead to.
TEST_F(AccountManagerTest, CallsWithoutARecordReportTheirStatuses)
{
    // The rows fix how odd answers are read. A merge without a status fails with 4 but still
    // passes on the e-mail. An avatar list that is no array counts as an empty list, while a
    // status other than 1 refuses the list even if it has entries. For the basics switch just a
    // JSON true means on; 1 and "true" mean off.
    const struct
    {
        const char* method;
        const char* answer; // "" a failed call
        const char* event;
    } cases[] = {
        {"mergeAccounts", "{\"status\":\"CHANGED_CORE_USER\",\"email\":\"k@e.org\",\"coreUserId\":5}", "merge ok k@e.org 5"},
        {"mergeAccounts", "{\"status\":\"NEW_USER\",\"email\":\"k@e.org\",\"coreUserId\":6}", "merge ok k@e.org 6"},
        {"mergeAccounts", "{\"status\":\"ERR_INVALID_SESSION\"}", "merge failed 0  0"},
        {"mergeAccounts", "{\"status\":\"CORE_USER_MISMATCH\",\"coreUserId\":7}", "merge failed 1  7"},
        {"mergeAccounts", "{\"status\":\"ERR_WRONG_EMAIL_OR_PASSWORD\"}", "merge failed 2  0"},
        {"mergeAccounts", "{\"email\":\"k@e.org\"}", "merge failed 4 k@e.org 0"},
        {"mergeAccounts", "", "merge failed 3  0"},
        {"validateEmailAndPassword", "{\"status\":\"OK\",\"username\":\"Wren\",\"coreUserId\":40}", "validate ok Wren 40"},
        {"validateEmailAndPassword", "{\"status\":\"ERR_WRONG_EMAIL_OR_PASSWORD\"}", "validate failed 0"},
        {"validateEmailAndPassword", "{}", "validate failed 2"},
        {"validateEmailAndPassword", "", "validate failed 1"},
        {"checkAccountStatus",
         "{\"status\":\"EMAIL_USED\",\"email\":\"k@e.org\",\"coreUserId\":9,\"appSocialUserDto\":{\"name\":\"Kes\","
         "\"pic\":\"http://p/k.png\"}}",
         "status 1 Kes http://p/k.png k@e.org 9"},
        {"checkAccountStatus", "{\"status\":\"ERR_EMAIL_RESERVED\"}", "status 4    0"},
        {"checkAccountStatus", "{\"status\":\"SOMETHING_NEW\"}", "status 5    0"},
        {"checkAccountStatus", "{\"status\":\"ERR_INVALID_SESSION\"}", "status failed 0"},
        {"checkAccountStatus", "", "status failed 1"},
        {"getAllSelectableAvatars", "{\"status\":1,\"avatars\":[{\"id\":3,\"url\":\"u\"}]}", "avatars 1"},
        {"getAllSelectableAvatars", "{\"status\":1,\"avatars\":{\"id\":3}}", "avatars 0"},
        {"getAllSelectableAvatars", "{\"status\":2,\"avatars\":[{\"id\":4}]}", "avatars failed"},
        {"getAllSelectableAvatars", "", "avatars failed"},
        {"sendRetrievePasswordEmail", "{\"status\":1}", "reminder ok"},
        {"sendRetrievePasswordEmail", "{\"status\":3}", "reminder failed 0"},
        {"sendRetrievePasswordEmail", "{\"status\":2}", "reminder failed 2"},
        {"sendRetrievePasswordEmail", "", "reminder failed 1"},
        {"isOstrelBasicsEnabled", "true", "basics on"},
        {"isOstrelBasicsEnabled", "1", "basics off"},
        {"isOstrelBasicsEnabled", "\"true\"", "basics off"},
        {"isOstrelBasicsEnabled", "", "basics failed"},
    };
    for (const auto& c : cases)
    {
        // Also needed because several rows share a method: a failing one must not spoil the next.
        mService.failing.clear();
        if (c.answer[0] == 0)
            mService.failing.insert(c.method);
        else
            mService.results[c.method] = c.answer;
        mEvents.mEvents.clear();
        const std::string method = c.method;
        if (method == "mergeAccounts")
            Manager().MergeOstrelAccounts("k@e.org", "kp", "d@e.org", "dp", static_cast<Morvane::SignInSource>(22));
        else if (method == "validateEmailAndPassword")
            Manager().ValidateEmailAndPassword("wren@example.org", "pw");
        else if (method == "checkAccountStatus")
            Manager().CheckAccountStatus("wren@example.org", "k@e.org");
        else if (method == "getAllSelectableAvatars")
            Manager().RequestSelectableAvatars();
        else if (method == "sendRetrievePasswordEmail")
            Manager().RequestSendRetreivePasswordEmail("wren@example.org");
        else
            Manager().IsOstrelBasicsEnabled();
        // The wait is for an event alone, as there is no account update to count as pending.
        EXPECT_TRUE(PumpUntil([&] { return !mEvents.mEvents.empty(); })) << c.method << " " << c.answer;
        // Compares the whole log, so a details notice would fail here too: these calls must not
        // touch an account.
        EXPECT_EQ(mEvents.mEvents, std::vector<std::string>{c.event}) << c.method << " " << c.answer;
    }
    // A refused avatar list leaves the last good one.
    EXPECT_EQ(Manager().GetSelectableAvatars().GetSize(), 0);
}

TEST_F(AccountManagerTest, ChangeListenersHearOfAnotherAccountAndOfANewIdButNotOfTheSameAccountAgain)
{
    // Making the active account active again succeeds but is no change, so nobody is told.
    EXPECT_TRUE(Manager().SetActiveOstrelAccount(Active(), Morvane::EOstrelAccountChangeAction(0)));
    EXPECT_TRUE(mEvents.mEvents.empty());
    const IOstrelAccount* other = Manager().AddOstrelAccount("Other", "o@example.org", "pw", 50, "http://a/1.png");
    ASSERT_NE(other, nullptr);
    // The e-mail is what must be unique: another name and another id do not help, and null comes
    // back.
    EXPECT_EQ(Manager().AddOstrelAccount("Again", "o@example.org", "pw", 51, nullptr), nullptr);
    EXPECT_TRUE(Manager().SetActiveOstrelAccount(*other, Morvane::EOstrelAccountChangeAction(0)));
    // Reads as new id, old id and the action that was passed in.
    EXPECT_EQ(mEvents.mEvents, std::vector<std::string>{"changed 50 from 40 0"});
    EXPECT_EQ(Manager().GetCoreUserId(), 50);
    mEvents.mEvents.clear();
    // Here the account stays and its id moves from 50 to 52.
    Manager().SetCoreUserId(*other, 52);
    // The old account also reads 52, since the id is already changed when listeners are called;
    // the action is now 1. The change notice comes before the details notice.
    EXPECT_EQ(mEvents.mEvents, (std::vector<std::string>{"changed 52 from 52 1", "details Other"}));
    Morvane::COstrelAccount stranger(*mSystem.mStorage, "x", "x@example.org", "pw", 999, "");
    // An account the manager does not list cannot become active, and the call says so with false.
    EXPECT_FALSE(Manager().SetActiveOstrelAccount(stranger, Morvane::EOstrelAccountChangeAction(0)));
    Morvane::COstrelActiveAccountProvider provider(Manager());
    // Compares addresses: changing the id has not moved the account, and the pointer from
    // AddOstrelAccount still names it.
    EXPECT_EQ(provider.GetActiveOstrelAccount(), other);
}

// ---- the account network's session ----------------------------------------------------------

class CSessionEvents : public Social::ISessionListener
{
public:
    // The log is shared by reference between several listeners, so it shows their order and has to
    // outlive them.
    explicit CSessionEvents(std::vector<std::string>& log, const char* name) : mLog(log), mName(name) {}
    void OnSessionOpen(Social::ISession* session, const Social::CSessionInfo&) override
    {
        // The state is read inside the callback, which shows that it was set before the listeners
        // were called.
        mLog.push_back(mName + " open " + std::to_string(session->GetState()));
    }
    void OnSessionClose(Social::ISession* session) override
    {
        mLog.push_back(mName + " close " + std::to_string(session->GetState()));
    }
    void OnSessionOpenFailed(Social::ISession*, const char*, Social::ESessionResult) override { mLog.push_back("failed"); }
    void OnPublishPermissionsRequested(Social::ISession*, const char*, Social::ESessionResult) override {}
    std::vector<std::string>& mLog;
    std::string mName;
};

// Opening and closing finish inside the call, so the states and the log can be checked on the next
// line without pumping.
TEST(OstrelSessionTest, OpensAndClosesAtOnceAndKeepsItsListeners)
{
    Ostrel::CSocialConstructor constructor;
    std::unique_ptr<Social::ISession> session(constructor.CreateSession());
    // A new session is in state 1; opening moves it to 3 and closing to 5.
    EXPECT_EQ(session->GetState(), 1);
    EXPECT_STREQ(session->GetSocialNetworkDescription(), "Ostrel");
    session->Open(nullptr, false); // nobody listens: only the state moves
    EXPECT_EQ(session->GetState(), 3);

    std::vector<std::string> log;
    CSessionEvents a(log, "a"), b(log, "b"), c(log, "c");
    session->AddSessionListener(&a);
    session->AddSessionListener(&b);
    // A listener already in the list is not entered again, so "a" appears once in the log below.
    session->AddSessionListener(&a);
    session->Close(Social::ISession::ECloseActionUser(0), Social::ISession::ECloseActionCache(0));
    EXPECT_EQ(log, (std::vector<std::string>{"a close 5", "b close 5"}));
    EXPECT_EQ(session->GetState(), 5);
    log.clear();
    // The other arguments make no difference to the outcome, and the closed session opens again
    // with its listeners still in place.
    session->Open("ignored", true);
    EXPECT_EQ(log, (std::vector<std::string>{"a open 3", "b open 3"}));
    EXPECT_EQ(session->GetState(), 3);

    // Removal moves the last listener into the gap.
    session->AddSessionListener(&c);
    // The list goes from a, b, c to c, b, which is the order expected below.
    session->RemoveSessionListener(&a);
    // Removing a listener that is no longer there has no effect; b and c stay.
    session->RemoveSessionListener(&a);
    log.clear();
    session->Open(nullptr, false);
    EXPECT_EQ(log, (std::vector<std::string>{"c open 3", "b open 3"}));
    // A session made from stored data also starts in state 1 and is not opened by that.
    std::unique_ptr<Social::ISession> fromData(Ostrel::CSocialSessionFactory::Create(Social::CSessionData()));
    EXPECT_EQ(fromData->GetState(), 1);
}
} // namespace
