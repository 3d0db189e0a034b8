#include "BoardCheck.h"

#include "ScriptedPlayer.h"

#include "Framework/Application.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/MessageHandlersContainer.h"
#include "datamodel/GameTypes.h"
#include "entities/cell_item/component/CellItemComponentRender.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <typeinfo>

namespace E2E
{
namespace
{
namespace GB = Game::Messages::GameBoard;
namespace CI = Game::Messages::CellItem;

// The first component of that type on a live entity.
template <typename T> T* FindComponent()
{
    Engine::Framework::EntityManager* entities = Engine::Framework::EntityManager::Get();
    if (entities == nullptr)
    {
        return nullptr;
    }
    for (const Engine::Framework::IEntity& entity : entities->GetEntities())
    {
        if (!entity.IsAlive() || entity.GetImplementation() == nullptr)
        {
            continue;
        }
        for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<T*>(component.GetImplementation()))
            {
                return found;
            }
        }
    }
    return nullptr;
}

CellItemComponentRender* ItemRender(const Engine::Framework::IEntity& item)
{
    return dynamic_cast<CellItemComponentRender*>(item.GetComponentRender().GetImplementation());
}

// What a cell of the rules' board shows: an item or none, its colour, power-up and ice. A gold totem
// (the lower half of a totem) and the cells of a big item other than its anchor show no item of their
// own; a power-up left without a colour in a cell (what a mud ninja leaves under its mud) is not
// shown either: the next item to fall or drop in takes the cell.
struct SRulesCell
{
    bool item = false;
    int colour = Game::kNone;
    int powerUp = Game::kNone;
    bool frozen = false;
};

SRulesCell RulesCell(const StrategyGrids& grids, int column, int row)
{
    const ECellData& cell = grids.cellData[column][row];
    SRulesCell shown;
    if (cell.colour == Game::DataModel::DIAMOND_NONE || cell.colour == Game::DataModel::DIAMOND_GOLD_TOTEM)
    {
        return shown;
    }
    if (cell.bigItemMember != 0 && (cell.bigItemX != column || cell.bigItemY != row))
    {
        return shown;
    }
    shown.item = true;
    shown.colour = cell.colour;
    shown.powerUp = cell.powerUp;
    shown.frozen = cell.frozen != 0;
    return shown;
}

std::string Cell(int column, int row)
{
    char text[32];
    std::snprintf(text, sizeof(text), "(%d,%d)", column, row);
    return text;
}
} // namespace

std::vector<std::string> BoardDifferences()
{
    std::vector<std::string> differences;
    GameBoardComponentLogic* view = FindComponent<GameBoardComponentLogic>();
    GameBoardStrategyComponentLogic* rules = FindComponent<GameBoardStrategyComponentLogic>();
    if (view == nullptr || rules == nullptr)
    {
        return differences;
    }
    const StrategyGrids& grids = rules->GetGrids();
    const float tolerance = 0.2f * std::min(GameBoardComponentLogic::CellWidth(), GameBoardComponentLogic::CellHeight());
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            const SRulesCell expected = RulesCell(grids, column, row);
            const GameBoardComponentLogic::ItemSlot& slot = view->GetItemSlot(column, row);
            const bool shown = slot.item.IsAlive() && slot.item.IsEnabled();
            char line[256];
            if (slot.item.IsAlive() && !slot.item.IsEnabled())
            {
                differences.push_back(Cell(column, row) + ": the slot holds an item handed back to its pool");
                continue;
            }
            if (expected.item != shown)
            {
                std::snprintf(line, sizeof(line), "%s: the rules hold %s (colour %d, power-up %d), the view %s",
                              Cell(column, row).c_str(), expected.item ? "an item" : "no item",
                              grids.cellData[column][row].colour, grids.cellData[column][row].powerUp,
                              shown ? "shows one" : "shows none");
                differences.push_back(line);
                continue;
            }
            if (!shown)
            {
                continue;
            }
            const CellItemComponentRender* render = ItemRender(slot.item);
            if (render == nullptr)
            {
                differences.push_back(Cell(column, row) + ": the item has no look");
                continue;
            }
            const int powerUp = render->GetPowerUp();
            const bool samePowerUp = powerUp == expected.powerUp ||
                                     (expected.powerUp == Game::DataModel::POWERUP_NONE && powerUp == Game::kNone);
            if (render->GetColour() != expected.colour || !samePowerUp || render->IsFrozen() != expected.frozen)
            {
                std::snprintf(line, sizeof(line),
                              "%s: the rules hold colour %d, power-up %d, ice %d; the view shows colour %d, "
                              "power-up %d, ice %d",
                              Cell(column, row).c_str(), expected.colour, expected.powerUp, expected.frozen ? 1 : 0,
                              render->GetColour(), powerUp, render->IsFrozen() ? 1 : 0);
                differences.push_back(line);
            }
            // A totem stands over its two cells, on the edge between them; a big diamond over its four,
            // on their shared corner.
            const Math::CVector3f at = slot.item.GetPosition();
            const ECellData& cell = grids.cellData[column][row];
            const bool big = cell.bigItemMember != 0;
            const bool totem = expected.colour == Game::DataModel::DIAMOND_TOTEM;
            const float spanX = big ? static_cast<float>(cell.bigItemWidth - 1) : 0.0f;
            const float spanY = big ? static_cast<float>(cell.bigItemHeight - 1) : (totem ? 1.0f : 0.0f);
            const float cellX = slot.position.x + spanX * GameBoardComponentLogic::CellWidth() / 2.0f;
            const float cellY = slot.position.y + spanY * GameBoardComponentLogic::CellHeight() / 2.0f;
            // A totem that reached its base sinks into it for a few seconds, and the rules keep it
            // until it is absorbed: it is on its way out, not out of place.
            const bool sinking = render->GetRenderState() == CellItemComponentRender::Sinking;
            if (!sinking && (std::fabs(at.x - cellX) > tolerance || std::fabs(at.y - cellY) > tolerance))
            {
                std::snprintf(line, sizeof(line), "%s: the item stands at (%.1f, %.1f), its place is (%.1f, %.1f)",
                              Cell(column, row).c_str(), at.x, at.y, cellX, cellY);
                differences.push_back(line);
            }
        }
    }
    // An item on the board that no slot holds would stand there for good, over whatever its cell
    // shows: every live item under the board view is in a slot (items breaking go on their own).
    std::vector<unsigned long> held;
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            held.push_back(view->GetItemSlot(column, row).item.GetId());
        }
    }
    const unsigned long boardId = view->GetOwnerEntityId();
    for (const Engine::Framework::IEntity& entity : Engine::Framework::EntityManager::Get()->GetEntities())
    {
        if (!entity.IsAlive() || !entity.IsEnabled() || entity.GetParent().GetId() != boardId)
        {
            continue;
        }
        const CellItemComponentRender* render = ItemRender(entity);
        if (render == nullptr || render->GetRenderState() == CellItemComponentRender::None ||
            render->GetRenderState() == CellItemComponentRender::Shrinking ||
            std::find(held.begin(), held.end(), entity.GetId()) != held.end())
        {
            continue;
        }
        const Math::CVector3f at = entity.GetPosition();
        char line[160];
        std::snprintf(line, sizeof(line), "an item of colour %d that no cell holds stands at (%.1f, %.1f)",
                      render->GetColour(), at.x, at.y);
        differences.push_back(line);
    }
    return differences;
}

std::string BoardState()
{
    const GameBoardComponentLogic* view = FindComponent<GameBoardComponentLogic>();
    GameBoardStrategyComponentLogic* rules = FindComponent<GameBoardStrategyComponentLogic>();
    if (view == nullptr || rules == nullptr)
    {
        return "no board";
    }
    char line[256];
    std::snprintf(line, sizeof(line),
                  "view state %d, moving items %d, fly bonuses %d, shuffle phase %d, lava cooling %d, queued "
                  "blocker actions %zu, pending bonuses %zu; rules offer %zu groups, last verdict %d",
                  static_cast<int>(view->GetBoardState()), view->GetMovingItems(), view->GetActiveFlyBonuses(),
                  view->GetShufflePhase(), view->GetLavaCellsCooling(), view->GetQueuedBlockerActions(),
                  view->GetPendingBonuses(), GroupCells().size(), rules->GetLastWinResult());
    return line;
}

std::vector<Pair> GroupCells()
{
    std::vector<Pair> cells;
    GameBoardStrategyComponentLogic* rules = FindComponent<GameBoardStrategyComponentLogic>();
    if (rules == nullptr)
    {
        return cells;
    }
    std::vector<int> seen;
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            const int id = rules->GetGrids().cellData[column][row].patternId;
            if (id != -1 && std::find(seen.begin(), seen.end(), id) == seen.end())
            {
                seen.push_back(id);
                cells.push_back(Pair{column, row});
            }
        }
    }
    return cells;
}

struct CBoardCheck::SState
{
    // The frames of the last report at rest and of the last message of a turn.
    int restAt = -1;
    int busyAt = -1; // the last frame the board view was still at work
    int turnAt = 0;
    int turn = 0;
    int checks = 0;
    int lastCheck = -1;
    bool checked = true;
    std::vector<std::string> differences;
    Engine::Framework::MessageHandlersContainer handlers;

    void Rest(unsigned long, const GB::BoardEndedUpdating&) { restAt = frame; checked = false; }
    // A shuffle runs beside the turns and ends without a report at rest: its end is the rest.
    void ShuffleEnded(unsigned long, const GB::ShuffleFinished&) { restAt = frame; checked = false; }
    // A crashed egg stays on the rules' board until its dragon has arrived; the board view has let
    // it go already. The turn settles when every dragon has arrived: the rules say so once, when
    // the last of the eggs crushed together is done, however many dragons flew.
    void Crashed(unsigned long, const GB::MysteryEggCrashed&)
    {
        ++dragonsFlying;
        turnAt = frame;
        checked = false;
    }
    void Arrived(unsigned long, const GB::MysteryEggCrashedFinished&)
    {
        dragonsFlying = 0;
        turnAt = frame;
        checked = false;
    }
    template <typename M> void Turn(unsigned long, const M&)
    {
        turnAt = frame;
        checked = false;
        lastTurn = typeid(M).name();
    }
    template <typename M>
    void Listen(Engine::Framework::IMessageManager& manager, void (SState::*handler)(unsigned long, const M&))
    {
        handlers.RegisterHandler<SState, M>(manager, this, handler);
    }
    void Start()
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        Listen<GB::BoardEndedUpdating>(manager, &SState::Rest);
        Listen<GB::ShuffleFinished>(manager, &SState::ShuffleEnded);
        Listen<GB::DestroyCellsData>(manager, &SState::Turn<GB::DestroyCellsData>);
        Listen<GB::DestroyCellsDataLava>(manager, &SState::Turn<GB::DestroyCellsDataLava>);
        Listen<CI::CellsUpdate>(manager, &SState::Turn<CI::CellsUpdate>);
        Listen<CI::NewCellItems>(manager, &SState::Turn<CI::NewCellItems>);
        Listen<GB::ChangeCellStateMessagesMessage>(manager, &SState::Turn<GB::ChangeCellStateMessagesMessage>);
        Listen<GB::InitializeBoard>(manager, &SState::Turn<GB::InitializeBoard>);
        Listen<GB::ShuffleBoard>(manager, &SState::Turn<GB::ShuffleBoard>);
        Listen<GB::ChangeCellItemState>(manager, &SState::Turn<GB::ChangeCellItemState>);
        Listen<GB::ConvertCellItemToPowerUp>(manager, &SState::Turn<GB::ConvertCellItemToPowerUp>);
        Listen<GB::BigDiamondsTransformation>(manager, &SState::Turn<GB::BigDiamondsTransformation>);
        Listen<GB::MysteryEggCrashed>(manager, &SState::Crashed);
        Listen<GB::MysteryEggCrashedFinished>(manager, &SState::Arrived);
    }
    void Stop() { handlers.UnregisterAllHandlers(); }
    void Step(CScriptedPlayer& player)
    {
        frame = player.Frame();
        if (checked || dragonsFlying > 0 || restAt < turnAt || frame - std::max(restAt, turnAt) < kQuietFrames)
        {
            return;
        }
        const GameBoardComponentLogic* view = FindComponent<GameBoardComponentLogic>();
        if (view == nullptr || view->GetBoardState() != GameBoardComponentLogic::Idle || view->GetMovingItems() != 0 ||
            view->GetShufflePhase() != 0 || view->GetActiveFlyBonuses() != 0 || view->GetTransformingBigDiamonds() != 0)
        {
            busyAt = frame;
            return;
        }
        // The board view's last action of a turn (the last cell a freezer reaches, say) is a message
        // its item handles on the next frame: the view has been idle for a whole frame first.
        if (frame - busyAt < 2)
        {
            return;
        }
        checked = true;
        ++checks;
        lastCheck = frame;
        for (const std::string& difference : BoardDifferences())
        {
            const std::string line = "frame " + std::to_string(frame) + ", settled turn " + std::to_string(checks) +
                                     ": " + difference;
            differences.push_back(line);
            player.Fail("the board and the rules differ at " + line);
        }
    }

    int frame = 0;
    int dragonsFlying = 0;
    std::string lastTurn;
};

CBoardCheck::CBoardCheck(CScriptedPlayer& player) : mState(std::make_shared<SState>())
{
    std::shared_ptr<SState> state = mState;
    player.OnStart([state](CScriptedPlayer&) { state->Start(); })
        .OnStop([state](CScriptedPlayer&) { state->Stop(); })
        .EveryFrame([state](CScriptedPlayer& p) { state->Step(p); });
}

CBoardCheck::~CBoardCheck()
{
    mState->Stop();
}

int CBoardCheck::Checks() const
{
    return mState->checks;
}

int CBoardCheck::LastCheck() const
{
    return mState->lastCheck;
}

std::string CBoardCheck::Waiting() const
{
    return "last rest at frame " + std::to_string(mState->restAt) + ", last turn message " + mState->lastTurn +
           " at frame " + std::to_string(mState->turnAt) + ", dragons flying " + std::to_string(mState->dragonsFlying);
}

bool CBoardCheck::Settled() const
{
    return mState->checked && mState->lastCheck >= 0;
}

const std::vector<std::string>& CBoardCheck::Differences() const
{
    return mState->differences;
}
} // namespace E2E
