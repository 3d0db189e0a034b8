/*
 * Keeps the player's boosters, their amounts and whether they are unlocked, and saves them after
 * each change. The provider reads the list of booster ids from the omniverse data; the manager
 * builds one locked, empty record per id and then lays the saved records over them, so BuildList
 * has to run before Load. Spending and adding change the records at once and report the change to
 * the backend, while an unlock waits for its request to be answered. Handlers of the events sent
 * here may rebuild the list, which deletes the records, so code that runs after an event works
 * from type ids or looks the record up again.
 */
#include "tessun/booster/BoosterManager.h"

#include "common/ManagerUtil.h"
#include "core/CJsonEncoder.h"
#include "core/Log.h"
#include "morvane/AppProductApi.h"
#include "morvane/ClientInfo.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/TimeProvider.h"
#include "tessun/lock/LockManager.h"

#include <climits>

namespace Tessun
{
// One name for all users; the user id passed to LoadText and SaveText tells their states apart.
const char* const CBoosterManager::mFilename = "boosters.dat";

namespace
{
// Compares only the low 32 bits, the width of an int. For example 4294967301, which is 5 plus 2 to
// the power of 32, is the same type as 5. UseBoosters adds a comparison at full width for this
// reason.
bool SameType(long long a, long long b)
{
    return static_cast<int>(a) == static_cast<int>(b);
}
} // namespace

CBoosterProvider::CBoosterProvider(IOmniverseManager& omniverse) : mOmniverse(omniverse)
{
    // The ids are read before the object registers itself, so GetBoosterIds has its answer by the
    // time a manager is built on this provider.
    Read();
    mOmniverse.AddReloadListener(this);
}

CBoosterProvider::~CBoosterProvider()
{
    mOmniverse.RemoveReloadListener(this);
}

void CBoosterProvider::AddProviderListener(IProviderListener* listener)
{
    Util::AddUnique(mListeners, listener);
}

void CBoosterProvider::RemoveProviderListener(IProviderListener* listener)
{
    Util::RemoveSwap(mListeners, listener);
}

void CBoosterProvider::OnOmniverseReloaded()
{
    // The new ids must be in place before the listeners run, since the manager asks for them
    // inside OnDataReloaded.
    Read();
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnDataReloaded();
    }
}

void CBoosterProvider::Read()
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Util::ParseOmniverse(mOmniverse, parser);
    const Json::CJsonNode* ids = root != nullptr ? root->GetObjectValue("boosterIds") : nullptr;
    // Data without a usable "boosterIds" array leaves the former ids standing; they are cleared
    // only once a replacement is known to exist.
    if (ids == nullptr || !ids->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return;
    }
    mIds.Clear();
    for (const Json::CJsonNode* id : ids->GetArrayElements())
    {
        mIds.PushBack(id != nullptr ? id->GetInteger() : 0);
    }
}

CBoosterManager::CBoosterManager(IBoosterProvider& provider, const Morvane::IPersistenceManager& persistence,
                                 const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                                 Morvane::IInstallIdProvider& installIds,
                                 Morvane::ISignInSourceProvider& signInSources,
                                 Morvane::ICoreUserIdProvider& coreUserIds, Morvane::ITimeProvider& time,
                                 Morvane::AppProductApi* productApi, IBoosterManagerListener& listener)
    : mProvider(provider), mInstallIds(installIds), mSignInSources(signInSources), mCoreUserIds(coreUserIds),
      mTime(time), mPersistence(persistence), mRpc(rpc), mApi(init), mProductApi(productApi), mListener(listener)
{
    // Each registration made here has its counterpart in the destructor, so that no event reaches
    // a manager that is gone.
    CLockEvents::LockStateChanged.Add(this, &CBoosterManager::OnLockStateChanged);
    CTessunEvents::InternalStateChanged.Add(this, &CBoosterManager::OnInternalStateChanged);
    mProvider.AddProviderListener(this);
    // Load replaces records of the list it finds, so the catalogue comes first. In the other order
    // BuildList would delete what was just loaded.
    BuildList();
    Load();
}

CBoosterManager::~CBoosterManager()
{
    CLockEvents::LockStateChanged.Remove(this);
    CTessunEvents::InternalStateChanged.Remove(this);
    mProvider.RemoveProviderListener(this);
    // The list owns its records. Pointers given out by GetBooster and UseBoosters are borrowed
    // from it.
    for (AppBoosterDto* booster : mBoosters)
    {
        delete booster;
    }
}

AppBoosterDto* CBoosterManager::Find(long long type) const
{
    for (AppBoosterDto* booster : mBoosters)
    {
        if (SameType(booster->GetTypeId(), type))
        {
            return booster;
        }
    }
    return nullptr;
}

// Gives null for a type that is not in the list. The pointer is good only until the list is
// rebuilt or the record is replaced by Load.
const AppBoosterDto* CBoosterManager::GetBooster(Morvane::ItemType type) const
{
    return Find(static_cast<long long>(type));
}

// Starts again from the provider's ids with amount 0 and everything locked. Amounts and unlocks
// come back only through a Load that follows, which WipeBoosters leaves out on purpose of clearing
// them.
void CBoosterManager::BuildList()
{
    for (AppBoosterDto* booster : mBoosters)
    {
        delete booster;
    }
    mBoosters.Clear();
    for (long long id : mProvider.GetBoosterIds())
    {
        const Morvane::ItemType type = static_cast<Morvane::ItemType>(id);
        mBoosters.PushBack(new AppBoosterDto(Morvane::getNameFromItemType(type), id, 0,
                                             Morvane::getItemCategoryNameFromItemType(type), AppBoosterDto::kLocked));
    }
}

// Lays the saved records over the current list. A saved record takes the place of the one with its
// type, and one whose type is not in the catalogue is appended, so boosters gained through
// AddBooster survive a restart. With catalogue 5 and 6 and saved records 6 and 9, the list ends as
// 5, 6, 9, with 5 still locked and empty.
void CBoosterManager::Load()
{
    CString text;
    const Morvane::CCoreUserId user = mCoreUserIds.GetCoreUserId();
    // No file or an empty one is the normal state of a new user, so it passes without a warning.
    if (!mPersistence.LoadText(mFilename, text, user) || text.GetSize() == 0)
    {
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Util::ParseText(text, parser);
    const Json::CJsonNode* stored = root != nullptr ? root->GetObjectValue("localState") : nullptr;
    if (stored == nullptr || !stored->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        // Kept beside the file for a look later; the next write replaces the file itself.
        ZV_LOG_WARNING("tessun", "%s has no \"localState\" array; the catalogue stands", mFilename);
        (void)Morvane::StateFiles::SetAside(mPersistence, mFilename, text, user);
        return;
    }
    for (const Json::CJsonNode* element : stored->GetArrayElements())
    {
        AppBoosterDto* record = new AppBoosterDto();
        record->FromJsonObject(element);
        bool replaced = false;
        // The loop variable is a reference to the pointer, so the assignment below changes the
        // list itself and not a copy of the pointer.
        for (AppBoosterDto*& booster : mBoosters)
        {
            if (SameType(booster->GetTypeId(), record->GetTypeId()))
            {
                delete booster;
                booster = record;
                replaced = true;
                break;
            }
        }
        if (!replaced)
        {
            mBoosters.PushBack(record);
        }
    }
}

void CBoosterManager::Save() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    Json::CJsonNode* state = root.AddObjectValue("localState", Json::CJsonNode::TYPE_ARRAY);
    for (const AppBoosterDto* booster : mBoosters)
    {
        booster->AddToJsonNode(*state->AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
    const CString text = Json::CJsonEncoder::Encode(root);
    // When encoding gives no text nothing is written, and the file keeps its former state.
    if (text.mText != nullptr)
    {
        mPersistence.SaveText(mFilename, text.mText, 0, mCoreUserIds.GetCoreUserId());
    }
}

// Spends each use that can be paid for in full and skips the others, so the result may be shorter
// than the request. Uses of one type draw on the same amount in turn: with 3 in stock, uses of 2
// and 2 spend the first, leave 1 and skip the second. With 5 in stock both succeed, and the record
// appears twice in the result.
CVector<AppBoosterDto*> CBoosterManager::UseBoosters(const CVector<AppBoosterAmountDto>& uses, const char* placement)
{
    CVector<AppBoosterDto*> spent;
    for (const AppBoosterAmountDto& use : uses)
    {
        // Subtracting a negative amount would add boosters, and it would pass the stock check
        // below.
        if (use.GetAmount() < 0)
        {
            ZV_LOG_WARNING("tessun", "a use of %lld of booster %lld is refused", use.GetAmount(),
                           use.GetBoosterTypeId());
            continue;
        }
        AppBoosterDto* booster = Find(use.GetBoosterTypeId());
        // Find matches on 32 bits, so the type is compared again at full width before anything is
        // taken. A locked booster is not spent even when its amount would do.
        if (booster == nullptr || booster->GetTypeId() != use.GetBoosterTypeId() ||
            booster->GetAmount() < use.GetAmount() || booster->GetAvailability() != AppBoosterDto::kUnlocked)
        {
            continue;
        }
        booster->SetAmount(booster->GetAmount() - use.GetAmount());
        spent.PushBack(booster);
        // Sent without a listener, so the local amount stands whatever becomes of the report.
        mApi.trackBoosterUsed(mRpc, static_cast<int>(mSignInSources.GetSignInSource()), mCoreUserIds.GetCoreUserId(),
                              mInstallIds.GetInstallId(), mTime.GetSecsSince1970(), booster->GetTypeId(),
                              Morvane::TransactionType_BoosterUsed, 0, use.GetAmount(), placement);
    }
    // One write covers all uses, and it comes before the events so that handlers run when the new
    // amounts are already on file.
    Save();
    // By type: a handler may rebuild the list, and then the records of the result are other ones.
    CVector<long long> types;
    for (const AppBoosterDto* booster : spent)
    {
        types.PushBack(booster->GetTypeId());
    }
    for (long long type : types)
    {
        CBoosterEvents::BoosterUpdated.Emit(SBoosterEventContent{1, type});
    }
    return spent;
}

// Adds to a booster and creates it when the list lacks it. A record created here is unlocked from
// the start, unlike those of BuildList. An amount of 0 still creates, saves and reports, but sends
// no amount event.
void CBoosterManager::AddBooster(Morvane::ItemType type, long long amount, const char* placement,
                                 const Morvane::TransactionType* transactionType)
{
    if (amount < 0)
    {
        ZV_LOG_WARNING("tessun", "adding %lld of booster %d is refused", amount, static_cast<int>(type));
        return;
    }
    const long long typeId = static_cast<long long>(type);
    AppBoosterDto* booster = Find(typeId);
    if (booster == nullptr)
    {
        booster = new AppBoosterDto(Morvane::getNameFromItemType(type), typeId, 0,
                                    Morvane::getItemCategoryNameFromItemType(type), AppBoosterDto::kUnlocked);
        mBoosters.PushBack(booster);
        // Events carry 0 for a record that is new or was just unlocked, and 1 for a changed
        // amount.
        CBoosterEvents::BoosterUpdated.Emit(SBoosterEventContent{0, typeId});
        // The handlers of the event may have rebuilt the list and deleted the new record, so the
        // pointer from before must not be used.
        booster = Find(typeId);
    }
    if (booster != nullptr)
    {
        // A stored amount may be anything; it stops at the largest rather than wrapping.
        long long sum = 0;
        // With LLONG_MAX - 5 in stock and 10 added, the sum overflows and the amount becomes
        // LLONG_MAX; 3 plus 4 is simply 7.
        booster->SetAmount(__builtin_add_overflow(booster->GetAmount(), amount, &sum) ? LLONG_MAX : sum);
    }
    Save();
    // The product API is optional; without it the amount is still kept and the event still sent.
    if (mProductApi != nullptr)
    {
        // A caller that names no transaction type has the addition reported as a grant.
        const int transaction =
            transactionType != nullptr ? static_cast<int>(*transactionType) : Morvane::TransactionType_ItemGranted;
        mProductApi->trackAppItemTransaction(mRpc, static_cast<int>(mSignInSources.GetSignInSource()),
                                             mCoreUserIds.GetCoreUserId(), mInstallIds.GetInstallId(),
                                             mTime.GetSecsSince1970(), typeId, transaction, 0, amount, "",
                                             placement != nullptr ? placement : "");
    }
    if (amount > 0)
    {
        CBoosterEvents::BoosterUpdated.Emit(SBoosterEventContent{1, typeId});
    }
}

// Asks the backend to unlock a booster that is known, still locked and not already asked for. The
// record itself does not change here; AnswerUnlock does that when the request ends.
void CBoosterManager::RequestUnlock(long long type)
{
    const AppBoosterDto* booster = Find(type);
    if (booster == nullptr)
    {
        ZV_LOG_WARNING("tessun", "booster %lld is not in the list; it is not unlocked", type);
        return;
    }
    if (booster->GetAvailability() == AppBoosterDto::kUnlocked)
    {
        return;
    }
    // One request per type at a time: a second one would lead to a second OnBoosterUnlocked for
    // the same booster.
    for (const SPendingUnlock& pending : mPendingUnlocks)
    {
        if (pending.type == type)
        {
            return;
        }
    }
    const int requestId = mApi.unlockBooster(mRpc, type, *this);
    // Success and failure bring back only the request id, so the type has to be remembered beside
    // it.
    mPendingUnlocks.PushBack(SPendingUnlock{requestId, type});
}

// Common end of a successful and a failed request. The entry leaves the pending list first, so an
// id that is unknown or already answered does nothing.
void CBoosterManager::AnswerUnlock(int requestId)
{
    int index = 0;
    while (index < mPendingUnlocks.GetSize() && mPendingUnlocks[index].requestId != requestId)
    {
        ++index;
    }
    if (index == mPendingUnlocks.GetSize())
    {
        return;
    }
    const long long type = mPendingUnlocks[index].type;
    mPendingUnlocks.RemoveAt(index);
    // The record is looked up now and not kept from the request, because the list may have been
    // rebuilt in between.
    AppBoosterDto* booster = Find(type);
    if (booster == nullptr)
    {
        ZV_LOG_WARNING("tessun", "booster %lld left the list before its unlock was answered", type);
        return;
    }
    // The backend's consent is not waited for: a failed call unlocks as well.
    booster->SetAvailability(AppBoosterDto::kUnlocked);
    // Saved before anyone is told. The event then uses the type copied above, since the listener's
    // call may already have rebuilt the list.
    Save();
    mListener.OnBoosterUnlocked(*booster);
    CBoosterEvents::BoosterUpdated.Emit(SBoosterEventContent{0, type});
}

void CBoosterManager::onUnlockBoosterSuccess(int requestId, const AppBoosterDto&)
{
    AnswerUnlock(requestId);
}

void CBoosterManager::onUnlockBoosterFailed(int requestId, const Morvane::SRpcError&)
{
    AnswerUnlock(requestId);
}

// Replaces the saved state of the given user with an empty array, which Load accepts without a
// warning, and resets the list in memory to the locked catalogue.
void CBoosterManager::WipeBoosters(Morvane::CCoreUserId user)
{
    mPersistence.SaveText(mFilename, "{\"localState\": []}", 0, user);
    BuildList();
}

// The methods that change a record save it right away, so rebuilding for a new catalogue and
// loading again brings amounts and unlocks back.
void CBoosterManager::OnDataReloaded()
{
    BuildList();
    Load();
}

// Kind 1 writes the state out; kind 0 drops it and reads the file of whichever user is current by
// then. Other kinds are ignored.
bool CBoosterManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    if (content.kind == 1)
    {
        Save();
    }
    else if (content.kind == 0)
    {
        BuildList();
        Load();
    }
    return true;
}

bool CBoosterManager::OnLockStateChanged(SLockStateChangedContent content)
{
    // Reacts only to a booster lock that has opened. The lookup keeps locks for boosters outside
    // the list from reaching RequestUnlock, which would log a warning for them.
    if (content.item != nullptr && content.item->GetType() == CBoosterLockItem::kType && !content.locked &&
        Find(content.item->GetId()) != nullptr)
    {
        RequestUnlock(content.item->GetId());
    }
    return true;
}
} // namespace Tessun
