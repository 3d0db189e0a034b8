/*
 * Provides the offline services and puts them into the engine's singleton slots for as long as an
 * OfflineServices object lives. Level data is read from files found by the locator, and the number
 * of levels is counted from those same files. Progress is a table of scores by level: it is loaded
 * from a JSON file at construction, changed by UpdateLevel and written back after a change, and
 * the current level is derived from it. The store answers requests with a failure, so that callers
 * waiting for a result still get one.
 */
#include "standins/OfflineServices.h"

#include <algorithm>
#include <vector>

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/EntityManager.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/IFileLocator.h"
#include "core/Log.h"

#include <cstdio>

namespace Standins
{
namespace
{
// Sends a backend result to one entity's components, when that entity still exists.
template <typename M> void SendToEntity(unsigned long entityId, const M& message)
{
    Engine::Framework::EntityManager* entities = Engine::Framework::EntityManager::Get();
    // Without an entity manager the message is dropped, just as it is for an entity that is gone.
    if (entities == nullptr)
    {
        return;
    }
    Engine::Framework::IEntity entity = entities->GetEntity(entityId);
    if (entity.IsAlive())
    {
        entity.GetMessageManager().EmitMessage(0, message);
    }
}

// A slot that is already taken keeps its service; the offline one is then merely not reachable
// through it.
template <typename T> void Occupy(T* service)
{
    if (!Engine::Common::Singleton<T*>::Inject(service))
    {
        ZV_LOG_WARNING("standins", "a service is installed already; the offline one stays out");
    }
}

// Empties a slot that holds the service, without deleting it (it is not the slot's).
template <typename T> void Vacate(T* service)
{
    // The comparison protects a service that someone else put into the slot: Vacate leaves that
    // one in place.
    if (Engine::Common::Internal::SingletonHolder<T*>::ms_instance == service)
    {
        Engine::Common::Internal::SingletonHolder<T*>::ms_instance = nullptr;
    }
}
} // namespace

// Finds the file through the locator and loads it whole. On false the text has not been touched,
// so the caller keeps what was in it.
bool OfflineLevelDataService::Read(const char* name, CString& text) const
{
    char located[512];
    if (mLocator == nullptr || !mLocator->Locate(name, located, sizeof(located)))
    {
        return false;
    }
    CFileData file;
    if (!file.LoadFile(located, false, false) || file.GetSize() == 0 || file.GetData() == nullptr)
    {
        return false;
    }
    // The length is passed along, so the text does not depend on a terminator in the file's bytes.
    text.Set(reinterpret_cast<const char*>(file.GetData()), static_cast<int>(file.GetSize()));
    return true;
}

void OfflineLevelDataService::GetLevelData(int level, CString& text)
{
    char name[64];
    std::snprintf(name, sizeof(name), kLevelFormat, level);
    if (!Read(name, text))
    {
        ZV_LOG_WARNING("standins", "%s: missing or empty", name);
    }
}

void OfflineLevelDataService::GetLevelHeaders(CString& text)
{
    Read(kHeadersFile, text);
}

// Asks the locator for the name without opening the file, so an empty level file counts as present
// here although Read refuses it. Levels below 1 do not exist.
bool OfflineLevelDataService::HasLevel(int level) const
{
    char name[64];
    std::snprintf(name, sizeof(name), kLevelFormat, level);
    char located[512];
    return level >= 1 && mLocator != nullptr && mLocator->Locate(name, located, sizeof(located));
}

// The folder and the file name are joined with nothing in between, so a separator has to come with
// one of them. The path must be complete before Load uses it.
OfflineProgressionService::OfflineProgressionService(std::string folder) : mPath(std::move(folder) + kFileName)
{
    Load();
}

void OfflineProgressionService::Load()
{
    mScores.clear();
    CFileData file;
    // A missing or empty file is the normal first start: no scores, no warning, and level 1 is
    // current.
    if (!file.LoadFile(mPath.c_str(), false, false) || file.GetSize() == 0 || file.GetData() == nullptr)
    {
        return;
    }
    Json::CJsonParser parser;
    const bool read = Json::CJsonReader::Read(&parser, static_cast<const unsigned char*>(file.GetData()),
                                              static_cast<int>(file.GetSize()));
    // An unreadable file, a root without "levels" and a "levels" that is not an array end up in
    // the same branch below.
    const Json::CJsonNode* root = read && parser.IsValid() ? parser.GetRoot() : nullptr;
    const Json::CJsonNode* levels = root != nullptr ? root->GetObjectValue("levels") : nullptr;
    if (levels == nullptr || levels->GetType() != Json::CJsonNode::TYPE_ARRAY)
    {
        // The next win would write over the file: its bytes are kept beside it first.
        const std::string kept = mPath + ".damaged";
        const bool keptAside = CFileUtil::WriteFileAtomically(kept.c_str(), file.GetData(),
                                                              static_cast<unsigned int>(file.GetSize()));
        ZV_LOG_WARNING("standins", "%s: no progress list; starting from level 1 (%s %s)", mPath.c_str(),
                       keptAside ? "the file is kept as" : "could not keep the file as", kept.c_str());
        return;
    }
    const CVector<Json::CJsonNode*>& entries = levels->GetArrayElements();
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        const Json::CJsonNode* entry = entries[i];
        // An entry has to be a pair of level and score. Others are skipped one by one, so a bad
        // entry does not cost the rest of the progress.
        if (entry == nullptr || entry->GetType() != Json::CJsonNode::TYPE_ARRAY || entry->GetArrayElements().GetSize() != 2)
        {
            continue;
        }
        const long long level = entry->GetArrayElements()[0]->GetInteger();
        const long long score = entry->GetArrayElements()[1]->GetInteger();
        // The bounds make both casts to int lossless and keep the rule that a stored score is
        // above 0: [3, 1200] is taken, [3, 0] and [0, 1200] are not. If a level appears twice, the
        // later entry wins.
        if (level >= 1 && level <= 100000 && score > 0 && score <= 0x7FFFFFFF)
        {
            mScores[static_cast<int>(level)] = static_cast<int>(score);
        }
    }
}

// Writes the whole table each time. A single score of 500 for level 1 gives {"version": 1,
// "levels": [[1, 500]]} and a line break. Load reads the list but not the version.
bool OfflineProgressionService::Save() const
{
    std::string text = "{\"version\": 1, \"levels\": [";
    bool first = true;
    for (const auto& [level, score] : mScores)
    {
        // Two ints of up to 11 characters with the brackets and separators need at most 29 bytes,
        // terminator included.
        char entry[48];
        std::snprintf(entry, sizeof(entry), "%s[%d, %d]", first ? "" : ", ", level, score);
        text.append(entry);
        first = false;
    }
    text += "]}\n";
    if (!CFileUtil::WriteFileAtomically(mPath.c_str(), text.data(), static_cast<unsigned int>(text.size())))
    {
        ZV_LOG_ERROR("standins", "%s: the progress could not be written", mPath.c_str());
        return false;
    }
    return true;
}

void OfflineProgressionService::UpdateLevel(int level, int score)
{
    // Keeps the best score: with 1200 stored, 1200 is ignored and 1201 replaces it. This also
    // spares a file write when nothing improves.
    if (level < 1 || score <= 0 || GetScore(level) >= score)
    {
        return;
    }
    // Taken before the score is stored, since storing it is what can move the current level.
    const int before = GetCurrentLevel();
    mScores[level] = score;
    // If the write fails, the error is logged and the new score still counts in memory.
    Save();
    // As the backend's progression does, the level map hears that the next level opened.
    const int after = GetCurrentLevel();
    // With levels 1 and 2 won, a first win on 3 moves the current level from 3 to 4 and sends
    // LevelUnlocked with 4. A better score on level 1 leaves it at 3 and sends nothing.
    if (after != before && Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(
            0, Orvask::Backend::Messages::LevelUnlocked{after});
    }
}

// The first level without a score: 1 for an empty table, 3 when 1, 2 and 4 have scores. It does
// not know how many levels exist, so after the last win it is one past the end.
int OfflineProgressionService::GetCurrentLevel()
{
    int level = 1;
    while (mScores.count(level) != 0)
    {
        ++level;
    }
    return level;
}

int OfflineProgressionService::GetScore(int level) const
{
    const auto found = mScores.find(level);
    return found != mScores.end() ? found->second : 0;
}

// Returns null for a level without a score. Otherwise the pointer leads to the one shared mRecord,
// which the next successful call overwrites, so callers must copy what they want to keep.
const Tessun::CStarLevel* OfflineProgressionService::GetLevel(int level) const
{
    const int score = GetScore(level);
    if (score <= 0)
    {
        return nullptr;
    }
    mRecord = Tessun::CStarLevel();
    mRecord.levelId = level;
    mRecord.score = score;
    mRecord.stars = 1;
    return &mRecord;
}

// Answers with two messages, the general purchase result and the one for game packages. The entity
// is looked up again for the second, so it is dropped if handling the first removed the entity.
void EmptyStoreService::PurchaseGameProductPackage(int package, const char*, unsigned long entityId)
{
    ZV_LOG_DEBUG("standins", "purchase of package %d refused: the offline store sells nothing", package);
    Orvask::Backend::Messages::PurchaseResult result;
    result.result = kPurchaseResultUnavailable;
    result.purchaseKind = 0;
    SendToEntity(entityId, result);
    Orvask::Backend::Messages::GamePurchaseResult gameResult;
    gameResult.result = kPurchaseResultUnavailable;
    gameResult.gameProductPackageId = package;
    SendToEntity(entityId, gameResult);
}

void EmptyStoreService::RefreshProductList(unsigned long entityId)
{
    Orvask::Backend::Messages::ProductListRefreshed answer;
    answer.failed = true;
    SendToEntity(entityId, answer);
    // Walks a copy, because a listener may add or remove listeners while it is called. One removed
    // during the loop is still called from the copy, so it has to stay alive until the loop ends.
    for (IListener* listener : std::vector<IListener*>(mListeners))
    {
        listener->OnProductListRefreshed(true);
    }
}

// The entity id is not used: the failed refresh is reported to the listeners alone.
void EmptyStoreService::RefreshBalance(unsigned long)
{
    for (IListener* listener : std::vector<IListener*>(mListeners))
    {
        listener->OnBalanceRefreshed(true);
    }
}

// A listener is kept once however often it is added, so a single RemoveListener is enough.
void EmptyStoreService::AddListener(IListener* listener)
{
    if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
    {
        mListeners.push_back(listener);
    }
}

void EmptyStoreService::RemoveListener(IListener* listener)
{
    const auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found != mListeners.end())
    {
        mListeners.erase(found);
    }
}

// The refusal goes out twice: as a message to the entity, sent before this returns, and as the
// false result. purchaseKind is 1 here and 0 for game product packages.
bool EmptyStoreService::Purchase(const Morvane::SProductDefinition& product, const char*, unsigned long entityId)
{
    ZV_LOG_DEBUG("standins", "purchase of \"%s\" refused: the offline store sells nothing",
                product.mProductId != nullptr ? product.mProductId : "");
    Orvask::Backend::Messages::PurchaseResult result;
    result.productPackageType = Morvane::ProductPackageType(product.mProductPackageType);
    result.result = kPurchaseResultUnavailable;
    result.purchaseKind = 1;
    SendToEntity(entityId, result);
    return false;
}

void LoggingTrackingService::SendCustomFunnelTrack(const char* funnel, const char* checkpoint, const char* funnelId)
{
    ZV_LOG_DEBUG("tracking", "funnel %s checkpoint %s id %s", funnel != nullptr ? funnel : "",
                checkpoint != nullptr ? checkpoint : "", funnelId != nullptr ? funnelId : "");
}

void LoggingTrackingService::SendStats()
{
    ZV_LOG_DEBUG("tracking", "network statistics");
}

// Counts upwards until the first gap: starting from 0, with levels 1, 2, 3 and 5 present, the
// count is 3.
OfflineEpisodeManager::OfflineEpisodeManager(const OfflineLevelDataService& levels)
{
    while (levels.HasLevel(mNumLevels + 1))
    {
        ++mNumLevels;
    }
}

// The members build on one another: mEpisodes asks mLevelData for levels in its constructor, and
// mPlacement takes the count from mEpisodes. C++ initialises members in the order of their
// declaration, so the class must declare them in this order.
OfflineServices::OfflineServices(IFileLocator* locator, std::string progressFolder, ESlots slots)
    : mLevelData(locator), mProgression(std::move(progressFolder)), mEpisodes(mLevelData),
      mPlacement(mProgression, mEpisodes.GetNumLevels())
{
    Occupy<Orvask::Backend::ILevelDataServiceProxy>(&mLevelData);
    Occupy<Orvask::Backend::IProgressionService>(&mProgression);
    Occupy<Orvask::Backend::ILifeServiceProxy>(&mLives);
    Occupy<Orvask::Backend::IStoreService>(&mStore);
    Occupy<Orvask::Backend::ITrackingServiceProxy>(&mTracking);
    Occupy<Orvask::Backend::ISocialService>(&mSocial);
    Occupy<Orvask::Backend::IConnectionServiceProxy>(&mConnection);
    // With another choice of slots, the episode manager, the A/B tests and the purchase placement
    // stay out of theirs.
    if (slots == ESlots::All)
    {
        Occupy<Episode::IManager>(&mEpisodes);
        Occupy<IABTestsManager>(&mABTests);
        Occupy<PurchasePlacementProvider>(&mPlacement);
    }
}

// The slots hold plain pointers to members of this object, so they are emptied before the members
// are destroyed. Slots that were never taken need no special case, as Vacate compares first.
OfflineServices::~OfflineServices()
{
    Vacate<PurchasePlacementProvider>(&mPlacement);
    Vacate<IABTestsManager>(&mABTests);
    Vacate<Episode::IManager>(&mEpisodes);
    Vacate<Orvask::Backend::IConnectionServiceProxy>(&mConnection);
    Vacate<Orvask::Backend::ISocialService>(&mSocial);
    Vacate<Orvask::Backend::ITrackingServiceProxy>(&mTracking);
    Vacate<Orvask::Backend::IStoreService>(&mStore);
    Vacate<Orvask::Backend::ILifeServiceProxy>(&mLives);
    Vacate<Orvask::Backend::IProgressionService>(&mProgression);
    Vacate<Orvask::Backend::ILevelDataServiceProxy>(&mLevelData);
}
} // namespace Standins
