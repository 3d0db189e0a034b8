/*
 * Plays one random user action at a time on the screens and checks the state once it has come to
 * rest. For each step the test draws an answer for the account methods, Act presses, types or
 * leaves on the current menu, and Quiet pumps until the replies counted by mCounter equal the
 * account calls the backend recorded. ExpectSettled may only run after that, since a request or a
 * listener is rightly still there while a message is under way. Answers, faults, actions and
 * listener results all draw from mRandom, so one extra draw shifts the rest of a seed's run.
 */
#include "SignInFixture.h"

#include <chrono>
#include <random>
#include <thread>

// Seeded runs of presses, typing, keyboard submits, back, cancel and close over the sign-in,
// existing-e-mail and settings flows and the flows of the way to a complete account, while the fake
// backend answers every message at random: a success, each error status of its method, an error
// element, a dropped connection or a time-out. Whenever nothing is left unanswered, the shared
// request is free, nobody listens twice and the screen shown takes input.
namespace
{
// Counts every answer the account manager gives (one per message it sent).
class CAnswerCounter : public Morvane::IOstrelAccountManagerListener
{
public:
    void OnUpdateUserNameSuccess(const Morvane::IOstrelAccount&) override { ++answers; }
    void OnUpdateUserNameFailure(const Morvane::IOstrelAccount&, const char*, EUpdateUserNameError) override { ++answers; }
    void OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount&) override { ++answers; }
    void OnUpdateUserEmailFailure(const Morvane::IOstrelAccount&, const char*, EUpdateUserEmailError) override { ++answers; }
    void OnUpdateSelectableAvatarSuccess(const Morvane::IOstrelAccount&) override { ++answers; }
    void OnUpdateSelectableAvatarFailure(const Morvane::IOstrelAccount&, const char*, EUpdateSelectableAvatarError) override
    {
        ++answers;
    }
    void OnUpdatePasswordSuccess(const Morvane::IOstrelAccount&) override { ++answers; }
    void OnUpdatePasswordFailure(const Morvane::IOstrelAccount&, const char*, EUpdatePasswordError) override { ++answers; }
    void OnUpdateEmailAndPasswordSuccess(const Morvane::IOstrelAccount&) override { ++answers; }
    void OnUpdateEmailAndPasswordFailure(const Morvane::IOstrelAccount&, const char*, const char*,
                                         EUpdateEmailAndPasswordError) override
    {
        ++answers;
    }
    void OnRequestSendRetreivePasswordEmailSuccess() override { ++answers; }
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError) override { ++answers; }
    void OnRequestSelectableAvatarsSuccess(const CVector<Morvane::SOstrelAvatar>&) override { ++answers; }
    void OnRequestSelectableAvatarsFailure() override { ++answers; }
    void OnMergeAccountsSuccess(const char*, Morvane::CCoreUserId) override { ++answers; }
    void OnMergeAccountsFailed(EMergeAccountsError, const char*, Morvane::CCoreUserId) override { ++answers; }
    void OnValidateEmailAndPasswordSuccess(const char*, Morvane::CCoreUserId) override { ++answers; }
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError) override { ++answers; }
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult, const char*, const char*, const char*,
                                     Morvane::CCoreUserId) override
    {
        ++answers;
    }
    void OnCheckAccountStatusFailure(ECheckAccountStatusError) override { ++answers; }
    void OnIsOstrelBasicsEnabledSuccess(bool) override { ++answers; }
    void OnIsOstrelBasicsEnabledFailure() override { ++answers; }

    // Goes on counting over all seeds, because Quiet compares it with the total of AccountCalls. A
    // callback that did not add to it would leave the count one short and keep Quiet waiting until
    // its time limit.
    size_t answers = 0;
};

// The answers of each account method besides the faults.
const std::vector<std::pair<std::string, std::vector<std::string>>>& Answers()
{
    // The first status of each list is the success and is drawn most often, so the order counts:
    // for setEmail, with four statuses, OK comes in 1/2 + 1/2 * 1/4 = 5/8 of the draws.
    // DrawAnswers tells numbers from words by their length, so a word here needs at least two
    // characters.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> answers = {
        {"checkAccountStatus",
         {"EMAIL_UNUSED", "EMAIL_USED", "MERGE_NOT_POSSIBLE", "ERR_EMAIL_MALFORMED", "ERR_EMAIL_RESERVED",
          "ERR_INVALID_SESSION", "ANYTHING"}},
        {"validateEmailAndPassword", {"OK", "ERR_WRONG_EMAIL_OR_PASSWORD", "ANYTHING"}},
        {"mergeAccounts",
         {"LOGIN", "NEW_USER", "CHANGED_CORE_USER", "ERR_INVALID_SESSION", "CORE_USER_MISMATCH",
          "ERR_WRONG_EMAIL_OR_PASSWORD", "ANYTHING"}},
        {"setEmail", {"OK", "ERR_EMAIL_MALFORMED", "ERR_EMAIL_USED", "ANYTHING"}},
        {"setPassword", {"OK", "ERR_PASSWORD_MALFORMED", "ANYTHING"}},
        {"setEmailAndPassword", {"OK", "ERR_EMAIL_USED", "ANYTHING"}},
        {"setName", {"OK", "ERR_NAME_MALFORMED", "ANYTHING"}},
        {"setSelectableAvatar", {"1", "2"}},
        {"sendRetrievePasswordEmail", {"1", "3", "2"}},
    };
    return answers;
}

// One ancestor set to Never is enough to hide the object, whatever its own state says. A null
// object gives true, as there is nothing to walk up.
bool VisibleInMenu(CSceneObject* object)
{
    for (; object != nullptr; object = object->GetParent())
    {
        if (object->GetVisibility() == CSceneObject::EVisibility_Never)
            return false;
    }
    return true;
}
} // namespace

class PendingRequestPropertyTest : public SignInFlowTest
{
public:
    void SetUp() override
    {
        SignInFlowTest::SetUp();
        // After a skip the members used below are left alone; TearDown asks the same question, so
        // it removes the counter only where it was added.
        if (IsSkipped())
            return;
        // The counter has to listen before the avatar request below goes out, because it counts
        // that answer as well.
        mManager->AddListener(&mCounter);
        // This method is not in Answers(), so DrawAnswers neither replaces its reply nor plans a
        // fault for it. The start data of the flows name 2.png later, and Act picks 1.png.
        mService.results["getAllSelectableAvatars"] =
            "{\"status\":1,\"avatars\":[{\"id\":1,\"url\":\"http://a/1.png\"},{\"id\":2,\"url\":\"http://a/2.png\"}]}";
        mAdapter->RequestSelectableAvatars();
        ASSERT_TRUE(PumpUntil([&] { return mAdapter->GetSelectableAvatars().size() == 2; }));
    }
    void TearDown() override
    {
        if (!IsSkipped())
            mManager->RemoveListener(&mCounter);
        SignInFlowTest::TearDown();
    }

    // Each method answers at random from now on.
    void DrawAnswers()
    {
        // A plan is set below only for the few methods that draw a fault. Without clearing, the
        // faults of earlier steps would stay and pile up until hardly any call got through.
        mBackend.ClearFaultPlans();
        for (const auto& [method, statuses] : Answers())
        {
            // Half of the answers are the success, so that the runs get far into the flows.
            const std::string status = mRandom() % 2 == 0 ? statuses[0] : statuses[mRandom() % statuses.size()];
            // One character means a bare JSON number: "1" becomes {"status":1}, while "OK" becomes
            // {"status":"OK"}. The closing brace is added last, after the extra fields of the
            // method, which go along with error statuses too.
            const bool number = status.size() == 1;
            std::string result = "{\"status\":" + (number ? status : "\"" + status + "\"");
            if (method == "checkAccountStatus")
                result += ",\"email\":\"finch@example.org\",\"coreUserId\":77,\"appSocialUserDto\":{\"name\":\"Finch\",\"pic\":\"http://a/2.png\"}";
            if (method == "validateEmailAndPassword")
                result += ",\"username\":\"Finch\",\"coreUserId\":77";
            if (method == "mergeAccounts")
                result += ",\"email\":\"finch@example.org\",\"coreUserId\":77";
            mService.results[method] = result + "}";
            // Of the values 0 to 99, 0 to 5 drop the connection, 6 to 8 time out, 9 to 13 give an
            // error element and the other 86 leave the drawn status to be answered. The plan's
            // seed is drawn even when no fault follows, so the fault does not change how many
            // numbers are used up.
            const unsigned fault = mRandom() % 100;
            TestSupport::SFaultPlan plan;
            plan.seed = mRandom();
            if (fault < 6)
                plan.dropRate = 1.0;
            else if (fault < 9)
                plan.slowRate = 1.0;
            else if (fault < 14)
                plan.errorRate = 1.0;
            if (fault < 14)
                mBackend.SetFaultPlan("AppOstrelApi." + method, plan);
        }
    }
    size_t AccountCalls() const
    {
        size_t count = 0;
        // The backend records other calls as well. Only those whose name starts with the prefix
        // are answered through the account manager, so only they may be compared with the counter.
        for (const auto& call : mBackend.Calls())
            count += call.method.rfind("AppOstrelApi.", 0) == 0 ? 1 : 0;
        return count;
    }
    // A flow waits for the connection result (true) or the user refresh.
    bool FlowListens(bool connection) const
    {
        // Goes over all flows, not just the one on top, since a flow further down may still wait.
        // A flow that is null or lacks the interface casts to null and is passed over.
        for (int f = 0; f < Ostrel::EFlow_Count; ++f)
        {
            Ostrel::IFlow* flow = mStack.GetFlows().Get(static_cast<Ostrel::EFlow>(f));
            auto* connected = dynamic_cast<Morvane::IVelkConnectionManager::IVelkConnectionListener*>(flow);
            auto* users = dynamic_cast<Morvane::ISocialUserManagerListener*>(flow);
            if (connection ? connected != nullptr && OstrelTest::Count(mListed.list, connected) > 0
                           : users != nullptr && OstrelTest::Count(mUsersListed.list, users) > 0)
                return true;
        }
        return false;
    }
    bool FlowListens() const { return FlowListens(true) || FlowListens(false); }
    // Answers everything until nothing is outstanding for a while: the backend's messages, the
    // connection result and the user refresh.
    void Quiet()
    {
        // Two clocks run here: the 20 seconds bound the whole wait, while quietSince starts anew
        // on each turn that still finds something outstanding.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto quietSince = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < end)
        {
            mSender->SendAll(false);
            mClient->Poll();
            // At most one of the two is answered in a turn, the connection first. The answer may
            // make the flow send a message or wait for the other one, which the next turn then
            // sees.
            if (FlowListens(true))
                mListed.Done(static_cast<int>(mRandom() % 4));
            else if (FlowListens(false))
                mUsersListed.Refreshed(mRandom() % 3 == 0);
            // Equal totals mean that no recorded call lacks its answer. A flow that still listens
            // counts as outstanding even then, because its wait is not a backend call. With a
            // request still held, the function returns after a quiet second all the same and
            // leaves it to ExpectSettled to report it.
            const bool outstanding = mCounter.answers != AccountCalls() || FlowListens();
            if (outstanding)
                quietSince = std::chrono::steady_clock::now();
            // A request still on its way to the backend is not yet among its calls: a held request
            // waits longer before it counts as left behind.
            else if (std::chrono::steady_clock::now() - quietSince > std::chrono::milliseconds(mPending.active ? 1000 : 100))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        // Reached only when the 20 seconds have run out. The failure does not end the test here;
        // the step loop stops at its next HasFailure().
        std::string methods;
        for (const auto& call : mBackend.Calls())
            methods += call.method + " ";
        ADD_FAILURE() << "the backend's answers never all came: " << mCounter.answers << " answers, " << AccountCalls()
                      << " calls (" << methods << "), a flow listens: " << FlowListens() << "; " << Log();
    }
    template <typename L> void ExpectOnce(const CVector<L*>& list, const char* name)
    {
        // Looks up each entry in its own list, so a listener added twice is reported twice and an
        // empty list passes.
        for (L* listener : list)
            EXPECT_EQ(OstrelTest::Count(list, listener), 1) << name;
    }
    void ExpectSettled(const std::string& trace)
    {
        SCOPED_TRACE(trace);
        EXPECT_FALSE(mPending.active);
        ExpectOnce(mAdapter->userEmailListeners, "e-mail");
        ExpectOnce(mAdapter->userPasswordListeners, "password");
        ExpectOnce(mAdapter->userAvatarListeners, "avatar");
        ExpectOnce(mAdapter->userNameListeners, "name");
        ExpectOnce(mAdapter->checkAccountStatusListeners, "status");
        ExpectOnce(mAdapter->mergeAccountsListeners, "merge");
        ExpectOnce(mAdapter->validateEmailAndPasswordListeners, "validation");
        for (auto* l : mListed.list)
            EXPECT_EQ(OstrelTest::Count(mListed.list, l), 1) << "connection";
        for (auto* l : mUsersListed.list)
            EXPECT_EQ(OstrelTest::Count(mUsersListed.list, l), 1) << "users";
        Ostrel::CMenu* menu = mMenuManager->GetCurrentMenu();
        // A close or a back can leave no flow at all, and then there is no screen to judge. The
        // next Act starts a new flow.
        if (menu == nullptr || mStack.GetSize() == 0)
            return;
        EXPECT_TRUE(menu->GetTopBarSettings().enabled);
        // One usable control is enough. Buttons are checked through their parents as well, because
        // a button can be enabled inside a part of the menu that is hidden.
        bool takesInput = false;
        for (Ostrel::IMenuComponent* component : menu->GetComponents())
        {
            if (auto* field = dynamic_cast<Ostrel::CComponentTextField*>(component))
                takesInput |= field->IsEnabled() && field->IsVisible();
            if (auto* button = dynamic_cast<Ostrel::CComponentButton*>(component))
                takesInput |= button->IsEnabled() && VisibleInMenu(button->GetSceneObject());
        }
        // Serves only the failure text below; it stays empty for a menu whose name is not in the
        // list.
        std::string shown;
        for (int i = 0; i < mMenus.GetSize(); ++i)
            if (mMenus.GetValueAt(i) == menu)
                for (const char* name : {"LoginPromptEmail", "LoginPromptPassword", "LoginAllDone", "ExistingEmail",
                                         "PasswordPrompt", "EditAccount", "JoinOstrel", "Welcome", "WeakAccount",
                                         "ChoosePassword", "EditProfile", "AllDone", "MailCall", "StrongSettings"})
                    if (Menu(name) == menu)
                        shown = name;
        EXPECT_TRUE(takesInput) << "no control of " << shown << " takes input";
    }

    void PushAFlow()
    {
        static const Ostrel::EFlow flows[] = {Ostrel::EFlow_Login,        Ostrel::EFlow_ExistingEmail,
                                              Ostrel::EFlow_EditAccountSettings, Ostrel::EFlow_Join,
                                              Ostrel::EFlow_Welcome,      Ostrel::EFlow_WeakAccount,
                                              Ostrel::EFlow_ChoosePassword};
        const Ostrel::EFlow flow = flows[mRandom() % (sizeof(flows) / sizeof(flows[0]))];
        // The type behind the pointer has to fit the flow: user info for the existing e-mail, a
        // plain string for choosing a password, and push data or null for the login, half of the
        // time each. The two structs are locals, so their addresses hold only during the Push.
        if (flow == Ostrel::EFlow_ExistingEmail)
        {
            Ostrel::CComponentUserInfo::SUserInfo info;
            info.userName.Set("Finch");
            info.email.Set("finch@example.org");
            info.avatarUrl.Set("http://a/2.png");
            mStack.Push(flow, &info);
        }
        else if (flow == Ostrel::EFlow_ChoosePassword)
            mStack.Push(flow, "kit@example.org");
        else if (flow == Ostrel::EFlow_Login && mRandom() % 2 == 0)
        {
            Ostrel::SLoginPushData data;
            data.userName = "Finch";
            data.email = "finch@example.org";
            data.avatarUrl = "http://a/2.png";
            mStack.Push(flow, &data);
        }
        else
            mStack.Push(flow, nullptr);
        mLog.push_back("push " + std::to_string(flow));
    }

    void Act()
    {
        Ostrel::CMenu* menu = mMenuManager->GetCurrentMenu();
        Ostrel::IEventHandler* top = mStack.Top();
        if (menu == nullptr || top == nullptr)
        {
            // With no screen or no flow there is nothing to press, so this step is spent on a
            // fresh start.
            mStack.Reset();
            PushAFlow();
            return;
        }
        std::vector<Ostrel::CComponentButton*> buttons;
        std::vector<Ostrel::CComponentTextField*> fields;
        for (Ostrel::IMenuComponent* component : menu->GetComponents())
        {
            if (auto* field = dynamic_cast<Ostrel::CComponentTextField*>(component); field && field->IsEnabled())
                fields.push_back(field);
            if (auto* button = dynamic_cast<Ostrel::CComponentButton*>(component);
                button && button->IsEnabled() && VisibleInMenu(button->GetSceneObject()))
                buttons.push_back(button);
        }
        static const char* const texts[] = {"finch@example.org", "pw-right-1", "Kestrel", "kit@example.org", "x", ""};
        const bool topBar = menu->GetTopBarSettings().enabled;
        // Out of nine draws three press a button, two type and one each submits, goes left, closes
        // or lets frames pass. A step whose control is missing does nothing, and a close needs a
        // further draw of one in three (1/27 in all), or the runs would seldom get deep into a
        // flow.
        switch (mRandom() % 9)
        {
        case 0:
        case 1:
        case 2:
            if (!buttons.empty())
            {
                auto* button = buttons[mRandom() % buttons.size()];
                mLog.push_back("press " + std::to_string(button->GetName().GetId()));
                top->OnButtonPress(button->GetName());
            }
            break;
        case 3:
        case 4:
            if (!fields.empty())
            {
                auto* field = fields[mRandom() % fields.size()];
                const char* text = texts[mRandom() % (sizeof(texts) / sizeof(texts[0]))];
                mLog.push_back(std::string("type ") + text);
                // Editing starts only if the field is not being edited yet. The old content is
                // then cleared, so that the typed text replaces it and is not added to it.
                if (!field->IsInEditingState())
                    field->StartEditing(top, true);
                field->SetText("");
                Type(text);
            }
            break;
        case 5:
            mLog.push_back("submit");
            Key(EHostTextKey::Return);
            break;
        case 6:
            if (topBar)
            {
                // Back and cancel are separate calls on the flow, and the mode of the button
                // decides which one is due. Any other mode is logged but calls nothing.
                const auto mode = menu->GetTopBarSettings().leftButtonMode;
                mLog.push_back("left " + std::to_string(mode));
                if (mode == Ostrel::STopBarSettings::ETopBarLeftButtonMode_Back)
                    top->OnTopBarBack();
                else if (mode == Ostrel::STopBarSettings::ETopBarLeftButtonMode_Cancel)
                    top->OnTopBarCancel();
            }
            break;
        case 7:
            if (topBar && mRandom() % 3 == 0)
            {
                mLog.push_back("close");
                top->OnTopBarClose();
            }
            break;
        default:
            mLog.push_back("frames");
            if (top != nullptr)
                top->OnSelectedAvatarChanged("http://a/1.png");
            Frames(20);
            break;
        }
    }

    std::string Log() const
    {
        std::string out;
        for (const std::string& line : mLog)
            out += line + "; ";
        return out;
    }

    CAnswerCounter mCounter;
    std::mt19937 mRandom;
    std::vector<std::string> mLog;
};

TEST_F(PendingRequestPropertyTest, WhenEveryAnswerHasComeNoRequestIsPendingAndTheScreenTakesInput)
{
    // Up to 6 * 35 = 210 steps. HasFailure() looks at the whole test, so after a failure the later
    // seeds only push their first flow and take no steps.
    for (unsigned seed : {11u, 23u, 37u, 41u, 53u, 67u})
    {
        SCOPED_TRACE(seed);
        mRandom.seed(seed);
        mLog.clear();
        mStack.Reset();
        PushAFlow();
        for (int step = 0; step < 35 && !HasFailure(); ++step)
        {
            // Answers are drawn before the action, since a press can send its message at once.
            DrawAnswers();
            Act();
            Quiet();
            // The flows' timers (a saved change goes back after a second) run out too.
            Frames(45);
            // The frames above can fire a timer that sends a message or changes the screen, so the
            // answers are awaited again before anything is checked.
            Quiet();
            ExpectSettled(Log());
        }
    }
}
