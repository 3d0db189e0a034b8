// The lives and friends popups in the running game, signed in to the social network through fakes
// of the social, life, connection and store services and of the social users (with their pictures)
// in their slots: the message centre with three inbox messages, whose accept takes the two lives sent
// and gives one back for the request, and the refill-lives popup, whose ask button opens the list of
// friends to ask for lives (covering the refill popup, which is then no longer drawn), whose accept
// asks them; and the start-level popup's friends' top list with a life sent from a row. The frames
// are compared with their reference pictures lives_<step>.png and top_list_<step>.png.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "../../engine/orvask/packages/orvask-common/tests/PictureUsers.h"
#include "../../engine/orvask/packages/orvask-common/tests/SocialServiceFakes.h"
#include "../game_popups/RefillStore.h"
#include "Common/Singleton.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"
#include "SceneGraph/SceneManager.h"
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentLogic.h"
#include "application/QRAApplication.h"
#include "core/CRand.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
namespace SD = Game::Messages::SceneDirector;

using E2E::Joined;

// The service in its slot for the length of a run; the game's offline one stays out.
template <typename T> class CSlot
{
public:
    explicit CSlot(T* service) : mService(service)
    {
        EXPECT_TRUE(Engine::Common::Singleton<T*>::Inject(service));
    }
    ~CSlot()
    {
        if (Engine::Common::Internal::SingletonHolder<T*>::ms_instance == mService)
        {
            Engine::Common::Internal::SingletonHolder<T*>::ms_instance = nullptr;
        }
    }
    CSlot(const CSlot&) = delete;
    CSlot& operator=(const CSlot&) = delete;

private:
    T* mService;
};

class CLivesWithTimer : public SocialTest::CFakeLives
{
public:
    long long GetTimeToNextRegeneration() const override { return 125; }
};

// A player signed in with three friends who play, each with a picture of a colour of their own;
// two lives of five, and a store that sells the life refill.
class CSignedIn
{
public:
    explicit CSignedIn(const std::string& folder)
    {
        lives.lives = 2;
        const SRgba colours[] = {{230, 60, 60, 255}, {60, 160, 230, 255}, {240, 200, 40, 255}};
        for (int i = 0; i < 3; ++i)
        {
            social.AddFriend(i + 1, true);
            const std::string path = folder + "friend" + std::to_string(i + 1) + ".png";
            EXPECT_TRUE(E2E::WritePngFile(path, 50, 50,
                                          Texels(50, 50,
                                                 [&](int x, int y)
                                                 {
                                                     return (x - 25) * (x - 25) + (y - 18) * (y - 18) < 100 ||
                                                                    (y > 32 && std::abs(x - 25) < 16)
                                                                ? SRgba{255, 255, 255, 255}
                                                                : colours[i];
                                                 })));
            users.pictures[1001 + i] = path;
        }
    }
    ~CSignedIn()
    {
        // The popup keeps the social service it was first built with.
        Orvask::SocialMessagesPopup::msSocialService = nullptr;
    }

    SocialTest::CFakeSocial social;
    CLivesWithTimer lives;
    SocialTest::CFakeConnection connection;
    OrvaskTest::CPictureUsers users;
    PopupTest::CRefillStore store;
    CSlot<Orvask::Backend::ISocialService> socialSlot{&social};
    CSlot<Orvask::Backend::ILifeServiceProxy> livesSlot{&lives};
    CSlot<Orvask::Backend::IConnectionServiceProxy> connectionSlot{&connection};
    CSlot<Morvane::IAppSocialUserManager> usersSlot{&users};
    CSlot<Orvask::Backend::IStoreService> storeSlot{&store};
};

void Open(E2E::CScriptedPlayer& player, ESceneState state)
{
    player.App()->GetMessageManager().EmitMessage(0, SD::OpenPopup{state, Engine::Common::GenericParameters(), false});
}

std::vector<long long> Sorted(std::vector<long long> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The lists shuffle with the game's generator, which the title's sounds and the backend's attempts
// draw from a number of times that depends on timing; seeding it again just before a list is made
// (the scripted player has fixed the seed) gives the same order on every run.
void ReseedBeforeTheList()
{
    CRand::Seed(0);
}

void WatchPopups(E2E::CRecordedRun& run)
{
    run.Watch<SD::WillAppear>("WillAppear").Watch<SD::WillDisappear>("WillDisappear").Watch<SD::OpenPopup>("OpenPopup");
}
} // namespace

TEST(MessageCenterForwarderJourney, ThreeInboxMessagesAcceptedTakeTheLivesAndThePopupGoes)
{
    TestSupport::CTempFolder folder("e2e_message_centre");
    CSignedIn signedIn(folder.Path());
    signedIn.social.AddMessage(10, 1, 1); // F1 sent a life
    signedIn.social.AddMessage(11, 1, 2); // F2 sent a life
    signedIn.social.AddMessage(12, 2, 3); // F3 asks for one
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    WatchPopups(run);
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .WaitFrames(60)
        .Do("the message centre",
            [](E2E::CScriptedPlayer& p)
            {
                ReseedBeforeTheList();
                Open(p, SCENE_LAUNCH_POPUP_MESSAGE_CENTER);
            })
        .WaitUntil("the message centre appears", run.Appeared(SCENE_LAUNCH_POPUP_MESSAGE_CENTER))
        .WaitFrames(60)
        .Screenshot("lives_message_centre_three_messages")
        .Tap("buttonAccept")
        .WaitUntil("the message centre goes", run.Disappeared(SCENE_LAUNCH_POPUP_MESSAGE_CENTER))
        .WaitFrames(20)
        .Do("the lives taken and the one given",
            [&signedIn](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(signedIn.lives.added, std::vector<int>{2});
                EXPECT_EQ(signedIn.lives.lives, 4);
                // A life back to each friend whose life was taken, and one to the friend who asked.
                ASSERT_EQ(signedIn.lives.given.size(), 1u);
                EXPECT_EQ(Sorted(signedIn.lives.given[0].users), (std::vector<long long>{1001, 1002, 1003}));
                EXPECT_TRUE(signedIn.social.inbox.empty());
            });
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
}

TEST(RefillLivesPopupJourney, TheAskButtonOpensTheFriendsListWhoseAcceptAsksThemAll)
{
    TestSupport::CTempFolder folder("e2e_refill_ask");
    CSignedIn signedIn(folder.Path());
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    WatchPopups(run);
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .WaitFrames(60)
        .Do("the refill popup", [](E2E::CScriptedPlayer& p) { Open(p, SCENE_LAUNCH_POPUP_REFILL_LIVES); })
        .WaitUntil("the refill popup appears", run.Appeared(SCENE_LAUNCH_POPUP_REFILL_LIVES))
        .WaitFrames(40)
        .Screenshot("lives_refill_signed_in")
        .Do("the friends' order", [](E2E::CScriptedPlayer&) { ReseedBeforeTheList(); })
        .Tap("btn_facebook_connect1")
        .WaitUntil("the friends list appears", run.Appeared(SCENE_LAUNCH_POPUP_ASK_FOR_LIVES))
        .WaitFrames(60)
        .Screenshot("lives_ask_for_lives_friends")
        .Tap("buttonAccept")
        .WaitUntil("the friends are asked", [&signedIn](E2E::CScriptedPlayer&) { return !signedIn.lives.asked.empty(); })
        .WaitUntil("the friends list goes", run.Disappeared(SCENE_LAUNCH_POPUP_ASK_FOR_LIVES))
        .Do("one request to the three",
            [&signedIn](E2E::CScriptedPlayer&)
            {
                ASSERT_EQ(signedIn.lives.asked.size(), 1u);
                EXPECT_EQ(Sorted(signedIn.lives.asked[0].users), (std::vector<long long>{1001, 1002, 1003}));
            });
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
}

namespace
{
// The start-level popup's logic of the newest scene that has one.
StartLevelPopupSceneComponentLogic* StartLevelPopup()
{
    Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
    StartLevelPopupSceneComponentLogic* found = nullptr;
    if (!scenes.IsAlive())
    {
        return nullptr;
    }
    for (const Engine::Framework::IScene& scene : scenes.GetImplementation()->GetLoadedScenes())
    {
        for (const Engine::Framework::IComponent& component : scene.GetImplementation()->GetComponents())
        {
            if (auto* logic = dynamic_cast<StartLevelPopupSceneComponentLogic*>(component.GetImplementation()))
            {
                found = logic;
            }
        }
    }
    return found;
}
} // namespace

// The start-level popup of a signed-in player: the level's top list of friends (the progression's
// answer given as it sends it), each row with the friend's picture; a life sent from a row spins
// until the social network's flow has ended, then the row shows the check mark.
TEST(TopListJourney, TheFriendsRowsShowTheirPicturesAndALifeSentFromARowSpinsThenIsChecked)
{
    TestSupport::CTempFolder folder("e2e_top_list");
    CSignedIn signedIn(folder.Path());
    signedIn.lives.lives = 5;
    signedIn.social.me.mUserId = 900;
    signedIn.social.me.mAppUserId = Morvane::CUserId(1900);
    signedIn.social.me.mName = "Robin Player";
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    WatchPopups(run);
    run.Watch<Game::Messages::Backend::OGPublishLifeGiven>("Publish");
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .WaitFrames(60)
        .Do("the start-level popup", [](E2E::CScriptedPlayer& p) { Open(p, SCENE_LAUNCH_POPUP_START_LEVEL); })
        .WaitUntil("the start-level popup appears", run.Appeared(SCENE_LAUNCH_POPUP_START_LEVEL))
        .Do("the level, as the map answers",
            [](E2E::CScriptedPlayer& p)
            {
                p.App()->GetMessageManager().EmitMessage(0, Game::Messages::StartLevelPopup::SetLevel{31, 0, 0, true});
            })
        .WaitFrames(5)
        .Do("the level's top list, as the progression answers",
            [](E2E::CScriptedPlayer& p)
            {
                StartLevelPopupSceneComponentLogic* popup = StartLevelPopup();
                if (popup == nullptr)
                {
                    p.Fail("no start-level popup");
                    return;
                }
                Orvask::Backend::Messages::GetTopList list;
                for (const auto& [user, score] : std::vector<std::pair<long long, long long>>{
                         {1, 48200}, {2, 31550}, {900, 27000}, {3, 9400}})
                {
                    list.topList.mEntries.PushBack(BrantisBackend::Model::TopListEntry{user, score});
                }
                popup->GetOwnerEntity().GetMessageManager().EmitMessage(0, list);
            })
        .WaitUntil("the rows", [](E2E::CScriptedPlayer&)
                   { return StartLevelPopup() != nullptr && StartLevelPopup()->GetRows().size() == 4; })
        .WaitFrames(90)
        .Screenshot("top_list_rows")
        .Tap("send_lives_btn")
        .WaitUntil("the life goes out", [&signedIn](E2E::CScriptedPlayer&) { return !signedIn.lives.given.empty(); })
        .WaitFrames(20)
        .Do("the row spins",
            [&signedIn](E2E::CScriptedPlayer& p)
            {
                ASSERT_EQ(signedIn.lives.given.size(), 1u);
                EXPECT_EQ(signedIn.lives.given[0].users, (std::vector<long long>{1001}));
                EXPECT_TRUE(p.FindOnScreen("spinner").has_value());
                EXPECT_FALSE(p.FindOnScreen("checked").has_value());
            })
        .Do("the social network's flow ends",
            [&signedIn](E2E::CScriptedPlayer& p)
            {
                signedIn.lives.flowInProgress = false;
                signedIn.lives.sentRecently.push_back(1);
                StartLevelPopupSceneComponentLogic* popup = StartLevelPopup();
                if (popup == nullptr)
                {
                    p.Fail("no start-level popup");
                    return;
                }
                // The proxy answers the entity that started the flow: the row.
                for (const StartLevelPopupSceneComponentLogic::UserData& row : popup->GetRows())
                {
                    if (row.entity.IsAlive() && row.entity.GetId() == signedIn.lives.given[0].requester)
                    {
                        row.entity.GetMessageManager().EmitMessage(0, Orvask::Backend::Messages::LifeRequestFlowFinished{false});
                    }
                }
            })
        .WaitUntil("the check mark", [](E2E::CScriptedPlayer& p) { return p.FindOnScreen("checked").has_value(); })
        .WaitFrames(20)
        .Do("one life given, published once",
            [&run](E2E::CScriptedPlayer& p)
            {
                EXPECT_FALSE(p.FindOnScreen("spinner").has_value());
                ASSERT_EQ(run.Messages().Count<Game::Messages::Backend::OGPublishLifeGiven>(), 1);
                EXPECT_EQ(run.Messages().Last<Game::Messages::Backend::OGPublishLifeGiven>().userId, 1);
            })
        .Screenshot("top_list_life_sent");
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
}
