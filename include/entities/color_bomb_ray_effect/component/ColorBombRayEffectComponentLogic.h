#pragma once

#include "Logic/ComponentLogic.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// A tinted lightning bolt from one board cell to another that removes itself after its duration.
// The model lies along +y and is 480 pixels long at scale 1.
class ColorBombRayEffectComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr float kModelLength = 480.0f;

    explicit ColorBombRayEffectComponentLogic(unsigned long scopeId);
    ~ColorBombRayEffectComponentLogic() override;

    float GetRemainingTime() const { return mRemainingTime; }

protected:
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnSetupColorBombRayEffect(unsigned long, const Game::Messages::GameBoard::SetupColorBombRayEffect& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnBoardCellSizeChanded(unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded& message);
    void SetRayPosition(const Pair& from, const Pair& to);
    void DestroyEffect();

    float mRemainingTime = 0.0f;
    Pair mFrom;
    Pair mTo;
};
