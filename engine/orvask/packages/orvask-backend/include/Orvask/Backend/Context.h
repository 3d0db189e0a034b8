#pragma once

#include "Common/Singleton.h"
#include "Common/String.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "core/CVector2i.h"
#include "core/EPlatform.h"
#include "morvane/SProductDefinition.h"

class IDevice;
class IDeviceLocale;
class IFileLocator;
class IFileSystem;
class ISystem;
struct CTimer;

namespace Engine::Common
{
class Version;
}
namespace Engine::Framework::ZelvaneWrapper
{
class IZVWLocalizationSystem;
}
namespace Morvane
{
struct SApiInitData;
struct SRpcData;
} // namespace Morvane
namespace Http
{
class IHttpAsyncSender;
}
namespace Orvask
{
class AvatarImageProvider;
}
namespace BrantisBackend
{
class Context;
}

namespace Orvask::Backend
{
class ICollaborationServiceProxy;
class IConnectionServiceProxy;
class ILevelDataServiceProxy;
class ILifeServiceProxy;
class IProgressionService;
class ISocialService;
class IStartupServiceProxy;
class IStoreService;
class ITrackingServiceProxy;
// Checks downloaded level files before they replace the packaged ones.
class ILevelDataValidator;

// What the game hands the backend facade at start-up.
struct ContextInitParams
{
    CString configurationPath;                        // located "backend-context.xml" (or the bare name)
    const Engine::Common::Version* version = nullptr; // the engine configuration's version
    int lifeItemType = 9251;                          // the backend item type of one life
    IFileSystem* fileSystem = nullptr;
    IDevice* device = nullptr;
    IDeviceLocale* deviceLocale = nullptr;
    EPlatform platform = EPlatform(0);
    Math::CVector2i screenSize;
    Math::CVector2i gameSize;
    Engine::Framework::ZelvaneWrapper::IZVWLocalizationSystem* localization = nullptr;
    int lastUnlockedLevel = 0;
    Engine::Common::StringId downloadAtlas;
    CVector<CString> abTestCases;
    bool liveEnvironment = true;
    ISystem* system = nullptr;
    CVector<Morvane::SProductDefinition> productDefinitions;
    IFileLocator* fileLocator = nullptr;
    bool storeTracking = true;
    ILevelDataValidator* levelDataValidator = nullptr;
};

// The game-facing backend facade: it builds the backend's services from the start-up record, steps
// them every frame and takes the system's events. The one facade lives in the engine's singleton
// slot of Context* (Get() is null before it exists). Each proxy factory is called once at start-up;
// a getter answers null for a service the facade does not have, and the caller skips its step.
class Context
{
public:
    virtual ~Context() = default;

    static Context* Get() { return Engine::Common::Singleton<Context*>::Get(); }

    virtual void Update(const CTimer& timer) = 0;
    virtual void OnSystemGotFocus() = 0;
    virtual void OnSystemLostFocus() = 0;
    virtual void OnSystemWillTerminate() = 0;
    virtual void OnOpenUrl(const char* url) = 0;

    virtual void CreateConnectionServiceProxy() = 0;
    virtual void CreateLevelDataServiceProxy() = 0;
    virtual void CreateLifeServiceProxy() = 0;
    virtual void CreateStartupServiceProxy() = 0;
    virtual void CreateTrackingServiceProxy() = 0;
    virtual void CreatePushNotificationServiceProxy() = 0;
    virtual void CreateCollaborationServiceProxy() = 0;
    virtual void CreateNetworkGrowthServiceProxy() = 0;

    virtual IStoreService* GetStoreService() = 0;
    virtual ISocialService* GetSocialService() = 0;
    virtual ILifeServiceProxy* GetLifeServiceProxy() = 0;
    virtual ICollaborationServiceProxy* GetCollaborationServiceProxy() = 0;
    virtual ITrackingServiceProxy* GetTrackingServiceProxy() = 0;
    virtual IProgressionService* GetProgressionService() = 0;
    virtual IConnectionServiceProxy* GetConnectionServiceProxy() = 0;
    virtual ILevelDataServiceProxy* GetLevelDataServiceProxy() = 0;
    // The start-up data of the backend; null while the facade has none.
    virtual IStartupServiceProxy* GetStartupServiceProxy() { return nullptr; }
    // The records of every backend call; null while no backend session exists.
    virtual const Morvane::SRpcData* GetRpcData() const = 0;
    virtual const Morvane::SApiInitData* GetApiInitData() const = 0;
    // The backend client's asynchronous HTTP sender, which the image downloader fetches through;
    // null while the facade has none (nothing is fetched then).
    virtual Http::IHttpAsyncSender* GetHttpAsyncSender() { return nullptr; }
    // The avatar image provider the facade made with the download atlas of its start-up record;
    // null while it has none.
    virtual AvatarImageProvider* GetAvatarImageProvider() { return nullptr; }
    // The backend's composition root (the backend client, its account manager and core user id);
    // null while the facade has none.
    virtual BrantisBackend::Context* GetBrantisBackendContext() { return nullptr; }
};
} // namespace Orvask::Backend
