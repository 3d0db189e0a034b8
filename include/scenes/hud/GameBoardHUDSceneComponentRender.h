/*
 * Holds the HUD's state between messages and frames. The handlers take in what the rules, the
 * booster buttons and the screen report, and the methods with a dt parameter carry the shown
 * counters and the star bar forward over time. What the rules sent and what the player sees are
 * therefore separate fields and may differ for a while. Most visuals exist once per orientation in
 * mLayouts, while the orb and the booster buttons are single entities that have a place in each
 * layout. The other HUD component and the tests read this state through the const getters.
 */
#pragma once

#include "Common/PoolFactory.h"
#include "Common/SharedPtr.h"
#include "Framework/Application.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Render/ComponentRender.h"
#include "core/CParticleEffectHandle.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <deque>

namespace Orvask::Backend
{
// A forward declaration is enough because the class only keeps a pointer to the service; code that
// calls it has to include the full interface.
class IStoreService;
}

// Everything the HUD shows, in both layouts at once (the roots "PortraitScene" and
// "LandscapeScene" are loaded together; every text and visibility change goes to both, so turning
// the device needs no rebuild): score and moves, the goal window of the level's game mode, the star
// bar, the booster strip with its four button entities, the orb entity, the menu button's place and
// the shuffle notice. It keeps the state the rules sent and the state it shows; the shown counters
// catch up through delayed events when the flying bonuses land.
class GameBoardHUDSceneComponentRender : public Engine::Framework::ComponentRender
{
public:
    using Object = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;
    using IEntity = Engine::Framework::IEntity;

    // The same number as HUDEvent::TYPE_FILLING, so the two compare equal as ints; change them
    // together.
    static constexpr int kNone = 0xFFFFFF;
    static constexpr int kPortrait = 0;
    // The orientation constants double as indices into mLayouts, so they have to stay 0 and 1.
    static constexpr int kLandscape = 1;
    static constexpr int kEventPoolSize = 16;
    static constexpr int kMovesAlertBelow = 6;
    static constexpr float kLandscapeDepth = 85.0f;
    static constexpr float kBarShare = 0.9f; // of the bar's length the three-star score fills
    // Multiplied with kBarShare this gives 0.9 x 1.1 = 0.99, just short of the bar's whole length.
    // Raising either value can push the product past 1.
    static constexpr float kMaxFill = 1.1f;
    // At this rate a step from 0.2 to 0.6 takes one second, and the whole way from 0 to kMaxFill
    // takes 2.75 seconds.
    static constexpr float kFillPerSecond = 0.4f;

    // The HUD's feedback effects.
    enum eHudSfx : int
    {
        SFX_MOVES_ALERT = 0,
        SFX_MOVES_BLINK = 1,
        SFX_SPARKS_MOVES = 2,
        SFX_SPARKS_SCORE = 3,
        SFX_SPARKS = 4,
        SFX_COLLECT_BUMP = 5,
        SFX_RESCUE_BUMP = 6,
        // The step from 7 to 10 leaves 8 and 9 without a name, one value for each of the three
        // stars in the order blue, purple, yellow. ShowParticleSfx takes a plain int, so such
        // unnamed values can be passed; a new effect should not reuse them.
        SFX_STAR_SPARKS_BLUE = 7,
        SFX_STAR_MORE_SPARKS_BLUE = 10,
    };

    // A delayed change of a shown counter.
    struct HUDEvent
    {
        // Unscoped and unnamed, so the values convert to the int field below without a cast; the
        // compiler does not reject a number outside the list.
        enum : int
        {
            TYPE_MOVES = 0,
            TYPE_RESCUE = 2,
            TYPE_COLLECT = 3,
            // Small to large spans 4, 5 and 6, three values, as many as there are queues in
            // mScoreValues; 5 has no name of its own.
            TYPE_SCORE_SMALL = 4,
            TYPE_SCORE_LARGE = 6,
            TYPE_FILLING = 0xFFFFFF,
        };
        // A default-made event carries a type that is none of the counters, so it has to be given
        // a real one before it can stand for a change.
        int type = TYPE_FILLING;
        float elapsed = 0.0f;
        int value = 0;
    };

    // The named objects of one layout.
    struct Layout
    {
        // The slots are shared pointers, so a filled layout keeps its scene objects alive until
        // the slot is cleared or the component goes.
        Object root;
        Object settingsMenu;
        Object boosterPlaces[4];
        Object score;
        Object moves;
        // The three goal arrays and mAchievedPlayed have four entries each; one index means the
        // same goal in all of them.
        Object goalIcon[4];
        Object goalNumber[4];
        Object goalAchieved[4];
        Object starSticks[3];
        Object segments[3]; // blue, purple, yellow
        Object emptyBar;
        Object starsOff[3];
        Object starsOn[3];
        Object starsAppear[3];
        Object orbPlace; // in the layout's booster strip
    };

    GameBoardHUDSceneComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);
    ~GameBoardHUDSceneComponentRender() override;

    // What the tests and the logic read.
    const Layout& GetLayout(int orientation) const { return mLayouts[orientation != 0 ? 1 : 0]; }
    // Returns the stored flag, not a fresh look at the screen.
    bool IsLandscapeLayout() const { return mLandscape; }
    bool IsMoving() const { return mMoving; }
    bool IsRelayoutPending() const { return mRelayoutPending; }
    int GetRelayoutCountdown() const { return mRelayoutCountdown; }
    bool IsShuffleShown() const { return mShuffleShown; }
    const Pair& GetLastTappedCell() const { return mLastTapped; }
    const SGameState& GetShownState() const { return mShown; }
    const SGameState& GetReceivedState() const { return mReceived; }
    Game::DataModel::EGameModeType GetGameMode() const { return mGameMode; }
    std::size_t GetQueuedEventCount() const { return mQueue.size(); }
    const Engine::Common::PoolFactory<HUDEvent>& GetEventPool() const { return mPool; }
    // No range check here or in IsStarLit: star has to be 0 to 2. GetBoosterButton likewise needs
    // a slot from 0 to 3, whereas GetLayout and GetEffect turn any non-zero index into 1.
    float GetStarPosition(int star) const { return mStarPositions[star]; }
    bool IsStarLit(int star) const { return mLit[star]; }
    float GetShownFill() const { return mShownFill; }
    float GetTargetFill() const { return mTargetFill; }
    int GetStarIndex() const { return mStarIndex; }
    // The getters that return references point into this component, so a caller must not keep them
    // beyond its lifetime.
    const IEntity& GetOrb() const { return mOrb; }
    const IEntity& GetBoosterButton(int slot) const { return mBoosters[slot]; }
    const CParticleEffectHandle& GetEffect(int index) const { return mEffects[index != 0 ? 1 : 0]; }

    // Sets the texts, the goal window and the star bar's target from the state.
    void UpdateHUD(const SGameState& state);
    void ShowParticleSfx(int sfx, bool on);

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoDestroy() override;
    void DoRegisterMessageHandlers() override;

private:
    // Life cycle, texts, orb, menu place and shuffle notice.
    void GetRenderObjects();
    void AssignRenderObject(const Object& root, const char* name, Object& slot);
    // The additional child name selects this overload; as in the one above, the result goes out
    // through slot.
    void AssignRenderObject(const Object& root, const char* name, const char* child, Object& slot);
    void Reset();
    void ShowHUD(bool show);
    void HideShuffle();
    void ResolutionChanged();
    void EndMoving(bool relayout);
    void PlaceOrb();
    void EmitMenuPosition(bool landscape);
    Object FindAnywhere(const char* name) const;

    void OnInitializeHUD(unsigned long, const Game::Messages::InitializeHUD&);
    void OnRecorderReplay(unsigned long, const Game::Messages::Recorder::RecorderReplay&);
    void OnRecorderStop(unsigned long, const Game::Messages::Recorder::RecorderStop&);
    void OnResolutionChanged(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);
    void OnShowHUDShuffle(unsigned long, const Game::Messages::GameBoard::ShowHUDShuffle&);
    void OnHideHUDShuffle(unsigned long, const Game::Messages::GameBoard::ShuffleFinished&);
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear&);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear&);
    void OnShowHUD(unsigned long, const Game::Messages::ShowGameHUD&);
    void OnRemovePattern(unsigned long, const Game::Messages::GameBoard::RemovePattern&);
    void OnBoardReadyToPlay(unsigned long, const Game::Messages::GameBoard::BoardReadyToPlay&);
    void OnInitializeBoard(unsigned long, const Game::Messages::GameBoard::InitializeBoard&);
    void OnEnableDisableInputHandler(unsigned long, const Game::Messages::GameBoard::EnableDisableInputHandler&);
    void OnStartEarthQuake(unsigned long, const Game::Messages::GameBoard::StartEarthQuake&);
    void OnEarhQuakeFinished(unsigned long, const Game::Messages::GameBoard::EarhQuakeFinished&);
    void OnRenderAnimationFinishedMessage(unsigned long,
                                          const Engine::Framework::Messages::RenderAnimationFinishedMessage&);

    // Delayed events and feedback effects.
    void OnGameStateUpdate(unsigned long, const Game::Messages::GameBoard::GameStateUpdate&);
    void OnBonusCollectedAnimationComplete(unsigned long,
                                           const Game::Messages::GameBoard::BonusCollectedAnimationComplete&);
    void OnBonusStateFinished(unsigned long, const Game::Messages::GameBoard::BonusStateFinished&);
    bool UpdateLocalGameState(float dt);
    bool UpdateLocalScore(const HUDEvent& event);
    // Unlike UpdateLocalScore, this takes the event by non-const reference, so the queued event
    // itself can be altered, and a temporary cannot be passed.
    bool UpdateLocalMoves(HUDEvent& event);
    void ReleaseQueuedEvents();
    void StartEffect(const char* name, const Object& parent);
    void DestroyEffects();
    void PlayOn(const Object& object, const char* animation);
    void PlayOnChildren(const Object& object, const char* animation);
    void PlayGoalIconCollected();
    void PlayCollectSound();

    // Goal window and star bar.
    void InitializeObjectiveData(Game::DataModel::EGameModeType mode);
    void InitializeHudGoalWindowAndMoves(Game::DataModel::EGameModeType mode);
    void InitializeHudStars();
    void UpdateGoalWindow(Game::DataModel::EGameModeType mode);
    void UpdateGoalWindowScore();
    void UpdateGoalAchieved(Game::DataModel::EGameModeType mode);
    void UpdateStarBar(float dt);
    void ResetGoalsAndStars();
    void OnStarReached();
    float BarLength(int orientation) const;
    float BarThickness(int orientation) const;

    // Booster strip and the answers that need the buttons or the orb.
    void InitializeBoosters();
    void UpdateBoostersPosition();
    void ShowBoosters(bool visible);
    void EnableBoosters(bool enable);
    void DisableBoosters(bool disable);
    void MovingBroadcast();
    void StartMoving();
    void OnInitBoosters(unsigned long, const Game::Messages::InitBoosters&);
    void OnBoosterActivated(unsigned long, const Game::Messages::GameBoard::BoosterActivated&);
    void OnChoiceOnBoosterApplyPopup(unsigned long, const Game::Messages::ChoiceOnBoosterApplyPopup&);
    void OnGetHudMovementState(unsigned long, const Game::Messages::GameBoard::GetHudMovementState&);
    void OnDisableBoosterButtons(unsigned long, const Game::Messages::StartLevelPopup::DisableBoosterButtons&);
    void OnNeedHudPosition(unsigned long, const Game::Messages::GameBoard::NeedHudPosition&);
    void OnCreateBoxMask(unsigned long, const Game::Messages::Tutorial::CreateBoxMask&);
    const Layout& CurrentByScreen() const;

    // On the application's manager, with the component's id as sender; dropped without one.
    template <typename M> void EmitApp(const M& message) const
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
    }

    Engine::Framework::IRenderable mRenderable;
    // One orb serves both layouts, each with its own orbPlace, so a change of orientation has to
    // move it; PlaceOrb exists for that.
    IEntity mOrb;
    Layout mLayouts[2];
    bool mLandscape = false;
    bool mRelayoutPending = false;
    int mRelayoutCountdown = 0;
    bool mDirty = false;
    bool mShuffleShown = false;
    // Before the first tap readers get this pair, not an empty value.
    Pair mLastTapped{4, 0};
    float mClock = 0.0f;
    // mShown is what the player sees and mReceived what the rules last sent. While a bonus is
    // still flying they differ, so choose deliberately: rule decisions belong with mReceived,
    // texts on screen with mShown.
    SGameState mShown;
    SGameState mReceived;
    Game::DataModel::EGameModeType mGameMode = Game::DataModel::GAMEMODE_NONE;

    // Owns the HUDEvent objects, while mQueue holds only unsigned numbers. Being declared first,
    // the pool is built before the queues and destroyed after them.
    Engine::Common::PoolFactory<HUDEvent> mPool{kEventPoolSize};
    std::deque<unsigned int> mQueue;
    std::deque<unsigned int> mScoreValues[3];
    // These delays are members, not constants, so they can differ per instance. At 60 frames per
    // second 0.05 s is three frames and 0.2 s is twelve.
    float mDelayMoves = 0.05f;
    float mDelayCollectables = 0.05f;
    float mDelaySparks = 0.2f;
    CParticleEffectHandle mEffects[2];
    float mSparksTime = 0.0f;

    unsigned int mStarScores[3] = {};
    unsigned int mTargetScore = 0;
    unsigned int mRequired = 0;
    float mStarPositions[3] = {};
    bool mLit[3] = {};
    float mTargetFill = 0.0f;
    // Kept apart from mTargetFill so that the bar can glide: a new score moves the target at once,
    // and the shown value follows over several frames.
    float mShownFill = 0.0f;
    // Starts before the first star; -1 must not be used as an index into mLit, mStarScores or
    // mStarPositions.
    int mStarIndex = -1;
    bool mAchievedPlayed[4] = {};

    // Four buttons for eight boosterPlaces, four in each layout, so the buttons have to be
    // repositioned when the orientation changes.
    IEntity mBoosters[4];
    // A plain pointer that is null until it is set; the component does not share ownership through
    // it.
    Orvask::Backend::IStoreService* mStore = nullptr;
    bool mMoving = false;
};
