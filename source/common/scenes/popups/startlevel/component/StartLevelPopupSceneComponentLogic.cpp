/*
 * Controls the start level popup from the query for a level to the start of its board. SetLevel
 * fills the name, objective and stars under both the landscape and the portrait root, so these
 * need no refresh after a turn. Play and close do not act at once: the released id is kept in
 * mLastReleasedButton, the popup closes, and OnDisappeared carries out the action a single time.
 * For play that means arming CBoardWatch and then emitting StartLevel; the watch requests the
 * board's scene when BoardInitialized arrives. The logic can also run under another scene state,
 * where it uses the level already loaded instead of loading one.
 */
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentLogic.h"

#include "Common/NumberFormat.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Entity.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IProgressionService.h"
#include "messagesdefinitions/BackendMessages.h"
#include "core/Log.h"
#include "datamodel/DataModelManager.h"
#include "tutorial/ITutorialLoader.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
constexpr const char* kChannel = "StartLevelPopup";
namespace M = Game::Messages;
using Game::BoosterConstants::EBooster;

Popups::SPopupLook StartLevelLook()
{
    Popups::SPopupLook look;
    look.root = "LandscapeScene";
    look.otherRoot = "PortraitScene";
    look.appear = "OnAppear";
    look.disappear = "OnDisappear";
    look.curtain = true;
    look.fast = true;
    look.allObjects = true;
    return look;
}

// Turns the board's BoardInitialized of a level this popup started into the board's scene change.
// The popup's scene is unloaded once it has asked to be closed, usually before the board is ready,
// so the watch is kept by an entity of its own, made once and armed by every start.
class CBoardWatch : public Engine::Framework::ComponentLogic
{
public:
    explicit CBoardWatch(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

    static void Arm(int level)
    {
        // One entity serves all popups of the process. The IsAlive test covers both the first call
        // and a watch that has been destroyed since.
        static Engine::Framework::IEntity watch;
        if (!watch.IsAlive())
        {
            // Scope 0 and an empty parent tie the entity neither to the popup's scope nor to its
            // owner.
            watch = Engine::Framework::IEntity::Create(0, Engine::Framework::IEntity());
            Engine::Framework::IComponentLogic logic = Engine::Framework::IComponentLogic::Create<CBoardWatch>(0);
            if (!watch.IsAlive() || !logic.IsAlive())
            {
                ZV_LOG_ERROR(kChannel, "no watch for the board of level %d", level);
                return;
            }
            watch.AddComponent(logic);
        }
        if (auto* self = Find(watch))
        {
            // A flag, not a counter: arming twice before a board arrives still gives one scene
            // change.
            self->mArmed = true;
        }
    }

protected:
    void DoRegisterMessageHandlers() override
    {
        if (Engine::Framework::Application::ms_pInstance == nullptr)
        {
            return;
        }
        Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<CBoardWatch, M::GameBoard::BoardInitialized>(app, this, &CBoardWatch::OnBoard);
    }

private:
    static CBoardWatch* Find(const Engine::Framework::IEntity& entity)
    {
        // Searched on each Arm instead of being cached, so no pointer to a destroyed component can
        // be left behind.
        for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<CBoardWatch*>(component.GetImplementation()))
            {
                return found;
            }
        }
        return nullptr;
    }
    void OnBoard(unsigned long, const M::GameBoard::BoardInitialized&)
    {
        // The message is heard for any board that gets initialised; without a preceding Arm it is
        // not this popup's level and is ignored.
        if (!mArmed)
        {
            return;
        }
        // Cleared before emitting, so another BoardInitialized sent while ChangeScene is being
        // handled cannot cause a second change.
        mArmed = false;
        M::SceneDirector::ChangeScene change;
        change.state = SCENE_LOAD_GAMEBOARD;
        Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), change);
    }

    bool mArmed = false;
};

std::string Decimal(int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return text;
}
} // namespace

StartLevelPopupSceneComponentLogic::StartLevelPopupSceneComponentLogic(unsigned long scopeId)
    : StartLevelPopupSceneComponentLogic(scopeId, SCENE_LAUNCH_POPUP_START_LEVEL)
{
}

// Takes the state under which the popup runs. Comparisons of GetState() with
// SCENE_LAUNCH_POPUP_START_LEVEL then decide whether level data and tutorial are loaded, whether
// the menu is told to disappear and whether a missing level leads back to the title screen.
StartLevelPopupSceneComponentLogic::StartLevelPopupSceneComponentLogic(unsigned long scopeId, ESceneState state)
    : PopupComponentLogic(scopeId, state, StartLevelLook())
{
}

// Returns the value that goes with a booster in the StartLevel message.
int StartLevelPopupSceneComponentLogic::UseValue(EBooster booster)
{
    // The switch works on the booster named in the data row, not on the argument. An argument
    // whose row names BOOSTER_DYNAMITE therefore gives 3, and one whose row names a booster
    // outside the three cases gives 1.
    const EBooster row = Game::BoosterConstants::GetBoosterData(booster).booster;
    switch (row)
    {
    case Game::BoosterConstants::BOOSTER_FOUR_WAY_LINE_BLAST:
    case Game::BoosterConstants::BOOSTER_COLOR_BOMB:
    case Game::BoosterConstants::BOOSTER_DYNAMITE:
        return 3;
    default:
        return 1;
    }
}

void StartLevelPopupSceneComponentLogic::OnInitialise()
{
    // Without a backend the service pointers are not assigned here, which is why OnSetLevel tests
    // mProgression before using it.
    if (Orvask::Backend::Context* backend = Orvask::Backend::Context::Get())
    {
        mProgression = backend->GetProgressionService();
        mConnection = backend->GetConnectionServiceProxy();
        mSocial = backend->GetSocialService();
        mLives = backend->GetLifeServiceProxy();
    }
    // Each button is made once per root, so one EButton value stands for two ids. IsButton accepts
    // either of them, which keeps the handlers independent of the orientation.
    for (int root = 0; root < 2; ++root)
    {
        auto& buttons = mRootButtons[root];
        const char* name = kRoots[root];
        buttons[BUTTON_PLAY] = MakeButtonUnder(name, kButtonObjects[BUTTON_PLAY], 0.0f, false, false);
        buttons[BUTTON_CLOSE] = MakeButtonUnder(name, kButtonObjects[BUTTON_CLOSE], kCloseMargin, false, true);
        buttons[BUTTON_CONNECT] = MakeButtonUnder(name, kButtonObjects[BUTTON_CONNECT], 0.0f, false, true);
        buttons[BUTTON_CONNECT_SMALL] = MakeButtonUnder(name, kButtonObjects[BUTTON_CONNECT_SMALL], 0.0f, false, true);
        buttons[BUTTON_SEND_ALL] = MakeButtonUnder(name, kButtonObjects[BUTTON_SEND_ALL], 0.0f, false, false);
        buttons[BUTTON_SEND_ALL_SMALL] =
            MakeButtonUnder(name, kButtonObjects[BUTTON_SEND_ALL_SMALL], 0.0f, false, false);
    }
    // The starting value against which the first OnScreenSizeChange decides whether the screen has
    // turned.
    mLandscape = IsLandscapeGame();
    // The scene holds groups for a failed, a completed and a starting level; the popup begins with
    // the last of these shown and the other two hidden.
    ShowLevelFail(false);
    ShowLevelCompleted(false);
    ShowLevelStart(true);
    ShowButtonText("popup_play_button");
}

void StartLevelPopupSceneComponentLogic::RegisterServiceHandlers()
{
    using Self = StartLevelPopupSceneComponentLogic;
    RegisterApp<M::StartLevelPopup::SetLevel>(this, &Self::OnSetLevel);
    RegisterApp<Engine::Framework::Messages::SystemScreenSizeChange>(this, &Self::OnScreenSizeChange);
    RegisterApp<M::BoosterSelected>(this, &Self::OnBoosterSelected);
    RegisterApp<M::Backend::SocialConnectionStateChanged>(this, &Self::OnSocialConnectionStateChanged);
    RegisterApp<M::StartLevelPopup::UserLifeButtonState>(this, &Self::OnUserLifeButtonState);
    RegisterApp<Orvask::ClearAvatarTextures>(this, &Self::OnClearAvatarTextures);
    // From here on the handlers are registered through the owner instead of the application.
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::GetTopList>(this, &Self::OnGetTopList);
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::LifeRequestFlowStarted>(this,
                                                                               &Self::OnLifeRequestFlowStarted);
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::LifeRequestFlowFinished>(this,
                                                                                &Self::OnLifeRequestFlowFinished);
}

void StartLevelPopupSceneComponentLogic::OnAppear()
{
    OnWillAppearAux();
}

// The flag in the query is false for the plain start popup and true under any other state. Until
// SetLevel arrives the popup has no level to show.
void StartLevelPopupSceneComponentLogic::OnWillAppearAux()
{
    // The curtain and both roots' appear clips are the frame's; the level comes from the map.
    EmitApp(M::VoyraMap::QueryLevelInfoForPopUp{GetState() != SCENE_LAUNCH_POPUP_START_LEVEL});
}

// Fills the popup for the level in the message. The level data is loaded first because mode and
// objective are read from the model, and the tutorial comes last, after the texts, icons and stars
// have been set.
void StartLevelPopupSceneComponentLogic::OnSetLevel(unsigned long, const M::StartLevelPopup::SetLevel& message)
{
    const bool startLevel = GetState() == SCENE_LAUNCH_POPUP_START_LEVEL;
    Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    bool loaded = false;
    if (startLevel)
    {
        loaded = model != nullptr && model->LoadLevelData(message.level);
        if (!loaded)
        {
            ZV_LOG_WARNING(kChannel, "level %d has no data: shown without its objective", message.level);
        }
        EmitApp(M::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage{kFunnelLevelShown, message.level});
    }
    else
    {
        // Under another state the level is expected to be in the model already; it is checked
        // here, not loaded.
        loaded = model != nullptr && model->IsLevelLoaded();
    }
    mLevel = message.level;
    mLevelSet = true;
    if (mProgression != nullptr)
    {
        if (const Tessun::CStarLevelDefinition* definition = mProgression->GetLevelDefinition(mLevel))
        {
            // All or nothing: with two star scores the three targets become 0, with three or more
            // the first three are copied. Without a definition mTargets stays as it was. The
            // targets go out with StartLevel.
            const bool three = definition->starScores.GetSize() >= 3;
            for (int star = 0; star < 3; ++star)
            {
                mTargets[star] = three ? definition->starScores[star] : 0;
            }
        }
    }
    ShowLevelName(mLevel);
    // These defaults stand when no level data is loaded, and ShowObjectives then gets no mode to
    // show.
    Game::DataModel::EGameModeType mode = Game::DataModel::GAMEMODE_NONE;
    int objective = 0;
    // loaded is true only if model is not null, so the accesses below need no further test.
    if (loaded)
    {
        mode = model->GetGameMode().mType;
        // A score level is measured by its one star score, other modes by their object
        // requirement.
        objective = mode == Game::DataModel::GAMEMODE_SCORE
                        ? model->GetLevelDefinition().mStarLevelDefinition.mOneStarScore
                        : model->GetGameMode().mObjectRequirement;
    }
    ShowObjectives(mode, objective, message.lastScore);
    ShowStars(message.stars);
    UpdateHighscoreListAndConnectLayout();
    if (startLevel)
    {
        // The tutorial of this level is loaded before TryStartTutorial asks for it to begin.
        // Without a loader the request is still sent.
        if (Game::ITutorialLoader* tutorials = Engine::Common::Singleton<Game::ITutorialLoader*>::Get())
        {
            tutorials->LoadTutorial(mLevel);
        }
        EmitApp(M::Tutorial::TryStartTutorial{SCENE_VOYRA_MAP});
    }
}

void StartLevelPopupSceneComponentLogic::ShowLevelName(int level)
{
    LocalizeOnBoth("level_text", "levelstart_header", Decimal(level).c_str());
}

void StartLevelPopupSceneComponentLogic::ShowObjectives(Game::DataModel::EGameModeType mode, int objective, int)
{
    // The mode doubles as index into the icon and text tables. The range test in the next line
    // guards the table reads at the end of this method, which a mode outside 0 to kModes - 1 would
    // take out of bounds.
    const int index = static_cast<int>(mode);
    const bool known = index >= 0 && index < kModes;
    for (int icon = 0; icon < kModes; ++icon)
    {
        // Goes over all icons, so the one of an earlier level is hidden again. Mode index 1 shows
        // icon 1 and hides the others; an unknown mode hides them all.
        ShowOnBoth(kTargetNames[icon], known && icon == index);
    }
    // A level without a mode (or without data) shows no objective at all.
    ShowOnBoth("gameMode_text", known);
    if (!known)
    {
        return;
    }
    const Engine::Common::String value = Engine::Common::ConvertNumberToStringWithThousandSeparators(objective);
    // The singular text is for exactly 1; an objective of 0 takes the plural one.
    const char* key = objective == 1 ? kTargetTextsSingular[index] : kTargetTexts[index];
    LocalizeOnBoth("gameMode_text", key, value.GetText());
}

void StartLevelPopupSceneComponentLogic::ShowStars(int stars)
{
    for (int star = 0; star < 3; ++star)
    {
        // With stars at 2, stars 0 and 1 are shown and star 2 is hidden. A value of 0 or less
        // hides all three, 3 or more shows all.
        ShowOnBoth(kStars[star], star < stars);
    }
}

void StartLevelPopupSceneComponentLogic::ShowLevelFail(bool show)
{
    ShowOnBoth("Level_failed", show);
}

void StartLevelPopupSceneComponentLogic::ShowLevelCompleted(bool show)
{
    ShowOnBoth("level_completed", show);
}

void StartLevelPopupSceneComponentLogic::ShowLevelStart(bool show)
{
    ShowOnBoth("booster_group", show);
    ShowOnBoth("objetives_group", show);
    ShowOnBoth("star_level_group", show);
}

void StartLevelPopupSceneComponentLogic::ShowButtonText(const char* key)
{
    for (const char* root : kRoots)
    {
        GameUtils::LocalizeTextSubObjects(mOwner, root, "play_text", key);
    }
}

// Writes to both roots, including the one not on display, so the text is already in place when the
// screen turns.
void StartLevelPopupSceneComponentLogic::LocalizeOnBoth(const char* object, const char* key, const char* parameter)
{
    for (const char* root : kRoots)
    {
        GameUtils::LocalizeTextSubObjects1(mOwner, root, object, key, parameter);
    }
}

void StartLevelPopupSceneComponentLogic::ShowOnBoth(const char* object, bool visible)
{
    for (const char* root : kRoots)
    {
        GameUtils::SetObjectVisible2(mOwner, root, object, visible);
    }
}

bool StartLevelPopupSceneComponentLogic::IsButton(unsigned long id, EButton button) const
{
    return Is(mRootButtons[kLandscape][button], id) || Is(mRootButtons[kPortrait][button], id);
}

void StartLevelPopupSceneComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    // Releases are dropped once closing has begun or play has switched input off.
    // mLastReleasedButton thus still names the button that decided the closing when
    // OnDisappearedAux reads it.
    if (IsClosing() || mInputOff)
    {
        return;
    }
    mLastReleasedButton = buttonId;
    OnButtonReleasedAux(buttonId);
}

void StartLevelPopupSceneComponentLogic::OnButtonReleasedAux(unsigned long buttonId)
{
    if (IsButton(buttonId, BUTTON_PLAY))
    {
        // Only the closing starts here; the boosters are gathered and the level is started in
        // OnDisappearedAux, after the popup has disappeared.
        StartClosingPopup();
        if (GetState() == SCENE_LAUNCH_POPUP_START_LEVEL)
        {
            EmitApp(M::SceneDirector::WillDisappear{SCENE_GAME_MENU});
        }
        DisableAllButtons();
    }
    else if (IsButton(buttonId, BUTTON_CLOSE))
    {
        StartClosingPopup();
        GameUtils::NotifyLevelUnselected();
        GameUtils::NotifyPlacementChanged(PurchasePlacementProvider::Map);
    }
    else if (IsButton(buttonId, BUTTON_CONNECT) || IsButton(buttonId, BUTTON_CONNECT_SMALL))
    {
        Connect();
    }
    else if (IsButton(buttonId, BUTTON_SEND_ALL) || IsButton(buttonId, BUTTON_SEND_ALL_SMALL))
    {
        SendLifeToAll();
    }
}

void StartLevelPopupSceneComponentLogic::OnBackButton()
{
    if (IsClosing() || mInputOff)
    {
        return;
    }
    // The closing is then passed off as a release of the close button: OnDisappearedAux closes the
    // popup just for an id that IsButton knows as play or close. Either root's id will do, so the
    // portrait one stands in if the landscape button is not alive.
    StartClosingPopup();
    // Back does what close does, but the level stays selected.
    mLastReleasedButton = mRootButtons[kLandscape][BUTTON_CLOSE].IsAlive()
                              ? mRootButtons[kLandscape][BUTTON_CLOSE].GetId()
                              : mRootButtons[kPortrait][BUTTON_CLOSE].GetId();
    GameUtils::NotifyPlacementChanged(PurchasePlacementProvider::Map);
}

// The announced way to close. StartLevelPopupClosed goes out to the application, and the render
// component takes it as the sign to follow the closing animation.
void StartLevelPopupSceneComponentLogic::StartClosingPopup()
{
    mTopListPanelShown = false;
    StartClosing();
    EmitApp(M::StartLevelPopup::StartLevelPopupClosed{});
}

// Closes without emitting StartLevelPopupClosed, so its listeners are not told.
void StartLevelPopupSceneComponentLogic::StartClosingQuietly(bool onRootsOnly)
{
    mTopListPanelShown = false;
    StartClosing(onRootsOnly);
}

void StartLevelPopupSceneComponentLogic::DisableAllButtons()
{
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    // Sent on the popup's own entity, where the render component picks it up and hands it to the
    // booster buttons. mInputOff covers the buttons and the back key handled by this class.
    own.EmitMessage(GetId(), M::StartLevelPopup::DisableBoosterButtons{true});
    mInputOff = true;
}

void StartLevelPopupSceneComponentLogic::OnDisappeared()
{
    // Lets the action run once; a repeated call would otherwise start the level or close the popup
    // a second time.
    if (mCloseActionDone)
    {
        return;
    }
    mCloseActionDone = true;
    OnDisappearedAux();
}

// Carries out what the last released button asked for. After a release other than play or close
// nothing is done here, and the popup is not closed from this method.
void StartLevelPopupSceneComponentLogic::OnDisappearedAux()
{
    if (IsButton(mLastReleasedButton, BUTTON_PLAY))
    {
        CVector<BoostersToUse> boosters;
        for (const EBooster booster : mSelectedBoosters)
        {
            // A chosen booster is both announced to the application and entered in the list for
            // StartLevel together with its UseValue, for instance {booster, 3} for one whose row
            // is BOOSTER_COLOR_BOMB.
            EmitApp(M::ChoiceOnBoosterApplyPopup{booster, true, false});
            boosters.PushBack(BoostersToUse{booster, UseValue(booster)});
        }
        mSelectedBoosters.clear();
        Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
        // Checked just for the plain start popup, which loads the level itself in OnSetLevel; a
        // load that failed there ends up here.
        if (GetState() == SCENE_LAUNCH_POPUP_START_LEVEL && (model == nullptr || !model->IsLevelLoaded()))
        {
            // Nothing would start and the map would wait for a board that never comes: the title
            // screen is a place to go on from (play there asks for the level again).
            ZV_LOG_ERROR(kChannel, "Level %d could not be loaded: back to the title screen", mLevel);
            CloseOwnPopup();
            M::SceneDirector::ChangeScene change;
            change.state = SCENE_MAIN_SCREEN;
            EmitApp(change);
            return;
        }
        // Armed before StartLevel is emitted: a board initialised while that message is still
        // being handled would otherwise be missed and its scene not requested.
        CBoardWatch::Arm(mLevel);
        EmitApp(M::LevelManager::StartLevel(mLevel, mTargets, true, boosters));
        // Comes last, since the request to be closed leads to this popup's scene being unloaded.
        CloseOwnPopup();
    }
    else if (IsButton(mLastReleasedButton, BUTTON_CLOSE))
    {
        CloseOwnPopup();
    }
}

void StartLevelPopupSceneComponentLogic::OnBoosterSelected(unsigned long, const M::BoosterSelected& message)
{
    // The list is kept free of duplicates: selecting a booster twice leaves one entry, so it is
    // passed to the level once, and deselecting one that is not in the list changes nothing. The
    // order is that of selection.
    const auto found = std::find(mSelectedBoosters.begin(), mSelectedBoosters.end(), message.booster);
    if (message.selected && found == mSelectedBoosters.end())
    {
        mSelectedBoosters.push_back(message.booster);
    }
    else if (!message.selected && found != mSelectedBoosters.end())
    {
        mSelectedBoosters.erase(found);
    }
}

void StartLevelPopupSceneComponentLogic::OnScreenSizeChange(
    unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange& message)
{
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    // Passed on through the popup's own entity because the render component listens for size
    // changes there and not on the application; without this line it would keep its old
    // orientation.
    own.EmitMessage(GetId(), message);
    const bool landscape = IsLandscape(message.gameSize);
    // Has to be worked out before mLandscape is overwritten. Going from 1920x1080 to 1280x720 is
    // not a turn and keeps the rows; going to 1080x1920 rebuilds them.
    const bool turned = landscape != mLandscape;
    mLandscape = landscape;
    // Sent on every size change, turned or not, and ahead of a rebuild of the rows.
    own.EmitMessage(GetId(), M::StartLevelPopup::SetScrollPosition{true, 0.0f});
    if (turned)
    {
        RebuildRows();
    }
}
