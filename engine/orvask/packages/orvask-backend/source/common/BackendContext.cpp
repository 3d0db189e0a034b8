/*
 * Builds the message mediator and the BrantisBackend root context, and publishes the backend's
 * services through one global slot per interface type. The constructor makes the mediator, the
 * root, the social service and the avatar provider in that order; the other service proxies appear
 * when their Create methods are called, and those do nothing until the root reports a built
 * backend. Frame updates, focus changes, termination and opened URLs are passed on to the root.
 * Teardown empties the slots, destroys the services, and then drops the root and the mediator,
 * because the services keep pointers and references into both.
 */
#include "Orvask/Backend/BackendContext.h"

#include "BrantisBackend/Context.h"
#include "BrantisBackend/Manager/NetworkManager.h"
#include "BrantisBackend/Manager/SocialManager.h"
#include "BrantisBackend/Service/CollaborationService.h"
#include "BrantisBackend/Service/ConnectionService.h"
#include "BrantisBackend/Service/LevelDataService.h"
#include "BrantisBackend/Service/LifeService.h"
#include "Common/Config.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Orvask/AvatarImageProvider.h"
#include "Orvask/Backend/CollaborationServiceProxy.h"
#include "Orvask/Backend/ConnectionServiceProxy.h"
#include "Orvask/Backend/ForwardingServiceProxies.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "Orvask/Backend/LifeServiceProxy.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Backend/SocialService.h"
#include "Orvask/Backend/SorvikMediator.h"
#include "core/CTimer.h"
#include "core/Log.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace Orvask::Backend
{
namespace
{

// The singleton is keyed on the pointer type, so each interface has its own slot and an empty slot
// reads as null, which callers have to check.
template <typename T> T* Slot()
{
    return Engine::Common::Singleton<T*>::Get();
}

// Falls back to a default-constructed manager when no application instance exists, so the context
// can also be constructed outside a running application.
Engine::Framework::IMessageManager ApplicationMessages()
{
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        return Engine::Framework::Application::ms_pInstance->GetMessageManager();
    }
    return Engine::Framework::IMessageManager();
}
} // namespace

// The slots the facade filled, emptied again (in the reverse order) when the facade goes; a slot
// that holds something else by then is left alone.
struct BackendContext::SSlots
{
    // T is the interface rather than the concrete class: it picks the slot, and the object is
    // stored and later compared as a T pointer. Ownership stays with the caller, which must call
    // ReleaseAll before destroying the object.
    template <typename T> void Claim(T* object)
    {
        // No release is recorded for an object that was not injected, so ReleaseAll has nothing to
        // undo for it.
        if (object == nullptr || !Engine::Common::Singleton<T*>::Inject(object))
        {
            return;
        }
        releases.emplace_back(
            [object]
            {
                // The holder's variable is taken by reference because the slot has to be written
                // here, not just read.
                T*& slot = Engine::Common::Internal::SingletonHolder<T*>::ms_instance;
                if (slot == object)
                {
                    slot = nullptr;
                }
            });
    }
    void ReleaseAll()
    {
        while (!releases.empty())
        {
            // The closure runs before it is popped, since popping destroys it. Taking from the
            // back gives the reverse order: claims A, B, C are released as C, B, A.
            releases.back()();
            releases.pop_back();
        }
    }
    // Claims are made for different interface types, so each release is stored as a type-erased
    // function that remembers its own T and object.
    std::vector<std::function<void()>> releases;
};

// Members are filled in dependency order: the mediator first, then the root, then the services
// that are handed pointers to both.
BackendContext::BackendContext(const ContextInitParams& params) : mSlots(std::make_unique<SSlots>())
{
    // Must exist before CreateServices, which gives the social service a raw pointer to it.
    mMediator = std::make_unique<SorvikMediator>(ApplicationMessages());

    BrantisBackend::ContextInitParams root;
    root.configPath = params.configurationPath;
    root.lifeItemType = static_cast<Morvane::ItemType>(params.lifeItemType);
    root.fileSystem = params.fileSystem;
    root.device = params.device;
    root.deviceLocale = params.deviceLocale;
    root.platform = params.platform;
    root.screenSize = params.screenSize;
    root.gameSize = params.gameSize;
    root.localization = params.localization;
    root.lastLevel = params.lastUnlockedLevel;
    for (int i = 0; i < params.abTestCases.GetSize(); ++i)
    {
        // An entry with null text is still pushed, so the root's list keeps the same count and
        // order as the parameters.
        root.abTestCaseNames.PushBack(params.abTestCases[i].mText != nullptr ? params.abTestCases[i].mText : "");
    }
    root.live = params.liveEnvironment;
    // Without a version, the text and the changed flag keep the defaults of the root's parameters.
    if (params.version != nullptr)
    {
        // Large enough for any three 32-bit ints: 3 times 11 characters, two dots and the
        // terminator make 36. Version 1, 4, 2 gives "1.4.2".
        char text[48];
        std::snprintf(text, sizeof(text), "%d.%d.%d", params.version->GetMajor(), params.version->GetMinor(),
                      params.version->GetHotFix());
        root.versionText = text;
        root.versionChanged = params.version->IsUpdate();
    }
    root.system = params.system;
    root.productDefinitions = params.productDefinitions;
    root.fileLocator = params.fileLocator;
    root.storeTrackerFunnelPerVisit = params.storeTracking;
    root.levelDataValidator = nullptr;
    root.virtualCurrencySecret = params.virtualCurrencySecret;
    root.applicationMessages = ApplicationMessages();
    root.endpointHost = params.endpointHost;
    root.endpointPort = params.endpointPort;
    root.endpointSecure = params.endpointSecure;
    mRoot = std::make_unique<BrantisBackend::Context>(root);

    CreateServices(params);
    // Sent after CreateServices, so a handler can already fetch the social service from its slot
    // if the backend was built.
    mMediator->EmitMessage(0, Messages::BackendContextInitialized{});
    mInitialized = true;
}

BackendContext::~BackendContext()
{
    // The proxies unregister from the root's services in their destructors, so they have to go
    // while the root and the mediator still exist.
    DestroyServices();
    mRoot.reset();
    mMediator.reset();
}

// The guard used before the root's services are touched. It also covers a missing root, so callers
// may dereference mRoot once it returns true.
bool BackendContext::IsBackendBuilt() const
{
    return mRoot != nullptr && mRoot->IsBackendBuilt();
}

// Needs just the root, not a built backend, so it can be asked why the build did not happen. The
// result is never null.
const char* BackendContext::GetMissingSetting() const
{
    const char* missing = mRoot != nullptr ? mRoot->GetMissingSetting() : nullptr;
    return missing != nullptr ? missing : "";
}

// The social service is made only with a built backend, whereas the avatar provider is made in
// either case.
void BackendContext::CreateServices(const ContextInitParams& params)
{
    if (IsBackendBuilt())
    {
        mSocial = std::make_unique<SocialService>();
        SocialService::SInit init;
        init.mediator = mMediator.get();
        init.config = mRoot->GetConfigProvider();
        init.networkManager = mRoot->GetNetworkManager();
        init.appMessageManager = mRoot->GetAppMessageManager();
        init.socialUserManager = mRoot->GetAppSocialUserManager();
        init.helperFactory = mRoot->GetSocialMessageHelperFactory();
        init.connectionManager = mRoot->GetVelkConnectionManager();
        init.persistence = mRoot->GetPersistenceManager();
        init.socialManager = mRoot->GetSocialManager();
        init.messageProxy = mRoot->GetMessageManagerListenerProxy();
        init.socialUserProxy = mRoot->GetSocialUserManagerListenerProxy();
        init.connectionProxy = mRoot->GetVelkConnectionListenerProxy();
        init.coreUserIds = mRoot->GetCoreUserIdProvider();
        init.signInSource = mRoot->GetSignInSourceProvider();
        // Init comes before Claim, so nobody can reach a half-prepared service through the slot.
        mSocial->Init(init);
        mSlots->Claim<ISocialService>(mSocial.get());
    }
    // The store and progression services are the game's (in their slots) until the facade makes
    // its own.
    // Pictures come from the social users in their slot when a test put some there.
    Morvane::IAppSocialUserManager* users = Slot<Morvane::IAppSocialUserManager>();
    // With an empty slot the root's own social users are taken. With no built backend either, the
    // pointer stays null and the provider is created with null.
    if (users == nullptr && IsBackendBuilt())
    {
        users = mRoot->GetAppSocialUserManager();
    }
    mAvatars = std::make_unique<AvatarImageProvider>(params.downloadAtlas, users);
}

void BackendContext::DestroyServices()
{
    // Goes first because it was given a social user manager that may belong to the root.
    mAvatars.reset();
    // The slots are emptied before the objects behind them are destroyed, so no slot is left
    // pointing at a deleted service or proxy.
    mSlots->ReleaseAll();
    mSocial.reset();
    mCollaborationProxy.reset();
    mPushProxy.reset();
    mNetworkGrowthProxy.reset();
    mStartupProxy.reset();
    mTrackingProxy.reset();
    mLevelDataProxy.reset();
    mConnectionProxy.reset();
    mLifeProxy.reset();
}

// Runs the root first, then a pending store refresh, then the social service. The last two do not
// depend on the backend being built.
void BackendContext::Update(const CTimer& timer)
{
    if (IsBackendBuilt())
    {
        mRoot->Update(timer);
    }
    // Looked up on each update rather than cached, because the store belongs to the game and may
    // enter or leave the slot at any time.
    IStoreService* store = GetStoreService();
    if (mProductListRequestPending)
    {
        // Cleared before the store is checked, so one request is used up by one update even when
        // the slot is empty. Several focus gains between two updates lead to a single refresh.
        mProductListRequestPending = false;
        if (store != nullptr)
        {
            store->RefreshProductList(0);
        }
    }
    if (mSocial != nullptr)
    {
        mSocial->Update();
    }
}

void BackendContext::OnSystemGotFocus()
{
    if (IsBackendBuilt())
    {
        mRoot->OnSystemGotFocus();
    }
    // Set outside the backend check, since the store comes from its slot and can be refreshed
    // without a built backend. The refresh itself waits for the next Update.
    mProductListRequestPending = true;
}

void BackendContext::OnSystemLostFocus()
{
    if (IsBackendBuilt())
    {
        mRoot->OnSystemLostFocus();
    }
}

void BackendContext::OnSystemWillTerminate()
{
    if (IsBackendBuilt())
    {
        mRoot->OnSystemWillTerminate();
    }
}

void BackendContext::OnOpenUrl(const char* url)
{
    if (IsBackendBuilt())
    {
        mRoot->OnOpenUrl(url);
    }
}

void BackendContext::CreateConnectionServiceProxy()
{
    // The order of the tests matters: IsBackendBuilt vouches for mRoot before it is dereferenced.
    // A second call finds the proxy and does nothing, so the slot is claimed once. The other
    // Create methods that build a proxy follow the same pattern.
    if (mConnectionProxy == nullptr && IsBackendBuilt() && mRoot->GetConnectionService() != nullptr)
    {
        mConnectionProxy = std::make_unique<ConnectionServiceProxy>(*mMediator, *mRoot->GetConnectionService());
        mSlots->Claim<IConnectionServiceProxy>(mConnectionProxy.get());
    }
}

void BackendContext::CreateLevelDataServiceProxy()
{
    if (mLevelDataProxy == nullptr && IsBackendBuilt() && mRoot->GetLevelDataService() != nullptr)
    {
        // This proxy gets the service alone, without the mediator, as do the startup, network
        // growth and push notification proxies.
        mLevelDataProxy = std::make_unique<LevelDataServiceProxy>(mRoot->GetLevelDataService());
        mSlots->Claim<ILevelDataServiceProxy>(mLevelDataProxy.get());
    }
}

void BackendContext::CreateLifeServiceProxy()
{
    if (mLifeProxy == nullptr && IsBackendBuilt() && mRoot->GetLifeService() != nullptr)
    {
        mLifeProxy = std::make_unique<LifeServiceProxy>(*mMediator, *mRoot->GetLifeService());
        mSlots->Claim<ILifeServiceProxy>(mLifeProxy.get());
    }
}

void BackendContext::CreateTrackingServiceProxy()
{
    // The game's tracking service holds the slot until the facade has its own proxy.
}

void BackendContext::CreateStartupServiceProxy()
{
    if (mStartupProxy == nullptr && IsBackendBuilt() && mRoot->GetStartupService() != nullptr)
    {
        mStartupProxy = std::make_unique<StartupServiceProxy>(mRoot->GetStartupService());
        mSlots->Claim<IStartupServiceProxy>(mStartupProxy.get());
    }
}

void BackendContext::CreateNetworkGrowthServiceProxy()
{
    if (mNetworkGrowthProxy == nullptr && IsBackendBuilt() && mRoot->GetNetworkGrowthService() != nullptr)
    {
        mNetworkGrowthProxy = std::make_unique<NetworkGrowthServiceProxy>(mRoot->GetNetworkGrowthService());
        mSlots->Claim<INetworkGrowthServiceProxy>(mNetworkGrowthProxy.get());
    }
}

void BackendContext::CreatePushNotificationServiceProxy()
{
    if (mPushProxy == nullptr && IsBackendBuilt() && mRoot->GetPushNotificationService() != nullptr)
    {
        mPushProxy = std::make_unique<PushNotificationServiceProxy>(mRoot->GetPushNotificationService());
        mSlots->Claim<IPushNotificationServiceProxy>(mPushProxy.get());
    }
}

void BackendContext::CreateCollaborationServiceProxy()
{
    if (mCollaborationProxy == nullptr && IsBackendBuilt() && mRoot->GetCollaborationService() != nullptr)
    {
        mCollaborationProxy =
            std::make_unique<CollaborationServiceProxy>(*mMediator, *mRoot->GetCollaborationService());
        mSlots->Claim<ICollaborationServiceProxy>(mCollaborationProxy.get());
    }
}

// The slot alone decides: the context makes no store of its own, so the result is null until
// someone else fills the slot.
IStoreService* BackendContext::GetStoreService()
{
    return Slot<IStoreService>();
}

// Not tied to mSocial, so an object placed in the slot by someone else is returned even when no
// backend was built.
ISocialService* BackendContext::GetSocialService()
{
    return Slot<ISocialService>();
}

IProgressionService* BackendContext::GetProgressionService()
{
    return Slot<IProgressionService>();
}

ILifeServiceProxy* BackendContext::GetLifeServiceProxy()
{
    // The member only tells whether the proxy was created; the object returned is the one in the
    // slot. If another object holds the slot, callers get that one. Before creation and after
    // DestroyServices the answer is null, whatever the slot contains. The other getters that test
    // a member work alike.
    return mLifeProxy != nullptr ? Slot<ILifeServiceProxy>() : nullptr;
}

ICollaborationServiceProxy* BackendContext::GetCollaborationServiceProxy()
{
    return mCollaborationProxy != nullptr ? Slot<ICollaborationServiceProxy>() : nullptr;
}

ITrackingServiceProxy* BackendContext::GetTrackingServiceProxy()
{
    // No member is tested here, because the slot is filled from outside this context.
    return Slot<ITrackingServiceProxy>();
}

IConnectionServiceProxy* BackendContext::GetConnectionServiceProxy()
{
    return mConnectionProxy != nullptr ? Slot<IConnectionServiceProxy>() : nullptr;
}

ILevelDataServiceProxy* BackendContext::GetLevelDataServiceProxy()
{
    return mLevelDataProxy != nullptr ? Slot<ILevelDataServiceProxy>() : nullptr;
}

IStartupServiceProxy* BackendContext::GetStartupServiceProxy()
{
    return mStartupProxy != nullptr ? Slot<IStartupServiceProxy>() : nullptr;
}

INetworkGrowthServiceProxy* BackendContext::GetNetworkGrowthServiceProxy()
{
    return mNetworkGrowthProxy != nullptr ? Slot<INetworkGrowthServiceProxy>() : nullptr;
}

IPushNotificationServiceProxy* BackendContext::GetPushNotificationServiceProxy()
{
    return mPushProxy != nullptr ? Slot<IPushNotificationServiceProxy>() : nullptr;
}

// Like the two getters below, gives null until the backend is built, so callers must check the
// result.
const Morvane::SRpcData* BackendContext::GetRpcData() const
{
    return IsBackendBuilt() ? mRoot->GetRpcData() : nullptr;
}

const Morvane::SApiInitData* BackendContext::GetApiInitData() const
{
    return IsBackendBuilt() ? mRoot->GetApiInitData() : nullptr;
}

Http::IHttpAsyncSender* BackendContext::GetHttpAsyncSender()
{
    return IsBackendBuilt() ? mRoot->GetHttpAsyncSender() : nullptr;
}
} // namespace Orvask::Backend
