// The board view's side of a turn after the rules have resolved it: the cells destroyed on the turn
// clock with their sparkles, layer switches, bonuses and booster effects; the lava that swallows
// cells and the lava that cools; the blockers' actions; the items' falls, the new items dropping in,
// the crushed items and the power-up conversions; and the shuffle of the whole board.

#include "entities/gameboard/component/GameBoardComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "core/CRand.h"
#include "core/Log.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/GameTypes.h"
#include "entities/blockers/BlockerBase.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/cell/BoardSounds.h"
#include "factories/EntitiesFactory.h"

#include <cmath>
#include <numbers>

using namespace Game::Messages;
using Engine::Framework::IEntity;

namespace
{
// These are bits of hitFlags and may be combined: a value of 3 destroys the item and also changes
// the cell's layers.
constexpr int kItemDestroyed = 1;
constexpr int kLayerChanges = 2;
constexpr int kItemFrozen = 4;
constexpr int kLavaSwallows = 8;
constexpr int kBonusGoesWithBlocker = 3; // kinds 3 and 4 wait for their cell's blocker to go
constexpr int kBonusGoesWithBlockerToo = 4;
// Loaded into mLavaDelay when a destroyed cell leaves a bonus waiting for its blocker;
// UpdateExpandingLava holds the lava back until it has run down.
constexpr float kLavaDelayForPendingBonus = 0.7f;

const CColorf kColourBombRay(1.0f, 0.0f, 0.87f, 1.0f);
const CColorf kMudBombRay(1.0f, 0.901f, 0.596f, 1.0f);

// Adds up the relative steps of a path: from (3, 2), the steps (0, 1), (0, 1) and (1, 1) lead to
// (4, 5). The result is not checked against the board, so callers must do that before indexing.
Pair Destination(const Pair& start, const Engine::Common::Vector<Pair>& path)
{
    Pair end = start;
    for (const Pair& step : path)
    {
        end.x += step.x;
        end.y += step.y;
    }
    return end;
}

// The spiral from the top-right corner: left along the top row, down the left column, right along
// the bottom row, up the right column, and on inwards.
struct Spiral
{
    int number[Game::kBoardSize][Game::kBoardSize];
    Spiral()
    {
        for (auto& column : number)
        {
            for (int& cell : column)
            {
                // A negative number marks a cell not yet visited; the walk relies on it to know
                // when to turn.
                cell = -1;
            }
        }
        static constexpr Pair kDirections[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        Pair at{Game::kBoardSize - 1, 0};
        int direction = 0;
        for (int n = 0; n < Game::kBoardSize * Game::kBoardSize; ++n)
        {
            number[at.x][at.y] = n;
            // Keeps going in the current direction until the next cell is off the board or already
            // numbered, then turns. On a 3 by 3 board, (2, 0) gets 0, (0, 0) gets 2, (0, 2) gets
            // 4, (2, 2) gets 6 and the middle gets 8. At the last cell all four tries fail and the
            // outer loop ends.
            for (int tries = 0; tries < 4; ++tries)
            {
                const Pair next{at.x + kDirections[direction].x, at.y + kDirections[direction].y};
                if (Game::IsPosInsideBoard(next) && number[next.x][next.y] < 0)
                {
                    at = next;
                    break;
                }
                direction = (direction + 1) % 4;
            }
        }
    }
};
} // namespace

int GameBoardComponentLogic::SpiralNumber(int column, int row)
{
    // Built once, on the first call, and only read afterwards. Positions off the board give -1.
    static const Spiral spiral;
    return Game::IsPosInsideBoard(column, row) ? spiral.number[column][row] : -1;
}

// The rules' messages.

void GameBoardComponentLogic::OnDestroyCellsData(unsigned long, const GameBoard::DestroyCellsData& message)
{
    // Earthquake cells are added to whatever is still queued, and they leave the booster and
    // origin of the current destruction untouched. They also ask for their own state, which leads
    // back to Idle instead of on to the lava.
    if (message.effectPowerUp == Game::BoosterConstants::BOOSTER_EARTHQUAKE)
    {
        mCellsToDestroy.insert(mCellsToDestroy.end(), message.cells.begin(), message.cells.end());
        if (!mCellsToDestroy.empty())
        {
            mPending[DestroyingAddedCells] = true;
        }
        return;
    }
    // Any other message replaces the queue, and its booster and origin then apply to every cell
    // destroyed from it. An empty message clears the queue without requesting a pass.
    mCellsToDestroy.assign(message.cells.begin(), message.cells.end());
    mDestroyBooster = message.effectPowerUp;
    mDestroyUnused = message.unused;
    mDestroyOrigin = message.effectOrigin;
    if (!mCellsToDestroy.empty())
    {
        mPending[DestroyingCells] = true;
    }
}

void GameBoardComponentLogic::OnDestroyCellsDataLava(unsigned long, const GameBoard::DestroyCellsDataLava& message)
{
    // No flag is raised, because the machine passes through ExpandingLava after each
    // DestroyingCells pass and finds the list there.
    mLavaToDestroy.assign(message.cells.begin(), message.cells.end());
}

void GameBoardComponentLogic::OnCoolDownLava(unsigned long, const GameBoard::CoolDownLava& message)
{
    // Held until the swallowing lava is finished; UpdateCoolDownLava starts the cooling once
    // mLavaToDestroy is empty.
    mLavaCoolDowns.push_back(message);
}

void GameBoardComponentLogic::OnCellBlockerCreated(unsigned long, const GameBoard::CellBlockerCreated& message)
{
    // Counts only solid lava, and only while a cooling is under way, so other blockers and late
    // reports cannot push the count below zero.
    if (message.blocker != BLOCKER_LAVA_SOLID || mLavaCellsCooling <= 0)
    {
        return;
    }
    --mLavaCellsCooling;
    // Every counted report restarts the watchdog, so a slow cooling is not cut off as long as
    // cells keep reporting.
    mLavaCoolDownWatchdog = kLavaCoolDownWatchdog;
    Emit(GameBoard::LavaCellCooledDown{});
    if (mLavaCellsCooling == 0)
    {
        Emit(GameBoard::CoolDownFinished{});
    }
}

void GameBoardComponentLogic::OnCellsDestructionFinished(unsigned long, const GameBoard::CellsDestructionFinished&)
{
    // Releases UpdateExpandingLava, which waits while the layer changes started by DestroyCellData
    // are still playing.
    mCellsDestructionInProgress = false;
}

void GameBoardComponentLogic::OnLineblastExploded(unsigned long, const GameBoard::LineblastExploded& message)
{
    if (!Game::IsPosInsideBoard(message.origin))
    {
        return;
    }
    GameBoard::SetupLineblast setup;
    setup.origin = message.origin;
    setup.powerUp = message.powerUp;
    for (const LineblastDestructionData& ray : message.rays)
    {
        if (!mCellEntity.IsAlive())
        {
            break;
        }
        // The far end of the ray is the origin plus length times direction: from (4, 4) with
        // length 3 and direction (-1, 0) it is (1, 4).
        setup.rays.push_back(GameBoard::SetupLineblastOneDirection{message.origin.x + ray.length * ray.dx,
                                                                   message.origin.y + ray.length * ray.dy, ray.dx,
                                                                   ray.dy});
    }
    if (EntitiesFactory* factory = EntitiesFactory::Get())
    {
        SendTo(factory->CreateGameEntity(GetScopeId(), Game::Entities::Lineblast, mOwner), setup);
    }
}

void GameBoardComponentLogic::OnSwitchCellBlocker(unsigned long, const GameBoard::SwitchCellBlocker& message)
{
    SendTo(mCellEntity, message);
}

void GameBoardComponentLogic::OnCellsUpdate(unsigned long, const CellItem::CellsUpdate& message)
{
    // Splits the message in two: ordinary moves go into a batch for the falls, while overrun items
    // are set aside as crushed and do not move.
    CellItem::CellsUpdate batch;
    for (const CellItem::CellItemUpdateData& record : message.moves)
    {
        if (!record.overrun)
        {
            batch.moves.push_back(record);
            continue;
        }
        const Pair cell{record.column, record.row};
        bool destroyed = false;
        for (const GameBoard::SDestroyCellData& destroy : mCellsToDestroy)
        {
            // An item whose cell is already queued for destruction is removed by that record, so
            // it must not be listed as crushed as well.
            destroyed = destroyed || (destroy.cell == cell && (destroy.hitFlags & kItemDestroyed) != 0);
        }
        if (!destroyed && IsItemAlive(cell))
        {
            // The handle is stored along with the cell, because the slot is emptied by
            // UpdateCrushTotem and may hold another item by the time this one is disabled.
            mCrushedItems.push_back(CrushedItem{cell, mItems[cell.x][cell.y].item});
        }
    }
    // Pushed even if every record was overrun, together with its entry in mFallOrder; the two must
    // stay in step or later batches would start in the wrong order.
    mItemMoves.push_back(batch);
    mFallOrder.push_back(true);
    mPending[Falling] = true;
}

void GameBoardComponentLogic::OnConvertCellItemToPowerUp(unsigned long, const GameBoard::ConvertCellItemToPowerUp& message)
{
    // Kept until all fall batches have started, because the conversion addresses its item by the
    // cell where it ends up.
    mPowerUpConversions.push_back(message);
}

void GameBoardComponentLogic::OnDestroyInstantCellItem(unsigned long, const GameBoard::DestroyInstantCellItem& message)
{
    const Pair cell{message.column, message.row};
    for (auto crushed = mCrushedItems.begin(); crushed != mCrushedItems.end(); ++crushed)
    {
        if (crushed->cell == cell)
        {
            if (crushed->item.IsAlive())
            {
                // Acts on the stored handle, not on the slot, so an item that has since moved into
                // the cell is left alone.
                crushed->item.Disable();
            }
            mCrushedItems.erase(crushed);
            // Only the first match is handled, and the loop must stop here because the erase has
            // invalidated its iterator.
            return;
        }
    }
}

void GameBoardComponentLogic::OnTotemAbsorved(unsigned long, const CellItem::TotemAbsorved& message)
{
    if (IsItemAlive(message.cell))
    {
        // Only the board's handle is dropped; the item itself is not disabled here.
        mItems[message.cell.x][message.cell.y].item = IEntity();
    }
}

// Destruction.

bool GameBoardComponentLogic::UpdateDestroyCellsData(float dt)
{
    // True is returned only when there was nothing to do at the start of the call, so the call
    // that destroys the last cell still returns false.
    if (mCellsToDestroy.empty())
    {
        return true;
    }
    // Delays are measured from the start of the turn, not from the previous cell. With delays 0
    // and 0.1 and frames of 0.06, the first cell goes in the first call and the second in the
    // next, at 0.12.
    mTurnClock += dt;
    for (std::size_t i = 0; i < mCellsToDestroy.size();)
    {
        if (mCellsToDestroy[i].delay <= mTurnClock)
        {
            // The effects of a cell count the records still queued, this one included.
            const GameBoard::SDestroyCellData record = mCellsToDestroy[i];
            DestroyCellData(record);
            // The following record slides into position i, so the index is not advanced after an
            // erase.
            mCellsToDestroy.erase(mCellsToDestroy.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
    return false;
}

void GameBoardComponentLogic::DestroyCellData(const GameBoard::SDestroyCellData& record)
{
    const Pair& cell = record.cell;
    // A record off the board is dropped whole, bonuses included.
    if (!Game::IsPosInsideBoard(cell))
    {
        return;
    }
    for (const GameBoard::DrawBonus& bonus : record.bonuses)
    {
        if (bonus.kind == kBonusGoesWithBlocker || bonus.kind == kBonusGoesWithBlockerToo)
        {
            mPendingBonuses.push_back(bonus);
            // Delays the lava so that it does not spread while the bonus is still waiting for its
            // blocker.
            mLavaDelay = kLavaDelayForPendingBonus;
        }
        else if (bonus.delay <= 0.0f)
        {
            Emit(bonus);
        }
        else
        {
            mDelayedBonuses.push_back(bonus);
        }
    }
    const bool frozen = (record.hitFlags & kItemFrozen) != 0;
    const bool destroyed = (record.hitFlags & kItemDestroyed) != 0;
    // A frozen hit plays the animation but leaves the item in its slot, even when the destroyed
    // bit is set too. A mystery egg also keeps its slot, until UpdateCellItemAction removes it.
    if ((destroyed || frozen) && IsItemAlive(cell))
    {
        ItemSlot& slot = mItems[cell.x][cell.y];
        if (record.colour == Game::DataModel::DIAMOND_MYSTERY_EGG)
        {
            Engine::Framework::Messages::RenderPlayAnimationForChildrenMessage play;
            play.finder = Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(
                Engine::Common::StringId("mystery_egg"));
            play.animation = Engine::Common::StringId("Destroy");
            SendTo(slot.item, play);
        }
        else
        {
            const bool colourBomb = mDestroyBooster == Game::BoosterConstants::BOOSTER_COLOR_BOMB;
            SendTo(slot.item, CellItem::PlayCellItemDestroyAnimation{colourBomb ? 0.25f : 0.0f, frozen, destroyed});
            if (!frozen)
            {
                // The sparkle reads the item's position, so it has to be created before the slot
                // is emptied.
                CreateSparkleEntity(slot.item.GetPosition(), record.colour, colourBomb, record.bigItemRoot);
                slot.item = IEntity();
            }
        }
    }
    if ((record.hitFlags & kLayerChanges) != 0 && mCellEntity.IsAlive())
    {
        SendTo(mCellEntity, GameBoard::SwitchCellLayers{cell, record.blocker, true, false, false});
        // Raised only when there is a cell layer to play the change; otherwise no finish report
        // could be expected and the lava would wait for one.
        mCellsDestructionInProgress = true;
    }
    // A record without any hit bits only draws its bonuses.
    if (record.hitFlags != 0)
    {
        CreateAdditionalEffects(mDestroyOrigin, cell, record.blocker);
    }
}

void GameBoardComponentLogic::CreateAdditionalEffects(const Pair& origin, const Pair& cell, int blocker)
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        return;
    }
    if (mDestroyBooster == Game::BoosterConstants::BOOSTER_DYNAMITE)
    {
        // The blast is a single effect, so among all the destroyed cells only the origin creates
        // it.
        if (cell == origin)
        {
            SendTo(factory->CreateGameEntity(GetScopeId(), Game::Entities::DynamiteExplosion, IEntity()),
                   GameBoard::SetupDynamiteExplosion{cell});
        }
        return;
    }
    if (mDestroyBooster != Game::BoosterConstants::BOOSTER_COLOR_BOMB)
    {
        return;
    }
    const int roll = static_cast<int>(CRand::RandFloat() * 100.0f);
    // Thins out the rays of a large blast. With 12 records due at once, the first three see a
    // queue of 12, 11 and 10 and need a roll above 60; from the fourth on the queue is below 10
    // and the roll no longer matters. The origin is exempt from the roll, but every cell must have
    // a blocker that permits the effect.
    if (!BlockerHelper::CanCreateColorBombEffect(static_cast<EBlockerType>(blocker)) ||
        !(roll > 60 || mCellsToDestroy.size() < 10 || cell == origin))
    {
        return;
    }
    // Other cells get a ray from the origin; the origin itself, to which no ray can be drawn, gets
    // the explosion.
    if (cell != origin)
    {
        CreateRayEffect(origin, cell, kColourBombRay);
        return;
    }
    SendTo(factory->CreateGameEntity(GetScopeId(), Game::Entities::AutoDestructibleExplosion, IEntity(),
                                     "scenes/entities/color_bomb/color_bomb_explosion.xml", ""),
           GameBoard::SetupAutoDestructibleExplosion{cell, Game::kNone, Math::CVector3f(0.0f, 0.0f, 0.0f)});
}

void GameBoardComponentLogic::CreateRayEffect(const Pair& from, const Pair& to, const CColorf& colour)
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    // A ray needs two different cells, so callers may pass a source equal to its target and simply
    // get no effect.
    if (from == to || factory == nullptr)
    {
        return;
    }
    IEntity ray = factory->CreateGameEntity(GetScopeId(), Game::Entities::ColorBombRayEffect, IEntity());
    if (!ray.IsAlive())
    {
        return;
    }
    ray.SetVisible(false);
    SendTo(ray, GameBoard::SetupColorBombRayEffect{from, to, 0.25f, colour});
}

void GameBoardComponentLogic::CreateNinjaBlockerExplosionEffect(const Pair& cell)
{
    if (EntitiesFactory* factory = EntitiesFactory::Get())
    {
        SendTo(factory->CreateGameEntity(GetScopeId(), Game::Entities::AutoDestructibleExplosion, IEntity(),
                                         "scenes/entities/mud_bomb/mud_bomb_explosion.xml", ""),
               GameBoard::SetupAutoDestructibleExplosion{cell, Game::kNone, Math::CVector3f(0.0f, 0.0f, 0.0f)});
    }
}

void GameBoardComponentLogic::CreateSparkleEntity(const Math::CVector3f& position, int colour, bool colourBomb, bool big)
{
    // Every item leaves a sparkle but a mystery egg, whose dragon flies out instead.
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (colour == Game::DataModel::DIAMOND_MYSTERY_EGG || factory == nullptr)
    {
        return;
    }
    IEntity sparkle = factory->CreateGameEntity(GetScopeId(), Game::Entities::Sparkle, mOwner.GetParent());
    if (!sparkle.IsAlive())
    {
        return;
    }
    // One unit further along z than the item it replaces, at the same x and y.
    sparkle.SetPosition(Math::CVector3f(position.x, position.y, position.z + 1.0f));
    float scale = 1.0f;
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        const Math::CVector2i& size = Engine::Framework::Application::ms_pInstance->GetGameSize();
        // Portrait screens scale by width and the rest by height: 768 by 1024 gives 0.75 * 1.2 =
        // 0.9, and 1024 by 768 gives 1. Without an application the scale stays at 1.
        scale = size.x < size.y ? static_cast<float>(size.x) / 1024.0f * 1.2f : static_cast<float>(size.y) / 768.0f;
    }
    scale *= big ? 2.0f : 1.0f;
    sparkle.SetScale(Math::CVector3f(scale, scale, scale));
    // The colour bomb variant takes precedence over the big one, although a big item still doubles
    // the scale.
    SendTo(sparkle, GameBoard::SetupCellItemSparkle{colour, colourBomb ? 2 : (big ? 1 : 0), 0.15f});
}

void GameBoardComponentLogic::DestroyItemWithSparkle(const Pair& cell, int colour, bool frozen)
{
    // The cell is indexed without a check, so it must be on the board and hold a live item;
    // IsItemAlive tests both.
    ItemSlot& slot = mItems[cell.x][cell.y];
    SendTo(slot.item, CellItem::PlayCellItemDestroyAnimation{0.0f, frozen, true});
    CreateSparkleEntity(slot.item.GetPosition(), colour, false, false);
    slot.item = IEntity();
}

// Lava.

bool GameBoardComponentLogic::UpdateExpandingLava(float dt)
{
    // Three gates come before any lava moves: the delay for a pending bonus, an empty list, which
    // ends the state, and layer changes still in progress. The turn clock stands still while a
    // gate is closed, so waiting does not use up the lava's own delays.
    mLavaDelay -= dt;
    if (mLavaDelay > 0.0f)
    {
        return false;
    }
    if (mLavaToDestroy.empty())
    {
        return true;
    }
    if (mCellsDestructionInProgress)
    {
        return false;
    }
    // Continues from the value the destruction left behind, since nothing resets the clock between
    // the two states.
    mTurnClock += dt;
    for (std::size_t i = 0; i < mLavaToDestroy.size();)
    {
        if (mLavaToDestroy[i].delay <= mTurnClock)
        {
            const GameBoard::SDestroyCellData record = mLavaToDestroy[i];
            mLavaToDestroy.erase(mLavaToDestroy.begin() + static_cast<std::ptrdiff_t>(i));
            // Works on the copy taken above, because the record has already left the queue.
            DestroyCellDataLava(record);
        }
        else
        {
            ++i;
        }
    }
    return false;
}

void GameBoardComponentLogic::DestroyCellDataLava(const GameBoard::SDestroyCellData& record)
{
    const Pair& cell = record.cell;
    if (!Game::IsPosInsideBoard(cell))
    {
        return;
    }
    for (const GameBoard::DrawBonus& bonus : record.bonuses)
    {
        if (bonus.kind == kBonusGoesWithBlocker || bonus.kind == kBonusGoesWithBlockerToo)
        {
            mPendingBonuses.push_back(bonus);
        }
        else
        {
            Emit(bonus);
        }
    }
    // Without the swallow bit the record only delivers its bonuses.
    if ((record.hitFlags & kLavaSwallows) == 0)
    {
        return;
    }
    if (IsItemAlive(cell))
    {
        // Swallowed items are disabled outright, with no destroy animation and no sparkle.
        mItems[cell.x][cell.y].item.Disable();
        mItems[cell.x][cell.y].item = IEntity();
    }
    SendTo(mCellEntity, GameBoard::SwitchCellLayers{cell, record.blocker, false, false, false});
}

void GameBoardComponentLogic::UpdateCoolDownLava(float dt)
{
    // A cooling whose cells stop reporting their solid lava (none for the watchdog's time since the
    // start or the last report) ends on its own, so the turn can end: each cell still counted is
    // reported as cooled before the end, as its own report would have been.
    if (mLavaCellsCooling > 0)
    {
        mLavaCoolDownWatchdog -= dt;
        if (mLavaCoolDownWatchdog <= 0.0f)
        {
            for (; mLavaCellsCooling > 0; --mLavaCellsCooling)
            {
                Emit(GameBoard::LavaCellCooledDown{});
            }
            Emit(GameBoard::CoolDownFinished{});
        }
    }
    // A new cooling waits until the last lava record has been carried out, so lava is not
    // solidified while it is still spreading.
    if (!mLavaToDestroy.empty() || mLavaCoolDowns.empty())
    {
        return;
    }
    bool anyCell = false;
    for (const GameBoard::CoolDownLava& coolDown : mLavaCoolDowns)
    {
        for (const Pair& cell : coolDown.cells)
        {
            anyCell = true;
            // Only a cell layer that is there can report the lava it solidifies.
            if (mCellEntity.IsAlive())
            {
                // Counted before the cell is told, because OnCellBlockerCreated ignores a report
                // that arrives while the count is zero.
                ++mLavaCellsCooling;
                SendTo(mCellEntity, GameBoard::SwitchCellLayers{cell, BLOCKER_LAVA_SOLID, false, false, false});
            }
        }
    }
    mLavaCoolDowns.clear();
    // Messages that named no cells are consumed without a sound or a finish report.
    if (!anyCell)
    {
        return;
    }
    BoardSounds::PlaySound("LavaCoolDown", 1);
    mLavaCoolDownWatchdog = kLavaCoolDownWatchdog;
    // With no cell layer nothing was counted and no report will come, so the end is announced at
    // once.
    if (mLavaCellsCooling == 0)
    {
        Emit(GameBoard::CoolDownFinished{});
    }
}

// Blocker actions.

void GameBoardComponentLogic::UpdateInstantBlockerActionsNotAffectingDiamonds()
{
    // Sends toy actions to the cell layer regardless of their delay and of the water, which is why
    // this runs ahead of the general update during the falls.
    bool handled = false;
    for (auto action = mInstantBlockerActions.begin(); action != mInstantBlockerActions.end();)
    {
        if (action->change.sourceBlocker == BLOCKER_TOYS_1)
        {
            SendTo(mCellEntity, action->change);
            action = mInstantBlockerActions.erase(action);
            handled = true;
        }
        else
        {
            ++action;
        }
    }
    // The finish is announced only by a call that handled something and left the queue empty, so
    // an idle call stays silent and actions of other blockers hold it back.
    if (handled && mInstantBlockerActions.empty())
    {
        Emit(GameBoard::CellStateChangeFinished{});
    }
}

bool GameBoardComponentLogic::UpdateInstantBlockerActions(float dt)
{
    static const Engine::Common::StringId kIsWaterFinished("IsWaterFinished");
    const Engine::Framework::EntityData* data = mWaterController.GetData();
    // The actions wait while the water is still moving; a board without a water controller, or one
    // that has published nothing, has no water to wait for.
    const bool* waterFinished = data != nullptr ? data->Get<bool>(kIsWaterFinished) : nullptr;
    if (waterFinished != nullptr && !*waterFinished)
    {
        return false;
    }
    // Reached only when the water is at rest, so time spent waiting for it does not count towards
    // the actions' delays.
    mTurnClock += dt;
    if (mInstantBlockerActions.empty())
    {
        return true;
    }
    bool handled = false;
    for (std::size_t i = 0; i < mInstantBlockerActions.size();)
    {
        // Must be a copy: the entry is erased before the switch below uses it.
        const GameBoard::ChangeCellState change = mInstantBlockerActions[i].change;
        if (change.delay > mTurnClock)
        {
            ++i;
            continue;
        }
        mInstantBlockerActions.erase(mInstantBlockerActions.begin() + static_cast<std::ptrdiff_t>(i));
        handled = true;
        const int kind = change.sourceBlocker;
        // The action aimed at the blocker's own cell plays the sound, so a blast over many targets
        // is not heard once per target.
        if (change.source == change.target)
        {
            if (kind == BLOCKER_FREEZER || kind == BLOCKER_NINJA_MUD || kind == BLOCKER_NINJA_ICE ||
                kind == BLOCKER_NINJA_ROCK)
            {
                BoardSounds::PlaySound("ninjaexplosion", 1);
            }
            else if (kind == BLOCKER_MUD_BOMB)
            {
                BoardSounds::PlaySound("explosion", 1);
            }
        }
        const Pair& target = change.target;
        const bool onBoard = Game::IsPosInsideBoard(target);
        switch (kind)
        {
        case BLOCKER_FREEZER:
        case BLOCKER_NINJA_ICE:
            // A live item is told to freeze itself; an empty cell on the board gets a new item
            // with the colour and power-up from the message, and its layers are switched too.
            if (IsItemAlive(target))
            {
                SendTo(mItems[target.x][target.y].item, change);
            }
            else if (onBoard)
            {
                CreateCellItem(target, change.colour, change.powerUp, change.frozen, false);
                SendTo(mCellEntity, GameBoard::SwitchCellLayers{target, change.newBlocker, true, false, false});
            }
            if (kind == BLOCKER_NINJA_ICE && onBoard)
            {
                CreateNinjaBlockerExplosionEffect(target);
            }
            break;
        case BLOCKER_NINJA_MUD:
        case BLOCKER_MUD_BOMB:
            if (!onBoard)
            {
                // Leaves only the switch; the loop goes on with the next action.
                break;
            }
            if (IsItemAlive(target))
            {
                ItemSlot& slot = mItems[target.x][target.y];
                SendTo(slot.item, CellItem::PlayCellItemDestroyAnimation{0.0f, change.frozen, true});
                CreateSparkleEntity(slot.item.GetPosition(), change.colour, false, false);
                slot.item = IEntity();
            }
            // Drying a cell involves two parties: the water controller resets its cell, and the
            // layer switch below carries the same flag.
            if (change.dried)
            {
                SendTo(mWaterController, Water::ResetWaterCell{target});
            }
            SendTo(mCellEntity, GameBoard::SwitchCellLayers{target, change.newBlocker, true, false, change.dried});
            if (kind == BLOCKER_MUD_BOMB)
            {
                // The bomb's own cell has source equal to target and therefore gets the explosion
                // without a ray.
                CreateRayEffect(change.source, target, kMudBombRay);
                CreateNinjaBlockerExplosionEffect(target);
            }
            break;
        case BLOCKER_TOYS_1:
            // Toy actions come here when the state is entered without a fall, where the early pass
            // has not taken them out.
            SendTo(mCellEntity, change);
            break;
        default:
            if (!onBoard)
            {
                break;
            }
            if (change.dried)
            {
                SendTo(mWaterController, Water::ResetWaterCell{target});
            }
            SendTo(mCellEntity, GameBoard::SwitchCellLayers{target, change.newBlocker, true, false, change.dried});
            if (kind == BLOCKER_NINJA_ROCK)
            {
                CreateNinjaBlockerExplosionEffect(target);
            }
            break;
        }
    }
    if (handled && mInstantBlockerActions.empty())
    {
        Emit(GameBoard::CellStateChangeFinished{});
    }
    // True in the same call that handles the last action, so unlike the destruction this needs no
    // extra update to finish.
    return mInstantBlockerActions.empty();
}

// Falls and new items.

// One fall batch a frame, in the order the rules sent them: a move batch here, a new-item batch in
// UpdateFallingNewItems. The moves of a refill's second pass start from the cells its new items
// filled, so a move batch never starts before the new items sent ahead of it.
bool GameBoardComponentLogic::UpdateFallingOldItems()
{
    // True means it is not a move batch's turn, which lets the caller go on to
    // UpdateFallingNewItems. For the order move, new, move, the first call starts the moves, the
    // second the new items, the third the last moves, and the fourth finds everything started.
    if (mItemMoves.empty() || mFallOrder.empty() || !mFallOrder.front())
    {
        return true;
    }
    mFallOrder.erase(mFallOrder.begin());
    const CellItem::CellsUpdate batch = mItemMoves.front();
    mItemMoves.erase(mItemMoves.begin());
    UpdateFallOldItems(batch);
    return false;
}

void GameBoardComponentLogic::UpdateFallOldItems(const CellItem::CellsUpdate& batch)
{
    for (const CellItem::CellItemUpdateData& record : batch.moves)
    {
        const Pair from{record.column, record.row};
        if (record.overrun || !IsItemAlive(from))
        {
            continue;
        }
        const Pair to = Destination(from, record.path);
        IEntity item = mItems[from.x][from.y].item;
        // Counts steps rather than items, matching the way OnCellItemStoppedMoving takes them off
        // one at a time.
        mMovingItems += static_cast<int>(record.path.size());
        CellItem::CellItemUpdateData move;
        move.column = record.column;
        move.row = record.row;
        move.colour = 0;
        move.powerUp = 0;
        move.path = record.path;
        SendTo(item, move);
        // The source is cleared before the destination is written, so an item whose path leads
        // back to its own cell is put back rather than lost.
        mItems[from.x][from.y].item = IEntity();
        // An item that leaves the board has been told to move but no longer belongs to any slot.
        if (!Game::IsPosInsideBoard(to))
        {
            continue;
        }
        ItemSlot& destination = mItems[to.x][to.y];
        // The rules' batches come in order, so a destination is empty or was left by an earlier
        // record; a taken one means the view and the rules have parted ways.
        if (destination.item.IsAlive() && destination.item.GetId() != item.GetId())
        {
            ZV_LOG_ERROR("board", "An item falls from (%d, %d) into the taken cell (%d, %d)", from.x, from.y, to.x,
                         to.y);
        }
        // The newcomer takes the slot even after the error above, so the view follows the rules'
        // latest word.
        destination.item = item;
    }
}

bool GameBoardComponentLogic::UpdateFallingNewItems()
{
    if (!mNewItems.empty() && !mFallOrder.empty() && !mFallOrder.front())
    {
        mFallOrder.erase(mFallOrder.begin());
        const CellItem::NewCellItems batch = mNewItems.front();
        mNewItems.erase(mNewItems.begin());
        UpdateFallNewItems(batch);
    }
    // Checked after the batch is started, so if that was the last one the conversions go out in
    // the same call.
    if (!mItemMoves.empty() || !mNewItems.empty())
    {
        return false;
    }
    for (const GameBoard::ConvertCellItemToPowerUp& conversion : mPowerUpConversions)
    {
        // By now the slots hold the items at their destinations, though the items may still be
        // falling on screen.
        if (IsItemAlive(conversion.cell))
        {
            SendTo(mItems[conversion.cell.x][conversion.cell.y].item, conversion);
        }
    }
    mPowerUpConversions.clear();
    return true;
}

void GameBoardComponentLogic::UpdateFallNewItems(const CellItem::NewCellItems& batch)
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr || batch.items.empty())
    {
        return;
    }
    // Counts the new items per column, so that each can be given its place in the queue above the
    // board.
    int perColumn[Game::kBoardSize] = {};
    for (const CellItem::CellItemUpdateData& record : batch.items)
    {
        if (record.column >= 0 && record.column < Game::kBoardSize)
        {
            ++perColumn[record.column];
        }
    }
    int current = batch.items.front().column;
    int left = current >= 0 && current < Game::kBoardSize ? perColumn[current] : 0;
    for (const CellItem::CellItemUpdateData& record : batch.items)
    {
        const Pair cell{record.column, record.row};
        if (!Game::IsPosInsideBoard(cell) || IsItemAlive(cell))
        {
            continue;
        }
        IEntity item = factory->CreateGameEntity(GetScopeId(), Game::Entities::CellItem, mOwner);
        if (!item.IsAlive())
        {
            continue;
        }
        mItems[cell.x][cell.y].item = item;
        int k = 0;
        // When the current column is used up, the next record opens a new one with k = 0. Records
        // are expected grouped by column, since only one column is tracked at a time.
        if (left <= 0)
        {
            current = record.column;
            left = perColumn[current];
        }
        else
        {
            // The place within the column: with three items, left runs 3, 2, 1 and k becomes 0, 1,
            // 2.
            k = perColumn[current] - left;
        }
        SendTo(item, CellItem::SetupCellItem{record.colour, record.powerUp, record.frozen, Pair{record.column, -k},
                                              cell, false, CellWidth(), CellHeight(), false});
        // Items stack upwards from just above the board: k = 0, 1, 2 start at rows -1, -2 and -3
        // and so do not overlap.
        item.SetPosition(CellCentre(record.column, -1 - k, 50.0f));
        item.SetScale(ItemScale(record.colour, CellWidth(), CellHeight()));
        CellItem::CellItemUpdateData fall;
        fall.leading = true;
        fall.column = record.column;
        fall.row = record.row;
        fall.colour = 0;
        fall.powerUp = 0;
        if (k > 0)
        {
            // An item further up first drops the k rows that separate it from the lowest one, then
            // follows the path from the rules. This extra step is part of the count added to
            // mMovingItems.
            fall.path.push_back(Pair{0, k});
        }
        fall.path.insert(fall.path.end(), record.path.begin(), record.path.end());
        mMovingItems += static_cast<int>(fall.path.size());
        SendTo(item, fall);
        --left;
    }
}

void GameBoardComponentLogic::CreateCellItem(const Pair& cell, int colour, int powerUp, bool frozen, bool gold)
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr || !Game::IsPosInsideBoard(cell))
    {
        return;
    }
    IEntity item = factory->CreateGameEntity(GetScopeId(), Game::Entities::CellItem, mOwner);
    if (!item.IsAlive())
    {
        return;
    }
    item.SetVisible(false);
    // Overwrites the slot without looking at it, so callers make sure beforehand that the cell
    // holds no live item.
    mItems[cell.x][cell.y].item = item;
    item.SetPosition(CellCentre(cell.x, cell.y, 50.0f));
    item.SetScale(ItemScale(colour, CellWidth(), CellHeight()));
    // Start and target are the same cell, because this item appears in place instead of falling
    // in.
    SendTo(item, CellItem::SetupCellItem{colour, powerUp, frozen, cell, cell, true, CellWidth(), CellHeight(), gold});
}

// The shuffle.

namespace
{
// Distance and angle (0 to 2 pi) of a point seen from the centre, in x and y.
void Polar(const Math::CVector3f& point, const Math::CVector3f& centre, float& distance, float& angle)
{
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    distance = std::sqrt(dx * dx + dy * dy);
    // Also protects the division below from a zero distance.
    if (distance <= 0.0f)
    {
        angle = 0.0f; // an item on the centre itself has no direction
        return;
    }
    angle = std::acos(dx / distance);
    // The arc cosine covers only 0 to pi, so points with negative dy are mirrored into the other
    // half: dx = 0 and dy = -2 give pi / 2 first and then 3 pi / 2.
    if (dy < 0.0f)
    {
        angle = 2.0f * std::numbers::pi_v<float> - angle;
    }
}

// Totems take no part in the shuffle; both halves skip them, judging by the colours in the message
// rather than by the item.
bool StaysInPlace(int colour)
{
    return colour == Game::DataModel::DIAMOND_TOTEM || colour == Game::DataModel::DIAMOND_GOLD_TOTEM;
}
} // namespace

void GameBoardComponentLogic::OnShuffleBoard(unsigned long, const GameBoard::ShuffleBoard& message)
{
    if (!mCellEntity.IsAlive())
    {
        return;
    }
    // The HUD's notice sits at the world position of the centre cell; the items, children of the
    // board, turn about the same point in the board's own space, where their positions are.
    Emit(GameBoard::ShowHUDShuffle{mOwner.LocalToWorld(mItems[4][4].position), true});
    // Uses the slot's position, not its item's, so the centre is known even when that cell is
    // empty.
    const Math::CVector3f centre = mItems[4][4].position;
    mShufflePhase = 1;
    mShuffleTimer = mShuffleStartDuration;
    // The new colours are applied only in EndShuffleBoard, so the message has to be kept until
    // then.
    mShuffleCopy = message;
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            // The message's arrays run column by column: on a board of size n, column 2 and row 3
            // are found at 2n + 3.
            const int index = column * Game::kBoardSize + row;
            IEntity& item = mItems[column][row].item;
            if (!item.IsAlive() || StaysInPlace(message.colours[index]))
            {
                continue;
            }
            const Math::CVector3f position = item.GetPosition();
            GameBoard::StartShuffle start;
            start.position = Math::CVector3f(centre.x, centre.y, position.z);
            start.cellIndex = SpiralNumber(column, row);
            Polar(position, centre, start.distance, start.angle);
            SendTo(item, start);
        }
    }
}

void GameBoardComponentLogic::EndShuffleBoard()
{
    if (!mCellEntity.IsAlive())
    {
        return;
    }
    const Math::CVector3f centre = mItems[4][4].position;
    mShufflePhase = 2;
    mShuffleTimer = mShuffleEndDuration;
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            const int index = column * Game::kBoardSize + row;
            IEntity& item = mItems[column][row].item;
            if (!item.IsAlive() || StaysInPlace(mShuffleCopy.colours[index]))
            {
                continue;
            }
            // Items stay in their slots and change their type instead, which makes the board look
            // rearranged. The new type is sent before the item is told to return.
            SendTo(item, CellItem::ChangeCellItemType{mShuffleCopy.colours[index], mShuffleCopy.powerUps[index],
                                                       mShuffleCopy.frozen[index]});
            const Math::CVector3f position = item.GetPosition();
            GameBoard::EndShuffle end;
            // Keeps the item's own z, so the movement about the centre does not alter its depth.
            end.centre = Math::CVector3f(centre.x, centre.y, position.z);
            end.spiralNumber = SpiralNumber(column, row);
            Polar(position, centre, end.distance, end.angle);
            SendTo(item, end);
        }
    }
}

void GameBoardComponentLogic::UpdateShuffle(float dt)
{
    if (mShufflePhase == 1)
    {
        mShuffleTimer -= dt;
        if (mShuffleTimer <= 0.0f)
        {
            EndShuffleBoard();
            // Needed when EndShuffleBoard returns early because the cell layer is gone: the phase
            // still moves on, the timer is already spent, and the next update reports the finish.
            mShufflePhase = 2;
        }
    }
    else if (mShufflePhase == 2)
    {
        // First counted down on the call after the phase changes, so the frame that ends the first
        // phase does not eat into the second.
        mShuffleTimer -= dt;
        if (mShuffleTimer <= 0.0f)
        {
            Emit(GameBoard::ShuffleFinished{});
            mShufflePhase = 0;
        }
    }
}
