// The popups into the account screens with the real scene director over the game's resources and
// the account views host over real views: the account-views popup (state 59) on a phone (one
// parameter, no render component) and on a tablet (the veil's scene, closed after "OnUnload"), and
// the change-username popup (state 60), whose accept asks the level map for the account popup.
#include "PopupFixture.h"
#include "../../engine/orvask/packages/orvask-common/tests/OstrelViewsHost.h"
#include "../../engine/orvask/packages/orvask-common/tests/SocialMessagesFixture.h"

#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/popups/ostrelviews/OstrelViewsPopupScene.h"
#include "scenes/popups/ostrelviews/component/OstrelViewsPopupComponentLogic.h"
#include "utils/GameUtils.h"
#include "Input/InputComponentManager.h"
#include "Ostrel/MenuComponents.h"
#include "Ostrel/SocialAdapter.h"
#include "testsupport/PngFile.h"
#include "testsupport/ReferencePicture.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using namespace PopupTest;

namespace
{
constexpr auto kFromMenu = Morvane::OstrelViewsFunnelDialogueOpenedFrom_InGameMenu;
constexpr auto kFromChangeUsername = Morvane::OstrelViewsFunnelDialogueOpenedFrom_ChangeUsername;

class CAccountSocial : public SocialTest::CFakeSocial
{
public:
    bool IsOstrelEnabled() const override { return enabled; }
    bool enabled = true;
};

class OstrelPopupFixture : public PopupFixture, public OstrelHost::CViewsBackend
{
protected:
    OstrelPopupFixture() : PopupFixture("ostrel_popups") {}

    void SetUp() override
    {
        facade.social = &social;
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = &facade;
        PopupFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        StartReachable();
        app->Watch<Game::Messages::VoyraMap::RequestPopup>("RequestPopup");
        MakeWrapper(App().GetScreenSize());
        users.user.mName = "Wren";
    }
    void TearDown() override
    {
        PopupFixture::TearDown();
        wrapper.reset();
        Network::CReachability::ApplyFlags(kReachable);
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = nullptr;
    }
    static GenericParameters Phone(Morvane::OstrelViewsFunnelDialogueOpenedFrom from)
    {
        GenericParameters parameters;
        parameters.push_back(Engine::Common::MakeGenericParameter(from));
        return parameters;
    }
    static GenericParameters Tablet(Morvane::OstrelViewsFunnelDialogueOpenedFrom from)
    {
        GenericParameters parameters = Phone(from);
        parameters.push_back(Engine::Common::MakeGenericParameter(CString(GameUtils::kOstrelViewsTabletScene)));
        parameters.push_back(Engine::Common::MakeGenericParameter(CString(GameUtils::kOstrelViewsTabletLayout)));
        parameters.push_back(Engine::Common::MakeGenericParameter(Game::ViewPorts::kHUDViewPort));
        return parameters;
    }
    // Opens the account-views popup as the director does and waits for its scene; its logic.
    OstrelViewsPopupComponentLogic* OpenViews(GenericParameters parameters)
    {
        Post(Director::OpenPopup{SCENE_LAUNCH_POPUP_OSTRELVIEWS, std::move(parameters), false});
        OstrelViewsPopupComponentLogic* logic = nullptr;
        TicksUntil(
            [&]
            {
                logic = Newest<OstrelViewsPopupComponentLogic>();
                return logic != nullptr;
            },
            60);
        Ticks(2);
        return logic;
    }
    bool OnStack(int state) const
    {
        const std::vector<int> states = Stack();
        return std::find(states.begin(), states.end(), state) != states.end();
    }

    SocialTest::CFakeFacade facade;
    CAccountSocial social;
};

class OstrelViewsPopup : public OstrelPopupFixture
{
};
class ChangeUsernamePopup : public OstrelPopupFixture
{
};
} // namespace

TEST_F(OstrelViewsPopup, TheOpenerAsksTheDirectorOrTheMapOnlyWhileTheAccountSystemIsOn)
{
    social.enabled = false;
    OstrelViewsPopupScene::OpenOstrelViewsPopup(kFromMenu, false);
    Tick();
    EXPECT_EQ(app->Count<Director::OpenPopup>(), 0);
    social.enabled = true;
    OstrelViewsPopupScene::OpenOstrelViewsPopup(kFromMenu, false);
    Tick();
    ASSERT_EQ(app->Count<Director::OpenPopup>(), 1);
    const auto open = app->All<Director::OpenPopup>().front();
    EXPECT_EQ(open.popup, SCENE_LAUNCH_POPUP_OSTRELVIEWS);
    // The asset host is a tablet: the veil's files and viewport come along.
    ASSERT_EQ(open.parameters.size(), 4u);
    EXPECT_EQ(Engine::Common::GetParameter<Morvane::OstrelViewsFunnelDialogueOpenedFrom>(open.parameters, 0)->mValue,
              kFromMenu);
    EXPECT_STREQ(Engine::Common::GetParameter<CString>(open.parameters, 1)->mValue.GetText(),
                 GameUtils::kOstrelViewsTabletScene);
    EXPECT_EQ(Engine::Common::GetParameter<Engine::Common::StringId>(open.parameters, 3)->mValue,
              Game::ViewPorts::kHUDViewPort);
    OstrelViewsPopupScene::OpenOstrelViewsPopup(kFromChangeUsername, true);
    Tick();
    ASSERT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 1);
    EXPECT_EQ(app->All<Game::Messages::VoyraMap::RequestPopup>().front().request, 0);
}

TEST_F(OstrelViewsPopup, OnAPhoneItHasNoRenderComponentAndClosesAtOnceWhenTheScreensClose)
{
    OstrelViewsPopupComponentLogic* popup = OpenViews(Phone(kFromMenu));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->HasRenderComponent());
    EXPECT_EQ(popup->GetOpenedFrom(), kFromMenu);
    EXPECT_TRUE(OnStack(SCENE_LAUNCH_POPUP_OSTRELVIEWS));
    EXPECT_TRUE(rootViews->IsVisible());
    EXPECT_EQ(GameAssets::FindComponent<Engine::Framework::ComponentRender>(popup->GetOwnerEntity()), nullptr);
    RunSeconds(0.5f);
    // The director's appear and disappear of its own state turn its input off and on; another
    // state's leave it as it is.
    auto* input = Engine::Framework::InputComponentManager::Get();
    ASSERT_NE(input, nullptr);
    const auto enabled = [&]
    {
        const auto& scopes = input->GetEnabledScopes();
        return std::find(scopes.begin(), scopes.end(), popup->GetScopeId()) != scopes.end();
    };
    input->EnableInputAtScope(popup->GetScopeId());
    Post(Director::WillDisappear{SCENE_LAUNCH_POPUP_RATE_THE_APP});
    Tick();
    EXPECT_TRUE(enabled());
    Post(Director::WillDisappear{SCENE_LAUNCH_POPUP_OSTRELVIEWS});
    Tick();
    EXPECT_FALSE(enabled());
    Post(Director::WillAppear{SCENE_LAUNCH_POPUP_RATE_THE_APP});
    Tick();
    EXPECT_FALSE(enabled());
    Post(Director::WillAppear{SCENE_LAUNCH_POPUP_OSTRELVIEWS});
    Tick();
    EXPECT_TRUE(enabled());
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_TRUE(rootViews->IsVisible());
    // The back key reaches the home screen's menu, whose back leaves the account screens.
    BackKey();
    Ticks(40);
    EXPECT_FALSE(rootViews->IsVisible());
    EXPECT_TRUE(wrapper->IsClosed());
    EXPECT_TRUE(rootViews->AreResourcesFreed());
    EXPECT_FALSE(OnStack(SCENE_LAUNCH_POPUP_OSTRELVIEWS));
    EXPECT_EQ(Loaded<OstrelViewsPopupComponentLogic>(), 0);
}

TEST_F(OstrelViewsPopup, OnATabletItClosesOnlyAfterOnUnloadAndACollaborationUnlockClosesIt)
{
    OstrelViewsPopupComponentLogic* popup = OpenViews(Tablet(kFromMenu));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->HasRenderComponent());
    RunSeconds(0.5f);
    SaveFrame("ostrel_views_tablet.png");
    Orvask::Backend::Messages::CollaborationUnlocked unlocked;
    unlocked.unlockKind = 0;
    Send(unlocked, 1);
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_FALSE(rootViews->IsVisible());
    EXPECT_TRUE(OnStack(SCENE_LAUNCH_POPUP_OSTRELVIEWS)) << "the veil plays OnUnload first";
    RunSeconds(1.0f);
    EXPECT_FALSE(OnStack(SCENE_LAUNCH_POPUP_OSTRELVIEWS));
    EXPECT_EQ(Loaded<OstrelViewsPopupComponentLogic>(), 0);
}

TEST_F(ChangeUsernamePopup, AcceptAsksTheMapForTheAccountPopupOnceAfterTheClosingClip)
{
    auto* popup = Open<OstrelViewsChangeUsernamePopupComponentLogic>(SCENE_LAUNCH_POPUP_OSTRELVIEWS_CHANGENAME);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Printed(popup, "text_user"), "Wren");
    RunSeconds(1.0f);
    SaveFrame("ostrel_change_username.png");
    // Another state's director messages leave it alone.
    Post(Director::WillDisappear{SCENE_LAUNCH_POPUP_RATE_THE_APP});
    Tick();
    EXPECT_FALSE(popup->IsClosing());

    ASSERT_GE(popup->GetButtons().size(), 2u);
    Release(popup, popup->GetButtons()[0]);
    Release(popup, popup->GetButtons()[0]);
    EXPECT_TRUE(popup->IsAcceptPressed());
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 0) << "not before the closing clip ended";
    RunSeconds(1.0f);
    ASSERT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 1);
    const auto request = app->All<Game::Messages::VoyraMap::RequestPopup>().front();
    EXPECT_EQ(request.request, 0);
    ASSERT_FALSE(request.parameters.empty());
    EXPECT_EQ(Engine::Common::GetParameter<Morvane::OstrelViewsFunnelDialogueOpenedFrom>(request.parameters, 0)->mValue,
              kFromChangeUsername);
    EXPECT_FALSE(OnStack(SCENE_LAUNCH_POPUP_OSTRELVIEWS_CHANGENAME));
}

TEST_F(ChangeUsernamePopup, CloseAndBackCloseItWithoutTheAccountScreens)
{
    for (bool back : {false, true})
    {
        SCOPED_TRACE(back ? "back" : "close");
        auto* popup = Open<OstrelViewsChangeUsernamePopupComponentLogic>(SCENE_LAUNCH_POPUP_OSTRELVIEWS_CHANGENAME);
        ASSERT_NE(popup, nullptr);
        RunSeconds(0.5f);
        if (back)
            BackKey();
        else
            Release(popup, popup->GetButtons()[1]);
        RunSeconds(1.0f);
        EXPECT_FALSE(OnStack(SCENE_LAUNCH_POPUP_OSTRELVIEWS_CHANGENAME));
    }
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 0);
    EXPECT_EQ(app->Count<Director::OpenPopup>(), 2);
}

namespace
{
// The social users of the scripted backend, answering a refresh of the current user as the social
// user manager does: on the poll after the request the current user is read again (`refreshed`
// gives what the backend now holds) and the listeners hear that the refresh completed.
class CRefreshingSocialUsers : public OstrelTest::CScriptedSocialUsers
{
public:
    void AddListener(Morvane::ISocialUserManagerListener* listener) override
    {
        CScriptedSocialUsers::AddListener(listener);
        mListeners.push_back(listener);
    }
    void RemoveListener(Morvane::ISocialUserManagerListener* listener) override
    {
        CScriptedSocialUsers::RemoveListener(listener);
        mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
    }
    int Refresh(ERefreshType type) override
    {
        const int id = CScriptedSocialUsers::Refresh(type);
        if (type == ERefreshType_CurrentUser)
        {
            mPending.push_back(id);
        }
        return id;
    }
    void Poll()
    {
        std::vector<int> pending;
        pending.swap(mPending);
        for (int id : pending)
        {
            if (refreshed)
            {
                refreshed(user);
            }
            Morvane::ISocialUserManagerListener::SRefreshStatus status;
            status.mRequestId = id;
            status.mRefreshType = ERefreshType_CurrentUser;
            const std::vector<Morvane::ISocialUserManagerListener*> listeners = mListeners;
            for (Morvane::ISocialUserManagerListener* listener : listeners)
            {
                listener->OnRefreshCompleted(status);
            }
        }
    }

    std::function<void(Morvane::CAppSocialUser&)> refreshed;

private:
    std::vector<Morvane::ISocialUserManagerListener*> mListeners;
    std::vector<int> mPending;
};

// The core user of the session: the active account's.
class CActiveCoreUserId : public Morvane::ICoreUserIdProvider
{
public:
    explicit CActiveCoreUserId(const Morvane::IOstrelAccountManager& accounts) : mAccounts(accounts) {}
    Morvane::CCoreUserId GetCoreUserId() const override { return mAccounts.GetActiveOstrelAccount().GetCoreUserId(); }

private:
    const Morvane::IOstrelAccountManager& mAccounts;
};

// A new player's way through the account screens over the account popup: the account manager
// signed in with a generated account, the backend's selectable avatars, and every account call
// answered by the fake backend; the keyboard's text reaches the views as the text input hands it.
class AccountScreensEndToEnd : public OstrelPopupFixture
{
protected:
    void SetUp() override
    {
        mService.results["getAllSelectableAvatars"] =
            "{\"status\":1,\"avatars\":[{\"id\":1,\"url\":\"http://a/1.png\"},{\"id\":2,\"url\":\"http://a/2.png\"}]}";
        // A new player: the generated account of no core user.
        const Morvane::IOstrelAccount* generated = mManager->AddOstrelAccount(nullptr, nullptr, nullptr, 0, nullptr);
        if (generated != nullptr)
        {
            mManager->SetActiveOstrelAccount(*generated, Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
        }
        backend.socialUserManager = &mRefreshing;
        backend.coreUserIdProvider = &mActiveCoreUser;
        OstrelPopupFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        mRefreshing.user = users.user;
        // The backend's current user is the active account: its name and its avatar's address.
        mRefreshing.refreshed = [this](Morvane::CAppSocialUser& user) {
            const Morvane::IOstrelAccount& account = mManager->GetActiveOstrelAccount();
            const char* name = account.GetUserName();
            const char* avatar = account.GetSelectableAvatarUrl();
            user.mName.Set(name != nullptr ? name : "");
            user.mPictureUrl.Set(avatar != nullptr ? avatar : "");
        };
        // The pictures the avatars' addresses download: orange over teal, colours no stand-in has.
        std::vector<unsigned char> picture;
        for (int y = 0; y < kPictureSize; ++y)
        {
            for (int x = 0; x < kPictureSize; ++x)
            {
                const bool top = y < kPictureSize / 2;
                picture.insert(picture.end(), {top ? kOrange[0] : kTeal[0], top ? kOrange[1] : kTeal[1],
                                               top ? kOrange[2] : kTeal[2], 255});
            }
        }
        downloader.file = folder.Path() + "avatar.png";
        ASSERT_TRUE(WritePngFile(downloader.file, kPictureSize, kPictureSize, picture));
    }
    // Pixels of the last saved frame within 30 of the colour in every channel.
    long PixelsOf(const unsigned char (&colour)[3]) const
    {
        long count = 0;
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        {
            bool near = true;
            for (std::size_t c = 0; c < 3; ++c)
            {
                near = near && std::abs(static_cast<int>(pixels[i + c]) - static_cast<int>(colour[c])) <= 30;
            }
            count += near ? 1 : 0;
        }
        return count;
    }
    // The downloaded picture shows: both its halves cover a good part of an avatar's circle.
    void ExpectThePictureShows(const char* screen) const
    {
        EXPECT_GT(PixelsOf(kOrange), 1000) << screen;
        EXPECT_GT(PixelsOf(kTeal), 1000) << screen;
    }
    // Frames with the account calls sent and their answers read, until done (at most 15 s).
    bool FramesUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end)
        {
            mSender->SendAll(false);
            mClient->Poll();
            mRefreshing.Poll();
            Tick();
            if (done())
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool On(const char* menu) const
    {
        const Ostrel::CMenu* current = rootViews->GetMenuManager()->GetCurrentMenu();
        return current != nullptr && current->GetName() == CStringId(menu);
    }
    // The field of the menu shown takes the keyboard; the text comes as the player types it.
    void TypeInto(const char* field, const char* text)
    {
        Ostrel::CMenu* menu = rootViews->GetMenuManager()->GetCurrentMenu();
        ASSERT_NE(menu, nullptr);
        auto* component = menu->GetComponent<Ostrel::CComponentTextField>(CStringId(field));
        ASSERT_NE(component, nullptr) << field;
        component->StartEditing(rootViews->GetFlowStack().Top(), true);
        wrapper->OnTextChanged(text);
        Ticks(2);
    }
    // The screen once its clips have ended, saved and compared with its reference picture.
    void Screen(const char* name)
    {
        Ticks(40);
        const std::string file = std::string("account_screens_") + name + ".png";
        const std::string saved = SaveFrame(file);
        TestSupport::ExpectLooksLikeReference(pixels, kWidth, kHeight,
                                              ZV_SOURCE_ROOT "/tests/game_popups/reference/" + file, saved);
    }

    CRefreshingSocialUsers mRefreshing;
    CActiveCoreUserId mActiveCoreUser{*mManager};
    static constexpr int kPictureSize = 96;
    static constexpr unsigned char kOrange[3] = {240, 120, 40};
    static constexpr unsigned char kTeal[3] = {30, 150, 140};
};
} // namespace

TEST_F(AccountScreensEndToEnd, ANewPlayerJoinsGivesAnUnusedAddressAndAPasswordAndIsBackInTheGame)
{
    ASSERT_EQ(mManager->GetActiveOstrelAccount().GetAccountType(), Morvane::EOstrelAccountType_Incomplete);
    ASSERT_TRUE(FramesUntil([&] { return rootViews->GetSystems().socialAdapter->GetSelectableAvatars().size() == 2; }));
    OstrelViewsPopupScene::OpenOstrelViewsPopup(kFromMenu, false);
    ASSERT_TRUE(FramesUntil([&] { return On("JoinOstrel"); }));
    // The avatars' pictures are fetched once the screens are stepped (the downloader sends a new
    // request on the clock's next second).
    ASSERT_TRUE(FramesUntil([&] {
        const Ostrel::CSocialAdapter* adapter = rootViews->GetSystems().socialAdapter;
        return adapter->GetAvatarFilePath("http://a/1.png") != nullptr &&
               adapter->GetAvatarFilePath("http://a/2.png") != nullptr;
    }));
    Screen("join");
    ExpectThePictureShows("join");

    TypeInto("UsernameInput", "Kestrel");
    rootViews->GetFlowStack().Top()->OnSelectedAvatarChanged("http://a/2.png");
    wrapper->OnTextSubmit();
    ASSERT_TRUE(FramesUntil([&] { return On("Welcome"); }));
    EXPECT_STREQ(mManager->GetActiveOstrelAccount().GetUserName(), "Kestrel");
    Screen("welcome");
    ExpectThePictureShows("welcome");

    TypeInto("EmailInput", "kit@example.org");
    wrapper->OnTextSubmit();
    ASSERT_TRUE(FramesUntil([&] { return On("ChoosePassword"); }));
    Screen("choose_password");

    TypeInto("PasswordInput", "pw-secret-77");
    wrapper->OnTextSubmit();
    ASSERT_TRUE(FramesUntil([&] { return On("AllDone"); }));
    EXPECT_STREQ(mManager->GetActiveOstrelAccount().GetUserEmail(), "kit@example.org");
    Screen("all_done");

    rootViews->GetFlowStack().Top()->OnButtonPress(Ostrel::ButtonIds::ButtonBackToGame);
    ASSERT_TRUE(FramesUntil([&] { return !OnStack(SCENE_LAUNCH_POPUP_OSTRELVIEWS); }));
    EXPECT_TRUE(wrapper->IsClosed());
    // The password went to the account manager alone; the screens hold no copy of it.
    EXPECT_EQ(rootViews->GetPendingRequest().password.GetText(), nullptr);
}
