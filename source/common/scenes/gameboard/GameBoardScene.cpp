/*
 * Runs the game board scene: the start of a level with or without a hero entrance, the play phase,
 * the end of a round and the scroll from one room to the next. Messages from the board, strategy
 * and HUD set flags and counters, and DoUpdate acts on them through the mState machine. Player
 * moves arrive on the application's message manager and are passed to the board or strategy only
 * while IsGateOpen holds. A second board and landscape stand in for one side of a room change and
 * are hidden again by OnBoardScrollStopped. A new flag for a running effect must be reset in
 * OnPopulateGrid and weighed in both IsGateOpen and UpdatePlaying.
 */
#include "scenes/gameboard/GameBoardScene.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/RenderObjectFinder.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "debug/DebugParameters.h"
#include "factories/EffectsManager.h"
#include "factories/EntitiesFactory.h"
#include "core/CSceneCamera.h"
#include "core/Log.h"
#include "scenes/SceneStates.h"
#include "scenes/director/ITutorialGate.h"
#include "scenes/director/SceneRegistry.h"
#include "scenes/QXMapScroller/QXGameBoardScroller.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
using Engine::Common::StringId;
using Engine::Framework::IEntity;
namespace GB = Game::Messages::GameBoard;
namespace Scroller = Game::Messages::GameBoardScroller;

// Means no result in mRoundResult, and is also sent as the door when the round did not end at one.
constexpr int kNone = 0xFFFFFF;
// The one result for which mDoor is reported in GameBoardSolved. It also keeps the input handler
// disabled in OnStrategyGameState.
constexpr int kResultDoor = 1;

// Held once for every instance: the room scroll's bounds, as tuned at the first initialisation.
float sTunnelScaleMin = 1.0f;
float sTunnelScaleMax = 1.0f;

bool TutorialBlocksInput()
{
    const Game::ITutorialGate* gate = Engine::Common::Singleton<Game::ITutorialGate*>::Get();
    return gate != nullptr && gate->IsInputBlockedByTutorial();
}

float DebugFloat(const char* key, float fallback)
{
    return Game::DebugParameters::ReadFloat(key, fallback);
}

// Taking the larger side gives the same scroll length in both orientations. Without an application
// the length is 0.
float LargerGameSide()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return 0.0f;
    }
    const Math::CVector2i& size = Engine::Framework::Application::ms_pInstance->GetGameSize();
    return static_cast<float>(std::max(size.x, size.y));
}
} // namespace

Engine::Framework::IScene GameBoardScene::Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                                 const Engine::Common::GenericParameters&)
{
    auto* scene = new (std::nothrow) GameBoardScene(scopeId, sceneId, behaviour);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

bool GameBoardScene::Register()
{
    return SceneRegistry::SetCreationFunction(kSceneName, &GameBoardScene::Create);
}

GameBoardScene::GameBoardScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
    : Scene(scopeId, sceneId, behaviour)
{
}

// Adds the render component first, since the logic reads it from the owner in DoInitialise. The
// scroller is a further logic component on the same scene, and the board logic talks to it through
// application messages, not by a direct pointer.
void GameBoardScene::LoadContents()
{
    IEntity self(this);
    mRender = Engine::Framework::IComponentRender::CreateFromXmlFile(GetScopeId(), kScene, kLayout);
    if (mRender.IsAlive())
    {
        mRender.SetViewPort(Game::ViewPorts::kGameViewPort);
        Engine::Framework::IComponent render = mRender;
        self.AddComponent(render);
    }
    else
    {
        ZV_LOG_ERROR("GameBoardScene", "%s could not be loaded", kScene);
    }
    mLogic = Engine::Framework::IComponentLogic::Create<GameBoardSceneComponentLogic>(GetScopeId());
    if (mLogic.IsAlive())
    {
        Engine::Framework::IComponent logic = mLogic;
        self.AddComponent(logic);
    }
    Engine::Framework::IComponentLogic scroller =
        Engine::Framework::IComponentLogic::Create<QXGameBoardScroller>(GetScopeId());
    if (scroller.IsAlive())
    {
        mScroller = scroller;
        self.AddComponent(mScroller);
    }
}

GameBoardSceneComponentLogic::GameBoardSceneComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

// Decides whether a new result m may replace the current one, and whether play resumes so that the
// end-of-round wait runs again. Results 7 and 8 are final: even kNone is refused until
// OnPopulateGrid or OnChangeScene clears the field. From kNone, any result is accepted. Otherwise
// a few upgrades pass: 3 followed by 4 gives accepted and resume, while 1 followed by 4 is
// refused.
GameBoardSceneComponentLogic::SAcceptance GameBoardSceneComponentLogic::AcceptResult(int cur, int m)
{
    if (cur == 7 || cur == 8)
    {
        return {false, false};
    }
    if (cur == kNone)
    {
        return {true, m == kNone};
    }
    if (m == kNone || (cur == 0 && m == 1) || ((cur == 0 || cur == 2 || cur == 3) && m == 4) || (cur == 3 && m == 1))
    {
        return {true, true};
    }
    return {false, false};
}

// Shortens the scroll by the smaller offset, then holds it between the two scales. With size 1000,
// offsets 40 and 100 and scales 0.9 and 1.0 the result is 960; with both scales at 1.0 it is 1000
// whatever the offsets are. The upper bound is applied last, so it wins if the scales are crossed.
float GameBoardSceneComponentLogic::RoomScrollDistance(float size, float offsetX, float offsetY, float minScale,
                                                       float maxScale)
{
    return std::min(std::max(minScale * size, size - std::min(offsetX, offsetY)), maxScale * size);
}

// Gives a unit vector for doors 0 to 3. Any other value, kNone included, gives a zero vector and
// so a room scroll of no length.
Math::CVector3f GameBoardSceneComponentLogic::DoorDirection(int door)
{
    switch (door)
    {
    case 0:
        return {0.0f, -1.0f, 0.0f};
    case 1:
        return {0.0f, 1.0f, 0.0f};
    case 2:
        return {1.0f, 0.0f, 0.0f};
    case 3:
        return {-1.0f, 0.0f, 0.0f};
    default:
        return {0.0f, 0.0f, 0.0f};
    }
}

// The single test that player moves must pass. It needs a running round without a result, a board
// at rest, and no tutorial block, hero entrance or pending effect. Totems and fly bonuses are
// counted instead of flagged because several can be under way together, and the gate waits for the
// last one.
bool GameBoardSceneComponentLogic::IsGateOpen() const
{
    return mRoundResult == kNone && !mBoardMoving && !mLevelStartMovement && mState == STATE_PLAYING && !mShuffling &&
           !(TutorialBlocksInput() || mHeroEntranceRunning) && mTotemsDisappearing == 0 && !mLavaCoolDown &&
           !mBigDiamondTransformation && mFlyBonuses == 0 && !mEggCrash;
}

// The message type M is deduced from the handler's parameter, so a call names just the method.
// Without an application nothing is registered.
template <typename M>
void GameBoardSceneComponentLogic::Register(void (GameBoardSceneComponentLogic::*handler)(unsigned long, const M&))
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<GameBoardSceneComponentLogic, M>(manager, this, handler);
}

template <typename M>
void GameBoardSceneComponentLogic::Unregister(void (GameBoardSceneComponentLogic::*handler)(unsigned long, const M&))
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().UnregisterHandler<GameBoardSceneComponentLogic, M>(manager, this, handler);
}

// Sends to the application's message manager, where listeners outside this scene can hear it.
// EmitTo instead reaches the manager of one entity, and skips an entity that is no longer alive.
template <typename M> void GameBoardSceneComponentLogic::EmitApp(const M& message)
{
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(GetId(), message);
    }
}

template <typename M> void GameBoardSceneComponentLogic::EmitTo(const IEntity& entity, const M& message)
{
    if (entity.IsAlive())
    {
        entity.GetMessageManager().EmitMessage(GetId(), message);
    }
}

// Searches the owner's renderables in order and stops at the first that holds the name. An empty
// result means that the owner, its render component or the object is missing.
GameBoardSceneComponentLogic::Object GameBoardSceneComponentLogic::FindObject(const char* name) const
{
    Object found;
    if (!mOwner.IsAlive())
    {
        return found;
    }
    Engine::Framework::IComponentRender render(
        static_cast<Engine::Framework::ComponentRender*>(mOwner.GetComponentRender().GetImplementation()));
    if (!render.IsAlive())
    {
        return found;
    }
    for (const Engine::Framework::IRenderable& renderable : render.GetRenderables())
    {
        GameUtils::GetRenderObject(renderable, name, found);
        if (found)
        {
            break;
        }
    }
    return found;
}

void GameBoardSceneComponentLogic::LookUpObjects()
{
    mLandscape = FindObject("LandscapeScene");
    mFakeLandscape = FindObject("LandscapeFakeScene");
    mSurface = FindObject("surface");
    mSurfaceDummy = FindObject("surface_dummy");
    mHeroObject = FindObject("pembo_ent");
    SetObjectVisible(mFakeLandscape, false);
    mMissing.clear();
    // The order here must match kRequiredObjects, because the same index picks the name to log. An
    // absent object does not stop the scene; its pointer stays empty and later code tests for
    // that.
    const Object* objects[5] = {&mLandscape, &mFakeLandscape, &mSurface, &mSurfaceDummy, &mHeroObject};
    for (int i = 0; i < 5; ++i)
    {
        if (!*objects[i])
        {
            mMissing.push_back(kRequiredObjects[i]);
            ZV_LOG_ERROR("GameBoardScene", "the scene has no object \"%s\"; what needs it is skipped", kRequiredObjects[i]);
        }
    }
}

void GameBoardSceneComponentLogic::SetObjectVisible(const Object& object, bool visible)
{
    if (object)
    {
        object->SetVisible(visible);
    }
}

void GameBoardSceneComponentLogic::DoInitialise()
{
    const unsigned long scope = GetScopeId();
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory != nullptr)
    {
        // The factory may be absent, and then all these handles stay empty. EmitTo and the IsAlive
        // tests turn later uses of them into no-ops.
        mStrategy = factory->CreateGameEntity(scope, Game::Entities::Types::Strategy, mOwner);
        mBoard = factory->CreateGameEntity(scope, Game::Entities::Types::Board, mOwner);
        mFakeBoard = factory->CreateGameEntity(scope, Game::Entities::Types::BoardFake, mOwner);
        mTunnel = factory->CreateGameEntity(scope, Game::Entities::Types::TunnelEntity, IEntity());
    }
    if (mTunnel.IsAlive())
    {
        // The tunnel is off until PreparingPemboEntranceMovement enables it for a hero entrance.
        mTunnel.Disable();
    }
    mFakeScene = Engine::Framework::IRenderable::CreateFromScene(GameBoardScene::kFakeScene, GameBoardScene::kFakeLayout);
    if (mFakeScene.IsAlive())
    {
        mFakeScene.SetViewPort(Game::ViewPorts::kGameViewPort);
        // The second landscape shows only while the rooms change.
        mFakeScene.SetVisible(false);
        Engine::Framework::IComponentRender render(
            static_cast<Engine::Framework::ComponentRender*>(mOwner.GetComponentRender().GetImplementation()));
        if (render.IsAlive())
        {
            // The second landscape's renderable joins the owner's render component, so that
            // FindObject can search it as well.
            render.AddRenderable(mFakeScene);
        }
    }
    else
    {
        ZV_LOG_ERROR("GameBoardScene", "%s could not be loaded", GameBoardScene::kFakeScene);
    }
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(false);
    }
    mEndOfRoundWait = DebugFloat("wait_time_to_end_level", 1.0f);
    mRoomScrollWait = DebugFloat("wait_time_to_end_level_animation", 2.0f);
    // These two are shared by all instances in the process, and each initialisation reads them
    // again. OnBoardOffsetChange uses them later for the same calculation.
    sTunnelScaleMin = DebugFloat("tunnel_scale_min", 1.0f);
    sTunnelScaleMax = DebugFloat("tunnel_scale_max", 1.0f);
    // No board offset is known yet, so zeros are passed. With both scales at their fallback of
    // 1.0, the distance is exactly the larger game side.
    mRoomScrollDistance = RoomScrollDistance(LargerGameSide(), 0.0f, 0.0f, sTunnelScaleMin, sTunnelScaleMax);
    if (factory != nullptr)
    {
        mBackground = factory->CreateGameEntity(scope, Game::Entities::Types::BackgroundLayer, mOwner);
    }
    // The lookup must come after the second landscape's renderable has been added, or names held
    // there would not be found.
    LookUpObjects();
}

// Registers the messages that are handled for the whole life of the component, including those
// that track the board while it is hidden. Player moves are left to RegisterPlayHandlers.
void GameBoardSceneComponentLogic::DoRegisterMessageHandlers()
{
    using Self = GameBoardSceneComponentLogic;
    Register(&Self::OnSetupGameRules);
    Register(&Self::OnPopulateGrid);
    Register(&Self::OnContinuePlayingNextRoom);
    Register(&Self::OnScreenSizeChange);
    Register(&Self::OnHUDPendingUpdate);
    Register(&Self::OnRecorderReplay);
    Register(&Self::OnRecorderStop);
    Register(&Self::OnWillAppear);
    Register(&Self::OnWillDisappear);
    Register(&Self::OnInitializeHUD);
    Register(&Self::OnStrategyGameState);
    Register(&Self::OnBoardEndedUpdating);
    Register(&Self::OnDiamondsEndedMoving);
    Register(&Self::OnShuffleBoard);
    Register(&Self::OnShuffleFinished);
    Register(&Self::OnBoardOffsetChange);
    Register(&Self::OnMysteryEggCrashed);
    Register(&Self::OnMysteryEggCrashedFinished);
    Register(&Self::OnStartBoardToBoardScrollTransition);
    Register(&Self::OnBoardInitialized);
    Register(&Self::OnFinishedScroll);
    Register(&Self::OnScrollNotification);
    Register(&Self::OnTotemDisappear);
    Register(&Self::OnTotemAbsorved);
    Register(&Self::OnBoardScrollStopped);
    Register(&Self::OnWaitForLavaCoolDown);
    Register(&Self::OnCoolDownFinished);
    Register(&Self::OnEarthQuakeRockHit);
    Register(&Self::OnChangeCellStates);
    Register(&Self::OnBigDiamondsTransformationFinished);
    Register(&Self::OnBigDiamondsTransformation);
    Register(&Self::OnSpawnFlyBonus);
    Register(&Self::OnFlyBonusFinished);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        this, &Self::OnRenderAnimationFinished);
}

// Called from RunAppearanceActions, which runs on appearance and again on each room change. The
// flag keeps the second call from registering the handlers twice.
void GameBoardSceneComponentLogic::RegisterPlayHandlers()
{
    if (mPlayHandlersRegistered)
    {
        return;
    }
    using Self = GameBoardSceneComponentLogic;
    Register(&Self::OnNewCellItems);
    Register(&Self::OnRemovePattern);
    Register(&Self::OnTrySelectPattern);
    Register(&Self::OnSelectPattern);
    Register(&Self::OnChangeScene);
    Register(&Self::OnBoosterActivationApproval);
    Register(&Self::OnBoardReadyToPlay);
    mPlayHandlersRegistered = true;
}

// Must list the same handlers as RegisterPlayHandlers. One left out here would be registered a
// second time when the scene next appears.
void GameBoardSceneComponentLogic::UnregisterPlayHandlers()
{
    if (!mPlayHandlersRegistered)
    {
        return;
    }
    using Self = GameBoardSceneComponentLogic;
    Unregister(&Self::OnNewCellItems);
    Unregister(&Self::OnRemovePattern);
    Unregister(&Self::OnTrySelectPattern);
    Unregister(&Self::OnSelectPattern);
    Unregister(&Self::OnChangeScene);
    Unregister(&Self::OnBoosterActivationApproval);
    Unregister(&Self::OnBoardReadyToPlay);
    mPlayHandlersRegistered = false;
}

// Permanent handlers.

void GameBoardSceneComponentLogic::OnSetupGameRules(unsigned long, const Game::Messages::SetupGameRules& message)
{
    mFlyBonuses = 0;
    mTotemsDisappearing = 0;
    mBigDiamondTransformation = false;
    mBeginRoom = false;
    mLevel = message.level;
    if (const auto* model = Game::DataModel::DataModelManager::Get())
    {
        mGameMode = model->GetGameMode().mType;
        int index = -1;
        // ExistRoom fills in the index of the room. If there is no such room, mBeginRoom keeps the
        // false set above, and that value goes out later with BoardReadyToPlay.
        if (model->GetLevelDefinition().ExistRoom(message.roomRow, message.roomColumn, &index))
        {
            mBeginRoom = model->GetLevelDefinition().GetConstRoomParameters(index).mIsBeginRoom;
        }
    }
    mLavaCoolDown = false;
}

// Puts the round back to rest for a new grid: no result, nothing moving and no effect pending. A
// shuffle check is requested, which UpdatePlaying sends once play is running.
void GameBoardSceneComponentLogic::OnPopulateGrid(unsigned long, const Game::Messages::PopulateGrid&)
{
    mRoundResult = kNone;
    mBoardSettled = true;
    mHudSettled = true;
    mShuffleCheckPending = true;
    mBoardMoving = false;
    mShuffling = false;
    mBoardInitialisedCount = 0;
    mLavaCoolDown = false;
    mTotemsDisappearing = 0;
    mFlyBonuses = 0;
    mEggCrash = false;
}

// Sets the timer to zero, so the next update in STATE_ROOM_SOLVED passes its test at once and
// starts the transition.
void GameBoardSceneComponentLogic::OnContinuePlayingNextRoom(unsigned long,
                                                             const Game::Messages::ContinuePlayingNextRoom&)
{
    mStateTimer = 0.0f;
    mState = STATE_ROOM_SOLVED;
}

void GameBoardSceneComponentLogic::OnScreenSizeChange(unsigned long,
                                                      const Engine::Framework::Messages::SystemScreenSizeChange& message)
{
    EmitTo(mOwner, message);
    // The positions are not recomputed at once but when the countdown reaches zero, on the second
    // update from here if nothing else changes it. That gives the layout time to take the new
    // size.
    mFrameCountdown = 2;
    mRecomputePending = true;
}

void GameBoardSceneComponentLogic::OnHUDPendingUpdate(unsigned long, const GB::HUDPendingUpdate& message)
{
    // The end of a round and the shuffle check both wait for the HUD, so a HUD that has just
    // settled asks for a new check.
    mHudSettled = !message.pending;
    if (!message.pending)
    {
        mShuffleCheckPending = true;
    }
}

namespace
{
void PlayCurtain(const IEntity& owner, unsigned long sender, const char* animation)
{
    Engine::Framework::Messages::RenderPlayAnimationMessage play;
    play.renderObjectName = StringId("black_curtain");
    play.animation = StringId(animation);
    play.crossFadeTime = 0.0f;
    owner.GetMessageManager().EmitMessage(sender, play);
}
} // namespace

void GameBoardSceneComponentLogic::OnRecorderReplay(unsigned long sender,
                                                    const Game::Messages::Recorder::RecorderReplay& message)
{
    // The relay below goes out under the owner's id, and messages with that id are dropped here,
    // so a relayed copy is not relayed again.
    if (!mOwner.IsAlive() || sender == mOwner.GetId())
    {
        return;
    }
    mOwner.GetMessageManager().EmitMessage(mOwner.GetId(), message);
    PlayCurtain(mOwner, mOwner.GetId(), "OnFadeIn");
}

void GameBoardSceneComponentLogic::OnRecorderStop(unsigned long sender,
                                                  const Game::Messages::Recorder::RecorderStop& message)
{
    if (!mOwner.IsAlive() || sender == mOwner.GetId())
    {
        return;
    }
    mOwner.GetMessageManager().EmitMessage(mOwner.GetId(), message);
    PlayCurtain(mOwner, mOwner.GetId(), "OnFadeOut");
}

// Starts a level from the beginning. The board is hidden and told to begin its level movement, and
// RunAppearanceActions resets the state before the choice between a hero entrance and a plain
// start. With an entrance, the HUD and the flood fill are held back until
// RemovingPemboEntranceMovement.
void GameBoardSceneComponentLogic::OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message)
{
    if (message.state != SCENE_GAMEBOARD)
    {
        return;
    }
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(true);
    }
    EmitTo(mBoard, Engine::Framework::Messages::SetRenderObjectVisibility(
                       Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(StringId("Board")), false));
    mLevelStartMovement = true;
    EmitTo(mBoard, GB::StartLevelMovement{true});
    if (mFakeBoard.IsAlive())
    {
        mFakeBoard.SetVisible(false);
    }
    RunAppearanceActions();
    if (GameUtils::HasLevelAHeader(mLevel))
    {
        PreparingPemboEntranceMovement();
    }
    else
    {
        EmitApp(Game::Messages::ShowGameHUD{true});
        EmitTo(mStrategy, Game::Messages::FloodFillBoard{});
    }
    // Drops a recompute left over from a resize, since it counts down the same mFrameCountdown
    // that the entrance has just set to 2.
    mRecomputePending = false;
    if (EffectsManager* effects = EffectsManager::Get())
    {
        effects->DestroyParticleEffect(Engine::Common::String("WaterStars"));
    }
}

void GameBoardSceneComponentLogic::OnWillDisappear(unsigned long,
                                                   const Game::Messages::SceneDirector::WillDisappear& message)
{
    if (message.state != SCENE_GAMEBOARD)
    {
        return;
    }
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(false);
    }
    DestroyHero();
    UnregisterPlayHandlers();
}

void GameBoardSceneComponentLogic::DoDestroy()
{
    DestroyHero();
}

// The handle is cleared after the destroy, so later IsAlive tests see an empty entity. Calling
// this without a hero does nothing.
void GameBoardSceneComponentLogic::DestroyHero()
{
    if (mHero.IsAlive())
    {
        mHero.Destroy();
    }
    mHero = IEntity();
}

// Common start for a fresh level and for a room change. STATE_STARTING alone does not begin the
// countdown: UpdateStarting also waits for mLevelStartMovement, which a room change sets later,
// from a scroll notification.
void GameBoardSceneComponentLogic::RunAppearanceActions()
{
    mState = STATE_STARTING;
    mStartDelay = kStartDelay;
    // The earth behind the board, where nothing else draws.
    if (auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get())
    {
        if (auto camera = render->GetCamera(Game::ViewPorts::kDefaultLayer).lock())
        {
            camera->GetClearData().mColor = CColorf(0.55f, 0.36f, 0.16f, 1.0f);
        }
    }
    SetObjectVisible(mHeroObject, false);
    RegisterPlayHandlers();
}

void GameBoardSceneComponentLogic::OnInitializeHUD(unsigned long, const Game::Messages::InitializeHUD&)
{
    if (mBackground.IsAlive())
    {
        mBackground.GetMessageManager().EmitMessage(0, GB::SetupBackgroundLayers{GameUtils::GetEpisodeFromLevel(mLevel)});
    }
}

// Takes a new result if AcceptResult allows it, and restarts both the wait and the busy time. With
// resume, a round that had already finished returns to play, so UpdatePlaying can end it again
// with the newer result.
void GameBoardSceneComponentLogic::OnStrategyGameState(unsigned long, const GB::StrategyGameState& message)
{
    const SAcceptance row = AcceptResult(mRoundResult, message.result);
    if (row.accepted)
    {
        mRoundResult = message.result;
        mDoor = message.gate;
        mCountA = message.score;
        mCountB = message.collected;
        mStateTimer = mEndOfRoundWait;
        mBusyTime = 0.0f;
        if (row.resume)
        {
            mState = STATE_PLAYING;
        }
    }
    // Sent even if the result was refused, so the input handler matches the current state after
    // each strategy message.
    EmitApp(GB::EnableDisableInputHandler{mRoundResult != kResultDoor && mState == STATE_PLAYING});
}

void GameBoardSceneComponentLogic::OnBoardEndedUpdating(unsigned long, const GB::BoardEndedUpdating&)
{
    mBoardSettled = true;
    mShuffleCheckPending = true;
}

void GameBoardSceneComponentLogic::OnDiamondsEndedMoving(unsigned long, const GB::DiamondsEndedMoving&)
{
    mBoardMoving = false;
    mShuffleCheckPending = true;
}

void GameBoardSceneComponentLogic::OnShuffleBoard(unsigned long, const GB::ShuffleBoard&) { mShuffling = true; }
void GameBoardSceneComponentLogic::OnShuffleFinished(unsigned long, const GB::ShuffleFinished&) { mShuffling = false; }

// A change in the board's offset alters the length of the next room scroll. The distance is read
// in CalculateScrollParameters, so a scroll already started keeps its target.
void GameBoardSceneComponentLogic::OnBoardOffsetChange(unsigned long, const GB::BoardOffsetChange& message)
{
    mRoomScrollDistance = RoomScrollDistance(LargerGameSide(), message.x, message.y, sTunnelScaleMin, sTunnelScaleMax);
}

void GameBoardSceneComponentLogic::OnMysteryEggCrashed(unsigned long, const GB::MysteryEggCrashed&) { mEggCrash = true; }
void GameBoardSceneComponentLogic::OnMysteryEggCrashedFinished(unsigned long, const GB::MysteryEggCrashedFinished&)
{
    mEggCrash = false;
}

void GameBoardSceneComponentLogic::OnTotemDisappear(unsigned long, const Game::Messages::CellItem::TotemDisappear&)
{
    ++mTotemsDisappearing;
}
void GameBoardSceneComponentLogic::OnTotemAbsorved(unsigned long, const Game::Messages::CellItem::TotemAbsorved&)
{
    --mTotemsDisappearing;
}
void GameBoardSceneComponentLogic::OnWaitForLavaCoolDown(unsigned long, const GB::WaitForLavaCoolDown&)
{
    mLavaCoolDown = true;
}
void GameBoardSceneComponentLogic::OnCoolDownFinished(unsigned long, const GB::CoolDownFinished&)
{
    mLavaCoolDown = false;
}
// The board has work to do again. Both flags block the end of the round until OnBoardEndedUpdating
// and OnDiamondsEndedMoving clear them.
void GameBoardSceneComponentLogic::OnEarthQuakeRockHit(unsigned long, const GB::EarthQuakeRockHit&)
{
    mBoardSettled = false;
    mBoardMoving = true;
}
void GameBoardSceneComponentLogic::OnChangeCellStates(unsigned long, const GB::ChangeCellStateMessagesMessage&)
{
    mBoardSettled = false;
    mBoardMoving = true;
}
void GameBoardSceneComponentLogic::OnBigDiamondsTransformationFinished(
    unsigned long, const GB::GameBoardBigDiamondsTransformationFinished&)
{
    mBigDiamondTransformation = false;
}
void GameBoardSceneComponentLogic::OnBigDiamondsTransformation(unsigned long, const GB::BigDiamondsTransformation&)
{
    mBigDiamondTransformation = true;
}
void GameBoardSceneComponentLogic::OnSpawnFlyBonus(unsigned long, const GB::SpawnFlyBonus&) { ++mFlyBonuses; }
void GameBoardSceneComponentLogic::OnFlyBonusFinished(unsigned long, const GB::FlyBonusFinished&)
{
    // OnPopulateGrid may set the count to 0 while a bonus is still flying. Its late finish would
    // make it -1, and the tests for exactly 0 would then fail, so the count stops at 0.
    mFlyBonuses = std::max(0, mFlyBonuses - 1);
}

// Play-phase handlers: the input gate.

void GameBoardSceneComponentLogic::OnNewCellItems(unsigned long, const Game::Messages::CellItem::NewCellItems&)
{
    // During the level start movement new items are expected, so they do not mark the board as
    // moving. They still mark it as unsettled.
    if (!mBoardMoving && !mLevelStartMovement)
    {
        mBoardMoving = true;
    }
    mBoardSettled = false;
}

// The message comes in on the application's manager and goes on to the board alone. When the gate
// is closed it is dropped, not kept for later.
void GameBoardSceneComponentLogic::OnTrySelectPattern(unsigned long, const GB::TrySelectPattern& message)
{
    if (IsGateOpen())
    {
        EmitTo(mBoard, message);
    }
}

void GameBoardSceneComponentLogic::OnSelectPattern(unsigned long, const GB::SelectPattern& message)
{
    if (IsGateOpen())
    {
        EmitTo(mStrategy, message);
    }
}

void GameBoardSceneComponentLogic::OnRemovePattern(unsigned long, const GB::RemovePattern& message)
{
    if (IsGateOpen())
    {
        // Both flags are set before the message goes on, so the gate is already closed to further
        // moves while the strategy deals with this one.
        mBoardSettled = false;
        mBoardMoving = true;
        EmitTo(mStrategy, message);
    }
}

void GameBoardSceneComponentLogic::OnBoardReadyToPlay(unsigned long, const GB::BoardReadyToPlay& message)
{
    if (IsGateOpen())
    {
        EmitTo(mStrategy, message);
        EmitTo(mBoard, message);
    }
}

// The approval becomes a BoosterActivated message only if the gate is still open at that moment.
void GameBoardSceneComponentLogic::OnBoosterActivationApproval(unsigned long, const GB::BoosterActivationApproval& message)
{
    if (IsGateOpen())
    {
        EmitApp(GB::BoosterActivated{message.booster, message.active, message.fromOrb});
    }
}

// Going back clears the result and the movement flags directly. It does not pass through
// AcceptResult, so even a final result of 7 or 8 is removed.
void GameBoardSceneComponentLogic::OnChangeScene(unsigned long, const Game::Messages::SceneDirector::ChangeScene& message)
{
    if (message.state != SCENE_GO_BACK)
    {
        return;
    }
    EmitTo(mOwner, message);
    mRoundResult = kNone;
    mBoardSettled = true;
    mBoardMoving = false;
    mHudSettled = true;
    mShuffleCheckPending = true;
    mLavaCoolDown = false;
}

// Every frame.

void GameBoardSceneComponentLogic::DoUpdate(float dt)
{
    if (mSurface)
    {
        mSurface->Update(true);
    }
    if (mRecomputePending)
    {
        // A countdown of 2 becomes 1 on the first update and 0 on the second, and the work is done
        // then.
        if (--mFrameCountdown == 0)
        {
            // The scroll position comes first because it moves the dummy surface, from which the
            // hero's position is worked out next.
            CalculatePemboEntranceScrollPosition();
            CalculatePemboEntrancePosition();
            mRecomputePending = false;
        }
    }
    switch (mState)
    {
    case STATE_STARTING:
        UpdateStarting(dt);
        break;
    case STATE_ROOM_SOLVED:
        mStateTimer -= dt;
        if (mStateTimer <= 0.0f)
        {
            // The state changes before the messages go out. OnStartBoardToBoardScrollTransition
            // sets STATE_STARTING, and a later assignment here could overwrite it.
            mState = STATE_FINISHED;
            Game::Messages::GameBoardSolved solved;
            solved.result = mRoundResult;
            solved.door = static_cast<Game::DataModel::EGateLocalization>(mRoundResult == kResultDoor ? mDoor : kNone);
            solved.score = mCountA;
            solved.collected = mCountB;
            EmitApp(solved);
            EmitApp(GB::StartBoardToBoardScrollTransition{mDoor});
        }
        break;
    case STATE_PLAYING:
        UpdatePlaying(dt);
        break;
    // Holds the scroll back for mRoomScrollWait seconds after both boards are ready. The return to
    // STATE_STARTING leaves UpdateStarting idle until the scroller reports its start point.
    case STATE_ROOM_SCROLL_PENDING:
        mStateTimer -= dt;
        if (mStateTimer < 0.0f)
        {
            mState = STATE_STARTING;
            Scroller::StartScroll scroll;
            scroll.target = Math::CVector2f(mRoomScrollVector.x, mRoomScrollVector.y);
            // The points go out as whole hundredths, so 0.25 would be sent as 25, while
            // OnScrollNotification compares against the fractions.
            scroll.notificationPoint1 = static_cast<int>(kStartNotificationPoint * 100.0f);
            scroll.notificationPoint2 = static_cast<int>(kFloodNotificationPoint * 100.0f);
            scroll.notify = true;
            scroll.flag = false;
            EmitApp(scroll);
        }
        break;
    // Waits out the frame countdown before the gate's position is read, then places the hero and
    // plays the entrance. The position has to be set before the hero object is shown.
    case STATE_ENTRANCE_PENDING:
        if (--mFrameCountdown == 0)
        {
            CalculatePemboEntrancePosition();
            StartPemboEntranceMovement();
            mState = STATE_ENTRANCE_RUNNING;
        }
        break;
    default:
        break;
    }
}

// Counts down the start delay once the level movement has begun. Without a hero entrance, play
// starts here and the scroll is declared stopped. With one, control passes to
// STATE_ENTRANCE_PENDING, and OnFinishedScroll declares the stop after the tunnel scroll.
void GameBoardSceneComponentLogic::UpdateStarting(float dt)
{
    if (!mLevelStartMovement)
    {
        return;
    }
    mStartDelay -= dt;
    if (mStartDelay >= 0.0f)
    {
        return;
    }
    mLevelStartMovement = false;
    if (!mHeroEntranceRunning)
    {
        EmitApp(GB::BoardScrollStopped{});
    }
    EmitApp(GB::BoardReadyToPlay{mBeginRoom});
    if (mHeroEntranceRunning)
    {
        mState = STATE_ENTRANCE_PENDING;
        return;
    }
    mState = STATE_PLAYING;
    EmitApp(Game::Messages::Tutorial::TryStartTutorial{SCENE_GAMEBOARD});
    EmitApp(Game::Messages::LockSettingsExit{false});
}

// Runs the shuffle check when the board is at rest, then watches for the end of the round. Once a
// result is set, mStateTimer counts down in calm frames only, so an effect that starts during the
// wait pauses it.
void GameBoardSceneComponentLogic::UpdatePlaying(float dt)
{
    if (mShuffleCheckPending && !mBoardMoving && mBoardSettled && mHudSettled && mTotemsDisappearing == 0 &&
        !mLavaCoolDown && !mEggCrash)
    {
        EmitTo(mStrategy, GB::CheckShuffle{});
        // One request leads to one check. The flag is raised again when the board, the diamonds or
        // the HUD report that they have finished.
        mShuffleCheckPending = false;
    }
    if (mRoundResult == kNone)
    {
        return;
    }
    if (!mBoardMoving && mBoardSettled && mHudSettled && mTotemsDisappearing == 0 && mFlyBonuses == 0 && !mEggCrash)
    {
        mStateTimer -= dt;
        mBusyTime = 0.0f;
        if (mStateTimer <= 0.0f)
        {
            EndRound();
        }
    }
    // Calm frames reset the busy time above, so it grows only over an unbroken run of busy ones.
    // Past kMaxBusyTime the round ends anyway, so a finish message that never comes cannot hold
    // the game forever. The state test prevents a second EndRound in the same frame.
    mBusyTime += dt;
    if (mBusyTime > kMaxBusyTime && mState == STATE_PLAYING)
    {
        EndRound();
    }
}

// Reports the result and leaves play. Here the door is sent as it stands, while GameBoardSolved
// replaces it with kNone unless the result is kResultDoor.
void GameBoardSceneComponentLogic::EndRound()
{
    Game::Messages::Tutorial::CheckTargetEndOfGame check;
    check.result = mRoundResult;
    check.door = static_cast<Game::DataModel::EGateLocalization>(mDoor);
    check.score = mCountA;
    check.collected = mCountB;
    check.gameMode = static_cast<Game::DataModel::EGameModeType>(mGameMode);
    EmitApp(check);
    mState = STATE_FINISHED;
}

// The room change.

void GameBoardSceneComponentLogic::OnStartBoardToBoardScrollTransition(unsigned long,
                                                                       const GB::StartBoardToBoardScrollTransition&)
{
    mBoardInitialisedCount = 0;
    if (!mHeroEntranceRunning)
    {
        SetObjectVisible(mHeroObject, false);
        SetObjectVisible(mSurface, false);
        // The next tunnel starts at the gate left behind, not at the hero.
        DestroyHero();
    }
    if (mFakeScene.IsAlive())
    {
        mFakeScene.SetVisible(true);
    }
    SetObjectVisible(mFakeLandscape, true);
    if (mFakeBoard.IsAlive())
    {
        mFakeBoard.SetVisible(false);
    }
    EmitTo(mStrategy, Game::Messages::GetGameBoard{});
    RunAppearanceActions();
}

void GameBoardSceneComponentLogic::OnBoardInitialized(unsigned long, const GB::BoardInitialized& message)
{
    ++mBoardInitialisedCount;
    if (message.board.IsAlive())
    {
        mEntranceGate = message.board;
    }
    if (mBoardInitialisedCount == 2)
    {
        CalculateScrollParameters();
    }
}

void GameBoardSceneComponentLogic::CalculateScrollParameters()
{
    if (!mLandscape || !mFakeLandscape)
    {
        return;
    }
    const Math::CVector3f direction = DoorDirection(mDoor);
    mRoomScrollVector = Math::CVector3f(direction.x * mRoomScrollDistance, direction.y * mRoomScrollDistance, 0.0f);
    if (mOwner.IsAlive())
    {
        // The position is given in world space, so it is converted for the object's parent. This
        // happens while z is still 0, since the depth of 10 set below is meant for the boards.
        mFakeLandscape->SetLocalPosition(mOwner.WorldToLocal(mRoomScrollVector));
    }
    mRoomScrollVector.z = 10.0f;
    if (mBoard.IsAlive())
    {
        mBoard.SetWorldPosition(mRoomScrollVector);
    }
    if (mFakeBoard.IsAlive())
    {
        mFakeBoard.Enable();
        mFakeBoard.SetVisible(true);
    }
    GB::EndLevelMovement end;
    end.target = mRoomScrollVector;
    end.endPoint = Math::CVector3f(0.0f, 0.0f, 0.0f);
    end.delay = 0.0f;
    end.side = mDoor;
    end.entity = mEntranceGate;
    EmitTo(mFakeBoard, end);
    mStateTimer = mRoomScrollWait;
    mState = STATE_ROOM_SCROLL_PENDING;
}

// Starts the new room's work while the scroll is still moving. The start point sets
// mLevelStartMovement, which lets UpdateStarting run its delay; the flood point has the strategy
// fill the board.
void GameBoardSceneComponentLogic::OnScrollNotification(unsigned long, const Scroller::ScrollNotification& message)
{
    if (message.fraction == kFloodNotificationPoint)
    {
        EmitTo(mStrategy, Game::Messages::FloodFillBoard{});
    }
    else if (message.fraction == kStartNotificationPoint)
    {
        mLevelStartMovement = true;
        EmitTo(mBoard, GB::StartLevelMovement{false});
    }
}

// Ends either kind of scroll. After a room change, just the tunnel is switched off, because
// UpdateStarting sends BoardScrollStopped there. After a hero entrance, this method closes the
// entrance and sends it.
void GameBoardSceneComponentLogic::OnFinishedScroll(unsigned long, const Scroller::FinishedScroll&)
{
    if (!mHeroEntranceRunning)
    {
        if (mTunnel.IsAlive())
        {
            mTunnel.Disable();
        }
        return;
    }
    RemovingPemboEntranceMovement();
    EmitApp(Scroller::ResetScroll{true});
    EmitApp(GB::BoardScrollStopped{});
}

void GameBoardSceneComponentLogic::OnBoardScrollStopped(unsigned long, const GB::BoardScrollStopped&)
{
    if (mFakeBoard.IsAlive())
    {
        mFakeBoard.SetVisible(false);
        mFakeBoard.Disable();
    }
    if (mFakeScene.IsAlive())
    {
        mFakeScene.SetVisible(false);
    }
    SetObjectVisible(mFakeLandscape, false);
    if (mLandscape)
    {
        mLandscape->SetLocalPosition(Math::CVector3f(0.0f, 0.0f, 0.0f));
    }
    if (mBoard.IsAlive())
    {
        mBoard.SetWorldPosition(Math::CVector3f(0.0f, 0.0f, 10.0f));
    }
    EmitApp(Scroller::ResetScroll{false});
    EmitApp(GB::AddRoomExtraMoves{});
}

// The hero entrance.

void GameBoardSceneComponentLogic::PreparingPemboEntranceMovement()
{
    mHeroEntranceRunning = true;
    EmitApp(Game::Messages::ShowGameHUD{false});
    CalculatePemboEntranceScrollPosition();
    mFrameCountdown = 2;
    if (mTunnel.IsAlive())
    {
        mTunnel.Enable();
    }
    DestroyHero();
    mHero = IEntity::Create(GetScopeId(), IEntity());
    // Levels below 1 are treated as level 1, and the episode is held to 1 to 3, which keeps the
    // index in 0 to 2. An episode of 5 would use the third texture.
    const int episode = std::clamp(GameUtils::GetEpisodeFromLevel(std::max(mLevel, 1)), 1, 3);
    if (mSurface)
    {
        mSurface->SetTexture(Engine::Common::String(ENTRANCE_SURFACES_PATHS[episode - 1]));
        mSurface->SetVisible(true);
    }
}

// Puts the surface and its dummy at the start of the entrance and moves the scroll there. With a
// height of 600, landscape gives a y of -600 and a scroll start of -1200; portrait gives 0 and
// -600.
void GameBoardSceneComponentLogic::CalculatePemboEntranceScrollPosition()
{
    if (!mHeroEntranceRunning || !mSurface || !mSurfaceDummy)
    {
        return;
    }
    const auto rect = mSurface->GetRect();
    const float h = rect.bottom - rect.top;
    Math::CVector3f p = mSurface->GetPosition();
    p.y = GameUtils::IsLandsCape() ? -h : 0.0f;
    mSurface->SetLocalPosition(p);
    mSurfaceDummy->SetLocalPosition(p);
    mSurfaceDummy->SetVertexColorAlpha(0.0f, false);
    mScrollStart = Math::CVector3f(0.0f, p.y - h, 0.0f);
    EmitApp(Scroller::SetScroll{0, static_cast<int>(p.y - h)});
}

// Lines the hero up with the entrance gate, and can be run again after a resize. It needs the
// dummy surface in place, so CalculatePemboEntranceScrollPosition has to run earlier.
void GameBoardSceneComponentLogic::CalculatePemboEntrancePosition()
{
    if (!mHeroEntranceRunning || !mEntranceGate.IsAlive() || !mOwner.IsAlive() || !mSurfaceDummy)
    {
        return;
    }
    const Math::CVector3f g = mEntranceGate.GetWorldPosition();
    const Math::CVector3f l = mOwner.WorldToLocal(Math::CVector3f(g.x, 0.0f, 0.0f));
    Math::CVector3f dummy = mSurfaceDummy->GetPosition();
    dummy.x = l.x;
    mSurfaceDummy->SetLocalPosition(dummy);
    // The hero stands half the open door's height above the door. The door is found by its name:
    // the renderable's objects are kept in address order, so its first one is any of the gate's
    // nodes, and a node without a mesh (the "gate" group) has no bounds, which put the hero (and the
    // tunnel drawn back to him) at infinity on some runs.
    float height = 0.0f;
    Engine::Framework::IComponentRender render(
        static_cast<Engine::Framework::ComponentRender*>(mEntranceGate.GetComponentRender().GetImplementation()));
    if (render.IsAlive() && !render.GetRenderables().empty() && render.GetRenderables()[0].IsAlive())
    {
        const Engine::Common::SharedPtr<Engine::Framework::IRenderObject> door =
            render.GetRenderables()[0].GetRenderObject(StringId("gate_unlocked")).lock();
        if (door)
        {
            const CAABB3D bounds = door->GetWorldBounds();
            if (!bounds.IsEmpty())
            {
                height = bounds.max.y - bounds.min.y;
            }
            else
            {
                // Not drawn yet: its mesh at the gate's scale.
                const Engine::Framework::ScreenRect rect = door->GetRect();
                // The absolute value keeps the height positive when the gate is flipped vertically
                // by a negative scale.
                height = (rect.bottom - rect.top) * std::fabs(mEntranceGate.GetScale().y);
            }
        }
    }
    const Math::CVector3f w = mOwner.LocalToWorld(dummy);
    if (mHero.IsAlive())
    {
        // Subtracting moves the hero upwards. With the surface at a y of -600 and a door 200 high,
        // he stands at -700.
        mHero.SetWorldPosition(Math::CVector3f(g.x, w.y - 0.5f * height, g.z));
        mHero.SetScale(mEntranceGate.GetScale());
    }
    if (mHeroObject && Engine::Framework::Application::ms_pInstance != nullptr)
    {
        const float halfWidth =
            0.5f * static_cast<float>(Engine::Framework::Application::ms_pInstance->GetGameSize().x);
        Math::CVector3f scale = mHeroObject->GetScale();
        const bool mirrored = g.x < halfWidth;
        // The sign is flipped only when it does not match the side, so repeated calls do not turn
        // the figure back and forth. With a game width of 1000, a gate at x 300 gives a negative x
        // scale.
        if ((scale.x < 0.0f) != mirrored)
        {
            scale.x = -scale.x;
        }
        mHeroObject->SetScale(scale);
    }
}

void GameBoardSceneComponentLogic::StartPemboEntranceMovement()
{
    SetObjectVisible(mHeroObject, true);
    GameUtils::PlayAnimationForChildren1(mOwner, "Start", "pembo_ent");
    GameUtils::PlayAnimationForChildren1(mOwner, "StartFake", "pembo_ent");
    GameUtils::PlaySound("PemboEnter", 1);
    SetObjectVisible(mSurface, true);
}

void GameBoardSceneComponentLogic::OnRenderAnimationFinished(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // Two animations start together, and the finish of "StartFake" alone is the cue to dig.
    // Reacting to both would create the tunnel and start the scroll twice.
    if (message.animation != StringId("StartFake"))
    {
        return;
    }
    EmitTo(mTunnel, GB::CreateTunnel{mHero, mEntranceGate, true});
    GB::GateOpened opened;
    opened.position = mEntranceGate.IsAlive() ? mEntranceGate.GetWorldPosition() : Math::CVector3f(0.0f, 0.0f, 0.0f);
    opened.flag = true;
    EmitApp(opened);
    Scroller::StartScroll scroll;
    // The target is the start value with its sign turned, so a start of -1200 gives 1200 and the
    // view travels back to the board.
    scroll.target = Math::CVector2f(0.0f, -mScrollStart.y);
    scroll.notify = false;
    scroll.flag = true;
    EmitApp(scroll);
}

// Finishes the entrance and does what a plain start does in OnWillAppear and UpdateStarting: shows
// the HUD, fills the board, enters play, offers the tutorial and unlocks the settings exit.
// Clearing mHeroEntranceRunning is also needed before IsGateOpen can let moves through.
void GameBoardSceneComponentLogic::RemovingPemboEntranceMovement()
{
    mHeroEntranceRunning = false;
    EmitApp(Game::Messages::ShowGameHUD{true});
    // The hero stays while the entrance tunnel, drawn from it, is still shown.
    if (mOwner.IsAlive())
    {
        Engine::Framework::Messages::RenderStopAllAnimationsForChildrenMessage stop;
        stop.renderObjectName = StringId("pembo_ent");
        stop.crossFadeTime = 0.0f;
        mOwner.GetMessageManager().EmitMessage(GetId(), stop);
    }
    mState = STATE_PLAYING;
    mLevelStartMovement = false;
    EmitTo(mStrategy, Game::Messages::FloodFillBoard{});
    EmitApp(Game::Messages::Tutorial::TryStartTutorial{SCENE_GAMEBOARD});
    EmitApp(Game::Messages::LockSettingsExit{false});
}
