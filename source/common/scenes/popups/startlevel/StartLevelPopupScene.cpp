/*
 * Assembles the start level popup scene from its render, logic and audio components and two
 * scrollers that share one scroll viewport. Both scrollers are created up front, and
 * EnableScrollers enables the one that fits the orientation while disabling the other. The
 * orientation comes from the game at initialisation and from the message on later screen size
 * changes.
 */
#include "scenes/popups/startlevel/StartLevelPopupScene.h"

#include "Framework/Application.h"
#include "datamodel/ViewPorts.h"
#include "scenes/QXMapScroller/QXPopupScroller.h"
#include "scenes/popups/framework/PopupComponentLogic.h"
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentLogic.h"
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentRender.h"

#include <memory>

namespace
{
const Popups::SPopupFiles kFiles{StartLevelPopupScene::kSceneFile, StartLevelPopupScene::kLayoutFile,
                                 Game::ViewPorts::kPopupViewPort};
}

StartLevelPopupScene::StartLevelPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                           const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
}

void StartLevelPopupScene::LoadContents()
{
    PopupScene::LoadContents();
    CreateComponentAudio();
}

Engine::Framework::IComponentRender StartLevelPopupScene::CreateComponentRender()
{
    // Scene and layout are the pair handed to the base constructor, read back through GetFiles().
    return Engine::Framework::IComponentRender::Create(
        std::make_unique<StartLevelPopupSceneComponentRender>(GetId(), GetFiles().scene, GetFiles().layout));
}

Engine::Framework::IComponentLogic StartLevelPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<StartLevelPopupSceneComponentLogic>(GetScopeId());
}

// Both scrollers are made whatever the orientation is, so turning the device needs no new
// components, just a switch of the enabled one.
void StartLevelPopupScene::AddOwnInputComponents()
{
    // The landscape list is a column (vertical scrolling), the portrait list a row.
    mLandscapeScroller = Engine::Framework::IComponentLogic::Create<QXPopupScroller>(
        GetScopeId(), false, true, Game::ViewPorts::kPopupScrollViewPort);
    mPortraitScroller = Engine::Framework::IComponentLogic::Create<QXPopupScroller>(
        GetScopeId(), true, false, Game::ViewPorts::kPopupScrollViewPort);
    Add(mLandscapeScroller);
    Add(mPortraitScroller);
}

void StartLevelPopupScene::DoInitialise()
{
    // Without an application no size change is heard, and the scrollers keep the state set at the
    // end of this method.
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        mHandlers.RegisterHandler<StartLevelPopupScene, Engine::Framework::Messages::SystemScreenSizeChange>(
            app, this, &StartLevelPopupScene::OnScreenSizeChange);
    }
    // A size message reports changes, so the starting orientation has to be applied here.
    EnableScrollers(Popups::PopupComponentLogic::IsLandscapeGame());
}

void StartLevelPopupScene::DoDestroy()
{
    PopupScene::DoDestroy();
    // The handler holds a pointer to this scene in the application's message manager; left
    // registered, it could be called after the scene is gone.
    mHandlers.UnregisterAllHandlers();
}

void StartLevelPopupScene::OnScreenSizeChange(unsigned long,
                                              const Engine::Framework::Messages::SystemScreenSizeChange& message)
{
    // The orientation is judged by the size carried in the message, not by asking the game again.
    EnableScrollers(Popups::PopupComponentLogic::IsLandscape(message.gameSize));
}

void StartLevelPopupScene::EnableScrollers(bool landscape)
{
    // Each handle is tested on its own, so if one scroller is gone the other is still switched.
    // With landscape true the column list is enabled and the row list disabled; with false it is
    // the reverse.
    if (mLandscapeScroller.IsAlive())
    {
        landscape ? mLandscapeScroller.Enable() : mLandscapeScroller.Disable();
    }
    if (mPortraitScroller.IsAlive())
    {
        landscape ? mPortraitScroller.Disable() : mPortraitScroller.Enable();
    }
}
