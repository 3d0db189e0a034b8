/*
 * Drives the account settings screens as a user would, by typing, pressing Return and using the
 * top bar, and checks state, fields, buttons and banners at each stage. ToOverview() passes the
 * password prompt, after which a test edits the address or the password. Backend answers are set
 * up first, through scripted results or faults, and Settle() then lets the pending request finish.
 * Checks placed before Settle() see the waiting screen, those after it the outcome. The stack is
 * reset between cases so that each one starts with the prompt again.
 */
#include "SignInFixture.h"

using Button = Ostrel::CComponentButton;
using Settings = Ostrel::CEditAccountSettingsFlow;
using namespace Ostrel::TextKeys;

// The account settings over the real account manager: the current password first, then the e-mail
// and the password saved one at a time, each answer from the fake backend.
class EditAccountSettingsFlowTest : public SignInFlowTest
{
public:
    // This name hides the base class's template, hence the qualified call. The flow can still be
    // asked for its state after it has left the stack, which the check for EState_Popped uses.
    Settings* Flow() { return SignInFlowTest::Flow<Settings>(Ostrel::EFlow_EditAccountSettings); }
    Ostrel::CComponentTextField* Prompt() { return Field("PasswordPrompt", "PasswordInput"); }
    Ostrel::CComponentTextField* Email() { return Field("EditAccount", "EmailInput"); }
    Ostrel::CComponentTextField* Password() { return Field("EditAccount", "PasswordInput"); }
    Button* SaveEmail() { return ButtonOf("EditAccount", "ButtonSaveEmail"); }
    Button* SavePassword() { return ButtonOf("EditAccount", "ButtonSavePassword"); }
    // The field gets the keyboard (when it has not) and the text instead of its own.
    void Retype(Ostrel::CComponentTextField* field, const char* text)
    {
        if (!field->IsInEditingState())
            field->StartEditing(mStack.Top(), true);
        // Cleared first because Type() enters text through the keyboard, and the old text would
        // otherwise stay in the field.
        field->SetText("");
        Type(text);
    }
    // Through the prompt with the right password to the overview.
    void ToOverview()
    {
        // Expects a stack without this flow on it, so callers that loop reset the stack first.
        mStack.Push(Ostrel::EFlow_EditAccountSettings, nullptr);
        ASSERT_EQ(Flow()->GetState(), Settings::EState_PasswordPrompt);
        Retype(Prompt(), "pw-current-1");
        Key(EHostTextKey::Return);
        Settle();
        ASSERT_EQ(Flow()->GetState(), Settings::EState_Overview);
    }
    // Found by its id and not as the active account, so it stays the same one while a test makes
    // account 77 active.
    const Morvane::IOstrelAccount& Account() { return *mManager->GetOstrelAccountForCoreUserId(40); }
};

TEST_F(EditAccountSettingsFlowTest, ThePromptAsksTheBackendAndARefusalEmptiesTheFieldUnderItsBanner)
{
    const struct
    {
        std::string answer;  // the validation's answer, or "drop"
        CStringId banner;
    } cases[] = {
        {"{\"status\":\"ERR_WRONG_EMAIL_OR_PASSWORD\"}", ostrel_error_incorrect_password},
        {"drop", ostrel_lost_connection},
        {"{\"status\":\"HUH\"}", ostrel_unknown_error_occured},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // A fault planned for one case would otherwise still apply in the next.
        mBackend.ClearFaultPlans();
        if (c.answer == "drop")
            Fault("AppOstrelApi.validateEmailAndPassword", "drop");
        else
            mService.results["validateEmailAndPassword"] = c.answer;
        mStack.Push(Ostrel::EFlow_EditAccountSettings, nullptr);
        EXPECT_TRUE(Shown("PasswordPrompt"));
        EXPECT_TRUE(Prompt()->IsInEditingState()) << "portrait takes the keyboard";
        Retype(Prompt(), "pw-wrong-1");
        EXPECT_TRUE(ObjectShown("PasswordPrompt", "ButtonSignIn"));
        Key(EHostTextKey::Return);
        // The request is out but not answered yet: the pending state is on and the field is
        // locked, so the password cannot change under it.
        EXPECT_TRUE(mPending.active);
        EXPECT_FALSE(Prompt()->IsEnabled());
        Settle();
        EXPECT_EQ(Flow()->GetState(), Settings::EState_PasswordPrompt);
        // A refusal leaves the flow in the prompt, ready for another try: field empty, unlocked,
        // top bar usable.
        EXPECT_STREQ(Prompt()->GetText(), "");
        EXPECT_EQ(Banner(), c.banner) << "emptying the field keeps the banner";
        EXPECT_TRUE(Prompt()->IsEnabled());
        EXPECT_TRUE(TopBarEnabled("PasswordPrompt"));
        // The sign-in button shows only while there is text; it was there after typing and goes
        // when the field is emptied.
        EXPECT_FALSE(ObjectShown("PasswordPrompt", "ButtonSignIn"));
        mStack.Reset();
    }
    mBackend.ClearFaultPlans();
    mService.results["validateEmailAndPassword"] = "{\"status\":\"OK\",\"username\":\"Wren\",\"coreUserId\":40}";
    ToOverview();
    EXPECT_TRUE(Shown("EditAccount"));
    // The address is shown; the stored password never is.
    EXPECT_STREQ(Email()->GetText(), "wren@example.org");
    EXPECT_STREQ(Password()->GetText(), "");
    const auto validations = mBackend.Calls("AppOstrelApi.validateEmailAndPassword");
    ASSERT_FALSE(validations.empty());
    // The user typed nothing but a password, so the address in the request was added by the flow
    // from the account.
    EXPECT_NE(validations.back().paramsJson.find("wren@example.org"), std::string::npos);
}

TEST_F(EditAccountSettingsFlowTest, ASavedChangeShowsItsCheckThenTheOverviewAfterASecondAndTheMessageAfterMore)
{
    ToOverview();
    // The same address in other letters is no change; another one is.
    Retype(Email(), "WREN@Example.org");
    EXPECT_EQ(Flow()->GetState(), Settings::EState_ChangeEmail);
    EXPECT_EQ(SaveEmail()->GetSaveButtonState(), Button::ESaveButtonState_Disabled);
    // While one value is being changed the other one's content is hidden, which keeps the saves
    // apart.
    EXPECT_FALSE(ObjectShown("EditAccount", "ChangePasswordContent"));
    Retype(Email(), "wren2@example.org");
    EXPECT_EQ(SaveEmail()->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
    Key(EHostTextKey::Return);
    EXPECT_EQ(Flow()->GetState(), Settings::EState_SavingEmail);
    EXPECT_FALSE(TopBarEnabled("EditAccount"));
    EXPECT_EQ(SaveEmail()->GetSaveButtonState(), Button::ESaveButtonState_Saving);
    Settle();
    EXPECT_EQ(Flow()->GetState(), Settings::EState_EmailSaved);
    EXPECT_EQ(SaveEmail()->GetSaveButtonState(), Button::ESaveButtonState_Saved);
    EXPECT_STREQ(Account().GetUserEmail(), "wren2@example.org");
    // The check still shows after 28 frames and is gone after 31, so the expected moment is fenced
    // in from both sides.
    Frames(28);
    EXPECT_EQ(Flow()->GetState(), Settings::EState_EmailSaved);
    Frames(3);
    EXPECT_EQ(Flow()->GetState(), Settings::EState_Overview);
    EXPECT_TRUE(ObjectShown("EditAccount", "ChangePasswordContent"));
    EXPECT_FALSE(ObjectShown("EditAccount", "SuccessMessage"));
    // The message does not come together with the overview; it needs these further frames.
    Frames(19);
    EXPECT_TRUE(ObjectShown("EditAccount", "SuccessMessage"));

    // Any new password differs from the empty field; the backend stores it.
    Retype(Password(), "secret-new-9");
    EXPECT_EQ(Flow()->GetState(), Settings::EState_ChangePassword);
    // Starting the next edit takes the message of the last one away.
    EXPECT_FALSE(ObjectShown("EditAccount", "SuccessMessage"));
    EXPECT_EQ(SavePassword()->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
    Key(EHostTextKey::Return);
    Settle();
    EXPECT_EQ(Flow()->GetState(), Settings::EState_PasswordSaved);
    EXPECT_STREQ(Account().GetUserPassword(), "secret-new-9");
    // Back from the check goes to the overview at once; back from there leaves the flow.
    Flow()->OnTopBarBack();
    EXPECT_EQ(Flow()->GetState(), Settings::EState_Overview);
    EXPECT_STREQ(Password()->GetText(), "") << "the stored password is not shown";
    Flow()->OnTopBarBack();
    EXPECT_EQ(Flow()->GetState(), Settings::EState_Popped);
    EXPECT_EQ(mStack.GetSize(), 0);
}

// Each case ends in the same edit it began with. Only the banner depends on the reason, and "slow"
// gives the same one as "drop", so an answer that takes too long counts as a lost connection.
TEST_F(EditAccountSettingsFlowTest, ARefusedSaveKeepsTheTextUnderItsBannerAndCancelFadesTheErrorIn)
{
    const struct
    {
        std::string method;
        std::string answer;  // or "drop", "slow"
        CStringId banner;
    } cases[] = {
        {"setEmail", "{\"status\":\"ERR_EMAIL_USED\"}", ostrel_email_in_use},
        {"setEmail", "{\"status\":\"ERR_EMAIL_MALFORMED\"}", ostrel_email_malformed},
        {"setEmail", "{\"status\":\"NO\"}", ostrel_unknown_error_occured},
        {"setEmail", "drop", ostrel_lost_connection},
        {"setPassword", "{\"status\":\"ERR_PASSWORD_MALFORMED\"}", ostrel_password_malformed},
        {"setPassword", "{\"status\":\"NO\"}", ostrel_unknown_error_occured},
        {"setPassword", "slow", ostrel_lost_connection},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.method + " " + c.answer);
        const bool email = c.method == "setEmail";
        mBackend.ClearFaultPlans();
        // Without this the answer scripted for the previous case would stay in place for a dropped
        // or slow one.
        mService.results.erase(c.method);
        if (c.answer == "drop" || c.answer == "slow")
            Fault("AppOstrelApi." + c.method, c.answer);
        else
            mService.results[c.method] = c.answer;
        ToOverview();
        auto* field = email ? Email() : Password();
        Button* save = email ? SaveEmail() : SavePassword();
        const char* typed = email ? "kit@example.org" : "secret-new-9";
        Retype(field, typed);
        Key(EHostTextKey::Return);
        Settle();
        // A refusal leads back to the edit and not to the overview, so the user can correct the
        // text.
        EXPECT_EQ(Flow()->GetState(), email ? Settings::EState_ChangeEmail : Settings::EState_ChangePassword);
        EXPECT_EQ(Banner(), c.banner);
        EXPECT_STREQ(field->GetText(), typed);
        EXPECT_TRUE(field->IsEnabled());
        EXPECT_TRUE(TopBarEnabled("EditAccount"));
        EXPECT_STREQ(Account().GetUserEmail(), "wren@example.org") << "nothing changes before the backend accepts";
        // The e-mail keeps its value from before the edit, so the same text may go again; the refused
        // password becomes the value to differ from, exactly.
        EXPECT_EQ(save->GetSaveButtonState(), email ? Button::ESaveButtonState_Enabled : Button::ESaveButtonState_Disabled);
        if (!email)
        {
            // Passwords are compared by exact letters, so capitals alone make a new value; for the
            // address the same change counted as none.
            Retype(field, "SECRET-NEW-9");
            EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        }
        Flow()->OnTopBarCancel();
        EXPECT_EQ(Flow()->GetState(), Settings::EState_Overview);
        // Cancel restores what the overview shows: the stored address, or an empty field for the
        // password.
        EXPECT_STREQ(field->GetText(), email ? "wren@example.org" : "");
        // The error is still hidden after 17 frames and shown after 19, which pins down its delay.
        Frames(17);
        EXPECT_FALSE(ObjectShown("EditAccount", "ErrorMessage"));
        Frames(2);
        EXPECT_TRUE(ObjectShown("EditAccount", "ErrorMessage"));
        mStack.Reset();
    }
}

TEST_F(EditAccountSettingsFlowTest, CloseSwitchesAndAMissingAccountNeverLeaveTheScreenWaiting)
{
    // Close during a change puts the old value back before the screens close.
    ToOverview();
    Retype(Email(), "kit@example.org");
    Flow()->OnTopBarClose();
    // The field is read after the close, so the old value has to be put back before the flow goes.
    EXPECT_STREQ(Email()->GetText(), "wren@example.org");
    EXPECT_EQ(mStack.GetSize(), 0);

    // An account switch fanned out as a success is not the answer to this flow's save.
    const Morvane::IOstrelAccount* other = mManager->AddOstrelAccount("Finch", "finch@example.org", "pw-f", 77, nullptr);
    ASSERT_NE(other, nullptr);
    ToOverview();
    Retype(Email(), "wren3@example.org");
    Key(EHostTextKey::Return);
    ASSERT_EQ(Flow()->GetState(), Settings::EState_SavingEmail);
    // The switch is made while the save is under way. The flow must stay in its saving state until
    // the backend's own answer arrives.
    mManager->SetActiveOstrelAccount(*other, Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
    EXPECT_EQ(Flow()->GetState(), Settings::EState_SavingEmail);
    EXPECT_TRUE(mPending.active);
    Settle();
    EXPECT_EQ(Flow()->GetState(), Settings::EState_EmailSaved);
    // The flow must have left the list once its save is done. The cast picks the listener base
    // class, so that the addresses compared are of the same type.
    EXPECT_EQ(OstrelTest::Count(mAdapter->userEmailListeners, static_cast<Ostrel::IOstrelUserEmailListener*>(Flow())), 0);
    mStack.Reset();
    // Account 40 has to be active again before the next part opens the settings.
    mManager->SetActiveOstrelAccount(Account(), Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);

    // Without an account of the signed-in user a save gives the field back with a banner.
    ToOverview();
    // Changed only after the prompt has been passed, so that it is the save which meets an id
    // without an account.
    mCoreUserId.id = 999;
    Retype(Password(), "secret-new-9");
    const size_t calls = mBackend.Calls().size();
    Key(EHostTextKey::Return);
    // Pushes out anything the save may have queued, so an unchanged number of calls means that no
    // request was made.
    mSender->SendAll(false);
    EXPECT_EQ(mBackend.Calls().size(), calls);
    // There is no Settle() here: the screen has to be usable again at once, since no answer will
    // come to free it.
    EXPECT_FALSE(mPending.active);
    EXPECT_TRUE(Password()->IsEnabled());
    EXPECT_EQ(Banner(), ostrel_unknown_error_occured);
    EXPECT_TRUE(TopBarEnabled("EditAccount"));
}
