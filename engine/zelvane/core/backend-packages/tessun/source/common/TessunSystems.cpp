/*
 * Records which game services are wanted, checks that they can be built, and then creates, updates
 * and deletes them. The With calls only store settings; Build checks the combination and the
 * backend services, and returns null with a warning at the first failure. The CTessunSystems
 * constructor relies on those checks when it dereferences pointers. It starts with the shared
 * product api and omniverse manager and hands references on to the parts built on them. The
 * destructor deletes everything the object holds, the omniverse manager last. Members of services
 * that were not enabled have to be null, which Update, GetManagers and the deletion allow for.
 */
#include "tessun/TessunSystems.h"

#include "core/Log.h"
#include "morvane/AppProductApi.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/IMorvaneSystems.h"
#include "tessun/Achievements.h"
#include "tessun/achievement/AchievementManager.h"
#include "tessun/booster/BoosterManager.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/deferral/DeferralManager.h"
#include "tessun/life/LifeManager.h"
#include "tessun/lock/LockManager.h"
#include "tessun/services/MessageServices.h"
#include "tessun/starlevel/GameRounds.h"
#include "tessun/starlevel/StarLevelManager.h"
#include "tessun/starlevel/UserProgression.h"

namespace Tessun
{
namespace
{
// Every step of making and deleting the systems, on the debug channel, in the order it happens.
void Step(const char* what, const char* name)
{
    // Callers log before they act, so when a constructor or destructor crashes, the last line
    // names the object being worked on.
    ZV_LOG_DEBUG("tessun", "%s %s", what, name);
}

template <typename T> void DeleteStep(T*& object, const char* name)
{
    // Taking the pointer by reference lets it be set to null after the delete, so a second call
    // for the same member does nothing.
    if (object != nullptr)
    {
        Step("deleted", name);
        delete object;
        object = nullptr;
    }
}

} // namespace

CTessunSystemsBuilder::CTessunSystemsBuilder(const SBuilderInitData& init) : mInit(init) {}

CTessunSystemsBuilder& CTessunSystemsBuilder::WithAchievementManager(IAchievementSettings& settings,
                                                                     IAchievementManagerListener* listener)
{
    // The settings come as a reference and so cannot be missing, while the listener may be null
    // and is handed on as a pointer. Only the address of the settings is stored, so they must live
    // on after this call.
    mAchievement.enabled = true;
    mAchievement.settings = &settings;
    mAchievement.listener = listener;
    return *this;
}

CTessunSystemsBuilder& CTessunSystemsBuilder::WithBoosterManager(IBoosterManagerListener* listener,
                                                                 IBoosterProviderFactory* factory)
{
    // A null factory selects the built-in CBoosterProvider. A null listener is stored here but
    // makes Build fail.
    mBooster.enabled = true;
    mBooster.listener = listener;
    mBooster.factory = factory;
    return *this;
}

CTessunSystemsBuilder&
CTessunSystemsBuilder::WithCollaborationManager(ICollaborationManagerListener* listener,
                                                ICollaborationProviderFactory* factory)
{
    // The collaboration service and the lock manager both depend on this manager, and Build fails
    // when either is enabled without it.
    mCollaboration.enabled = true;
    mCollaboration.listener = listener;
    mCollaboration.factory = factory;
    return *this;
}

CTessunSystemsBuilder&
CTessunSystemsBuilder::WithCollaborationService(ICollaborationServiceListener* listener, const char* title,
                                                const char* body)
{
    // Dependencies are checked in Build and not here, so this may be called before or after
    // WithCollaborationManager.
    mCollaborationService.enabled = true;
    mCollaborationService.listener = listener;
    mCollaborationService.title.Set(title);
    mCollaborationService.body.Set(body);
    return *this;
}

CTessunSystemsBuilder& CTessunSystemsBuilder::WithDeferralManager(IDeferralManagerListener& listener,
                                                                  IDeferralProviderFactory* factory)
{
    // The listener is a reference, so Build needs no null check for it as it does for the booster,
    // star-level and collaboration listeners.
    mDeferral.enabled = true;
    mDeferral.listener = &listener;
    mDeferral.factory = factory;
    return *this;
}

CTessunSystemsBuilder& CTessunSystemsBuilder::WithLevelDataManager(const char* remotePath,
                                                                   const char* localPath)
{
    // This makes the backend's static resource provider mandatory, even when the caller supplies a
    // finished omniverse manager, because the level provider loads its document through it.
    mLevelData.enabled = true;
    mLevelData.remotePath.Set(remotePath);
    mLevelData.localPath.Set(localPath);
    return *this;
}

CTessunSystemsBuilder& CTessunSystemsBuilder::WithLifeManager(int maxLives, int regenerationSeconds,
                                                              Morvane::ItemType lifeItemType)
{
    // The two numbers reach CLifeManager unchanged, as neither Build nor the constructor looks at
    // their range.
    mLife.enabled = true;
    mLife.maxLives = maxLives;
    mLife.regenerationSeconds = regenerationSeconds;
    mLife.itemType = lifeItemType;
    return *this;
}

CTessunSystemsBuilder& CTessunSystemsBuilder::WithLifeService(ILifeServiceListener* listener,
                                                              const char* title, const char* body)
{
    // Build accepts this only together with WithLifeManager and a listener that is not null.
    mLifeService.enabled = true;
    mLifeService.listener = listener;
    mLifeService.title.Set(title);
    mLifeService.body.Set(body);
    return *this;
}

CTessunSystemsBuilder& CTessunSystemsBuilder::WithLockManager(ILockEventListener* listener,
                                                              ILockProviderFactory* factory)
{
    // A null listener is accepted here, since CLockManager receives it as a pointer. The
    // star-level and collaboration managers must be enabled as well, while the deferral manager is
    // optional.
    mLock.enabled = true;
    mLock.listener = listener;
    mLock.factory = factory;
    return *this;
}

CTessunSystemsBuilder& CTessunSystemsBuilder::WithStarLevelManager(IStarLevelManagerListener* listener,
                                                                   IStarLevelProviderFactory* factory)
{
    mStarLevel.enabled = true;
    mStarLevel.listener = listener;
    mStarLevel.factory = factory;
    return *this;
}

CTessunSystemsBuilder& CTessunSystemsBuilder::WithStarLevelGameRoundManager()
{
    // No listener or factory is involved; this manager is built straight from the backend
    // services.
    mGameRound.enabled = true;
    return *this;
}

CTessunSystemsBuilder&
CTessunSystemsBuilder::WithStarLevelUserProgressionManager(IStarLevelUserProgressionManagerListener* listener)
{
    // The parameter is a pointer, but the manager is built with a reference, so Build turns null
    // down.
    mUserProgression.enabled = true;
    mUserProgression.listener = listener;
    return *this;
}

CTessunSystems* CTessunSystemsBuilder::Build()
{
    // The system pointer is tested here but not read by the constructor; the backend systems are
    // dereferenced throughout it.
    if (mInit.system == nullptr || mInit.morvaneSystems == nullptr)
    {
        ZV_LOG_WARNING("tessun", "no system or no backend client systems; no game services are built");
        return nullptr;
    }
    IOmniverseManager::IOmniverseFilePathProvider* paths = mInit.omniverseFilePathProvider;
    // The provider and both of its paths are required even when a finished omniverse manager is
    // supplied, although the constructor then makes no use of them.
    if (paths == nullptr || paths->GetRemotePath() == nullptr || paths->GetLocalPath() == nullptr)
    {
        ZV_LOG_WARNING("tessun", "no omniverse path; no game services are built");
        return nullptr;
    }
    // The lock provider is built with references to both managers, so neither may be absent. The
    // deferral manager goes in as a pointer and is therefore not asked for.
    if (mLock.enabled && (!mStarLevel.enabled || !mCollaboration.enabled))
    {
        ZV_LOG_WARNING("tessun", "the lock manager needs the star-level and collaboration managers");
        return nullptr;
    }
    if (mCollaborationService.enabled && !mCollaboration.enabled)
    {
        ZV_LOG_WARNING("tessun", "the collaboration service needs the collaboration manager");
        return nullptr;
    }
    if (mLifeService.enabled && !mLife.enabled)
    {
        ZV_LOG_WARNING("tessun", "the life service needs the life manager");
        return nullptr;
    }
    // The constructor dereferences the listeners tested from here on, so each enabled service must
    // have its own.
    if ((mCollaborationService.enabled && mCollaborationService.listener == nullptr) ||
        (mLifeService.enabled && mLifeService.listener == nullptr))
    {
        ZV_LOG_WARNING("tessun", "the life and collaboration services need a listener");
        return nullptr;
    }
    if (mStarLevel.enabled && mStarLevel.listener == nullptr)
    {
        ZV_LOG_WARNING("tessun", "the star-level manager needs a listener");
        return nullptr;
    }
    if (mBooster.enabled && mBooster.listener == nullptr)
    {
        ZV_LOG_WARNING("tessun", "the booster manager needs a listener");
        return nullptr;
    }
    if (mCollaboration.enabled && mCollaboration.listener == nullptr)
    {
        ZV_LOG_WARNING("tessun", "the collaboration manager needs a listener");
        return nullptr;
    }
    if (mUserProgression.enabled && mUserProgression.listener == nullptr)
    {
        ZV_LOG_WARNING("tessun", "the user-progression manager needs a listener");
        return nullptr;
    }
    Morvane::IMorvaneSystems& morvane = *mInit.morvaneSystems;
    // All six of these make Build ask for the clock and the core user id; the tracked ones also
    // need the install id, the sign-in source and the persistence. Enabling just the life manager
    // sets both flags and so requires all five.
    const bool levels = mStarLevel.enabled || mGameRound.enabled || mUserProgression.enabled ||
                        mBooster.enabled || mLife.enabled || mCollaboration.enabled;
    const bool tracked = mBooster.enabled || mLife.enabled;
    // The clauses follow what the constructor dereferences, so a new dependency there needs a
    // clause here. The game-round manager alone does not require the sign-in source, the install
    // id or the client flavour, because it receives those as pointers. The static resource
    // provider matters when the omniverse manager has to be made here or level data is enabled.
    if (morvane.GetApiInitData() == nullptr || morvane.GetRpcData() == nullptr ||
        (mInit.omniverseManager == nullptr && morvane.GetStaticResourceProvider() == nullptr) ||
        (mLevelData.enabled && morvane.GetStaticResourceProvider() == nullptr) ||
        (levels && (morvane.GetTimeProvider() == nullptr || morvane.GetCoreUserIdProvider() == nullptr)) ||
        (mStarLevel.enabled &&
         (morvane.GetPersistenceManager() == nullptr || morvane.GetInstallIdProvider() == nullptr ||
          morvane.GetSignInSourceProvider() == nullptr || morvane.GetClientFlavourProvider() == nullptr ||
          morvane.GetConnectionState() == nullptr)) ||
        (tracked && (morvane.GetInstallIdProvider() == nullptr || morvane.GetSignInSourceProvider() == nullptr)) ||
        ((mUserProgression.enabled || tracked || mCollaboration.enabled) &&
         morvane.GetPersistenceManager() == nullptr))
    {
        ZV_LOG_WARNING("tessun", "the backend client lacks a service the enabled managers need");
        return nullptr;
    }
    // Both services look up social users and are registered with the message service manager, so
    // these two are needed as soon as either service is enabled.
    if ((mCollaborationService.enabled || mLifeService.enabled) &&
        (morvane.GetAppSocialUserManager() == nullptr || morvane.GetAppMessageServiceManager() == nullptr))
    {
        ZV_LOG_WARNING("tessun", "the life and collaboration services need the social users and the message services");
        return nullptr;
    }
    // The file system comes from the init data and not from the backend systems, which is why it
    // is tested apart from the large check above.
    if (mAchievement.enabled &&
        (mInit.fileSystem == nullptr || morvane.GetCoreUserIdProvider() == nullptr || morvane.GetTimeProvider() == nullptr))
    {
        ZV_LOG_WARNING("tessun", "the achievement manager needs the file system, the core user id and the clock");
        return nullptr;
    }
    // This asks for the time manager, a different object from the time provider the other managers
    // use.
    if (mDeferral.enabled && (morvane.GetTimeManager() == nullptr || morvane.GetPersistenceManager() == nullptr ||
                              morvane.GetCoreUserIdProvider() == nullptr))
    {
        ZV_LOG_WARNING("tessun", "the deferral manager needs the server time, the persistence and the core user id");
        return nullptr;
    }
    // The caller owns the result. A supplied omniverse manager changes hands at this point, so
    // after a null return it still belongs to the caller.
    return new CTessunSystems(*this);
}

CTessunSystems::CTessunSystems(const CTessunSystemsBuilder& builder)
{
    const SBuilderInitData& init = builder.mInit;
    Morvane::IMorvaneSystems& morvane = *init.morvaneSystems;
    const Morvane::SApiInitData& api = *morvane.GetApiInitData();
    const Morvane::SRpcData& rpc = *morvane.GetRpcData();

    Step("created", "product api");
    // Made first because the booster and life managers receive it; it exists even when neither is
    // enabled.
    mProductApi = new Morvane::AppProductApi(api);

    if (init.omniverseManager != nullptr)
    {
        Step("took", "omniverse manager");
        // Ownership moves here: the destructor deletes a supplied manager just like one made
        // below, so the caller must not delete it as well.
        mOmniverseManager = init.omniverseManager;
    }
    else
    {
        Step("created", "omniverse manager");
        mOmniverseManager =
            new COmniverseManager(*init.omniverseFilePathProvider, *morvane.GetStaticResourceProvider());
    }

    if (builder.mAchievement.enabled)
    {
        Step("created", "achievement persistence");
        // The persistence has to exist before the manager, which is built with a reference to it.
        mAchievementPersistence = new CAchievementPersistence(init.fileSystem, *morvane.GetCoreUserIdProvider());
        Step("created", "achievement manager");
        mAchievementManager = new CAchievementManager(rpc, api, *morvane.GetCoreUserIdProvider(),
                                                      *morvane.GetTimeProvider(), *builder.mAchievement.settings,
                                                      *mAchievementPersistence, builder.mAchievement.listener);
    }

    if (builder.mBooster.enabled)
    {
        Step("created", "booster provider");
        // A provider from a factory is dereferenced right below and deleted in the destructor. The
        // factory must therefore return a new heap object, never null, and give up its ownership;
        // the same goes for the other factories.
        mBoosterProvider = builder.mBooster.factory != nullptr
                               ? builder.mBooster.factory->CreateProvider(*mOmniverseManager)
                               : new CBoosterProvider(*mOmniverseManager);
        Step("created", "booster manager");
        mBoosterManager = new CBoosterManager(
            *mBoosterProvider, *morvane.GetPersistenceManager(), rpc, api, *morvane.GetInstallIdProvider(),
            *morvane.GetSignInSourceProvider(), *morvane.GetCoreUserIdProvider(), *morvane.GetTimeProvider(),
            mProductApi, *builder.mBooster.listener);
    }

    if (builder.mCollaboration.enabled)
    {
        Step("created", "collaboration provider");
        mCollaborationProvider = builder.mCollaboration.factory != nullptr
                                     ? builder.mCollaboration.factory->CreateProvider(*mOmniverseManager)
                                     : new CCollaborationProvider(*mOmniverseManager);
        Step("created", "collaboration manager");
        mCollaborationManager =
            new CCollaborationManager(rpc, api, *mCollaborationProvider, *morvane.GetPersistenceManager(),
                                      *morvane.GetCoreUserIdProvider(), *builder.mCollaboration.listener);
    }

    if (builder.mCollaborationService.enabled)
    {
        Step("created", "collaboration service");
        // The local keeps the concrete type because the same object is registered in three roles
        // and must convert to each parameter's type. It also refers to the collaboration manager,
        // so this block has to follow the one that makes it.
        CCollaborationService* service = new CCollaborationService(
            builder.mCollaborationService.title.GetText(), builder.mCollaborationService.body.GetText(),
            *morvane.GetAppSocialUserManager(), *mCollaborationManager, *builder.mCollaborationService.listener);
        mCollaborationService = service;
        morvane.GetAppMessageServiceManager()->AddAppMessageService(service, service, service);
    }

    if (builder.mDeferral.enabled)
    {
        Step("created", "deferral provider");
        // The default factory is gone at the end of this block while its provider lives on in
        // mDeferralProvider, so the provider must not depend on the factory later.
        CDefaultDeferralProviderFactory defaultFactory;
        IDeferralProviderFactory& factory =
            builder.mDeferral.factory != nullptr ? *builder.mDeferral.factory : defaultFactory;
        mDeferralProvider = factory.CreateDeferralProvider(*mOmniverseManager);
        Step("created", "deferral manager");
        mDeferralManager = new CDeferralManager(rpc, api, *morvane.GetTimeManager(), *morvane.GetPersistenceManager(),
                                                *morvane.GetCoreUserIdProvider(), *mDeferralProvider,
                                                *builder.mDeferral.listener);
    }

    if (builder.mLevelData.enabled)
    {
        Step("created", "level-data provider");
        // The provider loads its document while it is constructed, before the manager registers as
        // a listener. The manager is therefore not notified of this first load.
        mLevelDataProvider =
            new CLevelDataProvider(builder.mLevelData.remotePath.mText, builder.mLevelData.localPath.mText,
                                   *morvane.GetStaticResourceProvider());
        Step("created", "level-data manager");
        mLevelDataManager = new CLevelDataManager(*mLevelDataProvider);
    }

    if (builder.mLife.enabled)
    {
        Step("created", "life manager");
        mLifeManager = new CLifeManager(rpc, builder.mLife.maxLives, builder.mLife.regenerationSeconds,
                                        *morvane.GetPersistenceManager(), *morvane.GetSignInSourceProvider(),
                                        *morvane.GetCoreUserIdProvider(), *morvane.GetInstallIdProvider(),
                                        *morvane.GetTimeProvider(), *mProductApi, builder.mLife.itemType);
    }

    if (builder.mLifeService.enabled)
    {
        Step("created", "life service");
        // The life manager is passed by reference and must already exist, which Build ensures by
        // refusing the service without it.
        CLifeService* service = new CLifeService(builder.mLifeService.title.GetText(),
                                                 builder.mLifeService.body.GetText(),
                                                 *morvane.GetAppSocialUserManager(), *mLifeManager,
                                                 *builder.mLifeService.listener);
        mLifeService = service;
        morvane.GetAppMessageServiceManager()->AddAppMessageService(service, service, service);
    }

    if (builder.mStarLevel.enabled)
    {
        Step("created", "star-level provider");
        mStarLevelProvider = builder.mStarLevel.factory != nullptr
                                 ? builder.mStarLevel.factory->CreateProvider(*mOmniverseManager)
                                 : new CStarLevelProvider(*mOmniverseManager);
        Step("created", "star-level manager");
        mStarLevelManager = new CStarLevelManager(
            rpc, api, *mStarLevelProvider, *morvane.GetPersistenceManager(), *morvane.GetInstallIdProvider(),
            *morvane.GetCoreUserIdProvider(), *morvane.GetSignInSourceProvider(),
            *morvane.GetClientFlavourProvider(), *morvane.GetTimeProvider(), *morvane.GetConnectionState(),
            *builder.mStarLevel.listener);
    }

    if (builder.mLock.enabled)
    {
        // Build has made sure that both managers exist.
        Step("created", "lock provider");
        // This block must come after the star-level, collaboration and deferral ones, as it uses
        // the results of all three. The deferral manager is null when it was not enabled, and the
        // time manager may be null too, so a custom factory has to accept both.
        mLockProvider = builder.mLock.factory != nullptr
                            ? builder.mLock.factory->CreateProvider(*mOmniverseManager, *mStarLevelManager,
                                                                    *mCollaborationManager, mDeferralManager,
                                                                    morvane.GetTimeManager())
                            : new CLockProvider(*mOmniverseManager, *mStarLevelManager, *mCollaborationManager,
                                                mDeferralManager, morvane.GetTimeManager());
        Step("created", "lock manager");
        mLockManager = new CLockManager(*mLockProvider, builder.mLock.listener);
    }

    if (builder.mGameRound.enabled)
    {
        Step("created", "game-round manager");
        // Four providers go in as pointers and the clock as a reference. Of those four, Build
        // guarantees just the core user id when this manager is enabled alone.
        mGameRoundManager = new CStarLevelGameRoundManager(
            rpc, api, morvane.GetSignInSourceProvider(), morvane.GetCoreUserIdProvider(),
            morvane.GetInstallIdProvider(), morvane.GetClientFlavourProvider(), *morvane.GetTimeProvider());
    }

    if (builder.mUserProgression.enabled)
    {
        Step("created", "user-progression manager");
        mUserProgressionManager = new CStarLevelUserProgressionManager(
            rpc, api, *morvane.GetPersistenceManager(), *morvane.GetCoreUserIdProvider(),
            *morvane.GetTimeProvider(), *builder.mUserProgression.listener);
    }
}

CTessunSystems::~CTessunSystems()
{
    // Managers are deleted before the provider or persistence they were built with, so that their
    // destructors can still reach it.
    DeleteStep(mAchievementManager, "achievement manager");
    DeleteStep(mAchievementPersistence, "achievement persistence");
    DeleteStep(mBoosterManager, "booster manager");
    DeleteStep(mBoosterProvider, "booster provider");
    // The service refers to the collaboration manager and so has to go before it.
    DeleteStep(mCollaborationService, "collaboration service");
    DeleteStep(mCollaborationManager, "collaboration manager");
    DeleteStep(mCollaborationProvider, "collaboration provider");
    DeleteStep(mDeferralManager, "deferral manager");
    DeleteStep(mDeferralProvider, "deferral provider");
    // This order is a must: the manager's destructor unregisters from the provider, which still
    // has to be alive then.
    DeleteStep(mLevelDataManager, "level-data manager");
    DeleteStep(mLevelDataProvider, "level-data provider");
    DeleteStep(mLifeService, "life service");
    DeleteStep(mLifeManager, "life manager");
    // Deleted after the booster and life managers, which were both given this object.
    DeleteStep(mProductApi, "product api");
    DeleteStep(mStarLevelManager, "star-level manager");
    DeleteStep(mStarLevelProvider, "star-level provider");
    DeleteStep(mGameRoundManager, "game-round manager");
    DeleteStep(mUserProgressionManager, "user-progression manager");
    DeleteStep(mLockManager, "lock manager");
    DeleteStep(mLockProvider, "lock provider");
    // Last, because the providers above were created with a reference to it.
    DeleteStep(mOmniverseManager, "omniverse manager");
}

void CTessunSystems::Update(const CTimer& timer)
{
    // Only the deferral manager has a clock of its own.
    if (mDeferralManager != nullptr)
    {
        mDeferralManager->Update(timer);
    }
}

void CTessunSystems::GetManagers(CVector<IBaseManager*>& out)
{
    // Providers, message services and the product api are left out. CTessun::Initialize goes
    // through its list in order, so when this list is handed to it, the omniverse manager is
    // initialized first and the lock manager last.
    IBaseManager* const managers[] = {
        mOmniverseManager, mAchievementManager,     mBoosterManager, mCollaborationManager,
        mDeferralManager,  mLevelDataManager,       mLifeManager,    mStarLevelManager,
        mGameRoundManager, mUserProgressionManager, mLockManager,
    };
    for (IBaseManager* manager : managers)
    {
        if (manager != nullptr)
        {
            // Appends without clearing, so entries already in out stay in front.
            out.PushBack(manager);
        }
    }
}
} // namespace Tessun
