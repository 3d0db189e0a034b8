#include "tessun/deferral/DeferralManager.h"

#include "common/ManagerUtil.h"
#include "core/CJsonEncoder.h"
#include "core/CTimeOut.h"
#include "core/CTimer.h"
#include "core/Log.h"
#include "core/Saturated.h"
#include "morvane/CTimeManager.h"
#include "morvane/IPersistenceManager.h"

#include <cstdlib>

namespace Tessun
{
const char* const CDeferralManager::mFilenameDeferrals = "deferral-locks.dat";
const char* const CDeferralManager::mFilenamePendingSyncs = "deferral-pending-syncronizations.dat";

namespace
{
constexpr int kInitialBuckets = 20;

CVector<AppDeferralDto> ToDtos(const CVector<CDeferral>& deferrals)
{
    CVector<AppDeferralDto> dtos;
    for (const CDeferral& deferral : deferrals)
    {
        dtos.PushBack(AppDeferralDto(deferral.id, deferral.startTime));
    }
    return dtos;
}

CVector<CDeferral> ValuesOf(const CHashMap<int, CDeferral>& table)
{
    CVector<CDeferral> values;
    for (int i = 0; i < table.GetSize(); ++i)
    {
        values.PushBack(table.GetValueAt(i));
    }
    return values;
}
} // namespace

CDeferralProvider::CDeferralProvider(IOmniverseManager& omniverse) : mOmniverse(omniverse)
{
    InitDeferralDefinitionsFromOmniverse();
    mOmniverse.AddReloadListener(this);
}

CDeferralProvider::~CDeferralProvider()
{
    mOmniverse.RemoveReloadListener(this);
}

void CDeferralProvider::AddProviderListener(IProviderListener* listener)
{
    if (listener != nullptr)
    {
        mListeners.PushBack(listener);
    }
}

void CDeferralProvider::RemoveProviderListener(IProviderListener* listener)
{
    Util::RemoveKeepOrder(mListeners, listener);
}

void CDeferralProvider::OnOmniverseReloaded()
{
    InitDeferralDefinitionsFromOmniverse();
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnDataReloaded();
    }
}

void CDeferralProvider::InitDeferralDefinitionsFromOmniverse()
{
    mDefinitions.Clear();
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Util::ParseOmniverse(mOmniverse, parser);
    const Json::CJsonNode* section = root != nullptr ? root->GetObjectValue("deferral") : nullptr;
    if (section == nullptr || !section->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return;
    }
    for (const Json::CJsonNamedNode* member : section->GetObjectMembers())
    {
        if (member == nullptr)
        {
            continue;
        }
        const Json::CJsonNode* duration = member->GetValue();
        mDefinitions.PushBack(CDeferralDefinition{
            std::atoi(member->GetName()), duration != nullptr ? static_cast<int>(duration->GetInteger()) : 0});
    }
}

void CDeferralTimeOutListener::OnTimeOut()
{
    CDeferralEvents::DeferralPassed.Emit(mDeferralId);
    mActive = false;
}

CDeferralManager::CDeferralManager(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                                   Morvane::ITimeManager& time, Morvane::IPersistenceManager& persistence,
                                   Morvane::ICoreUserIdProvider& coreUserIds, IDeferralProvider& provider,
                                   IDeferralManagerListener& listener)
    : mRpc(rpc), mTime(time), mPersistence(persistence), mCoreUserIds(coreUserIds), mProvider(provider),
      mListener(listener), mApi(new AppDeferralApi(init)),
      mDeferrals(HashMapHash::Identity<int>, kInitialBuckets, true),
      mDefinitions(HashMapHash::Identity<int>, kInitialBuckets, true),
      mPending(HashMapHash::Identity<int>, kInitialBuckets, true)
{
    CLockEvents::LockStateChanged.Add(this, &CDeferralManager::OnLockStateChanged);
    CTessunEvents::InternalStateChanged.Add(this, &CDeferralManager::OnInternalStateChanged);
    CTessunEvents::ConnectionEstablished.Add(this, &CDeferralManager::OnConnectionEstablished);
    CDeferralEvents::DeferralPassed.Add(this, &CDeferralManager::OnDeferralPassed);
    mProvider.AddProviderListener(this);
    ResetDeferrals();
}

CDeferralManager::~CDeferralManager()
{
    for (auto& countdown : mCountdowns)
    {
        delete countdown.mFirst;
        delete countdown.mSecond;
    }
    mCountdowns.Clear();
    delete mApi;
    CLockEvents::LockStateChanged.Remove(this);
    CTessunEvents::InternalStateChanged.Remove(this);
    CTessunEvents::ConnectionEstablished.Remove(this);
    CDeferralEvents::DeferralPassed.Remove(this);
    mProvider.RemoveProviderListener(this);
}

void CDeferralManager::ResetDeferrals()
{
    mDeferrals.Clear();
    mDefinitions.Clear();
    mPending.Clear();
    for (const CDeferralDefinition& definition : mProvider.GetDeferralDefinitions())
    {
        mDeferrals[definition.id] = CDeferral{definition.id, -1};
        mDefinitions[definition.id] = definition;
    }
    Load(mFilenameDeferrals, mDeferrals);
    Load(mFilenamePendingSyncs, mPending);
}

void CDeferralManager::Load(const char* name, DeferralTable& table)
{
    CString text;
    const Morvane::CCoreUserId user = mCoreUserIds.GetCoreUserId();
    if (!mPersistence.LoadText(name, text, user) || text.GetSize() == 0)
    {
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Util::ParseText(text, parser);
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        (void)Morvane::StateFiles::SetAside(mPersistence, name, text, user);
        return;
    }
    for (const Json::CJsonNode* element : root->GetArrayElements())
    {
        AppDeferralDto stored;
        stored.FromJsonObject(element);
        if (!mDefinitions.Contains(stored.GetId()))
        {
            continue;
        }
        table[stored.GetId()] = CDeferral{stored.GetId(), stored.GetTs()};
    }
}

void CDeferralManager::Save(const char* name, const DeferralTable& table) const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_ARRAY);
    for (int i = 0; i < table.GetSize(); ++i)
    {
        const CDeferral& deferral = table.GetValueAt(i);
        AppDeferralDto(deferral.id, deferral.startTime).AddToJsonNode(*root.AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
    const CString text = Json::CJsonEncoder::Encode(root);
    if (!mPersistence.SaveText(name, text.mText != nullptr ? text.mText : "[]", 0, mCoreUserIds.GetCoreUserId()))
    {
        ZV_LOG_ERROR("tessun", "%s could not be written", name);
    }
}

void CDeferralManager::SaveBoth() const
{
    Save(mFilenameDeferrals, mDeferrals);
    Save(mFilenamePendingSyncs, mPending);
}

void CDeferralManager::SendSynchronize(const CVector<CDeferral>& deferrals)
{
    const int id = mApi->synchronizeDeferrals(mRpc, ToDtos(deferrals), *this);
    mSynchronizeInFlight = true;
    mSentSynchronizations.PushBack(CPair<int, CVector<CDeferral>>{id, deferrals});
}

void CDeferralManager::Update(const CTimer& timer)
{
    for (int i = 0; i < mCountdowns.GetSize(); ++i)
    {
        CTimeOut* countdown = mCountdowns[i].mFirst;
        CDeferralTimeOutListener* listener = mCountdowns[i].mSecond;
        countdown->Update(timer.delta);
        if (listener->IsActive())
        {
            continue;
        }
        // The firing may have added countdowns; the entry is looked up again by its listener.
        const int index = [&]
        {
            for (int j = 0; j < mCountdowns.GetSize(); ++j)
            {
                if (mCountdowns[j].mSecond == listener)
                {
                    return j;
                }
            }
            return -1;
        }();
        if (index < 0)
        {
            continue;
        }
        delete mCountdowns[index].mFirst;
        delete mCountdowns[index].mSecond;
        const int last = mCountdowns.GetSize() - 1;
        if (index != last)
        {
            mCountdowns[index] = mCountdowns[last];
        }
        mCountdowns.PopBack();
        // The entry moved into this place has not been stepped in this frame yet: it is looked at
        // now, so that no countdown loses a frame's time when another one ends before it.
        if (index <= i)
        {
            --i;
        }
    }
}

void CDeferralManager::ForceSyncWithServer()
{
    if (!mSynchronizeInFlight && !mGetInFlight)
    {
        mListener.OnDeferralSyncState(0);
    }
    if (!mPending.IsEmpty())
    {
        SendSynchronize(ValuesOf(mPending));
    }
    CVector<int> ids;
    for (int i = 0; i < mDeferrals.GetSize(); ++i)
    {
        ids.PushBack(mDeferrals.GetKeyAt(i));
    }
    mApi->getDeferrals(mRpc, ids, *this);
    mGetInFlight = true;
}

void CDeferralManager::onGetDeferralsSuccess(int, const CVector<AppDeferralDto>& deferrals)
{
    ApplyDeferralDtos(deferrals);
    mGetInFlight = false;
    if (!mSynchronizeInFlight)
    {
        mListener.OnDeferralSyncState(1);
    }
    Save(mFilenameDeferrals, mDeferrals);
}

void CDeferralManager::onGetDeferralsFailed(int, const Morvane::SRpcError&)
{
    mGetInFlight = false;
    mListener.OnDeferralSyncState(2);
}

void CDeferralManager::onSynchronizeDeferralsSuccess(int requestId, const CVector<AppDeferralDto>& deferrals)
{
    ApplyDeferralDtos(deferrals);
    for (int r = 0; r < mSentSynchronizations.GetSize(); ++r)
    {
        if (mSentSynchronizations[r].mFirst != requestId)
        {
            continue;
        }
        // Only what this request carried is confirmed; a record changed since waits for the next round.
        for (const CDeferral& sent : mSentSynchronizations[r].mSecond)
        {
            const CDeferral* pending = mPending.Find(sent.id);
            if (pending != nullptr && pending->startTime == sent.startTime)
            {
                mPending.Remove(sent.id);
            }
        }
        mSentSynchronizations.RemoveAt(r);
        break;
    }
    Save(mFilenamePendingSyncs, mPending);
    mSynchronizeInFlight = false;
    if (!mGetInFlight)
    {
        mListener.OnDeferralSyncState(1);
    }
}

void CDeferralManager::onSynchronizeDeferralsFailed(int requestId, const Morvane::SRpcError&)
{
    for (int r = 0; r < mSentSynchronizations.GetSize(); ++r)
    {
        if (mSentSynchronizations[r].mFirst == requestId)
        {
            mSentSynchronizations.RemoveAt(r);
            break;
        }
    }
    mSynchronizeInFlight = false;
    mListener.OnDeferralSyncState(2);
}

void CDeferralManager::ApplyDeferralDtos(const CVector<AppDeferralDto>& dtos)
{
    for (const AppDeferralDto& dto : dtos)
    {
        CDeferral* deferral = mDeferrals.Find(dto.GetId());
        if (deferral == nullptr || deferral->startTime == dto.GetTs())
        {
            continue;
        }
        deferral->startTime = dto.GetTs();
        const CDeferral changed = *deferral;
        CDeferralEvents::DeferralUpdated.Emit(changed.id);
        NotifyDeferralPassed(changed);
    }
}

void CDeferralManager::NotifyDeferralPassed(const CDeferral& deferral)
{
    if (!mTime.HasTime())
    {
        return;
    }
    const CDeferralDefinition* definition = mDefinitions.Find(deferral.id);
    // A start read from a file or an answer may lie anywhere: the end is held at the range's ends.
    const long long end =
        Saturated::Add<long long>(deferral.startTime, definition != nullptr ? definition->duration : 0);
    const long long now = mTime.GetTimeInSeconds();
    if (end <= now)
    {
        mListener.OnDeferralElapsed(deferral);
        return;
    }
    CDeferralTimeOutListener* listener = new CDeferralTimeOutListener(deferral.id);
    CTimeOut* countdown = new CTimeOut(static_cast<float>(Saturated::Sub(end, now)), listener);
    countdown->Start();
    mCountdowns.PushBack(CPair<CTimeOut*, CDeferralTimeOutListener*>{countdown, listener});
}

bool CDeferralManager::OnLockStateChanged(SLockStateChangedContent content)
{
    if (content.item == nullptr || content.item->GetType() != CDeferralLockItem::kType)
    {
        return true;
    }
    const CDeferral* found = mDeferrals.Find(content.item->GetId());
    if (found == nullptr)
    {
        return true;
    }
    const CDeferral deferral = *found;
    if (!mSynchronizeInFlight && !mGetInFlight)
    {
        mListener.OnDeferralSyncState(0);
    }
    mPending[deferral.id] = deferral;
    SaveBoth();
    CVector<CDeferral> one;
    one.PushBack(deferral);
    SendSynchronize(one);
    if (content.locked)
    {
        mListener.OnDeferralLocked(deferral);
        NotifyDeferralPassed(deferral);
    }
    return true;
}

bool CDeferralManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    if (content.kind == 1)
    {
        mPending.Clear();
        for (int i = 0; i < mDeferrals.GetSize(); ++i)
        {
            mPending[mDeferrals.GetKeyAt(i)] = mDeferrals.GetValueAt(i);
        }
        SaveBoth();
    }
    else if (content.kind == 0)
    {
        ResetDeferrals();
    }
    return true;
}

bool CDeferralManager::OnConnectionEstablished(SConnectionEstablishedContent&)
{
    ForceSyncWithServer();
    return true;
}

bool CDeferralManager::OnDeferralPassed(int id)
{
    const CDeferral* deferral = mDeferrals.Find(id);
    if (deferral != nullptr)
    {
        const CDeferral passed = *deferral;
        mListener.OnDeferralElapsed(passed);
    }
    return true;
}

CDeferralLock::CDeferralLock(int id, const IDeferralManager& deferrals, Morvane::ITimeManager& time)
    : CLockBase(id), mDeferralManager(deferrals), mTime(time)
{
}

bool CDeferralLock::IsLockedNow()
{
    mScratch.Clear();
    for (const ILockItem* input : GetInputs())
    {
        const CDeferral* deferral = mDeferralManager.GetDeferral(input->GetId());
        if (deferral != nullptr)
        {
            mScratch.PushBack(CPair<const CDeferral*, const CDeferralDefinition*>{
                deferral, mDeferralManager.GetDefinition(input->GetId())});
        }
    }
    const long long now = mTime.GetTimeInSeconds();
    for (const auto& pair : mScratch)
    {
        const long long duration = pair.mSecond != nullptr ? pair.mSecond->duration : 0;
        if (pair.mFirst->startTime == -1 || now < Saturated::Add(pair.mFirst->startTime, duration))
        {
            return true;
        }
    }
    return false;
}
} // namespace Tessun
