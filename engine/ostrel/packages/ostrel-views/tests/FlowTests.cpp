/*
 * Pushes account flows onto the fixture's flow stack, feeds them connection changes, button
 * presses and backend answers by hand, then checks what stays on the stack, which menu is current,
 * what text is printed and which tracking calls were recorded. Account, connection and
 * reachability state live in the fixture, so a test sets them before the push or press that
 * depends on them, and a loop over several cases puts them back between passes. The last two tests
 * build the menu, password and top-bar helpers directly instead of reaching them through a flow.
 */
#include "FlowFixture.h"

// The empty subclasses only give each group its own suite name. State and helpers come from
// FlowTest, and gtest builds a fresh fixture for each test, so nothing carries over between tests,
// only between passes of a loop.
class InitialFlow : public FlowTest
{
};
class AllDoneFlow : public FlowTest
{
};
class StrongAccountFlow : public FlowTest
{
};
class MailCallFlow : public FlowTest
{
};

TEST_F(InitialFlow, RoutesByAccountTypeAndLeavesOnlyTheChosenFlows)
{
    using Type = Morvane::EOstrelAccountType;
    // No expected stack has an entry for the initial flow itself, since it hands over to the flows
    // it picks and goes. An incomplete account ends with "join" alone and is the only row that
    // records a funnel checkpoint.
    const struct
    {
        Type type;
        bool refusedPassword;
        Events stack;
        Events funnel;
    } cases[] = {
        {Morvane::EOstrelAccountType_Incomplete, false, {"join"}, {"funnel 1 checkpoint 10 from 2"}},
        {Morvane::EOstrelAccountType_Weak, false, {"weak"}, {}},
        {Morvane::EOstrelAccountType_Full, false, {"strong"}, {}},
        // A strong account whose password the backend refused signs in again over its home screen.
        {Morvane::EOstrelAccountType_Full, true, {"strong", "login"}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + (c.refusedPassword ? " refused" : ""));
        mAccount.type = c.type;
        mTracking.funnel.calls.clear();
        // In the refused row WrongPassword is followed by ConnectedOstrel below, so the refusal
        // has to be remembered past the successful connection for "login" to land above "strong".
        // The other rows just report the connection twice.
        mAdapter->OnConnectionStateChange(c.refusedPassword ? Morvane::IVelkConnectionManager::IVelkConnectionListener::WrongPassword
                                                            : Morvane::IVelkConnectionManager::IVelkConnectionListener::ConnectedOstrel);
        mAdapter->OnConnectionStateChange(Morvane::IVelkConnectionManager::IVelkConnectionListener::ConnectedOstrel);
        mStack.Push(Ostrel::EFlow_Initial, nullptr);
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(mTracking.funnel.calls, c.funnel);
        // Emptied for the next row, because the comparison above is with the whole stack.
        mStack.Reset();
        mAdapter->AuthenitcationDone();
    }
    // The sign-in flow hears who signs in again, copied while it is pushed.
    EXPECT_NE(std::find(mLog.begin(), mLog.end(), "login push Wren wren@example.org http://a/1.png"), mLog.end());
}

TEST_F(AllDoneFlow, ShowsTheAddressItIsGivenAndLeavesTheScreensOnAnyButton)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    mStack.Push(Ostrel::EFlow_AllDone, nullptr);
    Frames(2);
    EXPECT_EQ(mManager->GetCurrentMenu(), Menu("AllDone"));
    // No funnel has been started yet, so the push records no checkpoint. The second push, made
    // after StartFunnel, records exactly one.
    EXPECT_EQ(mTracking.funnel.calls, Events{});
    // Pushed without an address, the avatar bar keeps what it shows.
    EXPECT_EQ(PrintedText(MenuRoot("AllDone"), "EmailAddressTextPortrait"), "");
    mStack.Pop();

    mTracking.tracker.StartFunnel(Morvane::OstrelViewsFunnelType_Initial);
    // Drops whatever starting the funnel recorded, leaving only the checkpoint of the push to
    // compare.
    mTracking.funnel.calls.clear();
    const std::string address = "kit@example.org";
    // The temporary string dies at the end of this statement, so the text read on the next line
    // has to come from a copy taken during the push.
    mStack.Push(Ostrel::EFlow_AllDone, std::string(address).c_str());
    EXPECT_EQ(PrintedText(MenuRoot("AllDone"), "EmailAddressTextPortrait"), address);
    EXPECT_EQ(mTracking.funnel.calls, (Events{"funnel 1 checkpoint 140 from 2"}));
    Frames(20);
    mStack.Top()->OnButtonPress(CStringId("ButtonBackToGame"));
    // The stack is empty at once, while the menu is only expected to be gone after the frames run
    // below.
    EXPECT_EQ(mStack.GetSize(), 0);
    Frames(30);
    EXPECT_EQ(mManager->GetCurrentMenu(), nullptr);
}

TEST_F(StrongAccountFlow, LogsOutOnlyWhenConnectedAndStartsOverWithTheJoinFlowWhateverTheResult)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    using Listener = Morvane::IVelkConnectionManager::IVelkConnectionListener;
    // Fetched once and kept, because logging out empties the stack: Top() could not supply the
    // flow that still has to receive the connection answer.
    auto* strong = Flow<Ostrel::CStrongAccountFlow>(Ostrel::EFlow_StrongAccount);
    CSceneObject* logout = MenuRoot("StrongSettings")->Find(CStringId("ButtonLogout"));
    auto* edit = Menu("StrongSettings")->GetComponent<Ostrel::CComponentButton>(CStringId("ButtonEditProfile"));
    ASSERT_NE(logout, nullptr);
    for (int result = 0; result <= 3; ++result)
    {
        SCOPED_TRACE(result);
        mStack.Push(Ostrel::EFlow_StrongAccount, nullptr);
        Frames(2);
        EXPECT_EQ(Menu("StrongSettings")->GetTopBarSettings().leftButtonMode,
                  Ostrel::STopBarSettings::ETopBarLeftButtonMode_GameLogo);

        // Without the backend or the internet, or with a request pending, only the banner shows.
        mAdapter->OnConnectionStateChange(Listener::Disconnected);
        strong->OnButtonPress(Ostrel::ButtonIds::ButtonLogout);
        EXPECT_EQ(mManager->GetErrorKey(), Ostrel::TextKeys::ostrel_lost_connection);
        mAdapter->OnConnectionStateChange(Listener::ConnectedOstrel);
        // The backend counts as connected again here, so this press covers the missing internet on
        // its own. Reachability is restored before the pending case for the same reason.
        Reachability::ApplyFlags(kUnreachable);
        strong->OnButtonPress(Ostrel::ButtonIds::ButtonLogout);
        Reachability::ApplyFlags(kReachable);
        // Stands for another account request in progress. With the connection good, the refusal
        // now shows the unknown-error banner instead of the lost-connection one. Clear() below has
        // to come before the real logout, or that would be refused as well.
        mPending.Start(nullptr, nullptr, "other@example.org", nullptr);
        strong->OnButtonPress(Ostrel::ButtonIds::ButtonLogout);
        EXPECT_EQ(mManager->GetErrorKey(), Ostrel::TextKeys::ostrel_unknown_error_occured);
        // Nor do the edit buttons lead anywhere meanwhile.
        strong->OnButtonPress(Ostrel::ButtonIds::ButtonEditProfile);
        EXPECT_EQ(Stack(), Events{"strong"});
        mPending.Clear();

        // The press switches to the generated account and empties the stack immediately, but the
        // request stays pending, with the spinner in place of the icon, until OnConnectDone
        // arrives.
        strong->OnButtonPress(Ostrel::ButtonIds::ButtonLogout);
        EXPECT_TRUE(strong->IsLoggingOut());
        EXPECT_TRUE(mPending.active);
        EXPECT_EQ(mAccounts.active, &mGenerated);
        EXPECT_EQ(mStack.GetSize(), 0);
        EXPECT_EQ(mTracking.tracker.GetOpenedFrom(), 5);
        EXPECT_EQ(edit->GetSaveButtonState(), Ostrel::CComponentButton::ESaveButtonState_Disabled);
        EXPECT_TRUE(Shown(logout->Find(CStringId("LinkSpinner"))));
        EXPECT_FALSE(Shown(logout->Find(CStringId("LinkIcon"))));

        Listener::SVelkConnectionResult done;
        // The result runs from 0 to 3 over the passes, and the expectations are the same for each:
        // the join flow opens and the buttons recover.
        done.mResult = result;
        strong->OnConnectDone(done);
        EXPECT_EQ(Stack(), Events{"join"});
        EXPECT_FALSE(mPending.active);
        EXPECT_FALSE(strong->IsLoggingOut());
        EXPECT_EQ(edit->GetSaveButtonState(), Ostrel::CComponentButton::ESaveButtonState_Enabled);
        EXPECT_FALSE(Shown(logout->Find(CStringId("LinkSpinner"))));
        EXPECT_TRUE(Shown(logout->Find(CStringId("LinkIcon"))));
        // A later connection answer is not the flow's.
        strong->OnConnectDone(done);
        EXPECT_EQ(Stack(), Events{"join"});
        mStack.Reset();
        // Logging out left the generated account active, so the full one is put back for the next
        // pass.
        mAccounts.active = &mAccount;
    }
    // Four logouts have run by now. A flow that stayed registered after its answer would raise
    // this count.
    EXPECT_EQ(mConnection.listeners, 1); // the social adapter alone
}

TEST_F(StrongAccountFlow, ShowsTheNewNameAndAvatarWhenTheProfileFlowReturns)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    mStack.Push(Ostrel::EFlow_StrongAccount, nullptr);
    Frames(2);
    mStack.Top()->OnButtonPress(Ostrel::ButtonIds::ButtonEditProfile);
    EXPECT_EQ(Stack(), (Events{"strong", "profile"}));
    // Renamed while the profile flow covers the home screen. No frames are run before the check,
    // so the return to the flow has to refresh the text.
    mAccount.name = "Kestrel";
    mStack.Pop();
    EXPECT_EQ(PrintedText(MenuRoot("StrongSettings"), "UsernameTextPortrait"), "Kestrel");
    EXPECT_EQ(mManager->GetCurrentMenu(), Menu("StrongSettings"));
}

TEST_F(MailCallFlow, PrintsTheExactAddressAndGoesBackOnAnyButton)
{
    // Gives the mail-call flow something to return to; its "login resurface" entry shows that the
    // return reached it.
    mStack.Push(Ostrel::EFlow_Login, nullptr);
    // Capitals, an apostrophe and a plus sign would reveal changes of case or escaping on the way
    // to the screen.
    const std::string address = "Kit.O'Hara+reset@example.org";
    mStack.Push(Ostrel::EFlow_MailCall, std::string(address).c_str());
    EXPECT_EQ(PrintedText(MenuRoot("MailCall"), "Email"), address);
    EXPECT_EQ(mManager->GetCurrentMenu(), Menu("MailCall"));
    mLog.clear();
    mStack.Top()->OnButtonPress(CStringId("ButtonContinue"));
    EXPECT_EQ(Stack(), Events{"login"});
    EXPECT_EQ(mLog, Events{"login resurface"});
    mStack.Push(Ostrel::EFlow_MailCall, address.c_str());
    mStack.Top()->OnTopBarBack();
    EXPECT_EQ(Stack(), Events{"login"});
}

TEST_F(StrongAccountFlow, TheHomeScreenOfACompleteAccountMatchesTheReference)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    mUsers.user.mName = "Wren";
    mStack.Push(Ostrel::EFlow_StrongAccount, nullptr);
    auto* bar = Menu("StrongSettings")->GetComponent<Ostrel::CComponentAvatarBar>(CStringId("AvatarBarContainer"));
    ASSERT_NE(bar, nullptr);
    // Set after the push, so these fixed texts replace what the flow put in the bar and the
    // picture does not depend on it.
    bar->SetUsename("Wren");
    bar->SetEmail("wren@example.org");
    DrawAndCompare("strong_account");
}

TEST_F(AllDoneFlow, TheAllDoneScreenMatchesTheReference)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    auto* bar = Menu("AllDone")->GetComponent<Ostrel::CComponentAvatarBar>(CStringId("AvatarBarContainer"));
    ASSERT_NE(bar, nullptr);
    // The name can be set before the push here, as the push only supplies the address.
    bar->SetUsename("Wren");
    mStack.Push(Ostrel::EFlow_AllDone, "wren@example.org");
    DrawAndCompare("all_done");
}

class FlowHelperMenus : public FlowTest
{
};

TEST_F(FlowHelperMenus, APasswordResetShowsItsBannerOrTheMailCallScreenAndAlwaysReleasesThePendingRequest)
{
    // Declared before the password helper that receives its pointer, so it is also destroyed after
    // it.
    Ostrel::CFlowMenuHelper menuHelper(CStringId("StrongSettings"));
    menuHelper.Initialize(mManager.get(), &mStack);
    Ostrel::CForgotPasswordHelper helper;
    helper.Initialize(&mSystems, &mStack, &menuHelper, &mPending);
    mStack.Push(Ostrel::EFlow_Login, nullptr);
    using Error = Morvane::IOstrelAccountManagerListener::ESendRetreivePasswordEmailError;
    // The success row comes last because it leaves "mailcall" on the stack, while the failure rows
    // expect "login" alone. Its empty banner is not compared.
    const struct
    {
        int error; // -1 success
        CStringId banner;
    } cases[] = {
        {0, Ostrel::TextKeys::ostrel_email_not_found},
        {1, Ostrel::TextKeys::ostrel_lost_connection},
        {2, Ostrel::TextKeys::ostrel_unknown_error_occured},
        {-1, CStringId()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        mAccounts.calls.clear();
        helper.SendPasswordResetEmail("kit@example.org");
        EXPECT_EQ(mAccounts.calls, Events{"reset kit@example.org"});
        EXPECT_TRUE(mPending.active);
        EXPECT_STREQ(mPending.email.GetText(), "kit@example.org");
        EXPECT_FALSE(menuHelper.GetTopBarSettings().enabled);
        // Any other account request waits for this one.
        helper.SendPasswordResetEmail("other@example.org");
        EXPECT_EQ(mAccounts.calls.size(), 1u);

        // Iterates over a copy, since a listener may unregister while it handles the answer, which
        // would invalidate iteration over the live list.
        const auto listeners = mAccounts.listenerList;
        for (Morvane::IOstrelAccountManagerListener* listener : listeners)
        {
            if (c.error < 0)
                listener->OnRequestSendRetreivePasswordEmailSuccess();
            else
                listener->OnRequestSendRetreivePasswordEmailFailure(static_cast<Error>(c.error));
        }
        // Released on failure too. Otherwise the next row's request would be held back like the
        // second one above, and its call list would be empty.
        EXPECT_FALSE(mPending.active);
        EXPECT_EQ(mPending.email.GetText(), nullptr);
        EXPECT_TRUE(menuHelper.GetTopBarSettings().enabled);
        if (c.error >= 0)
        {
            EXPECT_EQ(mManager->GetErrorKey(), c.banner);
            EXPECT_EQ(Stack(), Events{"login"});
        }
    }
    EXPECT_EQ(Stack(), (Events{"login", "mailcall"}));
    EXPECT_EQ(PrintedText(MenuRoot("MailCall"), "Email"), "kit@example.org");
    // Only the adapter stays a listener of the account manager.
    EXPECT_EQ(mAccounts.listenerList.size(), 1u);
}

TEST_F(FlowHelperMenus, TheEditTitleShowsInLandscapeOnlyAndFollowsARotation)
{
    Ostrel::CFlowHelper flowHelper;
    flowHelper.Initialize(mManager.get(), &mSystems, &mStack);
    Ostrel::CFlowMenuHelper menuHelper(CStringId("MailCall"));
    menuHelper.Initialize(mManager.get(), &mStack);
    // Bound by reference, so the checks below see the changes made through either top-bar helper.
    const Ostrel::STopBarSettings& settings = menuHelper.GetTopBarSettings();
    const CStringId title = Ostrel::TextKeys::ostrel_landscape_enter_email;

    Ostrel::CFlowTopBarHelper plain(&flowHelper, &menuHelper);
    // At 640 by 960 the view is portrait: the title is remembered but the logo stays. At 1024 by
    // 768, RefreshTitle takes no argument and shows the remembered title.
    mSystems.viewSize = Math::CVector2i(640, 960);
    plain.ShowTitle(title);
    EXPECT_TRUE(settings.showLogo);
    mSystems.viewSize = Math::CVector2i(1024, 768);
    plain.RefreshTitle();
    EXPECT_FALSE(settings.showLogo);
    EXPECT_EQ(settings.titleKey, title);
    plain.DismissTitle();
    EXPECT_TRUE(settings.showLogo);

    // The view is still landscape, so ShowTitle takes effect at once. After the turn to portrait,
    // the default title appears where the helper without one showed the logo.
    Ostrel::CFlowTopBarHelper withDefault(&flowHelper, &menuHelper, Ostrel::TextKeys::ostrel_settings);
    withDefault.ShowTitle(title);
    EXPECT_EQ(settings.titleKey, title);
    mSystems.viewSize = Math::CVector2i(640, 960);
    withDefault.RefreshTitle();
    EXPECT_FALSE(settings.showLogo);
    EXPECT_EQ(settings.titleKey, Ostrel::TextKeys::ostrel_settings);
}
