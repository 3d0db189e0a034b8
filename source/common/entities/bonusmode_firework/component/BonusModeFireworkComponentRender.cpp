/*
 * Shows the firework effect, then the score with a random bang when the logic component reports
 * the explosion. Scale and explosion arrive as messages; the end of the smoke or score animation
 * is sent back so that the logic can remove the entity. The score value is static and shared by
 * all instances.
 */
#include "entities/bonusmode_firework/component/BonusModeFireworkComponentRender.h"

#include "Framework/Application.h"
#include "core/CRand.h"
#include "debug/DebugParameters.h"
#include "entities/cell/BoardSounds.h"

#include <cstdio>

using namespace Game::Messages;
using Engine::Common::StringId;

namespace
{
const StringId kPlayScore("PlayScore");
// The smoke of the explosion is part of the score's "PlayScore" play, the longest part of it.
const StringId kExplosionSmoke("firework_explosion_smoke");
const StringId kScoreName("firework_score");
const char* const kBangs[4] = {"Fireworks1", "Fireworks2", "Fireworks3", "Fireworks4"};
} // namespace

int BonusModeFireworkComponentRender::sScore = 2000;

BonusModeFireworkComponentRender::BonusModeFireworkComponentRender(unsigned long scopeId, const char* sceneFile)
    : ComponentRender(scopeId, false)
{
    Engine::Framework::IRenderable renderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, nullptr);
    AddRenderable(renderable);
    // If the scene fails to load, both pointers stay null, and the methods that use them check for
    // that.
    if (renderable.IsAlive())
    {
        mEffect = renderable.GetRenderObject(StringId("firework_fx")).lock();
        mScore = renderable.GetRenderObject(kScoreName).lock();
    }
    HideObjects();
    // Each new firework reads the value again and overwrites the shared one; DoInitialise later
    // turns it into text.
    sScore = Game::DebugParameters::ReadInteger("bonus_mode_firework_score", 2000);
}

BonusModeFireworkComponentRender::~BonusModeFireworkComponentRender()
{
    mEffect.reset();
    mScore.reset();
}

void BonusModeFireworkComponentRender::HideObjects()
{
    for (const auto& object : {mEffect, mScore})
    {
        if (object)
        {
            object->SetVisible(false);
        }
    }
}

void BonusModeFireworkComponentRender::DoInitialise()
{
    if (mEffect)
    {
        mEffect->SetVisible(true);
    }
    if (mScore)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%d", sScore);
        mScore->SetText(text);
    }
}

void BonusModeFireworkComponentRender::DoRegisterMessageHandlers()
{
    using Self = BonusModeFireworkComponentRender;
    // Explosions travel through the application's manager, while animation and depth messages use
    // the entity's own. Without an application the explosion handler is not registered.
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        mHandlers.RegisterHandler<Self, BonusMode::BonusModeFireworkExploded>(app, this, &Self::OnExploded);
    }
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnAnimationFinished);
    mHandlers.RegisterHandler<Self, BonusMode::BonusModeFireworkDepth>(own, this, &Self::OnDepth);
}

void BonusModeFireworkComponentRender::OnDepth(unsigned long sender, const BonusMode::BonusModeFireworkDepth& message)
{
    if (sender != mOwner.GetId())
    {
        return;
    }
    if (mEffect)
    {
        // The message carries the firework's scale, which also sets the opacity: a scale of 0.5
        // gives an alpha of 0.25.
        mEffect->SetVertexColorAlpha(message.value * 0.5f, true);
    }
    // Dividing by the scale cancels the entity's own scaling, so at 0.5 a score scale of 1 becomes
    // 2. Zero is left out because it cannot be divided by.
    if (mScore && message.value != 0.0f)
    {
        // The score keeps its size while the firework is scaled.
        const Math::CVector3f scale = mScore->GetScale();
        mScore->SetScale(Math::CVector3f(scale.x / message.value, scale.y / message.value, scale.z));
    }
}

void BonusModeFireworkComponentRender::OnExploded(unsigned long sender, const BonusMode::BonusModeFireworkExploded&)
{
    // Every firework listening on the application's manager gets this message, so the sender id
    // picks out the one that exploded.
    if (sender != mOwner.GetId())
    {
        return;
    }
    if (mScore)
    {
        mScore->SetVisible(true);
    }
    PlayAnimationForChildren(kPlayScore, Engine::Common::WeakPtr<Engine::Framework::IRenderObject>(), kScoreName, 0.0f);
    // The cast to unsigned comes before the remainder, so a negative random number still gives an
    // index from 0 to 3.
    BoardSounds::PlaySound(kBangs[static_cast<unsigned int>(CRand::Rand()) % 4u], 1);
}

void BonusModeFireworkComponentRender::OnAnimationFinished(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // Either the smoke, matched by animation or object name, or the score's own play counts as the
    // end. More than one of these may arrive, which does no harm because the logic only sets a
    // flag.
    const bool smokeEnded = message.animation == kExplosionSmoke || message.renderObjectName == kExplosionSmoke ||
                            (message.animation == kPlayScore && message.renderObjectName == kScoreName);
    if (!smokeEnded)
    {
        return;
    }
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    own.EmitMessage(mOwner.GetId(), BonusMode::BonusModeFireworkFinishedAnim{});
    HideObjects();
}
