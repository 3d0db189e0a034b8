/*
 * Draws a gate and keeps its lock art, counter, effects and attraction animation in step with game
 * messages. The constructor loads the scene hidden, and OnSetupGates later fills the state and
 * reveals it. The state flags and the lock colour feed UpdateExitDoorVisibility, which picks the
 * lock or unlocked art. Unlocking takes two steps: the broadcast starts an animation, and the
 * message for its end clears the lock reason and creates the exit effects.
 */
#include "entities/gate/component/GateComponentRender.h"

#include "Framework/Application.h"
#include "Framework/RenderObjectFinder.h"
#include "core/CQuaternion.h"
#include "debug/DebugParameters.h"
#include "factories/EffectsManager.h"

#include <cmath>
#include <cstdio>

using namespace Game::Messages;
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IRenderObject;
using Math::CVector3f;

namespace
{
const StringId kUnlockDoor("unlockdoor");
const StringId kBumpSpark("bump_spark");
const StringId kIdleLocked("idlelocked");
const StringId kAttractionStart("GateAttractionAnimationStart");
const StringId kAttractionLoop("GateAttractionAnimationLoop");

struct EffectNames
{
    const char* particles;
    const char* smoke;
    const char* arrow;
    const char* smokeBehind;
};
constexpr EffectNames kStartEffects{"ParticlesStartGate", "SmokeStartGate", "DoorEnterArrow", "SmokeStartBehind"};
constexpr EffectNames kExitEffects{"ParticlesExitGate", "SmokeExitGate", "DoorExitArrow", "SmokeExitBehind"};

// The debug-parameter keys of the colour-lock tint, by diamond colour (pink, blue, green, yellow, red).
constexpr const char* kDoorColourKeys[5][3] = {
    {"pink_door_r", "pink_door_g", "pink_door_b"},       {"blue_door_r", "blue_door_g", "blue_door_b"},
    {"green_door_r", "green_door_g", "green_door_b"},    {"yellow_door_r", "yellow_door_g", "yellow_door_b"},
    {"red_door_r", "red_door_g", "red_door_b"},
};

// A null parent or a child that has gone gives a null pointer, so lookups can be chained without
// checks and Show ignores the result.
SharedPtr<IRenderObject> Child(const SharedPtr<IRenderObject>& parent, const char* name)
{
    return parent ? parent->GetChildObject(StringId(name)).lock() : SharedPtr<IRenderObject>();
}

void Show(const SharedPtr<IRenderObject>& object, bool visible)
{
    if (object)
    {
        object->SetVisible(visible);
    }
}
} // namespace

GateComponentRender::GateComponentRender(unsigned long scopeId, const char* sceneFile, const char* /*layoutFile*/)
    : ComponentRender(scopeId, false)
{
    Engine::Framework::IRenderable renderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, nullptr);
    AddRenderable(renderable);
    renderable.SetVisible(false);
    if (renderable.IsAlive())
    {
        // Each lookup builds on an earlier one: the gate, its attraction object, then the start
        // and loop elements. Both element groups stay hidden until an attraction is launched, and
        // the gate itself waits for OnSetupGates.
        mGate = renderable.GetRenderObject(StringId("gate")).lock();
        Show(mGate, false);
        mAttractionObject = Child(mGate, "gate_attraction_03");
        mStartElements = Child(mAttractionObject, "StartElements");
        Show(mStartElements, false);
        mLoopElements = Child(mAttractionObject, "LoopElements");
        Show(mLoopElements, false);
        // The flash on the number shows only while a lower amount comes in.
        Show(renderable.GetRenderObject(StringId("spark")).lock(), false);
    }
    LoadColorParameters();
}

GateComponentRender::~GateComponentRender()
{
    mGate.reset();
    mAttractionObject.reset();
    mStartElements.reset();
    mLoopElements.reset();
}

void GateComponentRender::LoadColorParameters()
{
    mDoorColours.fill(CColorf(0.0f, 0.0f, 0.0f, 1.0f));
    // The row index is the lock colour that SetDoorColor later looks up, so the key rows must keep
    // the order of the colour values. Channels are stored on a 0 to 255 scale: 51 becomes 0.2.
    for (std::size_t colour = 0; colour < 5; ++colour)
    {
        const float r = Game::DebugParameters::ReadFloat(kDoorColourKeys[colour][0], 0.0f) / 255.0f;
        const float g = Game::DebugParameters::ReadFloat(kDoorColourKeys[colour][1], 0.0f) / 255.0f;
        const float b = Game::DebugParameters::ReadFloat(kDoorColourKeys[colour][2], 0.0f) / 255.0f;
        mDoorColours[colour] = CColorf(r, g, b, 1.0f);
    }
}

void GateComponentRender::DoRegisterMessageHandlers()
{
    using Self = GateComponentRender;
    // Setup and animation-end messages come through the owner's manager. The broadcasts below come
    // through the application's manager, which is why handlers such as OnUnlockDoors compare side
    // and gate kind first.
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, GameBoard::SetupGates>(own, this, &Self::OnSetupGates);
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnRenderAnimationFinishedMessage);
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager application = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, LevelManager::UnlockDoors>(application, this, &Self::OnUnlockDoors);
    mHandlers.RegisterHandler<Self, LevelManager::UpdateColorDoorsAmount>(application, this,
                                                                          &Self::OnUpdateColorDoorsAmount);
    mHandlers.RegisterHandler<Self, GameBoard::LaunchAttractionRay>(application, this, &Self::OnLaunchAttractionRay);
    mHandlers.RegisterHandler<Self, GameBoardScroller::ResetScroll>(application, this, &Self::OnResetScroll);
    mHandlers.RegisterHandler<Self, GameBoard::GateOpened>(application, this, &Self::OnGateOpened);
}

void GateComponentRender::DoDestroy()
{
    EffectsManager* effects = EffectsManager::Get();
    if (effects == nullptr)
    {
        return;
    }
    effects->DestroyParticleEffect(mSmoke);
    effects->DestroyParticleEffect(mParticles);
    effects->DestroyParticleEffect(mArrow);
    effects->DestroyParticleEffect(mSmokeBehind);
}

SharedPtr<IRenderObject> GateComponentRender::Find(const char* name) const
{
    if (mRenderables.empty())
    {
        return SharedPtr<IRenderObject>();
    }
    return mRenderables[0].GetRenderObject(StringId(name)).lock();
}

void GateComponentRender::SetObjectVisible(const char* name, bool visible)
{
    Show(Find(name), visible);
}

// Set-up.

void GateComponentRender::OnSetupGates(unsigned long, const GameBoard::SetupGates& message)
{
    // State is stored before anything is drawn, because Rotate reads mSide and mLockReason, and
    // CreateEffects reads mArrowOffset and the lock fields. Clearing mUnlocked and mAttraction
    // lets a gate be set up again without carrying over its earlier state.
    mUnlocked = false;
    mAttraction = false;
    mSide = message.side;
    mGateKind = message.gateKind;
    mLockColour = message.lockColour;
    mRemainingAmount = message.remainingAmount;
    mLockReason = message.lockReason;
    mOpen = message.open;
    mOwner.SetPosition(message.position);
    // The uniform scale must be set before Rotate, which reads it back to mirror the door.
    mOwner.SetScale(CVector3f(message.scale, message.scale, 1.0f));
    Rotate(message.rotation);
    mArrowOffset = mGateKind == kStartGate ? Math::CVector2f(0.0f, 0.0f)
                                           : Math::CVector2f(message.arrowOffset.x, message.arrowOffset.y);
    // A start gate gets its effects at once whatever its lock fields hold, and so does an exit
    // gate with no lock. A locked exit gate gets them when its unlock animation ends.
    if (mGateKind == kStartGate || (message.lockReason == kNone && message.lockColour == kNone))
    {
        const EffectNames& names = mGateKind == kStartGate ? kStartEffects : kExitEffects;
        CreateEffects(names.particles, names.smoke, names.arrow, names.smokeBehind);
    }
    else
    {
        UpdateExitDoorVisibility(true);
    }
    SetColorDoorNumber(mRemainingAmount);
    Show(mGate, true);
    if (mGateKind == kExitGate)
    {
        Show(mStartElements, false);
        Show(mLoopElements, false);
    }
    if (!mRenderables.empty())
    {
        mRenderables[0].SetVisible(true);
    }
}

void GateComponentRender::Rotate(float angle)
{
    SharedPtr<IRenderObject> number = Find("num_diamonds");
    if (mSide == kSideLeft && mLockReason != kNone)
    {
        // A locked door on the left is mirrored, so that its lock art keeps its handedness; the
        // board's scale stays, and the number is mirrored back to read the right way.
        const CVector3f scale = mOwner.GetScale();
        // A board scale of 0.8 gives the owner (0.8, -0.8, 1). The early return below means the
        // message's angle is not applied on this path.
        mOwner.SetScale(CVector3f(scale.x, -scale.x, 1.0f));
        if (number)
        {
            number->SetScale(CVector3f(-1.0f, 1.0f, 1.0f));
        }
        return;
    }
    // A turn about the z axis written as a quaternion needs half the angle: a quarter turn, pi/2,
    // gives about (0.707, 0, 0, 0.707).
    mOwner.SetRotation(Math::CQuaternion(std::cos(angle / 2.0f), 0.0f, 0.0f, std::sin(angle / 2.0f)));
    if (number)
    {
        if (mSide == 1)
        {
            number->SetLocalRotation(Math::CQuaternion::FromEulerAnglesXYZ(0.0f, 0.0f, angle));
        }
        else if (mSide == 2)
        {
            number->SetLocalRotation(Math::CQuaternion::FromEulerAnglesXYZ(0.0f, 0.0f, 0.0f));
        }
    }
}

// An effect whose handle is still alive is kept, so calling this again after a new setup or an
// unlock makes no duplicates. The final visibility update runs even without an effects manager.
void GateComponentRender::CreateEffects(const char* particles, const char* smoke, const char* arrow,
                                        const char* smokeBehind)
{
    EffectsManager* effects = EffectsManager::Get();
    if (effects != nullptr)
    {
        const Math::CVector2f origin(0.0f, 0.0f);
        if (!mArrow.IsAlive())
        {
            mArrow = effects->CreateParticleEffect(Engine::Common::String(arrow), mArrowOffset, mGate, kEffectsDepth,
                                                   -1, 0);
        }
        if (!mSmokeBehind.IsAlive())
        {
            mSmokeBehind = effects->CreateParticleEffect(Engine::Common::String(smokeBehind), origin, mGate,
                                                         kEffectsDepth, -1, 0);
        }
        if (!mParticles.IsAlive())
        {
            mParticles =
                effects->CreateParticleEffect(Engine::Common::String(particles), origin, mGate, kEffectsDepth, -1, 0);
        }
        if (!mSmoke.IsAlive())
        {
            mSmoke = effects->CreateParticleEffect(Engine::Common::String(smoke), origin, mGate, kEffectsDepth, -1, 0);
        }
    }
    UpdateExitDoorVisibility(false);
}

// showLock asks for the sprite lock; a colour lock takes its place and is shown whatever showLock
// says, until mLockColour is cleared or the gate is open. Take a closed door without a colour: a
// call with true shows the sprite lock; once mUnlocked is set, the same call shows the unlocked
// art as well, so the unlock animation still has a lock to play on; a call with false then leaves
// just the unlocked art.
void GateComponentRender::UpdateExitDoorVisibility(bool showLock)
{
    const bool colourLock = mLockColour != kNone;
    SetObjectVisible("gate_unlocked", !mAttraction && ((!colourLock && !showLock) || mUnlocked || mOpen));
    const bool spriteLock = !colourLock && showLock && !mOpen;
    SetObjectVisible("gate_sprite_lock", spriteLock);
    if (spriteLock)
    {
        PlayIdleLocked("gate_sprite_lock");
    }
    const bool colourLockShown = colourLock && !mOpen;
    SetObjectVisible("gate_color_lock", colourLockShown);
    if (colourLockShown)
    {
        SetDoorColor();
        PlayIdleLocked("gate_color_lock");
    }
    SetObjectVisible("number_box", colourLock && !mUnlocked && !mOpen);
}

void GateComponentRender::PlayIdleLocked(const char* child)
{
    Engine::Framework::Messages::RenderPlayAnimationForChildrenMessage play;
    play.finder = Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(StringId(child));
    play.renderObjectName = StringId(child);
    play.animation = kIdleLocked;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    own.EmitMessage(GetId(), play);
}

void GateComponentRender::SetDoorColor()
{
    CColorf colour(1.0f, 1.0f, 1.0f, 1.0f);
    if (mLockColour >= 0 && mLockColour <= 7)
    {
        colour = mDoorColours[static_cast<std::size_t>(mLockColour)];
    }
    if (SharedPtr<IRenderObject> lock = Find("gate_color_lock"))
    {
        lock->SetMaterialColor(colour);
    }
}

void GateComponentRender::SetColorDoorNumber(int amount)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%d", amount);
    if (SharedPtr<IRenderObject> number = Find("num_diamonds"))
    {
        number->SetText(text);
    }
}

// The rules' broadcasts.

void GateComponentRender::OnUnlockDoors(unsigned long, const LevelManager::UnlockDoors& message)
{
    if (mLockReason == kNone && mLockColour == kNone)
    {
        return;
    }
    // kEveryDoor addresses all exit gates, any other value only the gate on that side; start gates
    // ignore the broadcast.
    if ((message.door != kEveryDoor && message.door != mSide) || mGateKind != kExitGate)
    {
        return;
    }
    PlayAnimationForChildren(kUnlockDoor, mGate, StringId::Empty, 0.0f);
    // The order matters: mUnlocked is set before the update so that the number box goes and the
    // unlocked art appears, and mLockColour is cleared after it so that the tinted colour lock
    // remains for the animation. The cleared colour then lets the CreateEffects call at the
    // animation's end hide that lock.
    mUnlocked = true;
    UpdateExitDoorVisibility(true);
    mLockColour = kNone;
}

void GateComponentRender::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (message.animation == kUnlockDoor)
    {
        mLockReason = kNone;
        CreateEffects(kExitEffects.particles, kExitEffects.smoke, kExitEffects.arrow, kExitEffects.smokeBehind);
    }
    else if (message.animation == kBumpSpark)
    {
        SetObjectVisible("spark", false);
        // The text changes only now, when the flash ends. From 12 to 9, mRemainingAmount is 9 at
        // once while the door still reads 12; if 8 arrives during the flash, 8 is what gets
        // written here.
        SetColorDoorNumber(mRemainingAmount);
    }
}

void GateComponentRender::OnUpdateColorDoorsAmount(unsigned long, const LevelManager::UpdateColorDoorsAmount& message)
{
    if (mLockColour == kNone || mGateKind != kExitGate || message.door != mSide)
    {
        return;
    }
    // The count only goes down: with 9 left, a message of 9 or 12 is dropped, so repeated or late
    // messages cause no flash.
    if (message.remaining >= mRemainingAmount)
    {
        return;
    }
    mRemainingAmount = message.remaining;
    SharedPtr<IRenderObject> spark = Find("spark");
    Show(spark, true);
    if (spark)
    {
        PlayAnimationForChildren(kBumpSpark, spark, StringId::Empty, 0.0f);
    }
}

void GateComponentRender::OnLaunchAttractionRay(unsigned long, const GameBoard::LaunchAttractionRay& message)
{
    // A gate is addressed either by entity id, where 0 means none is given, or by side. The side
    // route is for exit gates alone, and a start gate named by id is turned away in the launch
    // methods.
    const bool byId = message.gateEntityId != 0 && static_cast<unsigned long>(message.gateEntityId) == mOwner.GetId();
    const bool bySide = message.bySide && message.gateSide == mSide && mGateKind == kExitGate;
    if (!byId && !bySide)
    {
        return;
    }
    if (message.start)
    {
        LaunchAttractionStartAnimation();
    }
    else
    {
        LaunchAttractionLoopAnimation();
    }
}

void GateComponentRender::LaunchAttractionStartAnimation()
{
    if (mGateKind != kExitGate)
    {
        return;
    }
    // mAttraction stays set until the next OnSetupGates, so later visibility updates keep the
    // unlocked art hidden in favour of the attraction animation.
    mAttraction = true;
    SetObjectVisible("gate_unlocked", false);
    Show(mLoopElements, false);
    Show(mStartElements, true);
    if (mAttractionObject)
    {
        PlayAnimationForChildren(kAttractionStart, mAttractionObject, StringId::Empty, 0.0f);
    }
}

void GateComponentRender::LaunchAttractionLoopAnimation()
{
    if (mGateKind != kExitGate)
    {
        return;
    }
    mAttraction = true;
    SetObjectVisible("gate_unlocked", false);
    Show(mLoopElements, true);
    Show(mStartElements, false);
    if (mAttractionObject)
    {
        PlayAnimationForChildren(kAttractionLoop, mAttractionObject, StringId::Empty, 0.0f);
    }
}

void GateComponentRender::OnResetScroll(unsigned long, const GameBoardScroller::ResetScroll&) {}

void GateComponentRender::OnGateOpened(unsigned long, const GameBoard::GateOpened& message)
{
    // An exit gate reacts to the opening of a different side by making its gate object visible;
    // for its own side nothing changes.
    if (mGateKind == kExitGate && message.side != mSide)
    {
        Show(mGate, true);
    }
}
