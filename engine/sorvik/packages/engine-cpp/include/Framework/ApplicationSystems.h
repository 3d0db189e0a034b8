#pragma once

#include "Common/GenericParameter.h"
#include "Common/String.h"
#include "Framework/Platform/PlatformTypes.h"
#include "core/CVector2i.h"
#include "core/CVector3f.h"


class COglContext;
class IFileLocator;
class ISystem;
class CShaders;
class CTextureManager;
struct CMaterial;
class CMaterialManager;
class CSceneObjectAnimationSystem;
class CFonts;

namespace Engine::Input
{
class IAppInputCallback;
}

// The systems the application frame creates, steps and releases, as the frame drives them. Each
// system implements its interface here and lives in its Engine::Common::Internal::SingletonHolder
// slot; the application creates a system only while its slot is empty (an application subclass can
// inject its own in DoInjectSingletons), skips every call on an empty slot, and empties every slot
// at release, in a fixed order.
namespace Engine::Framework
{
class Screen;
class IScene;

// A scene's creation function: the new scene's handle for the ids and parameters, or an empty one.
using SceneCreationFunction = IScene (*)(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                         const Engine::Common::GenericParameters& parameters);

// The common base: every slot's system is deleted through it.
class IFrameSystem
{
public:
    virtual ~IFrameSystem() = default;
};

// A component manager: pre-update and update of its components, once per frame.
class IFrameComponentManager : public IFrameSystem
{
public:
    virtual void DoPreUpdate(const CTimer& timer) = 0;
    virtual void DoUpdate(const CTimer& timer) = 0;
};

// The component managers of the audio, logic and physics components; one slot each.
class IFrameAudioComponentManager : public IFrameComponentManager
{
};
class IFrameLogicComponentManager : public IFrameComponentManager
{
};
class IFramePhysicsComponentManager : public IFrameComponentManager
{
};

// The input component manager also drops held presses when the application regains focus.
class IFrameInputComponentManager : public IFrameComponentManager
{
public:
    virtual void ResetInputBuffers() = 0;
};

// The render manager: the viewport layers, the frame's drawing and the debug views.
class IFrameRenderManager : public IFrameComponentManager
{
public:
    virtual void Render() = 0;
    virtual void UpdateProjection(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize) = 0;
    virtual void SetViewport(const Engine::Common::StringId& name, const Math::CVector3f& cameraTranslation,
                             const Math::CVector2i& size, const Math::CVector2i& position,
                             const Math::CVector2i& contentSize) = 0;
    // The renderer forgets the GL state it believes bound.
    virtual void InvalidateRendererCache() = 0;
    virtual void DumpSceneGraphToFile() = 0;
    virtual void ToggleRenderDebugPivots() = 0;
    virtual void ToggleRenderOverdraw() = 0;
    virtual void ToggleRenderDebugBoxes() = 0;
    virtual void ReloadParticleEffects() = 0;
};

// The entity manager. ProcessNewEntities lists and initialises the entities created since the last
// call; an entity destroyed before that call is dropped there and never initialised. Both answer
// whether they did anything.
class IFrameEntityManager : public IFrameSystem
{
public:
    virtual bool ProcessNewEntities() = 0;
    virtual bool SendPendingMessages() = 0;
    virtual void DumpEntities() = 0;
};

// The scene manager; Destroy unloads every scene.
class IFrameSceneManager : public IFrameSystem
{
public:
    virtual void RegisterSceneCreationFunctor(const Engine::Common::StringId& name,
                                              SceneCreationFunction creator) = 0;
    virtual unsigned long AddSceneToLoadingQueue(unsigned long scopeId, const Engine::Common::StringId& name,
                                                 const Engine::Common::GenericParameters* parameters,
                                                 unsigned int behaviour) = 0;
    virtual void ProcessLoadingRequests() = 0;
    virtual void Update(const CTimer& timer) = 0;
    virtual void Destroy() = 0;
};

// The audio system.
class IFrameAudioSystem : public IFrameSystem
{
public:
    // The interval is the minimum time in milliseconds before a sound that still plays starts again.
    virtual void Initialise(const char* musicList, const char* soundList,
                            unsigned long minimumRestartIntervalMs) = 0;
    virtual void Update(float delta) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void SaveSettings() = 0;
};

// The input manager: the platform's touch, mouse and key input.
class IFrameInputManager : public IFrameSystem
{
public:
    virtual void Initialise(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize,
                            Engine::Input::IAppInputCallback* callback) = 0;
    virtual void Update(float delta) = 0;
    virtual void ClearKeysBuffer() = 0;
};

// The on-screen debug messages.
class IFrameDebugMessages : public IFrameSystem
{
public:
    virtual void Update(float delta) = 0;
    virtual void SetLayer(const Engine::Common::StringId& layer) = 0;
};

// The localisation system; the frame only releases it.
class IFrameLocalizationSystem : public IFrameSystem
{
};

// The scope-lock set: the scopes whose components are paused.
class IFrameScopeLocks : public IFrameSystem
{
public:
    virtual bool IsLocked(unsigned long scopeId) const = 0;
};

// The rendering systems (shaders, textures, fonts, localisation, scene loading, animations) and the
// resource manager's GL-context steps. It is in its slot before Init (the host's rendering set-up
// puts it there); the application calls Init from its own Init, over the GL context and the file
// locator it made, and Release at the end.
class IFrameGraphics : public IFrameSystem
{
public:
    virtual void Init(const CAppInitData& data, const Screen& screen, COglContext* context, IFileLocator* locator,
                      ISystem* system, int batchableVertexLimit, int batchCapacity) = 0;
    virtual void Release() = 0;

    virtual void ReloadShaders(IFileLocator* locator) = 0;
    virtual void ReloadAnimations(IFileLocator* locator) = 0;
    virtual void ReloadLocalizationTable(const char* language) = 0;

    virtual void ClearSceneLoaderCache() = 0;
    virtual void ClearTextureCache() = 0;
    // The GL-context rebuild, in the order the application calls them.
    virtual void DestroyTextures() = 0;
    virtual void ReleaseShaders() = 0;
    virtual void ReloadShaderPrograms() = 0;
    virtual void RecreateTextures() = 0;
    virtual void ReloadTextureCache() = 0;
    virtual void ReloadVolatileFonts() = 0;

    virtual CShaders* GetShaders() = 0;
    virtual CTextureManager* GetTextureManager() = 0;
    virtual CMaterial* GetOverdrawMaterial() = 0;
    virtual CSceneObjectAnimationSystem* GetAnimationSystem() = 0;
    virtual CMaterialManager* GetMaterialManager() = 0;
    virtual CFonts* GetFonts() = 0;
    virtual unsigned int GetDefaultFontId() const = 0;
};
} // namespace Engine::Framework
