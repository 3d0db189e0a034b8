/*
 * Runs the existing-e-mail flow from its push with a user's details, through typing a password and
 * merging accounts, to signing in and refreshing the user. The first test walks a table in which
 * the merge, the sign-in or the refresh ends differently, and checks banner, screen, field and
 * listeners after each outcome. The second checks when a press or a submit must send nothing. Both
 * play the later answers by hand through the listed connection and user managers, so a step is
 * answered once the flow has registered for it.
 */
#include "SignInFixture.h"

using Button = Ostrel::CComponentButton;
using Ostrel::TextKeys::ostrel_error_incorrect_password;
using Ostrel::TextKeys::ostrel_lost_connection;
using Ostrel::TextKeys::ostrel_unknown_error_occured;

// The existing-e-mail flow over the real account manager: the password of the account the address
// belongs to merges the device's account into it and signs in.
class ExistingEmailFlowTest : public SignInFlowTest
{
public:
    // The cast behind this gives null when the slot holds a recorded flow, so these tests need the
    // real flow in the existing-e-mail slot.
    Ostrel::CExistingEmailFlow* Existing() { return Flow<Ostrel::CExistingEmailFlow>(Ostrel::EFlow_ExistingEmail); }
    void Push()
    {
        // A local is enough here, because pushed data is meant to be read during the flow's OnPush
        // and not after Push returns.
        Ostrel::CComponentUserInfo::SUserInfo info;
        info.userName.Set("Finch");
        info.email.Set("finch@example.org");
        info.avatarUrl.Set("http://a/9.png");
        mStack.Push(Ostrel::EFlow_ExistingEmail, &info);
    }
    Ostrel::CComponentTextField* PasswordField() { return Field("ExistingEmail", "PasswordInput"); }
    // Converts to the listener base, so that the pointer can be compared with the entries of the
    // connection manager's listener list.
    Morvane::IVelkConnectionManager::IVelkConnectionListener* AsConnection() { return Existing(); }
};

TEST_F(ExistingEmailFlowTest, TheRightPasswordMergesSignsInAndRefreshesToTheDoneScreen)
{
    // Each row is one run. For example "connect refused" lets the merge pass, answers the sign-in
    // with 2, expects no refresh, and wants the incorrect-password banner with the typed text
    // kept. "wrong password" shows the same banner but comes from the merge itself, and there the
    // field is emptied.
    const struct
    {
        std::string name;
        std::string merge;  // the merge's answer, or "drop"
        int connect;        // -1 when no sign-in starts
        int refresh;        // 0 refreshed, 1 failed, -1 none
        CStringId banner;
        bool done;          // "LoginAllDone" shows
        bool emptied;
    } cases[] = {
        {"refreshed", "", 0, 0, CStringId(), true, false},
        {"refresh failed", "", 0, 1, ostrel_unknown_error_occured, true, false},
        {"connect refused", "", 2, -1, ostrel_error_incorrect_password, false, false},
        {"connect failed", "", 3, -1, ostrel_lost_connection, false, false},
        {"connect kind 1", "", 1, -1, ostrel_unknown_error_occured, false, false},
        {"wrong password", "{\"status\":\"ERR_WRONG_EMAIL_OR_PASSWORD\"}", -1, -1, ostrel_error_incorrect_password, false, true},
        {"session", "{\"status\":\"ERR_INVALID_SESSION\"}", -1, -1, ostrel_lost_connection, false, false},
        {"mismatch", "{\"status\":\"CORE_USER_MISMATCH\"}", -1, -1, ostrel_unknown_error_occured, false, false},
        {"other", "{\"status\":\"SURPRISE\"}", -1, -1, ostrel_unknown_error_occured, false, false},
        {"dropped", "drop", -1, -1, ostrel_lost_connection, false, false},
        {"timed out", "slow", -1, -1, ostrel_lost_connection, false, false},
    };
    // Keeps the successful answer, because the loop overwrites the entry with error answers and
    // later rows need the original back.
    const std::string merged = mService.results["mergeAccounts"];
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Faults planned for one row would otherwise still apply to the next, so they go before a
        // new one is planned.
        mBackend.ClearFaultPlans();
        mService.results["mergeAccounts"] = c.merge.empty() || c.merge == "drop" || c.merge == "slow" ? merged : c.merge;
        // These two rows keep the good answer in place and disturb the call itself, so the banner
        // comes from the transport and not from a status.
        if (c.merge == "drop" || c.merge == "slow")
            Fault("AppOstrelApi.mergeAccounts", c.merge);
        mTracking.tracker.StartFunnel(Morvane::OstrelViewsFunnelType_Initial);
        Push();
        EXPECT_TRUE(Shown("ExistingEmail"));
        EXPECT_EQ(FlowFixture::PrintedText(Menu("ExistingEmail")->GetRoot(), "UserInfoUserName"), "Finch");
        EXPECT_FALSE(ObjectShown("ExistingEmail", "ButtonSignIn"));
        TypeInto(PasswordField(), "pw-right-1");
        EXPECT_TRUE(ObjectShown("ExistingEmail", "ButtonSignIn"));
        EXPECT_FALSE(ObjectShown("ExistingEmail", "ButtonForgotPassword"));
        Key(EHostTextKey::Return);
        EXPECT_TRUE(mPending.active);
        EXPECT_FALSE(PasswordField()->IsEnabled());
        EXPECT_FALSE(TopBarEnabled("ExistingEmail"));
        // Two ways out: a failed merge ends the pending request, while a successful one leaves it
        // active and registers the flow as a connection listener.
        ASSERT_TRUE(PumpUntil([&] { return !mPending.active || OstrelTest::Count(mListed.list, AsConnection()) == 1; }));
        // Rows with -1 stopped at the merge. In the others the merged account, 77, is already
        // active before the connection has answered, and the request still carries the pushed name
        // and avatar.
        if (c.connect >= 0)
        {
            ASSERT_TRUE(mPending.active) << "the sign-in holds the request";
            EXPECT_STREQ(mPending.userName.GetText(), "Finch");
            EXPECT_STREQ(mPending.avatarUrl.GetText(), "http://a/9.png");
            EXPECT_EQ(mManager->GetActiveOstrelAccount().GetCoreUserId(), 77);
            mListed.Done(c.connect);
        }
        // The argument tells whether the refresh failed, so 0 passes false and 1 passes true. A
        // failed refresh still reaches the done screen, with a banner on top.
        if (c.refresh >= 0)
            mUsersListed.Refreshed(c.refresh == 1);
        EXPECT_FALSE(mPending.active);
        // Whatever the outcome, the flow must have left both listener lists and dropped the
        // password, or a later answer would reach a flow that has finished.
        EXPECT_EQ(OstrelTest::Count(mListed.list, AsConnection()), 0);
        EXPECT_EQ(OstrelTest::Count(mUsersListed.list, static_cast<Morvane::ISocialUserManagerListener*>(Existing())), 0);
        EXPECT_EQ(Existing()->GetPassword(), nullptr);
        EXPECT_EQ(Banner(), c.banner);
        EXPECT_EQ(Shown("LoginAllDone"), c.done);
        // After a failure the user stays on the screen and can try again: field, top bar and
        // button are usable once more.
        if (!c.done)
        {
            EXPECT_TRUE(PasswordField()->IsEnabled());
            EXPECT_TRUE(TopBarEnabled("ExistingEmail"));
            EXPECT_EQ(ButtonOf("ExistingEmail", "ButtonSignIn")->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
            EXPECT_STREQ(PasswordField()->GetText(), c.emptied ? "" : "pw-right-1");
            // An emptied field hides sign-in again and brings back the forgot-password button.
            EXPECT_EQ(ObjectShown("ExistingEmail", "ButtonForgotPassword"), c.emptied);
        }
        // This is the first row, so the checkpoint found in the growing list of funnel calls
        // cannot come from an earlier run.
        if (c.name == "refreshed")
        {
            EXPECT_NE(std::find_if(mTracking.funnel.calls.begin(), mTracking.funnel.calls.end(),
                                   [](const std::string& s) { return s.find("checkpoint 170") != std::string::npos; }),
                      mTracking.funnel.calls.end());
        }
        // A successful merge leaves account 77 active. Emptying the stack and making account 40
        // active again gives the next row the same start.
        mStack.Reset();
        mManager->SetActiveOstrelAccount(*mManager->GetOstrelAccountForCoreUserId(40),
                                         Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
    }
}

TEST_F(ExistingEmailFlowTest, PressesAndSubmitsWhileARequestIsPendingOrOfflineSendNothing)
{
    Push();
    TypeInto(PasswordField(), "pw-right-1");
    // Counted after the push and the typing, so that whatever those sent is not held against the
    // presses below.
    const size_t calls = mBackend.Calls().size();
    // Another flow's request is in flight: neither the button nor the keyboard starts a merge.
    mPending.Start(nullptr, nullptr, "other@example.org", nullptr);
    Existing()->OnButtonPress(Ostrel::ButtonIds::ButtonSignIn);
    Key(EHostTextKey::Return);
    Existing()->OnButtonPress(Ostrel::ButtonIds::ButtonForgotPassword);
    // Ends the other request, so that what holds back the next submit is the missing network and
    // not the pending state.
    mPending.Clear();
    // Offline: only the banner.
    Network::CReachability::ApplyFlags(kUnreachable);
    TypeInto(PasswordField(), "");
    Key(EHostTextKey::Return);
    EXPECT_EQ(Banner(), ostrel_lost_connection);
    Network::CReachability::ApplyFlags(kReachable);
    // The network is back but the connection state is 0, a separate reason for the press to send
    // nothing.
    mListed.State(Morvane::IVelkConnectionManager::IVelkConnectionListener::EVelkConnectionState(0));
    Existing()->OnButtonPress(Ostrel::ButtonIds::ButtonSignIn);
    // Gives anything that was queued the chance to go out before the calls are compared. Without
    // this a request still waiting would go unnoticed.
    Frames(2);
    mSender->SendAll(false);
    EXPECT_EQ(mBackend.Calls().size(), calls);
    EXPECT_FALSE(mPending.active);
    EXPECT_TRUE(PasswordField()->IsEnabled());

    // A merge in flight ignores a second press and a second submit.
    mListed.State(Morvane::IVelkConnectionManager::IVelkConnectionListener::EVelkConnectionState(2));
    Existing()->OnButtonPress(Ostrel::ButtonIds::ButtonSignIn);
    ASSERT_TRUE(mPending.active);
    Existing()->OnButtonPress(Ostrel::ButtonIds::ButtonSignIn);
    // Calls the handler directly, since the field is disabled while the request is pending and the
    // guard in the flow itself is what matters here.
    Existing()->OnTextFieldSubmit(CStringId("PasswordInput"), "pw-right-1", true);
    // A second merge would have registered the flow again, giving 2 here, or sent a second call,
    // which the last check counts.
    EXPECT_EQ(OstrelTest::Count(mAdapter->mergeAccountsListeners, static_cast<Ostrel::IOstrelMergeAccountsListener*>(Existing())), 1);
    ASSERT_TRUE(PumpUntil([&] { return OstrelTest::Count(mListed.list, AsConnection()) == 1; }));
    EXPECT_EQ(mBackend.Calls("AppOstrelApi.mergeAccounts").size(), 1u);
}
