/*
 * Walks the login, existing-email and account-settings flows by typing into their fields, and
 * compares each screen reached with a stored picture. Backend answers are scripted by method name
 * before the key press that sends the request, and the connection result and user refresh are
 * played by hand.
 */
#include "SignInFixture.h"

// The screens of signing in and of the account settings as a player sees them, compared with
// their reference pictures.
class SignInScreens : public SignInFlowTest
{
public:
    void ToPasswordStep()
    {
        mStack.Push(Ostrel::EFlow_Login, nullptr);
        auto* email = Field("LoginPromptEmail", "EmailInput");
        if (!email->IsInEditingState())
            email->StartEditing(mStack.Top(), true);
        // The field may still hold the address typed in an earlier pass, so it is emptied before
        // typing.
        email->SetText("");
        Type("finch@example.org");
        Key(EHostTextKey::Return);
        Settle();
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Shown("LoginPromptPassword"));
    }
};

TEST_F(SignInScreens, TheEmailStepThePasswordStepWithItsBannerAndTheDoneScreenMatchTheReferences)
{
    mStack.Push(Ostrel::EFlow_Login, nullptr);
    TypeInto(Field("LoginPromptEmail", "EmailInput"), "finch@example.org");
    Field("LoginPromptEmail", "EmailInput")->StopEditing(mStack.Top(), true, false);
    DrawAndCompare("login_email");
    mStack.Reset();

    mService.results["validateEmailAndPassword"] = "{\"status\":\"ERR_WRONG_EMAIL_OR_PASSWORD\"}";
    ToPasswordStep();
    TypeInto(Field("LoginPromptPassword", "PasswordInput"), "pw-wrong-1");
    Key(EHostTextKey::Return);
    Settle();
    DrawAndCompare("login_password_refused");

    mService.results["validateEmailAndPassword"] = "{\"status\":\"OK\",\"username\":\"Finch\",\"coreUserId\":77}";
    TypeInto(Field("LoginPromptPassword", "PasswordInput"), "pw-right-1");
    Key(EHostTextKey::Return);
    // Done reaches only the listeners in the list at that moment, so the test waits until the
    // login flow has joined. Count compares plain addresses, hence the cast to the listener base,
    // whose address can differ from the flow's own.
    ASSERT_TRUE(PumpUntil([&] { return OstrelTest::Count(mListed.list, static_cast<Morvane::IVelkConnectionManager::IVelkConnectionListener*>(
                                                                           Flow<Ostrel::CLoginFlow>(Ostrel::EFlow_Login))) == 1; }));
    mListed.Done(0);
    mUsersListed.Refreshed(false);
    ASSERT_TRUE(Shown("LoginAllDone"));
    DrawAndCompare("login_all_done");
}

TEST_F(SignInScreens, TheExistingEmailThePromptAndTheSettingsMatchTheReferences)
{
    Ostrel::CComponentUserInfo::SUserInfo info;
    info.userName.Set("Finch");
    info.email.Set("finch@example.org");
    info.avatarUrl.Set("http://a/9.png");
    mStack.Push(Ostrel::EFlow_ExistingEmail, &info);
    TypeInto(Field("ExistingEmail", "PasswordInput"), "pw-right-1");
    Field("ExistingEmail", "PasswordInput")->StopEditing(mStack.Top(), true, false);
    DrawAndCompare("existing_email");
    mStack.Reset();

    // The answer names core user 40, the id the fixture's SetUp gives as the current one, not
    // Finch's 77.
    mService.results["validateEmailAndPassword"] = "{\"status\":\"OK\",\"username\":\"Wren\",\"coreUserId\":40}";
    mStack.Push(Ostrel::EFlow_EditAccountSettings, nullptr);
    // Editing ends for the picture; TypeInto starts it again below because it checks the state
    // first.
    Field("PasswordPrompt", "PasswordInput")->StopEditing(mStack.Top(), true, false);
    DrawAndCompare("password_prompt");
    TypeInto(Field("PasswordPrompt", "PasswordInput"), "pw-current-1");
    Key(EHostTextKey::Return);
    Settle();
    ASSERT_TRUE(Shown("EditAccount"));
    DrawAndCompare("edit_account");
}
