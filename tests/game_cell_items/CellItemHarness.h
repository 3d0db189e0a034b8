/*
 * Gives each test a fresh set of engine singletons, an application and a factory, and takes them
 * all down again afterwards. Whatever is sent through the helpers is delivered before they return,
 * so a test can check the item's state on the next line. Time passes only in Frame, which steps
 * the application and then delivers what the items sent in that step. Reports to the whole
 * application end up in the harness's collectors, while OwnCollector listens on a single entity.
 * Tuning has to come before MakeItem, as items read the values when they are made.
 */
#pragma once

// Cell items without a screen: the application's message system, the engine's entity and logic
// managers and the entity factory with the cell item's own creation function. A test places an
// item, sends it the board view's messages and steps frames of the logic components; the messages
// the item sends come back through collectors.

#include "BoardTestHost.h"
#include "HeadlessStrategy.h"

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Logic/LogicComponentManager.h"
#include "core/CMultiPathFileLocator.h"
#include "debug/DebugParameters.h"
#include "entities/cell_item/ICellItemEntity.h"
#include "entities/cell_item/component/CellItemComponentLogic.h"
#include "factories/EntitiesFactory.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CellItemTest
{
using namespace Game::Messages;
using Engine::Framework::IEntity;
using Math::CVector3f;

constexpr float kCellWidth = 76.0f;
constexpr float kCellHeight = 68.0f;
constexpr float kDt = 1.0f / 60.0f;

// The messages of type M delivered on one entity's own manager.
template <typename M> class OwnCollector
{
public:
    // Listens from construction to destruction, so it has to exist before the message it waits for
    // is delivered.
    explicit OwnCollector(const IEntity& entity) : mManager(entity.GetMessageManager())
    {
        mManager.RegisterHandler<OwnCollector, M>(this, &OwnCollector::OnMessage);
    }
    ~OwnCollector() { mManager.UnregisterHandler<OwnCollector, M>(this, &OwnCollector::OnMessage); }
    // The registered handler holds this object's address, so a copy would be unregistered under an
    // address that was never registered.
    OwnCollector(const OwnCollector&) = delete;
    OwnCollector& operator=(const OwnCollector&) = delete;
    void OnMessage(unsigned long, const M& message) { messages.push_back(message); }
    std::vector<M> messages;

private:
    // The manager is kept as a member, so the destructor unregisters on the same one without
    // needing the entity.
    Engine::Framework::IMessageManager mManager;
};

class Harness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A static shared by all items. It is reset here and in TearDown, so a delay requested in
        // one test cannot slow the items of the next.
        CellItemComponentLogic::mExtraDelayRequestedByBlockers = 0.0f;
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(
            new Engine::Framework::EntityManager());
        application = std::make_unique<BoardTest::TestApplication>();
        // The raw pointer is a shortcut for MakeItem. The factory is taken down through its
        // singleton slot and must not be deleted through this member.
        factory = new EntitiesFactory();
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        factory->RegisterEntity(Game::Entities::CellItem, &ICellItemEntity::Create, true,
                                EntitiesFactory::GetPoolSize(Game::Entities::CellItem));
        // The collectors are built on the application, so they are made after it and reset before
        // it goes.
        stops = std::make_unique<BoardTest::MessageCollector<CellItem::CellItemStoppedMoving>>(*application);
        arrivals = std::make_unique<BoardTest::MessageCollector<CellItem::CellItemArrivedToDestinationCell>>(
            *application);
        crossings =
            std::make_unique<BoardTest::MessageCollector<GameBoard::CellCollisionEnter>>(*application);
        sounds = std::make_unique<BoardTest::MessageCollector<CellItem::PlayCellItemSound>>(*application);
        totemsFell = std::make_unique<BoardTest::MessageCollector<CellItem::TotemFell>>(*application);
        delays = std::make_unique<BoardTest::MessageCollector<CellItem::AddDelayToFall>>(*application);
        // Centre counts from the origin, so the board's offset is set to zero before an item is
        // placed.
        Send(GameBoard::BoardOffsetChange{0.0f, 0.0f});
    }

    void TearDown() override
    {
        stops.reset();
        arrivals.reset();
        crossings.reset();
        sounds.reset();
        totemsFell.reset();
        delays.reset();
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        application.reset();
        // Called whether or not the test used Tuning, so tuned values do not carry over.
        Game::DebugParameters::Destroy();
        CellItemComponentLogic::mExtraDelayRequestedByBlockers = 0.0f;
    }

    // The tuning values the items made from now on read.
    void Tuning(const char* json)
    {
        // A failed assertion returns from this helper only. The test is marked as failed but goes
        // on, without the parameters.
        ASSERT_FALSE(folder.Write(Game::DebugParameters::k_ConfigFile, json).empty());
        // The folder has to be known to the locator before Create, which is handed the locator to
        // find the file.
        locator.AddPath((folder.Path() + "/").c_str());
        Game::DebugParameters::Create(&locator);
    }

    static CVector3f Centre(const Pair& cell)
    {
        // The half steps from the cell's corner to its middle: cell (2, 1) gives x = 2.5 * 76 =
        // 190 and y = 1.5 * 68 = 102.
        return CVector3f((static_cast<float>(cell.x) + 0.5f) * kCellWidth,
                         (static_cast<float>(cell.y) + 0.5f) * kCellHeight, 50.0f);
    }

    // An item of the colour set up on the cell and placed on its centre, as the board view does.
    IEntity MakeItem(int colour, const Pair& cell, int powerUp = Game::kNone)
    {
        IEntity item = factory->CreateGameEntity(3, Game::Entities::CellItem, IEntity());
        Deliver();
        item.SetPosition(Centre(cell));
        CellItem::SetupCellItem setup;
        setup.colour = colour;
        setup.powerUp = powerUp;
        setup.cell = cell;
        // The destination is the cell itself, so the item starts with nowhere to go.
        setup.destinationCell = cell;
        setup.visible = true;
        setup.cellWidth = kCellWidth;
        setup.cellHeight = kCellHeight;
        SendTo(item, setup);
        return item;
    }

    static CellItemComponentLogic* Logic(const IEntity& item)
    {
        // Finds the logic component by its type; null if the item has none. The pointer belongs to
        // the item and is good only as long as the item lives.
        for (const Engine::Framework::IComponent& component : item.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<CellItemComponentLogic*>(component.GetImplementation()))
            {
                return found;
            }
        }
        return nullptr;
    }

    // The start cell goes into column and row, and the steps follow in order as the path. isNew
    // ends up in the leading flag.
    static CellItem::CellItemUpdateData Path(const Pair& cell, std::initializer_list<Pair> steps,
                                             bool isNew = false)
    {
        CellItem::CellItemUpdateData data;
        data.leading = isNew;
        data.column = cell.x;
        data.row = cell.y;
        for (const Pair& step : steps)
        {
            data.path.push_back(step);
        }
        return data;
    }

    void Deliver() { HeadlessStrategy::Deliver(*application); }
    void Frame(float dt = kDt)
    {
        HeadlessStrategy::Frame(*application, dt);
        Deliver();
    }
    // Frames until the item rests with an empty path (at most the limit); the number of frames.
    int FramesUntilRest(const IEntity& item, int limit = 600)
    {
        // A frame is stepped before the first check, so an item already at rest gives 1. An item
        // that never rests gives the limit, 600 frames or ten seconds by default, so compare the
        // result with the limit to tell the two apart.
        int frames = 0;
        while (frames < limit)
        {
            Frame();
            ++frames;
            const CellItemComponentLogic* logic = Logic(item);
            if (logic == nullptr ||
                (logic->GetMotionState() == CellItemComponentLogic::Resting && logic->GetPath().empty()))
            {
                break;
            }
        }
        return frames;
    }
    template <typename M> void Send(const M& message, unsigned long sender = 0)
    {
        application->GetMessageManager().EmitMessage(sender, message);
        Deliver();
    }
    // Goes out on the item's own manager, unlike Send, which uses the application's.
    template <typename M> void SendTo(const IEntity& item, const M& message, unsigned long sender = 0)
    {
        Engine::Framework::IMessageManager manager = item.GetMessageManager();
        manager.EmitMessage(sender, message);
        Deliver();
    }

    TestSupport::CTempFolder folder{"cell_items"};
    CMultiPathFileLocator locator;
    std::unique_ptr<BoardTest::TestApplication> application;
    EntitiesFactory* factory = nullptr;
    std::unique_ptr<BoardTest::MessageCollector<CellItem::CellItemStoppedMoving>> stops;
    std::unique_ptr<BoardTest::MessageCollector<CellItem::CellItemArrivedToDestinationCell>> arrivals;
    std::unique_ptr<BoardTest::MessageCollector<GameBoard::CellCollisionEnter>> crossings;
    std::unique_ptr<BoardTest::MessageCollector<CellItem::PlayCellItemSound>> sounds;
    std::unique_ptr<BoardTest::MessageCollector<CellItem::TotemFell>> totemsFell;
    std::unique_ptr<BoardTest::MessageCollector<CellItem::AddDelayToFall>> delays;
};
} // namespace CellItemTest
