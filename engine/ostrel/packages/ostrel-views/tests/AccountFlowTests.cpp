#include "FlowFixture.h"

#include "Ostrel/AccountFlows.h"
#include "Ostrel/Widgets/TextField.h"

#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectUtil.h"

using Button = Ostrel::CComponentButton;
using Result = Morvane::IOstrelAccountManagerListener::ECheckAccountStatusResult;
using StatusError = Morvane::IOstrelAccountManagerListener::ECheckAccountStatusError;

// The real flows of the way to a complete account, with recorded flows where they lead elsewhere
// (sign-in, existing e-mail, account settings). Typing goes through the shell's event queue to the
// menu shown, as the views hand it on.
class AccountFlowTest : public FlowTest
{
public:
    void SetUp() override
    {
        FlowTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        // The existing-e-mail flow hears the account the address belongs to.
        auto* existing = dynamic_cast<OstrelTest::CRecordedFlow*>(mStack.GetFlows().Get(Ostrel::EFlow_ExistingEmail));
        existing->describe = [](const void* data) {
            const auto* info = static_cast<const Ostrel::CComponentUserInfo::SUserInfo*>(data);
            auto text = [](const CString& s) { return std::string(s.GetText() != nullptr ? s.GetText() : "-"); };
            return text(info->userName) + " " + text(info->email) + " " + text(info->avatarUrl) +
                   (info->mergePossible ? " merge" : " no-merge");
        };
        CVector<Morvane::SOstrelAvatar> avatars;
        for (const char* url : {"http://a/1.png", "http://a/2.png"})
        {
            Morvane::SOstrelAvatar avatar;
            avatar.mId = avatars.GetSize() + 1;
            avatar.mUrl = url;
            avatars.PushBack(avatar);
        }
        mAdapter->RequestSelectableAvatars();
        mAdapter->OnRequestSelectableAvatarsSuccess(avatars);
        mAccounts.stored = &mAccount;
        textTarget = &mToViews;
    }

    std::vector<EFlow> RecordedFlows() const override
    {
        return {Ostrel::EFlow_Login, Ostrel::EFlow_ExistingEmail, Ostrel::EFlow_EditAccountSettings};
    }

    // Hands the keyboard's text to the menu shown, for the flow on top.
    struct SToViews : ITextTarget
    {
        explicit SToViews(AccountFlowTest* test) : test(test) {}
        void OnTextChanged(const char* text, Ostrel::IEventHandler*) override
        {
            test->mManager->OnTextChanged(text, test->mStack.Top());
        }
        void OnTextSubmit(Ostrel::IEventHandler*) override { test->mManager->OnTextSubmit(test->mStack.Top()); }
        AccountFlowTest* test;
    };

    Ostrel::CComponentTextField* Field(const char* menu, const char* name)
    {
        return Menu(menu)->GetComponent<Ostrel::CComponentTextField>(CStringId(name));
    }
    Button* ButtonOf(const char* menu, const char* name)
    {
        return Menu(menu)->GetComponent<Button>(CStringId(name));
    }
    // Puts the field into editing and types the text into it, as the player would.
    void TypeInto(Ostrel::CComponentTextField* field, const char* text)
    {
        field->StartEditing(mStack.Top(), true);
        Type(text);
    }
    // "name ok", "name failed", "avatar ok", "avatar failed <error>": the manager's answer.
    void Answer(const std::string& answer)
    {
        const auto listeners = mAccounts.listenerList;
        for (Morvane::IOstrelAccountManagerListener* listener : listeners)
        {
            if (answer == "name ok")
                listener->OnUpdateUserNameSuccess(mAccount);
            else if (answer == "name failed")
                listener->OnUpdateUserNameFailure(mAccount, "x", Morvane::IOstrelAccountManagerListener::EUpdateUserNameError_Other);
            else if (answer == "avatar ok")
                listener->OnUpdateSelectableAvatarSuccess(mAccount);
            else
                listener->OnUpdateSelectableAvatarFailure(
                    mAccount, "http://a/2.png",
                    static_cast<Morvane::IOstrelAccountManagerListener::EUpdateSelectableAvatarError>(answer.back() - '0'));
        }
    }
    // The account status of the address as the backend tells it; -1 and -2 are the failures 0 and 1.
    void AnswerStatus(int result)
    {
        if (result >= 0)
            mAdapter->OnCheckAccountStatusSuccess(static_cast<Result>(result), "Finch", "http://a/9.png",
                                                  "finch@example.org", 77);
        else
            mAdapter->OnCheckAccountStatusFailure(static_cast<StatusError>(-result - 1));
    }
    bool TopBarEnabled(const char* menu) { return Menu(menu)->GetTopBarSettings().enabled; }

    SToViews mToViews{this};
};

class JoinFlow : public AccountFlowTest
{
};
class WelcomeFlow : public AccountFlowTest
{
};
class WeakAccountFlow : public AccountFlowTest
{
};
class ChoosePasswordFlow : public AccountFlowTest
{
};
class EditProfileFlow : public AccountFlowTest
{
};

TEST_F(JoinFlow, SaveNeedsAValidNameAndAnAvatarAndEverySaveResultLeadsOnOrShowsItsBanner)
{
    mAccount.type = Morvane::EOstrelAccountType_Incomplete;
    auto* join = Flow<Ostrel::CJoinOstrelFlow>(Ostrel::EFlow_Join);
    Button* save = ButtonOf("JoinOstrel", "ButtonSave");
    Button* login = ButtonOf("JoinOstrel", "ButtonLogin");
    auto* name = Field("JoinOstrel", "UsernameInput");
    const struct
    {
        Events answers;
        int result; // 0 welcome, 1 and 2 the banners
    } cases[] = {
        {{"name ok", "avatar ok"}, 0},
        {{"avatar failed 0", "name ok"}, 1},
        {{"name failed", "avatar ok"}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.result);
        mStack.Push(Ostrel::EFlow_Join, nullptr);
        Frames(2);
        EXPECT_STREQ(name->GetText(), "");
        EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Disabled);
        // The avatar the wheel centres counts as chosen (its layout's choice reaches the flow), so
        // a valid name enables Save; a valid name without an avatar keeps it disabled. The flow
        // keeps the avatar of its last visit.
        TypeInto(name, "Kestrel");
        if (c.result == 0)
        {
            EXPECT_STRNE(join->GetAvatarUrl(), "");
            EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        }
        join->OnSelectedAvatarChanged("");
        EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Disabled);
        join->OnSelectedAvatarChanged("http://a/2.png");
        EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Enabled);

        Key(EHostTextKey::Return);
        EXPECT_TRUE(mPending.active);
        EXPECT_STREQ(mPending.userName.GetText(), "Kestrel");
        EXPECT_STREQ(mPending.avatarUrl.GetText(), "http://a/2.png");
        EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Saving);
        EXPECT_FALSE(login->IsEnabled());
        EXPECT_FALSE(name->IsEnabled());
        EXPECT_FALSE(TopBarEnabled("JoinOstrel"));
        // A second press while the save is in flight sends nothing more.
        const auto calls = mAccounts.calls;
        join->OnButtonPress(Ostrel::ButtonIds::ButtonSave);
        EXPECT_EQ(mAccounts.calls, calls);

        for (const std::string& answer : c.answers)
            Answer(answer);
        EXPECT_FALSE(mPending.active);
        EXPECT_EQ(mPending.userName.GetText(), nullptr);
        EXPECT_TRUE(login->IsEnabled());
        EXPECT_TRUE(TopBarEnabled("JoinOstrel"));
        if (c.result == 0)
        {
            EXPECT_EQ(Stack(), (Events{"join", "welcome"}));
            EXPECT_EQ(PrintedText(MenuRoot("Welcome"), "UsernameTextPortrait"), "Kestrel");
        }
        else
        {
            EXPECT_EQ(Stack(), Events{"join"});
            EXPECT_EQ(mManager->GetErrorKey(), c.result == 1 ? Ostrel::TextKeys::ostrel_lost_connection
                                                             : Ostrel::TextKeys::ostrel_server_down);
            // The typed name and the avatar stay; the player may save again at once.
            EXPECT_STREQ(join->GetUserName(), "Kestrel");
            EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        }
        mStack.Reset();
    }
}

TEST_F(JoinFlow, TheLoginButtonLeadsToSignInAndARotationWhileEditingScrollsToTheMarkerAgain)
{
    mAccount.type = Morvane::EOstrelAccountType_Incomplete;
    auto* join = Flow<Ostrel::CJoinOstrelFlow>(Ostrel::EFlow_Join);
    mStack.Push(Ostrel::EFlow_Join, nullptr);
    Frames(20);
    auto* scrollable = Menu("JoinOstrel")->GetComponent<Ostrel::CComponentScrollable>(CStringId("Scrollable"));
    ASSERT_NE(scrollable, nullptr);
    TypeInto(Field("JoinOstrel", "UsernameInput"), "Kit");
    EXPECT_EQ(Menu("JoinOstrel")->GetTopBarSettings().leftButtonMode, Ostrel::STopBarSettings::ETopBarLeftButtonMode_Cancel);
    EXPECT_FALSE(Menu("JoinOstrel")->GetComponent<Ostrel::IMenuComponent>(CStringId("AvatarList"))->IsVisible());
    EXPECT_FLOAT_EQ(join->GetSavedScrollY(), 0.0f);
    Frames(20);
    const float scrolled = scrollable->GetScrollOffset().y;
    EXPECT_LT(scrolled, 0.0f) << "the content scrolls up to ScrollToOnEdit";
    {
        // The field being typed into stays inside the scroll view, in its upper half (above where a
        // keyboard comes up).
        mContainer->GetSceneRoot()->Update(false);
        CSceneObject* menuRoot = Menu("JoinOstrel")->GetRoot();
        const CAABB3D field = CSceneObjectUtil::GetWorldBoundRecursive(menuRoot->Find(CStringId("UsernameInput")));
        const CAABB3D view = CSceneObjectUtil::GetWorldBoundRecursive(menuRoot->Find(CStringId("ScrollArea")));
        EXPECT_GE(field.min.y, view.min.y);
        EXPECT_LE(field.max.y, (view.min.y + view.max.y) / 2.0f);
    }
    // A rotation forgets the offset from before the edit and scrolls to the marker again.
    join->OnScreenSizeChanged(Math::CVector2i(960, 640), Math::CVector2i(960, 640));
    EXPECT_FLOAT_EQ(join->GetSavedScrollY(), scrolled);
    Field("JoinOstrel", "UsernameInput")->StopEditing(join, true, false);
    EXPECT_TRUE(Menu("JoinOstrel")->GetComponent<Ostrel::IMenuComponent>(CStringId("AvatarList"))->IsVisible());

    mTracking.tracker.StartFunnel(Morvane::OstrelViewsFunnelType_Initial);
    const int funnel = mTracking.tracker.GetFunnelId();
    join->OnButtonPress(Ostrel::ButtonIds::ButtonLogin);
    EXPECT_NE(mTracking.tracker.GetFunnelId(), funnel) << "this funnel stopped";
    EXPECT_EQ(Stack(), (Events{"join", "login"}));
    EXPECT_EQ(mTracking.tracker.GetCheckpoint(), Morvane::OstrelViewsFunnelCheckpoint_JoinButton);
}

// The welcome and weak-account flows ask the backend about the address alike; the table gives
// what each answer leads to in both.
TEST_F(WelcomeFlow, EveryAccountStatusAnswerLeadsOnOrShowsItsBannerAndReleasesTheRequest)
{
    const struct
    {
        int answer; // result 0..5, or -1 and -2 for the failures 0 and 1
        Events stack;
        CStringId banner;
    } cases[] = {
        {0, {"welcome", "password"}, CStringId()},
        {1, {"welcome", "existing"}, CStringId()},
        {2, {"welcome", "existing"}, CStringId()},
        {3, {"welcome"}, Ostrel::TextKeys::ostrel_unknown_error_occured},
        {4, {"welcome"}, Ostrel::TextKeys::ostrel_unknown_error_occured},
        {5, {"welcome"}, Ostrel::TextKeys::ostrel_unknown_error_occured},
        {-1, {"welcome"}, Ostrel::TextKeys::ostrel_unknown_error_occured},
        {-2, {"welcome"}, Ostrel::TextKeys::ostrel_lost_connection},
    };
    Button* save = ButtonOf("Welcome", "ButtonSave");
    auto* email = Field("Welcome", "EmailInput");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        mLog.clear();
        mStack.Push(Ostrel::EFlow_Welcome, "Kestrel");
        Frames(2);
        EXPECT_EQ(PrintedText(MenuRoot("Welcome"), "UsernameTextPortrait"), "Kestrel");
        TypeInto(email, "kit@example");
        EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Disabled);
        Type(".org");
        EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        mAccounts.calls.clear();
        Key(EHostTextKey::Return);
        EXPECT_EQ(mAccounts.calls, Events{"check wren@example.org kit@example.org"});
        EXPECT_TRUE(mPending.active);
        EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Saving);
        EXPECT_FALSE(email->IsEnabled());
        EXPECT_FALSE(TopBarEnabled("Welcome"));
        // Skip waits for the answer too.
        Flow<Ostrel::CWelcomeFlow>(Ostrel::EFlow_Welcome)->OnButtonPress(Ostrel::ButtonIds::SkipButton);
        EXPECT_EQ(mStack.GetSize(), 1);

        AnswerStatus(c.answer);
        EXPECT_FALSE(mPending.active);
        EXPECT_TRUE(email->IsEnabled());
        EXPECT_TRUE(TopBarEnabled("Welcome"));
        EXPECT_EQ(Stack(), c.stack);
        if (c.banner != CStringId())
        {
            EXPECT_EQ(mManager->GetErrorKey(), c.banner);
        }
        if (c.answer == 0)
        {
            EXPECT_STREQ(Flow<Ostrel::CChoosePasswordFlow>(Ostrel::EFlow_ChoosePassword)->GetEmail(), "kit@example.org");
        }
        if (c.answer == 1 || c.answer == 2)
        {
            EXPECT_EQ(mLog, Events{std::string("existing push Finch kit@example.org http://a/9.png ") +
                                   (c.answer == 1 ? "merge" : "no-merge")});
        }
        mStack.Reset();
    }
    // Only the adapter listens for account-status answers between checks.
    EXPECT_EQ(mAdapter->checkAccountStatusListeners.GetSize(), 0);
}

TEST_F(WelcomeFlow, PushedWithoutANameTheBarKeepsItsNameAndComingBackEnablesSave)
{
    mStack.Push(Ostrel::EFlow_Welcome, "Kestrel");
    mStack.Reset();
    mStack.Push(Ostrel::EFlow_Welcome, nullptr);
    EXPECT_EQ(PrintedText(MenuRoot("Welcome"), "UsernameTextPortrait"), "Kestrel");
    TypeInto(Field("Welcome", "EmailInput"), "kit@example.org");
    Key(EHostTextKey::Return);
    AnswerStatus(0);
    ASSERT_EQ(Stack(), (Events{"welcome", "password"}));
    Field("Welcome", "EmailInput")->SetText("no address");
    mStack.Pop();
    EXPECT_EQ(ButtonOf("Welcome", "ButtonSave")->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
    EXPECT_EQ(mManager->GetCurrentMenu(), Menu("Welcome"));
}

TEST_F(WeakAccountFlow, TheAddressCheckFollowsTheSameAnswersAndAnswersOfNoCheckOnlyRelease)
{
    mAccount.type = Morvane::EOstrelAccountType_Weak;
    auto* weak = Flow<Ostrel::CWeakAccountFlow>(Ostrel::EFlow_WeakAccount);
    Button* next = ButtonOf("WeakAccount", "ButtonContinue");
    Button* edit = ButtonOf("WeakAccount", "ButtonEditProfile");
    auto* email = Field("WeakAccount", "EmailInput");
    const struct
    {
        int answer;
        Events stack;
        CStringId banner;
    } cases[] = {
        {0, {"weak", "password"}, CStringId()},
        {1, {"weak", "existing"}, CStringId()},
        {2, {"weak", "existing"}, CStringId()},
        {3, {"weak"}, Ostrel::TextKeys::ostrel_unknown_error_occured},
        {4, {"weak"}, Ostrel::TextKeys::ostrel_unknown_error_occured},
        {5, {"weak"}, Ostrel::TextKeys::ostrel_unknown_error_occured},
        {-1, {"weak"}, Ostrel::TextKeys::ostrel_unknown_error_occured},
        {-2, {"weak"}, Ostrel::TextKeys::ostrel_lost_connection},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        mTracking.funnel.calls.clear();
        mStack.Push(Ostrel::EFlow_WeakAccount, nullptr);
        EXPECT_EQ(mTracking.tracker.GetFunnelType(), Morvane::OstrelViewsFunnelType_WeakAccount);
        EXPECT_EQ(mTracking.tracker.GetCheckpoint(), Morvane::OstrelViewsFunnelCheckpoint_WeakAccountShown);
        EXPECT_EQ(next->GetSaveButtonState(), Button::ESaveButtonState_Disabled);
        TypeInto(email, "kit@example.org");
        EXPECT_STREQ(weak->GetEmail(), "kit@example.org");
        EXPECT_EQ(next->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        // An invalid address after a valid one clears it; its submit does nothing.
        Type("@");
        EXPECT_EQ(weak->GetEmail(), nullptr);
        EXPECT_EQ(next->GetSaveButtonState(), Button::ESaveButtonState_Disabled);
        Key(EHostTextKey::Return);
        EXPECT_FALSE(mPending.active);
        Key(EHostTextKey::Backspace);
        Key(EHostTextKey::Return);
        EXPECT_TRUE(mPending.active);
        EXPECT_EQ(next->GetSaveButtonState(), Button::ESaveButtonState_Saving);
        EXPECT_EQ(edit->GetSaveButtonState(), Button::ESaveButtonState_Disabled);
        EXPECT_FALSE(TopBarEnabled("WeakAccount"));
        weak->OnButtonPress(Ostrel::ButtonIds::ButtonEditProfile);
        EXPECT_EQ(mStack.GetSize(), 1) << "nothing while the check is in flight";

        AnswerStatus(c.answer);
        EXPECT_FALSE(mPending.active);
        EXPECT_EQ(edit->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        EXPECT_TRUE(TopBarEnabled("WeakAccount"));
        EXPECT_EQ(Stack(), c.stack);
        if (c.banner != CStringId())
        {
            EXPECT_EQ(mManager->GetErrorKey(), c.banner);
            EXPECT_EQ(next->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        }
        // Back from the next flow, the valid address still holds Continue enabled.
        if (c.answer == 0)
        {
            mStack.Pop();
            EXPECT_EQ(next->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        }
        mStack.Reset();
    }
    // An answer of another flow's check only releases the request.
    mStack.Push(Ostrel::EFlow_WeakAccount, nullptr);
    mPending.Start(nullptr, nullptr, "other@example.org", nullptr);
    Ostrel::FlowUtil::AddOnce<Ostrel::IOstrelCheckAccountStatusListener>(mAdapter->checkAccountStatusListeners, weak);
    AnswerStatus(0);
    EXPECT_FALSE(mPending.active);
    EXPECT_EQ(Stack(), Events{"weak"});
    weak->OnButtonPress(Ostrel::ButtonIds::ButtonEditProfile);
    EXPECT_EQ(Stack(), (Events{"weak", "profile"}));
}

TEST_F(WeakAccountFlow, TheContentFadesInLandscapeWhileTheAddressIsTyped)
{
    using Ostrel::AnimationNames::OnFadeIn;
    using Ostrel::AnimationNames::OnFadeOut;
    mAccount.type = Morvane::EOstrelAccountType_Weak;
    auto* weak = Flow<Ostrel::CWeakAccountFlow>(Ostrel::EFlow_WeakAccount);
    CSceneObject* text = MenuRoot("WeakAccount")->Find(CStringId("WeakText"));
    ASSERT_NE(text, nullptr);
    const Math::CVector2i portrait(640, 960);
    const Math::CVector2i landscape(960, 640);
    auto playing = [&](const CStringId& clip) { return CSceneObjectAnimations::IsPlaying(text, clip); };
    const struct
    {
        Math::CVector2i before;
        bool editing;
        Math::CVector2i after;
        CStringId clip; // 0: none
    } cases[] = {
        {portrait, true, landscape, OnFadeOut},
        {landscape, true, portrait, OnFadeIn},
        {landscape, false, landscape, CStringId()},
        {landscape, false, portrait, OnFadeIn},
        {portrait, false, landscape, CStringId()},
        {portrait, true, portrait, CStringId()},
    };
    mStack.Push(Ostrel::EFlow_WeakAccount, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.before.x) + (c.editing ? " editing " : " ") + std::to_string(c.after.x));
        weak->OnScreenSizeChanged(c.before, c.before);
        if (c.editing)
            Field("WeakAccount", "EmailInput")->StartEditing(weak, true);
        Animate(MenuRoot("WeakAccount"), 1.0f);
        CSceneObjectAnimations::StopAllForChildren(MenuRoot("WeakAccount"), 0.0f);
        weak->OnScreenSizeChanged(c.after, c.after);
        if (c.clip == CStringId())
        {
            EXPECT_FALSE(playing(OnFadeIn) || playing(OnFadeOut));
        }
        else
        {
            EXPECT_TRUE(playing(c.clip));
        }
        EXPECT_EQ(weak->IsFaded(), c.editing);
        Field("WeakAccount", "EmailInput")->StopEditing(weak, true, false);
    }
}

TEST_F(ChoosePasswordFlow, FinishStoresAddressAndPasswordTogetherAndLeadsToAllDoneOrTheExistingAddress)
{
    auto* choose = Flow<Ostrel::CChoosePasswordFlow>(Ostrel::EFlow_ChoosePassword);
    Button* finish = ButtonOf("ChoosePassword", "ButtonFinish");
    auto* field = Field("ChoosePassword", "PasswordInput");
    const struct
    {
        int error; // -1 success
        Events stack;
    } cases[] = {{-1, {"password", "alldone"}}, {0, {"password", "existing"}}, {1, {"password"}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        mLog.clear();
        mStack.Push(Ostrel::EFlow_ChoosePassword, "kit@example.org");
        EXPECT_EQ(finish->GetSaveButtonState(), Button::ESaveButtonState_Disabled);
        // Too short for the validator: Finish stays disabled and the return key delivers nothing.
        TypeInto(field, "abc");
        EXPECT_EQ(finish->GetSaveButtonState(), Button::ESaveButtonState_Disabled);
        Key(EHostTextKey::Return);
        EXPECT_FALSE(mPending.active);
        Type("def");
        EXPECT_EQ(finish->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        // Cancel only puts the keyboard away.
        choose->OnTopBarCancel();
        EXPECT_FALSE(field->IsInEditingState());
        EXPECT_STREQ(field->GetText(), "abcdef");
        EXPECT_EQ(finish->GetSaveButtonState(), Button::ESaveButtonState_Enabled);

        const size_t listeners = mAccounts.listenerList.size();
        choose->OnButtonPress(Ostrel::ButtonIds::ButtonFinish);
        EXPECT_TRUE(mPending.active);
        EXPECT_STREQ(mPending.email.GetText(), "kit@example.org");
        EXPECT_STREQ(mPending.password.GetText(), "abcdef");
        EXPECT_EQ(finish->GetSaveButtonState(), Button::ESaveButtonState_Saving);
        EXPECT_FALSE(field->IsEnabled());
        EXPECT_FALSE(TopBarEnabled("ChoosePassword"));
        ASSERT_EQ(mAccounts.listenerList.size(), listeners + 1);
        // A keyboard submit meanwhile passes the same guard as Finish.
        field->StartEditing(choose, true);
        Key(EHostTextKey::Return);
        choose->OnTextFieldSubmit(CStringId("PasswordInput"), "abcdef", true);
        EXPECT_EQ(mAccounts.listenerList.size(), listeners + 1);

        Morvane::IOstrelAccountManagerListener* flowListener = mAccounts.listenerList.back();
        if (c.error < 0)
            flowListener->OnUpdateEmailAndPasswordSuccess(mAccount);
        else
            flowListener->OnUpdateEmailAndPasswordFailure(
                mAccount, "kit@example.org", "abcdef",
                static_cast<Morvane::IOstrelAccountManagerListener::EUpdateEmailAndPasswordError>(c.error));
        EXPECT_FALSE(mPending.active);
        EXPECT_EQ(mPending.password.GetText(), nullptr);
        EXPECT_EQ(choose->GetPassword(), nullptr) << "the flow's copy goes with the answer";
        EXPECT_EQ(mAccounts.listenerList.size(), listeners);
        EXPECT_TRUE(field->IsEnabled());
        EXPECT_TRUE(TopBarEnabled("ChoosePassword"));
        EXPECT_EQ(Stack(), c.stack);
        if (c.error < 0)
        {
            EXPECT_EQ(finish->GetSaveButtonState(), Button::ESaveButtonState_Saved);
            EXPECT_EQ(PrintedText(MenuRoot("AllDone"), "EmailAddressTextPortrait"), "kit@example.org");
        }
        else
        {
            EXPECT_EQ(finish->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
        }
        if (c.error == 0)
        {
            EXPECT_EQ(mLog, Events{"existing push - kit@example.org - merge"});
        }
        if (c.error == 1)
        {
            EXPECT_EQ(mManager->GetErrorKey(), Ostrel::TextKeys::ostrel_unknown_error_occured);
            // Finish again sends the password still typed in the field.
            choose->OnButtonPress(Ostrel::ButtonIds::ButtonFinish);
            EXPECT_STREQ(mPending.password.GetText(), "abcdef");
            mAccounts.listenerList.back()->OnUpdateEmailAndPasswordSuccess(mAccount);
        }
        mStack.Reset();
    }
}

TEST_F(EditProfileFlow, SaveFollowsWhatDiffersFromTheStoredProfileAndTheFlowGoesBackASecondAfterASave)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    mUsers.user.mName = "Wren";
    mUsers.user.mPictureUrl = "http://a/1.png";
    auto* profile = Flow<Ostrel::CEditProfileFlow>(Ostrel::EFlow_EditProfile);
    Button* save = ButtonOf("EditProfile", "ButtonSave");
    auto* name = Field("EditProfile", "UserInputContainer");
    CSceneObject* success = MenuRoot("EditProfile")->Find(CStringId("SuccessMessage"));
    CSceneObject* error = MenuRoot("EditProfile")->Find(CStringId("ErrorMessage"));
    mStack.Push(Ostrel::EFlow_StrongAccount, nullptr);
    mStack.Push(Ostrel::EFlow_EditProfile, nullptr);
    EXPECT_EQ(profile->GetState(), Ostrel::CEditProfileFlow::EState_Idle);
    EXPECT_STREQ(name->GetText(), "Wren");
    EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Disabled);
    EXPECT_FALSE(Shown(success) || Shown(error));

    // Only another avatar enables Save; back to the stored one disables it again.
    profile->OnSelectedAvatarChanged("http://a/2.png");
    EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
    TypeInto(name, "s");
    EXPECT_EQ(profile->GetState(), Ostrel::CEditProfileFlow::EState_Editing);
    profile->OnSelectedAvatarChanged("http://a/1.png");
    EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Enabled);
    Key(EHostTextKey::Backspace);
    EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Disabled);

    // Cancel restores the stored name and keeps the new avatar.
    Type("s");
    profile->OnSelectedAvatarChanged("http://a/2.png");
    profile->OnTopBarCancel();
    EXPECT_STREQ(name->GetText(), "Wren");
    EXPECT_STREQ(profile->GetSelectedAvatarUrl(), "http://a/2.png");
    EXPECT_EQ(profile->GetState(), Ostrel::CEditProfileFlow::EState_Idle);

    // A failed save: the error object, the banner, and Save again at once.
    profile->OnButtonPress(Ostrel::ButtonIds::ButtonSave);
    EXPECT_EQ(profile->GetState(), Ostrel::CEditProfileFlow::EState_Storing);
    EXPECT_TRUE(mPending.active);
    EXPECT_FALSE(TopBarEnabled("EditProfile"));
    Answer("avatar failed 0");
    EXPECT_EQ(profile->GetState(), Ostrel::CEditProfileFlow::EState_Idle);
    EXPECT_TRUE(Shown(error));
    EXPECT_FALSE(Shown(success));
    EXPECT_EQ(mManager->GetErrorKey(), Ostrel::TextKeys::ostrel_lost_connection);
    EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Enabled);

    profile->OnButtonPress(Ostrel::ButtonIds::ButtonSave);
    Answer("avatar ok");
    EXPECT_EQ(profile->GetState(), Ostrel::CEditProfileFlow::EState_Stored);
    EXPECT_EQ(save->GetSaveButtonState(), Button::ESaveButtonState_Saved);
    EXPECT_TRUE(Shown(success));
    EXPECT_FALSE(Shown(error));
    EXPECT_FALSE(mPending.active);
    Frames(20);
    EXPECT_EQ(Stack(), (Events{"strong", "profile"}));
    Frames(15);
    EXPECT_EQ(Stack(), Events{"strong"}) << "a second after the save";
}

TEST_F(EditProfileFlow, EditingAgainBeforeTheSecondIsOverKeepsTheFlowAndANameOfOtherCaseOnlyLeavesStoring)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    mUsers.user.mName = "Wren";
    mUsers.user.mPictureUrl = "http://a/1.png";
    auto* profile = Flow<Ostrel::CEditProfileFlow>(Ostrel::EFlow_EditProfile);
    auto* name = Field("EditProfile", "UserInputContainer");
    mStack.Push(Ostrel::EFlow_StrongAccount, nullptr);
    mStack.Push(Ostrel::EFlow_EditProfile, nullptr);
    profile->OnSelectedAvatarChanged("http://a/2.png");
    profile->OnButtonPress(Ostrel::ButtonIds::ButtonSave);
    Answer("avatar ok");
    Frames(10);
    profile->OnTopBarCancel();
    name->StartEditing(profile, true);
    Frames(40);
    EXPECT_EQ(Stack(), (Events{"strong", "profile"}));
    EXPECT_EQ(profile->GetState(), Ostrel::CEditProfileFlow::EState_Editing);

    // "wren" differs from "Wren" only in case: nothing is sent and the save ends at once.
    mAccounts.calls.clear();
    name->SetText("wren");
    profile->OnTextFieldChanged(CStringId("UserInputContainer"), "wren", true);
    profile->OnSelectedAvatarChanged("http://a/1.png");
    mAccount.avatar = "http://a/1.png";
    profile->OnButtonPress(Ostrel::ButtonIds::ButtonSave);
    EXPECT_EQ(mAccounts.calls, Events{});
    EXPECT_EQ(profile->GetState(), Ostrel::CEditProfileFlow::EState_Stored);
    EXPECT_FALSE(mPending.active);
}

TEST_F(JoinFlow, TheJoinScreenMatchesTheReference)
{
    mAccount.type = Morvane::EOstrelAccountType_Incomplete;
    mStack.Push(Ostrel::EFlow_Join, nullptr);
    Field("JoinOstrel", "UsernameInput")->SetText("Kestrel");
    Flow<Ostrel::CJoinOstrelFlow>(Ostrel::EFlow_Join)->OnSelectedAvatarChanged("http://a/2.png");
    DrawAndCompare("join");
}

TEST_F(ChoosePasswordFlow, TheChoosePasswordScreenMatchesTheReference)
{
    mStack.Push(Ostrel::EFlow_ChoosePassword, "kit@example.org");
    TypeInto(Field("ChoosePassword", "PasswordInput"), "abcdef");
    Field("ChoosePassword", "PasswordInput")->StopEditing(mStack.Top(), true, false);
    DrawAndCompare("choose_password");
}

TEST_F(WeakAccountFlow, TheWeakAccountScreenMatchesTheReference)
{
    mAccount.type = Morvane::EOstrelAccountType_Weak;
    mStack.Push(Ostrel::EFlow_WeakAccount, nullptr);
    Menu("WeakAccount")->GetComponent<Ostrel::CComponentAvatarBar>(CStringId("AvatarBarContainer"))->SetUsename("Wren");
    DrawAndCompare("weak_account");
}
