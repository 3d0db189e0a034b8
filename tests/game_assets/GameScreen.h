#pragma once

// The game on a screen for the drawing tests: the application started over a bundle folder of the
// game's resources (CAssetHost), the viewports a test draws in placed over the whole screen, an
// off-screen target when the test reads pixels, and what those tests share: frames, messages to
// the application or an entity, the components of loaded scenes and entities, their render objects
// and texts, and saved pictures (under ZV_FRAMES_DIR, which the including test target defines).

#include "AssetHost.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "Render/Renderable.h"
#include "SceneGraph/SceneManager.h"
#include "core/CMaterial.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace GameAssets
{
// The first component of type C of the entity; null without one.
template <typename C> C* FindComponent(const Engine::Framework::IEntity& entity)
{
    for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
    {
        if (auto* found = dynamic_cast<C*>(component.GetImplementation()))
        {
            return found;
        }
    }
    return nullptr;
}

// The scene node behind a render object; null for none.
inline const CSceneObject* SceneNode(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object)
{
    auto* wrapper = dynamic_cast<Engine::Framework::ZelvaneWrapper::ZVWRenderObject*>(object.get());
    return wrapper != nullptr ? wrapper->GetSceneObject() : nullptr;
}

// The first material of the object's node; null without one.
inline const CMaterial* Material(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object)
{
    const CSceneObject* node = SceneNode(object);
    return node != nullptr ? node->GetMaterial(0) : nullptr;
}

// The text the object's text element prints, "<none>" without one.
inline std::string PrintedText(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object)
{
    const CSceneObject* node = SceneNode(object);
    const CSceneObjectText* text = node != nullptr ? node->GetComponent<CSceneObjectText>() : nullptr;
    return text != nullptr && text->GetPrintedText() != nullptr ? text->GetPrintedText() : "<none>";
}

// The first object of that name in the renderables, in their order; empty when none has one.
template <typename Renderables>
Engine::Common::SharedPtr<Engine::Framework::IRenderObject> FindObject(const Renderables& renderables, const char* name)
{
    for (const Engine::Framework::IRenderable& renderable : renderables)
    {
        if (auto found = renderable.GetRenderObject(Engine::Common::StringId(name)).lock())
        {
            return found;
        }
    }
    return Engine::Common::SharedPtr<Engine::Framework::IRenderObject>();
}

// The object of that name in the first renderable of the entity's render component C; empty without.
template <typename C>
Engine::Common::SharedPtr<Engine::Framework::IRenderObject> Object(const Engine::Framework::IEntity& entity,
                                                                    const char* name)
{
    C* render = FindComponent<C>(entity);
    if (render == nullptr || render->GetRenderables().empty())
    {
        return Engine::Common::SharedPtr<Engine::Framework::IRenderObject>();
    }
    return render->GetRenderables()[0].GetRenderObject(Engine::Common::StringId(name)).lock();
}

class CGameScreen : public ::testing::Test
{
protected:
    static constexpr int kWidth = CAssetHost::kWidth;
    static constexpr int kHeight = CAssetHost::kHeight;

    explicit CGameScreen(const char* folderName) : folder(folderName) {}

    // Fills the bundle folder before the application starts: by default a link to every entry of
    // the game's res/ (a test that writes into the bundle copies what it writes into instead).
    virtual void MakeBundle() { ASSERT_EQ(LinkResources(ZV_SOURCE_ROOT "/res", folder.Path()), ""); }
    // Whether the frames draw into an off-screen target, made once the application runs (its
    // start-up makes the test context current with its own frame buffer).
    virtual bool DrawsOffScreen() const { return false; }
    // Whether the audio system plays through the OpenAL output (its null driver) or has no output.
    virtual bool PlaysSound() const { return true; }

    void SetUp() override
    {
        ZV_REQUIRE_GL();
        ASSERT_FALSE(folder.Path().empty());
        MakeBundle();
        if (HasFatalFailure())
        {
            return;
        }
        host = std::make_unique<CAssetHost>(folder.Path(), PlaysSound());
        ASSERT_TRUE(host->Started());
        ASSERT_NE(Engine::Framework::ZelvaneWrapper::RenderMng::Get(), nullptr);
        if (DrawsOffScreen())
        {
            target = std::make_unique<TestSupport::CRenderTarget>(kWidth, kHeight);
            ASSERT_TRUE(target->IsComplete());
        }
    }
    void TearDown() override
    {
        target.reset();
        host.reset();
    }

    // Whether the application runs (SetUp got that far).
    bool Running() const { return host != nullptr && host->Started(); }
    Engine::Framework::Application& App() const { return *Engine::Framework::Application::ms_pInstance; }

    // The viewports over the whole screen, in that order.
    static void PlaceViewports(std::initializer_list<Engine::Common::StringId> viewports)
    {
        auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
        for (const Engine::Common::StringId& viewport : viewports)
        {
            render->SetViewport(viewport, Math::CVector2i(kWidth, kHeight), Math::CVector2i(0, 0),
                                Math::CVector2i(kWidth, kHeight));
        }
    }

    // One frame (update and draw) of dt, or count of them.
    void Tick(float dt = 1.0f / 60.0f) { host->Frame(dt); }
    void Ticks(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            host->Frame(dt);
        }
    }
    // Frames of dt until the condition holds (at most the limit); the frames taken.
    template <typename F> int TicksUntil(F&& done, int limit, float dt = 1.0f / 60.0f)
    {
        int ticks = 0;
        while (ticks < limit && !done())
        {
            host->Frame(dt);
            ++ticks;
        }
        return ticks;
    }

    // On the application's manager or the entity's, then the frames; 0 frames deliver the message
    // in a frame that takes no time.
    template <typename M> void Send(const M& message, int frames = 1)
    {
        Post(message);
        Run(frames);
    }
    // On the application's manager, for the next frame to deliver.
    template <typename M> void Post(const M& message) { App().GetMessageManager().EmitMessage(0, message); }
    template <typename M> void SendTo(const Engine::Framework::IEntity& entity, const M& message, int frames = 1)
    {
        Engine::Framework::IMessageManager manager = entity.GetMessageManager();
        manager.EmitMessage(0, message);
        Run(frames);
    }
    void Run(int frames)
    {
        if (frames == 0)
        {
            Tick(0.0f);
        }
        Ticks(frames);
    }

    // The component of type T of a loaded scene; null without one.
    template <typename T> static T* Find()
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        if (!scenes.IsAlive())
        {
            return nullptr;
        }
        for (const Engine::Framework::IScene& scene : scenes.GetImplementation()->GetLoadedScenes())
        {
            for (const Engine::Framework::IComponent& component : scene.GetImplementation()->GetComponents())
            {
                if (auto* found = dynamic_cast<T*>(component.GetImplementation()))
                {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // The scene made by the creation function, loaded under the name in two frames; its component
    // of type T (of any loaded scene), null without one.
    template <typename T> T* Load(const char* name, Engine::Framework::SceneCreationFunction create)
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        if (!scenes.IsAlive())
        {
            return nullptr;
        }
        scenes.RegisterSceneCreationFunctor(Engine::Common::StringId(name), create);
        Engine::Common::GenericParameters parameters;
        scenes.AddSceneToLoadingQueue(0, Engine::Common::StringId(name), &parameters, 0);
        Ticks(2);
        return Find<T>();
    }

    // The off-screen frame as a PNG file of that name under ZV_FRAMES_DIR, kept in pixels too; the
    // file's path.
    std::string SaveFrame(const std::string& name)
    {
        pixels = target->Pixels();
        const std::string frames = ZV_FRAMES_DIR;
        std::error_code error;
        std::filesystem::create_directories(frames, error);
        EXPECT_FALSE(error) << error.message();
        const std::string png = frames + "/" + name;
        EXPECT_TRUE(WritePngFile(png, kWidth, kHeight, pixels)) << png;
        return png;
    }

    TestSupport::CTempFolder folder;
    std::unique_ptr<TestSupport::CRenderTarget> target;
    std::unique_ptr<CAssetHost> host;
    std::vector<unsigned char> pixels;
};
} // namespace GameAssets
