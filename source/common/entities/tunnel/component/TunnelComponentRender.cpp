/*
 * Draws the tunnel dug between two gates and fires the explosions along it. OnCreateTunnel stores
 * the gates, measures the line between them and enters Drilling; scroll notifications then
 * lengthen the growing piece and set off explosions until their count runs out. OnResetScroll
 * swaps the growing piece for the full one. A second path starts in OnGateOpened, which can arm a
 * delay that DoUpdate counts before the opening explosion. mState selects the running path, while
 * mLength, mHorizontal and mLeftward hold the geometry the drawing methods share.
 */
#include "entities/tunnel/component/TunnelComponentRender.h"

#include "Framework/Application.h"
#include "debug/DebugParameters.h"
#include "entities/cell/BoardSounds.h"
#include "factories/EffectsManager.h"
#include "scenes/SceneStates.h"

#include <cmath>
#include <cstdio>
#include <numbers>

using namespace Game::Messages;
using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Math::CVector3f;

namespace
{
constexpr float kTunnelDepth = 50.0f;
constexpr float kTargetGateDepth = 80.0f;
constexpr int kExplosionEvery = 8;
const char* const kGrowingPieceName = "flooded_tunnel_bottom";
const char* const kFullPieceName = "flooded_tunnel_top";
const char* const kSmokeAnchorName = "smoke_effect";

Math::CQuaternion RotationZ(float angle)
{
    return Math::CQuaternion(CVector3f(0.0f, 0.0f, 1.0f), angle);
}
} // namespace

TunnelComponentRender::TunnelComponentRender(unsigned long scopeId, const char* sceneFile)
    : ComponentRender(scopeId, false)
{
    Engine::Framework::IRenderable renderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, nullptr);
    AddRenderable(renderable);
}

TunnelComponentRender::~TunnelComponentRender()
{
    // Drops the strong references to scene objects and the handles to both gate entities.
    mGrowingPiece.reset();
    mFullPiece.reset();
    mSmokeAnchor.reset();
    mTargetGate.reset();
    mFromGate = IEntity();
    mToGate = IEntity();
}

void TunnelComponentRender::HidePieces()
{
    for (const char* name : {kGrowingPieceName, kFullPieceName, kSmokeAnchorName})
    {
        Hide(FindObject(name));
    }
}

void TunnelComponentRender::DoInitialise()
{
    // mStartDelay is the wait between a gate opening and its explosion, and can be tuned through
    // the debug parameter; mEndDelay is how long the StartExplosion state lasts afterwards.
    mStartDelay = Game::DebugParameters::ReadFloat("launch_start_explosion_tunnel_time", 0.2f);
    mEndDelay = 0.5f;
    mStep = 0;
}

void TunnelComponentRender::DoRegisterMessageHandlers()
{
    using Self = TunnelComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, GameBoard::CreateTunnel>(own, this, &Self::OnCreateTunnel);
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnRenderAnimationFinished);
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, GameBoard::GateOpened>(app, this, &Self::OnGateOpened);
    mHandlers.RegisterHandler<Self, GameBoard::StartBoardToBoardScrollTransition>(
        app, this, &Self::OnStartBoardToBoardScrollTransition);
    mHandlers.RegisterHandler<Self, GameBoardScroller::ResetScroll>(app, this, &Self::OnResetScroll);
    mHandlers.RegisterHandler<Self, SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
    mHandlers.RegisterHandler<Self, SceneDirector::WillDisappear>(app, this, &Self::OnWillDisappear);
    mHandlers.RegisterHandler<Self, GameBoard::ResolutionChanged>(app, this, &Self::OnResolutionChanged);
    mHandlers.RegisterHandler<Self, GameBoardScroller::ScrollNotification>(app, this, &Self::OnScrollNotification);
}

// Returns an empty pointer when there is no live renderable or the scene has no object of that
// name, so callers test the result or pass it to Hide, which accepts an empty one.
TunnelComponentRender::Object TunnelComponentRender::FindObject(const char* name) const
{
    if (mRenderables.empty() || !mRenderables[0].IsAlive())
    {
        return Object();
    }
    return mRenderables[0].GetRenderObject(StringId(name)).lock();
}

void TunnelComponentRender::Hide(const Object& object)
{
    if (object)
    {
        object->SetVisible(false);
    }
}

void TunnelComponentRender::Effect(const char* name, const Object& parent, float depth) const
{
    if (EffectsManager* effects = EffectsManager::Get())
    {
        effects->CreateParticleEffect(Engine::Common::String(name), Math::CVector2f(0.0f, 0.0f), parent, depth, -1, 0);
    }
}

// Updates mHorizontal, mLeftward and mLength from the current gate positions and returns the
// tunnel's start point. The zero vector signals failure. A real start carries kTunnelDepth in z,
// so it differs from zero even for a gate at the origin.
Math::CVector3f TunnelComponentRender::CalculateTunnelParameters()
{
    if (!mFromGate.IsAlive() || !mToGate.IsAlive())
    {
        return CVector3f(0.0f, 0.0f, 0.0f);
    }
    const CVector3f from = mFromGate.GetWorldPosition();
    const CVector3f to = mToGate.GetWorldPosition();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    mHorizontal = std::fabs(dx) > 0.0f;
    mLeftward = dx < 0.0f;
    const Engine::Framework::IComponentRender render(mFromGate.GetComponentRender());
    if (!render.IsAlive())
    {
        mLength = dx + dy;
        return CVector3f(from.x, from.y, kTunnelDepth);
    }
    const Engine::Common::Vector<Engine::Framework::IRenderable> renderables = render.GetRenderables();
    const Object door = !renderables.empty() && renderables[0].IsAlive()
                            ? renderables[0].GetRenderObject(StringId("gate_unlocked")).lock()
                            : Object();
    if (!door)
    {
        return CVector3f(0.0f, 0.0f, 0.0f);
    }
    // The length is signed, and the sum works because a tunnel runs along one axis, leaving the
    // other difference at 0. From (100, 300) to (500, 300) it is 400; from (100, 300) to (100,
    // 100) it is -200.
    mLength = dx + dy;
    // The tunnel starts a quarter of the door's size back from the door's centre.
    const Engine::Framework::ScreenRect rect = door->GetRect();
    CVector3f start(from.x, from.y, kTunnelDepth);
    if (mHorizontal)
    {
        // With a door 80 wide and a gate at x = 100, the start lies at 100 - 80 / 4 = 80.
        start.x -= (rect.right - rect.left) / 4.0f;
    }
    else
    {
        start.y -= (rect.bottom - rect.top) / 4.0f;
    }
    return start;
}

void TunnelComponentRender::OnCreateTunnel(unsigned long, const GameBoard::CreateTunnel& message)
{
    // Restarts the whole drilling sequence. The step and explosion counters must be reset
    // together, since OnScrollNotification uses both to decide when to explode and when to stop.
    mState = Drilling;
    mFromGate = message.from;
    mToGate = message.to;
    mExplosionsLeft = kExplosions;
    mEntranceMode = message.entranceMode;
    mStep = 0;
    // The returned point only places the smoke anchor. The tunnel pieces are laid out from the
    // gates' own positions and the mLength computed by this call.
    const CVector3f start = CalculateTunnelParameters();
    if (start.x != 0.0f || start.y != 0.0f || start.z != 0.0f)
    {
        // A failed lookup keeps the object found earlier instead of clearing it.
        if (Object found = FindObject(kGrowingPieceName))
        {
            mGrowingPiece = found;
        }
        if (Object found = FindObject(kFullPieceName))
        {
            mFullPiece = found;
        }
        if (Object found = FindObject(kSmokeAnchorName))
        {
            mSmokeAnchor = found;
        }
        if (mSmokeAnchor)
        {
            mSmokeAnchor->SetLocalPosition(start);
            mSmokeAnchor->SetVisible(true);
        }
        // The growing piece stays hidden until the first scroll notification places it, so its
        // previous shape does not show.
        Hide(mGrowingPiece);
        mTimer = 0.0f;
    }
    if (mToGate.IsAlive())
    {
        const Engine::Framework::IComponentRender render(mToGate.GetComponentRender());
        const Engine::Common::Vector<Engine::Framework::IRenderable> renderables =
            render.IsAlive() ? render.GetRenderables() : Engine::Common::Vector<Engine::Framework::IRenderable>();
        if (!renderables.empty() && renderables[0].IsAlive())
        {
            // Kept for the last explosion, which moves this object to another depth and attaches
            // its effects to it.
            mTargetGate = renderables[0].GetRenderObject(StringId("gate")).lock();
        }
    }
}

void TunnelComponentRender::OnRenderAnimationFinished(unsigned long,
                                                      const Engine::Framework::Messages::RenderAnimationFinishedMessage&)
{
}

void TunnelComponentRender::OnScrollNotification(unsigned long, const GameBoardScroller::ScrollNotification&)
{
    if (mState != Drilling)
    {
        return;
    }
    // Every notification is a step, whatever its fraction.
    ExpandTunnel(mStep);
    // Explosions fall on steps 8, 16, 24 and so on. Step 0 is also a multiple of 8, and the second
    // condition keeps it out.
    if (mStep % kExplosionEvery == 0 && static_cast<float>(mStep) > 6.4f)
    {
        ExplodeTunnel(mStep);
        // Decremented after ExplodeTunnel, which recognises the final explosion by a remaining
        // count of exactly 1. Starting from 3, the calls see 3, 2 and 1, and drilling ends on step
        // 24.
        --mExplosionsLeft;
    }
    ++mStep;
    if (mExplosionsLeft <= 0)
    {
        mState = Idle;
    }
}

// Lays a piece along the tunnel axis so that one end touches the given point. The piece must not
// be null; both callers check that first.
void TunnelComponentRender::PlacePiece(const Object& piece, const CVector3f& from, float length, bool back) const
{
    piece->SetLocalRotation(RotationZ(0.0f));
    // The position set below is the piece's middle, hence half the length. A 400 long horizontal
    // tunnel drawn forward from x = 100 is centred at 300; drawn back from x = 500 it is centred
    // at 500 - 200 = 300, so both pieces cover the same span.
    const float half = (back ? -length : length) / 2.0f;
    CVector3f offset(0.0f, half, 0.0f);
    if (mHorizontal)
    {
        // The length is applied to the piece's y scale, so a horizontal tunnel needs a quarter
        // turn to lie along x.
        piece->SetLocalRotation(RotationZ(std::numbers::pi_v<float> / 2.0f));
        offset = CVector3f(half, 0.0f, 0.0f);
    }
    // The tunnel takes its width from the destination gate's scale, or 1 when that gate is gone.
    const float width = mToGate.IsAlive() ? mToGate.GetScale().x : 1.0f;
    piece->SetScale(CVector3f(width, length / kPieceHeight, 1.0f));
    piece->SetLocalPosition(CVector3f(from.x + offset.x, from.y + offset.y, kTunnelDepth));
    piece->SetVisible(true);
}

void TunnelComponentRender::ExpandTunnel(int step)
{
    if (!mGrowingPiece || !mFromGate.IsAlive())
    {
        return;
    }
    // Each step adds an equal share of the signed length. If kNumSteps were 40, a length of 400
    // would reach 80 at step 8.
    const float length = static_cast<float>(step) * (mLength / static_cast<float>(kNumSteps));
    PlacePiece(mGrowingPiece, mFromGate.GetWorldPosition(), length, false);
}

void TunnelComponentRender::ExplodeTunnel(int step)
{
    if (!mGrowingPiece || !mFromGate.IsAlive())
    {
        return;
    }
    // Same formula as ExpandTunnel, which has just run for this step, so the smoke appears at the
    // tip of the growing piece.
    const float reached = static_cast<float>(step) * (mLength / static_cast<float>(kNumSteps));
    const CVector3f from = mFromGate.GetWorldPosition();
    if (mSmokeAnchor)
    {
        mSmokeAnchor->SetLocalPosition(mHorizontal ? CVector3f(from.x + reached, from.y, kTunnelDepth)
                                                   : CVector3f(from.x, from.y + reached, kTunnelDepth));
        mSmokeAnchor->SetVisible(true);
    }
    if (mExplosionsLeft == 1)
    {
        LaunchExplosionEnd(mHorizontal, mLeftward);
    }
    else
    {
        LaunchExplosionTransition();
    }
}

void TunnelComponentRender::LaunchExplosionTransition()
{
    Effect("tunnel_explosion_smoke", mSmokeAnchor, 200.0f);
    Effect("tunnel_explosion_fire", mSmokeAnchor, 210.0f);
    BoardSounds::PlaySound("DigExplosion", 1);
}

void TunnelComponentRender::LaunchExplosionEnd(bool horizontal, bool leftward)
{
    if (!mToGate.IsAlive())
    {
        return;
    }
    if (mTargetGate)
    {
        // Only the depth changes; x and y are kept so that the gate does not shift on the board.
        const CVector3f position = mTargetGate->GetLocalPosition();
        mTargetGate->SetLocalPosition(CVector3f(position.x, position.y, kTargetGateDepth));
    }
    Effect("tunnel_explosion_fire_intense", mTargetGate, 110.0f);
    if (!horizontal)
    {
        Effect("tunnel_explosion_smoke_end_right_sequence", mTargetGate, 110.0f);
        Effect("tunnel_explosion_sparkles_end_right_sequence", mTargetGate, 110.0f);
    }
    else if (leftward)
    {
        Effect("tunnel_explosion_smoke_end_right_sequence", mTargetGate, 110.0f);
    }
    else
    {
        Effect("tunnel_explosion_smoke_end_right_sequence", mTargetGate, 100.0f);
        Effect("tunnel_explosion_sparkles_end_right_sequence", mTargetGate, 110.0f);
    }
}

void TunnelComponentRender::LaunchExplosionStart(bool horizontal, bool leftward)
{
    Effect("tunnel_explosion_fire_intense", mSmokeAnchor, 110.0f);
    // The side completes both effect names: a vertical tunnel gives
    // "tunnel_explosion_smoke_end_up_sequence". The longest result, sparkles with "right", has 44
    // characters and fits the 64-byte buffers.
    const char* side = !horizontal ? "up" : leftward ? "left" : "right";
    char smoke[64];
    char sparkles[64];
    std::snprintf(smoke, sizeof(smoke), "tunnel_explosion_smoke_end_%s_sequence", side);
    std::snprintf(sparkles, sizeof(sparkles), "tunnel_explosion_sparkles_end_%s_sequence", side);
    Effect(smoke, mSmokeAnchor, 100.0f);
    Effect(sparkles, mSmokeAnchor, 110.0f);
}

// Shows the full piece between the gates. Outside Idle the geometry is measured again first; in
// Idle the stored mLength and mHorizontal are used.
void TunnelComponentRender::RefreshTopTunnel()
{
    if (!mToGate.IsAlive() || !mFullPiece)
    {
        return;
    }
    if (mState != Idle)
    {
        CalculateTunnelParameters();
    }
    // The full piece spans the whole distance back from the entrance.
    PlacePiece(mFullPiece, mToGate.GetWorldPosition(), mLength, true);
}

void TunnelComponentRender::OnGateOpened(unsigned long, const GameBoard::GateOpened& message)
{
    // A gate can open before OnCreateTunnel has looked up the anchor, so it is fetched here on
    // demand.
    if (!mSmokeAnchor)
    {
        mSmokeAnchor = FindObject(kSmokeAnchorName);
    }
    if (mSmokeAnchor)
    {
        mSmokeAnchor->SetLocalPosition(message.position);
        mSmokeAnchor->SetVisible(true);
    }
    mHorizontal = message.side == Game::DataModel::GATE_RIGHT || message.side == Game::DataModel::GATE_LEFT;
    mLeftward = message.side == Game::DataModel::GATE_RIGHT;
    mTimer = 0.0f;
    // mEntranceMode comes from the last CreateTunnel message. In that mode, or with the message's
    // flag set, the anchor is still placed but no delayed explosion is armed.
    if (!mEntranceMode && !message.flag)
    {
        mState = WaitingStartExplosion;
    }
}

void TunnelComponentRender::DoUpdate(float dt)
{
    if (mState == WaitingStartExplosion)
    {
        mTimer += dt;
        // With the default delay of 0.2 and updates of 0.15, the timer reads 0.15 and then 0.30,
        // so the explosion starts on the second update.
        if (mTimer > mStartDelay)
        {
            LaunchExplosionStart(mHorizontal, mLeftward);
            // Cleared so that mEndDelay is measured from the explosion and not from the gate
            // opening.
            mTimer = 0.0f;
            mState = StartExplosion;
        }
    }
    else if (mState == StartExplosion)
    {
        mTimer += dt;
        if (mTimer > mEndDelay)
        {
            mState = Idle;
        }
    }
}

void TunnelComponentRender::OnStartBoardToBoardScrollTransition(unsigned long,
                                                                const GameBoard::StartBoardToBoardScrollTransition&)
{
    // The full piece is left alone here; only the drilling visuals are removed.
    Hide(mSmokeAnchor);
    Hide(mGrowingPiece);
}

void TunnelComponentRender::OnResetScroll(unsigned long, const GameBoardScroller::ResetScroll&)
{
    if (mFromGate.IsAlive())
    {
        Hide(mGrowingPiece);
    }
    // Must run before mState becomes Idle, because RefreshTopTunnel measures the gates again only
    // in other states. Clearing the explosion count afterwards ends any drilling still in
    // progress.
    RefreshTopTunnel();
    mState = Idle;
    mExplosionsLeft = 0;
}

void TunnelComponentRender::OnWillAppear(unsigned long, const SceneDirector::WillAppear& message)
{
    // Both scene handlers react to the game board alone, so other scenes coming or going leave the
    // pieces as they are.
    if (message.state == SCENE_GAMEBOARD)
    {
        Hide(mFullPiece);
        Hide(mGrowingPiece);
    }
}

void TunnelComponentRender::OnWillDisappear(unsigned long, const SceneDirector::WillDisappear& message)
{
    if (message.state == SCENE_GAMEBOARD)
    {
        Hide(mFullPiece);
        Hide(mGrowingPiece);
    }
}

void TunnelComponentRender::OnResolutionChanged(unsigned long, const GameBoard::ResolutionChanged&)
{
    RefreshTopTunnel();
}
