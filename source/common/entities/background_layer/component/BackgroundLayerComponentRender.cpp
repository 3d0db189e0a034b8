/*
 * Shows the two textures that the logic component renders, through two sprites that take turns as
 * the current page. The constructor creates the render targets and loads the scene, and
 * DoInitialise binds the sprites and reads the screen size, which the message handlers then rely
 * on. A scroll places the idle sprite beside the current one; when the scroll stops, the sprites
 * swap roles and the new one goes to the base position.
 */
#include "entities/background_layer/component/BackgroundLayerComponentRender.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "entities/background_layer/component/BackgroundLayerComponentLogic.h"
#include "utils/GameUtils.h"

#include <algorithm>

using namespace Game::Messages;
using Engine::Common::StringId;
using Math::CVector3f;

BackgroundLayerComponentRender::BackgroundLayerComponentRender(unsigned long scopeId, const char* sceneFile)
    : ComponentRender(scopeId, false)
{
    // The targets exist before the scene whose sprites show them is loaded.
    if (auto* resources = Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance)
    {
        for (const char* name : BackgroundLayerComponentLogic::TextureName)
        {
            resources->CreateRenderTarget(StringId(name), kTargetSize, kTargetSize);
        }
    }
    Engine::Framework::IRenderable renderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, nullptr);
    AddRenderable(renderable);
}

BackgroundLayerComponentRender::~BackgroundLayerComponentRender()
{
    mObjects[0].reset();
    mObjects[1].reset();
}

void BackgroundLayerComponentRender::DoInitialise()
{
    // If the scene is missing or lacks a sprite, the matching mObjects entry stays empty, which is
    // why later uses test the pointer first.
    if (!mRenderables.empty() && mRenderables[0].IsAlive())
    {
        for (int i = 0; i < 2; ++i)
        {
            const char* target = BackgroundLayerComponentLogic::TextureName[i];
            mObjects[i] = mRenderables[0].GetRenderObject(StringId(target)).lock();
            // The sprite shows the render target of its own name.
            if (mObjects[i])
            {
                mObjects[i]->SetTexture(Engine::Common::String(target));
            }
        }
    }
    Math::CVector2i game(1024, 768);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        game = Engine::Framework::Application::ms_pInstance->GetGameSize();
    }
    mMax = static_cast<float>(std::max(game.x, game.y));
    mMin = static_cast<float>(std::min(game.x, game.y));
    ComputeOffset();
}

void BackgroundLayerComponentRender::ComputeOffset()
{
    const CVector3f old = mBaseOffset;
    // In landscape the square page of side mMax is taller than the screen and is centred on it:
    // 1024 x 768 gives (768 - 1024) * 0.5 = -128.
    mBaseOffset.y = GameUtils::IsLandsCape() ? (mMin - mMax) * 0.5f : 0.0f;
    for (const auto& object : mObjects)
    {
        if (object)
        {
            // Swapping the old offset for the new one keeps a sprite's displacement during a
            // scroll, and an unchanged offset leaves it in place.
            object->SetLocalPosition(object->GetLocalPosition() - old + mBaseOffset);
        }
    }
}

void BackgroundLayerComponentRender::DoRegisterMessageHandlers()
{
    using Self = BackgroundLayerComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, GameBoard::SetupBackgroundLayers>(own, this, &Self::OnSetupBackgroundLayers);
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, GameBoard::StartBoardToBoardScrollTransition>(
        app, this, &Self::OnStartBoardToBoardScrollTransition);
    mHandlers.RegisterHandler<Self, GameBoard::BoardScrollStopped>(app, this, &Self::OnBoardScrollStopped);
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(app, this,
                                                                                        &Self::OnScreenSizeChange);
}

void BackgroundLayerComponentRender::OnSetupBackgroundLayers(unsigned long,
                                                             const GameBoard::SetupBackgroundLayers& message)
{
    // Index 0 stands for the top page although sprite 1 shows the board. The first
    // BoardScrollStopped hides sprite 0 and moves the index to 1, the target into which the logic
    // rendered the board.
    mCurrentIndex = 0;
    // The texture is stretched to a square of side mMax, and the negative y scale mirrors it
    // vertically.
    const CVector3f scale(mMax / static_cast<float>(kTargetSize), -mMax / static_cast<float>(kTargetSize), 1.0f);
    for (const auto& object : mObjects)
    {
        if (object)
        {
            object->SetScale(scale);
        }
    }
    if (mObjects[0])
    {
        // The top page of the first episodes lies one page above the board's page.
        mObjects[0]->SetLocalPosition(CVector3f(0.0f, mBaseOffset.y - mMax, 0.0f));
        // These are the episodes for which GenerateBackgroundLayers fills target 0 with a top
        // page.
        mObjects[0]->SetVisible(message.episode >= 1 && message.episode <= 3);
    }
    if (mObjects[1])
    {
        mObjects[1]->SetLocalPosition(mBaseOffset);
        mObjects[1]->SetVisible(true);
    }
}

void BackgroundLayerComponentRender::OnStartBoardToBoardScrollTransition(
    unsigned long, const GameBoard::StartBoardToBoardScrollTransition& message)
{
    CVector3f position = mBaseOffset;
    // Side 1 puts the next page below, side 2 to the right and side 3 to the left. With a base
    // offset of (0, -128) and mMax 1024, side 1 gives y = 896; another value leaves the page at
    // the base offset.
    switch (message.side)
    {
    case 1:
        position.y += mMax;
        break;
    case 2:
        position.x += mMax;
        break;
    case 3:
        position.x -= mMax;
        break;
    default:
        break;
    }
    if (const auto& next = mObjects[(mCurrentIndex + 1) % 2])
    {
        next->SetLocalPosition(position);
        next->SetVisible(true);
    }
}

void BackgroundLayerComponentRender::OnBoardScrollStopped(unsigned long, const GameBoard::BoardScrollStopped&)
{
    // The old sprite is hidden before the index flips; afterwards the index would name the new
    // page. That one was made visible earlier, by the setup or the start of the scroll.
    if (mObjects[mCurrentIndex])
    {
        mObjects[mCurrentIndex]->SetVisible(false);
    }
    mCurrentIndex = static_cast<short>((mCurrentIndex + 1) % 2);
    if (mObjects[mCurrentIndex])
    {
        mObjects[mCurrentIndex]->SetLocalPosition(mBaseOffset);
    }
}

void BackgroundLayerComponentRender::OnScreenSizeChange(unsigned long,
                                                        const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    // A rotation exchanges width and height but not the longer and shorter side, so mMax and mMin
    // still hold and just the offset is computed again.
    ComputeOffset();
}
