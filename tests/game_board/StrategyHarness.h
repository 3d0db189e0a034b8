#pragma once

// A headless board strategy for the rules' tests: the application's real message system, the
// engine's entity and logic managers, one strategy entity made by its creation function, and a
// recorder of the messages the strategy sends. Boards are scripted from JSON fixtures; taps go to
// the strategy entity as the view sends them.

#include "BoardTestHost.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/Implementation/MessageManager.h"
#include "Logic/LogicComponentManager.h"
#include "core/CJsonFile.h"
#include "core/CJsonNode.h"
#include "datamodel/DataModelManager.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace StrategyTest
{
using TestApplication = BoardTest::TestApplication;

// Every watched message delivered on the application's manager, in delivery order by name, and
// each type's messages by value.
class MessageRecorder
{
public:
    explicit MessageRecorder(Engine::Framework::IMessageManager manager) : mManager(manager) {}
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    template <typename M> void Watch(const std::string& name)
    {
        auto collector = std::make_unique<Collector<M>>(*this, name);
        mManager.RegisterHandler<Collector<M>, M>(collector.get(), &Collector<M>::OnMessage);
        mUnregister.push_back([manager = mManager, raw = collector.get()]() mutable {
            manager.UnregisterHandler<Collector<M>, M>(raw, &Collector<M>::OnMessage);
        });
        mCollectors.push_back(std::move(collector));
    }
    ~MessageRecorder()
    {
        for (auto& undo : mUnregister)
        {
            undo();
        }
    }

    template <typename M> const std::vector<M>& All() const
    {
        static const std::vector<M> none;
        const auto found = mByType.find(std::type_index(typeid(M)));
        return found == mByType.end() ? none : *std::any_cast<std::vector<M>>(&found->second);
    }
    template <typename M> const M& Last() const
    {
        const std::vector<M>& all = All<M>();
        EXPECT_FALSE(all.empty()) << "no message of the type was sent";
        static const M empty{};
        return all.empty() ? empty : all.back();
    }
    template <typename M> int Count() const { return static_cast<int>(All<M>().size()); }
    const std::vector<std::string>& Order() const { return mOrder; }
    std::vector<unsigned long> senders;

    void Clear()
    {
        mOrder.clear();
        mByType.clear();
        senders.clear();
    }

private:
    struct CollectorBase
    {
        virtual ~CollectorBase() = default;
    };
    template <typename M> struct Collector : CollectorBase
    {
        Collector(MessageRecorder& recorder, std::string name) : owner(recorder), label(std::move(name)) {}
        void OnMessage(unsigned long sender, const M& message)
        {
            owner.mOrder.push_back(label);
            owner.senders.push_back(sender);
            std::any& slot = owner.mByType[std::type_index(typeid(M))];
            if (!slot.has_value())
            {
                slot = std::vector<M>();
            }
            std::any_cast<std::vector<M>>(&slot)->push_back(message);
        }
        MessageRecorder& owner;
        std::string label;
    };

    Engine::Framework::IMessageManager mManager;
    std::vector<std::unique_ptr<CollectorBase>> mCollectors;
    std::vector<std::function<void()>> mUnregister;
    std::vector<std::string> mOrder;
    std::map<std::type_index, std::any> mByType;
};

// The harness. SetUp makes the application, the managers, a level manager and the strategy entity;
// LoadLevel gives the level model a document; ScriptBoard fills the grids from a board fixture.
class StrategyHarness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
        application = std::make_unique<TestApplication>();
        recorder = std::make_unique<MessageRecorder>(application->GetMessageManager());
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
        entity = IGameBoardStrategyEntity::Create(7, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        Deliver();
        strategy = FindStrategy();
        ASSERT_NE(strategy, nullptr);
    }

    void TearDown() override
    {
        recorder.reset();
        entity = Engine::Framework::IEntity();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
        application.reset();
    }

    GameBoardStrategyComponentLogic* FindStrategy() const
    {
        if (!entity.IsAlive())
        {
            return nullptr;
        }
        for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<GameBoardStrategyComponentLogic*>(component.GetImplementation()))
            {
                return found;
            }
        }
        return nullptr;
    }

    // The message loop of a frame: new entities, the entities' queues, the application's queue,
    // until a pass after the first delivers nothing.
    void Deliver()
    {
        auto* entities = Engine::Framework::EntityManager::Get();
        Engine::Framework::IMessageManager manager = application->GetMessageManager();
        for (int pass = 0; pass < Engine::Framework::Application::kMaxMessageLoopPasses; ++pass)
        {
            bool busy = entities->ProcessNewEntities();
            busy = entities->SendPendingMessages() || busy;
            busy = manager.Update() || busy;
            if (pass > 0 && !busy)
            {
                break;
            }
        }
    }
    // One frame of the logic components after the message loop.
    void Frame(float dt)
    {
        Deliver();
        CTimer timer;
        timer.delta = dt;
        auto* logic = Engine::Framework::LogicComponentManager::Get();
        logic->DoPreUpdate(timer);
        logic->DoUpdate(timer);
    }

    // On the application's manager, as the level flow, the HUD and the view's animations send.
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    // On the strategy entity's own manager, as the view's requests come.
    template <typename M> void SendToEntity(const M& message)
    {
        entity.GetMessageManager().EmitMessage(0, message);
        Deliver();
    }

    Game::DataModel::LevelDefinition& Level() { return Game::DataModel::DataModelManager::Get()->GetLevelDefinition(); }
    StrategyGrids& Grids() { return strategy->GetGrids(); }
    SGameState& State() { return strategy->GetGameState(); }
    ECellData& Cell(int x, int y) { return Grids().cellData[x][y]; }
    ECellStaticData& Ground(int x, int y) { return Grids().cellStaticData[x][y]; }

    void SetBlocker(int x, int y, EBlockerType type)
    {
        Ground(x, y).blockerType = type;
        Ground(x, y).blocker = BlockerHelper::CreateBlocker(type);
    }

    // A board fixture: "rows", 9 strings of 9 cells from row 0 down, each cell a colour letter
    // (p pink, b blue, g green, y yellow, r red, t totem, G gold totem, e mystery egg, . empty);
    // optional "powerUps", "blockers" ([x, y, value] each) and "frozen" ([x, y] each). Every cell
    // without a listed blocker gets the object of none.
    void ScriptBoard(const Json::CJsonNode* board)
    {
        ASSERT_NE(board, nullptr);
        Grids().Reset();
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                SetBlocker(x, y, BLOCKER_NONE);
            }
        }
        const Json::CJsonNode* rows = board->GetObjectValue("rows");
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->GetArrayElements().GetSize(), Game::kBoardSize);
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const std::string row = SafeString(rows->GetArrayElements()[y]);
            ASSERT_EQ(row.size(), static_cast<size_t>(Game::kBoardSize)) << "row " << y;
            for (int x = 0; x < Game::kBoardSize; ++x)
            {
                Cell(x, y).colour = ColourOf(row[static_cast<size_t>(x)]);
            }
        }
        ForEachTriple(board, "powerUps", [&](int x, int y, int value) { Cell(x, y).powerUp = value; });
        ForEachTriple(board, "blockers", [&](int x, int y, int value) { SetBlocker(x, y, static_cast<EBlockerType>(value)); });
        if (const Json::CJsonNode* frozen = board->GetObjectValue("frozen"))
        {
            for (int i = 0; i < frozen->GetArrayElements().GetSize(); ++i)
            {
                const Json::CJsonNode* entry = frozen->GetArrayElements()[i];
                Cell(static_cast<int>(entry->GetArrayElements()[0]->GetInteger()),
                     static_cast<int>(entry->GetArrayElements()[1]->GetInteger()))
                    .frozen = 1;
            }
        }
    }

    // The board of the fixture file's member name (data/strategy-boards.json).
    void ScriptBoard(const char* name)
    {
        static Json::CJsonFile file(ZV_TEST_DATA_DIR "/strategy-boards.json");
        ASSERT_NE(file.GetJson(), nullptr) << "the board fixtures do not load";
        ScriptBoard(file.GetJson()->GetObjectValue(name));
    }

    static std::string SafeString(const Json::CJsonNode* node)
    {
        const char* text = node != nullptr ? node->GetString() : nullptr;
        return text != nullptr ? text : "";
    }

    static int ColourOf(char letter)
    {
        switch (letter)
        {
        case 'p': return Game::DataModel::DIAMOND_PINK;
        case 'b': return Game::DataModel::DIAMOND_BLUE;
        case 'g': return Game::DataModel::DIAMOND_GREEN;
        case 'y': return Game::DataModel::DIAMOND_YELLOW;
        case 'r': return Game::DataModel::DIAMOND_RED;
        case 't': return Game::DataModel::DIAMOND_TOTEM;
        case 'G': return Game::DataModel::DIAMOND_GOLD_TOTEM;
        case 'e': return Game::DataModel::DIAMOND_MYSTERY_EGG;
        default: return Game::DataModel::DIAMOND_NONE;
        }
    }

    template <typename Fn> static void ForEachTriple(const Json::CJsonNode* board, const char* key, Fn fn)
    {
        const Json::CJsonNode* list = board->GetObjectValue(key);
        for (int i = 0; list != nullptr && i < list->GetArrayElements().GetSize(); ++i)
        {
            const Json::CJsonNode* entry = list->GetArrayElements()[i];
            fn(static_cast<int>(entry->GetArrayElements()[0]->GetInteger()),
               static_cast<int>(entry->GetArrayElements()[1]->GetInteger()),
               static_cast<int>(entry->GetArrayElements()[2]->GetInteger()));
        }
    }

    std::unique_ptr<TestApplication> application;
    std::unique_ptr<MessageRecorder> recorder;
    Engine::Framework::IEntity entity;
    GameBoardStrategyComponentLogic* strategy = nullptr;
};
} // namespace StrategyTest
