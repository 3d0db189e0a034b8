/*
 * Checks message types in two ways: by reading the values a newly built message holds or computes,
 * and by sending messages through a real message manager. The round trips share one pattern.
 * Receivers register member functions in a MessageHandlersContainer, the sender emits and then
 * changes or drops its own objects, two Update calls bring the delivery, and only then are the
 * received copies compared. Each round trip creates its own message manager, so no queue is shared
 * between tests; the entity test also installs a process-wide entity manager and removes it at its
 * end.
 */
#include "Common/GenericParameter.h"
#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/MessageHandlersContainer.h"
#include "Framework/MessageManager.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace
{
using namespace Game::Messages;
using Engine::Framework::IMessageManager;
using Engine::Framework::MessageHandlersContainer;

TEST(BoardMessagesTest, InitializeBoardStartsEmptyWithOpenEdges)
{
    // Both arguments must give the same empty board; only the totem flag may follow the argument.
    for (bool totem : {false, true})
    {
        const GameBoard::InitializeBoard board(totem);
        for (const GameBoard::InitializeBoard::CellData& cell : board.cells)
        {
            // The bomb counter starts at 0, while colour, blocker and power-up start at 0xFFFFFF,
            // so code that looks for an empty cell must not compare those three with 0 or -1.
            EXPECT_EQ(cell.mudBombMoves, 0);
            EXPECT_EQ(cell.colour, 0xFFFFFF);
            EXPECT_EQ(cell.blocker, 0xFFFFFF);
            EXPECT_EQ(cell.powerUp, 0xFFFFFF);
            EXPECT_FALSE(cell.frozen || cell.hasTreasure || cell.hasBuriedCollectable || cell.flooded);
        }
        // Counts the entries equal to -1 over the whole table. The total of 121 fixes how many
        // edges start open without naming their positions.
        int openEdges = 0;
        for (const auto& column : board.edgeTiles)
        {
            for (int tile : column)
            {
                openEdges += tile == -1 ? 1 : 0;
            }
        }
        EXPECT_EQ(openEdges, 121);
        EXPECT_FALSE(board.refresh);
        EXPECT_EQ(board.totem, totem);
        EXPECT_TRUE(board.gates.empty());
    }

    const GameBoard::ShuffleBoard shuffle;
    // Here the cells lie in flat arrays under a single index, with the same 0xFFFFFF mark for an
    // empty entry.
    for (int cell = 0; cell < GameBoard::ShuffleBoard::kCellCount; ++cell)
    {
        EXPECT_EQ(shuffle.colours[cell], 0xFFFFFF);
        EXPECT_EQ(shuffle.blockerTypes[cell], 0xFFFFFF);
        EXPECT_EQ(shuffle.powerUps[cell], 0xFFFFFF);
        EXPECT_FALSE(shuffle.frozen[cell]);
    }
}

// The scroller's two notification points travel as integers.
static_assert(std::is_same_v<decltype(GameBoardScroller::StartScroll::notificationPoint1), int> &&
              std::is_same_v<decltype(GameBoardScroller::StartScroll::notificationPoint2), int>);

// Within 0 to 8 only 1 (next room) and 4 (won) are special, and the other codes count as lost. The
// values tested outside that range, -1, 9 and 0xFFFFFF, are ignored, so an unset result does not
// end a level as lost.
TEST(LevelFlowMessagesTest, EndCheckCodes)
{
    const struct
    {
        int result;
        EEndCheckOutcome outcome;
    } cases[] = {
        {0, EEndCheckOutcome::Lost},     {1, EEndCheckOutcome::NextRoom}, {2, EEndCheckOutcome::Lost},
        {3, EEndCheckOutcome::Lost},     {4, EEndCheckOutcome::Won},      {5, EEndCheckOutcome::Lost},
        {6, EEndCheckOutcome::Lost},     {7, EEndCheckOutcome::Lost},     {8, EEndCheckOutcome::Lost},
        {9, EEndCheckOutcome::Ignored},  {0xFFFFFF, EEndCheckOutcome::Ignored}, {-1, EEndCheckOutcome::Ignored},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetEndCheckOutcome(c.result), c.outcome) << c.result;
    }
}

TEST(LevelFlowMessagesTest, StartLevelCopiesTheStarScores)
{
    const int stars[3] = {100, 200, 300};
    CVector<BoostersToUse> chosen;
    chosen.PushBack(BoostersToUse{Game::BoosterConstants::BOOSTER_FASTER_ORB, 1});
    const LevelManager::StartLevel start(12, stars, true, chosen);
    EXPECT_EQ(start.level, 12);
    EXPECT_EQ(start.starScores[2], 300);
    EXPECT_TRUE(start.sendRules);
    ASSERT_EQ(start.boosters.GetSize(), 1);
    EXPECT_EQ(start.boosters[0].booster, Game::BoosterConstants::BOOSTER_FASTER_ORB);

    // A null star pointer is allowed and leaves the three scores at zero instead of being read.
    const LevelManager::StartLevel noStars(3, nullptr, true, {});
    EXPECT_EQ(noStars.starScores[0] + noStars.starScores[1] + noStars.starScores[2], 0);

    // Unused slots of a booster list read as {10, 0}.
    const BoostersToUse unused;
    EXPECT_EQ(unused.booster, 10);
    EXPECT_EQ(unused.value, 0);
}

// Receives the messages of the round trip and keeps copies with their senders, in arrival order.
class Receiver
{
public:
    // The parameter type of a handler decides which messages it gets. The message comes by
    // reference, so the handler stores a copy that can be checked after delivery is over.
    void OnDestroy(unsigned long sender, const GameBoard::DestroyCellsData& message)
    {
        Arrived(sender, "DestroyCellsData");
        destroy.push_back(message);
    }
    void OnRoom(unsigned long sender, const Backend::TrackEndRoomCounters& message)
    {
        Arrived(sender, "TrackEndRoomCounters");
        room.push_back(message);
    }
    void OnRules(unsigned long sender, const SetupGameRules& message)
    {
        Arrived(sender, "SetupGameRules");
        rules.push_back(message);
    }
    void OnChangeScene(unsigned long sender, const SceneDirector::ChangeScene& message)
    {
        Arrived(sender, "ChangeScene");
        scenes.push_back(message);
    }
    void OnMessageList(unsigned long sender, const Orvask::Messages::SocialMessagesPopupMessages::MessageCenterDataList& message)
    {
        Arrived(sender, "MessageCenterDataList");
        lists.push_back(message);
    }
    void OnRestored(unsigned long sender, const Orvask::Backend::Messages::PurchaseRestored& message)
    {
        Arrived(sender, "PurchaseRestored");
        restored.push_back(message);
    }
    // Only the result is kept. The recorded name is qualified because Game::Messages has a
    // CheckTargetEndOfGame of its own, which the round trip also emits.
    void OnTutorialCheck(unsigned long sender, const Tutorial::CheckTargetEndOfGame& message)
    {
        Arrived(sender, "Tutorial::CheckTargetEndOfGame");
        tutorialResults.push_back(message.result);
    }

    // Filled in step with senders: entry n of both describes the nth delivery, whatever its type.
    // The typed vectors below cannot show the order between different types.
    std::vector<std::string> order;
    std::vector<unsigned long> senders;
    std::vector<GameBoard::DestroyCellsData> destroy;
    std::vector<Backend::TrackEndRoomCounters> room;
    std::vector<SetupGameRules> rules;
    std::vector<SceneDirector::ChangeScene> scenes;
    std::vector<Orvask::Messages::SocialMessagesPopupMessages::MessageCenterDataList> lists;
    std::vector<Orvask::Backend::Messages::PurchaseRestored> restored;
    std::vector<int> tutorialResults;

private:
    // Every handler calls this exactly once, which keeps order and senders the same length.
    void Arrived(unsigned long sender, const char* name)
    {
        order.emplace_back(name);
        senders.push_back(sender);
    }
};

// Sends seven handled types and two unhandled ones, spoils each sender's data where it can, and
// compares what arrives with the values at the time of emission.
TEST(MessageRoundTripTest, DeferredQueueDeliversDeepCopiesInEmissionOrderWithTheirSenders)
{
    IMessageManager manager = IMessageManager::Create(true);
    ASSERT_TRUE(manager.IsAlive());
    // Declared outside the block because the handlers hold its address: the container goes away
    // first, and the collected copies are still there for the checks after the block.
    Receiver receiver;
    {
        MessageHandlersContainer handlers;
        handlers.RegisterHandler(manager, &receiver, &Receiver::OnDestroy);
        handlers.RegisterHandler(manager, &receiver, &Receiver::OnRoom);
        handlers.RegisterHandler(manager, &receiver, &Receiver::OnRules);
        handlers.RegisterHandler(manager, &receiver, &Receiver::OnChangeScene);
        handlers.RegisterHandler(manager, &receiver, &Receiver::OnMessageList);
        handlers.RegisterHandler(manager, &receiver, &Receiver::OnRestored);
        handlers.RegisterHandler(manager, &receiver, &Receiver::OnTutorialCheck);

        {
            // Every sender's copy is changed or destroyed right after its emission.
            GameBoard::DestroyCellsData destroy;
            GameBoard::SDestroyCellData cell;
            cell.cell = Pair{3, 4};
            // Two flags combined into 3, the value expected on arrival.
            cell.hitFlags = 1 | 2;
            cell.bonuses.push_back(GameBoard::DrawBonus{0, 0, Pair{3, 4}, 150, 0.25f});
            cell.bonuses.push_back(GameBoard::DrawBonus{4, 7, Pair{3, 4}, 1, 0.5f});
            destroy.cells.push_back(cell);
            destroy.effectPowerUp = Game::DataModel::POWERUP_COLOR_BOMB;
            destroy.effectOrigin = Pair{3, 4};
            EXPECT_TRUE(manager.EmitMessage(101, destroy));
            // Reaches into a vector inside a vector. A copy that shared the inner storage would
            // arrive with -1 instead of 150, and one that shared the outer storage would arrive
            // with no cells.
            destroy.cells[0].bonuses[0].amount = -1;
            destroy.cells.clear();

            Backend::TrackEndRoomCounters room;
            room.level = 7;
            room.roomId = "0:1";
            room.nextRoomId = "1:1";
            room.powerUpsUsed = "1,0,2,0";
            // One more than 32 bits can hold, 4294967297 in decimal. A field cut to 32 bits
            // anywhere on the way would arrive as 1.
            room.totalTimeSeconds = 0x100000001LL;
            EXPECT_TRUE(manager.EmitMessage(102, room));
            room.roomId = "changed";
            // Clears the sender's string altogether, where the line above only replaces one; the
            // queued copies must keep both old texts.
            room.powerUpsUsed.Set(nullptr);

            SetupGameRules rules;
            rules.level = 7;
            rules.entrySide = Game::DataModel::GATE_LEFT;
            rules.boosters.PushBack(BoostersToUse{Game::BoosterConstants::BOOSTER_EARTHQUAKE, 1});
            EXPECT_TRUE(manager.EmitMessage(103, rules));
            // Changes an existing element and then adds another, so the receiver must still see
            // one booster with the value 1.
            rules.boosters[0].value = 0;
            rules.boosters.PushBack(BoostersToUse{});

            SceneDirector::ChangeScene change{SCENE_LOAD_GAMEBOARD, {}};
            // The list mixes types: an int at index 0 and a text at index 1. The checks below read
            // it back by type and index.
            change.parameters.push_back(Engine::Common::MakeGenericParameter<int>(42));
            change.parameters.push_back(Engine::Common::MakeGenericParameter<const char*>("level"));
            EXPECT_TRUE(manager.EmitMessage(104, change));
            change.parameters.clear();

            Orvask::Messages::SocialMessagesPopupMessages::MessageCenterDataList list;
            Orvask::MessageCenterData row;
            // Has bits set at both ends of the 64-bit value, so losing either half, or passing it
            // through a double, would change the id.
            row.coreUserId = 0x7000000000000001LL;
            row.name = "Friend";
            row.kind = Orvask::SocialMessage_GiveLife;
            list.list.push_back(row);
            EXPECT_TRUE(manager.EmitMessage(105, list));
            list.list[0].name = "Someone else";

            // The store's product changes after the restore was announced; the message keeps the
            // product as it was.
            CProduct product(SProductDefinition{"com.example.gold.1", true});
            product.mTitle = "Gold";
            product.mVerified = true;
            EXPECT_TRUE(manager.EmitMessage(106, Orvask::Backend::Messages::PurchaseRestored{product}));
            product.mTitle = "Changed";

            Tutorial::CheckTargetEndOfGame check;
            check.result = END_CHECK_WON;
            EXPECT_TRUE(manager.EmitMessage(107, check));

            // A type nobody handles is dropped and reported.
            EXPECT_FALSE(manager.EmitMessage(108, GameBoard::AddMoves{-100}));
            // Shares its short name with the Tutorial message sent above, which does have a
            // handler. It is still refused, so handlers are matched by the full type and not by
            // the name.
            EXPECT_FALSE(manager.EmitMessage(108, Game::Messages::CheckTargetEndOfGame{}));
        }

        // The first Update hands nothing to the receivers and the second one delivers, so an
        // emitted message is never handled inside the emitting call. The other round trips call
        // Update twice for the same reason.
        manager.Update();
        EXPECT_TRUE(receiver.order.empty());
        EXPECT_TRUE(manager.Update());
    }

    // Comparing the whole list also proves that nothing came twice and that neither message of
    // sender 108 got through.
    EXPECT_EQ(receiver.order, (std::vector<std::string>{"DestroyCellsData", "TrackEndRoomCounters", "SetupGameRules",
                                                         "ChangeScene", "MessageCenterDataList", "PurchaseRestored",
                                                         "Tutorial::CheckTargetEndOfGame"}));
    EXPECT_EQ(receiver.senders, (std::vector<unsigned long>{101, 102, 103, 104, 105, 106, 107}));

    ASSERT_EQ(receiver.destroy.size(), 1u);
    ASSERT_EQ(receiver.destroy[0].cells.size(), 1u);
    const GameBoard::SDestroyCellData& cell = receiver.destroy[0].cells[0];
    EXPECT_EQ(cell.cell, (Pair{3, 4}));
    EXPECT_EQ(cell.hitFlags, 3);
    ASSERT_EQ(cell.bonuses.size(), 2u);
    EXPECT_EQ(cell.bonuses[0].amount, 150);
    EXPECT_EQ(cell.bonuses[1].kind, 4);
    // The sender used POWERUP_COLOR_BOMB, so this also pins the number behind that name to 7.
    EXPECT_EQ(receiver.destroy[0].effectPowerUp, 7);

    ASSERT_EQ(receiver.room.size(), 1u);
    EXPECT_STREQ(receiver.room[0].roomId.GetText(), "0:1");
    EXPECT_STREQ(receiver.room[0].nextRoomId.GetText(), "1:1");
    EXPECT_STREQ(receiver.room[0].powerUpsUsed.GetText(), "1,0,2,0");
    EXPECT_EQ(receiver.room[0].totalTimeSeconds, 0x100000001LL);

    ASSERT_EQ(receiver.rules.size(), 1u);
    EXPECT_EQ(receiver.rules[0].entrySide, Game::DataModel::GATE_LEFT);
    ASSERT_EQ(receiver.rules[0].boosters.GetSize(), 1);
    EXPECT_EQ(receiver.rules[0].boosters[0].value, 1);

    ASSERT_EQ(receiver.scenes.size(), 1u);
    ASSERT_EQ(receiver.scenes[0].parameters.size(), 2u);
    const auto* level = Engine::Common::GetParameter<int>(receiver.scenes[0].parameters, 0);
    // Stops the test here if the parameter is missing, because the next line dereferences the
    // pointer.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->mValue, 42);
    // Index 1 exists but holds a text. Asking for it as an int gives null rather than a
    // reinterpreted value, so callers have to check the pointer.
    EXPECT_EQ(Engine::Common::GetParameter<int>(receiver.scenes[0].parameters, 1), nullptr);

    ASSERT_EQ(receiver.lists.size(), 1u);
    ASSERT_EQ(receiver.lists[0].list.size(), 1u);
    EXPECT_STREQ(receiver.lists[0].list[0].name.GetText(), "Friend");
    EXPECT_EQ(receiver.lists[0].list[0].coreUserId, 0x7000000000000001LL);

    ASSERT_EQ(receiver.restored.size(), 1u);
    EXPECT_STREQ(receiver.restored[0].product.mTitle.GetText(), "Gold");
    EXPECT_STREQ(receiver.restored[0].product.mProductId.GetText(), "com.example.gold.1");
    EXPECT_TRUE(receiver.restored[0].product.mVerified);

    EXPECT_EQ(receiver.tutorialResults, (std::vector<int>{END_CHECK_WON}));
    EXPECT_FALSE(manager.HasPendingMessages());
}

// The message carries a weak reference to the variable: it does not keep the float alive, and a
// receiver has to lock it before each use.
TEST(MessageRoundTripTest, TweakedVariableIsReachedOnlyWhileItsOwnerKeepsIt)
{
    IMessageManager manager = IMessageManager::Create(true);
    struct Tweaker
    {
        std::vector<VarsTweaker::RegisteredVariable> seen;
        void OnRegistered(unsigned long, const VarsTweaker::RegisteredVariable& message) { seen.push_back(message); }
    } tweaker;
    MessageHandlersContainer handlers;
    handlers.RegisterHandler(manager, &tweaker, &Tweaker::OnRegistered);

    auto zoom = boost::make_shared<float>(1.5f);
    EXPECT_TRUE(manager.EmitMessage(1, VarsTweaker::RegisteredVariable{"max_zoom", zoom, 0, 0.5f, 3.0f, 10, {}}));
    {
        // The only owner of this float ends with the block, after the emission but before the
        // first Update, so the message is delivered with an expired reference.
        auto gone = boost::make_shared<float>(2.0f);
        EXPECT_TRUE(manager.EmitMessage(1, VarsTweaker::RegisteredVariable{"spring_x", gone, 0, 0.0f, 1.0f, 10, {}}));
    }
    manager.Update();
    manager.Update();

    ASSERT_EQ(tweaker.seen.size(), 2u);
    // Writing through the locked pointer must change the sender's own float, which shows that the
    // variable is shared and not copied.
    auto live = tweaker.seen[0].variable.lock();
    ASSERT_NE(live, nullptr);
    *live = 2.5f;
    EXPECT_EQ(*zoom, 2.5f);
    EXPECT_EQ(tweaker.seen[1].variable.lock(), nullptr);
    // The name is held by value, so it can still be read after the variable itself is gone.
    EXPECT_STREQ(tweaker.seen[1].name.GetText(), "spring_x");
}

TEST(MessageRoundTripTest, EntityHandlesTravelAsHandles)
{
    using Engine::Common::Singleton;
    using Engine::Framework::IEntity;
    // Installed before the first entity is created and removed after the inner block, so the
    // handles, the handlers and the message manager are gone before the entity manager is.
    Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
    {
        IMessageManager manager = IMessageManager::Create(true);
        struct Scroller
        {
            std::vector<IEntity> followed;
            void OnFollow(unsigned long, const MapScroller::ScrollFollowEntity& message)
            {
                followed.push_back(message.entity);
            }
        } scroller;
        MessageHandlersContainer handlers;
        handlers.RegisterHandler(manager, &scroller, &Scroller::OnFollow);

        IEntity kept = IEntity::Create(0, IEntity());
        IEntity destroyed = IEntity::Create(0, IEntity());
        // Saved now because the kept handle is emptied before delivery, and the id is needed
        // afterwards to recognise the entity.
        const unsigned long keptId = kept.GetId();
        {
            // The sender's own handles go before delivery.
            IEntity avatar = kept;
            EXPECT_TRUE(manager.EmitMessage(1, MapScroller::ScrollFollowEntity{avatar}));
            IEntity gone = destroyed;
            EXPECT_TRUE(manager.EmitMessage(1, MapScroller::ScrollFollowEntity{gone}));
        }
        // Emptying a handle and destroying an entity differ: the first entity lives on without any
        // handle in this test, while the second one ends although a queued message still refers to
        // it.
        kept = IEntity();
        destroyed.Destroy();
        manager.Update();
        manager.Update();

        ASSERT_EQ(scroller.followed.size(), 2u);
        EXPECT_TRUE(scroller.followed[0].IsAlive());
        EXPECT_EQ(scroller.followed[0].GetId(), keptId);
        EXPECT_FALSE(scroller.followed[1].IsAlive()) << "a destroyed entity reads as gone, not as freed memory";
        // The received handle is the only one left to the first entity, so the cleanup has to go
        // through it.
        scroller.followed[0].Destroy();
    }
    Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
}

TEST(MapMessagesTest, PopupRequestsAndCollaborationPackages)
{
    const struct
    {
        int request;
        bool known;
    } requests[] = {{0, true}, {16, true}, {17, false}, {-1, false}};
    // The table tests both ends of the known range, 0 and 16, and the value just outside each end.
    for (const auto& r : requests)
    {
        VoyraMap::RequestPopup popup;
        popup.request = r.request;
        EXPECT_EQ(popup.IsKnownRequest(), r.known) << r.request;
    }

    // The collaborations 1 to 16 use the packages 11 to 58, three slots each.
    const int packages[][3] = {{1, 1, 11}, {3, 1, 13}, {1, 2, 14}, {3, 16, 58}};
    // A row holds the slots, the collaboration index and the expected package. The rows fit 10 + 3
    // * (index - 1) + slots: one slot of collaboration 2 gives 10 + 3 + 1 = 14, and three slots of
    // collaboration 16 give 10 + 45 + 3 = 58.
    for (const auto& p : packages)
    {
        Store::PurchaseCollaborationUnlock unlock;
        unlock.slots = p[0];
        unlock.collaborationIndex = p[1];
        EXPECT_EQ(unlock.GetProductPackage(), p[2]);
    }
}
} // namespace

// An avatar request names its render object by a finder copied into the queue: the requester may
// change or drop its own finder right after sending.
TEST(MessageRoundTripTest, AvatarRequestsCarryTheirFinderByValue)
{
    // This test stands outside the unnamed namespace; the short names declared in there are still
    // visible in the rest of this source file.
    IMessageManager manager = IMessageManager::Create(true);
    struct AvatarReceiver
    {
        void OnDownload(unsigned long sender, const Orvask::DownloadAvatarTexture& message)
        {
            senders.push_back(sender);
            downloads.push_back(message);
        }
        void OnPrepare(unsigned long sender, const Orvask::PrepareRenderObjectAsAvatar& message)
        {
            senders.push_back(sender);
            prepared.push_back(message);
        }
        // Shared by both handlers, so it shows the arrival order across the two message types.
        std::vector<unsigned long> senders;
        std::vector<Orvask::DownloadAvatarTexture> downloads;
        std::vector<Orvask::PrepareRenderObjectAsAvatar> prepared;
    } receiver;
    MessageHandlersContainer handlers;
    handlers.RegisterHandler(manager, &receiver, &AvatarReceiver::OnDownload);
    handlers.RegisterHandler(manager, &receiver, &AvatarReceiver::OnPrepare);

    using Engine::Common::StringId;
    using Engine::Framework::RenderObjectFinder;
    {
        Orvask::PrepareRenderObjectAsAvatar prepare{7, RenderObjectFinder::CreateRenderableAgnostic(StringId("fb_background"))};
        EXPECT_TRUE(manager.EmitMessage(7, prepare));
        // The first two names form the finder's path and the third names the renderable, so the
        // path has two entries and not three.
        Orvask::DownloadAvatarTexture download{
            7, RenderObjectFinder::CreateRenderableSpecific(StringId("avatar"), StringId("picture"), StringId("row")),
            1234, 50, true};
        EXPECT_TRUE(manager.EmitMessage(8, download));
        // Replaces the finder and the user id after the emission; the queued copy must keep the
        // old ones. Both messages also leave scope before the first Update.
        download.finder = RenderObjectFinder();
        download.userId = 0;
    }
    manager.Update();
    manager.Update();

    EXPECT_EQ(receiver.senders, (std::vector<unsigned long>{7, 8}));
    ASSERT_EQ(receiver.prepared.size(), 1u);
    ASSERT_EQ(receiver.prepared[0].finder.GetPath().size(), 1u);
    EXPECT_EQ(receiver.prepared[0].finder.GetPath()[0], StringId("fb_background"));
    ASSERT_EQ(receiver.downloads.size(), 1u);
    const Orvask::DownloadAvatarTexture& download = receiver.downloads[0];
    // The entity id is 7 although the sender was 8, so the field is carried separately and is not
    // filled in from the sender.
    EXPECT_EQ(download.entityId, 7u);
    EXPECT_EQ(download.userId, 1234);
    EXPECT_EQ(download.pictureSize, 50);
    EXPECT_TRUE(download.replace);
    ASSERT_EQ(download.finder.GetPath().size(), 2u);
    EXPECT_EQ(download.finder.GetPath()[1], StringId("picture"));
    // A finder made with a renderable name stores this marker in place of a real index, so the
    // index must not be used directly without comparing it first.
    EXPECT_EQ(download.finder.GetRenderableIndex(), RenderObjectFinder::kFindRenderableByName);
    EXPECT_EQ(download.finder.GetRenderableName(), StringId("row"));
}
