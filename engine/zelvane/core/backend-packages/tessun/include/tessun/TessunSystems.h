/*
 * Assembles one set of service objects from a chain of option calls. A caller fills
 * SBuilderInitData, gives it to the builder, calls the With methods for the parts it wants, and
 * Build returns a CTessunSystems or null. Each With method has a matching option struct in the
 * builder, which CTessunSystems can read through friendship while it is constructed. After that,
 * callers reach the parts through the ITessunSystems getters, which lend out pointers that are
 * null for parts that were not made.
 */
#pragma once

// Which managers and providers of the game-services library exist: the builder takes one option
// per manager, checks that every enabled manager has what it needs, and makes the systems, which own
// them, create them in a fixed order and delete them in another.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/ProductTypes.h"
#include "tessun/IBaseManager.h"
#include "tessun/Omniverse.h"

class ISystem;
class IFileSystem;
struct CTimer;

namespace Morvane
{
class IMorvaneSystems;
class AppProductApi;
} // namespace Morvane

namespace Tessun
{
// Incomplete types are enough here because the header only stores and passes pointers and
// references to them. The source that deletes the parts needs the full definitions, or their
// destructors would not run. IOmniverseManager cannot join this list: SBuilderInitData names a
// type nested inside it, which takes the full class.
class IAchievementManager;
class IAchievementPersistence;
class IBoosterManager;
class ICollaborationManager;
class ILifeManager;
class ILockManager;
class IAchievementManagerListener;
class IAchievementSettings;
class IBoosterProvider;
class IBoosterProviderFactory;
class IBoosterManagerListener;
class ICollaborationProvider;
class ICollaborationProviderFactory;
class ICollaborationManagerListener;
class ICollaborationService;
class ICollaborationServiceListener;
class IDeferralManager;
class IDeferralProvider;
class IDeferralProviderFactory;
class IDeferralManagerListener;
class ILifeService;
class ILifeServiceListener;
class ILockProvider;
class ILockProviderFactory;
class ILockEventListener;
class IStarLevelProvider;
class IStarLevelProviderFactory;
class IStarLevelManager;
class IStarLevelManagerListener;
class IStarLevelGameRoundManager;
class IStarLevelUserProgressionManager;
class IStarLevelUserProgressionManagerListener;

struct SBuilderInitData
{
    // The pointers start null, so that Build can tell one that was not filled in from a real
    // object.
    ISystem* system = nullptr;
    // The system's file system: its home folder keeps the achievement files. Needed by the
    // achievement option only (the system's own interface lies above this library).
    IFileSystem* fileSystem = nullptr;
    Morvane::IMorvaneSystems* morvaneSystems = nullptr;
    IOmniverseManager::IOmniverseFilePathProvider* omniverseFilePathProvider = nullptr;
    // Once the systems are built the caller must no longer delete this object, nor pass the same
    // pointer to a second Build, which would give it two owners.
    IOmniverseManager* omniverseManager = nullptr; // made elsewhere and then owned, or null
};

// The getters lend plain pointers that stay owned by the systems: do not delete them, stop using
// them before the systems are destroyed, and test for null wherever the option may be off.
class ITessunSystems
{
public:
    // Virtual so that deleting through an ITessunSystems pointer still runs ~CTessunSystems and
    // with it the release of the parts.
    virtual ~ITessunSystems() = default;
    virtual void Update(const CTimer& timer) = 0;
    virtual IOmniverseManager* GetOmniverseManager() = 0;
    virtual IAchievementManager* GetAchievementManager() = 0;
    virtual IBoosterProvider* GetBoosterProvider() = 0;
    virtual IBoosterManager* GetBoosterManager() = 0;
    virtual ICollaborationProvider* GetCollaborationProvider() = 0;
    virtual ICollaborationManager* GetCollaborationManager() = 0;
    virtual ICollaborationService* GetCollaborationService() = 0;
    virtual IDeferralProvider* GetDeferralProvider() = 0;
    virtual IDeferralManager* GetDeferralManager() = 0;
    virtual ILevelDataProvider* GetLevelDataProvider() = 0;
    virtual ILevelDataManager* GetLevelDataManager() = 0;
    virtual ILifeManager* GetLifeManager() = 0;
    // This service and the collaboration service are not among the managers that GetManagers
    // appends, so a loop over that list does not reach them.
    virtual ILifeService* GetLifeService() = 0;
    virtual IStarLevelProvider* GetStarLevelProvider() = 0;
    virtual IStarLevelManager* GetStarLevelManager() = 0;
    virtual IStarLevelGameRoundManager* GetStarLevelGameRoundManager() = 0;
    virtual IStarLevelUserProgressionManager* GetStarLevelUserProgressionManager() = 0;
    virtual ILockProvider* GetLockProvider() = 0;
    virtual ILockManager* GetLockManager() = 0;
    // Appends the managers that exist: omniverse, achievement, booster, collaboration, deferral,
    // level data, life, star level, game round, user progression, lock.
    virtual void GetManagers(CVector<IBaseManager*>& out) = 0;
};

class CTessunSystemsBuilder;

class CTessunSystems : public ITessunSystems
{
public:
    ~CTessunSystems() override;
    // A copy would hold the same raw pointers, and both destructors would then delete the same
    // parts.
    CTessunSystems(const CTessunSystems&) = delete;
    CTessunSystems& operator=(const CTessunSystems&) = delete;

    void Update(const CTimer& timer) override;
    IOmniverseManager* GetOmniverseManager() override { return mOmniverseManager; }
    IAchievementManager* GetAchievementManager() override { return mAchievementManager; }
    IBoosterProvider* GetBoosterProvider() override { return mBoosterProvider; }
    IBoosterManager* GetBoosterManager() override { return mBoosterManager; }
    ICollaborationProvider* GetCollaborationProvider() override { return mCollaborationProvider; }
    ICollaborationManager* GetCollaborationManager() override { return mCollaborationManager; }
    ICollaborationService* GetCollaborationService() override { return mCollaborationService; }
    IDeferralProvider* GetDeferralProvider() override { return mDeferralProvider; }
    IDeferralManager* GetDeferralManager() override { return mDeferralManager; }
    ILevelDataProvider* GetLevelDataProvider() override { return mLevelDataProvider; }
    ILevelDataManager* GetLevelDataManager() override { return mLevelDataManager; }
    ILifeManager* GetLifeManager() override { return mLifeManager; }
    ILifeService* GetLifeService() override { return mLifeService; }
    IStarLevelProvider* GetStarLevelProvider() override { return mStarLevelProvider; }
    IStarLevelManager* GetStarLevelManager() override { return mStarLevelManager; }
    IStarLevelGameRoundManager* GetStarLevelGameRoundManager() override { return mGameRoundManager; }
    IStarLevelUserProgressionManager* GetStarLevelUserProgressionManager() override
    {
        return mUserProgressionManager;
    }
    ILockProvider* GetLockProvider() override { return mLockProvider; }
    ILockManager* GetLockManager() override { return mLockManager; }
    void GetManagers(CVector<IBaseManager*>& out) override;

private:
    friend class CTessunSystemsBuilder;
    // Private, so that construction goes through the builder, where Build makes its checks first.
    // The options are read from the builder's private structs, and no member keeps the builder, so
    // it may go away once Build has returned.
    explicit CTessunSystems(const CTessunSystemsBuilder& builder);

    // Neither this pointer nor mAchievementPersistence has a getter. The null initialisers here
    // matter for every part: one the constructor skips stays null, its getter passes that on, and
    // deleting null does nothing.
    Morvane::AppProductApi* mProductApi = nullptr;
    IOmniverseManager* mOmniverseManager = nullptr;
    // CAchievementManager keeps a reference to its persistence, so this object has to be created
    // before the manager and deleted after it.
    IAchievementPersistence* mAchievementPersistence = nullptr;
    IAchievementManager* mAchievementManager = nullptr;
    IBoosterProvider* mBoosterProvider = nullptr;
    IBoosterManager* mBoosterManager = nullptr;
    ICollaborationProvider* mCollaborationProvider = nullptr;
    ICollaborationManager* mCollaborationManager = nullptr;
    ICollaborationService* mCollaborationService = nullptr;
    IDeferralProvider* mDeferralProvider = nullptr;
    IDeferralManager* mDeferralManager = nullptr;
    ILevelDataProvider* mLevelDataProvider = nullptr;
    ILevelDataManager* mLevelDataManager = nullptr;
    ILifeManager* mLifeManager = nullptr;
    ILifeService* mLifeService = nullptr;
    IStarLevelProvider* mStarLevelProvider = nullptr;
    IStarLevelManager* mStarLevelManager = nullptr;
    IStarLevelGameRoundManager* mGameRoundManager = nullptr;
    IStarLevelUserProgressionManager* mUserProgressionManager = nullptr;
    ILockProvider* mLockProvider = nullptr;
    ILockManager* mLockManager = nullptr;
};

class CTessunSystemsBuilder
{
public:
    // Only binds the init data; a missing system or path is reported later, by Build.
    explicit CTessunSystemsBuilder(const SBuilderInitData& init);

    // CAchievementManager keeps the settings as a reference, so the object passed here must
    // outlive the built systems and not just the builder.
    CTessunSystemsBuilder& WithAchievementManager(IAchievementSettings& settings,
                                                  IAchievementManagerListener* listener);
    CTessunSystemsBuilder& WithBoosterManager(IBoosterManagerListener* listener,
                                              IBoosterProviderFactory* factory);
    CTessunSystemsBuilder& WithCollaborationManager(ICollaborationManagerListener* listener,
                                                    ICollaborationProviderFactory* factory);
    CTessunSystemsBuilder& WithCollaborationService(ICollaborationServiceListener* listener,
                                                    const char* title, const char* body);
    // The listener is a reference here, while the other options take theirs as a pointer, so this
    // option cannot be enabled without one. The builder still stores a pointer, because the option
    // struct has to start out empty.
    CTessunSystemsBuilder& WithDeferralManager(IDeferralManagerListener& listener,
                                               IDeferralProviderFactory* factory);
    // Both paths have the same type, so the compiler cannot catch a swap: remote comes first,
    // local second.
    CTessunSystemsBuilder& WithLevelDataManager(const char* remotePath, const char* localPath);
    // Two plain ints stand side by side, so mind the order: at most 5 lives with a regeneration
    // time of 30 minutes is passed as 5, 1800.
    CTessunSystemsBuilder& WithLifeManager(int maxLives, int regenerationSeconds,
                                           Morvane::ItemType lifeItemType);
    CTessunSystemsBuilder& WithLifeService(ILifeServiceListener* listener, const char* title,
                                           const char* body);
    CTessunSystemsBuilder& WithLockManager(ILockEventListener* listener, ILockProviderFactory* factory);
    CTessunSystemsBuilder& WithStarLevelManager(IStarLevelManagerListener* listener,
                                                IStarLevelProviderFactory* factory);
    CTessunSystemsBuilder& WithStarLevelGameRoundManager();
    CTessunSystemsBuilder&
    WithStarLevelUserProgressionManager(IStarLevelUserProgressionManagerListener* listener);

    // The systems, or null (with a log line) when an enabled option lacks what it needs or when the
    // system, the backend client's systems or either omniverse path is missing.
    CTessunSystems* Build();

private:
    // Friendship in C++ is not mutual, so it is declared on both sides: here for the constructor
    // to read the options, and in CTessunSystems for Build to call its private constructor.
    friend class CTessunSystems;

    // A reference and not a copy, so the SBuilderInitData must still exist when Build runs. A
    // temporary lasts through one statement that creates the builder, chains the options and calls
    // Build, but not for a builder kept in a variable and built later.
    const SBuilderInitData& mInit;
    // In this and the following option structs, enabled is kept apart from the pointers. A null
    // pointer therefore does not mean that the option is off: Build can tell an option nobody
    // asked for from one that was asked for but lacks a required piece.
    struct
    {
        bool enabled = false;
        IAchievementSettings* settings = nullptr;
        IAchievementManagerListener* listener = nullptr;
    } mAchievement;
    struct
    {
        bool enabled = false;
        IBoosterManagerListener* listener = nullptr;
        IBoosterProviderFactory* factory = nullptr;
    } mBooster;
    struct
    {
        bool enabled = false;
        ICollaborationManagerListener* listener = nullptr;
        ICollaborationProviderFactory* factory = nullptr;
    } mCollaboration;
    struct
    {
        bool enabled = false;
        ICollaborationServiceListener* listener = nullptr;
        CString title;
        CString body;
    } mCollaborationService;
    struct
    {
        bool enabled = false;
        IDeferralManagerListener* listener = nullptr;
        IDeferralProviderFactory* factory = nullptr;
    } mDeferral;
    struct
    {
        bool enabled = false;
        CString remotePath;
        CString localPath;
    } mLevelData;
    struct
    {
        bool enabled = false;
        int maxLives = 0;
        int regenerationSeconds = 0;
        // This default matters only while the option is off, since WithLifeManager asks for an
        // item type on every call.
        Morvane::ItemType itemType = static_cast<Morvane::ItemType>(10);
    } mLife;
    struct
    {
        bool enabled = false;
        ILifeServiceListener* listener = nullptr;
        CString title;
        CString body;
    } mLifeService;
    struct
    {
        bool enabled = false;
        ILockEventListener* listener = nullptr;
        ILockProviderFactory* factory = nullptr;
    } mLock;
    struct
    {
        bool enabled = false;
        IStarLevelManagerListener* listener = nullptr;
        IStarLevelProviderFactory* factory = nullptr;
    } mStarLevel;
    // The With method for this option takes no arguments, so the flag is all there is to record.
    struct
    {
        bool enabled = false;
    } mGameRound;
    struct
    {
        bool enabled = false;
        IStarLevelUserProgressionManagerListener* listener = nullptr;
    } mUserProgression;
};
} // namespace Tessun
