// The map scene's logic and automatic flow over the generated map and the model, with the test's
// facade: taps on levels, the start popup's question, seeded boosters, friends and the social user,
// a level's end, the popups the map offers by itself and a resolution change.

#include "MapModelScreen.h"

#include "BrantisBackend/Model/GameBooster.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "backend/ICampaignManager.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"
#include "scenes/voyramap/map/component/VoyraMapAutomaticFlowComponentLogic.h"
#include "scenes/voyramap/map/component/VoyraMapSceneComponentLogic.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace
{
using namespace MapModelTests;
namespace Map = Game::Messages::VoyraMap;
namespace SD = Game::Messages::SceneDirector;
namespace BM = Orvask::Backend::Messages;

// Every booster registered, booster i sold as product 100 + i of item type 1000 + i; the boosters a
// level unlocks are the ones the test lists.
class BoosterStore : public Orvask::Backend::IStoreService
{
public:
    void InitializeStore(const CVector<SProductDefinition>&, const char*, bool) override {}
    void RefreshBalance(unsigned long) override {}
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct&) override {}
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage&) override {}
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster&) override { return true; }
    // An id the test never put in held is created there with 0 by the map's operator[], so a
    // booster that is not listed reads as not held.
    void GetGameBooster(int id, BrantisBackend::Model::GameBooster& record) override
    {
        record.mGameBoosterId = id;
        record.mGameProductId = 100 + id;
        record.mAmount = held[id];
    }
    // Reverses the numbering of GetGameBooster: product 106 gives product type 6 and item type
    // 1006, so a booster and its catalogue entry can be matched through either number.
    int GetGameProduct(int id, BrantisBackend::Model::GameProduct& out) const override
    {
        out.mProductType = id - 100;
        out.mItemType = 1000 + id - 100;
        return id;
    }
    // The list receives raw pointers into dtos, so they are taken only once the vector is
    // complete. They stay valid until the next call, which clears dtos and builds them again.
    void GetBoostersUnlockedByLevel(int level, CVector<Tessun::AppBoosterDto*>& boosters) override
    {
        asked.push_back(level);
        dtos.clear();
        dtos.reserve(unlocks.size());
        for (const int id : unlocks)
        {
            dtos.emplace_back("booster", 1000 + id, 0, "", 2);
        }
        for (Tessun::AppBoosterDto& dto : dtos)
        {
            boosters.PushBack(&dto);
        }
    }
    std::vector<Tessun::AppBoosterDto> dtos;
    void GetGameProductPackage(int, BrantisBackend::Model::GameProductPackage&) override {}
    // Only records the gift. held is left as it is, so a booster seeded here would still read as
    // not held if the test sent another level. A null placement is stored as empty text, because a
    // std::string cannot be built from null.
    void UpdateGameBoosterAmount(int id, int delta, const char* placement, const char*) override
    {
        given.push_back({id, delta});
        placements.push_back(placement != nullptr ? placement : "");
    }
    void RefreshProductList(unsigned long) override {}
    void PurchaseGameProductPackage(int, const char*, unsigned long) override {}
    bool Purchase(const Morvane::SProductDefinition&, const char*, unsigned long) override { return false; }

    std::vector<int> unlocks;
    std::map<int, long long> held;
    mutable std::vector<int> asked;
    std::vector<std::pair<int, int>> given;
    std::vector<std::string> placements;
};

// A campaign source whose status a test fills in before handing it over. The singleton takes
// ownership, so the status has to be set while the test still holds the pointer.
class Campaigns : public ICampaignManager
{
public:
    void Update() override {}
    const MobileCampaignStatus& GetMobileCampaignStatus() const override { return status; }
    SalesCampaignType GetCurrentCampaignType() override { return SALES_CAMPAIGN_DEFAULT; }
    int GetCurrentSalesDisccount() override { return 30; }
    MobileCampaignStatus status;
};

class MapLogicTest : public MapModelScreen
{
protected:
    MapLogicTest() : MapModelScreen("voyramap_logic") {}

    // Levels 1 to 4 get two stars and the current level 5 gets none. The tests lean on that
    // difference: ending level 5 counts as a first play, ending level 3 as a replay.
    void BeforeMap() override
    {
        facade.progression.current = 5;
        for (int level = 1; level < 5; ++level)
        {
            facade.progression.SetStars(level, 2);
        }
        facade.store = &store;
    }
    void SetUp() override
    {
        MapModelScreen::SetUp();
        // A fatal failure or a skip in the base class returns only from the base SetUp, so it is
        // checked here before data and map are used.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        auto made = std::make_unique<VoyraMapSceneComponentLogic>(0, *data);
        // The raw pointer is taken before the unique_ptr is moved into the component, which owns
        // the logic from then on. logic and flow are therefore only for looking at state and must
        // not be deleted.
        logic = made.get();
        Engine::Framework::IComponent component = Engine::Framework::IComponentLogic::Create(std::move(made));
        map.AddComponent(component);
        auto flowMade = std::make_unique<VoyraMapAutomaticFlowComponentLogic>(0, *data);
        flow = flowMade.get();
        Engine::Framework::IComponent flowComponent = Engine::Framework::IComponentLogic::Create(std::move(flowMade));
        map.AddComponent(flowComponent);
        app->Watch<Game::Messages::StartLevelPopup::SetLevel>("SetLevel");
        app->Watch<Map::RequestPopup>("RequestPopup");
        // One frame lets the new components start, and the recorders are then emptied, so the
        // counts in a test hold only what the test itself caused.
        Tick();
        app->Clear();
        own->Clear();
    }
    // Sends the map the message a released level button would give, using that button's own id.
    // Whether the level may be started is left to the logic under test.
    void Release(int level) { SendTo(map, Orvask::Messages::ButtonReleasedMessage{data->GetButton(level).GetId()}, 0); }
    std::vector<int> Queued() const
    {
        std::vector<int> types;
        for (const auto& request : data->mStateMachine.GetPopupRequests())
        {
            types.push_back(request.type);
        }
        return types;
    }
    // Gives -1 when the request has no int as its first parameter, so a missing level cannot pass
    // for a real one in a comparison.
    static int LevelOf(const VoyraMapFiniteStateMachine::VoyraMapLoadPopupRequest& request)
    {
        const auto* level = Engine::Common::GetParameter<int>(request.params, 0);
        return level != nullptr ? level->mValue : -1;
    }
    // The start message comes first because it selects the level. Without a selection the end
    // message is ignored, as ALevelEndRecordsTheScoreOnlyForAReachableSelectedLevel checks. Note
    // that EndOfVoyraLevel takes the score before the level.
    void EndLevel(int level, int score)
    {
        Send(Game::Messages::LevelManager::StartLevel(level, nullptr, true, {}), 0);
        Send(Map::EndOfVoyraLevel{score, level}, 0);
    }

    BoosterStore store;
    VoyraMapSceneComponentLogic* logic = nullptr;
    VoyraMapAutomaticFlowComponentLogic* flow = nullptr;
};

TEST_F(MapLogicTest, OnlyReachableLevelsTappedOnTheShownMapAskForTheirStart)
{
    ASSERT_EQ(data->mCurrentLevel, 5);
    ASSERT_EQ(data->mSelectedLevel, 0);
    // With a prize waiting, showing the map would queue the daily bonus by itself, and the checks
    // for an empty queue would no longer speak about the taps.
    dailyBonus.prize = false;
    Release(3); // the map is not on screen yet
    EXPECT_TRUE(Queued().empty());
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 0);
    EXPECT_TRUE(data->mMapVisible);
    Release(6); // above the current level
    EXPECT_TRUE(Queued().empty());
    // Level 5 is reachable and the map is shown, so the busy flag is the only thing left that can
    // refuse this tap. The tap on level 3 after the flag is cleared shows that the refusal does
    // not last.
    data->mStateMachineBusy = true; // a newly unlocked level is being processed
    Release(5);
    EXPECT_TRUE(Queued().empty());
    data->mStateMachineBusy = false;
    Release(3);
    ASSERT_EQ(Queued(), (std::vector<int>{VOYRAMAP_POPUP_START_LEVEL}));
    EXPECT_EQ(LevelOf(data->mStateMachine.GetPopupRequests()[0]), 3);
    Send(SD::WillDisappear{SCENE_VOYRA_MAP}, 0);
    EXPECT_FALSE(data->mMapVisible);
}

TEST_F(MapLogicTest, TheStartPopupHearsTheSelectedLevelItsLastScoreStarsAndWhetherItIsTheTopLevel)
{
    struct Case
    {
        int selected;
        bool resolve;
        int stars;
        bool top;
    };
    facade.progression.SetStars(5, 3); // what resolving the last score gives
    // Level 3 reports its two stars and is not the top level. Level 5 reports the model's 0 stars
    // while the score is not resolved, and 3 once it is, the value set in the progression above.
    for (const Case c : {Case{3, false, 2, false}, Case{5, false, 0, true}, Case{5, true, 3, true}})
    {
        Send(Game::Messages::LevelManager::StartLevel(c.selected, nullptr, true, {}), 0);
        // The model's stars and the last score are set after the start message, so the answer
        // depends on these values and not on what the start did to them. Putting level 5 back to 0
        // keeps the cases independent of each other.
        data->UpdateStars(5, 0);
        data->mLastScore = 4321;
        app->Clear();
        Send(Map::QueryLevelInfoForPopUp{c.resolve}, 0);
        ASSERT_EQ(app->Count<Game::Messages::StartLevelPopup::SetLevel>(), 1);
        const auto answer = app->Last<Game::Messages::StartLevelPopup::SetLevel>();
        EXPECT_EQ(answer.level, c.selected);
        EXPECT_EQ(answer.lastScore, 4321);
        EXPECT_EQ(answer.stars, c.stars) << c.selected << " " << c.resolve;
        EXPECT_EQ(answer.isCurrentLevel, c.top);
    }
}

TEST_F(MapLogicTest, UnlockedBoostersAreSeededWhenNoneIsHeldAndAnnouncedByTheCatalogue)
{
    // Ten boosters are unlocked and only number 6 is held, so the test can tell apart those that
    // are given, those that are announced, and those that are neither.
    store.unlocks = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    store.held[6] = 1;
    SendTo(map, Map::LevelSet{1}, 0); // from 1 to 2: nothing
    EXPECT_TRUE(store.asked.empty());
    SendTo(map, Map::LevelSet{7}, 0);
    // Setting level 7 asks the store about level 6, one below the level that was set, and asks
    // only once.
    EXPECT_EQ(store.asked, (std::vector<int>{6}));
    // Booster 6 is left out because one is already held. Boosters 1 to 5 are left out although
    // none is held, so being unlocked and absent is not enough to be seeded. The amount 2 is the
    // last value the store builds its entries with.
    EXPECT_EQ(store.given, (std::vector<std::pair<int, int>>{{0, 2}, {7, 2}, {8, 2}, {9, 2}}));
    EXPECT_EQ(store.placements, (std::vector<std::string>(4, "seeded")));
    std::vector<int> announced;
    for (const auto booster : data->mBoostersToUnlock)
    {
        announced.push_back(static_cast<int>(booster));
    }
    // Announcing does not follow seeding: 2 and 6 are announced without being given, while 1, 3, 4
    // and 5 are neither given nor announced.
    EXPECT_EQ(announced, (std::vector<int>{0, 2, 6, 7, 8, 9}));
    // One request for all of them: the queue refuses a second of the same type.
    EXPECT_EQ(Queued(), (std::vector<int>{VOYRAMAP_POPUP_BOOSTER_UNLOCKED}));
}

TEST_F(MapLogicTest, FriendsOutsideTheLevelsAreSkippedAndTheSameUserChangesNothing)
{
    facade.connection.state = Tessun::ConnectedSocialNetwork;
    BM::GetUserProgression answer;
    // With 330 levels, 1 and 330 are the outermost valid values; 0, 331 and -3 lie outside. A fan
    // is stored at level - 1, so level 0 would otherwise become index -1 and level 331 index 330,
    // one past the last.
    for (const long long level : {0LL, 1LL, 7LL, 330LL, 331LL, -3LL})
    {
        BM::UserProgressionEntry entry;
        entry.userId = 40 + level;
        entry.levelId = level;
        answer.entries.PushBack(entry);
    }
    // Raised by hand so that the check after the answer can see it being cleared; the entries
    // outside the range do not keep it raised.
    data->mFriendsProgressionPending = true;
    SendTo(map, answer, 0);
    EXPECT_FALSE(data->mFriendsProgressionPending);
    std::vector<int> fans;
    for (int level = 1; level <= 330; ++level)
    {
        if (data->mFriendFans[static_cast<std::size_t>(level - 1)].IsAlive())
        {
            fans.push_back(level);
        }
    }
    EXPECT_EQ(fans, (std::vector<int>{1, 7, 330}));

    // Listens on the avatar's own message manager, since ResetAvatar is sent to that entity and is
    // counted there.
    TestSupport::MessageRecorder avatar(data->mPlayerAvatar.GetMessageManager());
    avatar.Watch<Orvask::Messages::ResetAvatar>("ResetAvatar");
    BrantisBackend::Model::SocialUser user;
    user.mUserId = 77;
    user.mAppUserId = Morvane::CUserId(78);
    user.mExternalUserId = "ext-77";
    facade.social.user = &user;
    // The flag in the message means failure. The new user is already available from the facade, so
    // an unchanged avatar shows that the failed refresh was not acted on.
    Send(BM::SocialUsersUpdated{true}, 2); // a failed refresh
    EXPECT_EQ(avatar.Count<Orvask::Messages::ResetAvatar>(), 0);
    Send(BM::SocialUsersUpdated{false}, 2);
    ASSERT_EQ(avatar.Count<Orvask::Messages::ResetAvatar>(), 1);
    EXPECT_EQ(avatar.Last<Orvask::Messages::ResetAvatar>().userId, 77);
    EXPECT_EQ(logic->GetCurrentUser().mUserId, 77);
    // The first change of user queues backend work. It has to be served before the second update,
    // otherwise the empty queue checked below would say nothing about that update.
    Ticks(20); // the refresh is served
    Send(BM::SocialUsersUpdated{false}, 2);
    EXPECT_EQ(avatar.Count<Orvask::Messages::ResetAvatar>(), 1);
    EXPECT_TRUE(data->mStateMachine.GetBackendRequests().empty());
    // The facade holds a pointer to a local variable of this test, so it is cleared before that
    // variable goes out of scope and the fixture is torn down.
    facade.social.user = nullptr;
}

TEST_F(MapLogicTest, ALevelEndRecordsTheScoreOnlyForAReachableSelectedLevel)
{
    Send(Map::EndOfVoyraLevel{700, 5}, 0); // nothing selected yet
    // Here a level is selected, but 6 is above the current level 5. Together with the line before
    // it this covers both reasons for dropping a score, and mLastScore stays 0 in either case.
    EndLevel(6, 900);                       // above the current level
    EXPECT_TRUE(facade.progression.updates.empty());
    EXPECT_EQ(data->mLastScore, 0);
    EndLevel(5, 1200);
    // Level 5 had no stars when it ended, which is what makes it a first play.
    EXPECT_TRUE(data->mFirstPlay);
    EXPECT_EQ(facade.progression.updates, (std::vector<std::pair<int, int>>{{5, 1200}}));
    EXPECT_EQ(data->mLastScore, 1200);
}

TEST_F(MapLogicTest, AReplayedStarredLevelNeverLeadsToTheLockPopupAndTheLastLevelsFirstWinToComingSoon)
{
    const int nearest = data->mNearestLockedLevel;
    ASSERT_GT(nearest, 0);
    // Level 3 has stars: replayed as if it were the last before the lock, no lock animation.
    data->mNearestLockedLevel = 3;
    // The two stars of level 3 make this a replay, so the lock is not approached even though the
    // level matches mNearestLockedLevel.
    EndLevel(3, 5000);
    EXPECT_FALSE(data->mFirstPlay);
    EXPECT_EQ(data->mStateMachine.GetLevelState(), VOYRAMAP_LEVEL_IDLE);
    EXPECT_TRUE(Queued().empty());
    // The current level without stars, the last before a lock: the lock animation and popup 5.
    data->mNearestLockedLevel = 5;
    EndLevel(5, 5000);
    EXPECT_EQ(data->mStateMachine.GetLevelState(), VOYRAMAP_LEVEL_ANIM_COL_LOCK);
    EXPECT_EQ(Queued(), (std::vector<int>{VOYRAMAP_POPUP_COLL_LOCK}));
}

TEST_F(MapLogicTest, TheDailyBonusIsOfferedOncePerPrizeWhileTheMapShows)
{
    // A prize is already waiting, so the empty queue is due only to the map not being shown.
    Ticks(3);
    EXPECT_TRUE(Queued().empty()); // the map is not on screen
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 0);
    EXPECT_TRUE(flow->IsDailyBonusRequested());
    EXPECT_EQ(Queued(), (std::vector<int>{VOYRAMAP_POPUP_DAILY_BONUS}));
    // The request stays in the queue until the state machine's delay has run out. The limit of 60
    // frames ends the wait if it is never served.
    TicksUntil([this] { return Queued().empty(); }, 60);
    Tick();
    // The prize is taken when the request is served, before the popup reports that it has
    // appeared.
    EXPECT_EQ(dailyBonus.consumed, 1);
    EXPECT_EQ(Opened(), (std::vector<int>{SCENE_LAUNCH_POPUP_DAILY_BONUS}));
    // The test stands in for the scene director here: the flow drops its requested flag only after
    // hearing the popup appear and disappear, and that lets a later prize be offered.
    Send(SD::WillAppear{SCENE_LAUNCH_POPUP_DAILY_BONUS}, 0);
    Send(SD::WillDisappear{SCENE_LAUNCH_POPUP_DAILY_BONUS}, 0);
    EXPECT_FALSE(flow->IsDailyBonusRequested());
    Ticks(30); // the prize is taken: nothing more
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(dailyBonus.consumed, 1);
    // A new prize is offered again, once.
    dailyBonus.prize = true;
    Ticks(2);
    EXPECT_EQ(Queued(), (std::vector<int>{VOYRAMAP_POPUP_DAILY_BONUS}));
}

TEST_F(MapLogicTest, TheSalesCampaignIsOfferedOncePerVisitFromTheTitle)
{
    auto campaigns = std::make_unique<Campaigns>();
    campaigns->status.mIsValid = true;
    campaigns->status.mRemainingTimeMillis = 60000;
    CampaignManagerSingleton::SetUp(std::move(campaigns));
    // Leaves the sales campaign as the only popup the flow has to offer, so the exact queue
    // contents can be compared.
    dailyBonus.prize = false;
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 0);
    EXPECT_TRUE(flow->IsSalesCampaignRequested());
    EXPECT_EQ(Queued(), (std::vector<int>{VOYRAMAP_POPUP_SALES_CAMPAIGN}));
    TicksUntil([this] { return Queued().empty(); }, 60); // served (the popup does not exist here)
    Send(SD::WillDisappear{SCENE_VOYRA_MAP}, 0);
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 0); // back from a level: not again
    EXPECT_TRUE(Queued().empty());
    Send(SD::WillDisappear{SCENE_VOYRA_MAP}, 0);
    // The title screen's appearance is what allows a new offer; hiding and showing the map alone,
    // as just above, does not.
    Send(SD::WillAppear{SCENE_MAIN_SCREEN}, 0);
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 0);
    EXPECT_EQ(Queued(), (std::vector<int>{VOYRAMAP_POPUP_SALES_CAMPAIGN}));
    // The singleton outlives the fixture, so the campaign is removed for the tests that follow.
    // The checks here are EXPECT and not ASSERT, which means this line is reached even after one
    // of them fails.
    CampaignManagerSingleton::TearDown();
}

TEST_F(MapLogicTest, AResolutionChangeTeleportsTheAvatarAndReleasesTheHudAndOnTheMapTheSettings)
{
    // The teleport releases the map's input (the HUD and the settings) once; the flow releases the
    // HUD as well, and the settings only while the map is on screen.
    ASSERT_EQ(data->mStateMachine.GetAvatarState(), VOYRAMAP_AVATAR_IDLE);
    Send(Engine::Framework::Messages::SystemScreenSizeChange{}, 2);
    EXPECT_EQ(data->mStateMachine.GetAvatarState(), VOYRAMAP_AVATAR_IDLE); // placed at once
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::LockHudActions>(), 2);
    EXPECT_EQ(app->Count<Game::Messages::LockSettingsExit>(), 1);
    dailyBonus.prize = false;
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 2);
    // Showing the map may send messages of its own, so they are dropped and the counts below
    // belong to the second resolution change alone.
    app->Clear();
    Send(Engine::Framework::Messages::SystemScreenSizeChange{}, 2);
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::LockHudActions>(), 2);
    EXPECT_EQ(app->Count<Game::Messages::LockSettingsExit>(), 2);
    for (const auto& settings : app->All<Game::Messages::LockSettingsExit>())
    {
        EXPECT_FALSE(settings.locked);
    }
}
TEST_F(MapLogicTest, TheInterstitialIsOfferedOncePerVisitFromTheTitleAndOnlyWithFriendsOnTheSocialNetwork)
{
    dailyBonus.prize = false;
    // Leaves the map and returns to it, passing through the title screen on request. Only the way
    // through the title should make the interstitial available again.
    const auto visit = [this](bool fromTitle)
    {
        Send(SD::WillDisappear{SCENE_VOYRA_MAP}, 0);
        if (fromTitle)
        {
            Send(SD::WillAppear{SCENE_MAIN_SCREEN}, 0);
        }
        Send(SD::WillAppear{SCENE_VOYRA_MAP}, 0);
    };
    // Without friends or off the social network nothing is offered, and the flag stays clear.
    data->mFriendsProgressionRequested = true;
    facade.connection.state = Tessun::ConnectedSocialNetwork;
    facade.connection.network.internet = true;
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 0);
    // Connection and internet are in place and only the friends are missing. The next step turns
    // this round, with a friend present but no connection, so each condition is shown to block the
    // offer by itself.
    EXPECT_FALSE(flow->IsInterstitialRequested());
    BrantisBackend::Model::SocialUser friendOnMap;
    friendOnMap.mUserId = 77;
    facade.social.friends.push_back(friendOnMap);
    facade.connection.state = Tessun::Disconnected;
    visit(true);
    EXPECT_FALSE(flow->IsInterstitialRequested());
    EXPECT_TRUE(Queued().empty());
    // Connected, with a friend: once per visit from the title, also when the connection comes later.
    facade.connection.state = Tessun::ConnectedSocialNetwork;
    // The map has been on screen since the last visit, so the connection message alone has to
    // trigger the offer.
    Send(BM::ConnectionStateChanged{Tessun::ConnectedSocialNetwork}, 0);
    EXPECT_TRUE(flow->IsInterstitialRequested());
    EXPECT_EQ(Queued(), (std::vector<int>{VOYRAMAP_POPUP_INTERSTITIAL}));
    TicksUntil([this] { return Queued().empty(); }, 60);
    visit(false);
    // The same message that caused the offer before now has no effect, because this visit did not
    // come from the title.
    Send(BM::ConnectionStateChanged{Tessun::ConnectedSocialNetwork}, 0);
    EXPECT_TRUE(Queued().empty());
    visit(true);
    EXPECT_EQ(Queued(), (std::vector<int>{VOYRAMAP_POPUP_INTERSTITIAL}));
    facade.social.friends.clear();
    facade.connection.state = Tessun::Disconnected;
}

TEST_F(MapLogicTest, AResolutionChangeWhileTheAvatarIsAboutToWalkIsRefused)
{
    TestSupport::MessageRecorder avatar(data->mPlayerAvatar.GetMessageManager());
    avatar.Watch<Orvask::Messages::MoveAvatar>("MoveAvatar");
    // The level channel is moved first because the avatar's start of walking is accepted only in
    // certain level states. Both are asserted, since the refusal below means nothing if the avatar
    // is not about to walk.
    ASSERT_TRUE(data->QueueActionRequest(VOYRAMAP_REQUEST_LEVEL_STATE, VOYRAMAP_LEVEL_ANIM_COL_LOCK, None()));
    ASSERT_TRUE(data->QueueActionRequest(VOYRAMAP_REQUEST_AVATAR_STATE, VOYRAMAP_AVATAR_START_MOVING, None()));
    app->Clear();
    Send(Engine::Framework::Messages::SystemScreenSizeChange{}, 2);
    EXPECT_EQ(data->mStateMachine.GetAvatarState(), VOYRAMAP_AVATAR_START_MOVING);
    // The refusal covers the whole change: neither the teleport nor the flow releases the input,
    // so the map stays locked for the walk that is about to begin.
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::LockHudActions>(), 0);
    EXPECT_EQ(app->Count<Game::Messages::LockSettingsExit>(), 0);
    EXPECT_EQ(avatar.Count<Orvask::Messages::MoveAvatar>(), 0);
}
} // namespace
