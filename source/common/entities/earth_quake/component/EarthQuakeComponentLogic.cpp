/*
 * Runs an earthquake as a small state machine that drops one rock on each target cell. It leaves
 * Idle once three things are known: an earthquake was requested, the board scroll has stopped and
 * the level start popup has closed, in whatever order they arrive. While Launching it takes cells
 * from the queue at a fixed interval and creates a rock entity for each. The rocks report back
 * with EarthQuakeRockHit, and when the last expected hit is in, the next update announces the end
 * and returns to Idle.
 */
#include "entities/earth_quake/component/EarthQuakeComponentLogic.h"

#include "Framework/Application.h"
#include "core/CRand.h"
#include "datamodel/EntitiesTypes.h"
#include "debug/DebugParameters.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "factories/EntitiesFactory.h"
#include "scenes/SceneStates.h"
#include "utils/GameUtils.h"

namespace
{
constexpr float kRockDepth = 82.0f;
} // namespace

EarthQuakeComponentLogic::EarthQuakeComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false)
{
    // Seconds between two rocks, 0.5 unless the tuning parameter overrides it.
    mInterval = Game::DebugParameters::ReadFloat("earth_quake_timer_between_rocks", 0.5f);
}

EarthQuakeComponentLogic::~EarthQuakeComponentLogic() = default;

void EarthQuakeComponentLogic::DoInitialise()
{
    // The rock kind has no pool, so this reserves nothing; it keeps the pair with DoDestroy.
    if (EntitiesFactory* factory = EntitiesFactory::Get())
    {
        factory->ReservePool(Game::Entities::EarthQuakeRockEntity, GetScopeId(), mOwner);
    }
}

void EarthQuakeComponentLogic::DoDestroy()
{
    if (EntitiesFactory* factory = EntitiesFactory::Get())
    {
        factory->ReleasePool(Game::Entities::EarthQuakeRockEntity);
    }
}

void EarthQuakeComponentLogic::DoRegisterMessageHandlers()
{
    using Self = EarthQuakeComponentLogic;
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<Self, Game::Messages::GameBoard::StartEarthQuake>(manager, this,
                                                                                   &Self::OnStartEarthQuake);
    GetHandlers().RegisterHandler<Self, Game::Messages::GameBoard::EarthQuakeRockHit>(manager, this,
                                                                                     &Self::OnEarthQuakeRockHit);
    GetHandlers().RegisterHandler<Self, Game::Messages::GameBoard::BoardScrollStopped>(manager, this,
                                                                                      &Self::OnBoardScrollStopped);
    GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::PopupClosed>(manager, this,
                                                                                   &Self::OnPopupClosed);
}

void EarthQuakeComponentLogic::OnStartEarthQuake(unsigned long, const Game::Messages::GameBoard::StartEarthQuake& message)
{
    // Counts the cells still queued as well as the rocks in the air, so with one report per rock
    // it cannot reach zero before the last rock has landed.
    mOutstandingHits = static_cast<int>(message.targets.size());
    mQueue.assign(message.targets.begin(), message.targets.end());
    mStarted = true;
    mState = EState::Idle;
    // A new room has to wait for its start popup to close again. Later earthquakes in the same
    // room keep the flag and wait just for the scroll.
    if (message.beginRoom)
    {
        mSwipeClosed = false;
    }
    // Without cells no rock would ever report: the earthquake ends on the next update.
    if (mQueue.empty())
    {
        mState = EState::Finished;
    }
}

void EarthQuakeComponentLogic::OnBoardScrollStopped(unsigned long, const Game::Messages::GameBoard::BoardScrollStopped&)
{
    // Going back to Idle makes the next update test the three conditions again. The flag stays set
    // until an earthquake finishes, so a scroll that stops before the start message still counts.
    mState = EState::Idle;
    mScrollStopped = true;
}

void EarthQuakeComponentLogic::OnPopupClosed(unsigned long, const Game::Messages::SceneDirector::PopupClosed& message)
{
    // PopupClosed is sent for other popups too; reacting to those would let the rocks fall before
    // the level has started.
    if (message.state == SCENE_LAUNCH_SWIPE_START_LEVEL)
    {
        mState = EState::Idle;
        mSwipeClosed = true;
    }
}

void EarthQuakeComponentLogic::OnEarthQuakeRockHit(unsigned long, const Game::Messages::GameBoard::EarthQuakeRockHit&)
{
    // Hits beyond the expected number are dropped without a sound; otherwise the counter would
    // turn negative and the test for zero below would be missed.
    if (mOutstandingHits == 0)
    {
        return;
    }
    GameUtils::PlaySound("RockRainImpact", 1);
    --mOutstandingHits;
    if (mOutstandingHits == 0)
    {
        // The end is not announced from inside this handler but by the next DoUpdate.
        mState = EState::Finished;
    }
}

void EarthQuakeComponentLogic::UpdateIdle()
{
    if (mStarted && mScrollStopped && mSwipeClosed)
    {
        mState = EState::Launching;
        GameUtils::PlaySound("RockRainRumble", 1);
    }
}

// Does at most one thing per call: leave Idle, launch a single rock or announce the end. A long
// frame therefore does not release several rocks together.
void EarthQuakeComponentLogic::DoUpdate(float delta)
{
    switch (mState)
    {
    case EState::Idle:
        UpdateIdle();
        break;
    case EState::Launching:
        if (!mQueue.empty())
        {
            // The timer runs down just while cells are waiting. With 0.5 on it and updates of 0.2,
            // it reads 0.3, 0.1 and then -0.1, so the third update launches a rock. It then
            // restarts from the full interval and the overshoot of 0.1 is dropped.
            mLaunchTimer -= delta;
            if (mLaunchTimer <= 0.0f)
            {
                // The cell is copied before the erase, which would leave a reference to the front
                // element dangling.
                const Pair cell = mQueue.front();
                mQueue.erase(mQueue.begin());
                LaunchRock(cell);
                mLaunchTimer = mInterval;
            }
        }
        else if (mOutstandingHits == 0)
        {
            // An empty start put back to idle by a later message ends here instead of waiting.
            mState = EState::Finished;
        }
        break;
    case EState::Finished:
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), Game::Messages::GameBoard::EarhQuakeFinished{});
        mState = EState::Idle;
        // Both flags are cleared so that the next earthquake needs its own request and its own
        // scroll stop. mSwipeClosed is kept for the rest of the room.
        mStarted = false;
        mScrollStopped = false;
        break;
    }
}

void EarthQuakeComponentLogic::LaunchRock(const Pair& cell)
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        return;
    }
    // The rock gets an empty parent handle instead of the board or this entity.
    Engine::Framework::IEntity rock =
        factory->CreateGameEntity(GetScopeId(), Game::Entities::EarthQuakeRockEntity, Engine::Framework::IEntity());
    if (!rock.IsAlive())
    {
        return;
    }
    const float width = GameBoardComponentLogic::CellWidth();
    const float height = GameBoardComponentLogic::CellHeight();
    Game::Messages::GameBoard::SetupEarthQuakeRock setup;
    setup.target = GameBoardComponentLogic::CellCentre(cell.x, cell.y, kRockDepth);
    // The rock starts at the top edge of the grid, straight above its target, so it falls
    // vertically and lower rows take longer to reach.
    setup.start = Math::CVector3f(setup.target.x, GameBoardComponentLogic::OriginY(), kRockDepth);
    setup.column = cell.x;
    setup.row = cell.y;
    // Sent through the rock's own manager, where its render component listens, so rocks already
    // falling do not receive this setup.
    Engine::Framework::IMessageManager manager = rock.GetMessageManager();
    manager.EmitMessage(GetId(), setup);
    // The shorter side of the cell sets one scale for both axes, so the rock fits the cell without
    // being distorted.
    const float scale = width < height ? width / GameBoardComponentLogic::kBaseCellWidth
                                       : height / GameBoardComponentLogic::kBaseCellHeight;
    rock.SetScale(Math::CVector3f(scale, scale, 1.0f));
    // Remainders 51 to 99 play the sound, 49 of the 100 possible values, so about every second
    // rock is heard falling.
    if (CRand::Rand() % 100 > 50)
    {
        GameUtils::PlaySound("RockRainFall", 1);
    }
}
