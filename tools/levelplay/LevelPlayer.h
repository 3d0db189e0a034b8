#pragma once

// Plays a level on the rules engine alone. It stands in for everything around the board rules -
// the board view and its animations, the water, the HUD, the board scene and the level flow - and
// answers the rules' messages as they would, at once, so that a level can be played by scripted
// or random taps from its begin room to its end, room after room.

#include "Framework/Entity.h"
#include "Framework/MessageManager.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"

#include <functional>
#include <string>
#include <vector>

class GameBoardStrategyComponentLogic;

class LevelPlayer
{
public:
    // A room of the level: its row, then its column.
    struct Room
    {
        int row = 0;
        int column = 0;
    };

    // deliver runs the message loop of a frame; frame runs that loop and then the logic components
    // for dt seconds. Both come from whoever owns the application and the strategy entity.
    LevelPlayer(Engine::Framework::IMessageManager application, Engine::Framework::IEntity strategyEntity,
                GameBoardStrategyComponentLogic& strategy, std::function<void()> deliver,
                std::function<void(float)> frame);
    ~LevelPlayer();
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    // The level loaded in the level model starts in its begin room: its rules, its population, the
    // board shown and the room made ready to play, every answer given. False when the level has no
    // begin room.
    bool StartLevel(int level);
    // A tap on the cell and, when the rules select something, the second tap that removes it; then
    // every answer until the board rests, and the move to the next room when a door was reached.
    // False when the rules selected nothing.
    bool Tap(const Pair& cell);

    // One cell of every group the rules found, in board order.
    std::vector<Pair> GroupCells() const;
    // The last verdict of the rules: none while the level goes on (a door reached leads on to the
    // next room), else the end-check result that ends it.
    int GetResult() const { return mResult; }
    bool IsOver() const;
    const std::vector<Room>& GetVisitedRooms() const { return mVisited; }
    // What went wrong in the rules' answers (a board that never rests, a reached gate that never
    // opens); empty when nothing did.
    const std::string& GetFault() const { return mFault; }
    int GetTaps() const { return mTaps; }
    // From now on the rules' random draws restart from the seed (plus the number of rooms entered
    // before) whenever a room's rules arrive, where they would take the clock: a play repeats.
    void SetSeed(unsigned int seed)
    {
        mSeeded = true;
        mSeed = seed;
    }

private:
    template <typename M> void Listen(void (LevelPlayer::*handler)(unsigned long, const M&));
    template <typename M> void Send(const M& message);
    template <typename M> void SendToStrategy(const M& message);

    void OnPatternSelected(unsigned long, const Game::Messages::PatternSelected& message);
    void OnStrategyGameState(unsigned long, const Game::Messages::GameBoard::StrategyGameState& message);
    void OnGateOpened(unsigned long, const Game::Messages::GameBoard::GateOpened& message);
    void OnDestroyCellsData(unsigned long, const Game::Messages::GameBoard::DestroyCellsData& message);
    void OnDestroyCellsDataLava(unsigned long, const Game::Messages::GameBoard::DestroyCellsDataLava& message);
    void OnCellsUpdate(unsigned long, const Game::Messages::CellItem::CellsUpdate& message);
    void OnNewCellItems(unsigned long, const Game::Messages::CellItem::NewCellItems& message);
    void OnChangeCellStates(unsigned long, const Game::Messages::GameBoard::ChangeCellStateMessagesMessage& message);
    void OnSpawnFlyBonus(unsigned long, const Game::Messages::GameBoard::SpawnFlyBonus& message);
    void OnMysteryEggCrashed(unsigned long, const Game::Messages::GameBoard::MysteryEggCrashed& message);
    void OnWaterWaveUpdate(unsigned long, const Game::Messages::GameBoard::WaterWaveUpdate& message);
    void OnResetFloodedCellsList(unsigned long, const Game::Messages::GameBoard::ResetFloodedCellsList& message);
    void OnCallWhenFlooded(unsigned long, const Game::Messages::GameBoard::CallWhenFlooded& message);
    void OnWaitForLavaCoolDown(unsigned long, const Game::Messages::GameBoard::WaitForLavaCoolDown& message);
    void OnStartEarthQuake(unsigned long, const Game::Messages::GameBoard::StartEarthQuake& message);
    void OnBigDiamondsTransformation(unsigned long, const Game::Messages::GameBoard::BigDiamondsTransformation& message);

    // Answers the rules until nothing more is asked of the view.
    void Settle();
    // The room is shown: the water fills it, the room is ready to play, the shuffle check runs.
    void ShowRoom();
    // After a door result: the gate opens, then the level flow moves on to the room behind it.
    void ChangeRoom();
    void Fault(const std::string& text);
    // The room's rules to the rules engine, and the seed behind them.
    void SendRules();

    Engine::Framework::IMessageManager mApplication;
    Engine::Framework::IEntity mStrategyEntity;
    GameBoardStrategyComponentLogic& mStrategy;
    std::function<void()> mDeliver;
    std::function<void(float)> mFrame;
    std::vector<std::function<void()>> mUnlisten;

    // What the view still owes the rules.
    bool mSelected = false;
    Game::Messages::PatternSelected mSelection;
    bool mItemsMoving = false;
    bool mBlockersChanging = false;
    bool mWaterMoving = false;
    bool mLavaCooling = false;
    bool mBigDiamondsForming = false;
    std::vector<Pair> mFlyingToys;
    std::vector<Game::Messages::GameBoard::MysteryEggCrashed> mCrashedEggs;
    std::vector<Game::Messages::GameBoard::CallWhenFlooded> mWatchedCells;
    std::vector<Pair> mRockTargets;
    bool mEarthquake = false;

    int mResult = Game::kNone;
    int mGate = Game::kNone;
    // The sides of the gates opened since the tap began: a gate may open while the rules are still
    // being answered (the frames an egg's dragon flies), before the room change looks for it.
    std::vector<int> mOpenedGates;
    Game::Messages::SetupGameRules mRules;
    Room mRoom;
    std::vector<Room> mVisited;
    std::string mFault;
    int mTaps = 0;
    bool mSeeded = false;
    unsigned int mSeed = 0;
};
