/*
 * Plays the two-step sign-in through typed text, the Return key and button presses, then compares
 * the step, the banner, the buttons and the listener lists with what the backend's answers lead
 * to. The fixture class pushes the login flow and carries it to the e-mail or the password step;
 * the tests choose the answers beforehand, as entries in the service's results or as a fault on a
 * call. A complete sign-in passes through validation, merge, connection report and user data
 * refresh, in that order. One pending request spans validation to connection report, so the tests
 * ask at several points whether it is held or free.
 */
#include "SignInFixture.h"

#include "core/CSceneObjectAnimations.h"

using Button = Ostrel::CComponentButton;
using Ostrel::TextKeys::ostrel_error_incorrect_email;
using Ostrel::TextKeys::ostrel_error_incorrect_password;
using Ostrel::TextKeys::ostrel_lost_connection;
using Ostrel::TextKeys::ostrel_unknown_error_occured;

// The sign-in flow over the real account manager: the e-mail step asks the backend whose the
// address is, the password step validates the password, merges the device's account and signs in.
class LoginFlowTest : public SignInFlowTest
{
public:
    Ostrel::CLoginFlow* Login() { return Flow<Ostrel::CLoginFlow>(Ostrel::EFlow_Login); }
    // Pushes the flow and sends the address from the keyboard; the answer has come when it returns.
    void CheckEmail(const char* email)
    {
        // With null data the flow opens on the e-mail step; pushing it with filled-in data would
        // open it on the password step.
        mStack.Push(Ostrel::EFlow_Login, nullptr);
        auto* field = Field("LoginPromptEmail", "EmailInput");
        // In portrait the step opens with its field already being edited. Ending that and clearing
        // the text first means the address sent is exactly the one passed in.
        field->StopEditing(mStack.Top(), true, false);
        field->SetText("");
        TypeInto(field, email);
        Key(EHostTextKey::Return);
        Settle();
    }
    // From the e-mail step to the password step, then the password from the keyboard.
    void SendPassword(const char* password)
    {
        // Relies on the service's present checkAccountStatus entry leading on to the password
        // step; a test that changes that entry cannot use this helper unchanged.
        CheckEmail("finch@example.org");
        // A fatal assertion returns from this helper only: the password is then not typed, but the
        // calling test runs on.
        ASSERT_EQ(Login()->GetStep(), Ostrel::CLoginFlow::EStep_Password);
        TypeInto(Field("LoginPromptPassword", "PasswordInput"), password);
        // There is no Settle here, unlike in CheckEmail, so a caller can look at the flow while
        // the request is still out and then pump to the point it needs.
        Key(EHostTextKey::Return);
    }
    // Nothing left waiting: the request is free, no listener twice, the step takes input again.
    void ExpectSettled()
    {
        EXPECT_FALSE(mPending.active);
        EXPECT_FALSE(Login()->IsBusy());
        EXPECT_TRUE(TopBarEnabled("LoginPromptPassword"));
        EXPECT_TRUE(Field("LoginPromptPassword", "PasswordInput")->IsEnabled());
        EXPECT_EQ(ButtonOf("LoginPromptPassword", "ButtonLogin")->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        // The cast picks the listener base of the flow. The flow is also a user manager listener,
        // so its base addresses can differ and the list has to be searched for the matching one.
        EXPECT_EQ(OstrelTest::Count(mListed.list, static_cast<Morvane::IVelkConnectionManager::IVelkConnectionListener*>(Login())), 0);
        EXPECT_EQ(Login()->GetPassword(), nullptr) << "the flow keeps no copy of the password";
    }
};

TEST_F(LoginFlowTest, TheEmailStepLeadsOnForAUsedAddressAndShowsTheBannerOtherwise)
{
    // Banner and step are separate columns because an empty banner has two meanings here: the step
    // went on, or the status was unknown and the flow stayed without a message.
    const struct
    {
        std::string status;  // the backend's status, or "drop"
        CStringId banner;    // none when the step goes on
        bool passwordStep;
    } cases[] = {
        {"EMAIL_UNUSED", ostrel_error_incorrect_email, false},
        {"ERR_EMAIL_MALFORMED", ostrel_error_incorrect_email, false},
        {"ERR_EMAIL_RESERVED", ostrel_error_incorrect_email, false},
        {"EMAIL_USED", CStringId(), true},
        {"MERGE_NOT_POSSIBLE", CStringId(), true},
        {"SOMETHING_NEW", CStringId(), false},
        {"ERR_INVALID_SESSION", ostrel_unknown_error_occured, false},
        {"drop", ostrel_lost_connection, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        // A fault planned by an earlier row would otherwise hit this one as well. The stored
        // result needs no reset, since each row that is not a drop overwrites it.
        mBackend.ClearFaultPlans();
        if (c.status == "drop")
            Fault("AppOstrelApi.checkAccountStatus", "drop");
        else
            mService.results["checkAccountStatus"] = Status(c.status);
        CheckEmail("finch@example.org");
        // These hold for every row, the unknown status included: whatever the answer, the request
        // is released and the step can be left or edited again.
        EXPECT_FALSE(mPending.active);
        EXPECT_TRUE(TopBarEnabled("LoginPromptEmail"));
        EXPECT_TRUE(Field("LoginPromptEmail", "EmailInput")->IsEnabled());
        EXPECT_EQ(Banner(), c.banner);
        EXPECT_EQ(Login()->GetStep(), c.passwordStep ? Ostrel::CLoginFlow::EStep_Password : Ostrel::CLoginFlow::EStep_Email);
        EXPECT_EQ(Shown("LoginPromptPassword"), c.passwordStep);
        auto* email = Field("LoginPromptEmail", "EmailInput");
        EXPECT_STREQ(email->GetText(), "finch@example.org") << "the typed address stays";
        if (c.passwordStep)
        {
            // The test typed only the address, so the name shows that the password step was filled
            // with the account's data and not just with the input.
            EXPECT_EQ(FlowFixture::PrintedText(Menu("LoginPromptPassword")->GetRoot(), "UserInfoUserName"), "Finch");
            EXPECT_EQ(FlowFixture::PrintedText(Menu("LoginPromptPassword")->GetRoot(), "UserInfoEmail"), "finch@example.org");
            EXPECT_TRUE(Field("LoginPromptPassword", "PasswordInput")->IsInEditingState()) << "portrait takes the keyboard";
        }
        else if (c.status == "SOMETHING_NEW")
        {
            // An unknown result leaves the step without a message.
            EXPECT_EQ(ButtonOf("LoginPromptEmail", "ButtonContinue")->GetSaveButtonState(), Button::ESaveButtonState_Saving);
        }
        else
        {
            EXPECT_EQ(ButtonOf("LoginPromptEmail", "ButtonContinue")->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
            // The next keystroke hides the banner.
            TypeInto(email, "x");
            EXPECT_EQ(Banner(), CStringId());
        }
        // Takes the flow off the stack, so the next row's push begins on a new e-mail step with no
        // banner left from this one.
        mStack.Reset();
    }
}

TEST_F(LoginFlowTest, EveryAnswerOfThePasswordStepEndsSignedInOrBackOnTheStepWithItsBanner)
{
    // Each row says how far the path gets and where it ends. In "refresh failed" both answers stay
    // at their defaults, connect 0 lets the connection succeed, and refresh 1 reports a failure:
    // the unknown-error banner appears and the field still holds "pw-right-1".
    const struct
    {
        std::string name;
        // Empty means the default accepting answer. A dropped validation shows the unknown-error
        // banner, while a dropped merge shows the lost-connection one.
        std::string validate;  // the validation's answer, or "drop"
        std::string merge;     // the merge's answer, "drop", or "" when none is sent
        // Kind 0 goes on to the user data; 1, 2 and 3 end on the unknown-error, incorrect-password
        // and lost-connection banners.
        int connect;           // the connection result kind, -1 when no sign-in starts
        int refresh;           // 0 refreshed, 1 failed, -1 none
        CStringId banner;
        // Only a failed validation empties the field. The merge can refuse with the same status
        // and the same banner, yet the text stays.
        bool emptied;          // the field lost its text
    } cases[] = {
        {"wrong password", "{\"status\":\"ERR_WRONG_EMAIL_OR_PASSWORD\"}", "", -1, -1, ostrel_error_incorrect_password, true},
        {"validation other", "{\"status\":\"NOPE\"}", "", -1, -1, ostrel_unknown_error_occured, true},
        {"validation dropped", "drop", "", -1, -1, ostrel_unknown_error_occured, true},
        {"validation timed out", "slow", "", -1, -1, ostrel_unknown_error_occured, true},
        {"merge session", "", "{\"status\":\"ERR_INVALID_SESSION\"}", -1, -1, ostrel_lost_connection, false},
        {"merge wrong", "", "{\"status\":\"ERR_WRONG_EMAIL_OR_PASSWORD\"}", -1, -1, ostrel_error_incorrect_password, false},
        {"merge dropped", "", "drop", -1, -1, ostrel_lost_connection, false},
        {"merge other", "", "{\"status\":\"WHATEVER\"}", -1, -1, ostrel_unknown_error_occured, false},
        {"connected", "", "", 0, 0, CStringId(), false},
        {"connect kind 1", "", "", 1, -1, ostrel_unknown_error_occured, false},
        {"connect refused", "", "", 2, -1, ostrel_error_incorrect_password, false},
        {"connect failed", "", "", 3, -1, ostrel_lost_connection, false},
        {"refresh failed", "", "", 0, 1, ostrel_unknown_error_occured, false},
        // Last: the address then belongs to another account of the device.
        {"mismatch signs in", "", "{\"status\":\"CORE_USER_MISMATCH\",\"coreUserId\":77}", 0, 0, CStringId(), false},
    };
    // Copies, not references: the loop overwrites both entries and needs the accepting answers
    // again on every pass.
    const std::string ok = mService.results["validateEmailAndPassword"];
    const std::string merged = mService.results["mergeAccounts"];
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Faults and both answers go back to their defaults first, because a row changes only the
        // part it is about.
        mBackend.ClearFaultPlans();
        mService.results["validateEmailAndPassword"] = ok;
        mService.results["mergeAccounts"] = merged;
        if (c.validate == "drop" || c.validate == "slow")
            Fault("AppOstrelApi.validateEmailAndPassword", c.validate);
        else if (!c.validate.empty())
            mService.results["validateEmailAndPassword"] = c.validate;
        if (c.merge == "drop")
            Fault("AppOstrelApi.mergeAccounts", "drop");
        else if (!c.merge.empty())
            mService.results["mergeAccounts"] = c.merge;

        SendPassword("pw-right-1");
        // Nothing has been pumped since Return, so this is the state during the request: it is
        // held with the password in it, the top bar is locked and the button shows its saving
        // state.
        EXPECT_TRUE(mPending.active);
        EXPECT_STREQ(mPending.password.GetText(), "pw-right-1");
        EXPECT_FALSE(TopBarEnabled("LoginPromptPassword"));
        EXPECT_EQ(ButtonOf("LoginPromptPassword", "ButtonLogin")->GetSaveButtonState(), Button::ESaveButtonState_Saving);
        // The answers come; a sign-in holds the request until the connection reports.
        ASSERT_TRUE(PumpUntil([&] {
            // Two endings are possible. A refusal frees the request; an accepted merge registers
            // the flow with the connection manager and keeps the request held. Waiting for just
            // one of them would fail the rows that take the other.
            return !mPending.active || OstrelTest::Count(mListed.list, static_cast<Morvane::IVelkConnectionManager::IVelkConnectionListener*>(Login())) == 1;
        }));
        if (c.connect >= 0)
        {
            ASSERT_TRUE(mPending.active);
            EXPECT_STREQ(mPending.userName.GetText(), "Finch");
            EXPECT_STREQ(mPending.email.GetText(), "finch@example.org");
            // The account has already changed when the connection has yet to report; in the
            // mismatch row the merge's own coreUserId of 77 leads to the same account.
            EXPECT_EQ(mManager->GetActiveOstrelAccount().GetCoreUserId(), 77);
            EXPECT_EQ(mListed.reconnects, 1);
            // Any result kind frees the request, success as well as failure. What differs is
            // whether the flow then waits for user data or shows a banner.
            mListed.Done(c.connect);
            EXPECT_FALSE(mPending.active);
        }
        if (c.refresh >= 0)
        {
            // Only after a successful connection does the flow listen for the user data, and it
            // leaves the list once the refresh has reported, whether that went well or not.
            EXPECT_EQ(OstrelTest::Count(mUsersListed.list, static_cast<Morvane::ISocialUserManagerListener*>(Login())), 1);
            EXPECT_TRUE(Login()->IsBusy()) << "waits for the user data";
            // The argument is the failure flag: refresh 1 passes true, refresh 0 passes false.
            mUsersListed.Refreshed(c.refresh == 1);
            EXPECT_EQ(OstrelTest::Count(mUsersListed.list, static_cast<Morvane::ISocialUserManagerListener*>(Login())), 0);
        }
        EXPECT_EQ(Banner(), c.banner);
        // In this table an empty banner always means signed in; each row that stops earlier names
        // one.
        if (c.banner == CStringId())
        {
            EXPECT_TRUE(Shown("LoginAllDone"));
            EXPECT_FALSE(mPending.active);
            EXPECT_FALSE(Login()->IsBusy());
        }
        else
        {
            EXPECT_EQ(Login()->GetStep(), Ostrel::CLoginFlow::EStep_Password);
            EXPECT_TRUE(Shown("LoginPromptPassword"));
            ExpectSettled();
            EXPECT_STREQ(Field("LoginPromptPassword", "PasswordInput")->GetText(), c.emptied ? "" : "pw-right-1");
            EXPECT_EQ(FlowFixture::PrintedText(Menu("LoginPromptPassword")->GetRoot(), "UserInfoUserName"), "Finch")
                << "the account stays shown";
        }
        // The flow goes first, then the account, so the switch back happens with no login flow on
        // the stack.
        mStack.Reset();
        // Back to the device's own account for the next case.
        mManager->SetActiveOstrelAccount(*mManager->GetOstrelAccountForCoreUserId(40),
                                         Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
        // Cleared after the account switch, so the check for exactly one reconnect counts this
        // sign-in alone.
        mListed.reconnects = 0;
    }
}

TEST_F(LoginFlowTest, AWrongPasswordEmptiesTheFieldAndAfterARefusalTheFirstKeystrokeKeepsTheBanner)
{
    // The validation refuses: the field is emptied and the forgot-password button comes back.
    mService.results["validateEmailAndPassword"] = "{\"status\":\"ERR_WRONG_EMAIL_OR_PASSWORD\"}";
    // Both refusals are played on the same flow without a reset, which keeps the field pointer
    // taken below usable for the whole test.
    SendPassword("pw-wrong-1");
    Settle();
    auto* field = Field("LoginPromptPassword", "PasswordInput");
    EXPECT_STREQ(field->GetText(), "");
    EXPECT_EQ(Banner(), ostrel_error_incorrect_password);
    // The two buttons trade places with the text: an empty field offers the forgotten password,
    // and typing brings the login button back, as checked further down.
    EXPECT_FALSE(ObjectShown("LoginPromptPassword", "ButtonLogin"));
    EXPECT_TRUE(ObjectShown("LoginPromptPassword", "ButtonForgotPassword"));

    // The merge refuses: the field keeps its text and the keyboard; one keystroke keeps the banner.
    mService.results["validateEmailAndPassword"] = "{\"status\":\"OK\",\"username\":\"Finch\",\"coreUserId\":77}";
    mService.results["mergeAccounts"] = "{\"status\":\"ERR_WRONG_EMAIL_OR_PASSWORD\"}";
    TypeInto(field, "pw-wrong-2");
    EXPECT_TRUE(ObjectShown("LoginPromptPassword", "ButtonLogin"));
    Key(EHostTextKey::Return);
    Settle();
    EXPECT_EQ(Banner(), ostrel_error_incorrect_password);
    EXPECT_TRUE(field->IsInEditingState());
    // The typed letters are added to the kept text: "pw-wrong-2" becomes "pw-wrong-2x" with the
    // banner still up, then "pw-wrong-2xy" with it gone.
    TypeInto(field, "x");
    EXPECT_EQ(Banner(), ostrel_error_incorrect_password);
    TypeInto(field, "y");
    EXPECT_EQ(Banner(), CStringId());
    EXPECT_STREQ(field->GetText(), "pw-wrong-2xy");
}

TEST_F(LoginFlowTest, APressWithoutConnectionOrBesideAnotherRequestOnlyShowsItsBanner)
{
    CheckEmail("finch@example.org");
    TypeInto(Field("LoginPromptPassword", "PasswordInput"), "pw-right-1");
    // Taken after the e-mail step, so its status check is already counted and any later difference
    // comes from the presses.
    const size_t calls = mBackend.Calls().size();
    Network::CReachability::ApplyFlags(kUnreachable);
    Login()->OnButtonPress(Ostrel::ButtonIds::ButtonLogin);
    EXPECT_EQ(Banner(), ostrel_lost_connection);
    // Reachability is set through a static call and not on the flow. It has to be back before the
    // next press, which is meant to meet a busy request and not a missing connection.
    Network::CReachability::ApplyFlags(kReachable);
    // Occupies the shared request from outside the flow, so the press finds it taken. The test has
    // to clear it itself afterwards.
    mPending.Start(nullptr, nullptr, "other@example.org", nullptr);
    Login()->OnButtonPress(Ostrel::ButtonIds::ButtonLogin);
    EXPECT_EQ(Banner(), ostrel_unknown_error_occured);
    // Neither the back key nor a second continue start anything either.
    Login()->OnButtonPress(Ostrel::ButtonIds::ButtonContinue);
    mPending.Clear();
    // Gives a call that was only queued the chance to go out before the calls are counted.
    Frames(2);
    EXPECT_EQ(mBackend.Calls().size(), calls);
    EXPECT_FALSE(Login()->IsBusy());
}

TEST_F(LoginFlowTest, APrefilledFlowStartsAtThePasswordAndBackLeavesItWithTheInitialFunnel)
{
    Ostrel::SLoginPushData data;
    data.userName = "Finch";
    data.email = "finch@example.org";
    data.avatarUrl = "http://a/9.png";
    // Puts a flow below the login flow, so that back has somewhere to return to: the stack goes
    // from two entries to one.
    mStack.Push(Ostrel::EFlow_StrongAccount, nullptr);
    mStack.Push(Ostrel::EFlow_Login, &data);
    EXPECT_EQ(Login()->GetStep(), Ostrel::CLoginFlow::EStep_Password);
    EXPECT_TRUE(Shown("LoginPromptPassword"));
    EXPECT_EQ(FlowFixture::PrintedText(Menu("LoginPromptPassword")->GetRoot(), "UserInfoEmail"), "finch@example.org");
    // Drops what opening the flows recorded, so the last entry read below was caused by the back
    // press.
    mTracking.funnel.calls.clear();
    Login()->OnTopBarBack();
    EXPECT_EQ(mStack.GetSize(), 1);
    ASSERT_FALSE(mTracking.funnel.calls.empty());
    // Searching backwards from position 0 can match only at the very start, so this compares a
    // prefix and leaves the rest of the entry open.
    EXPECT_EQ(mTracking.funnel.calls.back().rfind("funnel 1 checkpoint 10", 0), 0u) << mTracking.funnel.calls.back();

    // Without data, back on the password step returns to the e-mail step.
    CheckEmail("finch@example.org");
    Login()->OnTopBarBack();
    EXPECT_EQ(Login()->GetStep(), Ostrel::CLoginFlow::EStep_Email);
    EXPECT_TRUE(Shown("LoginPromptEmail"));
    // The step changed inside the flow and nothing was popped: the flow below and the login flow
    // are both still there.
    EXPECT_EQ(mStack.GetSize(), 2);
}

TEST_F(LoginFlowTest, TheFieldTakesTheKeyboardByItselfInPortraitOnly)
{
    for (bool portrait : {true, false})
    {
        SCOPED_TRACE(portrait);
        // Swapping width and height makes the view landscape. It is set before the push because
        // the step decides about the keyboard as it opens.
        mSystems.viewSize = portrait ? Math::CVector2i(kWidth, kHeight) : Math::CVector2i(kHeight, kWidth);
        CheckEmail("finch@example.org");
        EXPECT_EQ(Field("LoginPromptPassword", "PasswordInput")->IsInEditingState(), portrait);
        mStack.Reset();
        // The e-mail step needs a push of its own, since CheckEmail starts and stops editing in
        // that field itself and would hide what the step did.
        mStack.Push(Ostrel::EFlow_Login, nullptr);
        EXPECT_EQ(Field("LoginPromptEmail", "EmailInput")->IsInEditingState(), portrait);
        mStack.Reset();
    }
}
