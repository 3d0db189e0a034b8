#pragma once

#include "Framework/Messages/ComponentRenderMessages.h"
#include "Logic/ComponentLogic.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// Plays the explosion scene's "OnAppear" once where its set-up puts it (the centre of a board cell,
// or a HUD point), keeps it there when the board's geometry changes, and destroys its entity when
// "OnAppear" has ended or the game-board scene goes away.
class AutoDestructibleExplosionComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr float kDepth = 140.0f;

    explicit AutoDestructibleExplosionComponentLogic(unsigned long scopeId);
    ~AutoDestructibleExplosionComponentLogic() override;

    const Pair& GetCell() const { return mCell; }
    int GetHudKind() const { return mHudKind; }

protected:
    void DoRegisterMessageHandlers() override;

private:
    void SetupPosition(const Pair& cell);
    void OnSetupAutoDestructibleExplosion(unsigned long,
                                          const Game::Messages::GameBoard::SetupAutoDestructibleExplosion& message);
    void OnBoardCellSizeChanded(unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnBonusPositionMessage(unsigned long, const Game::Messages::GameBoard::BonusPositionMessage& message);
    void OnAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);

    Pair mCell{0, 0};
    int mHudKind = Game::kNone;
};
