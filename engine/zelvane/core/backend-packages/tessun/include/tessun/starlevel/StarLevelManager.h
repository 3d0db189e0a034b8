/*
 * Keeps the player's level records in memory, on the device and in step with the backend. Level
 * definitions flow from the omniverse through CStarLevelProvider, which tells its listeners about
 * a reload; CStarLevelManager is such a listener and holds its own copy of the definitions. The
 * manager is also the listener of its backend calls, so answers return to the object that sent the
 * request and are matched there by request id. Changed records wait in a pending list until the
 * backend confirms them, while top lists are cached per level and handed to whoever asked. The
 * game hears of unlocks, beaten users and synchronisation through one listener given at
 * construction.
 */
#pragma once

// The player's progression over the levels: best score, stars and lock per level, the friends' top
// list of a level, both kept per core user through the persistence manager and synchronised with
// the backend. Levels and their star thresholds come from the omniverse's "starlevel" section.

#include "core/CHashMap.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "tessun/IBaseManager.h"
#include "tessun/Omniverse.h"
#include "tessun/TessunEvents.h"
#include "tessun/starlevel/AppStarLevelApi.h"

namespace Morvane
{
// Forward declarations are enough here because the header uses these types by reference; a member
// held by value would need the full definition.
class IPersistenceManager;
class IInstallIdProvider;
class ISignInSourceProvider;
class CClientFlavourProvider;
class ITimeProvider;
class IConnectionState;
} // namespace Morvane

namespace Tessun
{
struct CStarLevel
{
    int levelId = 0;
    int score = 0;
    int stars = 0;
    bool locked = false;
    long long unlockTime = 0;

    // Compares all five fields, so two records that differ just in the unlock time are unequal. A
    // field added to the struct must be added here too, or a change in it would go unnoticed.
    bool operator==(const CStarLevel& other) const
    {
        return levelId == other.levelId && score == other.score && stars == other.stars &&
               locked == other.locked && unlockTime == other.unlockTime;
    }
};

struct CStarLevelDefinition
{
    int levelId = 0;
    // The number of thresholds is the number of stars the level has a score for: {1000, 2500,
    // 4000} describes three. The order is that of the document, and the type does not enforce that
    // the values rise.
    CVector<int> starScores; // one threshold per star, in document order
};

// Separates the source of the definitions from the manager, which knows this interface and not the
// omniverse.
class IStarLevelProvider
{
public:
    virtual ~IStarLevelProvider() = default;
    virtual const CVector<CStarLevelDefinition>& GetLevelDefinitions() const = 0;
    virtual void AddProviderListener(IProviderListener* listener) = 0;
    virtual void RemoveProviderListener(IProviderListener* listener) = 0;
};

// Reads {"starlevel": {"<level id>": [thresholds...], ...}} in document order; a missing section,
// or one that is not an object, gives no levels.
class CStarLevelProvider : public IStarLevelProvider, public IOmniverseManager::IReloadListener
{
public:
    explicit CStarLevelProvider(IOmniverseManager& omniverse);
    ~CStarLevelProvider() override;
    CStarLevelProvider(const CStarLevelProvider&) = delete;
    CStarLevelProvider& operator=(const CStarLevelProvider&) = delete;

    // Hands out the live list, not a copy. Code that needs the definitions to stay the same across
    // a reload has to copy them.
    const CVector<CStarLevelDefinition>& GetLevelDefinitions() const override { return mDefinitions; }
    void AddProviderListener(IProviderListener* listener) override;
    void RemoveProviderListener(IProviderListener* listener) override;
    void OnOmniverseReloaded() override;

private:
    void Read();

    IOmniverseManager& mOmniverse;
    CVector<CStarLevelDefinition> mDefinitions;
    // Raw pointers, so a listener must remove itself before it is destroyed; otherwise the next
    // notification would go through a dangling pointer.
    CVector<IProviderListener*> mListeners;
};

class IStarLevelProviderFactory
{
public:
    virtual ~IStarLevelProviderFactory() = default;
    // Returns a raw pointer to the interface; its virtual destructor makes deleting the provider
    // through that pointer well defined.
    virtual IStarLevelProvider* CreateProvider(IOmniverseManager& omniverse) = 0;
};

// The callback names neither the level nor a failure. A listener waiting for the lists of two
// levels cannot tell from the arguments which one it got, so use a separate listener per level
// where that matters.
class IGetLevelToplistListener
{
public:
    virtual ~IGetLevelToplistListener() = default;
    virtual void OnGetLevelToplist(const AppToplistDto& toplist) = 0;
};

class IStarLevelManagerListener
{
public:
    // Describes the progress of a synchronisation with the backend. The values are fixed
    // explicitly and the underlying type is int, so reordering the names does not change the
    // numbers.
    enum ESynchronizationEvent : int
    {
        ESynchronizationEvent_Started = 0,
        ESynchronizationEvent_Done = 1,
        ESynchronizationEvent_Failed = 2,
    };

    virtual ~IStarLevelManagerListener() = default;
    virtual void OnLevelUnlocked(const CStarLevel& level) = 0;
    virtual void OnUsersBeaten(int levelId, const CVector<Morvane::CCoreUserId>& users) = 0;
    virtual void OnStarLevelSynchronizationEvent(ESynchronizationEvent event) = 0;
};

class IStarLevelManager : public IBaseManager
{
public:
    // A pointer rather than a reference, so that a level without a record can be expressed as
    // null. Do not keep it over an update of the levels, since growing a vector moves its
    // elements.
    virtual const CStarLevel* GetLevel(int levelId) const = 0;
    virtual const CStarLevelDefinition* GetLevelDefinition(int levelId) const = 0;
    virtual const CVector<CStarLevel>& GetLevels() const = 0;
    virtual const CVector<CStarLevelDefinition>& GetLevelDefinitions() const = 0;
    virtual void GetLevelToplist(int levelId, IGetLevelToplistListener& listener) = 0;
    // The listener goes away: the top lists it still waits for are fetched and kept, but reach it
    // no more (also when it is called from inside another listener's answer).
    virtual void CancelLevelToplist(IGetLevelToplistListener& listener) = 0;
    // stars -1: resolved from the score. True when the level's record changed.
    virtual bool UpdateLevel(int levelId, int score, int stars) = 0;
    virtual int ResolveStars(int levelId, int score) = 0;
    virtual void InvalidateLevelToplist(int levelId) = 0;
    virtual void InvalidateLevels() = 0;
    virtual void WipeProgression(Morvane::CCoreUserId coreUserId) = 0;
};

class IStarLevelMerger
{
public:
    virtual ~IStarLevelMerger() = default;
    // Combines source into target: scores only rise with stars, stars never fall, an unlocked level
    // is never locked again. True when target changed.
    virtual bool Merge(CStarLevel& target, const CStarLevel& source) = 0;
};

// Combines the public level interface with the callbacks it depends on, so one object sees local
// updates, definition reloads and backend answers, and applies the same merge rules to the
// records.
class CStarLevelManager : public IStarLevelManager,
                          public IStarLevelMerger,
                          public IAppStarLevelApiGetLevelsResponseListener,
                          public IAppStarLevelApiSynchronizeLevelsResponseListener,
                          public IAppStarLevelApiGetLevelToplistResponseListener,
                          public IAppStarLevelApiGetUserProgressionsResponseListener,
                          public IProviderListener
{
public:
    // The names are constant pointers declared here and defined once in a source file. Changing a
    // name leaves progress stored under the old one unread.
    static const char* const mFilenameProgression;
    static const char* const mFilenamePendingSyncs;
    static const char* const mFilenameToplist;
    static constexpr int kToplistSize = 100;

    // The rpc data, the providers, the persistence manager and the listener are stored as
    // references and must outlive the manager. The init data has no member here; AppStarLevelApi
    // keeps its own copy.
    CStarLevelManager(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                      IStarLevelProvider& provider, Morvane::IPersistenceManager& persistence,
                      Morvane::IInstallIdProvider& installIds, Morvane::ICoreUserIdProvider& coreUserIds,
                      Morvane::ISignInSourceProvider& signInSources,
                      Morvane::CClientFlavourProvider& clientFlavour, Morvane::ITimeProvider& time,
                      Morvane::IConnectionState& connection, IStarLevelManagerListener& listener);
    ~CStarLevelManager() override;
    CStarLevelManager(const CStarLevelManager&) = delete;
    CStarLevelManager& operator=(const CStarLevelManager&) = delete;

    void Initialize() override {}
    const CStarLevel* GetLevel(int levelId) const override;
    const CStarLevelDefinition* GetLevelDefinition(int levelId) const override;
    // A reference to the live list: do not update levels while iterating over it.
    const CVector<CStarLevel>& GetLevels() const override { return mLevels; }
    const CVector<CStarLevelDefinition>& GetLevelDefinitions() const override { return mDefinitions; }
    void GetLevelToplist(int levelId, IGetLevelToplistListener& listener) override;
    // Waiting listeners are stored as raw pointers, so an object that asked for a top list must
    // cancel before it is destroyed.
    void CancelLevelToplist(IGetLevelToplistListener& listener) override;
    bool UpdateLevel(int levelId, int score, int stars) override;
    int ResolveStars(int levelId, int score) override;
    void InvalidateLevelToplist(int levelId) override;
    void InvalidateLevels() override;
    void WipeProgression(Morvane::CCoreUserId coreUserId) override;

    void OnDataReloaded() override;
    // By the rules of IStarLevelMerger, merging a locked record with 1 star into an unlocked one
    // with 2 stars leaves 2 stars and the level unlocked. Old data from the device or the backend
    // therefore cannot take progress away.
    bool Merge(CStarLevel& target, const CStarLevel& source) override;

    void onGetLevelsSuccess(int requestId, const CVector<AppStarLevelDto>& levels) override;
    void onGetLevelsFailed(int requestId, const Morvane::SRpcError& error) override;
    void onSynchronizeLevelsSuccess(int requestId) override;
    void onSynchronizeLevelsFailed(int requestId, const Morvane::SRpcError& error) override;
    void onGetLevelToplistSuccess(int requestId, const AppToplistDto& toplist) override;
    void onGetLevelToplistFailed(int requestId, const Morvane::SRpcError& error) override;
    // This manager implements the progression interface but ignores its answers; friends'
    // progression is the business of CStarLevelUserProgressionManager.
    void onGetUserProgressionsSuccess(int, const AppUserProgressionDto&) override {}
    void onGetUserProgressionsFailed(int, const Morvane::SRpcError&) override {}

    // The records waiting for the backend's confirmation, in order.
    const CVector<CStarLevel>& GetPendingSynchronizations() const { return mPendingSynchronizations; }

private:
    // One request can carry several listeners, so callers that want the same level's list need not
    // cause a request apiece.
    struct SToplistRequest
    {
        int levelId = 0;
        int requestId = 0;
        CVector<IGetLevelToplistListener*> listeners;
    };
    // Remembers what a request contained until its answer arrives. The records are copies: if
    // level 12 goes out with 4500 points and the player reaches 5000 before the confirmation, the
    // copy still says 4500, so comparing it with the current record shows that the newer score is
    // unconfirmed.
    struct SSynchronizeData
    {
        int requestId = 0;
        CVector<int> levelIds;
        CVector<CStarLevel> sent; // the records as they went out
    };

    bool OnLockStateChanged(SLockStateChangedContent content);
    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    bool OnConnectionEstablished(SConnectionEstablishedContent& content);

    void ResetLevels();
    void LoadLocalProgression();
    void LoadPendingSyncronizations();
    // Takes a complete record, so unlike the public overload it can also carry the lock state and
    // the unlock time.
    bool UpdateLevel(const CStarLevel& record);
    void SynchronizeLevels();
    void UpdateLocalToplistPlayerScore(int levelId, int score);
    void LoadLocalToplist(int levelId);
    // Each listener that is not cancelled meanwhile hears the answer.
    void AnswerToplistListeners(CVector<IGetLevelToplistListener*>& listeners, const AppToplistDto& toplist);
    // The writable counterpart of GetLevel, for use inside the class. The pointer goes stale when
    // the level list is rebuilt or grows.
    CStarLevel* FindLevel(int levelId);

    // The save methods take the user id as a parameter instead of asking the provider, so the
    // caller decides whose data is written, which matters while the signed-in user is changing.
    void SaveProgression(Morvane::CCoreUserId id) const;
    void SavePendingSynchronizations(Morvane::CCoreUserId id) const;
    void SaveToplist(int levelId, Morvane::CCoreUserId id) const;
    // The name comes back through the out parameter and the result tells whether it could be
    // built, so check the result before using the name.
    bool ToplistFileName(int levelId, CString& out) const;

    const Morvane::SRpcData& mRpc;
    Morvane::IInstallIdProvider& mInstallIds;
    Morvane::ICoreUserIdProvider& mCoreUserIds;
    Morvane::ISignInSourceProvider& mSignInSources;
    Morvane::CClientFlavourProvider& mClientFlavour;
    Morvane::ITimeProvider& mTime;
    Morvane::IConnectionState& mConnection;
    IStarLevelProvider& mProvider;
    AppStarLevelApi* mApi;
    CVector<CStarLevel> mPendingSynchronizations;
    CHashMap<int, AppToplistDto> mToplists;
    CVector<CStarLevel> mLevels;
    // Holds plain ints and not addresses of records, so growth of the level vector cannot leave
    // dangling pointers in it.
    CHashMap<int, int> mLevelIndex;
    CVector<CStarLevelDefinition> mDefinitions;
    IStarLevelManagerListener& mListener;
    CHashMap<int, SToplistRequest> mToplistRequests;
    // Set while listeners are being told of an answer and null otherwise. It lets
    // CancelLevelToplist reach the list being walked at that moment, so a listener cancelled from
    // inside another one's callback is not called afterwards.
    CVector<IGetLevelToplistListener*>* mToplistAnswering = nullptr; // the listeners hearing an answer now
    // A list, because a further synchronisation may start before an earlier one is answered; the
    // request id in the entry finds the right one.
    CVector<SSynchronizeData> mSynchronizationsInFlight;
    Morvane::IPersistenceManager& mPersistence;
};
} // namespace Tessun
