#pragma once

// The component engine as the shared UI layer's components meet it in the running game: the
// entity and logic managers (EngineFixture), an application whose message manager carries the
// application-wide messages, the render manager with a 1024 by 768 screen, and the resource
// manager over a scene loader that reads scene files written into a temporary folder. Nothing is
// drawn; the scene graph and render objects are real.

#include "EngineFixture.h"
#include "Framework/HeadlessApplication.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneResources.h"
#include "core/IFileLocator.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace OrvaskTest
{
using namespace Engine::Framework;
using Engine::Framework::IComponent;
using Engine::Common::StringId;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Engine::Framework::ZelvaneWrapper::ZVWRenderObject;
using Engine::Framework::ZelvaneWrapper::ZVWResourceMng;

// Finds a relative name in the folder (a scene the code names, "scenes/utilities/avatar.xml"),
// an absolute path as it is.
class CPathLocator : public IFileLocator
{
public:
    explicit CPathLocator(const TestSupport::CTempFolder& folder) : mFolder(folder) {}
    bool Locate(const char* name, char* out, unsigned long size) override
    {
        if (name == nullptr)
        {
            return false;
        }
        const std::string path = name[0] == '/' ? std::string(name) : mFolder.Path() + name;
        std::snprintf(out, size, "%s", path.c_str());
        return std::filesystem::exists(path);
    }

private:
    const TestSupport::CTempFolder& mFolder;
};

class ComponentHost : public EngineTest::EngineFixture
{
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    void SetUp() override
    {
        EngineFixture::SetUp();
        application = std::make_unique<HeadlessApplication>();
        Engine::Common::Singleton<IFrameRenderManager*>::Inject(new RenderMng());
        RenderMng::Get()->Init(Math::CVector2i(kWidth, kHeight), Math::CVector2i(kWidth, kHeight), nullptr, nullptr,
                               nullptr, nullptr, 200, 2048);
        ZVWResourceMng::CreateInstance(TextureManager(), nullptr, &loader, nullptr);
    }

    void TearDown() override
    {
        DestroyEntities();
        ZVWResourceMng::DestroyInstance();
        Engine::Common::Singleton<IFrameRenderManager*>::DestroySingleton();
        application.reset();
        EngineFixture::TearDown();
    }

    // The texture manager the resource manager hands out; none by default.
    virtual CTextureManager* TextureManager() { return nullptr; }
    // Destroys what the test made before the managers go.
    virtual void DestroyEntities() {}

    IMessageManager AppManager() const { return application->GetMessageManager(); }

    // The application's queue collects into one buffer while it delivers the other: two turns
    // deliver everything emitted so far.
    void DeliverApplication()
    {
        application->GetMessageManager().Update();
        application->GetMessageManager().Update();
    }

    // The entities' queues with logic, then the application's queue, twice: a message and the
    // answer its handler emits each get delivered.
    void Settle(float delta = 0.0f)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            Frame(delta);
            DeliverApplication();
        }
    }

    // One frame of dt: the entities' messages, logic, the render components, and the
    // application's queue.
    void Step(float dt)
    {
        Frame(dt);
        CTimer timer;
        timer.delta = dt;
        RenderMng::Get()->DoPreUpdate(timer);
        RenderMng::Get()->DoUpdate(timer);
        DeliverApplication();
    }

    // A scene file "<name>.xml" of the given scene objects in the temporary folder (name may hold
    // folders); its path.
    std::string WriteScene(const std::string& name, const std::string& objects)
    {
        return folder.Write(name + ".xml", "<Scene><SceneObjects>" + objects + "</SceneObjects></Scene>");
    }

    // An entity (under parent) with a render component of one renderable made from the scene file,
    // in the viewport.
    IEntity MakeDrawingEntity(const std::string& scene, const IEntity& parent = IEntity(),
                              const StringId& viewport = StringId("DEFAULT_LAYER"))
    {
        IEntity entity = IEntity::Create(0, parent);
        IComponentRender render = IComponentRender::Create(std::make_unique<ComponentRender>(0, false));
        render.SetViewPort(viewport);
        IRenderable drawn = IRenderable::CreateFromScene(scene.c_str(), nullptr);
        render.AddRenderable(drawn);
        IComponent added = render;
        entity.AddComponent(added);
        return entity;
    }

    // The scene node behind the named object of the entity's render component; null without.
    static CSceneObject* Node(const IEntity& entity, const char* name)
    {
        const IComponentRender render(entity.GetComponentRender());
        const auto object = RenderObjectFinder::CreateRenderableAgnostic(StringId(name)).FindRenderObject(render).lock();
        auto* wrapper = dynamic_cast<ZVWRenderObject*>(object.get());
        return wrapper != nullptr ? wrapper->GetSceneObject() : nullptr;
    }

    // Gives the named object of the entity a quad mesh of w by h, with vertex colours when asked
    // (a scene object without a sprite has no mesh).
    void GiveQuad(const IEntity& entity, const char* name, float w, float h, bool colors = false)
    {
        CSceneObject* node = Node(entity, name);
        ASSERT_NE(node, nullptr) << name;
        SP<CMeshData> quad(CQuadFactory::CreateQuadUV(0, 0, w, h, 0, 0, 0, 1, 1, false, true, colors, false));
        node->SetMesh(meshes.AddMesh(new CMesh(quad)));
    }

    TestSupport::CTempFolder folder{"orvask"};
    CPathLocator locator{folder};
    CSceneLoader loader{nullptr, nullptr, nullptr, nullptr, &locator, nullptr, nullptr, false};
    CSceneResources meshes;
    std::unique_ptr<HeadlessApplication> application;
};
} // namespace OrvaskTest
