/*
 * Shows one bonus at a time: a score text, an overlay object of the scene, or only particles.
 * OnSetupBonusMessage drives it: it hides what was there, then picks object, viewport, position
 * and scale by the message's kind and starts the particles. Object() loads an overlay's scene
 * object on first use and keeps it in mOverlayObjects. When an animation ends, a message comes
 * back that moves the bonus to the HUD, leaves it alone, or hides and disables the owner. Scale is
 * set on the owner, so the base scales read from the scene objects stay intact.
 */
#include "entities/bonus/component/BonusComponentRender.h"

#include "Framework/Application.h"
#include "Render/Renderable.h"
#include "core/CSceneObject.h"
#include "core/Log.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/ViewPorts.h"
#include "debug/DebugParameters.h"
#include "entities/bonus/component/BonusComponentLogic.h"
#include "factories/EffectsManager.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cstdio>
#include <memory>

using Engine::Common::StringId;
using Math::CVector3f;
namespace GameBoard = Game::Messages::GameBoard;

namespace
{
// Overlay numbers as they arrive in SetupBonusMessage::overlay. Most also serve as an index into
// BonusComponentLogic::BONUS_NAMES or mOverlayObjects, so renumbering one means moving its scene
// name too.
constexpr int kTextOverlay = 0;
constexpr int kTreasureScoreOverlay = 1;
constexpr int kEndOfLevelOverlay = 11;
constexpr int kDepthOverlay = 12;
constexpr int kTreasureRoomOverlay = 13;
constexpr int kFewMovesOverlay = 14;
constexpr int kScoreReachedOverlay = 15;
constexpr int kLotOfCollectablesOverlay = 16;
constexpr int kStarOverlay = 17;
// The overlays that have an object of their own, in the order they are looked up; 0 to 2 share the
// score text, and 9 and 18 show nothing of their own. A bonus loads each when it first shows it: one
// bonus shows one overlay at a time, and the board keeps a pool of 81. (A treasure's intro, which its
// logic plays before the render component sets the bonus up, loads the treasure as it is played on it
// by name.)
constexpr int kLookedUp[] = {12, 13, 14, 15, 16, 11, 17, 6, 7, 8, 5, 3, 4, 10};
// The overlays that sit in the middle of the screen and follow a change of its size.
constexpr int kCentred[] = {12, 14, 15, 16};

// Animations whose end does not end the bonus; OnRenderAnimationFinishedMessage compares against
// them. OnSetupBonusMessage starts "PlayExtraMovement" from its own literal, so a rename has to
// reach both places.
const StringId kPlayExtraMovement("PlayExtraMovement");
const StringId kPlayCollectable("PlayCollectable");
const StringId kPlayMinemapStar("PlayMinemapStar");
const StringId kPlayRescueBorn("PlayRescueBorn");
const StringId kPlayRescueFly("PlayRescueFly");
const StringId kPlayRescueSound("PlayRescueSound");
const StringId kViewportParameter("Viewport");
const StringId kChangeRenderableViewport("ChangeRenderableViewport");

// A scene without its score text is told once for the whole run, not once per pooled bonus.
bool gMissingTextLogged = false;

// The sending function of the "ChangeRenderableViewport" animation event: the viewport named by the
// event's "Viewport" parameter, the empty name without one.
void SendChangeRenderableViewport(unsigned long sender, Engine::Framework::IMessageManager& manager,
                                  const Engine::Framework::AnimationEventData& event,
                                  Engine::Common::WeakPtr<Engine::Framework::IRenderObject>)
{
    const char* viewport = event.GetParameter(kViewportParameter);
    Game::Messages::ChangeRenderableViewport message;
    message.viewport = viewport != nullptr ? StringId(viewport) : StringId::Empty;
    manager.EmitMessage(sender, message);
}

// Falls back to 0 by 0 while there is no application instance. ShowScoreText passes the result to
// InBounds as the area to stay inside.
Math::CVector2i GameSize()
{
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        return Engine::Framework::Application::ms_pInstance->GetGameSize();
    }
    return Math::CVector2i(0, 0);
}
} // namespace

BonusComponentRender::BonusComponentRender(unsigned long scopeId) : ComponentRender(scopeId, false) {}

BonusComponentRender::~BonusComponentRender() = default;

Engine::Framework::IComponentRender BonusComponentRender::Create(unsigned long scopeId, const char* sceneFile)
{
    // Built once, on the first call, and reused by later ones. It comes from the same kLookedUp
    // table that Object() checks before loading, so an overlay added there is both held back here
    // and loadable later.
    static const CVector<CStringId> later = [] {
        CVector<CStringId> names;
        for (int overlay : kLookedUp)
        {
            names.PushBack(CStringId(BonusComponentLogic::BONUS_NAMES[overlay]));
        }
        return names;
    }();
    auto component = std::make_unique<BonusComponentRender>(scopeId);
    component->AddRenderable(Engine::Framework::IRenderable::CreateFromSceneDeferring(sceneFile, later));
    return Engine::Framework::IComponentRender::Create(std::move(component));
}

// Interpolates linearly between the two scales and clamps at both ends. With scales 1 to 3 and
// scores 100 to 10000, an amount of 5050 gives 1 + 4950 * 2 / 9900 = 2, while 50 falls just under
// 1 and is raised to 1.
float BonusComponentRender::FontScale(int amount, const FontScaling& scaling)
{
    // Equal score limits would make the divisor below zero, so they give the largest scale for
    // every amount.
    if (scaling.scoreMax == scaling.scoreMin)
    {
        return scaling.maxScale;
    }
    float f = scaling.minScale + (static_cast<float>(amount) - static_cast<float>(scaling.scoreMin)) *
                                     (scaling.maxScale - scaling.minScale) /
                                     (static_cast<float>(scaling.scoreMax) - static_cast<float>(scaling.scoreMin));
    if (f < scaling.minScale)
    {
        f = scaling.minScale;
    }
    else if (f > scaling.maxScale)
    {
        f = scaling.maxScale;
    }
    return f;
}

// Moves a point so that a box of the rectangle's size, scaled by sx and centred on it, does not
// cross the edge it overlaps. With a rectangle 100 wide, sx 1 and a width of 800, hw is 50: x = 20
// becomes 50, x = 760 becomes 750, and x = 400 stays. The left and top edges are tested first, so
// they win when the box is larger than the area. z passes through unchanged.
CVector3f BonusComponentRender::InBounds(const CVector3f& p, const Rect& rect, float sx, float k, float width,
                                         float height)
{
    const float hw = (rect.x1 - rect.x0) * sx / 2.0f;
    const float hh = (rect.y1 - rect.y0) * sx / 2.0f;
    CVector3f out(p.x, p.y, p.z);
    if (p.x - hw < 0.0f)
    {
        out.x = hw;
    }
    else if (p.x + hw >= width)
    {
        out.x = width - hw;
    }
    if (p.y - hh < 0.0f)
    {
        out.y = hh - k * (rect.y0 + rect.y1);
    }
    else if (p.y + hh >= height)
    {
        out.y = height - hh;
    }
    return out;
}

std::string BonusComponentRender::DepthText(const std::string& localised, int amount, int depthCount)
{
    // Large enough for two ints of 11 characters each plus the space, the slash and the
    // terminator, 25 bytes in all. Amount 3 of 5 appends " 3/5" to the localised text.
    char numbers[32];
    std::snprintf(numbers, sizeof(numbers), " %d/%d", amount, depthCount);
    return localised + numbers;
}

// Counts depths as the highest room row plus one, so rows 0, 0, 1 and 2 give 3. Several rooms in
// one row count once, and a row without rooms below the deepest one still counts.
int BonusComponentRender::CurrentLevelDepthCount()
{
    const Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    if (model == nullptr)
    {
        return 0;
    }
    const Game::DataModel::LevelDefinition& level = model->GetLevelDefinition();
    // Starting at -1 makes a level without rooms come out as 0.
    int deepest = -1;
    for (int i = 0; i < level.GetRoomCount(); ++i)
    {
        deepest = std::max(deepest, level.GetConstRoomParameters(i).mRow);
    }
    return deepest + 1;
}

// The handlers are registered on the owner's own message manager rather than the application's.
// The viewport event takes a detour: the animation event calls SendChangeRenderableViewport, which
// emits the message that OnChangeRenderableViewport handles.
void BonusComponentRender::DoRegisterMessageHandlers()
{
    using Self = BonusComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnRenderAnimationFinishedMessage);
    mHandlers.RegisterHandler<Self, GameBoard::SetupBonusMessage>(own, this, &Self::OnSetupBonusMessage);
    mHandlers.RegisterHandler<Self, Game::Messages::ChangeRenderableViewport>(own, this,
                                                                              &Self::OnChangeRenderableViewport);
    // The screen-size change arrives through the render component's own handler (DoOnScreenChange).
    if (Engine::Framework::DynamicMessageCreator* creator =
            mOwner.IsAlive() ? mOwner.GetDynamicMessageCreator() : nullptr)
    {
        // Checked first so that registering again does not add the event a second time.
        if (!creator->HasMessage(kChangeRenderableViewport))
        {
            creator->AddMessage(kChangeRenderableViewport, &SendChangeRenderableViewport);
        }
    }
}

// Returns the scene object of an overlay, or null for a number out of range, one missing from
// kLookedUp, or a scene without that object. Callers pass the result on unchecked, since
// SetBonusVisible and Play ignore null.
BonusComponentRender::RenderObject BonusComponentRender::Object(int overlay)
{
    if (overlay < 0 || overlay >= kOverlayCount)
    {
        return RenderObject();
    }
    // A reference into the cache, so the load below fills the entry for later calls. A failed
    // lookup leaves it null and is tried again next time.
    RenderObject& object = mOverlayObjects[static_cast<std::size_t>(overlay)];
    if (!object && !mRenderables.empty() && mRenderables[0].IsAlive() &&
        std::find(std::begin(kLookedUp), std::end(kLookedUp), overlay) != std::end(kLookedUp))
    {
        // Loaded hidden, in its place in the scene, the first time the bonus shows it.
        const StringId name(BonusComponentLogic::BONUS_NAMES[overlay]);
        mRenderables[0].LoadDeferredObject(name); // nothing when an animation played on it loaded it
        object = mRenderables[0].GetRenderObject(name).lock();
        if (object)
        {
            object->SetVisible(false);
            if (overlay == kEndOfLevelOverlay)
            {
                // DoInitialise can read this scale only if the object is already loaded by then;
                // otherwise this is where it is taken, before the first show uses it.
                mEndOfLevelBaseScale = object->GetScale();
            }
        }
    }
    return object;
}

// Looks up the text and overlay objects afresh and hides them along with the owner. It runs at
// initialisation and again before each score text, so a caller has to show what it needs
// afterwards. Without a live renderable it returns with the cached pointers cleared and the
// owner's visibility untouched.
void BonusComponentRender::Init()
{
    mTextRoot.reset();
    mText.reset();
    for (RenderObject& object : mOverlayObjects)
    {
        object.reset();
    }
    if (mRenderables.empty() || !mRenderables[0].IsAlive())
    {
        return;
    }
    Engine::Framework::Renderable* renderable = mRenderables[0].GetRenderable();
    const StringId textName(BonusComponentLogic::BONUS_NAMES[kTextOverlay]);
    mTextRoot = mRenderables[0].GetRenderObject(textName).lock();
    // The text is the root's own child of the same name, so it is looked up among the children
    // of the root's node rather than by name, which would find the root again.
    if (CSceneObject* root = renderable->GetRoot() != nullptr ? renderable->GetRoot()->Find(textName) : nullptr)
    {
        for (CSceneObject* child : root->GetChildren())
        {
            if (child->GetName() == textName)
            {
                mText = renderable->GetRenderObject(child).lock();
                break;
            }
        }
    }
    if ((mTextRoot == nullptr || mText == nullptr) && !gMissingTextLogged)
    {
        gMissingTextLogged = true;
        ZV_LOG_WARNING("bonus", "The bonus scene has no \"BonusText\" with a child \"BonusText\"; bonuses show no text");
    }
    // An overlay that is still deferred has no object yet; its entry stays null until Object()
    // loads it.
    for (int overlay : kLookedUp)
    {
        mOverlayObjects[static_cast<std::size_t>(overlay)] =
            mRenderables[0].GetRenderObject(StringId(BonusComponentLogic::BONUS_NAMES[overlay])).lock();
    }
    if (mTextRoot)
    {
        mTextRoot->SetVisible(false);
    }
    if (mText)
    {
        mText->SetVisible(false);
    }
    for (const RenderObject& object : mOverlayObjects)
    {
        if (object)
        {
            object->SetVisible(false);
        }
    }
    mOwner.SetVisible(false);
}

// Init() has to come first, because the base scales below are read from the objects it finds. The
// font scaling limits can be overridden through debug parameters; the literals are the defaults.
void BonusComponentRender::DoInitialise()
{
    Init();
    mScaling.minScale = Game::DebugParameters::ReadFloat("bonus_font_scale_min", 1.0f);
    mScaling.maxScale = Game::DebugParameters::ReadFloat("bonus_font_scale_max", 3.0f);
    mScaling.scoreMin = Game::DebugParameters::ReadInteger("bonus_font_scale_score_min", 100);
    mScaling.scoreMax = Game::DebugParameters::ReadInteger("bonus_font_scale_score_max", 10000);
    if (mTextRoot)
    {
        // The score text multiplies this scale by its font factor; the centred notices, the depth
        // text and the star use it as it is.
        mTextBaseScale = mTextRoot->GetScale();
    }
    // Else its scale is taken when it is first loaded.
    if (const RenderObject& endOfLevel = mOverlayObjects[static_cast<std::size_t>(kEndOfLevelOverlay)])
    {
        mEndOfLevelBaseScale = endOfLevel->GetScale();
    }
}

// Ends what outlives the drawing itself: the three particle effects and the animations on loaded
// overlay objects.
void BonusComponentRender::DoDisable()
{
    if (EffectsManager* effects = EffectsManager::Get())
    {
        effects->DestroyParticleEffect(mMainEffect);
        effects->DestroyParticleEffect(mRescueEffect1);
        effects->DestroyParticleEffect(mRescueEffect2);
    }
    for (const RenderObject& object : mOverlayObjects)
    {
        if (object)
        {
            StopAllAnimationsForChildren(object, StringId::Empty, 0.0f, true);
        }
    }
    // DoOnScreenChange decides by this value whether to move the bonus, so the last overlay must
    // not linger here.
    mOverlay = Game::kNone;
}

// Shows an object together with the owner that carries it; both have to be visible. A null object
// leaves the owner as it was, which after OnSetupBonusMessage means hidden. The scale replaces the
// owner's previous one, so it does not build up from one setup to the next.
void BonusComponentRender::SetBonusVisible(const RenderObject& object, bool visible, const CVector3f& scale)
{
    if (!object)
    {
        return;
    }
    mOwner.SetScale(scale);
    mOwner.SetVisible(visible);
    object->SetVisible(visible);
}

// Selects the viewport before loading and showing the object. Without a live renderable it changes
// nothing and returns null.
BonusComponentRender::RenderObject BonusComponentRender::ActivateBonus(const StringId& viewport, int overlay,
                                                                       bool visible, const CVector3f& scale)
{
    if (mRenderables.empty() || !mRenderables[0].IsAlive())
    {
        return RenderObject();
    }
    SetViewPort(viewport);
    const RenderObject object = Object(overlay);
    SetBonusVisible(object, visible, scale);
    return object;
}

// Clears what the previous setup left behind. Only objects already loaded are visited, as nothing
// here goes through Object(), so hiding does not trigger a load.
void BonusComponentRender::HideAllHardcoded()
{
    if (!mRenderables.empty() && mRenderables[0].IsAlive())
    {
        for (const RenderObject& object : mOverlayObjects)
        {
            if (object)
            {
                object->SetVisible(false);
            }
        }
    }
    // The handles have to be ended before CreateBonusParticles runs, since that skips a handle
    // that is still alive.
    for (CParticleEffectHandle* effect : {&mMainEffect, &mRescueEffect1, &mRescueEffect2})
    {
        if (effect->IsAlive())
        {
            effect->Kill();
        }
    }
}

void BonusComponentRender::Play(const RenderObject& object, const char* animation)
{
    if (object)
    {
        PlayAnimationForChildren(StringId(animation), object, StringId::Empty, 0.0f);
    }
}

// The owner and the old overlay are hidden before the switch, so a kind that finds no object
// leaves the bonus invisible. The kind chooses the way of showing; kinds 3, 4 and 5 take the
// object from the message's overlay, while the others with an object name a fixed one.
void BonusComponentRender::OnSetupBonusMessage(unsigned long, const GameBoard::SetupBonusMessage& message)
{
    mOverlay = message.overlay;
    mOwner.SetVisible(false);
    HideAllHardcoded();
    switch (message.kind)
    {
    case 0:
        ShowScoreText(message);
        break;
    case 2:
        mOwner.SetWorldPosition(message.position + CVector3f(0.0f, 0.0f, 90.0f));
        // SetBonusVisible takes the scale by reference, so the value Object() stores on a first
        // load is the one applied, whichever argument is evaluated first.
        SetBonusVisible(Object(kEndOfLevelOverlay), true, mEndOfLevelBaseScale);
        Play(Object(kEndOfLevelOverlay), "PlayExtraMovement");
        break;
    case 3:
        ActivateBonus(Game::ViewPorts::kHUDViewPort, mOverlay, true, CVector3f(1.0f, 1.0f, 1.0f));
        break;
    case 4:
        // Same as kind 3, but in the game viewport and at half size in x and y.
        ActivateBonus(Game::ViewPorts::kGameViewPort, mOverlay, true, CVector3f(0.5f, 0.5f, 1.0f));
        break;
    case 5:
        ActivateBonus(Game::ViewPorts::kHUDViewPort, mOverlay, true, CVector3f(1.0f, 1.0f, 1.0f));
        break;
    case 7:
        ShowDepthText(message);
        break;
    case 8:
        ShowCentredOverlay(message, kTreasureRoomOverlay, "PlayTreasureRoom");
        break;
    case 9:
        ShowCentredOverlay(message, kFewMovesOverlay, "PlayPassInFewMoves");
        GameUtils::PlaySound("Dig-hoo", 1);
        break;
    case 10:
        ShowCentredOverlay(message, kScoreReachedOverlay, "PlayScoreReached");
        GameUtils::PlaySound("Wheeeeeee", 1);
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), Game::Messages::Tutorial::TryReactiveScoreReached{});
        break;
    case 11:
        ShowCentredOverlay(message, kLotOfCollectablesOverlay, "PlayLotOfCollectables");
        GameUtils::PlaySound("Woooow", 1);
        break;
    case 12:
        SetViewPort(Game::ViewPorts::kHUDViewPort);
        mOwner.SetPosition(message.position);
        SetBonusVisible(Object(kStarOverlay), true, mTextBaseScale);
        break;
    default:
        // 1 and 6 show only their particles.
        break;
    }
    // Runs for each kind; those without particles fall through its default case.
    CreateBonusParticles(message.kind);
}

// Places, shows and animates a notice at the message's position. DoOnScreenChange later tests the
// overlay from the message, not the one passed here, so the two have to agree for the notice to
// follow a change of size.
void BonusComponentRender::ShowCentredOverlay(const GameBoard::SetupBonusMessage& message, int overlay,
                                              const char* animation)
{
    mOwner.SetPosition(message.position);
    SetBonusVisible(Object(overlay), true, mTextBaseScale);
    // The second Object() call returns the entry cached by the first.
    Play(Object(overlay), animation);
}

// Sets the text for sub-kinds 0, 1 and 3 and leaves it hidden for the rest, so text from an
// earlier use does not show through.
void BonusComponentRender::SetScoreText(int subKind, const char* text)
{
    if (!mText)
    {
        return;
    }
    mText->SetVisible(false);
    if (subKind == 0 || subKind == 1 || subKind == 3)
    {
        mText->SetText(text);
        mText->SetVisible(true);
    }
}

// The order matters: Init() hides the text, SetScoreText fills and shows it, and only then can its
// rectangle be measured to keep it on screen. The owner becomes visible last, once it has its
// position and animation.
void BonusComponentRender::ShowScoreText(const GameBoard::SetupBonusMessage& message)
{
    Init();
    // An int needs at most 11 characters and the terminator, so 16 bytes hold any amount.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", message.amount);
    SetScoreText(message.value, text);
    if (!mTextRoot || !mText)
    {
        // Without its text the bonus has nothing to show or to end it; it goes back at once.
        mOwner.Disable();
        return;
    }
    // Depends on the string just set: a longer number gives a wider rectangle and is pushed
    // further from the edge.
    const Engine::Framework::ScreenRect bounds = mText->GetRect();
    const Rect rect{bounds.left, bounds.top, bounds.right, bounds.bottom};
    const Math::CVector2i game = GameSize();
    mOwner.SetPosition(InBounds(message.position, rect, mText->GetScale().x, mTextRoot->GetScale().y,
                                static_cast<float>(game.x), static_cast<float>(game.y)));
    if (mOverlay == kTreasureScoreOverlay)
    {
        Play(mTextRoot, "PlayScoreTreasureFade");
    }
    else if (mOverlay == kTextOverlay)
    {
        Play(mTextRoot, "PlayScoreDiamondFade");
    }
    // A factor of 2 shows the text at twice its base scale. It goes on the owner, so mTextRoot's
    // own scale does not grow with each reuse.
    const float f = FontScale(message.amount, mScaling);
    SetBonusVisible(mTextRoot, true, mTextBaseScale * f);
}

// Combines the localised label with the message's amount and the level's depth count. If the depth
// object is missing, the owner is moved but stays hidden and no animation starts.
void BonusComponentRender::ShowDepthText(const GameBoard::SetupBonusMessage& message)
{
    const RenderObject depth = Object(kDepthOverlay);
    // Kept in a local because the pointer from GetText() is read on the next line. The null check
    // there matters, as a std::string cannot be built from a null pointer.
    const CString localised = GameUtils::GetLocalizedText("begin_board_depth_level");
    const std::string text = DepthText(localised.GetText() != nullptr ? localised.GetText() : "", message.amount,
                                       CurrentLevelDepthCount());
    if (depth)
    {
        depth->SetText(text.c_str());
        depth->SetVisible(true);
    }
    mOwner.SetPosition(message.position);
    SetBonusVisible(depth, true, mTextBaseScale);
    Play(depth, "PlayDepthLevel");
}

// Starts the particles of a kind, attached to the scene's root render object at its origin. Kinds
// not listed have none.
void BonusComponentRender::CreateBonusParticles(int kind)
{
    EffectsManager* effects = EffectsManager::Get();
    if (effects == nullptr || mRenderables.empty())
    {
        return;
    }
    const RenderObject root = mRenderables[0].GetRootRenderObject().lock();
    const Math::CVector2f origin(0.0f, 0.0f);
    // Fills a handle only when it holds no living effect, so an effect that is still running is
    // not replaced.
    const auto start = [&](CParticleEffectHandle& handle, const char* name, float z) {
        if (!handle.IsAlive())
        {
            handle = effects->CreateParticleEffect(Engine::Common::String(name), origin, root, z, -1, 0);
        }
    };
    switch (kind)
    {
    case 1:
    case 2:
        start(mMainEffect, "BonusExtramoves", -2.0f);
        break;
    case 3:
        start(mMainEffect, "BonusTreasure", 51.0f);
        break;
    case 5:
        // Two effects run at once here, hence two handles of their own beside mMainEffect;
        // HideAllHardcoded and DoDisable have to end all three.
        start(mRescueEffect1, "rescue_fly1", 1.0f);
        start(mRescueEffect2, "rescue_fly2", 1.0f);
        break;
    case 6:
        start(mMainEffect, "door_activator", 1.0f);
        break;
    default:
        break;
    }
}

void BonusComponentRender::OnChangeRenderableViewport(unsigned long,
                                                      const Game::Messages::ChangeRenderableViewport& message)
{
    SetViewPort(message.viewport);
}

// Decides what the end of an animation means. Names outside the two lists, such as the score fades
// and the notices, end the bonus, so a new animation that should leave it on screen has to be
// added to one of them.
void BonusComponentRender::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    const StringId& name = message.animation;
    if (name == kPlayExtraMovement || name == kPlayCollectable)
    {
        // The bonus flies on over the HUD.
        SetViewPort(Game::ViewPorts::kHUDViewPort);
    }
    else if (name == kPlayMinemapStar || name == kPlayRescueBorn || name == kPlayRescueFly || name == kPlayRescueSound)
    {
    }
    else
    {
        mOwner.SetVisible(false);
        mOwner.Disable();
    }
}

// Moves a centred overlay to the new middle and keeps its z: a size of 1280 by 720 gives (640,
// 360). Other overlays stay where their setup put them.
void BonusComponentRender::DoOnScreenChange(const Math::CVector2i& gameSize, const Math::CVector2i&)
{
    if (std::find(std::begin(kCentred), std::end(kCentred), mOverlay) == std::end(kCentred))
    {
        return;
    }
    const CVector3f at = mOwner.GetPosition();
    mOwner.SetPosition(CVector3f(static_cast<float>(gameSize.x) / 2.0f, static_cast<float>(gameSize.y) / 2.0f, at.z));
}
