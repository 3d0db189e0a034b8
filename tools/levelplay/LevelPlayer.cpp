/*
 * Drives the board rules by messages and plays the part of the view that would normally answer
 * them. The On... handlers only record what the rules announce; Settle later turns those records
 * into the replies the rules wait for, round after round until a round has nothing to answer.
 * StartLevel and Tap send the opening messages, settle after the main steps, and read the verdict
 * left in mResult. A door verdict takes Tap on into ChangeRoom, which sets up the next room
 * through the same SendRules and ShowRoom steps as the first.
 */
#include "LevelPlayer.h"

#include "core/CRand.h"
#include "datamodel/DataModelManager.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/SceneStates.h"

#include <algorithm>
#include <utility>

using namespace Game::Messages;
using Game::DataModel::DataModelManager;

namespace
{
// Rounds of answers after which a board that still asks for more is taken to never rest.
constexpr int kMaxSettleRounds = 200;
// Frames of 0.1 s a reached gate gets to open, and a dragon to fly.
constexpr int kGateFrames = 10;
constexpr int kDragonFrames = 12;
constexpr float kFrameSeconds = 0.1f;
// The level flow's room grid: 9 rows by 15 columns.
constexpr int kRoomRows = 9;
constexpr int kRoomColumns = 15;
} // namespace

// The strategy is kept by reference and must outlive the player. The handlers are registered on
// the application's manager with this as their target, so the object must stay at one address
// while it lives.
LevelPlayer::LevelPlayer(Engine::Framework::IMessageManager application, Engine::Framework::IEntity strategyEntity,
                         GameBoardStrategyComponentLogic& strategy, std::function<void()> deliver,
                         std::function<void(float)> frame)
    : mApplication(application), mStrategyEntity(strategyEntity), mStrategy(strategy), mDeliver(std::move(deliver)),
      mFrame(std::move(frame))
{
    Listen(&LevelPlayer::OnPatternSelected);
    Listen(&LevelPlayer::OnStrategyGameState);
    Listen(&LevelPlayer::OnGateOpened);
    Listen(&LevelPlayer::OnDestroyCellsData);
    Listen(&LevelPlayer::OnDestroyCellsDataLava);
    Listen(&LevelPlayer::OnCellsUpdate);
    Listen(&LevelPlayer::OnNewCellItems);
    Listen(&LevelPlayer::OnChangeCellStates);
    Listen(&LevelPlayer::OnSpawnFlyBonus);
    Listen(&LevelPlayer::OnMysteryEggCrashed);
    Listen(&LevelPlayer::OnWaterWaveUpdate);
    Listen(&LevelPlayer::OnResetFloodedCellsList);
    Listen(&LevelPlayer::OnCallWhenFlooded);
    Listen(&LevelPlayer::OnWaitForLavaCoolDown);
    Listen(&LevelPlayer::OnStartEarthQuake);
    Listen(&LevelPlayer::OnBigDiamondsTransformation);
}

LevelPlayer::~LevelPlayer()
{
    for (auto& unlisten : mUnlisten)
    {
        unlisten();
    }
}

// Each registration stores its own undo with the same target and handler, so the destructor needs
// no second list of message types to keep in step.
template <typename M> void LevelPlayer::Listen(void (LevelPlayer::*handler)(unsigned long, const M&))
{
    mApplication.RegisterHandler<LevelPlayer, M>(this, handler);
    mUnlisten.push_back([this, handler]() { mApplication.UnregisterHandler<LevelPlayer, M>(this, handler); });
}

// Emits and delivers at once, so by the time this returns the handlers may already have set new
// flags or a new verdict. Callers read members such as mSelected straight afterwards and rely on
// that.
template <typename M> void LevelPlayer::Send(const M& message)
{
    mApplication.EmitMessage(0, message);
    mDeliver();
}

// Same as Send, but through the strategy entity's own message manager instead of the
// application's.
template <typename M> void LevelPlayer::SendToStrategy(const M& message)
{
    mStrategyEntity.GetMessageManager().EmitMessage(0, message);
    mDeliver();
}

bool LevelPlayer::StartLevel(int level)
{
    const DataModelManager* manager = DataModelManager::Get();
    int begin = 0;
    if (manager == nullptr || !manager->GetLevelDefinition().ExistBeginRoom(&begin))
    {
        return false;
    }
    const Game::DataModel::RoomParameters& room = manager->GetLevelDefinition().GetConstRoomParameters(begin);
    mResult = Game::kNone;
    mFault.clear();
    mTaps = 0;
    mRoom = Room{room.mRow, room.mColumn};
    // The begin room counts as visited from the start, so SendRules adds 0 to the seed for it.
    mVisited.assign(1, mRoom);
    mRules = SetupGameRules();
    mRules.level = level;
    mRules.roomRow = room.mRow;
    mRules.roomColumn = room.mColumn;
    mRules.entrySide = Game::DataModel::GATE_TOP;
    mRules.depth = 0;
    SendRules();
    Send(PopulateGrid{true, true, true});
    Send(SceneDirector::WillAppear{SCENE_GAMEBOARD});
    ShowRoom();
    return true;
}

// Each step is settled before the next is sent, so that the rules are not asked to flood, play or
// shuffle while replies to the step before are still owed. A verdict may already arrive in here.
void LevelPlayer::ShowRoom()
{
    Settle();
    SendToStrategy(FloodFillBoard());
    Settle();
    Send(GameBoard::BoardReadyToPlay());
    Settle();
    SendToStrategy(GameBoard::CheckShuffle());
    Settle();
}

// Selection and removal are two messages: the first makes the rules report a pattern, whose id and
// type OnPatternSelected keeps for the second. mSelected is cleared beforehand so that an earlier
// tap's selection cannot pass for this one's. Only a tap that selected something is counted.
bool LevelPlayer::Tap(const Pair& cell)
{
    mSelected = false;
    mOpenedGates.clear();
    SendToStrategy(GameBoard::SelectPattern{cell.x, cell.y});
    if (!mSelected)
    {
        return false;
    }
    ++mTaps;
    GameBoard::RemovePattern remove;
    remove.patternId = mSelection.patternId;
    remove.patternType = mSelection.type;
    remove.column = cell.x;
    remove.row = cell.y;
    SendToStrategy(remove);
    Settle();
    // The shuffle check is skipped once there is a verdict. It can bring a verdict itself, so the
    // door test below reads mResult afresh.
    if (mResult == Game::kNone)
    {
        SendToStrategy(GameBoard::CheckShuffle());
        Settle();
    }
    if (mResult == END_CHECK_DOOR_REACHED)
    {
        ChangeRoom();
    }
    return true;
}

// When a fault ends this early, mResult keeps the door verdict and IsOver stays false, so a caller
// that loops on IsOver must look at GetFault as well.
void LevelPlayer::ChangeRoom()
{
    auto opened = [this]() { return std::find(mOpenedGates.begin(), mOpenedGates.end(), mGate) != mOpenedGates.end(); };
    // The gate may have opened while the tap was settling, in which case no frame is run.
    // Otherwise it gets up to 10 frames of 0.1 s, one second in all.
    for (int frame = 0; frame < kGateFrames && !opened(); ++frame)
    {
        mFrame(kFrameSeconds);
    }
    if (!opened())
    {
        Fault("the reached gate never opened");
        return;
    }
    // The level flow: one room across the room grid, by the side of the door.
    Room next = mRoom;
    Game::DataModel::EGateLocalization entry = Game::DataModel::GATE_NONE;
    // The entry side is the opposite of the side left by: going out of row 2, column 5 through
    // GATE_RIGHT leads to row 2, column 6, entered from GATE_LEFT.
    switch (mGate)
    {
    case Game::DataModel::GATE_TOP: next.row -= 1; entry = Game::DataModel::GATE_BOTTOM; break;
    case Game::DataModel::GATE_BOTTOM: next.row += 1; entry = Game::DataModel::GATE_TOP; break;
    case Game::DataModel::GATE_RIGHT: next.column += 1; entry = Game::DataModel::GATE_LEFT; break;
    case Game::DataModel::GATE_LEFT: next.column -= 1; entry = Game::DataModel::GATE_RIGHT; break;
    default: break;
    }
    // Depth grows only on a move down; moves up or sideways leave it as it is.
    if (next.row > mRoom.row)
    {
        ++mRules.depth;
    }
    mRoom = next;
    mVisited.push_back(next);
    // The cast turns a negative index into a huge one, so one comparison covers both ends: leaving
    // row 0 by the top gives -1, which fails the test just as row 9 does. The room is already in
    // mVisited by then.
    if (static_cast<unsigned int>(next.row) >= static_cast<unsigned int>(kRoomRows) ||
        static_cast<unsigned int>(next.column) >= static_cast<unsigned int>(kRoomColumns))
    {
        Fault("the door leads outside the room grid");
        return;
    }
    mRules.roomRow = next.row;
    mRules.roomColumn = next.column;
    mRules.entrySide = entry;
    // Cleared before the new room's messages go out, so that a verdict they bring is not wiped.
    mResult = Game::kNone;
    SendRules();
    Send(PopulateGrid{true, true, false});
    ShowRoom();
}

void LevelPlayer::SendRules()
{
    Send(mRules);
    if (mSeeded)
    {
        // Seeding follows the delivery of the rules, so it overrides any seed taken while they
        // were handled. With seed 100 the begin room draws from 100 and the second room entered
        // from 101; a room entered again counts again.
        CRand::Seed(mSeed + static_cast<unsigned int>(mVisited.size()) - 1u);
    }
}

// A reached door is a verdict too, but one that leads on to another room.
bool LevelPlayer::IsOver() const
{
    return mResult != Game::kNone && mResult != END_CHECK_DOOR_REACHED;
}

// Scans x first and y within it, keeping the first cell met of each pattern id; -1 marks a cell
// without a group. Any cell returned can be passed to Tap.
std::vector<Pair> LevelPlayer::GroupCells() const
{
    std::vector<Pair> cells;
    std::vector<int> seen;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const int id = mStrategy.GetGrids().cellData[x][y].patternId;
            if (id != -1 && std::find(seen.begin(), seen.end(), id) == seen.end())
            {
                seen.push_back(id);
                cells.push_back(Pair{x, y});
            }
        }
    }
    return cells;
}

void LevelPlayer::Settle()
{
    // A reply can make the rules ask for more, which sets the records again, so one round is
    // rarely proof of rest.
    for (int round = 0; round < kMaxSettleRounds; ++round)
    {
        mDeliver();
        // The records below are emptied with std::exchange before their replies are sent. A
        // request raised by a reply therefore lands in a fresh record and waits for the next
        // round, instead of being erased or changing a list during its loop.
        bool answered = false;

        // Toys land, blocker actions end, dragons carry the eggs' prizes.
        for (const Pair& toy : std::exchange(mFlyingToys, {}))
        {
            Send(GameBoard::FlyBonusFinished{toy});
            answered = true;
        }
        if (std::exchange(mBlockersChanging, false))
        {
            Send(GameBoard::CellStateChangeFinished());
            answered = true;
        }
        for (const GameBoard::MysteryEggCrashed& egg : std::exchange(mCrashedEggs, {}))
        {
            const Pair eggCell{egg.eggColumn, egg.eggRow};
            Send(GameBoard::MysteryEggDragonReadyToFly{eggCell});
            // The flight lasts 12 frames of 0.1 s, or 1.2 s, and the logic components run
            // meanwhile, so a gate may open during it.
            for (int frame = 0; frame < kDragonFrames; ++frame)
            {
                mFrame(kFrameSeconds);
            }
            GameBoard::MysteryEggDragonArrivedDestination arrived;
            arrived.prize = egg.prize;
            arrived.eggCell = eggCell;
            arrived.destinationCell = Pair{egg.destinationColumn, egg.destinationRow};
            Send(arrived);
            answered = true;
        }
        if (std::exchange(mEarthquake, false))
        {
            // The rocks hit before the quake is declared over.
            for (const Pair& target : std::exchange(mRockTargets, {}))
            {
                Send(GameBoard::EarthQuakeRockHit{target});
            }
            Send(GameBoard::EarhQuakeFinished());
            answered = true;
        }

        // The water reaches the watched cells, then comes to rest.
        const WaterManager& water = mStrategy.GetWaterManager();
        // Sending can append to this list or clear it through the handlers, so the loop goes by
        // index and reads the size each time. The entry is copied and erased before its replies go
        // out, and i stays put because the next entry has moved into its place.
        for (size_t i = 0; i < mWatchedCells.size();)
        {
            const GameBoard::CallWhenFlooded watched = mWatchedCells[i];
            if (!water.IsFlooded(watched.column, watched.row))
            {
                ++i;
                continue;
            }
            mWatchedCells.erase(mWatchedCells.begin() + static_cast<std::ptrdiff_t>(i));
            const Pair cell{watched.column, watched.row};
            Send(GameBoard::CellStartingToFlood{cell, watched.type});
            Send(GameBoard::CellTotallyFlooded{cell});
            answered = true;
        }
        // Comes after the watched cells, so that cells already under water are reported before the
        // water is said to have stopped.
        if (std::exchange(mWaterMoving, false))
        {
            Send(GameBoard::WaterFinishedMoving());
            answered = true;
        }
        if (std::exchange(mLavaCooling, false))
        {
            Send(GameBoard::CoolDownFinished());
            answered = true;
        }
        if (std::exchange(mItemsMoving, false))
        {
            Send(GameBoard::DiamondsEndedMoving());
            answered = true;
        }
        if (std::exchange(mBigDiamondsForming, false))
        {
            Send(GameBoard::GameBoardBigDiamondsTransformationFinished());
            answered = true;
        }

        // Totems resting in an opened gate land and sink.
        const TotemManager& totems = mStrategy.GetTotemManager();
        // Works on a copy of the gates, since the messages sent inside the loop may change the
        // manager's own list.
        for (const CellItem::TotemGateData& gate : std::vector<CellItem::TotemGateData>(totems.GetGates()))
        {
            // The totem stands one row above the gate, at the smaller row number. For a gate in
            // row 0 that is -1, so the bounds test must come before the grid is indexed.
            const Pair upper{gate.column, gate.row - 1};
            if (Game::IsPosInsideBoard(upper) &&
                mStrategy.GetGrids().cellData[upper.x][upper.y].colour == Game::DataModel::DIAMOND_TOTEM &&
                totems.IsTotemCollected(upper))
            {
                Send(CellItem::TotemFell{upper});
                Send(CellItem::TotemAbsorved{upper});
                answered = true;
            }
        }
        if (!answered)
        {
            return;
        }
    }
    Fault("the board never comes to rest");
}

// The first fault is kept, as later ones may only follow from it.
void LevelPlayer::Fault(const std::string& text)
{
    if (mFault.empty())
    {
        mFault = text;
    }
}

void LevelPlayer::OnPatternSelected(unsigned long, const PatternSelected& message)
{
    mSelected = true;
    mSelection = message;
}

// The latest verdict replaces the one before, and its gate is the one ChangeRoom waits for.
void LevelPlayer::OnStrategyGameState(unsigned long, const GameBoard::StrategyGameState& message)
{
    mResult = message.result;
    mGate = message.gate;
}

void LevelPlayer::OnGateOpened(unsigned long, const GameBoard::GateOpened& message)
{
    mOpenedGates.push_back(message.side);
}

void LevelPlayer::OnDestroyCellsData(unsigned long, const GameBoard::DestroyCellsData&)
{
    mItemsMoving = true;
}

void LevelPlayer::OnDestroyCellsDataLava(unsigned long, const GameBoard::DestroyCellsDataLava&)
{
    mItemsMoving = true;
}

void LevelPlayer::OnCellsUpdate(unsigned long, const CellItem::CellsUpdate& message)
{
    // An empty update asks for no reply, but it must not cancel one already owed.
    mItemsMoving = mItemsMoving || !message.moves.empty();
}

void LevelPlayer::OnNewCellItems(unsigned long, const CellItem::NewCellItems& message)
{
    mItemsMoving = mItemsMoving || !message.items.empty();
}

void LevelPlayer::OnChangeCellStates(unsigned long, const GameBoard::ChangeCellStateMessagesMessage& message)
{
    mBlockersChanging = mBlockersChanging || !message.changes.empty();
}

void LevelPlayer::OnSpawnFlyBonus(unsigned long, const GameBoard::SpawnFlyBonus& message)
{
    mFlyingToys.push_back(message.to);
}

void LevelPlayer::OnMysteryEggCrashed(unsigned long, const GameBoard::MysteryEggCrashed& message)
{
    mCrashedEggs.push_back(message);
}

void LevelPlayer::OnWaterWaveUpdate(unsigned long, const GameBoard::WaterWaveUpdate&)
{
    mWaterMoving = true;
}

void LevelPlayer::OnResetFloodedCellsList(unsigned long, const GameBoard::ResetFloodedCellsList&)
{
    // This can run in the middle of Settle's walk over the same list.
    mWatchedCells.clear();
}

void LevelPlayer::OnCallWhenFlooded(unsigned long, const GameBoard::CallWhenFlooded& message)
{
    mWatchedCells.push_back(message);
}

void LevelPlayer::OnWaitForLavaCoolDown(unsigned long, const GameBoard::WaitForLavaCoolDown&)
{
    mLavaCooling = true;
}

void LevelPlayer::OnStartEarthQuake(unsigned long, const GameBoard::StartEarthQuake& message)
{
    mEarthquake = true;
    // Quakes announced before the next round are merged: their targets add up and a single finish
    // message answers them.
    mRockTargets.insert(mRockTargets.end(), message.targets.begin(), message.targets.end());
}

void LevelPlayer::OnBigDiamondsTransformation(unsigned long, const GameBoard::BigDiamondsTransformation&)
{
    mBigDiamondsForming = true;
}
