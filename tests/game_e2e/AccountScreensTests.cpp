// The account screens in the running game, against the fake backend on the loopback server (the
// game pointed at it by its backend-endpoint setting, as `--backend URL` does), tried as a player
// would: a new player joins from the in-game menu (a name, an avatar, an unused e-mail and a
// password), and a returning player signs in from the join screen (an e-mail, a wrong then the right
// password). Each screen is compared with its reference picture accounts_<run>_<step>.png. Neither
// run leaves its password in a log line or in any state file but the two 0600 stores meant for it.

#include "AccountViewsOnScreen.h"
#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "Orvask/Backend/BackendContext.h"
#include "Orvask/Backend/ISocialService.h"
#include "Ostrel/SocialAdapter.h"
#include "application/QRAApplication.h"
#include "core/CCrossVelkAppShareManager.h"
#include "core/CLogCapture.h"
#include "platform/CHostEvents.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "morvane/CAdTruth.h"
#include "testsupport/CFakeBackend.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/FakeAccountServices.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/FakeClientServices.h"
#include "testsupport/FakeProductServices.h"
#include "testsupport/FakeSocialServices.h"
#include "testsupport/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace AV = E2E::AccountViews;

using E2E::Joined;

constexpr const char* kNewPassword = "pw-secret-77";
// The returning player's account, known to the backend, and a password that is not its own.
constexpr const char* kFinchEmail = "finch@example.org";
constexpr const char* kFinchPassword = "finch-pw-4417";
constexpr const char* kWrongPassword = "finch-pw-0000";
constexpr long long kFinchCoreUserId = 77;

// The two selectable avatars' pictures: orange over teal and teal over orange.
std::string AvatarPicture(const std::string& path, bool orangeOnTop)
{
    constexpr int kSize = 96;
    const std::vector<unsigned char> texels = Texels(kSize, kSize, [orangeOnTop](int, int y) {
        return (y < kSize / 2) == orangeOnTop ? SRgba{240, 120, 40, 255} : SRgba{30, 150, 140, 255};
    });
    E2E::WritePngFile(path, kSize, kSize, texels);
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Ostrel::CSocialAdapter* Adapter()
{
    Ostrel::COstrelViews* views = AV::Views();
    return views != nullptr ? views->GetSystems().socialAdapter : nullptr;
}

bool AccountsReady(E2E::CScriptedPlayer&)
{
    Orvask::Backend::Context* context = Orvask::Backend::Context::Get();
    Orvask::Backend::ISocialService* social = context != nullptr ? context->GetSocialService() : nullptr;
    const Ostrel::CSocialAdapter* adapter = Adapter();
    return social != nullptr && social->IsOstrelEnabled() && adapter != nullptr &&
           adapter->GetSelectableAvatars().size() == 2;
}

bool AvatarPicturesDownloaded(E2E::CScriptedPlayer&)
{
    const Ostrel::CSocialAdapter* adapter = Adapter();
    if (adapter == nullptr)
        return false;
    for (const auto& avatar : adapter->GetSelectableAvatars())
    {
        if (adapter->GetAvatarFilePath(avatar.url.GetText()) == nullptr)
            return false;
    }
    return true;
}

class CGameBackend
{
public:
    explicit CGameBackend(const TestSupport::CTempFolder& folder)
    {
        TestSupport::AddTrackingServices(backend);
        accounts.Install(backend);
        plumbing.Install(backend);
        products.Install(backend);
        socialUsers.Install(backend);
        messages.Install(backend);
        currency.Install(backend);
        friendRequests.Install(backend);
        health.Install(backend);
        backend.Accept({"AppOstrelViewsFunnelTracking.trackOstrelViewsGuiFunnel2", "AppDatabaseApi.trackInstalledApps"});
        backend.Handle("AppTimeApi.getServerTime", [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
            return TestSupport::SRpcAnswer::Result("1767000000123");
        });
        // A new player: no name yet, and two avatars to choose from, their pictures served here too.
        // The backend's current user takes the name and the avatar the account is given.
        UpdateCurrentUser();
        backend.Handle("AppOstrelApi.setName", [this](const TestSupport::SRpcCall& call, const Json::CJsonNode&) {
            const std::vector<std::string> params = call.Params();
            name = params.empty() ? "" : Unquoted(params[0]);
            UpdateCurrentUser();
            return TestSupport::SRpcAnswer::Result("{\"status\":\"OK\"}");
        });
        backend.Handle("AppOstrelApi.setSelectableAvatar", [this](const TestSupport::SRpcCall& call, const Json::CJsonNode&) {
            const std::vector<std::string> params = call.Params();
            picture = params.empty() ? "" : server.Url("/avatars/" + params[0] + ".png");
            UpdateCurrentUser();
            return TestSupport::SRpcAnswer::Result("{\"status\":1}");
        });
        const std::string pictures[] = {AvatarPicture(folder.Path() + "avatar1.png", true),
                                        AvatarPicture(folder.Path() + "avatar2.png", false)};
        for (int i = 0; i < 2; ++i)
        {
            const std::string path = "/avatars/" + std::to_string(i + 1) + ".png";
            const std::string bytes = pictures[i];
            server.Route(path, [bytes](const TestSupport::SRecordedRequest&) {
                TestSupport::SReply reply;
                reply.contentType = "image/png";
                reply.body = bytes;
                return reply;
            });
        }
        accounts.results["getAllSelectableAvatars"] = "{\"status\":1,\"avatars\":[{\"id\":1,\"url\":\"" +
                                                      server.Url("/avatars/1.png") + "\"},{\"id\":2,\"url\":\"" +
                                                      server.Url("/avatars/2.png") + "\"}]}";
        Morvane::CAdTruth::SetDefaultUrls(server.Url("/firststart").c_str(), server.Url("/firststart").c_str());
        QRAApplication::SetBackendEndpoint(server.Url("").c_str());
    }
    ~CGameBackend()
    {
        QRAApplication::SetBackendEndpoint(nullptr);
        Morvane::CAdTruth::SetDefaultUrls("", "");
    }

    // A returning player's account: the address in use, the password checked, a merge that keeps
    // that account and signs in to it.
    void KnowFinch()
    {
        const std::string id = std::to_string(kFinchCoreUserId);
        accounts.users[kFinchEmail] = TestSupport::CFakeAccountService::SUser{kFinchCoreUserId, kFinchPassword};
        accounts.results["checkAccountStatus"] =
            std::string("{\"status\":\"EMAIL_USED\",\"email\":\"") + kFinchEmail + "\",\"coreUserId\":" + id +
            ",\"appSocialUserDto\":{\"name\":\"Finch\",\"pic\":\"" + server.Url("/avatars/1.png") + "\"}}";
        accounts.results["mergeAccounts"] =
            std::string("{\"status\":\"LOGIN\",\"email\":\"") + kFinchEmail + "\",\"coreUserId\":" + id + "}";
        backend.Handle("AppOstrelApi.validateEmailAndPassword",
                       [id](const TestSupport::SRpcCall& call, const Json::CJsonNode&) {
                           const std::vector<std::string> params = call.Params();
                           const bool right = params.size() == 2 &&
                                              params[0] == std::string("\"") + kFinchEmail + "\"" &&
                                              params[1] == std::string("\"") + kFinchPassword + "\"";
                           return TestSupport::SRpcAnswer::Result(
                               right ? "{\"status\":\"OK\",\"username\":\"Finch\",\"coreUserId\":" + id + "}"
                                     : std::string("{\"status\":\"ERR_WRONG_EMAIL_OR_PASSWORD\"}"));
                       });
    }

    // The calls of that method answered so far, each its parameters' JSON text.
    std::vector<std::string> Answered(const std::string& method) const
    {
        std::vector<std::string> params;
        for (const TestSupport::SRpcCall& call : backend.Delivered())
        {
            if (call.method == method)
                params.push_back(call.paramsJson);
        }
        return params;
    }

    TestSupport::CLoopbackHttpServer server;
    TestSupport::CFakeBackend backend{server, "/rpc/ClientApi"};
    TestSupport::CFakeAccountService accounts;
    TestSupport::CFakePlumbingServices plumbing;
    TestSupport::CFakeProductService products;
    TestSupport::CFakeSocialUserService socialUsers;
    TestSupport::CFakeMessageService messages;
    TestSupport::CFakeVirtualCurrencyService currency;
    TestSupport::CFakeFriendRequestService friendRequests;
    TestSupport::CFakeClientHealthService health;

private:
    static std::string Unquoted(const std::string& json)
    {
        return json.size() >= 2 && json.front() == '"' ? json.substr(1, json.size() - 2) : json;
    }
    // Under the backend's lock (from its handlers) or before the server answers anything.
    void UpdateCurrentUser()
    {
        socialUsers.currentUserJson = "{\"userId\":1001,\"externalUserId\":\"me\",\"name\":\"" + name +
                                      "\",\"pic\":\"" + picture + "\"}";
    }

    std::string name;
    std::string picture;
};

// The game's log of the run and its state files hold no copy of the password. The credential store
// holds it, and so does the store the maker's apps share for their accounts (their keychain); both
// are the user's alone.
void ExpectThePasswordKeptSafe(const E2E::CScriptedPlayer& player, const std::string& state,
                               const std::string& password)
{
    for (const CLogCapture::SLine& line : player.Log().Lines())
    {
        EXPECT_EQ(line.message.find(password), std::string::npos) << "a log line holds the password: " << line.channel;
    }
    const std::filesystem::path credentials = std::filesystem::path(state) / "home" / "credentials.json";
    const std::filesystem::path shared =
        std::filesystem::path(state) / "data" / CCrossVelkAppShareManager::GetSharedServiceName() / "shared-values.json";
    for (const std::filesystem::path& store : {credentials, shared})
    {
        ASSERT_TRUE(std::filesystem::exists(store)) << store;
        EXPECT_EQ(std::filesystem::status(store).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << store;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(state))
    {
        if (!entry.is_regular_file() || entry.path() == credentials || entry.path() == shared)
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find(password), std::string::npos) << entry.path() << " holds the password";
    }
}

// From the title screen into the account screens, through the in-game menu's account button.
E2E::CScriptedPlayer& OpenTheAccountScreens(E2E::CScriptedPlayer& player, E2E::CRecordedRun& run)
{
    run.Watch<SD::WillAppear>("WillAppear").Watch<SD::WillDisappear>("WillDisappear");
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .WaitUntil("the account system is on and its avatars are known", AccountsReady)
        .WaitFrames(30)
        .Tap("MainButton")
        .WaitFrames(30)
        .Tap("ButtonOstrelViews")
        .WaitUntil("the account screens open", run.Appeared(SCENE_LAUNCH_POPUP_OSTRELVIEWS));
    return AV::WaitForMenu(player, "JoinOstrel").WaitUntil("the avatars' pictures are downloaded", AvatarPicturesDownloaded);
}

// Into the field, the text typed, the keyboard put away.
E2E::CScriptedPlayer& TypeInto(E2E::CScriptedPlayer& player, const std::string& menu, const std::string& field,
                               const std::string& text)
{
    return AV::TapOn(player, menu, field)
        .WaitFrames(20)
        .Type(text)
        .WaitFrames(10)
        .PressTextKey(static_cast<int>(EHostTextKey::Dismiss))
        .WaitFrames(20);
}

// The screen once its clips have ended, compared with its reference.
E2E::CScriptedPlayer& Screen(E2E::CScriptedPlayer& player, const std::string& menu, const std::string& name)
{
    return AV::WaitForMenu(player, menu).WaitFrames(40).Screenshot(name);
}

// Back in the game: the account screens gone, the title screen's play button starts the first level.
E2E::CScriptedPlayer& BackToTheGame(E2E::CScriptedPlayer& player, E2E::CRecordedRun& run, const std::string& menu)
{
    return AV::TapOn(player, menu, "ButtonBackToGame")
        .WaitUntil("the account screens close", run.Disappeared(SCENE_LAUNCH_POPUP_OSTRELVIEWS))
        .Do("the views are closed and no longer stepped",
            [](E2E::CScriptedPlayer& p)
            {
                const Orvask::OstrelViews::OstrelViewsWrapper* wrapper = Orvask::OstrelViews::OstrelViewsWrapper::Get();
                if (wrapper == nullptr || !wrapper->IsClosed())
                    p.Fail("the account screens' host is still running");
            })
        .WaitFrames(30)
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_GAMEBOARD");
}
} // namespace

TEST(AccountScreensEndToEnd, ANewPlayerJoinsFromTheInGameMenuWithANameAnAvatarAnAddressAndAPassword)
{
    TestSupport::CTempFolder folder("e2e_accounts_join");
    CGameBackend game(folder);
    const std::string state = folder.Path() + "state";
    E2E::CScriptedPlayer player(state);
    E2E::CRecordedRun run(player);
    OpenTheAccountScreens(player, run);
    Screen(player, "JoinOstrel", "accounts_join_1_join");
    TypeInto(player, "JoinOstrel", "UsernameInput", "Kestrel");
    // The second avatar swiped to the middle of the wheel.
    player.Swipe("the avatar wheel to the second avatar",
                 [](const E2E::CScriptedPlayer&) { return AV::Shows("JoinOstrel") ? AV::OnScreen("AvatarList") : std::nullopt; },
                 -130, 12)
        .WaitFrames(40);
    AV::TapOn(player, "JoinOstrel", "ButtonSave");
    Screen(player, "Welcome", "accounts_join_2_welcome");
    TypeInto(player, "Welcome", "EmailInput", "kit@example.org");
    AV::TapOn(player, "Welcome", "ButtonSave");
    Screen(player, "ChoosePassword", "accounts_join_3_choose_password");
    TypeInto(player, "ChoosePassword", "PasswordInput", kNewPassword);
    AV::TapOn(player, "ChoosePassword", "ButtonFinish");
    Screen(player, "AllDone", "accounts_join_4_all_done");
    BackToTheGame(player, run, "AllDone");
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());

    EXPECT_EQ(game.Answered("AppOstrelApi.setName"), std::vector<std::string>{"[\"Kestrel\"]"});
    EXPECT_EQ(game.Answered("AppOstrelApi.setSelectableAvatar"), std::vector<std::string>{"[2]"});
    const std::vector<std::string> checks = game.Answered("AppOstrelApi.checkAccountStatus");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_NE(checks[0].find("\"kit@example.org\""), std::string::npos);
    const std::vector<std::string> set = game.Answered("AppOstrelApi.setEmailAndPassword");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_NE(set[0].find(std::string("\"kit@example.org\"")), std::string::npos);
    EXPECT_NE(set[0].find(std::string("\"") + kNewPassword + "\""), std::string::npos);
    ExpectThePasswordKeptSafe(player, state, kNewPassword);
}

TEST(SignInEndToEnd, FromTheJoinScreenAWrongThenTheRightPasswordSignsInAndTheGameGoesOn)
{
    TestSupport::CTempFolder folder("e2e_accounts_sign_in");
    CGameBackend game(folder);
    game.KnowFinch();
    const std::string state = folder.Path() + "state";
    E2E::CScriptedPlayer player(state);
    E2E::CRecordedRun run(player);
    OpenTheAccountScreens(player, run);
    // A moment on the join screen, as a person takes before pressing.
    player.WaitFrames(40);
    AV::TapOn(player, "JoinOstrel", "ButtonLogin");
    Screen(player, "LoginPromptEmail", "accounts_sign_in_1_email");
    TypeInto(player, "LoginPromptEmail", "EmailInput", kFinchEmail);
    AV::TapOn(player, "LoginPromptEmail", "ButtonContinue");
    Screen(player, "LoginPromptPassword", "accounts_sign_in_2_password");
    TypeInto(player, "LoginPromptPassword", "PasswordInput", kWrongPassword);
    AV::TapOn(player, "LoginPromptPassword", "ButtonLogin")
        .WaitUntil("the backend refuses the password",
                   [&game](E2E::CScriptedPlayer&) { return game.Answered("AppOstrelApi.validateEmailAndPassword").size() == 1; });
    Screen(player, "LoginPromptPassword", "accounts_sign_in_3_wrong_password");
    // The wrong password taken out again, the right one typed.
    AV::TapOn(player, "LoginPromptPassword", "PasswordInput").WaitFrames(20);
    for (std::size_t i = 0; i < std::string(kWrongPassword).size(); ++i)
    {
        player.PressTextKey(static_cast<int>(EHostTextKey::Backspace));
    }
    player.Type(kFinchPassword).WaitFrames(10).PressTextKey(static_cast<int>(EHostTextKey::Dismiss)).WaitFrames(20);
    AV::TapOn(player, "LoginPromptPassword", "ButtonLogin");
    Screen(player, "LoginAllDone", "accounts_sign_in_4_all_done");
    BackToTheGame(player, run, "LoginAllDone");
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());

    const std::vector<std::string> validated = game.Answered("AppOstrelApi.validateEmailAndPassword");
    ASSERT_EQ(validated.size(), 2u);
    EXPECT_NE(validated[0].find(kWrongPassword), std::string::npos);
    EXPECT_NE(validated[1].find(kFinchPassword), std::string::npos);
    const std::vector<std::string> merged = game.Answered("AppOstrelApi.mergeAccounts");
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_NE(merged[0].find(std::string("\"") + kFinchEmail + "\""), std::string::npos);
    ExpectThePasswordKeptSafe(player, state, kFinchPassword);
    ExpectThePasswordKeptSafe(player, state, kWrongPassword);
}
