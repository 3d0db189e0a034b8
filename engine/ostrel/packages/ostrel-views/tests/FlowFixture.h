/*
 * Builds a running set of flows over real menus and scenes for the tests that derive from it.
 * SetUp loads the menus, places them in a container under a menu manager, lets the stack create
 * its flows and then swaps recorded flows into the slots a suite names. A test pushes flows, runs
 * frames, and reads the outcome from the stack's names, the shared log or a drawn picture. Flows,
 * menus and manager refer to one another, so TearDown takes them down in a fixed order.
 */
#pragma once

// The flows over the game's own menus file, the views' root scene and menu manager, the real social
// adapter in front of the scripted managers, and recorded flows in the slots a test suite names.

#include "FlowHost.h"
#include "MenuHost.h"

#include "Ostrel/AvatarComponents.h"
#include "Ostrel/Flows.h"
#include "Ostrel/MenuComponents.h"
#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"

#include "core/CReachability.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "testsupport/GLRenderTarget.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Ostrel::CMenu;
using Ostrel::CMenuContainer;
using Ostrel::CMenuManager;
using Ostrel::EFlow;
using Events = std::vector<std::string>;
using Reachability = Network::CReachability;

namespace FlowFixture
{
constexpr unsigned kReachable = 2;
constexpr unsigned kUnreachable = 0;

// Looks at the object's own setting and not at its parents, so an object under a hidden parent
// still counts as shown. Null counts as hidden.
inline bool Shown(const CSceneObject* object)
{
    return object != nullptr && object->GetVisibility() != CSceneObject::EVisibility_Never;
}

// A missing root, object, text component or text all give an empty string, so an empty result does
// not prove that the object exists.
inline std::string PrintedText(CSceneObject* root, const char* name)
{
    CSceneObject* object = root != nullptr ? root->Find(CStringId(name)) : nullptr;
    CSceneObjectText* text = object != nullptr ? object->GetComponent<CSceneObjectText>() : nullptr;
    return text != nullptr && text->GetPrintedText() != nullptr ? text->GetPrintedText() : "";
}
} // namespace FlowFixture
using namespace FlowFixture;

// The flows over the game's own menus file, the views' root scene and menu manager, the real
// social adapter in front of the scripted managers, and recorded flows in the slots of the flows
// not built here.
class FlowTest : public COstrelMenuHost
{
public:
    void SetUp() override
    {
        COstrelMenuHost::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked here
        // before anything is built. TearDown still runs afterwards.
        if (IsSkipped())
        {
            return;
        }
        // The first question sets the watcher up from the platform; the tests' flags come after.
        Reachability::IsInternetReachable();
        Reachability::ApplyFlags(kReachable);
        // The menus, the manager and the flows below are all handed mSystems, so the tracker is
        // put in before the first of them.
        mSystems.tracker = &mTracking.tracker;
        Ostrel::CMenuLoader::Load(&mMenus, "ostrel-views/menus/menus.xml", &mSystems, false);
        ASSERT_NE(Menu("StrongSettings"), nullptr);
        mContainer = std::make_unique<CMenuContainer>("ostrel-views/scenes/root.xml", "ostrel-views/scenes/root_layout.xml",
                                                      &mLocator, mViews->GetSceneLoader(), false, false,
                                                      Math::CVector2i(kWidth, kHeight));
        mContainer->OnScreenSizeChanged(Math::CVector2i(kWidth, kHeight), Math::CVector2i(kWidth, kHeight));
        mManager = std::make_unique<CMenuManager>(&mLocator, mContainer.get());
        mManager->Initialize(mContainer->GetSceneRoot(), &mSystems);
        mManager->SetMenus(&mMenus);
        mManager->OnScreenSizeChanged(Math::CVector2i(kWidth, kHeight), Math::CVector2i(kWidth, kHeight),
                                      Math::CVector2i(kWidth, kHeight), true);
        mStack.CreateFlows(mManager.get(), &mSystems, &mPending);
        // Done after CreateFlows, so that the recorded flows stand in the slots when a test
        // pushes.
        for (EFlow flow : RecordedFlows())
        {
            auto* recorded = new OstrelTest::CRecordedFlow(Name(flow), mLog);
            // Set by hand because putting a flow into a slot does not run its Initialize, and
            // without the stack the flow could not read its push data.
            recorded->flowStack = &mStack;
            if (flow == Ostrel::EFlow_Login)
            {
                recorded->describe = [](const void* data) {
                    const auto* login = static_cast<const Ostrel::SLoginPushData*>(data);
                    return std::string(login->userName) + " " + login->email + " " + login->avatarUrl;
                };
            }
            mStack.GetFlows().Set(flow, recorded);
        }
        mAccount.name = "Wren";
        mAccount.avatar = "http://a/1.png";
        mAccount.email = "wren@example.org";
        mAccounts.active = &mAccount;
        mAccounts.stored = &mGenerated;
    }
    void TearDown() override
    {
        // The flows go first, since they were given the manager, and the manager goes before the
        // container it points to.
        mStack.DestroyFlows();
        Ostrel::DeleteMenus(mMenus);
        mManager.reset();
        mContainer.reset();
        // Reachability is static and outlives the test, so one that ended offline would leave the
        // next one offline.
        Reachability::ApplyFlags(kReachable);
        COstrelMenuHost::TearDown();
    }

    // The slots whose flows the suite replaces by recorded ones.
    virtual std::vector<EFlow> RecordedFlows() const
    {
        return {Ostrel::EFlow_Join, Ostrel::EFlow_WeakAccount, Ostrel::EFlow_Login, Ostrel::EFlow_EditProfile,
                Ostrel::EFlow_EditAccountSettings};
    }

    static std::string Name(EFlow flow)
    {
        switch (flow)
        {
        case Ostrel::EFlow_Join: return "join";
        case Ostrel::EFlow_WeakAccount: return "weak";
        case Ostrel::EFlow_StrongAccount: return "strong";
        case Ostrel::EFlow_Login: return "login";
        case Ostrel::EFlow_EditProfile: return "profile";
        case Ostrel::EFlow_EditAccountSettings: return "settings";
        case Ostrel::EFlow_AllDone: return "alldone";
        case Ostrel::EFlow_MailCall: return "mailcall";
        case Ostrel::EFlow_Welcome: return "welcome";
        case Ostrel::EFlow_ChoosePassword: return "password";
        case Ostrel::EFlow_ExistingEmail: return "existing";
        // Flows without a name here read as their number.
        default: return std::to_string(static_cast<int>(flow));
        }
    }
    // The stack, bottom first, by flow names.
    Events Stack() const
    {
        Events out;
        for (int i = 0; i < mStack.GetSize(); ++i)
        {
            for (int f = 0; f < Ostrel::EFlow_Count; ++f)
            {
                if (mStack.GetAt(i) == mStack.GetFlows().Get(static_cast<EFlow>(f)))
                {
                    out.push_back(Name(static_cast<EFlow>(f)));
                }
            }
        }
        return out;
    }
    // Null when the slot is empty or holds another type, such as a recorded flow.
    template <typename T> T* Flow(EFlow flow) { return dynamic_cast<T*>(mStack.GetFlows().Get(flow)); }
    // Frames of the views: the top flow, then the menus.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            mStack.Update(Frame(1.0f / 30.0f));
            // Top is read after the stack's update, so a flow pushed or popped during that update
            // already counts for the menus in the same frame.
            mManager->Update(Frame(1.0f / 30.0f), mStack.Top());
            Animate(mContainer->GetSceneRoot(), 1.0f / 30.0f);
        }
    }
    CSceneObject* MenuRoot(const char* name) { return Menu(name)->GetRoot(); }
    void DrawAndCompare(const char* reference)
    {
        // The assertion below returns from this helper alone, and the calling test goes on.
        TestSupport::CRenderTarget target(kWidth, kHeight);
        ASSERT_TRUE(target.IsComplete());
        CSceneCamera camera;
        SetUpCamera(camera, kWidth, kHeight);
        // Forty frames of a thirtieth make about 1.3 seconds for the menus' animations to run.
        // Draw takes the frame time here, where Frames calls Animate.
        for (int frame = 0; frame < 40; ++frame)
        {
            Draw(*mContainer->GetSceneRoot(), camera, 1.0f / 30.0f);
            mStack.Update(Frame(1.0f / 30.0f));
            mManager->Update(Frame(1.0f / 30.0f), mStack.Top());
        }
        // Shows the state after the last update without moving time on, so the picture compared is
        // not one frame behind.
        Draw(*mContainer->GetSceneRoot(), camera, 0.0f);
        ExpectMatchesReference(target, kWidth, kHeight, reference);
    }

    OstrelTest::SFlowTracking mTracking;
    std::unique_ptr<CMenuContainer> mContainer;
    std::unique_ptr<CMenuManager> mManager;
    Ostrel::CPendingRequest mPending;
    Ostrel::CFlowStack mStack;
    // Recorded flows hold a reference to this list, which is why TearDown destroys the flows while
    // it still exists.
    Events mLog;
    // The active account has the id 40 and the stored one 0, so a test can tell which of them was
    // used.
    OstrelTest::CScriptedAccount mAccount{40};
    OstrelTest::CScriptedAccount mGenerated{0};
};

