/*
 * Loads a board scene and keeps it out of sight: construction, enabling and each screen size
 * change all switch visibility off, and nothing here switches it on. The constructor stores the
 * board object in mBoard, which the other methods share and test for null before use.
 */
#include "entities/gameboard_fake/component/GameBoardFakeComponentRender.h"

#include "Framework/Application.h"
#include "entities/gameboard/component/GameBoardComponentRender.h"

GameBoardFakeComponentRender::GameBoardFakeComponentRender(unsigned long scopeId, const char* sceneFile,
                                                           const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    Engine::Framework::IRenderable renderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    AddRenderable(renderable);
    // lock() gives null when the scene has no such object, and the component then goes on without
    // a board.
    mBoard = renderable.GetRenderObject(Engine::Common::StringId(GameBoardComponentRender::kBoardObject)).lock();
    if (mBoard != nullptr)
    {
        // Only the depth changes; x and y stay where the layout put them.
        const Math::CVector3f position = mBoard->GetLocalPosition();
        mBoard->SetLocalPosition(Math::CVector3f(position.x, position.y, 10.0f));
    }
    HideBoard();
}

GameBoardFakeComponentRender::~GameBoardFakeComponentRender() { mBoard = nullptr; }

void GameBoardFakeComponentRender::HideBoard()
{
    if (mBoard != nullptr)
    {
        mBoard->SetVisible(false);
    }
    if (!mRenderables.empty())
    {
        mRenderables[0].SetEnabled(false);
        mRenderables[0].SetVisible(false);
    }
}

void GameBoardFakeComponentRender::DoEnable()
{
    if (!mRenderables.empty())
    {
        mRenderables[0].SetEnabled(false);
        mRenderables[0].SetVisible(false);
    }
}

void GameBoardFakeComponentRender::DoRegisterMessageHandlers()
{
    // Without an application there is no message manager to register with, so OnScreenSizeChange
    // is not hooked up.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<GameBoardFakeComponentRender, Engine::Framework::Messages::SystemScreenSizeChange>(
        manager, this, &GameBoardFakeComponentRender::OnScreenSizeChange);
}

void GameBoardFakeComponentRender::OnScreenSizeChange(unsigned long,
                                                      const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    if (mBoard != nullptr)
    {
        mBoard->SetVisible(false);
    }
}
