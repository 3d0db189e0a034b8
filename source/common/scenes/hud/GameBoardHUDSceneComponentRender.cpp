// The HUD's render component: its objects, life cycle, per-frame update, score and moves texts,
// the orb, the menu place and the shuffle notice.
#include "scenes/hud/GameBoardHUDSceneComponentRender.h"

#include "Common/NumberFormat.h"
#include "Framework/Application.h"
#include "Framework/DynamicMessageCreator.h"
#include "Input/InputComponentManager.h"
#include "core/Log.h"
#include "datamodel/EntitiesTypes.h"
#include "debug/DebugParameters.h"
#include "entities/board_effects/BoardEffects.h"
#include "factories/EntitiesFactory.h"
#include "scenes/SceneStates.h"
#include "utils/GameUtils.h"

#include <cstdio>

using Engine::Common::StringId;
namespace GB = Game::Messages::GameBoard;

namespace
{
// Indexed by kPortrait and kLandscape, like mLayouts, so the order of the names must follow those
// constants.
constexpr const char* kRoots[2] = {"PortraitScene", "LandscapeScene"};
// The booster strips are separate roots of the same scene. They hold the orb's placeholder and, in
// portrait, the one for the settings menu.
constexpr const char* kBoosterRoots[2] = {"BoostersPortraitScene", "BoostersLandscapeScene"};

// The "InitBoosters" animation event, as the message the strip's entry waits for.
void SendInitBoosters(unsigned long sender, Engine::Framework::IMessageManager& manager,
                      const Engine::Framework::AnimationEventData&,
                      Engine::Common::WeakPtr<Engine::Framework::IRenderObject>)
{
    manager.EmitMessage(sender, Game::Messages::InitBoosters{});
}

void SetInputHandling(bool enabled)
{
    // Without an input manager the request is dropped and not remembered for later.
    if (Engine::Framework::InputComponentManager* input = Engine::Framework::InputComponentManager::Get())
    {
        if (enabled)
        {
            input->EnableInputHandling();
        }
        else
        {
            input->DisableInputHandling();
        }
    }
}
} // namespace

GameBoardHUDSceneComponentRender::GameBoardHUDSceneComponentRender(unsigned long scopeId, const char* sceneFile,
                                                                   const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    mRenderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    AddRenderable(mRenderable);
    if (mRenderable.IsAlive())
    {
        // The landscape root gets its own depth while x and y stay as the scene file has them.
        if (const Object landscape = mRenderable.GetRenderObject(StringId(kRoots[kLandscape])).lock())
        {
            const Math::CVector3f& position = landscape->GetLocalPosition();
            landscape->SetLocalPosition(Math::CVector3f(position.x, position.y, kLandscapeDepth));
        }
    }
    else
    {
        // The component lives on without a scene: GetRenderObjects and FindAnywhere test the
        // renderable, and the layouts stay empty.
        ZV_LOG_ERROR("GameBoardHudScene", "%s could not be loaded", sceneFile);
    }
}

GameBoardHUDSceneComponentRender::~GameBoardHUDSceneComponentRender() = default;

void GameBoardHUDSceneComponentRender::AssignRenderObject(const Object& root, const char* name, Object& slot)
{
    // When the root or the child is missing, the slot keeps its former value. GetRenderObjects
    // relies on this for its fallback of the appearing stars.
    if (root && root->HasChildObject(StringId(name)))
    {
        slot = root->GetChildObject(StringId(name)).lock();
    }
}

void GameBoardHUDSceneComponentRender::AssignRenderObject(const Object& root, const char* name, const char* child,
                                                          Object& slot)
{
    // Two lookups in a row: if the first finds nothing, found stays empty and the second does
    // nothing, so the slot is left alone here too.
    Object found;
    AssignRenderObject(root, name, found);
    AssignRenderObject(found, child, slot);
}

void GameBoardHUDSceneComponentRender::GetRenderObjects()
{
    if (!mRenderable.IsAlive())
    {
        return;
    }
    // The position in this list is the index into goalIcon, goalNumber and goalAchieved.
    static constexpr const char* kGoalModes[4] = {"points", "collect", "rescue", "totem"};
    // The colour order is the index for the bar segments and for all the star arrays, and it
    // matches the star order in the logic component.
    static constexpr const char* kColours[3] = {"blue", "purple", "yellow"};
    // The longest name built here, "goal_collect_achieved_icon", has 26 characters and fits with
    // room to spare. A longer one would be cut by snprintf and then not be found.
    char name[64];
    for (int o = 0; o < 2; ++o)
    {
        const Object root = mRenderable.GetRenderObject(StringId(kRoots[o])).lock();
        if (!root)
        {
            // One missing orientation does not keep the other from being filled.
            continue;
        }
        Layout& layout = mLayouts[o];
        layout.root = root;
        // Only the landscape root is asked for this placeholder. The portrait one is taken from
        // the booster strip further down.
        if (o == kLandscape)
        {
            AssignRenderObject(root, "settings_menu_placeholder", layout.settingsMenu);
        }
        for (int b = 0; b < 4; ++b)
        {
            // The names count from 1 and the array from 0, so "booster1" goes to boosterPlaces[0].
            std::snprintf(name, sizeof(name), "booster%d", b + 1);
            AssignRenderObject(root, name, layout.boosterPlaces[b]);
        }
        AssignRenderObject(root, "score_number", layout.score);
        AssignRenderObject(root, "moves_number", layout.moves);
        for (int m = 0; m < 4; ++m)
        {
            std::snprintf(name, sizeof(name), "goal_%s_icon", kGoalModes[m]);
            AssignRenderObject(root, name, layout.goalIcon[m]);
            std::snprintf(name, sizeof(name), "goal_%s_number", kGoalModes[m]);
            AssignRenderObject(root, name, layout.goalNumber[m]);
            std::snprintf(name, sizeof(name), "goal_%s_achieved_icon", kGoalModes[m]);
            AssignRenderObject(root, name, layout.goalAchieved[m]);
        }
        for (int s = 0; s < 3; ++s)
        {
            std::snprintf(name, sizeof(name), "star_stick%d", s + 1);
            AssignRenderObject(root, name, layout.starSticks[s]);
        }
        for (int s = 0; s < 3; ++s)
        {
            std::snprintf(name, sizeof(name), "bar_%s", kColours[s]);
            AssignRenderObject(root, name, layout.segments[s]);
        }
        AssignRenderObject(root, "bar_empty", layout.emptyBar);
        for (int s = 0; s < 3; ++s)
        {
            std::snprintf(name, sizeof(name), "star_%s_off", kColours[s]);
            AssignRenderObject(root, name, layout.starsOff[s]);
            std::snprintf(name, sizeof(name), "star_%s_on", kColours[s]);
            AssignRenderObject(root, name, layout.starsOn[s]);
        }
        for (int s = 0; s < 3; ++s)
        {
            std::snprintf(name, sizeof(name), "star_%s_on", kColours[s]);
            // The lit star itself is stored first, and the next call replaces it with the child
            // "star_aparition" if there is one. A star without that child therefore plays its
            // appearance on itself.
            AssignRenderObject(root, name, layout.starsAppear[s]);
            AssignRenderObject(root, name, "star_aparition", layout.starsAppear[s]);
        }
    }
    for (int o = 0; o < 2; ++o)
    {
        const Object strip = mRenderable.GetRenderObject(StringId(kBoosterRoots[o])).lock();
        // A strip that was not found is an empty root, which AssignRenderObject accepts, so no
        // check is needed here.
        AssignRenderObject(strip, "orb_placeholder", mLayouts[o].orbPlace);
        if (o == kPortrait)
        {
            AssignRenderObject(strip, "settings_menu_placeholder", mLayouts[kPortrait].settingsMenu);
        }
    }
}

void GameBoardHUDSceneComponentRender::DoInitialise()
{
    // This comes first because the steps below read the layouts; before it, EmitMenuPosition would
    // find no placeholder and send nothing.
    GetRenderObjects();
    if (EntitiesFactory* factory = EntitiesFactory::Get())
    {
        mOrb = factory->CreateGameEntity(GetScopeId(), Game::Entities::Types::OrbSphere, mOwner);
    }
    if (mOrb.IsAlive())
    {
        // The orb is switched on here, hidden again by OnInitializeHUD, and brought back when
        // ShowHUD is called with true.
        mOrb.GetMessageManager().EmitMessage(GetOwnerEntityId(), GB::OrbSetVisible{true});
    }
    else
    {
        ZV_LOG_WARNING("GameBoardHudScene", "no entity of the kind OrbSphere; the HUD goes on without its orb");
    }
    mDelayMoves = Game::DebugParameters::ReadFloat("delay_update_moves", 0.05f);
    mDelayCollectables = Game::DebugParameters::ReadFloat("delay_update_collectables", 0.05f);
    mDelaySparks = Game::DebugParameters::ReadFloat("delay_hud_sparks", 0.2f);
    Reset();
    // The orientation is read once here. Later changes arrive through OnResolutionChanged.
    mLandscape = GameUtils::IsLandsCape();
    EmitMenuPosition(mLandscape);
    InitializeBoosters();
}

void GameBoardHUDSceneComponentRender::DoRegisterMessageHandlers()
{
    using Self = GameBoardHUDSceneComponentRender;
    // With no application this is an empty manager, which is then handed to the registrations
    // below.
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance != nullptr
                                                 ? Engine::Framework::Application::ms_pInstance->GetMessageManager()
                                                 : Engine::Framework::IMessageManager();
    namespace SD = Game::Messages::SceneDirector;
    mHandlers.RegisterHandler<Self, GB::GameStateUpdate>(app, this, &Self::OnGameStateUpdate);
    mHandlers.RegisterHandler<Self, Game::Messages::InitializeHUD>(app, this, &Self::OnInitializeHUD);
    mHandlers.RegisterHandler<Self, Game::Messages::Recorder::RecorderReplay>(app, this, &Self::OnRecorderReplay);
    mHandlers.RegisterHandler<Self, Game::Messages::Recorder::RecorderStop>(app, this, &Self::OnRecorderStop);
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(app, this,
                                                                                        &Self::OnResolutionChanged);
    mHandlers.RegisterHandler<Self, GB::ShowHUDShuffle>(app, this, &Self::OnShowHUDShuffle);
    mHandlers.RegisterHandler<Self, GB::ShuffleFinished>(app, this, &Self::OnHideHUDShuffle);
    mHandlers.RegisterHandler<Self, GB::BonusCollectedAnimationComplete>(app, this,
                                                                         &Self::OnBonusCollectedAnimationComplete);
    mHandlers.RegisterHandler<Self, SD::WillAppear>(app, this, &Self::OnWillAppear);
    mHandlers.RegisterHandler<Self, SD::WillDisappear>(app, this, &Self::OnWillDisappear);
    mHandlers.RegisterHandler<Self, Game::Messages::ShowGameHUD>(app, this, &Self::OnShowHUD);
    mHandlers.RegisterHandler<Self, GB::RemovePattern>(app, this, &Self::OnRemovePattern);
    mHandlers.RegisterHandler<Self, GB::BoosterActivated>(app, this, &Self::OnBoosterActivated);
    mHandlers.RegisterHandler<Self, Game::Messages::ChoiceOnBoosterApplyPopup>(app, this,
                                                                               &Self::OnChoiceOnBoosterApplyPopup);
    mHandlers.RegisterHandler<Self, GB::GetHudMovementState>(app, this, &Self::OnGetHudMovementState);
    mHandlers.RegisterHandler<Self, Game::Messages::StartLevelPopup::DisableBoosterButtons>(
        app, this, &Self::OnDisableBoosterButtons);
    mHandlers.RegisterHandler<Self, GB::BoardReadyToPlay>(app, this, &Self::OnBoardReadyToPlay);
    mHandlers.RegisterHandler<Self, GB::InitializeBoard>(app, this, &Self::OnInitializeBoard);
    mHandlers.RegisterHandler<Self, GB::EnableDisableInputHandler>(app, this, &Self::OnEnableDisableInputHandler);

    // The owner's manager carries the finished animations and the messages the logic component
    // passes on: BonusStateFinished, NeedHudPosition and CreateBoxMask. Registering these three on
    // the application's manager would bypass the logic component's choice of what to forward.
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnRenderAnimationFinishedMessage);
    mHandlers.RegisterHandler<Self, GB::BonusStateFinished>(own, this, &Self::OnBonusStateFinished);
    if (Engine::Framework::DynamicMessageCreator* creator = mOwner.GetDynamicMessageCreator())
    {
        // The animation event is added only if the owner does not know it yet, so registering
        // again does not add it twice.
        if (!creator->HasMessage(StringId("InitBoosters")))
        {
            creator->AddMessage(StringId("InitBoosters"), &SendInitBoosters);
        }
    }
    mHandlers.RegisterHandler<Self, Game::Messages::InitBoosters>(own, this, &Self::OnInitBoosters);
    mHandlers.RegisterHandler<Self, GB::NeedHudPosition>(own, this, &Self::OnNeedHudPosition);
    mHandlers.RegisterHandler<Self, Game::Messages::Tutorial::CreateBoxMask>(own, this, &Self::OnCreateBoxMask);

    mHandlers.RegisterHandler<Self, GB::StartEarthQuake>(app, this, &Self::OnStartEarthQuake);
    mHandlers.RegisterHandler<Self, GB::EarhQuakeFinished>(app, this, &Self::OnEarhQuakeFinished);
}

// Brings the HUD back to a state without a level. It runs at initialisation and at the start of
// OnInitializeHUD, which must store the new level's values afterwards because this wipes the shown
// state and the game mode.
void GameBoardHUDSceneComponentRender::Reset()
{
    ShowBoosters(false);
    ResetGoalsAndStars();
    mShown = SGameState();
    // While the mode is GAMEMODE_NONE, UpdateHUD leaves the goal windows alone.
    mGameMode = Game::DataModel::GAMEMODE_NONE;
    DestroyEffects();
    mSparksTime = 0.0f;
    mClock = 0.0f;
    mRelayoutPending = false;
    mRelayoutCountdown = 0;
    ReleaseQueuedEvents();
    // Forces one UpdateHUD in the next DoUpdate, even if no game state has changed.
    mDirty = true;
    ShowParticleSfx(SFX_MOVES_BLINK, false);
}

void GameBoardHUDSceneComponentRender::ShowHUD(bool show)
{
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(show);
    }
    // Hiding only switches visibility. The appear animations below belong to showing.
    if (!show)
    {
        return;
    }
    // When "OnAppear" ends, OnRenderAnimationFinishedMessage closes the movement and asks for a
    // new layout.
    GameUtils::PlayAnimationForChildren(mOwner, "OnAppear");
    if (mOrb.IsAlive())
    {
        mOrb.GetMessageManager().EmitMessage(GetOwnerEntityId(), GB::OrbSetVisible{true});
        GameUtils::PlayAnimationForChildren(mOrb, GameUtils::IsLandsCape() ? "OnAppearLandscape" : "OnAppearPortrait");
    }
}

void GameBoardHUDSceneComponentRender::UpdateHUD(const SGameState& state)
{
    // Cleared before the work starts, so that a request raised during it would hold for the next
    // frame.
    mDirty = false;
    const Engine::Common::String score =
        Engine::Common::ConvertNumberToStringWithThousandSeparators(static_cast<long long>(state.score));
    char moves[32];
    std::snprintf(moves, sizeof(moves), "%d", static_cast<int>(state.movesLeft));
    // Both orientations are written each time, so the texts are already right when the screen is
    // turned.
    for (const Layout& layout : mLayouts)
    {
        if (layout.score)
        {
            layout.score->SetText(score.GetText());
        }
        if (layout.moves)
        {
            layout.moves->SetText(moves);
        }
    }
    if (mGameMode == Game::DataModel::GAMEMODE_SCORE)
    {
        UpdateGoalWindowScore();
    }
    else if (mGameMode == Game::DataModel::GAMEMODE_COLLECT || mGameMode == Game::DataModel::GAMEMODE_RESCUE ||
             mGameMode == Game::DataModel::GAMEMODE_TOTEM)
    {
        UpdateGoalWindow(mGameMode);
    }
    // The bar is measured against the score for three stars. With 30000 needed, a score of 12000
    // gives a fill of 0.4, and high scores stop at kMaxFill. If that score is 0, the fill stays 0
    // and nothing is divided by it.
    const float threeStars = static_cast<float>(mStarScores[2]);
    mTargetFill = 0.0f;
    if (threeStars > 0.0f)
    {
        const float fill = static_cast<float>(state.score) / threeStars;
        mTargetFill = fill < kMaxFill ? fill : kMaxFill;
    }
}

// Runs the frame in a fixed order: movement, game state, texts, star bar, queue notice, then any
// pending layout.
void GameBoardHUDSceneComponentRender::DoUpdate(float dt)
{
    if (mMoving)
    {
        MovingBroadcast();
    }
    // Remembered before the local state is updated, because that step may empty the queue. The
    // notice below then still goes out in the frame in which the queue runs dry, with false, and
    // stops after it.
    const bool queued = !mQueue.empty();
    // The update stands on the left of the "or" so that it runs in every frame. With mDirty first,
    // a dirty frame would skip it.
    if (UpdateLocalGameState(dt) || mDirty)
    {
        UpdateHUD(mShown);
    }
    UpdateStarBar(dt);
    if (queued)
    {
        EmitApp(GB::HUDPendingUpdate{!mQueue.empty()});
    }
    if (mRelayoutPending)
    {
        // The layout waits for the counter to reach zero. Set to 2, it is 1 after the first update
        // and 0 after the second, and the third does the work. ResolutionChanged clears the
        // pending flag, so the decrement that follows it has no effect: the counter is set anew
        // with each request.
        if (mRelayoutCountdown == 0)
        {
            ResolutionChanged();
        }
        --mRelayoutCountdown;
    }
    mClock += dt;
}

void GameBoardHUDSceneComponentRender::PlaceOrb()
{
    const Object& place = mLayouts[mLandscape ? kLandscape : kPortrait].orbPlace;
    // An orb or a placeholder that is missing leaves the orb where it is.
    if (mOrb.IsAlive() && place)
    {
        mOrb.SetWorldPosition(place->GetPosition());
    }
}

void GameBoardHUDSceneComponentRender::EmitMenuPosition(bool landscape)
{
    const Object& menu = mLayouts[landscape ? kLandscape : kPortrait].settingsMenu;
    // Without a placeholder no position is sent, rather than a made-up one.
    if (menu)
    {
        EmitApp(GB::UpdateSettingsMenuPosition{menu->GetPosition()});
    }
}

void GameBoardHUDSceneComponentRender::ResolutionChanged()
{
    mRelayoutPending = false;
    PlaceOrb();
    EmitMenuPosition(mLandscape);
    // While the HUD is moving the boosters are not placed. EndMoving asks for another layout when
    // the animation ends, and that one places them.
    if (!mMoving)
    {
        UpdateBoostersPosition();
    }
}

GameBoardHUDSceneComponentRender::Object GameBoardHUDSceneComponentRender::FindAnywhere(const char* name) const
{
    // Searches the whole renderable by name instead of one orientation's root, which suits the
    // shuffle notice, as it is not kept in the layouts.
    return mRenderable.IsAlive() ? mRenderable.GetRenderObject(StringId(name)).lock() : Object();
}

void GameBoardHUDSceneComponentRender::HideShuffle()
{
    if (const Object shuffle = FindAnywhere("shuffle"))
    {
        shuffle->SetVisible(false);
    }
}

void GameBoardHUDSceneComponentRender::OnInitializeHUD(unsigned long, const Game::Messages::InitializeHUD& message)
{
    // Must come before the assignments below, since it clears mShown.
    Reset();
    for (int i = 0; i < 3; ++i)
    {
        // The fields are unsigned, so a negative score is raised to 0 first. Converted directly,
        // -1 would become a huge number that no player could reach.
        mStarScores[i] = static_cast<unsigned int>(message.starScores[i] > 0 ? message.starScores[i] : 0);
    }
    mRequired = message.objectiveRequirement;
    mTargetScore = static_cast<unsigned int>(message.firstStarScore > 0 ? message.firstStarScore : 0);
    mShown = message.state;
    mStarIndex = -1;
    mShuffleShown = false;
    // Every level plays its goal's tick again.
    for (bool& played : mAchievedPlayed)
    {
        played = false;
    }
    // The mode is handed over after Reset has put it back to GAMEMODE_NONE and before UpdateHUD
    // below uses it to choose the goal window.
    InitializeObjectiveData(message.gameMode);
    PlaceOrb();
    if (mOrb.IsAlive())
    {
        // The orb stays out of sight while the level is set up and returns with ShowHUD.
        mOrb.GetMessageManager().EmitMessage(GetOwnerEntityId(), GB::OrbSetVisible{false});
    }
    UpdateHUD(message.state);
    HideShuffle();
}

void GameBoardHUDSceneComponentRender::OnShowHUD(unsigned long, const Game::Messages::ShowGameHUD& message)
{
    // Any movement still marked as running is ended and announced before the HUD is shown or
    // hidden.
    mMoving = false;
    EmitApp(GB::HudMovementState{false});
    ShowHUD(message.show);
}

void GameBoardHUDSceneComponentRender::OnWillDisappear(unsigned long,
                                                       const Game::Messages::SceneDirector::WillDisappear& message)
{
    // Other scenes that disappear leave the orb and the boosters untouched.
    if (message.state != SCENE_GAME_HUD)
    {
        return;
    }
    if (mOrb.IsAlive())
    {
        mOrb.GetMessageManager().EmitMessage(GetOwnerEntityId(), GB::OrbSetVisible{false});
    }
    ShowBoosters(false);
    EnableBoosters(false);
}

// Ends a movement and tells listeners so. With relayout set, positions are taken again once the
// counter of 3 has run down, in the fourth update after this call.
void GameBoardHUDSceneComponentRender::EndMoving(bool relayout)
{
    mMoving = false;
    EmitApp(GB::HudMovementState{false});
    if (relayout)
    {
        mRelayoutPending = true;
        mRelayoutCountdown = 3;
    }
}

void GameBoardHUDSceneComponentRender::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    static const StringId kFadeOut("FadeOut");
    static const StringId kMovesAlert("OnMovesAlert");
    static const StringId kAppear("OnAppear");
    static const StringId kBoostersDisappear("OnBoostersDisappear");
    static const StringId kBoostersAppear("OnBoostersAppear");
    if (message.animation == kFadeOut)
    {
        // The notice is hidden only now, at the end of the fade that OnHideHUDShuffle started.
        // Hiding it there would cut the fade short.
        HideShuffle();
    }
    else if (message.animation == kMovesAlert)
    {
        // The count is looked at again when the alert ends, so the blinking stops if the moves are
        // no longer below the limit. The cast keeps both sides of the comparison unsigned.
        ShowParticleSfx(SFX_MOVES_BLINK, mShown.movesLeft < static_cast<unsigned int>(kMovesAlertBelow));
    }
    else if (message.animation == kAppear || message.animation == kBoostersDisappear ||
             message.animation == kBoostersAppear)
    {
        // These three animations move HUD parts, so their end also ends the movement and the
        // places are read anew.
        EndMoving(true);
    }
}

void GameBoardHUDSceneComponentRender::OnRemovePattern(unsigned long, const GB::RemovePattern& message)
{
    mLastTapped = Pair{message.column, message.row};
}

void GameBoardHUDSceneComponentRender::OnShowHUDShuffle(unsigned long, const GB::ShowHUDShuffle& message)
{
    const Object shuffle = FindAnywhere("shuffle");
    if (!shuffle)
    {
        return;
    }
    shuffle->SetVisible(true);
    mShuffleShown = true;
    // Without animation the notice simply appears, since it was made visible above.
    if (message.animate)
    {
        PlayOnChildren(shuffle, "FadeIn");
        PlayOnChildren(shuffle, "Rotate");
    }
}

void GameBoardHUDSceneComponentRender::OnHideHUDShuffle(unsigned long, const GB::ShuffleFinished&)
{
    const Object shuffle = FindAnywhere("shuffle");
    if (!shuffle)
    {
        return;
    }
    // The flag drops as the fade begins, while the notice is still on screen. A change of screen
    // size during the fade therefore hides it at once.
    mShuffleShown = false;
    PlayOnChildren(shuffle, "FadeOut");
}

void GameBoardHUDSceneComponentRender::OnResolutionChanged(
    unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange& message)
{
    // The new size comes from the message itself. As in the logic component, a square screen
    // counts as portrait.
    mLandscape = message.screenSize.x > message.screenSize.y;
    mRelayoutPending = true;
    // Overwrites a countdown already running, so several size changes in a row lead to one layout
    // after the last of them.
    mRelayoutCountdown = 2;
    if (!mShuffleShown)
    {
        // A notice still in use stays visible through the change of size.
        HideShuffle();
    }
}

void GameBoardHUDSceneComponentRender::OnRecorderReplay(unsigned long, const Game::Messages::Recorder::RecorderReplay&)
{
    // Only the landscape root is hidden for a replay and brought back by OnRecorderStop. The
    // portrait root is not touched.
    if (mLayouts[kLandscape].root)
    {
        mLayouts[kLandscape].root->SetVisible(false);
    }
}

void GameBoardHUDSceneComponentRender::OnRecorderStop(unsigned long, const Game::Messages::Recorder::RecorderStop&)
{
    if (mLayouts[kLandscape].root)
    {
        mLayouts[kLandscape].root->SetVisible(true);
    }
}

void GameBoardHUDSceneComponentRender::OnBoardReadyToPlay(unsigned long, const GB::BoardReadyToPlay&)
{
    // Ends the input pause that OnInitializeBoard began and releases the boosters along with it.
    SetInputHandling(true);
    DisableBoosters(false);
}

void GameBoardHUDSceneComponentRender::OnInitializeBoard(unsigned long, const GB::InitializeBoard& message)
{
    // A room sent again to a board already on screen leaves the input as it is.
    if (!message.refresh)
    {
        SetInputHandling(false);
    }
}

void GameBoardHUDSceneComponentRender::OnEnableDisableInputHandler(unsigned long,
                                                                   const GB::EnableDisableInputHandler& message)
{
    SetInputHandling(message.enable);
}

void GameBoardHUDSceneComponentRender::OnStartEarthQuake(unsigned long, const GB::StartEarthQuake&)
{
    // Input is off during the quake and comes back with OnEarhQuakeFinished.
    SetInputHandling(false);
}

void GameBoardHUDSceneComponentRender::OnEarhQuakeFinished(unsigned long, const GB::EarhQuakeFinished&)
{
    SetInputHandling(true);
}

void GameBoardHUDSceneComponentRender::DoDestroy()
{
    // Stops DoUpdate from sending further movement broadcasts.
    mMoving = false;
    DestroyEffects();
    BoardEffects::DestroyEntity(mOrb);
    // The handle is emptied after the entity is destroyed, so later IsAlive checks on mOrb fail.
    // The booster buttons below are treated the same way.
    mOrb = IEntity();
    for (IEntity& button : mBoosters)
    {
        BoardEffects::DestroyEntity(button);
        button = IEntity();
    }
}
