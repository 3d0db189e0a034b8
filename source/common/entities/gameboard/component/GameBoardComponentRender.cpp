/*
 * Loads a board scene into a render component and keeps hold of the one object in it that stands
 * for the board. The object starts hidden, is updated with the component, and is hidden again when
 * the application reports a new screen size. A scene without that object leaves mBoard null, and
 * the methods that use it then do nothing.
 */
#include "entities/gameboard/component/GameBoardComponentRender.h"

#include "Framework/Application.h"

GameBoardComponentRender::GameBoardComponentRender(unsigned long scopeId, const char* sceneFile,
                                                   const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    Engine::Framework::IRenderable renderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    AddRenderable(renderable);
    mBoard = renderable.GetRenderObject(Engine::Common::StringId(kBoardObject)).lock();
    if (mBoard != nullptr)
    {
        const Math::CVector3f position = mBoard->GetLocalPosition();
        // x and y stay as the scene placed them and z becomes 10, so (120, 40, 0) turns into (120,
        // 40, 10).
        mBoard->SetLocalPosition(Math::CVector3f(position.x, position.y, 10.0f));
        mBoard->SetVisible(false);
    }
}

GameBoardComponentRender::~GameBoardComponentRender()
{
    mBoard = nullptr;
}

void GameBoardComponentRender::HideBoard()
{
    if (mBoard != nullptr)
    {
        mBoard->SetVisible(false);
    }
}

void GameBoardComponentRender::DoUpdate(float)
{
    if (mBoard != nullptr)
    {
        mBoard->Update(true);
    }
}

void GameBoardComponentRender::DoRegisterMessageHandlers()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<GameBoardComponentRender, Engine::Framework::Messages::SystemScreenSizeChange>(
        manager, this, &GameBoardComponentRender::OnScreenSizeChange);
}

void GameBoardComponentRender::OnScreenSizeChange(unsigned long,
                                                  const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    HideBoard();
}
