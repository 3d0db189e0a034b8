/*
 * Holds two small pieces of state and tells others about them: whether the internet is reachable,
 * and whether the account system is on for the current user. Reachability is polled from Update
 * and announced by message and listener only when it changes. The account flag is loaded from a
 * file per user, refreshed by asking the account manager after a connection, and saved when the
 * answer arrives.
 */
#include "BrantisBackend/Manager/NetworkManager.h"
#include "BrantisBackend/Manager/SocialManager.h"

#include "Framework/Messages/SystemMessages.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CReachability.h"
#include "core/Log.h"
#include "morvane/StateFiles.h"

namespace BrantisBackend::Manager
{
bool CPlatformReachabilitySource::IsInternetReachable() const
{
    return Network::CReachability::IsInternetReachable();
}

// Null for the source or the clock selects the manager's own member. The last two initialisers
// read through mSource and mTime, so those must be declared before them in the class.
NetworkManager::NetworkManager(Engine::Framework::IMessageManager applicationMessages,
                               const IReachabilitySource* source, const Morvane::ITimeProvider* time)
    : mMessages(applicationMessages), mSource(source != nullptr ? *source : mPlatformSource),
      mTime(time != nullptr ? *time : mDeviceClock), mReachable(mSource.IsInternetReachable()),
      mLastCheck(mTime.GetSecsSince1970())
{
    // The starting state goes out as a message only; no listener can have been added yet.
    Emit();
}

void NetworkManager::Update()
{
    const long long now = mTime.GetSecsSince1970();
    if (now - mLastCheck < kPollIntervalSeconds)
    {
        return;
    }
    // Moved forward even if nothing changed, so the source is asked at most once per interval.
    mLastCheck = now;
    const bool reachable = mSource.IsInternetReachable();
    if (reachable == mReachable)
    {
        return;
    }
    // Must be stored before Emit, which builds its message from this member.
    mReachable = reachable;
    Emit();
    mListeners.Dispatch([reachable](INetworkManagerListener& l)
                        { l.OnNetworkReachabilityStateChanged(reachable); });
}

void NetworkManager::Emit()
{
    Engine::Framework::Messages::NetworkReachabilityStateChanged message;
    message.reachable = mReachable;
    mMessages.EmitMessage(0, message);
}

SocialManager::SocialManager(const IConfigProvider& configuration,
                             const Morvane::ICoreUserIdProvider& coreUserId,
                             const Morvane::IPersistenceManager& persistence,
                             Morvane::IOstrelAccountManager& accounts)
    : mConfiguration(configuration), mCoreUserId(coreUserId), mPersistence(persistence), mAccounts(accounts)
{
    Load();
}

// The configuration can switch the feature off whatever the saved flag says.
bool SocialManager::IsOstrelEnabled() const
{
    return mConfiguration.IsOstrelActivateDefault() && mOstrelEnabled;
}

// The account flag matters only while the last state is ConnectedOstrel; in any other state this
// is true.
bool SocialManager::IsGetFriendsEnabled() const
{
    return mLastConnectionState != ConnectedOstrel || IsOstrelEnabled();
}

void SocialManager::OnConnectionStateChange(EVelkConnectionState state)
{
    if (state == ConnectedOstrel || state == ConnectedSocialNetwork)
    {
        // The account may have changed: what this one's file says holds until the backend answers.
        Load();
        // The answer comes back through OnIsOstrelBasicsEnabledSuccess, which replaces the loaded
        // value and saves it.
        mAccounts.IsOstrelBasicsEnabled();
    }
    mLastConnectionState = state;
}

void SocialManager::OnIsOstrelBasicsEnabledSuccess(bool enabled)
{
    mOstrelEnabled = enabled;
    Save();
}

void SocialManager::Load()
{
    // Cleared first, so that each early return below means off and no value of a previous user
    // remains.
    mOstrelEnabled = false;
    CString text;
    const Morvane::CCoreUserId id = mCoreUserId.GetCoreUserId();
    if (!mPersistence.LoadText(kOstrelFileName, text, id) || text.GetSize() == 0)
    {
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text.mText, text.GetSize(), parser);
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        ZV_LOG_WARNING("backend", "%s is damaged; it is set aside and the account system counts as off",
                       kOstrelFileName);
        (void)mPersistence.SaveText("OBS-social-ostrel-state.dat.damaged", text.mText,
                                    static_cast<unsigned int>(text.GetSize()), id);
        return;
    }
    const Json::CJsonNode* enabled = root->GetObjectValue("ostrelEnabled");
    // Only a real boolean true switches it on; a number 1 or the text "true" counts as off.
    mOstrelEnabled = enabled != nullptr && enabled->IsType(Json::CJsonNode::TYPE_BOOL) && enabled->GetBool();
}

// The user id is asked for at the moment of writing, so the flag goes to the file of whoever is
// current then.
void SocialManager::Save() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", kOstrelFileVersion);
    root.AddObjectValue("ostrelEnabled", mOstrelEnabled);
    const CString text = Json::CJsonEncoder::Encode(root);
    if (!mPersistence.SaveText(kOstrelFileName, text.mText, 0, mCoreUserId.GetCoreUserId()))
    {
        ZV_LOG_WARNING("backend", "%s could not be saved", kOstrelFileName);
    }
}
} // namespace BrantisBackend::Manager
