/*
 * Plays one sparkle animation after a delay and then disables the entity. The setup message picks
 * the scene object and animation through Look and starts the countdown; DoUpdate shows the object
 * and plays the animation when the delay is over; the finished message ends it. mStarted keeps
 * DoUpdate from playing the same setup twice.
 */
#include "entities/sparkles/component/SparkleComponentLogic.h"

#include "Framework/Messages/ComponentRenderMessages.h"
#include "Render/ComponentRender.h"

using Engine::Common::StringId;

// Indexed by the sparkle kind, so the order is part of the message's meaning.
const char* const SparkleComponentLogic::SPARKLES_NAMES[kKinds] = {"small_sparkle", "big_sparkle",
                                                                   "color_bomb_sparkle"};
// Indexed by colour, in the order the setup message numbers them.
const char* const SparkleComponentLogic::SPARKLE_ANIM_NAMES[kColours] = {"CreatePink", "CreateBlue", "CreateGreen",
                                                                         "CreateYellow", "CreateRed"};

SparkleComponentLogic::SparkleComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

SparkleComponentLogic::~SparkleComponentLogic() = default;

// Writes the outputs only when it returns true. Kind 1 with colour 2 gives "big_sparkle" and
// "CreateGreen"; the colour bomb kind has a single animation and accepts any colour, even one out
// of range.
bool SparkleComponentLogic::Look(int kind, int colour, const char*& object, const char*& animation)
{
    if (kind < 0 || kind >= kKinds)
    {
        return false;
    }
    if (kind == kColourBombKind)
    {
        object = SPARKLES_NAMES[kind];
        animation = "Create";
        return true;
    }
    if (colour < 0 || colour >= kColours)
    {
        return false;
    }
    object = SPARKLES_NAMES[kind];
    animation = SPARKLE_ANIM_NAMES[colour];
    return true;
}

void SparkleComponentLogic::DoInitialise() {}

void SparkleComponentLogic::DoDisable() {}

void SparkleComponentLogic::DoRegisterMessageHandlers()
{
    using Self = SparkleComponentLogic;
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(this,
                                                                                          &Self::OnAnimationFinished);
    RegisterOwnerHandler<Self, Game::Messages::GameBoard::SetupCellItemSparkle>(this, &Self::OnSetupCellItemSparkle);
}

void SparkleComponentLogic::OnSetupCellItemSparkle(unsigned long,
                                                   const Game::Messages::GameBoard::SetupCellItemSparkle& message)
{
    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    const Engine::Common::Vector<Engine::Framework::IRenderable> renderables = render.GetRenderables();
    if (renderables.empty() || !renderables[0].IsAlive())
    {
        return;
    }
    mSparkles = renderables[0].GetRenderObject(StringId("sparkles")).lock();
    if (!mSparkles)
    {
        return;
    }
    // The entity can be set up again, so the object of the previous sparkle is hidden before
    // another is chosen.
    if (mSparkleObject)
    {
        mSparkleObject->SetVisible(false);
        mSparkleObject = nullptr;
    }
    const char* object = nullptr;
    const char* animation = nullptr;
    if (!Look(message.kind, message.colour, object, animation))
    {
        // No sparkle for that kind or colour: the entity goes straight back to its pool.
        mStarted = true;
        mOwner.Disable();
        return;
    }
    mObjectName = object;
    mAnimationName = animation;
    mSparkleObject = mSparkles->GetChildObject(StringId(object)).lock();
    mDelay = message.delay;
    mStarted = false;
}

void SparkleComponentLogic::DoUpdate(float dt)
{
    if (mStarted)
    {
        return;
    }
    // A delay of 0.05 with updates of 0.02 goes 0.03, 0.01, -0.01 and starts on the third; a delay
    // of 0 starts on the first.
    mDelay -= dt;
    if (mDelay > 0.0f)
    {
        return;
    }
    mStarted = true;
    if (mSparkleObject)
    {
        mSparkleObject->SetVisible(true);
    }
    Engine::Framework::Messages::RenderPlayAnimationMessage play;
    play.renderObjectName = StringId(mObjectName.GetText());
    play.animation = StringId(mAnimationName.GetText());
    play.crossFadeTime = 0.0f;
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    manager.EmitMessage(GetId(), play);
}

void SparkleComponentLogic::OnAnimationFinished(unsigned long,
                                                const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // Other animations finishing on this entity must not disable it, and neither must one that
    // ends before a setup has given a name.
    if (mAnimationName.GetSize() > 0 && message.animation == StringId(mAnimationName.GetText()))
    {
        mOwner.Disable();
    }
}
