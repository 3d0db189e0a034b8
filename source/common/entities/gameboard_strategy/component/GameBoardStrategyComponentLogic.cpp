/*
 * Keeps the state of one game board and connects the messages that drive it to the managers that
 * change it. Initialising hands the shared level and grids to the managers, reads the score values
 * and builds the game modes. After that, each set of rules resets what belongs to a room, and in a
 * begin room the whole game state too. Updates run only while the board scene is visible. The
 * small queries towards the end answer from the current rules, level and armed booster, and the
 * board's listeners learn of changes through the game state message.
 */
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

#include "Common/Singleton.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "core/Log.h"
#include "datamodel/objects/LevelDefinition.h"
#include "debug/DebugParameters.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/cell/BoardSounds.h"
#include "gamemodes/QXGameModeBase.h"
#include "scenes/SceneStates.h"

using namespace Game::Messages;

// Shared by all instances. DoInitialise overwrites it from the debug parameters, so this value
// only counts before the first initialisation.
int GameBoardStrategyComponentLogic::sBonusModeFireworkScore = 2000;

GameBoardStrategyComponentLogic::GameBoardStrategyComponentLogic(unsigned long scopeId)
    : Engine::Framework::ComponentLogic(scopeId, false), mMysteryEggManager(mRemoveGrid, scopeId)
{
}

GameBoardStrategyComponentLogic::~GameBoardStrategyComponentLogic() = default;

// Listens on the application's message manager, so the message may come from any sender there.
// RegisterOnEntity instead binds a handler to the owner entity.
template <typename M>
void GameBoardStrategyComponentLogic::Register(void (GameBoardStrategyComponentLogic::*handler)(unsigned long, const M&))
{
    // Without an application there is no manager to ask, and the handler is quietly left out.
    // DoRegisterMessageHandlers logs the problem once for all of them.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<GameBoardStrategyComponentLogic, M>(manager, this, handler);
}

template <typename M>
void GameBoardStrategyComponentLogic::RegisterOnEntity(
    void (GameBoardStrategyComponentLogic::*handler)(unsigned long, const M&))
{
    RegisterOwnerHandler<GameBoardStrategyComponentLogic, M>(this, handler);
}

void GameBoardStrategyComponentLogic::DoRegisterMessageHandlers()
{
    // Logs and carries on: each Register call below returns by itself, while the handlers bound to
    // the owner entity are still registered.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        ZV_LOG_ERROR("GameBoard", "The board strategy finds no application to listen on");
    }
    using Self = GameBoardStrategyComponentLogic;
    Register(&Self::OnMysteryEggCrashedFinished);
    Register(&Self::OnMysteryEggDragonArrivedDestination);
    Register(&Self::OnMysteryEggDragonReadyToFly);
    Register(&Self::OnCellStateChangeFinished);
    Register(&Self::OnFlyBonusFinished);
    Register(&Self::OnDiamondsEndedMoving);
    Register(&Self::OnSetupGameRules);
    Register(&Self::OnPopulateGrid);
    Register(&Self::OnSetupPatternIndicator);
    Register(&Self::OnRecorderReplay);
    Register(&Self::OnRecorderStop);
    Register(&Self::OnCellStartingToFlood);
    Register(&Self::OnWaterFinishedMoving);
    Register(&Self::OnAddEndLevelExtraMoves);
    Register(&Self::OnAddLevelExtraMoves);
#ifndef NDEBUG
    // The cheat handlers are defined under the same NDEBUG condition. Both conditions must stay in
    // step, or a build would refer to handlers that are not defined.
    Register(&Self::OnCheatAddCollectables);
    Register(&Self::OnCheatAddScore);
    Register(&Self::OnCheatAddRescue);
#endif
    Register(&Self::OnCollectMissingCollectables);
#ifndef NDEBUG
    Register(&Self::OnCheatSpendMoves);
#endif
    Register(&Self::OnAddRoomExtraMoves);
    Register(&Self::OnBonusModeFireworkExploded);
    Register(&Self::OnWillAppear);
    Register(&Self::OnWillDisappear);
    Register(&Self::OnHighlightCell);
    Register(&Self::OnBoosterActivated);
    Register(&Self::OnChoiceOnBoosterApplyPopup);
    Register(&Self::OnOrbReady);
    Register(&Self::OnTotemFell);
    Register(&Self::OnTotemAbsorved);
    Register(&Self::OnCellCollisionEnter);
    Register(&Self::OnCellTotallyFlooded);
    Register(&Self::OnCoolDownFinished);
    Register(&Self::OnBoardReadyToPlay);
    Register(&Self::OnGameBoardBigDiamondsTransformationFinished);
    Register(&Self::OnEarthQuakeRockHit);
    Register(&Self::OnEarhQuakeFinished);
    // The view's own requests come to the strategy entity.
    RegisterOnEntity(&Self::OnCheckShuffle);
    RegisterOnEntity(&Self::OnRemovePattern);
    RegisterOnEntity(&Self::OnSelectPattern);
    RegisterOnEntity(&Self::OnFloodFillBoard);
    RegisterOnEntity(&Self::OnGetGameBoard);
}

void GameBoardStrategyComponentLogic::DoInitialise()
{
    mLifeService = Engine::Common::Singleton<Orvask::Backend::ILifeServiceProxy*>::Get();
    // Ids of big items are taken by incrementing first, so the first one is 1 and none meets -1,
    // which marks a cell without an id.
    mIdCounter = 0;
    mLastWinResult = Game::kNone;
    mWaterMoving = false;

    // The managers get pointers to members of this component, so they see the same level and grids
    // that the handlers here change.
    mItemsRandomManager.SetBoardLevel(&mBoardLevel);
    mEarthQuakeBooster.SetBoardLevel(&mBoardLevel);
    mItemsFallManager.Initialise(&mGrids, &mItemsRandomManager);
    mRecorder.Initialise(nullptr);
    mWaterManager.Initialise();
    mTotemManager.Initialise(&mGrids);
    mEarthQuakeBooster.Initialise(&mGrids);

    // These values are read once. A parameter changed during play has no effect here until the
    // component is initialised again.
    mScoreTreasureSmall = Game::DebugParameters::ReadInteger("score_treasure_small", 50);
    mScoreTreasureMedium = Game::DebugParameters::ReadInteger("score_treasure_medium", 250);
    mScoreTreasureLarge = Game::DebugParameters::ReadInteger("score_treasure_large", 1000);
    mScoreBlockers = Game::DebugParameters::ReadInteger("score_blockers", 10);
    mScoreBlockersDepth = Game::DebugParameters::ReadInteger("score_blockers_depth", 30);
    mScoreDepthMultiplier = Game::DebugParameters::ReadInteger("score_depth_multiplier", 5);
    mScoreBigDiamonds = Game::DebugParameters::ReadInteger("score_big_diamonds", 2000);
    mMaxCollectablesToPlaySound = Game::DebugParameters::ReadInteger("max_collectables_to_play_sound", 5);
    sBonusModeFireworkScore = Game::DebugParameters::ReadInteger("bonus_mode_firework_score", 2000);

    // Emptied first so that a second initialisation does not append another set and shift the
    // positions that GetGameMode relies on.
    mGameModes.clear();
    for (int mode = Game::DataModel::GAMEMODE_SCORE; mode <= Game::DataModel::GAMEMODE_TOTEM; ++mode)
    {
        // An entry is stored even when no mode object is created. GetGameMode uses the mode's
        // number as the index, so a skipped entry would shift all later modes, and GAMEMODE_SCORE
        // has to be 0.
        mGameModes.emplace_back(QXGameModeBase::CreateGameMode(static_cast<Game::DataModel::EGameModeType>(mode)));
        if (mGameModes.back() != nullptr)
        {
            mGameModes.back()->SetBoardLevel(&mBoardLevel);
        }
    }
}

void GameBoardStrategyComponentLogic::DoDestroy()
{
    mGameModes.clear();
}

void GameBoardStrategyComponentLogic::DoUpdate(float dt)
{
    // A hidden board stands still: collectables, flooded gates, the delayed sound and the mystery
    // eggs all wait until it appears again.
    if (!mBoardVisible)
    {
        return;
    }
    UpdateCollectables(dt);
    UpdateFloodedGates();
    if (!mDelayedSoundName.empty())
    {
        mDelayedSoundCountdown -= dt;
        // A countdown of 0.05 with steps of 0.016 leaves 0.034, 0.018, 0.002 and then -0.014, so
        // the sound plays on the fourth update. Clearing the name is what stops it from playing
        // again on the next one.
        if (mDelayedSoundCountdown <= 0.0f)
        {
            BoardSounds::PlaySound(mDelayedSoundName.c_str(), 1);
            mDelayedSoundName.clear();
            mDelayedSoundCountdown = 0.0f;
        }
    }
    mMysteryEggManager.DoUpdate(dt);
}

void GameBoardStrategyComponentLogic::OnSetupGameRules(unsigned long, const SetupGameRules& message)
{
    mRules = message;
    // The level of these rules: from now on the rules read it here.
    mBoardLevel.AttachModelLevel();
    if (const Game::DataModel::RoomParameters* found = mBoardLevel.Room(mRules.roomRow, mRules.roomColumn))
    {
        const Game::DataModel::LevelDefinition& level = *mBoardLevel.Level();
        const Game::DataModel::RoomParameters& room = *found;
        // Only a begin room starts the state afresh. In later rooms the score, the moves and the
        // collected count carry over. The moves are set after the reset, which would otherwise
        // wipe them.
        if (room.mIsBeginRoom)
        {
            mGameState = SGameState();
            mGameState.movesLeft = static_cast<unsigned int>(level.mInitialMoves);
            mTotemManager.ResetPerLevel();
            mEarthQuakeBooster.ResetPerLevel();
        }
        mTreasureRoom = room.mIsTreasureRoom;
    }
    mTurnCounter = 0;
    // A Pair holds the column first, while the Room lookup takes the row first. Swapping them
    // would address another room without any error.
    mItemsRandomManager.Initialize(Pair{mRules.roomColumn, mRules.roomRow}, &mRecorder);
    // Depth and the counters below are set for each room, after the possible reset above, so they
    // hold in begin rooms and later rooms alike.
    mGameState.depth = mRules.depth;
    mGameState.doorActivatorsFlooded = 0;
    for (int& destroyed : mGameState.destroyedByColour)
    {
        destroyed = 0;
    }
    // Only the first earthquake entry counts. An entry with value 0 ends the search without arming
    // the booster.
    for (int i = 0; i < mRules.boosters.GetSize(); ++i)
    {
        if (mRules.boosters[i].booster == Game::BoosterConstants::BOOSTER_EARTHQUAKE)
        {
            if (mRules.boosters[i].value != 0)
            {
                mEarthQuakeBooster.SetEarthQuakeBooster(true);
            }
            break;
        }
    }
    mBoostersManager.SetBoostersDeactivated();
    ResetMysteryEggs();
    mFastExitEffect = false;
    // Forgets what HighlightCell saved, so a power-up from the previous room cannot be written
    // into a cell of this one.
    mSavedPowerUp = Game::DataModel::POWERUP_NONE;
    mSavedFrozen = 0;
    // A position outside the board means that no cell is selected. OnChoiceOnBoosterApplyPopup
    // tests for it before touching the grid.
    mSelectedCell = Pair{-1, -1};
    SendGameStateUpdate();
}

void GameBoardStrategyComponentLogic::OnWillAppear(unsigned long, const SceneDirector::WillAppear& message)
{
    if (message.state == SCENE_GAMEBOARD)
    {
        mBoardVisible = true;
    }
}

void GameBoardStrategyComponentLogic::OnWillDisappear(unsigned long, const SceneDirector::WillDisappear& message)
{
    if (message.state == SCENE_GAMEBOARD)
    {
        mBoardVisible = false;
    }
    else if (message.state == SCENE_LAUNCH_SWIPE_START_LEVEL)
    {
        // The rules must have been set up before this point: they supply the booster list, and in
        // a begin room they overwrite the move count, which would lose moves granted earlier.
        AddStartBoosterExtraMoves();
    }
}

void GameBoardStrategyComponentLogic::SendGameStateUpdate()
{
    GameBoard::GameStateUpdate update;
    update.state = mGameState;
    update.cell = mSelectedCell;
    Emit(update);
}

// Runs one fall and one solve. The order matters because solving works on the cells as they lie
// after the fall.
void GameBoardStrategyComponentLogic::FallAndSolve(bool sendPendingCells)
{
    FallAndAddNewItems();
    Solve();
    // The next fall erases the ids of the squares this solve formed, so they are announced now.
    NotifyBigDiamondsTransformations();
    if (sendPendingCells)
    {
        Emit(GameBoard::UpdatePendingCells());
    }
}

// The list keeps ownership of the mode. Callers must expect null, both for a mode number outside
// the list and for an entry without an object.
QXGameModeBase* GameBoardStrategyComponentLogic::GetGameMode() const
{
    const int mode = GetGameModeType();
    // The negative case is tested first because the cast to size_t below would turn -1 into a huge
    // index.
    if (mode < 0 || mode >= static_cast<int>(mGameModes.size()))
    {
        return nullptr;
    }
    return mGameModes[static_cast<size_t>(mode)].get();
}

int GameBoardStrategyComponentLogic::GetGameModeType() const
{
    return mBoardLevel.GameModeType();
}

unsigned int GameBoardStrategyComponentLogic::GetRequiredCount() const
{
    const Game::DataModel::LevelDefinition* level = mBoardLevel.Level();
    return level != nullptr ? static_cast<unsigned int>(level->mGameMode.mObjectRequirement) : 0u;
}

// Looked up anew on each call from the current rules. The result can be null, so callers test it
// before use.
const Game::DataModel::RoomParameters* GameBoardStrategyComponentLogic::GetCurrentRoom() const
{
    return mBoardLevel.Room(mRules.roomRow, mRules.roomColumn);
}

// Bundles the current room with pointers to the live grids and managers, not copies. Whoever uses
// the data works on the real board, and the data must not outlive this component.
BlockerProcessData GameBoardStrategyComponentLogic::MakeProcessData(const Pair& cell, int removeType)
{
    BlockerProcessData data;
    data.cell = cell;
    data.roomRow = mRules.roomRow;
    data.roomColumn = mRules.roomColumn;
    data.removeType = removeType;
    data.grids = &mGrids;
    data.itemsRandomManager = &mItemsRandomManager;
    data.waterManager = &mWaterManager;
    return data;
}


bool GameBoardStrategyComponentLogic::CanActivateArmedBooster(const Pair& cell) const
{
    return BoostersManager::CanActivateBooster(mBoostersManager.GetActiveBooster(), cell, mGrids);
}

bool GameBoardStrategyComponentLogic::IsBoosterArmed() const
{
    return mBoostersManager.GetActiveBooster() != Game::BoosterConstants::BOOSTER_NONE;
}

bool GameBoardStrategyComponentLogic::IsOrbFlagSet() const
{
    return mBoostersManager.GetActivationFlag();
}

// Both conditions are needed: one of the three kinds with the flag unset gives false, and so does
// another booster with the flag set.
bool GameBoardStrategyComponentLogic::IsOrbBoosterArmed() const
{
    const Game::BoosterConstants::EBooster booster = mBoostersManager.GetActiveBooster();
    const bool orbKind = booster == Game::BoosterConstants::BOOSTER_FOUR_WAY_LINE_BLAST ||
                         booster == Game::BoosterConstants::BOOSTER_COLOR_BOMB ||
                         booster == Game::BoosterConstants::BOOSTER_DYNAMITE;
    return orbKind && mBoostersManager.GetActivationFlag();
}

void GameBoardStrategyComponentLogic::DeactivateBoosters()
{
    mBoostersManager.SetBoostersDeactivated();
}

// The cell is written only when a gate is found and otherwise keeps the caller's value. The column
// becomes the first coordinate, so column 4 in row 0 gives {4, 0}.
bool GameBoardStrategyComponentLogic::FindStartGate(Pair& cell) const
{
    unsigned int column = 0;
    unsigned int row = 0;
    Game::DataModel::EGateLocalization side = Game::DataModel::GATE_NONE;
    if (!ItemsRandomManager::GetStartGate(mGrids, column, row, side))
    {
        return false;
    }
    cell = Pair{static_cast<int>(column), static_cast<int>(row)};
    return true;
}

// For bonuses that belong to the board as a whole: the cell is fixed and no value is attached.
void GameBoardStrategyComponentLogic::EmitBoardWideBonus(int kind)
{
    GameBoard::DrawBonus bonus;
    bonus.kind = kind;
    bonus.value = Game::kNone;
    bonus.cell = Pair{4, 4};
    Emit(bonus);
}
