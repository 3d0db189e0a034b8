/*
 * Drives a level by messages: handlers record what the board, the HUD and the scroller report, and
 * DoUpdate moves mState on from those records. Setup messages bring in the rules and the grid,
 * after which play alternates with shuffles, transformations and flying bonuses, each kept in its
 * own flag or counter. A round result is held in mRoundResult until the board and the HUD have
 * settled, and then either ends the level or leads to a scroll into the next room. Handlers that
 * matter only during play are registered and removed as a group, apart from the permanent ones.
 */
#pragma once

#include "Common/GenericParameter.h"
#include "Common/SharedPtr.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "SceneGraph/Scene.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The screen on which a level is played: "scenes/gamescene.xml" on the game's viewport, the scene
// logic below and the board scroller. Registered as "GameBoardScene".
class GameBoardScene : public Engine::Framework::Scene
{
public:
    static constexpr const char* kScene = "scenes/gamescene.xml";
    static constexpr const char* kLayout = "scenes/gamescene_layout.xml";
    static constexpr const char* kFakeScene = "scenes/fake_gamescene.xml";
    static constexpr const char* kFakeLayout = "scenes/fake_gamescene_layout.xml";

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);
    // Puts Create into the scene registry's row of "GameBoardScene".
    static bool Register();
    // Must equal the name in the registry's row: for a name without a row SetCreationFunction
    // returns false, and no creation function is set.
    static constexpr const char* kSceneName = "GameBoardScene";

    GameBoardScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour);
    void LoadContents() override;

private:
    Engine::Framework::IComponentRender mRender;
    Engine::Framework::IComponentLogic mLogic;
    // Held as a plain component handle. The scene logic has no pointer to the scroller and learns
    // of its progress from the FinishedScroll and ScrollNotification messages.
    Engine::Framework::IComponent mScroller;
};

// The spine of a level: makes the rules engine, the board view, the display-only board, the tunnel
// and the background, keeps a picture of what the board is busy with, lets taps reach the rules only
// while the board is quiet, ends a round once the board and the HUD have settled, and slides the
// view from room to room with the hero's entrance at the start of early levels.
class GameBoardSceneComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    enum EState : int
    {
        // The numbers do not follow the course of a level: a solved room is 1 while playing is 2,
        // and the unset value is larger than all the others. Compare states for equality and not
        // with less or greater.
        STATE_UNSET = 0xFFFFFF,
        STATE_STARTING = 0,
        STATE_ROOM_SOLVED = 1,
        STATE_PLAYING = 2,
        STATE_FINISHED = 3,
        STATE_ROOM_SCROLL_PENDING = 4,
        STATE_ENTRANCE_PENDING = 5,
        STATE_ENTRANCE_RUNNING = 6,
    };
    static constexpr float kStartDelay = 1.0f;
    // The limit that belongs to mBusyTime, in the same unit as the dt given to DoUpdate.
    static constexpr float kMaxBusyTime = 30.0f;
    // Smaller than kStartNotificationPoint; raising it above 0.8 would turn the order of the two
    // points around.
    static constexpr float kFloodNotificationPoint = 0.75f;
    static constexpr float kStartNotificationPoint = 0.8f;
    // Three entries, so an index taken from a level or room number has to be brought into 0 to 2
    // first.
    static constexpr const char* ENTRANCE_SURFACES_PATHS[3] = {
        "tex/minemap/board_top.png", "tex/minemap/board_top2.png", "tex/minemap/board_top3.png"};
    // The named objects the scene works on; each is looked up once at initialisation.
    static constexpr const char* kRequiredObjects[5] = {"LandscapeScene", "LandscapeFakeScene", "surface",
                                                        "surface_dummy", "pembo_ent"};

    explicit GameBoardSceneComponentLogic(unsigned long scopeId);

    // Whether a round result of cur is replaced by m, and whether play resumes with it.
    struct SAcceptance
    {
        // Neither member has a default, so a result built by hand must set both; a plain local
        // SAcceptance would hold indeterminate values.
        bool accepted;
        bool resume;
    };
    // Static, so the decision rests on the two arguments and not on the state of the scene. The
    // caller has to store the new result and resume play itself.
    static SAcceptance AcceptResult(int cur, int m);
    // The room-scroll distance for a game whose larger side is size, with a board offset.
    static float RoomScrollDistance(float size, float offsetX, float offsetY, float minScale, float maxScale);
    // The scroll direction of a door (EGateLocalization); (0, 0) for anything else.
    static Math::CVector3f DoorDirection(int door);

    int GetState() const { return mState; }
    int GetRoundResult() const { return mRoundResult; }
    // Answered from the busy flags and counters, with no field that caches it. A new kind of board
    // activity therefore has to be added to this test as well as to its handlers, or taps would
    // reach the rules while it runs.
    bool IsGateOpen() const;
    bool IsHeroEntranceRunning() const { return mHeroEntranceRunning; }
    float GetRoomScrollDistance() const { return mRoomScrollDistance; }
    const Math::CVector3f& GetRoomScrollVector() const { return mRoomScrollVector; }
    const Engine::Framework::IEntity& GetStrategyEntity() const { return mStrategy; }
    const Engine::Framework::IEntity& GetBoardEntity() const { return mBoard; }
    const Engine::Framework::IEntity& GetFakeBoardEntity() const { return mFakeBoard; }
    const Engine::Framework::IEntity& GetTunnelEntity() const { return mTunnel; }
    // The handle can refer to no hero, both before an entrance has been prepared and after
    // DestroyHero.
    const Engine::Framework::IEntity& GetHeroEntity() const { return mHero; }
    // The named objects of kRequiredObjects that the scene files lack.
    const Engine::Common::Vector<const char*>& GetMissingObjects() const { return mMissing; }

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    using Object = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

    // M is deduced from the handler's second parameter, so a handler cannot be registered for a
    // message type other than the one it takes.
    template <typename M> void Register(void (GameBoardSceneComponentLogic::*handler)(unsigned long, const M&));
    // Takes the same member pointer that was given to Register, so each handler added for play
    // needs its line in both places.
    template <typename M> void Unregister(void (GameBoardSceneComponentLogic::*handler)(unsigned long, const M&));
    template <typename M> void EmitApp(const M& message);
    template <typename M> void EmitTo(const Engine::Framework::IEntity& entity, const M& message);

    Object FindObject(const char* name) const;
    // Fills the five Object handles at the end of the class and mMissing. It has to come before
    // anything that shows, hides or moves those objects.
    void LookUpObjects();
    // The handle may be empty, because a scene file can lack a named object and the level goes on
    // with the name noted in mMissing.
    void SetObjectVisible(const Object& object, bool visible);

    // Permanent handlers.
    void OnSetupGameRules(unsigned long, const Game::Messages::SetupGameRules&);
    void OnPopulateGrid(unsigned long, const Game::Messages::PopulateGrid&);
    void OnContinuePlayingNextRoom(unsigned long, const Game::Messages::ContinuePlayingNextRoom&);
    void OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);
    // Feeds mHudSettled, one half of the condition for ending a round; the other half is
    // mBoardSettled.
    void OnHUDPendingUpdate(unsigned long, const Game::Messages::GameBoard::HUDPendingUpdate&);
    void OnRecorderReplay(unsigned long, const Game::Messages::Recorder::RecorderReplay&);
    void OnRecorderStop(unsigned long, const Game::Messages::Recorder::RecorderStop&);
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear&);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear&);
    void OnInitializeHUD(unsigned long, const Game::Messages::InitializeHUD&);
    void OnStrategyGameState(unsigned long, const Game::Messages::GameBoard::StrategyGameState&);
    void OnBoardEndedUpdating(unsigned long, const Game::Messages::GameBoard::BoardEndedUpdating&);
    void OnDiamondsEndedMoving(unsigned long, const Game::Messages::GameBoard::DiamondsEndedMoving&);
    // Shuffling, lava cooling, the egg crash and the big-diamond change are each reported by a
    // pair of messages, start and finish. The flag set by the first stays up until the second
    // arrives, so a new path that sends only the start would keep the board busy.
    void OnShuffleBoard(unsigned long, const Game::Messages::GameBoard::ShuffleBoard&);
    void OnShuffleFinished(unsigned long, const Game::Messages::GameBoard::ShuffleFinished&);
    // A new board offset changes the inputs of RoomScrollDistance, so a distance worked out
    // earlier no longer fits.
    void OnBoardOffsetChange(unsigned long, const Game::Messages::GameBoard::BoardOffsetChange&);
    void OnMysteryEggCrashed(unsigned long, const Game::Messages::GameBoard::MysteryEggCrashed&);
    void OnMysteryEggCrashedFinished(unsigned long, const Game::Messages::GameBoard::MysteryEggCrashedFinished&);
    void OnStartBoardToBoardScrollTransition(unsigned long,
                                             const Game::Messages::GameBoard::StartBoardToBoardScrollTransition&);
    void OnBoardInitialized(unsigned long, const Game::Messages::GameBoard::BoardInitialized&);
    void OnFinishedScroll(unsigned long, const Game::Messages::GameBoardScroller::FinishedScroll&);
    void OnScrollNotification(unsigned long, const Game::Messages::GameBoardScroller::ScrollNotification&);
    void OnTotemDisappear(unsigned long, const Game::Messages::CellItem::TotemDisappear&);
    void OnTotemAbsorved(unsigned long, const Game::Messages::CellItem::TotemAbsorved&);
    void OnBoardScrollStopped(unsigned long, const Game::Messages::GameBoard::BoardScrollStopped&);
    void OnWaitForLavaCoolDown(unsigned long, const Game::Messages::GameBoard::WaitForLavaCoolDown&);
    void OnCoolDownFinished(unsigned long, const Game::Messages::GameBoard::CoolDownFinished&);
    void OnEarthQuakeRockHit(unsigned long, const Game::Messages::GameBoard::EarthQuakeRockHit&);
    void OnChangeCellStates(unsigned long, const Game::Messages::GameBoard::ChangeCellStateMessagesMessage&);
    void OnBigDiamondsTransformationFinished(unsigned long,
                                             const Game::Messages::GameBoard::GameBoardBigDiamondsTransformationFinished&);
    void OnBigDiamondsTransformation(unsigned long, const Game::Messages::GameBoard::BigDiamondsTransformation&);
    void OnSpawnFlyBonus(unsigned long, const Game::Messages::GameBoard::SpawnFlyBonus&);
    void OnFlyBonusFinished(unsigned long, const Game::Messages::GameBoard::FlyBonusFinished&);
    void OnRenderAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage&);

    // Play-phase handlers.
    void OnNewCellItems(unsigned long, const Game::Messages::CellItem::NewCellItems&);
    void OnRemovePattern(unsigned long, const Game::Messages::GameBoard::RemovePattern&);
    void OnTrySelectPattern(unsigned long, const Game::Messages::GameBoard::TrySelectPattern&);
    void OnSelectPattern(unsigned long, const Game::Messages::GameBoard::SelectPattern&);
    void OnChangeScene(unsigned long, const Game::Messages::SceneDirector::ChangeScene&);
    void OnBoosterActivationApproval(unsigned long, const Game::Messages::GameBoard::BoosterActivationApproval&);
    void OnBoardReadyToPlay(unsigned long, const Game::Messages::GameBoard::BoardReadyToPlay&);
    // Covers the seven handlers above. They stay out of the permanent set so that pattern
    // selections and booster approvals are not handled outside play.
    void RegisterPlayHandlers();
    void UnregisterPlayHandlers();

    void RunAppearanceActions();
    void UpdateStarting(float dt);
    void UpdatePlaying(float dt);
    // Acts on mRoundResult, so a better or later result has to pass AcceptResult before this runs.
    void EndRound();
    // Derives the members mRoomScrollDistance and mRoomScrollVector. They depend on the door, the
    // board offset and the screen size, so a change to one of these calls for a new calculation
    // before the next scroll.
    void CalculateScrollParameters();

    // The hero entrance.
    void PreparingPemboEntranceMovement();
    // The view and the hero have separate start positions: this one is for the scroll, the next
    // one for the hero. Both are needed before StartPemboEntranceMovement.
    void CalculatePemboEntranceScrollPosition();
    void CalculatePemboEntrancePosition();
    void StartPemboEntranceMovement();
    // Ends the movement only. The hero entity stays in the tunnel afterwards and goes in
    // DestroyHero.
    void RemovingPemboEntranceMovement();
    // The hero of the room entrance stands at the start of the entrance tunnel until the tunnel is
    // made again from another gate or the board goes; then it is destroyed.
    void DestroyHero();

    Engine::Framework::IEntity mStrategy;
    Engine::Framework::IEntity mBoard;
    Engine::Framework::IEntity mFakeBoard;
    Engine::Framework::IEntity mBackground;
    Engine::Framework::IEntity mTunnel;
    Engine::Framework::IEntity mEntranceGate;
    Engine::Framework::IEntity mHero;
    Engine::Framework::IRenderable mFakeScene;

    // An int and not an EState, starting at a value that matches none of the running states, so an
    // update before the level is set up belongs to no phase.
    int mState = STATE_UNSET;
    int mGameMode = 0xFFFFFF;
    int mLevel = -1;
    bool mBeginRoom = false;
    int mRoundResult = 0xFFFFFF;
    // Starts at 0xFFFFFF until a door is known. DoorDirection gives (0, 0) for a value that is no
    // door, which means no direction to scroll in.
    int mDoor = 0xFFFFFF;
    int mCountA = 0;
    int mCountB = 0;
    // This flag and mBoardSettled start as true, meaning nothing is outstanding. Starting them as
    // false would make the end of a round wait for a message that may have no cause to be sent.
    bool mHudSettled = true;
    bool mBoardSettled = true;
    bool mBoardMoving = false;
    bool mLevelStartMovement = false;
    bool mHeroEntranceRunning = false;
    bool mBigDiamondTransformation = false;
    bool mShuffling = false;
    bool mLavaCoolDown = false;
    bool mEggCrash = false;
    // Starts as true, so the first check for a needed shuffle is due without a message asking for
    // it.
    bool mShuffleCheckPending = true;
    // A counter and not a flag, as several bonuses can be in the air together: with two under way,
    // one finish leaves 1 and the board is still busy. The same holds for mTotemsDisappearing.
    int mFlyBonuses = 0;
    int mTotemsDisappearing = 0;
    float mStateTimer = 0.0f;
    float mBusyTime = 0.0f;
    // Starts from kStartDelay but is a member of its own, so it can be counted down or changed for
    // one level while the constant stays.
    float mStartDelay = kStartDelay;
    float mEndOfRoundWait = 1.0f;
    float mRoomScrollWait = 2.0f;
    float mRoomScrollDistance = 0.0f;
    int mBoardInitialisedCount = 0;
    Math::CVector3f mRoomScrollVector;
    // Counts updates and not time, so the wait it stands for gets shorter at a higher frame rate.
    // It goes with mRecomputePending, which puts a recalculation off to a later update.
    int mFrameCountdown = 0;
    bool mRecomputePending = false;
    Math::CVector3f mScrollStart;
    // Records whether the play handlers are in place, so that entering play twice need not
    // register them twice and leaving it twice need not remove them twice.
    bool mPlayHandlersRegistered = false;

    // These five handles correspond to the five names in kRequiredObjects; a new name there needs
    // a handle here and a step in LookUpObjects.
    Object mSurface;
    Object mSurfaceDummy;
    Object mHeroObject;
    Object mLandscape;
    Object mFakeLandscape;
    // Holds bare pointers to names and no copies, so only strings that outlive the component, such
    // as the literals in kRequiredObjects, may be put in.
    Engine::Common::Vector<const char*> mMissing;
};
