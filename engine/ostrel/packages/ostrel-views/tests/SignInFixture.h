#pragma once

// The real flows over the game's own menus file and the views' root, the real social adapter in
// front of the real account manager (its storage in a temporary folder, its requests over real
// HTTP to the fake backend on the loopback server), and connection and social-user managers that
// keep their listener lists, so that a test can play the connection result and the user refresh
// and see who listens.

#include "AccountStack.h"
#include "FlowFixture.h"

#include "Ostrel/AccountFlows.h"
#include "Ostrel/Flows.h"
#include "Ostrel/MenuComponents.h"
#include "Ostrel/Names.h"
#include "Ostrel/SignInFlows.h"
#include "Ostrel/Widgets/TextField.h"

#include "core/CReachability.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "testsupport/GLRenderTarget.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace OstrelTest
{
// Counts how often a listener is in a list (more than once is a fault).
template <typename T> int Count(const std::vector<T*>& list, const void* listener)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](T* l) { return static_cast<const void*>(l) == listener; }));
}
template <typename T> int Count(const CVector<T*>& list, const void* listener)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](T* l) { return static_cast<const void*>(l) == listener; }));
}

class CListedConnection : public CScriptedConnection
{
public:
    void AddConnectionListener(IVelkConnectionListener* l) override { list.push_back(l); }
    void RemoveConnectionListener(IVelkConnectionListener* l) override
    {
        auto found = std::find(list.begin(), list.end(), l);
        if (found != list.end())
            list.erase(found);
    }
    void DisconnectFromSocialNetwork() override { ++reconnects; }
    void State(Morvane::IVelkConnectionManager::IVelkConnectionListener::EVelkConnectionState state)
    {
        const auto copy = list;
        for (auto* l : copy)
            l->OnConnectionStateChange(state);
    }
    void Done(int kind)
    {
        Morvane::IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult result;
        result.mResult = kind;
        const auto copy = list;
        for (auto* l : copy)
            l->OnConnectDone(result);
    }
    std::vector<IVelkConnectionListener*> list;
    int reconnects = 0;
};

class CListedUsers : public CScriptedSocialUsers
{
public:
    void AddListener(Morvane::ISocialUserManagerListener* l) override { list.push_back(l); }
    void RemoveListener(Morvane::ISocialUserManagerListener* l) override
    {
        auto found = std::find(list.begin(), list.end(), l);
        if (found != list.end())
            list.erase(found);
    }
    void Refreshed(bool failed)
    {
        Morvane::ISocialUserManagerListener::SRefreshStatus status;
        status.mFailed = failed;
        status.mError = failed ? 1 : 0;
        const auto copy = list;
        for (auto* l : copy)
            l->OnRefreshCompleted(status);
    }
    std::vector<Morvane::ISocialUserManagerListener*> list;
};
} // namespace OstrelTest

class SignInFlowTest : public COstrelMenuHost, public OstrelTest::CAccountStack
{
public:
    static constexpr unsigned kReachable = 2;
    static constexpr unsigned kUnreachable = 0;

    // A client time-out of one second, so that a slow answer is a time-out.
    SignInFlowTest() : OstrelTest::CAccountStack(1) {}

    void SetUp() override
    {
        COstrelMenuHost::SetUp();
        if (IsSkipped())
        {
            return;
        }
        Network::CReachability::IsInternetReachable();
        Network::CReachability::ApplyFlags(kReachable);
        // The views talk to the real account manager; the connection and the users keep lists.
        mAdapter = std::make_unique<Ostrel::CSocialAdapter>(mManager.get(), &mListed, &mDownloader, &mTicks);
        mSystems.socialAdapter = mAdapter.get();
        mSystems.connectionManager = &mListed;
        mSystems.connectionState = &mListed;
        mSystems.socialUserManager = &mUsersListed;
        mSystems.tracker = &mTracking.tracker;
        mCoreUserId.id = 40;
        mAdapter->Initialize(&mSystems);
        mListed.State(Morvane::IVelkConnectionManager::IVelkConnectionListener::EVelkConnectionState(2));
        Ostrel::CMenuLoader::Load(&mMenus, "ostrel-views/menus/menus.xml", &mSystems, false);
        ASSERT_NE(Menu("LoginPromptEmail"), nullptr);
        mContainer = std::make_unique<Ostrel::CMenuContainer>(
            "ostrel-views/scenes/root.xml", "ostrel-views/scenes/root_layout.xml", &mLocator, mViews->GetSceneLoader(),
            false, false, Math::CVector2i(kWidth, kHeight));
        mContainer->OnScreenSizeChanged(Math::CVector2i(kWidth, kHeight), Math::CVector2i(kWidth, kHeight));
        mMenuManager = std::make_unique<Ostrel::CMenuManager>(&mLocator, mContainer.get());
        mMenuManager->Initialize(mContainer->GetSceneRoot(), &mSystems);
        mMenuManager->SetMenus(&mMenus);
        mMenuManager->OnScreenSizeChanged(Math::CVector2i(kWidth, kHeight), Math::CVector2i(kWidth, kHeight),
                                          Math::CVector2i(kWidth, kHeight), true);
        mStack.CreateFlows(mMenuManager.get(), &mSystems, &mPending);
        textTarget = &mToViews;
        // The account the device signs in to: Finch, core user 77, known to the backend.
        mService.results["checkAccountStatus"] = Status("EMAIL_USED");
        mService.results["validateEmailAndPassword"] = "{\"status\":\"OK\",\"username\":\"Finch\",\"coreUserId\":77}";
        mService.results["mergeAccounts"] = "{\"status\":\"LOGIN\",\"email\":\"finch@example.org\",\"coreUserId\":77}";
    }
    void TearDown() override
    {
        mStack.DestroyFlows();
        Ostrel::DeleteMenus(mMenus);
        mMenuManager.reset();
        mContainer.reset();
        mAdapter.reset();
        Network::CReachability::ApplyFlags(kReachable);
        COstrelMenuHost::TearDown();
    }

    // A check-account answer of that status for Finch's account.
    static std::string Status(const std::string& status)
    {
        return "{\"status\":\"" + status +
               "\",\"email\":\"finch@example.org\",\"coreUserId\":77,\"appSocialUserDto\":{\"name\":\"Finch\",\"pic\":\"http://a/9.png\"}}";
    }
    // Every message of the method meets the fault ("drop", "slow", "error") from now on.
    void Fault(const std::string& method, const std::string& fault)
    {
        TestSupport::SFaultPlan plan;
        plan.dropRate = fault == "drop" ? 1.0 : 0.0;
        plan.slowRate = fault == "slow" ? 1.0 : 0.0;
        plan.errorRate = fault == "error" ? 1.0 : 0.0;
        mBackend.SetFaultPlan(method, plan);
    }
    // Sends and polls until the shared request is answered.
    void Settle()
    {
        ASSERT_TRUE(PumpUntil([&] { return !mPending.active; }));
    }

    template <typename T> T* Flow(Ostrel::EFlow flow) { return dynamic_cast<T*>(mStack.GetFlows().Get(flow)); }
    Ostrel::CComponentTextField* Field(const char* menu, const char* name)
    {
        return Menu(menu)->GetComponent<Ostrel::CComponentTextField>(CStringId(name));
    }
    Ostrel::CComponentButton* ButtonOf(const char* menu, const char* name)
    {
        return Menu(menu)->GetComponent<Ostrel::CComponentButton>(CStringId(name));
    }
    bool TopBarEnabled(const char* menu) { return Menu(menu)->GetTopBarSettings().enabled; }
    bool Shown(const char* menu) { return mMenuManager->GetCurrentMenu() == Menu(menu); }
    bool ObjectShown(const char* menu, const char* name)
    {
        CSceneObject* object = Menu(menu)->GetRoot()->Find(CStringId(name));
        return object != nullptr && object->GetVisibility() != CSceneObject::EVisibility_Never;
    }
    // The key of the error banner on its way in or shown; none while it is hidden or leaving.
    CStringId Banner() const
    {
        using Display = Ostrel::COstrelErrorDisplay;
        const Display* display = mMenuManager->GetErrorDisplay();
        const bool sliding = display->GetState() == Display::EState_SlidingUp;
        const bool showing = sliding ? display->GetQueued() == Display::EQueued_Show
                                     : display->GetState() != Display::EState_Hidden && display->GetQueued() != Display::EQueued_Hide;
        return showing ? mMenuManager->GetErrorKey() : CStringId();
    }
    // Puts the field into editing and types the text into it, as the player would.
    void TypeInto(Ostrel::CComponentTextField* field, const char* text)
    {
        if (!field->IsInEditingState())
            field->StartEditing(mStack.Top(), true);
        Type(text);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            mStack.Update(Frame(1.0f / 30.0f));
            mMenuManager->Update(Frame(1.0f / 30.0f), mStack.Top());
            Animate(mContainer->GetSceneRoot(), 1.0f / 30.0f);
        }
    }

    // Draws the views' scene (the flow and the menus stepping as in the game) and compares the last
    // frame with the committed reference of that name.
    void DrawAndCompare(const char* reference)
    {
        TestSupport::CRenderTarget target(kWidth, kHeight);
        ASSERT_TRUE(target.IsComplete());
        CSceneCamera camera;
        SetUpCamera(camera, kWidth, kHeight);
        for (int frame = 0; frame < 40; ++frame)
        {
            Draw(*mContainer->GetSceneRoot(), camera, 1.0f / 30.0f);
            Frames(1);
        }
        Draw(*mContainer->GetSceneRoot(), camera, 0.0f);
        ExpectMatchesReference(target, kWidth, kHeight, reference);
    }

    struct SToViews : ITextTarget
    {
        explicit SToViews(SignInFlowTest* test) : test(test) {}
        void OnTextChanged(const char* text, Ostrel::IEventHandler*) override
        {
            test->mMenuManager->OnTextChanged(text, test->mStack.Top());
        }
        void OnTextSubmit(Ostrel::IEventHandler*) override { test->mMenuManager->OnTextSubmit(test->mStack.Top()); }
        SignInFlowTest* test;
    };

    OstrelTest::CListedConnection mListed;
    OstrelTest::CListedUsers mUsersListed;
    OstrelTest::CTicking mTicks;
    OstrelTest::SFlowTracking mTracking;
    std::unique_ptr<Ostrel::CMenuContainer> mContainer;
    std::unique_ptr<Ostrel::CMenuManager> mMenuManager;
    Ostrel::CPendingRequest mPending;
    Ostrel::CFlowStack mStack;
    SToViews mToViews{this};
};
