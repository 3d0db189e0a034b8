#pragma once

#include "Common/GenericParameter.h"
#include "Logic/ComponentLogic.h"
#include "core/CVector.h"
#include "datamodel/GameTypes.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "scenes/SceneStates.h"

namespace Game::Messages
{
namespace GameBoard
{
struct GameStateUpdate;
}
namespace SceneDirector
{
struct WillAppear;
}
#ifndef NDEBUG
namespace Settings
{
struct CheatWin;
struct CheatLoose;
} // namespace Settings
#endif
} // namespace Game::Messages

// Carries a level from its start request to the win, lose or play-on popup: the rules of each room,
// the start banner, the music, the board's population, the round's start and end, the lives given
// back. It answers messages with messages and never calls the board, the scenes or the popups.
class LevelManagerComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    // The rooms of a level lie in this grid.
    static constexpr unsigned int kRoomGridRows = 9;
    static constexpr unsigned int kRoomGridColumns = 15;
    static constexpr int kDefaultFireworkScore = 2000;
    static constexpr const char* kFireworkScoreKey = "bonus_mode_firework_score";

    explicit LevelManagerComponentLogic(unsigned long scopeId);

    // The score per remaining move of the bonus mode, read at initialisation.
    static int GetFireworkScore() { return sFireworkScore; }

    // For tests: the state the handlers keep.
    const Game::Messages::SetupGameRules& GetRules() const { return mRules; }
    const CVector<Game::DataModel::RoomPosition>& GetVisitedRooms() const { return mVisitedRooms; }
    int GetEndReason() const { return mEndReason; }
    ESceneState GetCurrentScene() const { return mCurrentScene; }

    // The scene parameters of the start banner, the win popups and the play-on popup.
    static Engine::Common::GenericParameters StartBannerParameters(Game::DataModel::EGameModeType mode, int level,
                                                                   unsigned int target);

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnEndGameBecauseOfLeaveSettingsButton(unsigned long sender,
                                               const Game::Messages::EndGameBecauseOfLeaveSettingsButton& message);
    void OnPlayerDecidedToLoose(unsigned long sender, const Game::Messages::LevelManager::PlayerDecidedToLoose& message);
    void OnCheckTargetEndOfGame(unsigned long sender, const Game::Messages::CheckTargetEndOfGame& message);
    void OnStartLevel(unsigned long sender, const Game::Messages::LevelManager::StartLevel& message);
    void OnGameBoardSolved(unsigned long sender, const Game::Messages::GameBoardSolved& message);
#ifndef NDEBUG
    void OnCheatWin(unsigned long sender, const Game::Messages::Settings::CheatWin& message);
    void OnCheatLoose(unsigned long sender, const Game::Messages::Settings::CheatLoose& message);
#endif
    void OnGameStateUpdate(unsigned long sender, const Game::Messages::GameBoard::GameStateUpdate& message);
    void OnWillAppear(unsigned long sender, const Game::Messages::SceneDirector::WillAppear& message);

    void StartSwipe();
    void UpdateMusic();
    // Game mode, level, and the one-star score in the score mode or otherModesValue in the others.
    Engine::Common::GenericParameters WinParameters(unsigned int otherModesValue) const;
    void WinGame(const Game::Messages::CheckTargetEndOfGame& message);
    void LoseGame(const Game::Messages::CheckTargetEndOfGame& message);
    void ResetFirstWinBooster();
    void GiveLifeBack(bool onlyBelowMaximum);
    void EmitEndGameRound(bool failed, int endReason, int collected, int bonus);
    void OpenPopup(ESceneState popup, Engine::Common::GenericParameters parameters);
    // Sends the rules of the current room when it lies in the room grid.
    void SendRulesForRoom(Game::DataModel::EGateLocalization entrySide);
    template <typename M> void Emit(const M& message);
    template <typename M> void Register(void (LevelManagerComponentLogic::*handler)(unsigned long, const M&));

    // The level's game mode, its objective and its one-star score, from the loaded level.
    Game::DataModel::EGameModeType GameModeType() const;
    unsigned int ObjectiveRequirement() const;
    int OneStarScore() const;
    int InitialMoves() const;

    static int sFireworkScore;

    int mEndReason = Game::Messages::END_CHECK_NONE;
    ESceneState mCurrentScene = SCENE_NONE;
    CVector<Game::DataModel::RoomPosition> mVisitedRooms;
    unsigned int mMovesLeft = 0;
    Game::Messages::SetupGameRules mRules;
};
