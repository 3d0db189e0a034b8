/*
 * Builds the loading screen in one of two forms, picked by a boolean that selects both the scene
 * file and the layout. Create makes the scene, and LoadContents attaches a render component and
 * then a logic component, leaving out whichever did not come up alive. From then on the logic
 * component shows or hides the owning entity as the scene director's appear and disappear messages
 * name this scene.
 */
#include "scenes/loadingscreen/LoadingScreenScene.h"

#include "Framework/Application.h"
#include "core/CTextureManager.h"
#include "datamodel/ViewPorts.h"

Engine::Framework::IScene LoadingScreenScene::Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                                     const Engine::Common::GenericParameters& parameters)
{
    bool bootForm = true;
    // The section form needs an explicit false as the first parameter. An empty list, or a first
    // entry that GetParameter cannot give as a bool, leaves the boot form.
    if (!parameters.empty())
    {
        const auto* form = Engine::Common::GetParameter<bool>(parameters, 0);
        bootForm = form == nullptr || form->mValue;
    }
    // When memory runs out this new gives null instead of throwing, and the caller gets an empty
    // IScene.
    auto* scene = new (std::nothrow) LoadingScreenScene(scopeId, sceneId, behaviour, bootForm);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

LoadingScreenScene::LoadingScreenScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                       bool bootForm)
    : Scene(scopeId, sceneId, behaviour), mBootForm(bootForm)
{
}

void LoadingScreenScene::LoadContents()
{
    Engine::Framework::IEntity self(this);
    const char* const scene[] = {mBootForm ? kBootScene : kSectionScene};
    // The screen's images decode side by side while its scene is built.
    CTextureManager* textures = Engine::Framework::Application::ms_pInstance != nullptr
                                    ? Engine::Framework::Application::ms_pInstance->GetTextureManager()
                                    : nullptr;
    // The same array entry names the scene for the prefetch and for the build below, so the images
    // fetched are those of the scene being built. Without a texture manager the batch number is 0
    // and is not used again.
    const unsigned int batch = textures != nullptr ? textures->PrefetchTexturesNamedIn(scene) : 0;
    mRender = Engine::Framework::IComponentRender::CreateFromXmlFile(GetScopeId(), scene[0],
                                                                     mBootForm ? kBootLayout : kSectionLayout);
    if (textures != nullptr)
    {
        // Dropped only after the scene has been built, since the build is what uses the prefetched
        // images. This also runs when the render component failed, so the batch does not outlive
        // this call either way.
        textures->DropPrefetchedTextures(batch);
    }
    if (mRender.IsAlive())
    {
        mRender.SetViewPort(Game::ViewPorts::kHUDViewPort);
        Engine::Framework::IComponent render = mRender;
        self.AddComponent(render);
    }
    mLogic = Engine::Framework::IComponentLogic::Create<LoadingScreenSceneComponentLogic>(GetScopeId(), mBootForm);
    if (mLogic.IsAlive())
    {
        Engine::Framework::IComponent logic = mLogic;
        self.AddComponent(logic);
    }
}

LoadingScreenSceneComponentLogic::LoadingScreenSceneComponentLogic(unsigned long scopeId, bool bootForm)
    : ComponentLogic(scopeId, false), mBootForm(bootForm)
{
}

void LoadingScreenSceneComponentLogic::DoInitialise()
{
    // The screen is visible from initialisation on, without waiting for a WillAppear message.
    ShowScene(true);
}

void LoadingScreenSceneComponentLogic::DoRegisterMessageHandlers()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    using Self = LoadingScreenSceneComponentLogic;
    GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillAppear>(manager, this, &Self::OnWillAppear);
    GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(manager, this,
                                                                                      &Self::OnWillDisappear);
}

void LoadingScreenSceneComponentLogic::OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message)
{
    // The director's message can concern another scene, so its state is compared with this scene's
    // own id before anything changes.
    if (message.state == GetSceneId())
    {
        ShowScene(true);
    }
}

void LoadingScreenSceneComponentLogic::OnWillDisappear(unsigned long,
                                                       const Game::Messages::SceneDirector::WillDisappear& message)
{
    if (message.state == GetSceneId())
    {
        ShowScene(false);
    }
}

void LoadingScreenSceneComponentLogic::ShowScene(bool visible)
{
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(visible);
    }
}
