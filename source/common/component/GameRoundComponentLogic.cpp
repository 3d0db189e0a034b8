/*
 * Keeps the running statistics of one game round and reports them per room and at the end.
 * StartGameRound zeroes the counters, state updates refresh score, moves, items and power-up
 * texts, and SetupGameRules closes the books on the room being left whenever the new room is not a
 * begin room. EndGameRound does the same for the last room and then sends the round's final
 * record. The room figures are differences between running totals and the values stored when the
 * room was entered, so those start values must be moved on at each door.
 */
#include "component/GameRoundComponentLogic.h"

#include "Framework/Application.h"
#include "core/CTime.h"
#include "datamodel/DataModelManager.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "utils/GameUtils.h"

#include <cstdio>

using namespace Game::Messages;

namespace
{
long long WallClock()
{
    return CTime::GetSecsSince1970();
}

CString RoomId(int row, int column)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%d:%d", row, column);
    return CString(text);
}

constexpr int kSocialConnected = 1;
} // namespace

GameRoundComponentLogic::Clock GameRoundComponentLogic::sClock = &WallClock;

GameRoundComponentLogic::GameRoundComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

// The clock is static and so replaced for all instances at once; null restores the wall clock,
// which keeps Now() callable.
void GameRoundComponentLogic::SetClock(Clock clock)
{
    sClock = clock != nullptr ? clock : &WallClock;
}

long long GameRoundComponentLogic::Now()
{
    return sClock();
}

template <typename M>
void GameRoundComponentLogic::Register(void (GameRoundComponentLogic::*handler)(unsigned long, const M&))
{
    // Without an application there is no message manager, so the handler stays unregistered and
    // the component simply receives nothing.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<GameRoundComponentLogic, M>(manager, this, handler);
}

void GameRoundComponentLogic::DoRegisterMessageHandlers()
{
    using Self = GameRoundComponentLogic;
    Register(&Self::OnStartGameRound);
    Register(&Self::OnEndGameRound);
    Register(&Self::OnGameStateUpdate);
    Register(&Self::OnSetupGameRules);
    Register(&Self::OnSocialConnectionStateChanged);
    Register(&Self::OnLastOrbUpdateForGameRound);
}

// The second argument is written first: 1, 2, 3, 4 gives "2,1,3,4". In both power-up texts the
// lineblast count therefore comes before the colour bomb count.
CString GameRoundComponentLogic::PowerUpText(int first, int second, int third, int fourth)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%d,%d,%d,%d", second, first, third, fourth);
    return CString(text);
}

// Maps the game's end result to the code used in tracking. A round that did not fail gives 0
// whatever endReason says. A failed one that ran short of objects gives 7001 in collect mode and
// 7000 in the others. For a door reached or a win, the reason already stored for the room is
// passed through.
int GameRoundComponentLogic::TrackingEndReason(bool failed, int endReason, Game::DataModel::EGameModeType mode,
                                               int roomEndReason)
{
    if (!failed)
    {
        return 0;
    }
    switch (endReason)
    {
    case END_CHECK_OUT_OF_MOVES:
    case END_CHECK_OUT_OF_MOVES_CLOSE: return 3;
    case END_CHECK_DOOR_SHORT_OF_OBJECTS: return mode == Game::DataModel::GAMEMODE_COLLECT ? 7001 : 7000;
    case END_CHECK_LOST:
    case END_CHECK_OUT_OF_MOVES_CLOSE_TO_SCORE: return 5;
    case END_CHECK_LEFT_THROUGH_SETTINGS: return 1;
    case END_CHECK_DOOR_REACHED:
    case END_CHECK_WON: return roomEndReason;
    default: return 10;
    }
}

void GameRoundComponentLogic::RebuildPowerUps(const SGameState& state)
{
    mPowerUpsUsed = PowerUpText(state.colourBombsFired, state.lineblastsFired, state.dynamiteCellsHit,
                                state.boostersConfirmed);
    mPowerUpsGiven = PowerUpText(state.colourBombsAppeared, state.lineblastsAppeared, state.otherItemsAppeared,
                                 state.orbsFilled);
}

void GameRoundComponentLogic::OnStartGameRound(unsigned long, const GameRound::StartGameRound& message)
{
    mGameMode = message.gameMode;
    mLevel = message.level;
    mCumulativeScore = 0;
    mRoomScore = 0;
    mRoomStartScore = 0;
    mMovesUsed = 0;
    mCumulativeMoves = 0;
    mItemsCollected = 0;
    mCumulativeItems = 0;
    mRoomStartItems = 0;
    mTotalTime = 0;
    mMovesGiven = message.initialMoves;
    const bool countsObjects = mGameMode == Game::DataModel::GAMEMODE_COLLECT ||
                               mGameMode == Game::DataModel::GAMEMODE_RESCUE ||
                               mGameMode == Game::DataModel::GAMEMODE_TOTEM;
    // Only the modes that count objects have a collection target; for the others it is reported as
    // 0.
    mCollectedTarget = countsObjects ? static_cast<int>(message.objectiveRequirement) : 0;
    mRoundStartTime = Now();
    // Both times come from one clock reading, so the first room and the round start at exactly the
    // same second.
    mRoomStartTime = mRoundStartTime;
    mPowerUpsUsed.Set("");
    mPowerUpsGiven.Set("");
    Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), Backend::TrackStartGameRound{mLevel, 0, 0});
}

void GameRoundComponentLogic::OnGameStateUpdate(unsigned long, const GameBoard::GameStateUpdate& message)
{
    mCumulativeScore = message.state.score;
    // The state carries the score of the whole round: with 900 now and 500 at the room's start,
    // this room has earned 400.
    mRoomScore = mCumulativeScore - mRoomStartScore;
    mMovesUsed = message.state.lastMoveTurn;
    mCumulativeItems = message.state.collected;
    RebuildPowerUps(message.state);
}

void GameRoundComponentLogic::OnLastOrbUpdateForGameRound(unsigned long, const GameRound::LastOrbUpdateForGameRound& message)
{
    // Refreshes the power-up texts alone; score, moves and items keep the values of the last full
    // state update.
    RebuildPowerUps(message.state);
}

void GameRoundComponentLogic::OnSetupGameRules(unsigned long, const SetupGameRules& message)
{
    // No end reason is known while a room is being played, so rooms left through a door are
    // reported with -1.
    mEndReason = -1;
    const Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    int index = -1;
    // The begin room has no room before it, so it is recorded as both current and next and nothing
    // is reported. A missing model or unknown room takes the door path below.
    if (model != nullptr && model->GetLevelDefinition().ExistRoom(message.roomRow, message.roomColumn, &index) &&
        model->GetLevelDefinition().GetConstRoomParameters(index).mIsBeginRoom)
    {
        mRoom = Room{message.roomRow, message.roomColumn};
        mNextRoom = mRoom;
        return;
    }
    // Through a door: the room just left is reported.
    mRoomStartScore = mCumulativeScore;
    // mNextRoom still holds the room that was being played, so it must be copied before the new
    // position replaces it.
    mRoom = mNextRoom;
    mNextRoom = Room{message.roomRow, message.roomColumn};
    mCumulativeMoves += mMovesUsed;
    // With 12 items in total and 5 at the room's start, the room gets 7, and the next room starts
    // counting from 12.
    mItemsCollected = mCumulativeItems - mRoomStartItems;
    mRoomStartItems = mCumulativeItems;
    const long long now = Now();
    mTimeInRoom = now - mRoomStartTime;
    mTotalTime = now - mRoundStartTime;
    mRoomStartTime = now;
    SendRoomTrackingInformation();
}

void GameRoundComponentLogic::OnEndGameRound(unsigned long, const GameRound::EndGameRound& message)
{
    // mEndReason is both input and result: the value stored for the room goes in as the fallback
    // and the mapped code replaces it.
    mEndReason = TrackingEndReason(message.failed, message.endReason, mGameMode, mEndReason);
    mCumulativeMoves += mMovesUsed;
    mCumulativeScore += message.bonusScore;
    // The message's count is used only if it exceeds the count at the room's start; a lost round
    // arrives with 0. With 5 at the start and 8 in the last state, a message of 0 gives 3 and one
    // of 9 gives 4.
    mItemsCollected =
        (message.collected > mRoomStartItems ? message.collected : mCumulativeItems) - mRoomStartItems;
    const long long now = Now();
    mTimeInRoom = now - mRoomStartTime;
    mTotalTime = now - mRoundStartTime;
    // No room follows the last one, so its record names the same room as current and next.
    mRoom = mNextRoom;
    SendRoomTrackingInformation();
    Backend::TrackEndGameRound end;
    end.score = mCumulativeScore;
    end.endReason = mEndReason;
    end.text.Set("none");
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), end);
}

// Copies the members as they stand and calculates nothing, so callers must have updated totals,
// times and rooms first.
void GameRoundComponentLogic::SendRoomTrackingInformation()
{
    Backend::TrackEndRoomCounters record;
    record.level = mLevel;
    record.roomId = RoomId(mRoom.row, mRoom.column);
    record.endReason = mEndReason;
    record.gameMode = mGameMode;
    record.nextRoomId = RoomId(mNextRoom.row, mNextRoom.column);
    record.roomScore = mRoomScore;
    record.cumulativeScore = mCumulativeScore;
    record.movesUsed = mMovesUsed;
    record.cumulativeMoves = mCumulativeMoves;
    record.movesGiven = mMovesGiven;
    record.itemsCollected = mItemsCollected;
    record.cumulativeItemsCollected = mCumulativeItems;
    record.collectedTarget = mCollectedTarget;
    record.timeSpentInRoomSeconds = mTimeInRoom;
    record.totalTimeSeconds = mTotalTime;
    record.powerUpsUsed = mPowerUpsUsed;
    record.powerUpsGiven = mPowerUpsGiven;
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), record);
}

void GameRoundComponentLogic::OnSocialConnectionStateChanged(unsigned long, const Backend::SocialConnectionStateChanged& message)
{
    if (message.state == kSocialConnected)
    {
        GameUtils::NotifyLevelUnselected();
    }
}
