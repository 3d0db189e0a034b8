#pragma once

#include "Logic/ComponentLogic.h"
#include "core/CString.h"
#include "datamodel/GameTypes.h"
#include "messagesdefinitions/LevelFlowMessages.h"

struct SGameState;

namespace Game::Messages
{
namespace GameBoard
{
struct GameStateUpdate;
}
namespace Backend
{
struct SocialConnectionStateChanged;
}
} // namespace Game::Messages

// The counters of one game round, from its start to its end, turned into usage tracking: the round's
// start, one record per room left and the round's end.
class GameRoundComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    // Seconds since 1970; the wall clock unless a test gives another.
    using Clock = long long (*)();

    explicit GameRoundComponentLogic(unsigned long scopeId);

    static void SetClock(Clock clock);
    // The tracking code of a round's end.
    static int TrackingEndReason(bool failed, int endReason, Game::DataModel::EGameModeType mode, int roomEndReason);
    // "%d,%d,%d,%d" of the four counters, the second first.
    static CString PowerUpText(int first, int second, int third, int fourth);

protected:
    void DoRegisterMessageHandlers() override;

private:
    struct Room
    {
        int row = 0;
        int column = 0;
    };

    void OnStartGameRound(unsigned long sender, const Game::Messages::GameRound::StartGameRound& message);
    void OnEndGameRound(unsigned long sender, const Game::Messages::GameRound::EndGameRound& message);
    void OnGameStateUpdate(unsigned long sender, const Game::Messages::GameBoard::GameStateUpdate& message);
    void OnSetupGameRules(unsigned long sender, const Game::Messages::SetupGameRules& message);
    void OnSocialConnectionStateChanged(unsigned long sender,
                                        const Game::Messages::Backend::SocialConnectionStateChanged& message);
    void OnLastOrbUpdateForGameRound(unsigned long sender,
                                     const Game::Messages::GameRound::LastOrbUpdateForGameRound& message);

    void RebuildPowerUps(const SGameState& state);
    void SendRoomTrackingInformation();
    template <typename M> void Register(void (GameRoundComponentLogic::*handler)(unsigned long, const M&));

    static long long Now();
    static Clock sClock;

    int mLevel = 0;
    Game::DataModel::EGameModeType mGameMode = Game::DataModel::GAMEMODE_NONE;
    int mCumulativeScore = 0;
    int mRoomScore = 0;
    int mRoomStartScore = 0;
    int mEndReason = -1;
    Room mRoom;
    Room mNextRoom;
    int mMovesUsed = 0;
    int mCumulativeMoves = 0;
    int mMovesGiven = 0;
    int mItemsCollected = 0;
    int mCumulativeItems = 0;
    int mCollectedTarget = 0;
    int mRoomStartItems = 0;
    long long mTimeInRoom = 0;
    long long mTotalTime = 0;
    long long mRoundStartTime = 0;
    long long mRoomStartTime = 0;
    CString mPowerUpsUsed;
    CString mPowerUpsGiven;
};
