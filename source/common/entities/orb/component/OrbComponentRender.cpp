/*
 * Draws the orb and turns a press on it into a request to activate its booster. OrbChanged leads
 * to ShowCharge, which sets the liquid level, switches between the filling and the full look, and
 * plays a spark while the orb is not full. SetupGameRules and SetupOrbDummyState choose the
 * booster, and SetupLevelBooster picks matching icons, colours and animations. Scene objects are
 * looked up once in DoInitialise and kept as pointers that may be null, so they are tested before
 * use.
 */
#include "entities/orb/component/OrbComponentRender.h"

#include "Framework/Application.h"
#include "Framework/RenderObjectFinder.h"
#include "core/CQuaternion.h"
#include "core/CRand.h"
#include "core/CVector2f.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/DataModelManager.h"
#include "debug/DebugParameters.h"
#include "factories/EffectsManager.h"
#include "utils/GameUtils.h"
#include "utils/MaterialHelpers.h"

#include <numbers>

using namespace Game::Messages;
using Engine::Common::StringId;
using Engine::Framework::IRenderObject;
namespace Boosters = Game::BoosterConstants;

namespace
{
// The spark ids name animations that SetupLevelBooster selects; OnAnimationFinished compares
// against the same ids to know when to hide the sparks.
const StringId kOrbButton("orb_button");
const StringId kOrbSpark("orb_spark");
const StringId kOrbSparkGreen("orb_spark_green");
const StringId kOrbSparkPurple("orb_spark_purple");
const StringId kActivateOrb("ActivateOrb");
const StringId kSelected("Selected");
const StringId kActivateOrbLineblast("ActivateOrbLineblast");
const StringId kSuperOrbLoop("super_orb_loop");
const StringId kOrbEffect("orbEffect");
const StringId kOrbBonusAnimation("OrbBonusAnimation");

// A colour of the debug parameters: three 0-255 channels, opaque; black for absent keys.
CColorf ReadColour(const char* r, const char* g, const char* b)
{
    // Channels are scaled to the range 0 to 1, so 51 becomes 0.2 and 255 becomes 1.
    return CColorf(Game::DebugParameters::ReadFloat(r, 0.0f) / 255.0f, Game::DebugParameters::ReadFloat(g, 0.0f) / 255.0f,
                   Game::DebugParameters::ReadFloat(b, 0.0f) / 255.0f, 1.0f);
}

void Show(const OrbComponentRender::RenderObjectPtr& object, bool visible)
{
    // Objects missing from the scene are null and are skipped, which lets callers pass look-up
    // results unchecked.
    if (object)
    {
        object->SetVisible(visible);
    }
}

// A direct look-up of a child inside a found parent.
OrbComponentRender::RenderObjectPtr ChildOf(const OrbComponentRender::RenderObjectPtr& parent, const char* name)
{
    // A null parent or a missing child gives null, so look-ups can be chained, as with the missile
    // inside the lineblast icon.
    const StringId id(name);
    return parent && parent->HasChildObject(id) ? parent->GetChildObject(id).lock()
                                                : OrbComponentRender::RenderObjectPtr();
}
} // namespace

OrbComponentRender::OrbComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile)
    : ComponentRender(scopeId, false), mOrbBooster(Boosters::BOOSTER_NONE)
{
    Engine::Framework::IRenderable renderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    // FindRenderObjects searches the first renderable. If the scene cannot be loaded, none is
    // added here, the look-ups are skipped and the object pointers stay null.
    if (renderable.IsAlive())
    {
        AddRenderable(renderable);
    }
}

OrbComponentRender::~OrbComponentRender() = default;

CColorf OrbComponentRender::GetLiquidColour(int booster) const
{
    // White, the default, leaves the liquid untinted.
    switch (booster)
    {
    case Boosters::BOOSTER_DYNAMITE:
        return mDynamiteLiquidColour;
    case Boosters::BOOSTER_COLOR_BOMB:
        return mColorBombLiquidColour;
    case Boosters::BOOSTER_FOUR_WAY_LINE_BLAST:
        return mLineblastLiquidColour;
    default:
        return CColorf(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void OrbComponentRender::DoRegisterMessageHandlers()
{
    using Self = OrbComponentRender;
    // Charge, button, animation and dummy messages belong to this one orb and come through its
    // owner; the handlers registered on the application below take game-wide events.
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mOrbHandlers.RegisterHandler<Self, GameBoard::OrbChanged>(own, this, &Self::OnOrbChanged);
    mOrbHandlers.RegisterHandler<Self, Orvask::Messages::ButtonReleasedMessage>(own, this, &Self::OnButtonReleased);
    mOrbHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnAnimationFinished);
    mOrbHandlers.RegisterHandler<Self, GameBoard::SetupOrbDummyState>(own, this, &Self::OnSetupOrbDummyState);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        mOrbHandlers.RegisterHandler<Self, GameBoard::BoosterActivated>(manager, this, &Self::OnBoosterActivated);
        mOrbHandlers.RegisterHandler<Self, SetupGameRules>(manager, this, &Self::OnSetupGameRules);
        mOrbHandlers.RegisterHandler<Self, GameBoard::BoosterFastOrbActive>(manager, this,
                                                                            &Self::OnBoosterFastOrbActive);
    }
}

void OrbComponentRender::DoInitialise()
{
    // Has to come before FindRenderObjects, which already paints the lineblast missile with one of
    // these colours.
    LoadColorParameters();
    mButton = GameUtils::CreateButtonInSameViewPort(mOwner, GetScopeId(), StringId("orb_sphere"), 0.0f, false, false);
    // The button is created hidden; OnButtonReleased later recognises it by its id.
    if (mButton.IsAlive())
    {
        mButton.SetVisible(false);
    }
    FindRenderObjects();
}

void OrbComponentRender::DoDestroy()
{
    StopEverything();
}

void OrbComponentRender::LoadColorParameters()
{
    mColorBombLiquidColour = ReadColour("orb_colorbomb_liquid_r", "orb_colorbomb_liquid_g", "orb_colorbomb_liquid_b");
    mLineblastLiquidColour = ReadColour("orb_lineblast_liquid_r", "orb_lineblast_liquid_g", "orb_lineblast_liquid_b");
    mDynamiteLiquidColour = ReadColour("orb_dynamite_liquid_r", "orb_dynamite_liquid_g", "orb_dynamite_liquid_b");
    mLineblastMissileColour = ReadColour("orb_lineblast_r", "orb_lineblast_g", "orb_lineblast_b");
}

void OrbComponentRender::FindRenderObjects()
{
    // Returning here leaves the object pointers null, and the drawing methods then do nothing with
    // them.
    if (mRenderables.empty() || !mRenderables[0].IsAlive())
    {
        return;
    }
    const Engine::Framework::IRenderable& renderable = mRenderables[0];
    auto find = [&renderable](const char* name) { return renderable.GetRenderObject(StringId(name)).lock(); };
    mOrbButton = find("orb_button");
    // The changing parts start hidden; UpdateRenderables, the sparks and the fast orb bring them
    // up when needed.
    Show(mOrbButton, false);
    mColorBombIcon = ChildOf(mOrbButton, "color_bomb");
    mDynamiteIcon = ChildOf(mOrbButton, "dynamite_charged");
    mLineblastIcon = ChildOf(mOrbButton, "lineblast");
    // The missile is a child of the lineblast icon and gets its tint once, independent of the
    // liquid colour.
    if (const RenderObjectPtr missile = ChildOf(mLineblastIcon, "lineblast_missile"))
    {
        missile->SetMaterialColor(mLineblastMissileColour);
    }
    mHalo = find("orb_halo");
    Show(mHalo, false);
    mFiller = find("orb_filler");
    Show(mFiller, false);
    mSpark = find("orb_spark");
    Show(mSpark, false);
    mSparkGreen = find("orb_spark_green");
    Show(mSparkGreen, false);
    mSparkPurple = find("orb_spark_purple");
    Show(mSparkPurple, false);
    mSuperOrbStart = find("super_orb_start");
    Show(mSuperOrbStart, false);
    mChargeAnchor = find("orb_charge_particle_anchor");
    mSuperOrb = find("super_orb");
    Show(mSuperOrb, false);
    mIcon = find("orb_icon_powerup");
    // The three effects are children of the OrbBonusAnimation group; SetupLevelBooster shows the
    // one that matches the booster.
    const RenderObjectPtr effects = find("OrbBonusAnimation");
    mEffectGreen = ChildOf(effects, "orbEffect_green");
    mEffect = ChildOf(effects, "orbEffect");
    mEffectPurple = ChildOf(effects, "orbEffect_purple");
}

void OrbComponentRender::SetupLevelBooster()
{
    // Stays null for a booster the orb does not know. Liquid, icon and animation ids are then left
    // as they were, while the booster-specific objects below are all hidden.
    const char* texture = nullptr;
    switch (mOrbBooster)
    {
    case Boosters::BOOSTER_DYNAMITE:
        mActivateAnimation = kActivateOrb;
        mSparkAnimation = kOrbSparkPurple;
        texture = "tex/hud/orb_icon_dinamite.png";
        break;
    case Boosters::BOOSTER_COLOR_BOMB:
        mActivateAnimation = kActivateOrb;
        mSparkAnimation = kOrbSpark;
        texture = "tex/hud/orb_icon_bomb.png";
        break;
    case Boosters::BOOSTER_FOUR_WAY_LINE_BLAST:
        mActivateAnimation = kSelected;
        mSparkAnimation = kOrbSparkGreen;
        texture = "tex/hud/orb_icon_lineblast.png";
        break;
    default:
        break;
    }
    if (texture != nullptr)
    {
        if (mFiller)
        {
            mFiller->SetVertexColors(GetLiquidColour(mOrbBooster), false);
        }
        if (mIcon)
        {
            // The icon's present scale is passed as the size of the new sprite, so changing the
            // texture keeps the size laid out in the scene.
            const Math::CVector3f scale = mIcon->GetScale();
            mIcon->SetSprite(Engine::Common::String(texture), Math::CVector2f(scale.x, scale.y), IRenderObject::Center,
                             0);
        }
    }
    // Each booster has one icon and one bonus effect. All six are set on each call, so those of
    // the previous booster go away.
    Show(mLineblastIcon, mOrbBooster == Boosters::BOOSTER_FOUR_WAY_LINE_BLAST);
    Show(mEffectGreen, mOrbBooster == Boosters::BOOSTER_FOUR_WAY_LINE_BLAST);
    Show(mColorBombIcon, mOrbBooster == Boosters::BOOSTER_COLOR_BOMB);
    Show(mEffect, mOrbBooster == Boosters::BOOSTER_COLOR_BOMB);
    Show(mDynamiteIcon, mOrbBooster == Boosters::BOOSTER_DYNAMITE);
    Show(mEffectPurple, mOrbBooster == Boosters::BOOSTER_DYNAMITE);
}

void OrbComponentRender::PlayButtonAnimation(const char* animation)
{
    if (mOrbButton)
    {
        PlayAnimationForChildren(StringId(animation), mOrbButton, kOrbButton, 0.0f);
    }
}

void OrbComponentRender::OnOrbChanged(unsigned long, const GameBoard::OrbChanged& message)
{
    ShowCharge(message.fill, message.fasterOrb);
}

void OrbComponentRender::ShowCharge(float charge, bool fastOrb)
{
    // An exact comparison works because the logic caps the charge at precisely 1; 0.99 still
    // counts as filling.
    const bool nowFull = charge == 1.0f;
    // Release animation and charge effect belong to the change between full and not full. Repeated
    // messages with the same state do not restart them.
    if (nowFull != mFull)
    {
        mPressed = false;
        PlayButtonAnimation("OnRelease");
        TriggerOrbChargeEffect(nowFull);
    }
    // Both flags have to be stored before UpdateRenderables, which reads them, and after the
    // comparison above, which needs the old mFull.
    mFastOrb = fastOrb;
    mFull = nowFull;
    UpdateRenderables(charge);
    if (mFull)
    {
        return;
    }
    RenderObjectPtr object;
    const char* name = nullptr;
    switch (mOrbBooster)
    {
    case Boosters::BOOSTER_DYNAMITE:
        object = mSparkPurple;
        name = "orb_spark_purple";
        break;
    case Boosters::BOOSTER_COLOR_BOMB:
        object = mSpark;
        name = "orb_spark";
        break;
    case Boosters::BOOSTER_FOUR_WAY_LINE_BLAST:
        object = mSparkGreen;
        name = "orb_spark_green";
        break;
    default:
        // With no known booster there is no spark to play, not even for a fast orb.
        return;
    }
    // The fast orb swaps the object but keeps the booster's spark animation, so
    // OnAnimationFinished still recognises its end.
    if (mFastOrb)
    {
        object = mSuperOrbStart;
        name = "super_orb_start";
    }
    PlaySparkleAnimation(object, name);
}

void OrbComponentRender::UpdateRenderables(float charge)
{
    // An empty orb hides the liquid altogether. Otherwise the mask runs from 1 minus the charge to
    // 1: a charge of 0.25 shows the range 0.75 to 1.
    Show(mFiller, charge > 0.0f);
    if (charge > 0.0f && mFiller)
    {
        // The liquid shows the lower part of its texture, as high as the charge.
        RectangleMaskMaterialHelper::SetRange(mFiller, 0.0f, 1.0f, 1.0f - charge, 1.0f);
    }
    // Button and halo belong to the full orb, the fast orb's glow to one still filling, so the two
    // looks exclude each other.
    Show(mOrbButton, mFull);
    Show(mHalo, mFull);
    Show(mSuperOrb, !mFull && mFastOrb);
}

void OrbComponentRender::PlaySparkleAnimation(const RenderObjectPtr& object, const char* name)
{
    if (!object)
    {
        return;
    }
    object->SetVisible(true);
    // A random turn about the z axis, anywhere in the full circle, keeps successive sparks from
    // looking alike.
    const float angle = CRand::RandFloat() * 2.0f * std::numbers::pi_v<float>;
    object->SetLocalRotation(Math::CQuaternion(Math::CVector3f(0.0f, 0.0f, 1.0f), angle));
    PlayAnimationForChildren(mSparkAnimation, object, StringId(name), 0.0f);
}

void OrbComponentRender::OnAnimationFinished(unsigned long,
                                             const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // The message tells which animation ended, not which object played it, and the fast orb
    // borrows the same animations; hence all four spark objects are hidden together.
    if (message.animation == kOrbSpark || message.animation == kOrbSparkGreen || message.animation == kOrbSparkPurple)
    {
        Show(mSparkPurple, false);
        Show(mSparkGreen, false);
        Show(mSpark, false);
        Show(mSuperOrbStart, false);
    }
}

void OrbComponentRender::TriggerOrbChargeEffect(bool full)
{
    EffectsManager* effects = EffectsManager::Get();
    // The old effect goes first in both directions: an orb that is no longer full must lose it,
    // and one that fills again must not carry two.
    if (mChargeEffect.IsAlive() && effects != nullptr)
    {
        effects->DestroyParticleEffect(mChargeEffect);
    }
    if (!full)
    {
        return;
    }
    // The lineblast orb plays this animation in addition to the one SetupLevelBooster chose for
    // it.
    if (mOrbBooster == Boosters::BOOSTER_FOUR_WAY_LINE_BLAST)
    {
        PlayAnimationForChildren(kActivateOrbLineblast, Engine::Common::WeakPtr<IRenderObject>(), StringId::Empty, 0.0f);
    }
    PlayAnimationForChildren(mActivateAnimation, Engine::Common::WeakPtr<IRenderObject>(), StringId::Empty, 0.0f);
    if (effects != nullptr)
    {
        // The handle is kept so that the effect can be removed when the orb empties.
        mChargeEffect = effects->CreateParticleEffect(Engine::Common::String("orb_fx"), Math::CVector2f(0.0f, 0.0f),
                                                      mChargeAnchor, 0.0f, -1, 0);
    }
    if (mSpark)
    {
        Engine::Framework::RenderObjectFinder finder =
            Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(kOrbBonusAnimation);
        PlayAnimationForChildren(kOrbEffect, finder, 0.0f);
    }
}

void OrbComponentRender::OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage&)
{
    // A press counts only on a full orb whose booster is not already active, and only if it comes
    // from the orb's own button, since other buttons may report through the same manager.
    if (mPressed || !mFull || !mButton.IsAlive() || sender != static_cast<unsigned long>(mButton.GetId()))
    {
        return;
    }
    // This merely asks for the activation. The pressed look follows when BoosterActivated comes
    // back, and the charge falls when the logic handles TriggerOrbBooster.
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), GameBoard::BoosterActivationApproval{mOrbBooster, true, true});
}

void OrbComponentRender::OnBoosterActivated(unsigned long, const GameBoard::BoosterActivated& message)
{
    // Boosters not started from the orb are ignored, and so is dynamite, which gets no pressed
    // state here.
    if (!message.fromOrb || (message.booster != Boosters::BOOSTER_FOUR_WAY_LINE_BLAST &&
                             message.booster != Boosters::BOOSTER_COLOR_BOMB))
    {
        return;
    }
    // While this is set, OnButtonReleased sends no second request; deactivating the booster clears
    // it again.
    mPressed = message.active;
    PlayButtonAnimation(message.active ? "OnPress" : "OnRelease");
}

void OrbComponentRender::StopEverything()
{
    StopAllAnimationsForChildren(Engine::Common::WeakPtr<IRenderObject>(), StringId::Empty, 0.0f, false);
    // Running effects are stopped before the kept handle to the charge effect is given up.
    StopParticleEffects(true);
    mChargeEffect.Kill();
}

void OrbComponentRender::OnSetupGameRules(unsigned long, const SetupGameRules& message)
{
    Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    if (model == nullptr)
    {
        return;
    }
    const Game::DataModel::LevelDefinition& level = model->GetLevelDefinition();
    int room = 0;
    if (!level.ExistRoom(message.roomRow, message.roomColumn, &room))
    {
        return;
    }
    // Later rooms of a level keep the picture of the charge and only refresh the booster.
    if (level.GetConstRoomParameters(room).mIsBeginRoom)
    {
        // Cleared before ShowCharge, which then sees no change from full to empty and plays no
        // release animation.
        mFull = false;
        mPressed = false;
        mFastOrb = false;
        StopEverything();
        ShowCharge(0.0f, false);
    }
    mOrbBooster = level.GetOrbBooster();
    // Needs the new mOrbBooster from the line above, from which it derives the icon, liquid colour
    // and animations.
    SetupLevelBooster();
}

void OrbComponentRender::OnBoosterFastOrbActive(unsigned long, const GameBoard::BoosterFastOrbActive&)
{
    // Takes effect at once, without waiting for an OrbChanged; later ones carry the flag
    // themselves, and UpdateRenderables hides the glow once the orb is full.
    mFastOrb = true;
    Show(mSuperOrb, true);
    Show(ChildOf(mSuperOrb, "super_orb_loop"), true);
    if (mSuperOrb)
    {
        PlayAnimationForChildren(kSuperOrbLoop, mSuperOrb, StringId::Empty, 0.0f);
    }
}

void OrbComponentRender::OnSetupOrbDummyState(unsigned long, const GameBoard::SetupOrbDummyState& message)
{
    // Cleared so that ShowCharge sees a change to full and starts the charge effect, even if the
    // orb was full before.
    mFull = false;
    mPressed = false;
    mFastOrb = false;
    mOrbBooster = message.state;
    SetupLevelBooster();
    // The order matters: the booster must be set up first, because the charge effect plays its
    // activation animation, and stopping after ShowCharge would end the effect just started.
    StopEverything();
    ShowCharge(1.0f, false);
    // The dummy orb changes no more.
    mOrbHandlers.UnregisterAllHandlers();
}
