/*
 * Exercises the proxies that stand in for a single listener and pass each call on to those
 * registered with them. The test listeners write what they hear into journals or keep the
 * addresses they were given, so one comparison shows who was called, in what order and with which
 * objects. The shared rules are that a listener registered twice is called once, that calls follow
 * the order of joining, and that arguments arrive unchanged. The proxies hold plain pointers, so
 * in each test the listeners stay alive for as long as calls are dispatched.
 */
#include "BrantisBackend/ListenerProxy/ListenerProxies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace BrantisBackend::ListenerProxy;

// Records its calls into a shared journal and runs an optional action inside its callback.
class CPushListener : public IPushNotificationSystemCallback
{
public:
    // Several listeners share one journal by reference, so their entries interleave in the order
    // of the calls. The journal must outlive them.
    CPushListener(std::string name, std::string& journal) : mName(std::move(name)), mJournal(journal) {}
    void OnDeviceIdRegistered(const char* id) override
    {
        mJournal += mName + ":" + id + " ";
        // The note is written before the action runs, so a listener that removes itself still
        // shows that it was called. Calling an empty std::function would throw, hence the check.
        if (action)
        {
            action();
        }
    }
    void OnPushNotificationReceived(const SPushNotification& n) override
    {
        // Adding a null pointer to a std::string is undefined, so a missing tracking type is noted
        // as empty text.
        mJournal += mName + ":" + (n.mTrackingType.mText != nullptr ? n.mTrackingType.mText : "") + " ";
    }
    std::function<void()> action;

private:
    std::string mName;
    std::string& mJournal;
};

// Covers the list alone, with no change during a dispatch: joining twice, leaving, leaving when
// absent and joining again.
TEST(ListenerProxyTest, ListenersJoinOnceAndLeaveKeepingTheOrder)
{
    std::string journal;
    CPushListener a("A", journal), b("B", journal), c("C", journal);
    PushNotificationListenerProxy proxy;
    proxy.AddListener(&a);
    proxy.AddListener(&a);
    proxy.OnDeviceIdRegistered("t");
    EXPECT_EQ(journal, "A:t ");
    // One removal is enough after two additions, which shows that the second addition was dropped
    // and not counted.
    proxy.RemoveListener(&a);
    journal.clear();
    proxy.OnDeviceIdRegistered("t");
    EXPECT_EQ(journal, "");

    proxy.AddListener(&a);
    proxy.AddListener(&b);
    proxy.AddListener(&c);
    proxy.RemoveListener(&b);
    proxy.RemoveListener(&b); // not present: nothing changes
    // Rejoining puts B at the end, not back in its old place, so the order becomes A, C, B.
    proxy.AddListener(&b);
    SPushNotification n;
    n.mTrackingType = "tt1";
    journal.clear();
    proxy.OnPushNotificationReceived(n);
    EXPECT_EQ(journal, "A:tt1 C:tt1 B:tt1 ");
}

// The dispatch has to follow the live list. Walking a copy taken at the start would miss D, which
// joins midway, and would still call C after A removed it; plain iterators into a vector could be
// invalidated by either change.
TEST(ListenerProxyTest, ADispatchSurvivesListenersLeavingAndJoining)
{
    std::string journal;
    CPushListener a("A", journal), b("B", journal), c("C", journal), d("D", journal);
    PushNotificationListenerProxy proxy;
    proxy.AddListener(&a);
    proxy.AddListener(&b);
    proxy.AddListener(&c);
    // B leaves during its own call: C is still called in that dispatch, and D, joining, is too.
    b.action = [&]
    {
        // Removing B moves C into B's place. A loop that simply stepped to the next index would
        // skip C.
        proxy.RemoveListener(&b);
        proxy.AddListener(&d);
    };
    proxy.OnDeviceIdRegistered("1");
    EXPECT_EQ(journal, "A:1 B:1 C:1 D:1 ");
    // A removes C, not yet called: C is not called.
    journal.clear();
    // The list is now A, C, D. C leaves before its turn, and D, which moves up into its place,
    // must still be called. B's action can't run again, since B is no longer registered.
    a.action = [&] { proxy.RemoveListener(&c); };
    proxy.OnDeviceIdRegistered("2");
    EXPECT_EQ(journal, "A:2 D:2 ");
}

// Tells the two ways of passing arguments apart: the state comes by value and is only noted, while
// the result comes by reference and is changed.
class CConnection : public IVelkConnectionListener
{
public:
    void OnConnectionStateChange(EVelkConnectionState state) override { states += std::to_string(state); }
    // Adds to the caller's object, so the total shows how many listeners worked on that same
    // object.
    void OnConnectDone(SVelkConnectionResult& result) override { result.mResult += 1; }
    std::string states;
};

TEST(ListenerProxyTest, ArgumentsPassOnUnchangedReferencesStayReferences)
{
    CConnection a, b;
    VelkConnectionListenerProxy proxy;
    proxy.AddListener(&a);
    proxy.AddListener(&b);
    proxy.OnConnectionStateChange(IVelkConnectionListener::ConnectedSocialNetwork);
    IVelkConnectionListener::SVelkConnectionResult result;
    proxy.OnConnectDone(result);
    // Both hear the same number, 6, which is the value of ConnectedSocialNetwork.
    EXPECT_EQ(a.states, "6");
    EXPECT_EQ(b.states, "6");
    // Starting from 0, each listener adds 1. Had the proxy handed out copies, the caller's result
    // would still be 0.
    EXPECT_EQ(result.mResult, 2);
}
// Hears every account-manager result and notes its name; the basics answer also notes its value
// and runs an optional action.
class CAccountResults : public Morvane::IOstrelAccountManagerListener
{
public:
    explicit CAccountResults(std::string& journal) : mJournal(journal) {}
    // The tests below trigger three of these callbacks. The others note their names as well, so a
    // call that the proxy forwards to the wrong method shows up as a different entry.
    void OnUpdateUserNameSuccess(const Morvane::IOstrelAccount&) override
    {
        mJournal += "OnUpdateUserNameSuccess ";
    }
    void OnUpdateUserNameFailure(const Morvane::IOstrelAccount&, const char*, EUpdateUserNameError) override
    {
        mJournal += "OnUpdateUserNameFailure ";
    }
    void OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount&) override
    {
        mJournal += "OnUpdateUserEmailSuccess ";
    }
    void OnUpdateUserEmailFailure(const Morvane::IOstrelAccount&, const char*, EUpdateUserEmailError) override
    {
        mJournal += "OnUpdateUserEmailFailure ";
    }
    void OnUpdateSelectableAvatarSuccess(const Morvane::IOstrelAccount&) override
    {
        mJournal += "OnUpdateSelectableAvatarSuccess ";
    }
    void OnUpdateSelectableAvatarFailure(const Morvane::IOstrelAccount&, const char*,
                                         EUpdateSelectableAvatarError) override
    {
        mJournal += "OnUpdateSelectableAvatarFailure ";
    }
    void OnUpdatePasswordSuccess(const Morvane::IOstrelAccount&) override
    {
        mJournal += "OnUpdatePasswordSuccess ";
    }
    void OnUpdatePasswordFailure(const Morvane::IOstrelAccount&, const char*, EUpdatePasswordError) override
    {
        mJournal += "OnUpdatePasswordFailure ";
    }
    void OnUpdateEmailAndPasswordSuccess(const Morvane::IOstrelAccount&) override
    {
        mJournal += "OnUpdateEmailAndPasswordSuccess ";
    }
    void OnUpdateEmailAndPasswordFailure(const Morvane::IOstrelAccount&, const char*, const char*,
                                         EUpdateEmailAndPasswordError) override
    {
        mJournal += "OnUpdateEmailAndPasswordFailure ";
    }
    void OnRequestSelectableAvatarsSuccess(const CVector<Morvane::SOstrelAvatar>&) override
    {
        mJournal += "OnRequestSelectableAvatarsSuccess ";
    }
    void OnRequestSelectableAvatarsFailure() override { mJournal += "OnRequestSelectableAvatarsFailure "; }
    void OnRequestSendRetreivePasswordEmailSuccess() override
    {
        mJournal += "OnRequestSendRetreivePasswordEmailSuccess ";
    }
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError) override
    {
        mJournal += "OnRequestSendRetreivePasswordEmailFailure ";
    }
    void OnMergeAccountsSuccess(const char*, Morvane::CCoreUserId) override
    {
        mJournal += "OnMergeAccountsSuccess ";
    }
    void OnMergeAccountsFailed(EMergeAccountsError, const char*, Morvane::CCoreUserId) override
    {
        mJournal += "OnMergeAccountsFailed ";
    }
    void OnValidateEmailAndPasswordSuccess(const char*, Morvane::CCoreUserId) override
    {
        mJournal += "OnValidateEmailAndPasswordSuccess ";
    }
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError) override
    {
        mJournal += "OnValidateEmailAndPasswordFailure ";
    }
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult, const char*, const char*, const char*,
                                     Morvane::CCoreUserId) override
    {
        mJournal += "OnCheckAccountStatusSuccess ";
    }
    void OnCheckAccountStatusFailure(ECheckAccountStatusError) override
    {
        mJournal += "OnCheckAccountStatusFailure ";
    }
    void OnIsOstrelBasicsEnabledSuccess(bool enabled) override
    {
        mJournal += std::string("OnIsOstrelBasicsEnabledSuccess:") + (enabled ? "1 " : "0 ");
        // Runs after the note, which lets a test remove this listener in the middle of a dispatch
        // and still find its entry.
        if (action)
        {
            action();
        }
    }
    void OnIsOstrelBasicsEnabledFailure() override { mJournal += "OnIsOstrelBasicsEnabledFailure "; }
    std::function<void()> action;

private:
    // The journal is shared and the entries carry no listener name, so a test learns how many
    // listeners heard a call, not which ones.
    std::string& mJournal;
};

// Writes short codes after its name: the state's number, s for a started check, and for a finished
// one n or - for a new version followed by r or - for a required one.
class CTessun : public Tessun::ITessunListener
{
public:
    CTessun(std::string name, std::string& journal) : mName(std::move(name)), mJournal(journal) {}
    void OnConnectionStateChanged(Tessun::EConnectionState state) override
    {
        mJournal += mName + std::to_string(static_cast<int>(state)) + " ";
        if (action)
        {
            action();
        }
    }
    void OnVersionCheckStarted() override { mJournal += mName + "s "; }
    void OnVersionCheckFinished(bool newVersion, bool required) override
    {
        // With a new version that isn't required, listener A writes "An- ". The two flags have
        // fixed places, so swapped arguments would read "A-r ".
        mJournal += mName + (newVersion ? "n" : "-") + (required ? "r" : "-") + " ";
    }
    std::function<void()> action;

private:
    std::string mName;
    std::string& mJournal;
};

TEST(ListenerProxyTest, TessunReportsReachEveryListenerOnceAndSurviveSelfRemoval)
{
    std::string journal;
    CTessun a("A", journal), b("B", journal), c("C", journal);
    TessunListenerProxy proxy;
    proxy.AddListener(&a);
    proxy.AddListener(&b);
    proxy.AddListener(&b);
    proxy.AddListener(&c);
    proxy.OnVersionCheckFinished(true, false);
    EXPECT_EQ(journal, "An- Bn- Cn- ");
    // B stays registered through the first of the two calls below and removes itself inside it. C
    // must still hear that call, and B must be missing from the next.
    b.action = [&] { proxy.RemoveListener(&b); };
    journal.clear();
    // The cast gives the state a known number to look for in the journal. The test needs no
    // particular state, just the same value at each listener.
    proxy.OnConnectionStateChanged(static_cast<Tessun::EConnectionState>(1));
    proxy.OnVersionCheckStarted();
    // B has an entry for the state change but none for the version check, while A and C have both.
    EXPECT_EQ(journal, "A1 B1 C1 As Cs ");
}

TEST(ListenerProxyTest, AccountResultsReachEveryListenerOnceAndSurviveSelfRemoval)
{
    std::string journal;
    CAccountResults a(journal), b(journal);
    OstrelAccountManagerListenerProxy proxy;
    proxy.AddListener(&a);
    // Had the second addition been kept, the first journal would hold three entries instead of
    // two.
    proxy.AddListener(&a);
    proxy.AddListener(&b);
    a.action = [&] { proxy.RemoveListener(&a); };
    proxy.OnIsOstrelBasicsEnabledSuccess(true);
    // One entry is from a, which removes itself right after writing it, and one from b, which is
    // still reached.
    EXPECT_EQ(journal, "OnIsOstrelBasicsEnabledSuccess:1 OnIsOstrelBasicsEnabledSuccess:1 ");
    journal.clear();
    proxy.OnRequestSelectableAvatarsFailure();
    proxy.OnIsOstrelBasicsEnabledFailure();
    // A single entry for each call, as only b is left.
    EXPECT_EQ(journal, "OnRequestSelectableAvatarsFailure OnIsOstrelBasicsEnabledFailure ");
}

// Exists for its address. The getters return fixed empty values because the listeners in the test
// never read the account.
class CAccount : public Morvane::IOstrelAccount
{
public:
    Morvane::CCoreUserId GetCoreUserId() const override { return Morvane::CCoreUserId(); }
    const char* GetUserName() const override { return ""; }
    const char* GetUserEmail() const override { return ""; }
    const char* GetUserPassword() const override { return ""; }
    const char* GetSelectableAvatarUrl() const override { return ""; }
    const char* GetTemporalEmail() const override { return ""; }
    const char* GetTemporalPassword() const override { return ""; }
    bool HasTemporalCredentials() const override { return false; }
    bool IsConnected() const override { return false; }
    int GetAccountType() const override { return 0; }
};

// Notes the objects it was handed, to show that references and pointers pass on as they came.
class CObjects : public Morvane::IOstrelAccountChangeListener,
                 public Tessun::IStarLevelManagerListener,
                 public Tessun::IStarLevelUserProgressionManagerListener
{
public:
    // Notes two pointers and one number for each call, the old account being null when there is
    // none.
    void OnOstrelAccountChanged(const Morvane::IOstrelAccount& account, const Morvane::IOstrelAccount* old,
                                Morvane::EOstrelAccountChangeAction action) override
    {
        seen.push_back(&account);
        seen.push_back(old);
        values.push_back(action);
    }
    void OnLevelUnlocked(const Tessun::CStarLevel& level) override { seen.push_back(&level); }
    void OnUsersBeaten(int levelId, const CVector<Morvane::CCoreUserId>& users) override
    {
        values.push_back(levelId);
        seen.push_back(&users);
    }
    void OnStarLevelSynchronizationEvent(ESynchronizationEvent event) override { values.push_back(event); }
    void OnUsersPassed(const CVector<Tessun::CUserProgression>& users) override { seen.push_back(&users); }
    void OnGetUserProgression(const Tessun::CUserProgression& local,
                              const CVector<Tessun::CUserProgression>& friends) override
    {
        seen.push_back(&local);
        seen.push_back(&friends);
    }
    // This report has no argument, so -1 marks its place among the values.
    void OnGetUserProgressionError() override { values.push_back(-1); }
    // Untyped pointers let objects of different types share one ordered list. They are compared,
    // not followed.
    std::vector<const void*> seen;
    std::vector<int> values;
};

TEST(ListenerProxyTest, AccountAndStarLevelReportsPassTheirObjectsOnUnchanged)
{
    CObjects x, y;
    OstrelAccountChangeListenerProxy changes;
    StarLevelManagerListenerProxy levels;
    StarLevelUserProgressionManagerListenerProxy progression;
    // x is offered twice to each proxy. If it were kept twice, its lists would be twice as long as
    // the expected ones and the comparison would fail for x alone.
    for (CObjects* o : {&x, &y, &x})
    {
        // One object serves three unrelated interfaces, and each AddListener converts the pointer
        // to its own base.
        changes.AddListener(o);
        levels.AddListener(o);
        progression.AddListener(o);
    }
    CAccount account;
    Tessun::CStarLevel level;
    CVector<Morvane::CCoreUserId> users;
    Tessun::CUserProgression local;
    CVector<Tessun::CUserProgression> friends;
    changes.OnOstrelAccountChanged(
        account, nullptr,
        Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_CoreUserIdChanged);
    levels.OnLevelUnlocked(level);
    levels.OnUsersBeaten(7, users);
    levels.OnStarLevelSynchronizationEvent(Tessun::IStarLevelManagerListener::ESynchronizationEvent_Failed);
    progression.OnUsersPassed(friends);
    progression.OnGetUserProgression(local, friends);
    progression.OnGetUserProgressionError();
    // Follows the order of the calls: the account and its null predecessor, the level, the users
    // beaten, the list given to OnUsersPassed, then the local progression with that same list
    // again.
    const std::vector<const void*> seen{&account, nullptr, &level, &users, &friends, &local, &friends};
    // 1 is the account action, 7 the level id, 2 the failed synchronization event and -1 the
    // progression error.
    const std::vector<int> values{1, 7, 2, -1};
    for (const CObjects* o : {&x, &y})
    {
        EXPECT_EQ(o->seen, seen);
        EXPECT_EQ(o->values, values);
    }
}
} // namespace

namespace
{
// Notes every purchase, balance and offline transaction it hears, with the addresses it was given.
class CStoreReports : public Morvane::IPurchaseListener,
                      public Morvane::IVirtualCurrencyManagerListener,
                      public Morvane::IVirtualCurrencyOfflineTransactionHandler
{
public:
    // Keeps just the address, so the result must outlive the check that compares it.
    void OnPurchaseComplete(const SPurchaseResult& result) override { purchase = &result; }
    void OnRefreshBalanceSuccess(int hard, int soft) override { journal += "balance " + std::to_string(hard) + "/" + std::to_string(soft) + " "; }
    void OnRefreshBalanceFailed() override { journal += "failed "; }
    void OnPayoutSoftCurrencyComplete() override { journal += "payout "; }
    // The details go straight into a std::string and so must not be null. The transaction type is
    // left out of the note.
    void AddSoftCurrencyOfflineDelta(int delta, const char* details, Morvane::TransactionType, int subType) override
    {
        journal += "soft " + std::to_string(delta) + " " + details + " " + std::to_string(subType) + " ";
    }
    // Of the two texts only the second, the transaction reference, is noted, so the "gold" passed
    // by the test doesn't appear in the journal.
    void AddHardCurrencyOfflineSpend(int amount, const char*, const char* txnRef, Morvane::TransactionType,
                                     Morvane::TransactionSubType subType) override
    {
        journal += "hard " + std::to_string(amount) + " " + txnRef + " " + std::to_string(subType) + " ";
    }
    // Null until a purchase is heard, so a proxy that forwards nothing fails the address check.
    const SPurchaseResult* purchase = nullptr;
    std::string journal;
};
} // namespace

TEST(ListenerProxyTest, StoreReportsReachEveryListenerWithTheirArgumentsUnchanged)
{
    CStoreReports a, b;
    PurchaseListenerProxy purchases;
    VirtualCurrencyManagerListenerProxy balances;
    VirtualCurrencyOfflineTransactionHandlerProxy offline;
    for (CStoreReports* listener : {&a, &b})
    {
        purchases.AddListener(listener);
        balances.AddListener(listener);
        offline.AddListener(listener);
    }
    const Morvane::IPurchaseListener::SPurchaseResult result{};
    purchases.OnPurchaseComplete(result);
    balances.OnRefreshBalanceSuccess(12, 3400);
    balances.OnRefreshBalanceFailed();
    balances.OnPayoutSoftCurrencyComplete();
    // A negative delta shows that the sign is kept on the way through.
    offline.AddSoftCurrencyOfflineDelta(-5, "booster", Morvane::TransactionType{}, 7);
    // 1 shifted by 40 is 1099511627776, which doesn't fit into 32 bits. A proxy that narrowed the
    // sub type on the way would deliver 0.
    offline.AddHardCurrencyOfflineSpend(9, "gold", "ref-1", Morvane::TransactionType{}, 1LL << 40);
    for (const CStoreReports* listener : {&a, &b})
    {
        EXPECT_EQ(listener->purchase, &result); // passed on by reference
        EXPECT_EQ(listener->journal, "balance 12/3400 failed payout soft -5 booster 7 hard 9 ref-1 1099511627776 ");
    }
    ProductListRefreshListenerProxy lists;
    int refreshed = 0;
    struct CList : Morvane::IProductListRefreshListener
    {
        // Both listeners add to the same counter through this reference, so the total covers all
        // calls made by the proxy.
        int& count;
        explicit CList(int& c) : count(c) {}
        // Successes count 1 and failures 100, so the two kinds can be read off a single total.
        void OnProductListRefreshComplete(bool success) override { count += success ? 1 : 100; }
    } one(refreshed), two(refreshed);
    lists.AddListener(&one);
    lists.AddListener(&two);
    lists.AddListener(&one);
    lists.OnProductListRefreshComplete(true);
    lists.RemoveListener(&one);
    lists.OnProductListRefreshComplete(false);
    // The success reaches both listeners once, 1 + 1 = 2, and the failure reaches just the one
    // left, giving 102. Keeping the repeated registration would have made it 3 after the success.
    EXPECT_EQ(refreshed, 102);
}

TEST(ListenerProxyTest, UnlockedBoostersReachEveryListenerByReference)
{
    struct CBoosters : Tessun::IBoosterManagerListener
    {
        // Storing the address shows that the proxy passes on the caller's booster and not a copy
        // made for each listener.
        void OnBoosterUnlocked(const Tessun::AppBoosterDto& booster) override { heard.push_back(&booster); }
        std::vector<const Tessun::AppBoosterDto*> heard;
    } a, b;
    BoosterManagerListenerProxy proxy;
    proxy.AddListener(&a);
    proxy.AddListener(&b);
    const Tessun::AppBoosterDto booster{};
    proxy.OnBoosterUnlocked(booster);
    // a leaves between two dispatches, so it ends with one entry and b with two, each pointing to
    // the same booster.
    proxy.RemoveListener(&a);
    proxy.OnBoosterUnlocked(booster);
    EXPECT_EQ(a.heard, (std::vector<const Tessun::AppBoosterDto*>{&booster}));
    EXPECT_EQ(b.heard, (std::vector<const Tessun::AppBoosterDto*>{&booster, &booster}));
}

// This proxy keeps two lists, filled through AddListener and AddFlowListener. A listener of one
// kind must hear nothing meant for the other.
TEST(ListenerProxyTest, TheCollaborationProxyKeepsManagerAndFlowListenersApart)
{
    struct CManager : Tessun::ICollaborationManagerListener
    {
        void OnCollaborationUnlocked(const Tessun::CCollaborationContainer&) override { journal += "unlocked "; }
        void OnCollaborationSynchronizationEvent(ESynchronizationEvent) override { journal += "sync "; }
        std::string journal;
    } manager;
    struct CFlow : Tessun::ICollaborationServiceListener
    {
        void OnCollaborationFlowStarted() override { journal += "started "; }
        void OnCollaborationFlowFinished(const SResult&, Social::EErrorCode) override { journal += "finished "; }
        std::string journal;
    } first, second;
    CollaborationManagerListenerProxy proxy;
    proxy.AddListener(&manager);
    proxy.AddFlowListener(&first);
    proxy.AddFlowListener(&second);
    proxy.OnCollaborationFlowStarted();
    // Both arguments are temporaries that live until the end of this statement. That is enough, as
    // the listeners note a word and keep no address.
    proxy.OnCollaborationFlowFinished(Tessun::ICollaborationServiceListener::SResult{}, Social::EErrorCode{});
    proxy.OnCollaborationSynchronizationEvent(Tessun::ICollaborationManagerListener::ESynchronizationEvent_Done);
    // The manager listener heard the synchronization but neither flow call, and the two flow
    // listeners below didn't hear the synchronization.
    EXPECT_EQ(manager.journal, "sync ");
    EXPECT_EQ(first.journal, "started finished ");
    EXPECT_EQ(second.journal, "started finished ");
}

TEST(ListenerProxyTest, LifeFlowsAndReceivedMessagesReachEveryListener)
{
    // Implements both interfaces and writes to one journal, so the entry order also covers calls
    // that come through different proxies.
    struct CHears : Tessun::ILifeServiceListener, Morvane::IMessageManagerListener
    {
        void OnLifeServiceFlowStarted() override { journal += "life "; }
        void OnLifeServiceFlowFinished(const SResult&, Social::EErrorCode) override { journal += "done "; }
        void OnMessagesReceived(const CVector<Morvane::CAppMessage>& messages) override
        {
            journal += "messages " + std::to_string(messages.GetSize()) + " ";
        }
        std::string journal;
    } a, b;
    LifeManagerListenerProxy lives;
    MessageManagerListenerProxy messages;
    for (CHears* listener : {&a, &b})
    {
        lives.AddListener(listener);
        messages.AddListener(listener);
    }
    lives.OnLifeServiceFlowStarted();
    lives.OnLifeServiceFlowFinished(Tessun::ILifeServiceListener::SResult{}, Social::EErrorCode{});
    // An empty list of messages is still passed on, and the count of 0 in the journal shows it.
    messages.OnMessagesReceived(CVector<Morvane::CAppMessage>());
    EXPECT_EQ(a.journal, "life done messages 0 ");
    EXPECT_EQ(b.journal, a.journal);
}
