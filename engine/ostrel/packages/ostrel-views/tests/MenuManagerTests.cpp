/*
 * Runs the menu manager over the root scene the way a host would, frame by frame. A frame first
 * advances the clips and the matrices and then updates the manager, which moves a menu from
 * appearing to shown, or from disappearing to hidden, once its clips have ended. Touches, keys and
 * typed text go in through the manager, and the recorded flow shows what came out. The later
 * fixtures rebuild the same scene with the profile card for the tab bar, and look at the
 * container's size, its clipping and a drawn picture.
 */
#include "MenuHost.h"

#include "Ostrel/AvatarComponents.h"
#include "Ostrel/MenuComponents.h"
#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"

#include "core/CLocalizationParameters.h"
#include "core/CLocalizationSystem.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "testsupport/GLRenderTarget.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectText.h"

#include <memory>
#include <string>
#include <vector>

using Ostrel::CMenu;
using Ostrel::CMenuContainer;
using Ostrel::CMenuManager;
using Ostrel::STopBarSettings;
using Events = std::vector<std::string>;
namespace Names = Ostrel::SceneObjectNames;
namespace Anims = Ostrel::AnimationNames;

namespace
{
constexpr const char* kRootScene = "ostrel-views/scenes/root.xml";
constexpr const char* kRootLayout = "ostrel-views/scenes/root_layout.xml";

bool Shown(const CSceneObject* object)
{
    // Looks at the object's own setting alone, so an object under a hidden parent still counts as
    // shown. A missing object counts as not shown.
    return object != nullptr && object->GetVisibility() != CSceneObject::EVisibility_Never;
}

class CTabRecorder : public Ostrel::ITabBarListener
{
public:
    void OnActiveTabButtonChanged(Ostrel::CTabBar*, const Gui::CButton* button) override
    {
        // A null button means that no tab is active; it is written down as an empty id, so that
        // this change is heard too.
        heard.push_back(button != nullptr ? button->GetName() : CStringId());
    }
    std::vector<CStringId> heard;
};
} // namespace

// The views' root scene with the manager over the tests' menus, stepped frame by frame.
class MenuManagerTest : public COstrelMenuHost
{
public:
    void SetUp() override
    {
        COstrelMenuHost::SetUp();
        if (IsSkipped())
        {
            return;
        }
        // Menus named as the transitions file knows them, and one whose scene plays no transitions.
        mFolder.Write("bare.xml", "<Scene><SceneObjects><SceneObject name=\"Bare\"><SceneObject name=\"ButtonLogin\">"
                                  "<Translation x=\"70\" y=\"48\" z=\"1\"/><Import filename=\"ostrel-views/scenes/"
                                  "templates/ostrel_button.xml\"/></SceneObject></SceneObject></SceneObjects></Scene>");
        // Initial and Join share one scene file, and a pair of the transitions file connects them.
        // Bare has the game logo as its left button, and its own button stands at (70, 48), where
        // a test clicks the top bar's left button.
        mFolder.Write("flow_menus.xml",
                      "<Menus><Menu name=\"Initial\" sceneFilename=\"menus/scroll_menu.xml\" layoutFilename=\"menus/"
                      "plain_layout.xml\"/><Menu name=\"Join\" sceneFilename=\"menus/scroll_menu.xml\" layoutFilename="
                      "\"menus/plain_layout.xml\"/><Menu name=\"Bare\" sceneFilename=\"bare.xml\" layoutFilename=\"menus/"
                      "plain_layout.xml\"><TopBarSettings><LeftButton mode=\"gameLogo\"/></TopBarSettings><Components>"
                      "<Button sceneObject=\"ButtonLogin\"/></Components></Menu></Menus>");
        LoadTestMenus();
        // Adds to the map that already holds the test menus, so the manager built next knows both
        // files.
        Ostrel::CMenuLoader::Load(&mMenus, "flow_menus.xml", &mSystems, false);
        Build(false);
    }
    // The root scene with or without the profile card, and its manager over the menus.
    void Build(bool profileCard)
    {
        // Build also runs a second time within one test. By then a menu's root may hang in the old
        // root scene, so the roots are taken out before that scene is replaced.
        for (int i = 0; i < mMenus.GetSize(); ++i)
        {
            if (CSceneObject* root = mMenus.GetValueAt(i)->GetRoot())
            {
                root->RemoveFromParent();
            }
        }
        // The manager holds a plain pointer to the container and has to go before the container is
        // replaced.
        mManager.reset();
        mContainer = std::make_unique<CMenuContainer>(kRootScene, kRootLayout, &mLocator, mViews->GetSceneLoader(), false,
                                                      profileCard, Math::CVector2i(kWidth, kHeight));
        ASSERT_NE(mContainer->GetSceneRoot(), nullptr);
        mContainer->OnScreenSizeChanged(Math::CVector2i(kWidth, kHeight), Math::CVector2i(kWidth, kHeight));
        mManager = std::make_unique<CMenuManager>(&mLocator, mContainer.get());
        // The manager is initialized with the new scene and the services before it is given the
        // menus.
        mManager->Initialize(mContainer->GetSceneRoot(), &mSystems);
        mManager->SetMenus(&mMenus);
        mManager->OnScreenSizeChanged(Math::CVector2i(kWidth, kHeight), Math::CVector2i(kWidth, kHeight),
                                      Math::CVector2i(kWidth, kHeight), !profileCard);
    }
    void TearDown() override
    {
        // The menus go while the manager and the scene still exist. The base TearDown calls
        // DeleteMenus again and then finds an empty map.
        Ostrel::DeleteMenus(mMenus);
        mManager.reset();
        mContainer.reset();
        COstrelMenuHost::TearDown();
    }
    void Step(float seconds)
    {
        // The clips move first, so that the manager sees in the same step that one has ended. The
        // other way round, the states would follow one step late.
        Animate(mContainer->GetSceneRoot(), seconds);
        mAllHidden = mManager->Update(Frame(seconds), &flow);
    }
    void Settle(float seconds = 1.5f)
    {
        // Goes in steps of 0.1 s, not in one jump, so that the manager is updated between them;
        // the default of 1.5 s makes about fifteen frames.
        for (float t = 0.0f; t < seconds; t += 0.1f)
        {
            Step(0.1f);
        }
    }
    void Show(const char* name)
    {
        // GetMenu gives null for an unknown name and ShowMenu takes null as the wish to close the
        // views, so a mistyped name closes them and reports no error.
        mManager->ShowMenu(mManager->GetMenu(CStringId(name)), &flow);
    }
    void Click(float x, float y)
    {
        // Both touches have the same place and id and no frame lies between them, so this is a tap
        // without movement.
        mManager->OnTouch(Touch(CAppTouch::EPhase_Began, x, y), &flow);
        mManager->OnTouch(Touch(CAppTouch::EPhase_Ended, x, y), &flow);
    }

    std::unique_ptr<CMenuContainer> mContainer;
    std::unique_ptr<CMenuManager> mManager;
    // The answer of the last Update, true once the views have closed.
    bool mAllHidden = false;
};

TEST_F(MenuManagerTest, MenusAppearAndDisappearWithTheirTransitionsAndTheViewsCloseWhenAllAreHidden)
{
    CMenu* initial = mManager->GetMenu(CStringId("Initial"));
    CMenu* join = mManager->GetMenu(CStringId("Join"));
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(mManager->GetMenu(CStringId("Nothing")), nullptr);
    Show("Initial");
    // State, parent and views' clip change within ShowMenu itself, before any frame has passed.
    EXPECT_EQ(initial->GetState(), CMenu::EState_Appearing);
    EXPECT_EQ(initial->GetRoot()->GetParent(), mManager->GetViewRoot());
    EXPECT_EQ(mManager->GetViewsAnimation(), Anims::OstrelViewsAppear);
    Settle();
    EXPECT_EQ(initial->GetState(), CMenu::EState_Shown);
    EXPECT_TRUE(mManager->GetViewsAnimation().IsEmpty());
    EXPECT_FALSE(mAllHidden);

    // Showing it again changes nothing.
    Show("Initial");
    EXPECT_EQ(initial->GetState(), CMenu::EState_Shown);
    EXPECT_FALSE(Ostrel::CTransitions::IsAppearing(initial->GetRoot()));

    // A pair of the transitions file slides; any other pair fades.
    Show("Join");
    // Initial to Join is a pair of the file: the new menu comes in from the right while the old
    // one leaves to the left.
    EXPECT_TRUE(CSceneObjectAnimations::IsPlayingForChildren(join->GetRoot(), Anims::OstrelOnAppearFromRight));
    EXPECT_TRUE(CSceneObjectAnimations::IsPlayingForChildren(initial->GetRoot(), Anims::OstrelOnDisappearToLeft));
    EXPECT_EQ(initial->GetState(), CMenu::EState_Disappearing);
    Settle();
    EXPECT_EQ(initial->GetState(), CMenu::EState_Hidden);
    // The leaving menu stays in the tree while its clip plays and is taken out of it at the end.
    EXPECT_EQ(initial->GetRoot()->GetParent(), nullptr);
    EXPECT_EQ(join->GetState(), CMenu::EState_Shown);
    Show("Account");
    // Join to Account is no such pair, so the plain clip plays.
    EXPECT_TRUE(CSceneObjectAnimations::IsPlayingForChildren(join->GetRoot(), Anims::OstrelOnDisappear));
    Settle();
    // A menu whose scene plays no transition is shown at its first update.
    Show("Bare");
    // No time passes in this step. The state changes because the update finds no clip playing on
    // the menu.
    Step(0.0f);
    EXPECT_EQ(mManager->GetMenu(CStringId("Bare"))->GetState(), CMenu::EState_Shown);

    // A null menu closes the views: they play their own clip, and at its end Update answers true
    // and no menu is current.
    mManager->ShowMenu(nullptr, &flow);
    EXPECT_EQ(mManager->GetViewsAnimation(), Anims::OstrelViewsDisappear);
    Settle();
    EXPECT_TRUE(mAllHidden);
    EXPECT_EQ(mManager->GetCurrentMenu(), nullptr);
}

TEST_F(MenuManagerTest, AReloadedMenuStaysInTheViewsAndTheTransitionsAreReadAgain)
{
    Show("Account");
    Settle();
    CMenu* menu = mManager->GetCurrentMenu();
    Ostrel::SMenuDefinition definition;
    ASSERT_TRUE(Ostrel::CMenuLoader::LoadBasicMenuSettingsByName("menus/test_menus.xml", CStringId("Account"),
                                                                 definition, &mLocator));
    ASSERT_TRUE(Ostrel::ReloadMenu(menu, definition, &mSystems, true));
    // The reloaded menu is on screen, so its new root has to take the old one's place under the
    // view root, or the menu would vanish.
    EXPECT_EQ(menu->GetRoot()->GetParent(), mManager->GetViewRoot());
    EXPECT_EQ(menu->GetRoot()->GetVisibility(), CSceneObject::EVisibility_Inherit);
    // The count is checked to be above zero, so that the equality below does not merely compare
    // two empty lists. An equal count also shows that Reload does not append to the old list.
    const int transitions = mManager->GetTransitions().GetTransitions().GetSize();
    mManager->Reload();
    EXPECT_GT(transitions, 0);
    EXPECT_EQ(mManager->GetTransitions().GetTransitions().GetSize(), transitions);
    Step(0.1f); // the new scene's first frame
    // The press proves that the new scene's button is bound and can be hit, not just that the tree
    // is there.
    Click(320, 720);
    EXPECT_EQ(flow.Take(), (Events{"press ButtonContinue"}));
}

TEST_F(MenuManagerTest, TheBackKeyActsByTheLeftModeOnlyWhileTheTopBarIsEnabled)
{
    Show("Account");
    Settle();
    CMenu* menu = mManager->GetCurrentMenu();
    // A null text stands for no event. Game logo and hide both close, and with the bar disabled
    // the mode does not matter.
    const struct
    {
        STopBarSettings::ETopBarLeftButtonMode mode;
        bool enabled;
        const char* heard;
    } cases[] = {
        {STopBarSettings::ETopBarLeftButtonMode_Cancel, true, "cancel"},
        {STopBarSettings::ETopBarLeftButtonMode_Back, true, "back"},
        {STopBarSettings::ETopBarLeftButtonMode_GameLogo, true, "close"},
        {STopBarSettings::ETopBarLeftButtonMode_Hide, true, "close"},
        {STopBarSettings::ETopBarLeftButtonMode_Hide, false, nullptr},
        {STopBarSettings::ETopBarLeftButtonMode_Back, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The settings are changed on the shown menu itself; the manager reads them when the key
        // arrives, so neither a reload nor a frame is needed.
        menu->GetTopBarSettings().leftButtonMode = c.mode;
        menu->GetTopBarSettings().enabled = c.enabled;
        mManager->OnKey(Ostrel::kBackKey, true, &flow);
        // The release is sent as well, to show that a press and its release together give one
        // event.
        mManager->OnKey(Ostrel::kBackKey, false, &flow);
        EXPECT_EQ(flow.Take(), c.heard != nullptr ? Events{c.heard} : Events{});
    }
    // A field being edited takes the back key first, also with the bar disabled.
    auto* email = menu->GetComponent<Ostrel::CComponentTextField>(CStringId("EmailField"));
    email->StartEditing(&flow, false);
    // Drops the event of the started editing, so that the next comparison holds the key's effect
    // alone.
    flow.Take();
    EXPECT_TRUE(mManager->OnKey(Ostrel::kBackKey, true, &flow));
    // The empty text is invalid, there is no submitted mark because the return key was not used,
    // and no back event follows.
    EXPECT_EQ(flow.Take(), (Events{"stopped EmailField '' invalid"}));
    // Without a menu nothing takes a key or a touch.
    mManager->ShowMenu(nullptr, &flow);
    Settle();
    EXPECT_FALSE(mManager->OnKey(Ostrel::kBackKey, true, &flow));
    EXPECT_FALSE(mManager->OnTouch(Touch(CAppTouch::EPhase_Began, 320, 440), &flow));
}

TEST_F(MenuManagerTest, TopBarClicksReachTheFlowByModeAndAGameLogoClickOnlyTheMenu)
{
    Show("Account"); // cancel
    Settle();
    Click(70, 48);
    Click(570, 48);
    // The left button follows the menu's mode, here cancel; the right one closes.
    EXPECT_EQ(flow.Take(), (Events{"cancel", "close"}));

    Show("Bare"); // the game logo: a button of the menu lies under the left button
    Settle();
    Click(70, 48);
    // In game logo mode the left button lets the tap through, so the menu's button below it is
    // pressed. No close is heard, although the back key does close in this mode.
    EXPECT_EQ(flow.Take(), (Events{"press ButtonLogin"}));
}

TEST_F(MenuManagerTest, TextAndKeysGoToTheCurrentMenuOnly)
{
    Show("Account");
    Settle();
    auto* email = mManager->GetCurrentMenu()->GetComponent<Ostrel::CComponentTextField>(CStringId("EmailField"));
    auto* other = mManager->GetMenu(CStringId("Welcome"));
    ASSERT_NE(other, nullptr);
    // The text goes to the manager and not to the field itself, so this also tests that the
    // manager passes it on to the current menu.
    CTextTargetOf<CMenuManager> target(mManager.get());
    textTarget = &target;
    Click(320, 440);
    Type("a@b.c");
    Key(EHostTextKey::Return);
    // The return key gives two events, first the end of the editing with its submitted mark, then
    // the submit. The invalid mark disappears as soon as the text is an address.
    EXPECT_EQ(flow.Take(), (Events{"started EmailField '' invalid", "changed EmailField 'a@b.c'",
                                   "stopped EmailField 'a@b.c' submitted", "submit EmailField 'a@b.c'"}));
    EXPECT_STREQ(email->GetText(), "a@b.c");
    textTarget = nullptr;
}

TEST_F(MenuManagerTest, ADelayedErrorWaitsItsTimeAndAnImmediateOneReplacesIt)
{
    Show("Account");
    Settle();
    Ostrel::COstrelErrorDisplay* banner = mManager->GetErrorDisplay();
    mManager->ShowErrorMessage(Ostrel::TextKeys::ostrel_server_down, 2.0f);
    Settle(1.9f);
    EXPECT_EQ(banner->GetState(), Ostrel::COstrelErrorDisplay::EState_Hidden);
    // 1.9 s and 0.2 s make 2.1 s, just past the delay of 2 s, so the banner has begun to show.
    Step(0.2f);
    EXPECT_NE(banner->GetState(), Ostrel::COstrelErrorDisplay::EState_Hidden);
    mManager->HideErrorMessage();
    Settle();
    EXPECT_EQ(banner->GetState(), Ostrel::COstrelErrorDisplay::EState_Hidden);

    mManager->ShowErrorMessage(Ostrel::TextKeys::ostrel_server_down, 2.0f);
    Settle(1.0f);
    mManager->ShowErrorMessage(Ostrel::TextKeys::ostrel_lost_connection, 0.0f);
    // The waiting message had 1 s left; the immediate one sets the delay back to zero, so nothing
    // is waiting any more.
    EXPECT_FLOAT_EQ(mManager->GetErrorDelay(), 0.0f);
    // Runs well past the moment when the first message was due, so that it would have replaced the
    // text checked below if it were still waiting.
    Settle(3.0f);
    EXPECT_EQ(banner->GetState(), Ostrel::COstrelErrorDisplay::EState_Shown);
    const CSceneObject* text = mContainer->GetSceneRoot()->Find(Names::ErrorDisplayText);
    CVector<char> expected;
    // The expected text is taken from the localization under the same key, so the test does not
    // depend on the wording.
    mViews->GetLocalization()->GetString(expected, Ostrel::TextKeys::ostrel_lost_connection, CLocalizationParameters());
    EXPECT_STREQ(text->GetComponent<CSceneObjectText>()->GetPrintedText(), expected.GetData());
}

// The root scene of a game with the profile card, whose tab bar shows.
class TabBarTest : public MenuManagerTest
{
public:
    void SetUp() override
    {
        MenuManagerTest::SetUp();
        if (!IsSkipped())
        {
            // The base has already built the scene without the card, so this replaces both the
            // container and the manager.
            Build(true);
        }
    }
};

TEST_F(TabBarTest, TheTabBarMovesToTheTabletContainerAndAnUnknownTabLeavesEveryTabInactive)
{
    CSceneObject* root = mContainer->GetSceneRoot();
    CSceneObject* phone = root->Find(Ostrel::MenuNames::TabBarContainer);
    CSceneObject* tablet = root->Find(Ostrel::MenuNames::TabletTabBarContainer);
    Show("Account");
    // Without tablet mode the bar sits in the phone container, and showing Account makes its tab
    // the active one.
    EXPECT_EQ(mManager->GetTabBar()->GetSceneObject(), phone);
    EXPECT_EQ(mManager->GetTabBar()->GetActiveButton(), Ostrel::MenuNames::AccountSettingsButton);
    mContainer->SetTabletModeEnabled(true);
    // The switch to tablet mode is followed by showing another menu, and the bar is then expected
    // in the other container.
    Show("Welcome");
    EXPECT_EQ(mManager->GetTabBar()->GetSceneObject(), tablet);
    EXPECT_TRUE(Shown(tablet));
    EXPECT_FALSE(Shown(phone));
    // Asserted because the first button is taken by its index below.
    ASSERT_EQ(mManager->GetTabBar()->GetNumButtons(), 1);

    CTabRecorder recorder;
    mManager->GetTabBar()->AddAsListener(&recorder);
    mManager->GetTabBar()->SetActiveButton(CStringId("NoSuchTab"));
    // The listener is told about the unknown tab exactly once, with an empty id.
    EXPECT_EQ(recorder.heard, std::vector<CStringId>{CStringId()});
    EXPECT_TRUE(mManager->GetTabBar()->GetActiveButton().IsEmpty());
    CSceneObject* button = mManager->GetTabBar()->GetButton(0)->GetSceneObject();
    // A tab holds one object for its active look and one for its inactive look, and exactly one of
    // them shows.
    EXPECT_FALSE(Shown(button->Find(Ostrel::MenuNames::Active)));
    EXPECT_TRUE(Shown(button->Find(Ostrel::MenuNames::Inactive)));
    // The profile tab needs achievements, which this game has none of: nothing happens.
    mManager->OnActiveTabButtonChanged(mManager->GetTabBar(), mManager->GetTabBar()->GetButton(0));
    EXPECT_EQ(mManager->GetProfileCard(), nullptr);

    // The labels show in portrait only.
    mManager->GetTabBar()->OnScreenSizeChanged(Math::CVector2i(960, 640));
    EXPECT_FALSE(Shown(button->Find(Names::ActiveSettingsText)));
    mManager->GetTabBar()->OnScreenSizeChanged(Math::CVector2i(640, 960));
    EXPECT_TRUE(Shown(button->Find(Names::ActiveSettingsText)));

    // Without the profile card the chosen bar stays hidden.
    Build(false);
    Show("Account");
    EXPECT_FALSE(Shown(mContainer->GetSceneRoot()->Find(Ostrel::MenuNames::TabBarContainer)));
}

class MenuContainerTest : public MenuManagerTest
{
};

TEST_F(MenuContainerTest, TheBoundingBoxIsThePhoneSizedViewInTheMiddleOfATabletAndClippingFollowsTheSlides)
{
    // A container of its own, with the flag on that Build passes as false: the view then stays at
    // 640 by 960 within the larger screen.
    CMenuContainer container(kRootScene, kRootLayout, &mLocator, mViews->GetSceneLoader(), true, false,
                             Math::CVector2i(2048, 1536));
    ASSERT_NE(container.GetSceneRoot(), nullptr);
    EXPECT_EQ(container.GetViewSize(), Math::CVector2i(640, 960));
    const CMenuContainer::SRect box = container.GetBoundingBox();
    // Half of what the screen has left over lies on either side: (2048 - 640) / 2 = 704 and 704 +
    // 640 = 1344, (1536 - 960) / 2 = 288 and 288 + 960 = 1248.
    EXPECT_FLOAT_EQ(box.min.x, 704.0f);
    EXPECT_FLOAT_EQ(box.max.x, 1344.0f);
    EXPECT_FLOAT_EQ(box.min.y, 288.0f);
    EXPECT_FLOAT_EQ(box.max.y, 1248.0f);
    container.ToggleTablet();
    // After the toggle the view fills the whole screen.
    EXPECT_EQ(container.GetViewSize(), Math::CVector2i(2048, 1536));

    // A missing scene gives an empty box.
    CMenuContainer none("ostrel-views/scenes/none.xml", kRootLayout, &mLocator, mViews->GetSceneLoader(), true, false,
                        Math::CVector2i(2048, 1536));
    EXPECT_EQ(none.GetSceneRoot(), nullptr);
    EXPECT_FLOAT_EQ(none.GetBoundingBox().max.x, 0.0f);

    // Clipping is asked for after a size change and while the views slide.
    EXPECT_TRUE(mContainer->IsClipping());
    CSceneCamera camera;
    // Drawing the clipping uses up the request; UpdateClipping below raises it again because
    // showing a menu has started the views' slide.
    mContainer->RenderClipping(&camera);
    EXPECT_FALSE(mContainer->IsClipping());
    Show("Account");
    mContainer->UpdateClipping();
    EXPECT_TRUE(mContainer->IsClipping());
}

TEST_F(MenuContainerTest, TheAccountMenuWithItsSaveStatesATypedFieldAndTheAvatarBarMatchesTheReference)
{
    mUsers.user.mName = "Ada Lovelace";
    mUsers.user.mPictureUrl = "http://avatars.invalid/ada.png";
    OstrelTest::CScriptedAccount account(42);
    account.email = "ada@example.org";
    // The account manager keeps a pointer to this local account, so the account is declared ahead
    // of everything that draws.
    mAccounts.stored = &account;
    Show("Account");
    CMenu* menu = mManager->GetCurrentMenu();
    using Button = Ostrel::CComponentButton;
    // The four buttons stand in four different states, so that a single picture covers them.
    const struct
    {
        const char* name;
        Button::ESaveButtonState state;
    } buttons[] = {{"ButtonSave", Button::ESaveButtonState_Disabled},
                   {"ButtonContinue", Button::ESaveButtonState_Enabled},
                   {"ButtonSignIn", Button::ESaveButtonState_Saving},
                   {"ButtonLogin", Button::ESaveButtonState_Saved}};
    for (const auto& b : buttons)
    {
        menu->GetComponent<Button>(CStringId(b.name))->SetSaveButtonState(b.state);
    }
    auto* bar = menu->GetComponent<Ostrel::CComponentAvatarBar>(CStringId("AvatarBar"));
    bar->SetUsename("Ada Lovelace");
    bar->RefreshEmail();
    bar->SetAvatar("http://avatars.invalid/ada.png");
    mAdapter->Update();
    mAdapter->Update();
    // Asserted before anything is drawn, so that a missing portrait fails here and not as a
    // difference between pictures.
    ASSERT_NE(bar->GetPortraitSprite(), nullptr);

    TestSupport::CRenderTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.IsComplete());
    CSceneCamera camera;
    SetUpCamera(camera, kWidth, kHeight);
    // Takes the place of Step: Draw is given the frame's time, and the manager is updated after
    // it, as in Step.
    auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame)
        {
            Draw(*mContainer->GetSceneRoot(), camera, 1.0f / 30.0f);
            mManager->Update(Frame(1.0f / 30.0f), &flow);
        }
    };
    // 45 frames of 1/30 s make 1.5 s, the same time that Settle gives a menu to appear.
    frames(45);
    EXPECT_EQ(menu->GetState(), CMenu::EState_Shown);
    CTextTargetOf<CMenuManager> typing(mManager.get());
    textTarget = &typing;
    Click(320, 440);
    Type("ada@example.org");
    // Lets the typed text and the look of the edited field reach the scene while the target is
    // still alive.
    frames(10);
    textTarget = nullptr;
    EXPECT_STREQ(menu->GetComponent<Ostrel::CComponentTextField>(CStringId("EmailField"))->GetText(),
                 "ada@example.org");
    // No time passes in this last draw, so it shows what the last update of the manager left
    // behind without moving a clip on.
    Draw(*mContainer->GetSceneRoot(), camera, 0.0f);
    ExpectMatchesReference(target, kWidth, kHeight, "menu_account_states");
}
