#pragma once

#include "Logic/ComponentLogic.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <vector>

// A line blast going off on its origin cell: a flash on the cell and, per direction, lightning
// stretched from the cell to the far edge of the last cell reached, an end piece there and a
// missile (a pooled cell item) flying off the screen at a constant velocity. The entity destroys
// itself once every missile is off the screen and 1.1 seconds have passed, or when the board scene
// goes; its destruction removes the visuals and hands the missiles back to their pool.
class LineblastComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    struct MissileData
    {
        Math::CVector3f velocity{0.0f, 0.0f, 0.0f}; // pixels per second, z 0
        Engine::Framework::IEntity missile;
        Engine::Framework::IEntity storm;
        Engine::Framework::IEntity end;
        void Reset();
    };

    static constexpr float kMinimumLifetime = 1.1f;
    static constexpr float kStormModelLength = 37.0f;

    explicit LineblastComponentLogic(unsigned long scopeId);
    ~LineblastComponentLogic() override;

    const std::vector<MissileData>& GetMissiles() const { return mMissiles; }
    Engine::Framework::IEntity GetOrigin() const { return mOrigin; }
    float GetElapsed() const { return mElapsed; }

protected:
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    void OnSetupLineblast(unsigned long, const Game::Messages::GameBoard::SetupLineblast& message);
    void OnBoardCellSizeChanded(unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void CreateMissile(MissileData& data, const Math::CVector2f& cellSize, const Pair& step);
    void SetMissilePosition(MissileData& data, const Math::CVector2f& cellSize, const Math::CVector3f& origin,
                            const Pair& step, bool initial);
    // The middle of the far side of the direction's end cell.
    static Math::CVector3f EdgePoint(const Game::Messages::GameBoard::SetupLineblastOneDirection& direction);

    std::vector<MissileData> mMissiles;
    Pair mOriginCell{-1, -1};
    std::vector<Game::Messages::GameBoard::SetupLineblastOneDirection> mDirections;
    Math::CVector3f mOriginPosition{0.0f, 0.0f, 0.0f};
    float mElapsed = 0.0f;
    Engine::Framework::IEntity mOrigin;
};
