#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Render/ComponentRender.h"
#include "core/CQuaternion.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The tunnel drilled from the exit door of the room being left to the next room's entrance while
// the camera scrolls between them: a piece that grows with each of the scroller's notifications,
// an explosion of earth and fire every eighth step and a last one at the entrance, and, once the
// scroll is over, a full piece joined to the entrance. A door that the water opens explodes too.
class TunnelComponentRender : public Engine::Framework::ComponentRender
{
public:
    // The steps of a drilling run; the board scroller notifies at every fortieth of a scroll.
    static constexpr int kNumSteps = 40;
    // The height of the tunnel pieces in the scene.
    static constexpr float kPieceHeight = 68.0f;
    static constexpr int kExplosions = 5;

    enum EState : int
    {
        Idle = 0,
        Drilling = 1,
        WaitingStartExplosion = 2,
        StartExplosion = 3,
    };

    TunnelComponentRender(unsigned long scopeId, const char* sceneFile);
    ~TunnelComponentRender() override;

    // Hides the pieces and the smoke (putting the renderable into a viewport shows its objects).
    void HidePieces();

    // What the tests read.
    int GetState() const { return mState; }
    int GetStep() const { return mStep; }
    int GetExplosionsLeft() const { return mExplosionsLeft; }
    float GetLength() const { return mLength; }
    bool IsHorizontal() const { return mHorizontal; }
    bool IsLeftward() const { return mLeftward; }
    bool IsEntranceMode() const { return mEntranceMode; }
    float GetStartDelay() const { return mStartDelay; }

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

private:
    using Object = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

    Object FindObject(const char* name) const;
    // The start point of the growing piece; (0, 0, 0) when it cannot be computed.
    Math::CVector3f CalculateTunnelParameters();
    void ExpandTunnel(int step);
    void ExplodeTunnel(int step);
    void LaunchExplosionTransition();
    void LaunchExplosionEnd(bool horizontal, bool leftward);
    void LaunchExplosionStart(bool horizontal, bool leftward);
    void RefreshTopTunnel();
    // Places a piece along the tunnel: turned along x when horizontal, scaled to the length and put at
    // the point plus half the length (minus it with back set).
    void PlacePiece(const Object& piece, const Math::CVector3f& from, float length, bool back) const;
    void Effect(const char* name, const Object& parent, float depth) const;
    static void Hide(const Object& object);

    void OnCreateTunnel(unsigned long, const Game::Messages::GameBoard::CreateTunnel& message);
    void OnRenderAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage&);
    void OnGateOpened(unsigned long, const Game::Messages::GameBoard::GateOpened& message);
    void OnStartBoardToBoardScrollTransition(unsigned long,
                                             const Game::Messages::GameBoard::StartBoardToBoardScrollTransition&);
    void OnResetScroll(unsigned long, const Game::Messages::GameBoardScroller::ResetScroll&);
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnResolutionChanged(unsigned long, const Game::Messages::GameBoard::ResolutionChanged&);
    void OnScrollNotification(unsigned long, const Game::Messages::GameBoardScroller::ScrollNotification&);

    int mState = Idle;
    Engine::Framework::IEntity mFromGate;
    Engine::Framework::IEntity mToGate;
    float mLength = 0.0f;
    bool mHorizontal = false;
    bool mLeftward = false;
    Object mGrowingPiece;
    Object mFullPiece;
    Object mSmokeAnchor;
    Object mTargetGate;
    int mExplosionsLeft = kExplosions;
    float mTimer = 0.0f;
    float mStartDelay = 0.2f;
    float mEndDelay = 0.5f;
    bool mEntranceMode = false;
    int mStep = 0;
};
