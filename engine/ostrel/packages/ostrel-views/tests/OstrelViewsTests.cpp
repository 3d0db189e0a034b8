/*
 * Checks the views root as a whole: showing and hiding a flow, the connection banner, freeing and
 * reloading resources, debug commands and keys, language change, layout reload, the factory, the
 * drawn frame and the placement on phone and tablet. The fixture fills a service table with
 * pointers to its own scripted objects, and a test adjusts the account or the services before it
 * builds the views. Time moves only when a test steps the views by a chosen number of seconds, so
 * polling and clips are repeatable. Reachability is shared by the whole process, so it is put back
 * to reachable around each test.
 */
#include "FlowHost.h"
#include "MenuHost.h"

#include "Ostrel/Menu.h"
#include "Ostrel/Names.h"
#include "Ostrel/OstrelViews.h"
#include "Ostrel/SceneObjectUtil.h"

#include "core/CAppTouch.h"
#include "core/CLocalizationParameters.h"
#include "core/CLocalizationSystem.h"
#include "core/CMaterial.h"
#include "core/CDefaultShaderMeshRenderer.h"
#include "core/CRenderStats.h"
#include "core/CSceneCamera.h"
#include "testsupport/GLRenderTarget.h"
#include "core/CReachability.h"
#include "core/CScene.h"
#include "core/CSceneObject.h"

#include <memory>
#include <string>

using Ostrel::COstrelViews;
using Reachability = Network::CReachability;

namespace
{
// Flag words handed to ApplyFlags in place of a real network change. The tests count on the first
// reading as connected and on zero as no connection.
constexpr unsigned kReachable = 2;
constexpr unsigned kUnreachable = 0;
// The origin used by almost all Show calls here. The first test relies on it differing from the
// origin of its second Show, to see which one is kept.
constexpr auto kFromMenu = Morvane::OstrelViewsFunnelDialogueOpenedFrom_InGameMenu;
} // namespace

// The views root over the game's resources and the scripted managers.
class OstrelViewsTest : public COstrelMenuHost
{
public:
    // Fills everything the constructor of the views will be given but does not build them, so a
    // test can still change the account or swap a service first.
    void SetUp() override
    {
        COstrelMenuHost::SetUp();
        // A skip in the base SetUp only leaves that function, so this one would carry on with the
        // GL objects still null. It has to ask for itself.
        if (IsSkipped())
        {
            return;
        }
        // The first question sets the watcher up from the platform; the tests' flags come after.
        Reachability::IsInternetReachable();
        Reachability::ApplyFlags(kReachable);
        mAccount.name = "Wren";
        mAccount.avatar = "http://a/1.png";
        mAccounts.active = &mAccount;
        mInit.mTracker = &mPublisher;
        mRpc.mHost.Set("backend.test");
        // These are plain pointers to objects the fixture owns, so the views must be gone before
        // the fixture releases them; TearDown keeps that order.
        services.textures = mTextures.get();
        services.fonts = mFonts.get();
        services.shaders = mShaders.get();
        services.textInput = mInput.get();
        services.fileLocator = &mLocator;
        services.socialUserManager = &mUsers;
        services.connectionManager = &mConnection;
        // One scripted connection fills three roles: manager, state and sign-in source. Whatever a
        // test scripts on it is therefore seen alike through all three.
        services.connectionState = &mConnection;
        services.accountManager = &mAccounts;
        services.coreUserIdProvider = &mCoreUserId;
        services.signInSource = &mConnection;
        services.fileDownloader = &mDownloader;
        services.installIds = &mIds;
        services.apiInitData = &mInit;
        services.rpcData = &mRpc;
        settings.sharedAvatarAtlasName = CStringId("OstrelViewsAvatars");
        settings.sharedAvatarAtlasSize = Math::CVector2i(512, 512);
    }
    // Runs after a skipped SetUp too, when views is still empty and the reset does nothing. The
    // views go first because they were given pointers to the textures, fonts and shaders that the
    // base owns.
    void TearDown() override
    {
        views.reset();
        // The flags are static state, so a test that ended offline would otherwise hand that on to
        // the next one.
        Reachability::ApplyFlags(kReachable);
        COstrelMenuHost::TearDown();
    }
    // Kept apart from SetUp because changes to services or settings have to come before
    // construction. The factory test never calls it and lets the factory build the object instead.
    void Make()
    {
        views = std::make_unique<COstrelViews>(services, Math::CVector2i(kWidth, kHeight),
                                               Math::CVector2i(kWidth, kHeight), settings);
    }
    // Advances the views by one update and returns its result. At the default of a thirtieth of a
    // second, 30 calls make one second.
    int Step(float seconds = 1.0f / 30.0f) { return views->Update(Frame(seconds)); }
    Ostrel::COstrelErrorDisplay::EState Banner() const
    {
        return views->GetMenuManager()->GetErrorDisplay()->GetState();
    }

    OstrelTest::CScriptedAccount mAccount{40};
    OstrelTest::CNoActiveAccount mIds;
    OstrelTest::CPublishCounter mPublisher;
    Morvane::SApiInitData mInit;
    Morvane::SRpcData mRpc;
    Ostrel::SViewsServices services;
    Ostrel::IOstrelViews::SSettings settings;
    std::unique_ptr<COstrelViews> views;
};

// TEST_F takes the suite name from the fixture class, so this empty class lists the tests as
// OstrelViews while the set-up stays in OstrelViewsTest.
class OstrelViews : public OstrelViewsTest
{
};

TEST_F(OstrelViews, ShowPushesOneFlowOnceAndHideResetsTheStackAndPublishesOnlyWhenShown)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    Make();
    EXPECT_FALSE(views->IsVisible());
    EXPECT_EQ(Step(), Ostrel::IOstrelViews::EUpdateResult_Hidden);
    // Input without a flow on the stack goes nowhere.
    views->OnTouch(Touch(0, 320, 560));
    views->OnTextChanged("x");
    views->OnTextSubmit();

    // Asking for no flow is ignored, and the views stay hidden.
    views->Show(Ostrel::EFlow_None, kFromMenu);
    EXPECT_FALSE(views->IsVisible());
    // No flow is named, so the views choose one themselves. For this account of type Full it is
    // the StrongAccount flow, as checked below.
    views->Show(kFromMenu);
    EXPECT_TRUE(views->IsVisible());
    ASSERT_EQ(views->GetFlowStack().GetSize(), 1);
    EXPECT_EQ(views->GetFlowStack().TopFlow(), views->GetFlowStack().GetFlows().Get(Ostrel::EFlow_StrongAccount));
    EXPECT_EQ(views->GetMenuContainer()->GetSceneRoot()->GetParent(), views->GetScene()->GetRoot());
    // A Show while already visible changes nothing: the stack keeps its single flow and the
    // tracker keeps the first origin, not ChangeUsername.
    views->Show(Ostrel::EFlow_MailCall, Morvane::OstrelViewsFunnelDialogueOpenedFrom_ChangeUsername);
    EXPECT_EQ(views->GetFlowStack().GetSize(), 1);
    EXPECT_EQ(views->GetSystems().tracker->GetOpenedFrom(), kFromMenu);
    EXPECT_EQ(Step(), Ostrel::IOstrelViews::EUpdateResult_Shown);

    // Taken just before Hide, so only what Hide itself publishes is counted. The check asks for
    // more than before rather than an exact number.
    const int published = mPublisher.published;
    views->Hide();
    EXPECT_FALSE(views->IsVisible());
    EXPECT_EQ(views->GetFlowStack().GetSize(), 0);
    // Hiding detaches the menus' root from the scene but does not destroy it, as it can still be
    // asked for its parent.
    EXPECT_EQ(views->GetMenuContainer()->GetSceneRoot()->GetParent(), nullptr);
    EXPECT_GT(mPublisher.published, published);
    const int afterHide = mPublisher.published;
    // With nothing shown there is nothing to publish, so the count must stay exactly as the first
    // Hide left it.
    views->Hide();
    EXPECT_EQ(mPublisher.published, afterHide);
}

TEST_F(OstrelViews, TheBannerFollowsReachabilityChangesPolledEveryTwoSeconds)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    Make();
    views->Show(kFromMenu);
    // The first answer, reachable, is no change.
    Step();
    EXPECT_EQ(Banner(), Ostrel::COstrelErrorDisplay::EState_Hidden);
    Reachability::ApplyFlags(kUnreachable);
    // About 1.03 seconds have now been stepped since Show (1/30 + 1.0), short of the two-second
    // poll, so the lost connection must not be noticed yet. The next step brings the sum to about
    // 2.13 and the poll sees it.
    Step(1.0f);
    EXPECT_EQ(Banner(), Ostrel::COstrelErrorDisplay::EState_Hidden) << "polled again before two seconds passed";
    Step(1.1f);
    EXPECT_NE(Banner(), Ostrel::COstrelErrorDisplay::EState_Hidden);
    EXPECT_EQ(views->GetMenuManager()->GetErrorKey(), Ostrel::TextKeys::ostrel_server_down);
    // One second of small steps with the banner up, giving its opening time to run before the
    // connection returns.
    for (int i = 0; i < 30; ++i)
        Step();
    Reachability::ApplyFlags(kReachable);
    // A single step longer than the poll interval reaches the next poll however much of the
    // interval had already passed. The thirty steps after it let the banner finish closing before
    // it is checked.
    Step(2.1f);
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(Banner(), Ostrel::COstrelErrorDisplay::EState_Hidden);
}

TEST_F(OstrelViews, WithoutItsMenusFileAShownViewClosesItselfOnItsFirstUpdate)
{
    // A damaged menus file, found before the game's.
    CMultiPathFileLocator locator;
    locator.AddPath((mFolder.Path() + "override/").c_str());
    locator.AddPath(ZV_SOURCE_ROOT "/res/");
    // The text breaks off inside an attribute, so no menu can be read from it and the list of
    // menus stays empty.
    mFolder.Write("override/ostrel-views/menus/menus.xml", "<Menus><Menu name=");
    services.fileLocator = &locator;
    mAccount.type = Morvane::EOstrelAccountType_Full;
    Make();
    EXPECT_EQ(views->GetMenus().GetSize(), 0);
    views->Show(Ostrel::EFlow_AllDone, kFromMenu);
    // Closed, not Hidden: the update reports that the views shut themselves during this call,
    // whereas Hidden is what an update returns when nothing was shown.
    EXPECT_EQ(Step(), Ostrel::IOstrelViews::EUpdateResult_Closed);
    EXPECT_FALSE(views->IsVisible());
    // The locator is a local of this test and would be destroyed before TearDown runs, so the
    // views that were given its address have to go here.
    views.reset();
}

TEST_F(OstrelViews, ShowAfterFreeingTheResourcesReloadsTheTextures)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    Make();
    views->FreeResources();
    EXPECT_TRUE(views->AreResourcesFreed());
    // Freeing a second time must be harmless, and the Show that follows must still bring the
    // textures back.
    views->FreeResources();
    views->Show(kFromMenu);
    EXPECT_FALSE(views->AreResourcesFreed());
    EXPECT_EQ(Step(), Ostrel::IOstrelViews::EUpdateResult_Shown);
}

TEST_F(OstrelViews, TheDiagnosticCommandsOpenTheirFlowsAndNameTheCurrentMenu)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    Make();
    // Zero stands for no current menu here, and the last check shows the same answer for an
    // unknown command.
    EXPECT_EQ(views->Test(COstrelViews::kTestGetCurrentMenuName), 0);
    views->Test(COstrelViews::kTestShowStrongAccount);
    EXPECT_TRUE(views->IsVisible());
    // The int result carries the id of the menu's name. Ids are unsigned 32-bit hashes, so the
    // cast lets one above 0x7FFFFFFF, returned as a negative int, still compare equal.
    EXPECT_EQ(static_cast<unsigned>(views->Test(COstrelViews::kTestGetCurrentMenuName)),
              CStringId("StrongSettings").GetId());
    EXPECT_EQ(views->Test(CStringId("NoSuchCommand")), 0);
}

TEST_F(OstrelViews, DebugKeyTwentyFourTogglesTheOverdrawMaterialOnKeyDownOnly)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    Make();
    CMaterial* overdraw = views->GetOverdrawMaterial();
    ASSERT_NE(overdraw, nullptr);
    EXPECT_EQ(views->GetOverdrawMaterial(), overdraw) << "made once";
    EXPECT_EQ(overdraw->mShaderProgram, mShaders->GetShaderProgram(CStringId("Overdraw")));
    EXPECT_NE(overdraw->mShaderProgram, nullptr);
    EXPECT_FLOAT_EQ(overdraw->mColor.r, 0.1f);
    EXPECT_FLOAT_EQ(overdraw->mColor.g, 0.04f);
    EXPECT_FLOAT_EQ(overdraw->mColor.b, 0.02f);
    EXPECT_FLOAT_EQ(overdraw->mColor.a, 0.0f);
    // The second argument tells whether the key went down. A release must not toggle, or one press
    // and release would switch the material on and straight off again.
    views->OnDebugKey(COstrelViews::kDebugKeyOverdraw, false);
    EXPECT_EQ(views->GetScene()->GetOverrideMaterial(), nullptr);
    views->OnDebugKey(COstrelViews::kDebugKeyOverdraw, true);
    EXPECT_EQ(views->GetScene()->GetOverrideMaterial(), overdraw);
    views->OnDebugKey(COstrelViews::kDebugKeyOverdraw, true);
    EXPECT_EQ(views->GetScene()->GetOverrideMaterial(), nullptr);
    // Left on, it goes with the views.
    views->OnDebugKey(COstrelViews::kDebugKeyOverdraw, true);
    views.reset();
}

TEST_F(OstrelViews, NextLanguageWalksTheTranslationsListAndRebuildsTheMenus)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    Make();
    views->Show(kFromMenu);
    EXPECT_STREQ(views->GetLanguage(), "en");
    // Freed on purpose before the language change, to show that changing language also loads the
    // resources again.
    views->FreeResources();
    views->Test(COstrelViews::kTestNextLanguage);
    EXPECT_STREQ(views->GetLanguage(), "de");
    EXPECT_STREQ(views->GetSystems().localization->GetLocaleCode(), "de");
    EXPECT_FALSE(views->AreResourcesFreed());
    CVector<char> text;
    views->GetSystems().localization->GetString(text, Ostrel::TextKeys::ostrel_lost_connection, CLocalizationParameters());
    EXPECT_STREQ(&text[0], "Die Verbindung ist abgebrochen. Bitte versuche es noch einmal.");
    // The list wraps round to its first language.
    views->OnDebugKey(16, true);
    EXPECT_STREQ(views->GetLanguage(), "en");
    EXPECT_EQ(Step(), Ostrel::IOstrelViews::EUpdateResult_Shown);
}

TEST_F(OstrelViews, ReloadLayoutsKeepsTheSceneItsMenusAndTheTabletMode)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    Make();
    views->Show(kFromMenu);
    Step();
    // The root and the current menu are remembered by address, so the comparisons after the reload
    // prove that the same objects were kept and not replaced by equal ones.
    CSceneObject* root = views->GetMenuContainer()->GetSceneRoot();
    Ostrel::CMenu* menu = views->GetMenuManager()->GetCurrentMenu();
    ASSERT_NE(menu, nullptr);
    views->Test(COstrelViews::kTestToggleTablet);
    ASSERT_TRUE(views->GetMenuContainer()->IsTabletModeEnabled());
    views->Test(COstrelViews::kTestReloadLayouts);
    EXPECT_EQ(views->GetMenuContainer()->GetSceneRoot(), root);
    EXPECT_EQ(root->GetParent(), views->GetScene()->GetRoot());
    EXPECT_TRUE(views->GetMenuContainer()->IsTabletModeEnabled());
    EXPECT_EQ(views->GetMenuManager()->GetCurrentMenu(), menu);
    EXPECT_TRUE(root->Find(CStringId("ViewRoot")) != nullptr);
    // The view stays 640 by 960 layout units although tablet mode is on; that mode changes where
    // the view is placed, not its own size.
    EXPECT_EQ(views->GetMenuContainer()->GetViewSize(), Math::CVector2i(640, 960));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Step(), Ostrel::IOstrelViews::EUpdateResult_Shown);
}

// The one test of this process that asks the factory: it makes one views object and no second.
TEST_F(OstrelViews, TheFactoryMakesOneViewsObjectPerProcess)
{
    // The first object is still alive when the second is asked for. It belongs to this local
    // pointer and not to the fixture's views, so it is destroyed before TearDown releases the
    // services.
    std::unique_ptr<Ostrel::IOstrelViews> first(
        Ostrel::COstrelViewsFactory::Create(services, Math::CVector2i(kWidth, kHeight), Math::CVector2i(kWidth, kHeight), settings));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(Ostrel::COstrelViewsFactory::Create(services, Math::CVector2i(kWidth, kHeight),
                                                  Math::CVector2i(kWidth, kHeight), settings),
              nullptr);
}

TEST_F(OstrelViews, TheViewsDrawTheStrongAccountScreenOverTheGamesFrame)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    mAccount.email = "wren@example.org";
    mUsers.user.mName = "Wren";
    Make();
    views->Show(kFromMenu);
    TestSupport::CRenderTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.IsComplete());
    // The game's frame under the views: a green backdrop and a bar of its own.
    CSceneCamera gameCamera;
    SetUpCamera(gameCamera, kWidth, kHeight);
    // Has to follow SetUpCamera, which sets a clear colour of its own.
    gameCamera.GetClearData().mColor = CColorf(0.62f, 0.78f, 0.66f, 1.0f);
    CSceneObject game;
    CSceneObject* square = Load("ostrel-views/scenes/templates/ostrel_scroll_bar.xml", &game);
    ASSERT_NE(square, nullptr);
    CDefaultShaderMeshRenderer renderer(mShaders->GetShaderProgram(CStringId("OstrelTextureColor")), false);
    // Forty steps are about 1.3 seconds, enough for the opening clips to settle, so the picture
    // does not depend on a moment in the middle of a movement.
    for (int frame = 0; frame < 40; ++frame)
    {
        ASSERT_EQ(Step(), Ostrel::IOstrelViews::EUpdateResult_Shown);
    }
    // The game is drawn first because its camera clears colour and depth. The views are then
    // rendered on top and must leave the green backdrop visible wherever they do not cover it.
    Draw(game, gameCamera, 0.0f);
    CSceneStats stats;
    views->Render(&renderer, &stats);
    ExpectMatchesReference(target, kWidth, kHeight, "views_strong_account");
}

// The menus, the bar and the clip box share one frame: on a phone the whole screen, on a tablet a
// phone-sized view in the middle, shrunk to fit a screen lower than the view and never enlarged.
// Without the profile card no tab button shows.
TEST_F(OstrelViews, TheMenusTheBarAndTheClipBoxShareOneCentredFrameOnPhonesAndTablets)
{
    mAccount.type = Morvane::EOstrelAccountType_Full;
    Make();
    views->Show(kFromMenu);
    Step();
    CSceneObject* root = views->GetMenuContainer()->GetSceneRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(views->GetMenuManager()->GetCurrentMenu(), nullptr);
    CSceneObject* viewRoot = root->Find(CStringId("ViewRoot"));
    CSceneObject* topBar = root->Find(CStringId("TopBarContainer"));
    ASSERT_NE(viewRoot, nullptr);
    ASSERT_NE(topBar, nullptr);

    // The view is 640 by 960. At 1024 by 768 it shrinks by 768 / 960 = 0.8 to 512 by 768, so its
    // left edge is (1024 - 512) / 2 = 256. At 2048 by 1536 it keeps its size, giving left (2048 -
    // 640) / 2 = 704 and top (1536 - 960) / 2 = 288. The phone case comes again at the end to show
    // that nothing of the tablet placement remains.
    const struct
    {
        bool tablet;
        Math::CVector2i size;
        float left, top, right, bottom;
    } kCases[] = {
        {false, {640, 960}, 0.0f, 0.0f, 640.0f, 960.0f},
        {true, {1024, 768}, 256.0f, 0.0f, 768.0f, 768.0f},
        {true, {2048, 1536}, 704.0f, 288.0f, 1344.0f, 1248.0f},
        {false, {640, 960}, 0.0f, 0.0f, 640.0f, 960.0f},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + (c.tablet ? " tablet" : " phone"));
        views->GetMenuContainer()->SetTabletModeEnabled(c.tablet);
        views->OnScreenSizeChanged(c.size, c.size);
        // Past the views' slide-in, so that the view sits at its place.
        for (int i = 0; i < 30; ++i)
            Step();
        const Ostrel::CMenuContainer::SRect box = views->GetMenuContainer()->GetBoundingBox();
        EXPECT_NEAR(box.min.x, c.left, 0.5f);
        EXPECT_NEAR(box.min.y, c.top, 0.5f);
        EXPECT_NEAR(box.max.x, c.right, 0.5f);
        EXPECT_NEAR(box.max.y, c.bottom, 0.5f);

        // The view's top left corner and its far corner are the clip box's.
        const Math::CVector3f corner = viewRoot->GetWorldPosition(-1, Math::CVector3f(0.0f, 0.0f, 0.0f));
        const Math::CVector2i area = views->GetMenuContainer()->GetViewSize();
        // The far corner is given in the view's own units and carried through its world transform,
        // so this checks the scale as well as the position: on the 1024 by 768 tablet, 640 by 960
        // has to land on 768, 768.
        const Math::CVector3f farCorner = viewRoot->GetWorldPosition(
            -1, Math::CVector3f(static_cast<float>(area.x), static_cast<float>(area.y), 0.0f));
        EXPECT_NEAR(corner.x, box.min.x, 0.5f);
        EXPECT_NEAR(corner.y, box.min.y, 0.5f);
        EXPECT_NEAR(farCorner.x, box.max.x, 0.5f);
        EXPECT_NEAR(farCorner.y, box.max.y, 0.5f);
        // The bar sits at the top of the view, centred over it.
        const Math::CVector3f barPosition = topBar->GetWorldPosition(-1, Math::CVector3f(0.0f, 0.0f, 0.0f));
        // The bar's origin is its middle, so it is compared with the centre of the box, for
        // example (256 + 768) / 2 = 512, and not with the left edge.
        EXPECT_NEAR(barPosition.x, (box.min.x + box.max.x) / 2.0f, 0.5f);
        EXPECT_NEAR(barPosition.y, box.min.y, 0.5f);

        // Both bars exist in the tree in either mode, so each is checked every time and not just
        // the one that suits the current screen.
        for (const char* bar : {"TabBarContainer", "TabletTabBarContainer"})
        {
            CSceneObject* container = root->Find(CStringId(bar));
            ASSERT_NE(container, nullptr);
            const CSceneObject* button = container->Find(CStringId("AccountSettingsButton"));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetVisibility(), CSceneObject::EVisibility_Never) << bar;
        }
    }
}
