// The HUD's booster strip: the four button entities, their set-up from the player's stock, their
// places, the strip's movement with its per-frame broadcast of the anchors, and the anchors and
// tutorial boxes that need the buttons or the orb.
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Orvask/Backend/IStoreService.h"
#include "BrantisBackend/Model/GameBooster.h"
#include "core/Log.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "factories/EntitiesFactory.h"
#include "scenes/SceneStates.h"
#include "scenes/hud/GameBoardHUDSceneComponentLogic.h"
#include "scenes/hud/GameBoardHUDSceneComponentRender.h"
#include "utils/GameUtils.h"

using Engine::Common::StringId;
namespace GB = Game::Messages::GameBoard;
namespace Tutorial = Game::Messages::Tutorial;

namespace
{
// Kinds used in the position messages: 17 stands for slot 0 and 18 for slot 3, the two ends of the
// strip. Kind 13 is sent out by MovingBroadcast, and OnNeedHudPosition leaves it unanswered.
constexpr int kOrbAnchor = 13;
constexpr int kFirstBoosterAnchor = 17;
constexpr int kFourthBoosterAnchor = 18;
// The maskKind values that OnCreateBoxMask accepts; a request with another number is dropped
// there.
constexpr int kMaskOrb = 8;
constexpr int kMaskLineblast = 10;
constexpr int kMaskDynamite = 11;
// The HUD variant of the booster button.
constexpr int kHudButton = 1;

// Gives a default handle when the render component is dead or has no renderables, so callers test
// IsAlive() on the result before asking it for objects.
Engine::Framework::IRenderable FirstRenderable(const Engine::Framework::IEntity& entity)
{
    Engine::Framework::IComponentRender render(entity.GetComponentRender());
    if (!render.IsAlive() || render.GetRenderables().empty())
    {
        return Engine::Framework::IRenderable();
    }
    return render.GetRenderables()[0];
}
} // namespace

// Asks GameUtils for the orientation at the moment of the call, whereas UpdateBoostersPosition
// picks its layout by mLandscape.
const GameBoardHUDSceneComponentRender::Layout& GameBoardHUDSceneComponentRender::CurrentByScreen() const
{
    return mLayouts[GameUtils::IsLandsCape() ? kLandscape : kPortrait];
}

// Creates the buttons but leaves them hidden; OnInitBoosters shows them later. mStore is fetched
// here, and OnWillAppear does nothing while it is null, so this has to run before that message can
// set the buttons up.
void GameBoardHUDSceneComponentRender::InitializeBoosters()
{
    mStore = Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get();
    EntitiesFactory* factory = EntitiesFactory::Get();
    bool missing = false;
    for (IEntity& button : mBoosters)
    {
        // A button that is still alive is kept, so a repeated call fills just the dead slots and
        // makes no duplicates. Without a factory the dead slots stay dead and count as missing.
        if (!button.IsAlive() && factory != nullptr)
        {
            button = factory->CreateGameEntity(GetScopeId(), Game::Entities::Types::BoosterButton, IEntity(), kHudButton);
        }
        if (button.IsAlive())
        {
            button.Enable();
            button.SetVisible(false);
        }
        else
        {
            missing = true;
        }
    }
    if (missing)
    {
        ZV_LOG_WARNING("GameBoardHudScene", "no entity of the kind BoosterButton; the HUD shows no booster strip");
    }
}

// Copies position and scale from the layout's placeholder objects to the button entities.
// MovingBroadcast repeats it so that the buttons keep up with placeholders an animation shifts. A
// slot lacking its button or placeholder is skipped and keeps its last place.
void GameBoardHUDSceneComponentRender::UpdateBoostersPosition()
{
    const Layout& layout = mLayouts[mLandscape ? kLandscape : kPortrait];
    for (int slot = 0; slot < 4; ++slot)
    {
        const Object& place = layout.boosterPlaces[slot];
        if (mBoosters[slot].IsAlive() && place)
        {
            mBoosters[slot].SetWorldPosition(place->GetPosition());
            mBoosters[slot].SetScale(place->GetScale());
        }
    }
}

void GameBoardHUDSceneComponentRender::ShowBoosters(bool visible)
{
    for (IEntity& button : mBoosters)
    {
        if (button.IsAlive())
        {
            button.SetVisible(visible);
        }
    }
}

// Switches the entities themselves on or off, unlike DisableBoosters, which sends each live button
// a message and leaves the entity's own state alone.
void GameBoardHUDSceneComponentRender::EnableBoosters(bool enable)
{
    for (IEntity& button : mBoosters)
    {
        if (button.IsAlive())
        {
            if (enable)
            {
                button.Enable();
            }
            else
            {
                button.Disable();
            }
        }
    }
}

void GameBoardHUDSceneComponentRender::DisableBoosters(bool disable)
{
    for (IEntity& button : mBoosters)
    {
        if (button.IsAlive())
        {
            button.GetMessageManager().EmitMessage(GetId(), Game::Messages::StartLevelPopup::DisableBoosterButtons{disable});
        }
    }
}

void GameBoardHUDSceneComponentRender::OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message)
{
    if (message.state != SCENE_GAME_HUD || mStore == nullptr)
    {
        return;
    }
    // The slot indexes both BOOSTERS_INGAME and mBoosters, so the order of that table decides
    // which button gets which booster, and the count must not exceed the size of mBoosters.
    for (int slot = 0; slot < Game::BoosterConstants::kIngameBoosterCount; ++slot)
    {
        const Game::BoosterConstants::EBooster booster = Game::BoosterConstants::BOOSTERS_INGAME[slot];
        // Declared inside the loop so that a slot starts from a fresh record and cannot inherit
        // values read for the slot before.
        BrantisBackend::Model::GameBooster record;
        mStore->GetGameBooster(booster, record);
        // A skipped slot gets no set-up message and keeps whatever state it had.
        if (record.mGameBoosterId == -1 || !mBoosters[slot].IsAlive())
        {
            continue;
        }
        // Either condition is enough: an unlocked booster with amount 0 keeps its kind, and so
        // does a locked one with amount 2. Locked with amount 0 sends BOOSTER_NONE instead.
        const bool usable = record.mUnlocked || record.mAmount > 0;
        mBoosters[slot].Enable();
        mBoosters[slot].GetMessageManager().EmitMessage(
            GetId(), Game::Messages::BoosterButtonSetup{false, Game::ViewPorts::kHUDViewPort,
                                                        usable ? booster : Game::BoosterConstants::BOOSTER_NONE});
    }
}

// The flag is set before the broadcast because OnGetHudMovementState answers from it; a listener
// that asks while handling the broadcast is told true.
void GameBoardHUDSceneComponentRender::StartMoving()
{
    mMoving = true;
    EmitApp(GB::HudMovementState{true});
}

void GameBoardHUDSceneComponentRender::OnInitBoosters(unsigned long, const Game::Messages::InitBoosters&)
{
    // This announces SCENE_GAME_MENU, while OnWillAppear in this class acts on SCENE_GAME_HUD, so
    // the buttons are not set up again by it.
    EmitApp(Game::Messages::SceneDirector::WillAppear{SCENE_GAME_MENU});
    EmitMenuPosition(mLandscape);
    StartMoving();
    ShowBoosters(true);
}

// Activating a booster plays the strip's disappearing animation and disables the buttons;
// deactivating does the reverse. StartMoving comes first so that listeners know about the movement
// before the animation begins.
void GameBoardHUDSceneComponentRender::OnBoosterActivated(unsigned long, const GB::BoosterActivated& message)
{
    StartMoving();
    GameUtils::PlayAnimationForChildren(mOwner, message.active ? "OnBoostersDisappear" : "OnBoostersAppear");
    DisableBoosters(message.active);
}

void GameBoardHUDSceneComponentRender::OnChoiceOnBoosterApplyPopup(unsigned long,
                                                                   const Game::Messages::ChoiceOnBoosterApplyPopup& message)
{
    StartMoving();
    GameUtils::PlayAnimationForChildren(mOwner, "OnBoostersAppear");
    // The strip comes back whatever the choice was, but the buttons are released just on
    // acceptance. After a refusal they keep the state last sent by DisableBoosters.
    if (message.accepted)
    {
        DisableBoosters(false);
    }
}

void GameBoardHUDSceneComponentRender::OnGetHudMovementState(unsigned long, const GB::GetHudMovementState&)
{
    EmitApp(GB::HudMovementState{mMoving});
}

void GameBoardHUDSceneComponentRender::OnDisableBoosterButtons(
    unsigned long, const Game::Messages::StartLevelPopup::DisableBoosterButtons& message)
{
    DisableBoosters(message.roundOver);
}

// Sends the two end anchors from the placeholders rather than from the buttons, so they are
// current even though the buttons are moved afterwards. The receiver id is 0 here, while an answer
// in OnNeedHudPosition carries the id of the asker.
void GameBoardHUDSceneComponentRender::MovingBroadcast()
{
    EmitApp(GB::NeedHudPosition{0, kOrbAnchor});
    const Layout& screen = CurrentByScreen();
    if (screen.boosterPlaces[0])
    {
        EmitApp(GB::BonusPositionMessage{0, kFirstBoosterAnchor, screen.boosterPlaces[0]->GetPosition()});
    }
    if (screen.boosterPlaces[3])
    {
        EmitApp(GB::BonusPositionMessage{0, kFourthBoosterAnchor, screen.boosterPlaces[3]->GetPosition()});
    }
    PlaceOrb();
    UpdateBoostersPosition();
    EmitMenuPosition(mLandscape);
}

void GameBoardHUDSceneComponentRender::OnNeedHudPosition(unsigned long, const GB::NeedHudPosition& message)
{
    // Kind 17 gives slot 0, kind 18 gives slot 3, and another kind such as 13 gives -1 and ends
    // the handler.
    const int slot = message.kind == kFirstBoosterAnchor ? 0 : message.kind == kFourthBoosterAnchor ? 3 : -1;
    if (slot < 0)
    {
        return;
    }
    const Object& place = CurrentByScreen().boosterPlaces[slot];
    // Without a placeholder no reply goes out, so an asker must cope with silence.
    if (place)
    {
        EmitApp(GB::BonusPositionMessage{message.receiverId, message.kind, place->GetPosition()});
    }
}

// Measures the orb or a booster button and emits an AddBoxMask for it. When the object to measure
// is missing it returns without emitting, so no box with a zero size is requested.
void GameBoardHUDSceneComponentRender::OnCreateBoxMask(unsigned long, const Tutorial::CreateBoxMask& message)
{
    Tutorial::AddBoxMask mask;
    const int type = message.maskKind;
    if (type == kMaskOrb)
    {
        const Engine::Framework::IRenderable orb = FirstRenderable(mOrb);
        const Object sphere = orb.IsAlive() ? orb.GetRenderObject(StringId("orb_sphere")).lock() : Object();
        if (!sphere)
        {
            return;
        }
        const CAABB3D bounds = sphere->GetWorldBoundsRecursive();
        // The box is a square taken from the width alone, enlarged by 30 percent: a sphere 100
        // units wide gives a box of 130 by 130.
        mask.width = (bounds.max.x - bounds.min.x) * 1.3f;
        mask.height = mask.width;
        mask.offset = sphere->GetPosition();
        mask.sceneFile = CString(GameBoardHUDSceneComponentLogic::kMaskScene);
    }
    else if (type == kMaskLineblast || type == kMaskDynamite)
    {
        const int slot = type == kMaskLineblast ? 0 : 3;
        // The position comes from the placeholder and the size from the button's own render
        // object, so both must exist.
        const Object& place = CurrentByScreen().boosterPlaces[slot];
        const Engine::Framework::IRenderable button = FirstRenderable(mBoosters[slot]);
        const Object root = button.IsAlive() ? button.GetRootRenderObject().lock() : Object();
        if (!place || !root)
        {
            return;
        }
        const CAABB3D bounds = root->GetWorldBoundsRecursive();
        mask.width = bounds.max.x - bounds.min.x;
        mask.height = bounds.max.y - bounds.min.y;
        mask.offset = place->GetPosition();
        mask.sceneFile = CString(GameBoardHUDSceneComponentLogic::kRoundingMaskScene);
    }
    else
    {
        return;
    }
    // The positions copied above may carry a depth; the mask is placed by x and y alone.
    mask.offset.z = 0.0f;
    mask.target = mOwner;
    mask.layoutFile = CString("");
    mask.flag = 1;
    mask.targetName = message.name;
    mask.renderableIndex = -1;
    mask.maskType = type;
    EmitApp(mask);
}
