/*
 * Runs a level from its start to its win or loss by turning incoming messages into popups, scene
 * changes and round messages. StartLevel fills mRules with the begin room, opens the banner and
 * announces the round; each solved board moves mRules one room on and sends the rules again. An
 * end-of-game check then leads to the next room, to WinGame or to LoseGame. A win ends the round
 * at once, while a loss only stores its reason and waits for the player's decision. The handlers
 * share mRules, the visited rooms, the last known number of moves left and the current main scene.
 */
#include "component/LevelManagerComponentLogic.h"

#include "Audio/IAudioSystem.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/IStoreService.h"
#include "tutorial/ITutorialLoader.h"
#include "core/Log.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/StoreConstants.h"
#include "debug/DebugParameters.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/SettingsMessages.h"
#include "messagesdefinitions/TutorialMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "utils/GameUtils.h"

#include <algorithm>

using namespace Game::Messages;
using Engine::Common::GenericParameters;
using Engine::Common::MakeGenericParameter;
using Game::DataModel::DataModelManager;
using Game::DataModel::EGameModeType;
using Game::DataModel::RoomPosition;

int LevelManagerComponentLogic::sFireworkScore = LevelManagerComponentLogic::kDefaultFireworkScore;

namespace
{
constexpr int kFasterOrbBooster = 6;
constexpr int kFirstWinBooster = 1;

// A mode without music of its own gives null, which UpdateMusic takes as leaving the current music
// alone.
const char* MusicOf(EGameModeType mode)
{
    switch (mode)
    {
    case Game::DataModel::GAMEMODE_SCORE: return "ModeScoreMusic";
    case Game::DataModel::GAMEMODE_COLLECT: return "ModeCollectMusic";
    case Game::DataModel::GAMEMODE_RESCUE: return "ModeRescueMusic";
    case Game::DataModel::GAMEMODE_TOTEM: return "ModeTotemMusic";
    default: return nullptr;
    }
}

// The play-on package offered for a losing result.
Game::StoreConstants::EProductPackage PlayOnOffer(const CheckTargetEndOfGame& message)
{
    // Only a door reached with too few objects depends on the mode: rescue gets package 2 and the
    // others package 3. Every other result gets package 1.
    if (message.result == END_CHECK_DOOR_SHORT_OF_OBJECTS)
    {
        return message.gameMode == Game::DataModel::GAMEMODE_RESCUE ? Game::StoreConstants::PACKAGE_PLAY_ON_2
                                                                    : Game::StoreConstants::PACKAGE_PLAY_ON_3;
    }
    return Game::StoreConstants::PACKAGE_PLAY_ON_1;
}

// Looks the service up on each call instead of caching it, and the result may be null, so callers
// check it before use.
template <typename T> T* Service()
{
    return Engine::Common::Singleton<T*>::Get();
}
} // namespace

LevelManagerComponentLogic::LevelManagerComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

template <typename M> void LevelManagerComponentLogic::Emit(const M& message)
{
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
}

template <typename M>
void LevelManagerComponentLogic::Register(void (LevelManagerComponentLogic::*handler)(unsigned long, const M&))
{
    // With no application running there is nothing to register with, and the component stays
    // without this handler.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<LevelManagerComponentLogic, M>(manager, this, handler);
}

void LevelManagerComponentLogic::DoInitialise()
{
    // The firework score is static, so the debug parameter read here applies to every instance.
    // The default stays in force when ReadInteger hands it back.
    sFireworkScore = Game::DebugParameters::ReadInteger(kFireworkScoreKey, kDefaultFireworkScore);
}

void LevelManagerComponentLogic::DoRegisterMessageHandlers()
{
    using Self = LevelManagerComponentLogic;
    Register(&Self::OnEndGameBecauseOfLeaveSettingsButton);
    Register(&Self::OnPlayerDecidedToLoose);
    Register(&Self::OnCheckTargetEndOfGame);
    Register(&Self::OnStartLevel);
    Register(&Self::OnGameBoardSolved);
#ifndef NDEBUG
    // The cheat handlers exist only in builds without NDEBUG; their registration and definitions
    // sit under the same condition and must stay together.
    Register(&Self::OnCheatWin);
    Register(&Self::OnCheatLoose);
#endif
    Register(&Self::OnGameStateUpdate);
    Register(&Self::OnWillAppear);
}

// Like the three getters below, reads the data model afresh and falls back to a neutral value when
// there is none, so callers need no null check of their own.
EGameModeType LevelManagerComponentLogic::GameModeType() const
{
    const DataModelManager* model = DataModelManager::Get();
    return model != nullptr ? model->GetGameMode().mType : Game::DataModel::GAMEMODE_NONE;
}

unsigned int LevelManagerComponentLogic::ObjectiveRequirement() const
{
    const DataModelManager* model = DataModelManager::Get();
    return model != nullptr ? static_cast<unsigned int>(model->GetGameMode().mObjectRequirement) : 0u;
}

int LevelManagerComponentLogic::OneStarScore() const
{
    const DataModelManager* model = DataModelManager::Get();
    return model != nullptr ? model->GetLevelDefinition().mStarLevelDefinition.mOneStarScore : 0;
}

int LevelManagerComponentLogic::InitialMoves() const
{
    const DataModelManager* model = DataModelManager::Get();
    return model != nullptr ? model->GetLevelDefinition().mInitialMoves : 0;
}

// The values are told apart by position and by the type given in angle brackets, so a change of
// order or type has to be matched wherever the banner reads them.
GenericParameters LevelManagerComponentLogic::StartBannerParameters(EGameModeType mode, int level, unsigned int target)
{
    GenericParameters parameters;
    parameters.push_back(MakeGenericParameter<EGameModeType>(mode));
    parameters.push_back(MakeGenericParameter<int>(level));
    parameters.push_back(MakeGenericParameter<unsigned int>(target));
    return parameters;
}

// Takes the parameters by value so that callers can move their list in. The current scene stays
// visible under the popup.
void LevelManagerComponentLogic::OpenPopup(ESceneState popup, GenericParameters parameters)
{
    SceneDirector::OpenPopup message;
    message.popup = popup;
    message.parameters = std::move(parameters);
    message.hideCurrent = false;
    Emit(message);
}

void LevelManagerComponentLogic::SendRulesForRoom(Game::DataModel::EGateLocalization entrySide)
{
    // The casts cover both ends of the range in one comparison: row -1 becomes a huge unsigned
    // number and fails just like a row past the grid. Outside the grid no rules are sent and
    // entrySide keeps its old value.
    if (static_cast<unsigned int>(mRules.roomRow) < kRoomGridRows &&
        static_cast<unsigned int>(mRules.roomColumn) < kRoomGridColumns)
    {
        mRules.entrySide = entrySide;
        Emit(mRules);
    }
}

void LevelManagerComponentLogic::OnStartLevel(unsigned long, const LevelManager::StartLevel& message)
{
    // Levels count from 1 up to and including GetNumLevels(). A number outside that range is
    // dropped before any state changes.
    if (message.level < 1 || message.level > GameUtils::GetNumLevels())
    {
        return;
    }
    DataModelManager* model = DataModelManager::Get();
    if (model == nullptr || !model->IsLevelLoaded())
    {
        // The level's file failed to load (the loader logged which and why): it is not played.
        ZV_LOG_WARNING("level", "level %d is not loaded; its start is ignored", message.level);
        return;
    }
    int beginRoom = -1;
    // A level without a begin room has no place to start, so it is left before mRules is touched.
    if (!model->GetLevelDefinition().ExistBeginRoom(&beginRoom))
    {
        return;
    }
    const Game::DataModel::RoomParameters& room = model->GetLevelDefinition().GetConstRoomParameters(beginRoom);
    // mRules is filled even when the rules are not sent below, because the banner, the win and
    // loss popups and the next solved board read level and position from it.
    mRules.level = message.level;
    mRules.boosters = message.boosters;
    mRules.depth = 0;
    mRules.roomRow = room.mRow;
    mRules.roomColumn = room.mColumn;

    // The lock on leaving through the settings goes out ahead of the rules. The begin room is
    // entered from the top.
    if (message.sendRules)
    {
        Emit(LockSettingsExit{true});
        SendRulesForRoom(Game::DataModel::GATE_TOP);
    }
    // The banner is asked for once per level start.
    StartSwipe();
    UpdateMusic();
    Emit(PopulateGrid{true, true, true});
    // Goes through the whole list without stopping, so the fast orb message is sent once for each
    // matching entry. It goes to the owner entity, unlike the messages sent with Emit.
    for (int i = 0; i < message.boosters.GetSize(); ++i)
    {
        if (static_cast<int>(message.boosters[i].booster) == kFasterOrbBooster)
        {
            Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), GameBoard::BoosterFastOrbActive());
        }
    }

    // Sent after the room rules: the round tracker first learns its begin room from those, then
    // resets its counters on this message.
    GameRound::StartGameRound round;
    round.level = message.level;
    round.gameMode = GameModeType();
    round.initialMoves = InitialMoves();
    round.value = 0;
    round.objectiveRequirement = ObjectiveRequirement();
    round.reserved = 0;
    round.firstStarScore = message.starScores[0];
    Emit(round);

    // The list starts over with the begin room, so a finished round reports only rooms from its
    // own level.
    mVisitedRooms.Clear();
    mVisitedRooms.PushBack(RoomPosition{mRules.roomRow, mRules.roomColumn});
    if (Game::ITutorialLoader* tutorials = Service<Game::ITutorialLoader>())
    {
        tutorials->LoadTutorial(message.level);
    }
}

void LevelManagerComponentLogic::StartSwipe()
{
    // In score mode the banner's goal is the score for one star; in the other modes it is the
    // number of objects required.
    const EGameModeType mode = GameModeType();
    const unsigned int target =
        mode == Game::DataModel::GAMEMODE_SCORE ? static_cast<unsigned int>(OneStarScore()) : ObjectiveRequirement();
    OpenPopup(SCENE_LAUNCH_SWIPE_START_LEVEL, StartBannerParameters(mode, mRules.level, target));
}

void LevelManagerComponentLogic::UpdateMusic()
{
    const char* music = MusicOf(GameModeType());
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    if (music != nullptr && audio.IsAlive())
    {
        audio.PlayMusic(Engine::Common::StringId(music), true, true, 0);
    }
}

// Moves one room in the direction of the door and enters it from the opposite side. From row 2,
// column 1 the bottom door leads to row 3, column 1, entered from the top. A door value that
// matches no case leaves the position as it is with GATE_NONE as entry side.
void LevelManagerComponentLogic::OnGameBoardSolved(unsigned long, const GameBoardSolved& message)
{
    int row = mRules.roomRow;
    int column = mRules.roomColumn;
    Game::DataModel::EGateLocalization entry = Game::DataModel::GATE_NONE;
    switch (message.door)
    {
    case Game::DataModel::GATE_TOP: row -= 1; entry = Game::DataModel::GATE_BOTTOM; break;
    case Game::DataModel::GATE_BOTTOM: row += 1; entry = Game::DataModel::GATE_TOP; break;
    case Game::DataModel::GATE_RIGHT: column += 1; entry = Game::DataModel::GATE_LEFT; break;
    case Game::DataModel::GATE_LEFT: column -= 1; entry = Game::DataModel::GATE_RIGHT; break;
    default: break;
    }
    // Depth rises only on the way down. Moving sideways or back up keeps it, so it counts downward
    // steps and is not the row number.
    if (row > mRules.roomRow)
    {
        mRules.depth += 1;
    }
    mRules.roomRow = row;
    mRules.roomColumn = column;
    Emit(LockSettingsExit{true});
    SendRulesForRoom(entry);
    // Appended without a search for duplicates, so a room entered twice is listed twice, in the
    // order of play.
    mVisitedRooms.PushBack(RoomPosition{row, column});
}

// Receives the check after the tutorial flow has passed it on, which for a win may be later than
// the moment it was made.
void LevelManagerComponentLogic::OnCheckTargetEndOfGame(unsigned long, const CheckTargetEndOfGame& message)
{
    switch (GetEndCheckOutcome(message.result))
    {
    case EEndCheckOutcome::NextRoom: Emit(ContinuePlayingNextRoom()); break;
    case EEndCheckOutcome::Won: WinGame(message); break;
    case EEndCheckOutcome::Lost: LoseGame(message); break;
    case EEndCheckOutcome::Ignored: break;
    }
}

// Sets the amount of the first-win booster back to zero, but only when the level won is the
// player's current one. The current level is capped at the number of levels: with 100 levels, a
// current level of 101 still matches level 100.
void LevelManagerComponentLogic::ResetFirstWinBooster()
{
    Orvask::Backend::IProgressionService* progression = Service<Orvask::Backend::IProgressionService>();
    Orvask::Backend::IStoreService* store = Service<Orvask::Backend::IStoreService>();
    if (progression == nullptr || store == nullptr ||
        mRules.level != std::min(progression->GetCurrentLevel(), GameUtils::GetNumLevels()))
    {
        return;
    }
    // Preset to an empty booster, so if the lookup fills nothing in, the amount stays 0 and no
    // update is made.
    BrantisBackend::Model::GameBooster booster;
    booster.mGameBoosterId = -1;
    booster.mAmount = 0;
    store->GetGameBooster(kFirstWinBooster, booster);
    if (booster.mAmount > 0)
    {
        // The service takes a change, not a new total: an amount of 3 is sent as -3. The cast
        // comes before the minus sign so that the negation works on a signed number.
        store->UpdateGameBoosterAmount(booster.mGameBoosterId, -static_cast<int>(booster.mAmount),
                                       GameUtils::GetCurrentPlacement(), nullptr);
    }
}

void LevelManagerComponentLogic::GiveLifeBack(bool onlyBelowMaximum)
{
    Orvask::Backend::ILifeServiceProxy* lives = Service<Orvask::Backend::ILifeServiceProxy>();
    // With onlyBelowMaximum, a player who already has full lives gets none added; without it the
    // life is added regardless of the maximum.
    if (lives != nullptr && (!onlyBelowMaximum || lives->GetLives() < lives->GetMaxLives()))
    {
        lives->AddLives(1, nullptr);
    }
}

// Common end for won, lost and abandoned rounds. The message makes the round tracker send its last
// records and the tutorial flow drop held wins and exit.
void LevelManagerComponentLogic::EmitEndGameRound(bool failed, int endReason, int collected, int bonus)
{
    GameRound::EndGameRound end;
    end.gameMode = GameModeType();
    end.failed = failed;
    end.endReason = endReason;
    end.visitedRooms = mVisitedRooms;
    end.collected = collected;
    end.bonusScore = bonus;
    Emit(end);
}

GenericParameters LevelManagerComponentLogic::WinParameters(unsigned int otherModesValue) const
{
    const EGameModeType mode = GameModeType();
    GenericParameters parameters;
    parameters.push_back(MakeGenericParameter<EGameModeType>(mode));
    parameters.push_back(MakeGenericParameter<int>(mRules.level));
    // The third value differs in type as well as meaning: an int star score in score mode, an
    // unsigned count in the others.
    if (mode == Game::DataModel::GAMEMODE_SCORE)
    {
        parameters.push_back(MakeGenericParameter<int>(OneStarScore()));
    }
    else
    {
        parameters.push_back(MakeGenericParameter<unsigned int>(otherModesValue));
    }
    return parameters;
}

void LevelManagerComponentLogic::WinGame(const CheckTargetEndOfGame& message)
{
    ResetFirstWinBooster();
    GenericParameters parameters = WinParameters(static_cast<unsigned int>(message.collected));
    int bonus = 0;
    // Moves left over are turned into points: 4 moves at a firework score of 500 give a bonus of
    // 2000. The bonus popup gets moves and score after the three common values. With no moves
    // left, the level's end is announced here and the success swipe opens directly.
    if (mMovesLeft > 0)
    {
        bonus = static_cast<int>(mMovesLeft) * sFireworkScore;
        parameters.push_back(MakeGenericParameter<unsigned int>(mMovesLeft));
        parameters.push_back(MakeGenericParameter<unsigned int>(static_cast<unsigned int>(message.score)));
        OpenPopup(SCENE_LAUNCH_BONUS_MODE, std::move(parameters));
    }
    else
    {
        Emit(VoyraMap::EndOfVoyraLevel{message.score, mRules.level});
        OpenPopup(SCENE_LAUNCH_SWIPE_SUCCESS, std::move(parameters));
    }
    GiveLifeBack(true);
    // The bonus travels separately from the score, because the tracker adds it to the total it
    // already has.
    EmitEndGameRound(false, message.result, message.collected, bonus);
}

// Offers the play-on popup without ending the round, since the player may still continue.
void LevelManagerComponentLogic::LoseGame(const CheckTargetEndOfGame& message)
{
    // Kept for OnPlayerDecidedToLoose, which sends the end of the round only once the offer is
    // declined.
    mEndReason = message.result;
    GenericParameters parameters;
    parameters.push_back(MakeGenericParameter<int>(mRules.level));
    parameters.push_back(MakeGenericParameter<const CheckTargetEndOfGame>(message));
    parameters.push_back(MakeGenericParameter<Game::StoreConstants::EProductPackage>(PlayOnOffer(message)));
    Emit(GameBoard::SetOrbFullPower());
    OpenPopup(SCENE_LAUNCH_POPUP_END_LEVEL, std::move(parameters));
    Emit(Tutorial::TutorialExit());
}

// Ends the round that LoseGame left open. The reason reported is the stored mEndReason; the one in
// this message only decides the popup's second flag.
void LevelManagerComponentLogic::OnPlayerDecidedToLoose(unsigned long, const LevelManager::PlayerDecidedToLoose& message)
{
    SceneDirector::ChangeScene change;
    change.state = SCENE_LOAD_VOYRA_MAP;
    Emit(change);
    GenericParameters parameters;
    parameters.push_back(MakeGenericParameter<bool>(false));
    parameters.push_back(MakeGenericParameter<bool>(message.endReason == END_CHECK_OUT_OF_MOVES));
    OpenPopup(SCENE_LAUNCH_POPUP_LOSE, std::move(parameters));
    EmitEndGameRound(true, mEndReason, 0, 0);
}

void LevelManagerComponentLogic::OnEndGameBecauseOfLeaveSettingsButton(unsigned long,
                                                                       const EndGameBecauseOfLeaveSettingsButton&)
{
    // Leaving through the settings ends a round only while the board is the main scene; from the
    // map or main screen there is no round to report.
    if (mCurrentScene != SCENE_GAMEBOARD)
    {
        return;
    }
    mEndReason = END_CHECK_LEFT_THROUGH_SETTINGS;
    EmitEndGameRound(true, END_CHECK_LEFT_THROUGH_SETTINGS, 0, 0);
}

#ifndef NDEBUG
// Opens the bonus popup with the objective taken as met exactly and the one-star score as the
// score reached.
void LevelManagerComponentLogic::OnCheatWin(unsigned long, const Settings::CheatWin&)
{
    if (mCurrentScene != SCENE_GAMEBOARD)
    {
        return;
    }
    GenericParameters parameters = WinParameters(ObjectiveRequirement());
    parameters.push_back(MakeGenericParameter<unsigned int>(mMovesLeft));
    parameters.push_back(MakeGenericParameter<unsigned int>(static_cast<unsigned int>(OneStarScore())));
    OpenPopup(SCENE_LAUNCH_BONUS_MODE, std::move(parameters));
    GiveLifeBack(false);
}

void LevelManagerComponentLogic::OnCheatLoose(unsigned long, const Settings::CheatLoose&)
{
    if (mCurrentScene != SCENE_GAMEBOARD)
    {
        return;
    }
    // Stored as in LoseGame, so declining the offer reports the round as out of moves.
    mEndReason = END_CHECK_OUT_OF_MOVES;
    CheckTargetEndOfGame check;
    check.result = END_CHECK_OUT_OF_MOVES;
    check.door = Game::DataModel::GATE_NONE;
    check.score = 0;
    check.collected = 0;
    check.gameMode = Game::DataModel::GAMEMODE_SCORE;
    GenericParameters parameters;
    parameters.push_back(MakeGenericParameter<int>(mRules.level));
    parameters.push_back(MakeGenericParameter<const CheckTargetEndOfGame>(check));
    // The same package that PlayOnOffer picks for running out of moves.
    parameters.push_back(MakeGenericParameter<Game::StoreConstants::EProductPackage>(
        Game::StoreConstants::PACKAGE_PLAY_ON_1));
    Emit(GameBoard::SetOrbFullPower());
    OpenPopup(SCENE_LAUNCH_POPUP_END_LEVEL, std::move(parameters));
    Emit(GameBoard::AddMoves{-100});
}
#endif

// Remembers the moves because the end-of-game check does not supply them; WinGame bases the bonus
// on this last value.
void LevelManagerComponentLogic::OnGameStateUpdate(unsigned long, const GameBoard::GameStateUpdate& message)
{
    mMovesLeft = message.state.movesLeft;
}

void LevelManagerComponentLogic::OnWillAppear(unsigned long, const SceneDirector::WillAppear& message)
{
    // Only these three scenes count as main scenes. Swipes and other states leave the value alone,
    // so the board stays current while a banner lies over it.
    if (message.state == SCENE_MAIN_SCREEN || message.state == SCENE_VOYRA_MAP || message.state == SCENE_GAMEBOARD)
    {
        mCurrentScene = message.state;
    }
}
