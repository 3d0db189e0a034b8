/*
 * Wraps a connection manager so that lost or second-choice sign-ins are retried, while the
 * player's chosen network is remembered on disk. Update and HandleGotFocus forward to the inner
 * manager first, then ask a strategy object whether enough time has passed to connect again. The
 * strategy asks its questions back through the wrapper, which passes itself in as both manager and
 * helper. Connection results come back through OnConnectDone, which may start a fallback to
 * SignInNetwork_Ostrel or drop the preference. The remembered network links these paths: Connect
 * without an argument uses it, and explicit choices, disconnects and cancellations rewrite it.
 */
#include "morvane/CRetryingVelkConnectionManager.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/Log.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"

#include <cstring>

namespace Morvane
{
CDefaultConnectionRetryStrategy::CDefaultConnectionRetryStrategy(IVelkConnectionManager& manager,
                                                                 IConnectionRetryHelper& helper,
                                                                 ITimeProvider& time)
    : mManager(manager), mHelper(helper), mTime(time)
{
    // Starting all three timers at the current time makes each timed check wait a full interval
    // after construction.
    const long long now = mTime.GetSecsSince1970();
    mLastNoSessionRetry = now;
    mLastFocusReconnect = now;
    mLastPreferredReconnect = now;
}

// A true answer also restarts the interval, so call this only when a connect will follow.
bool CDefaultConnectionRetryStrategy::ShouldRetryConnectIfNoSession()
{
    if (!mEnabled || mManager.IsConnected() || mManager.IsConnecting())
        return false;
    const long long now = mTime.GetSecsSince1970();
    // The comparison is strict: with a last retry at 1000 and an interval of 30, 1030 is still
    // refused and 1031 passes.
    if (now <= mLastNoSessionRetry + kNoSessionIntervalSecs)
        return false;
    mLastNoSessionRetry = now;
    return true;
}

bool CDefaultConnectionRetryStrategy::ShouldReconnectToPreferedNetwork()
{
    if (!mEnabled || !mHelper.IsFallbackConnected() || mManager.IsConnecting())
        return false;
    const long long now = mTime.GetSecsSince1970();
    if (now <= mLastPreferredReconnect + kPreferredNetworkIntervalSecs)
        return false;
    mLastPreferredReconnect = now;
    return true;
}

// A focus gain while signed out always reconnects, whether retries are enabled or not.
bool CDefaultConnectionRetryStrategy::ShouldReconnectOnAppGotFocus()
{
    const long long now = mTime.GetSecsSince1970();
    if (mManager.IsConnected())
    {
        // The interval limits only focus gains that happen while a session exists.
        if (mManager.IsConnecting() || now <= mLastFocusReconnect + kFocusIntervalSecs)
            return false;
    }
    mLastFocusReconnect = now;
    return true;
}

const char* const CRetryingVelkConnectionManager::mPreferedNetworkDataFilename = "prefered-network-data.dat";

CRetryingVelkConnectionManager::CRetryingVelkConnectionManager(IVelkConnectionManager& inner,
                                                               ITimeProvider& time,
                                                               IPersistenceManager& persistence)
    : mInner(inner), mPersistence(persistence),
      mStrategy(new CDefaultConnectionRetryStrategy(*this, *this, time))
{
    // The preference is loaded before the listener is registered, so OnConnectDone compares
    // results with the stored network.
    LoadFile();
    mInner.AddConnectionListener(this);
}

CRetryingVelkConnectionManager::~CRetryingVelkConnectionManager()
{
    // Unregistering comes first so the inner manager no longer holds a listener that is being
    // destroyed. The strategy is owned here; the inner manager is not.
    mInner.RemoveConnectionListener(this);
    delete mStrategy;
}

void CRetryingVelkConnectionManager::SetSocialNetworkConnectTracker(ISocialNetworkConnectTracker* tracker)
{
    mInner.SetSocialNetworkConnectTracker(tracker);
    mTracker = tracker;
}

void CRetryingVelkConnectionManager::RemoveSocialNetworkConnectTracker()
{
    mInner.RemoveSocialNetworkConnectTracker();
    mTracker = nullptr;
}

void CRetryingVelkConnectionManager::Update()
{
    mInner.Update();
    if (mStrategy->ShouldRetryConnectIfNoSession())
    {
        // This branch needs no session and the next needs a fallback session, so one update starts
        // at most one reconnect.
        Connect();
        Track(ISocialNetworkConnectTracker::EConnectReason_NoSession);
    }
    else if (mStrategy->ShouldReconnectToPreferedNetwork())
    {
        Connect();
        Track(ISocialNetworkConnectTracker::EConnectReason_PreferredNetwork);
    }
}

void CRetryingVelkConnectionManager::Connect(SignInNetwork network)
{
    // The choice is set before connecting because OnConnectDone matches results against it, and it
    // is kept even if the attempt fails.
    mPreferedNetwork = network;
    SaveFile();
    mInner.Connect(mPreferedNetwork);
}

void CRetryingVelkConnectionManager::Connect()
{
    mInner.Connect(mPreferedNetwork);
}

void CRetryingVelkConnectionManager::DisconnectFromSocialNetwork()
{
    mInner.DisconnectFromSocialNetwork();
    // Resetting the preference keeps later automatic reconnects from returning to the network just
    // left.
    mPreferedNetwork = SignInNetwork_Ostrel;
    SaveFile();
}

void CRetryingVelkConnectionManager::HandleGotFocus()
{
    mInner.HandleGotFocus();
    if (mStrategy->ShouldReconnectOnAppGotFocus())
    {
        Connect();
        Track(ISocialNetworkConnectTracker::EConnectReason_Focus);
    }
}

void CRetryingVelkConnectionManager::EnableRetries(bool enable)
{
    const bool wasEnabled = mStrategy->IsEnabled();
    mStrategy->SetEnabled(enable);
    // Only a switch from off to on connects at once; enabling again does nothing more. This path
    // bypasses the strategy's timers.
    if (!wasEnabled && enable && !IsConnected() && !IsConnecting())
    {
        Connect();
        Track(ISocialNetworkConnectTracker::EConnectReason_NoSession);
    }
}

// True when a session exists on a network other than the preferred one. A preference for
// SignInNetwork_Ostrel never counts, as that is the fallback itself.
bool CRetryingVelkConnectionManager::IsFallbackConnected() const
{
    return IsConnected() && mPreferedNetwork != SignInNetwork_Ostrel &&
           GetSignInNetwork() != mPreferedNetwork;
}

void CRetryingVelkConnectionManager::OnConnectDone(SVelkConnectionResult& result)
{
    if (result.mResult == 3)
    {
        // The preferred network stays, so the next preferred-network reconnection tries it again.
        if (result.mSignInNetwork == mPreferedNetwork && mPreferedNetwork != SignInNetwork_Ostrel &&
            !IsConnected())
        {
            // Goes straight to the inner manager, since Connect(network) would overwrite and save
            // the preference. A result 3 from the fallback itself fails the network match above,
            // so it cannot loop.
            mInner.Connect(SignInNetwork_Ostrel);
            Track(ISocialNetworkConnectTracker::EConnectReason_Fallback);
        }
    }
    else if (result.mResult == 1)
    {
        // A cancelled login gives the preferred network up.
        if (mPreferedNetwork != SignInNetwork_Ostrel)
        {
            mPreferedNetwork = SignInNetwork_Ostrel;
            SaveFile();
        }
    }
}

void CRetryingVelkConnectionManager::Track(int reason)
{
    if (mTracker != nullptr)
        mTracker->OnConnectTriggeredFromGame(
            ISocialNetworkConnectTracker::EGui_Automatic, ISocialNetworkConnectTracker::EGuiElement_Reconnect,
            static_cast<ISocialNetworkConnectTracker::EConnectReason>(reason));
}

void CRetryingVelkConnectionManager::LoadFile()
{
    if (!mPersistence.Exists(mPreferedNetworkDataFilename, 0))
    {
        // With no file yet, the inner manager's current network seeds the preference, which is
        // then written out.
        if (mInner.GetSignInNetwork() != SignInNetwork_Ostrel)
            mPreferedNetwork = mInner.GetSignInNetwork();
        SaveFile();
        return;
    }
    CString text;
    if (!mPersistence.LoadText(mPreferedNetworkDataFilename, text, 0) || text.mText == nullptr)
    {
        ZV_LOG_WARNING("backend", "%s could not be read", mPreferedNetworkDataFilename);
        // The preference keeps its initial value and the file is not rewritten.
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        StateFiles::ParseJson(text.mText, static_cast<int>(std::strlen(text.mText)), parser);
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_OBJECT)
        return;
    const Json::CJsonNode* value = root->GetObjectValue("signInNetwork");
    // Zero is used when the key is absent or not an integer.
    long long network = 0;
    if (value != nullptr && value->GetType() == Json::CJsonNode::TYPE_INTEGER)
        network = value->GetInteger();
    mPreferedNetwork = static_cast<SignInNetwork>(static_cast<int>(network));
}

// Stores the enum's number, so a value of 2 is saved under signInNetwork as 2; renumbering the
// enum would change what existing files mean. A failed save is only logged, and the preference in
// memory still applies.
void CRetryingVelkConnectionManager::SaveFile()
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("signInNetwork", static_cast<int>(mPreferedNetwork));
    const CString text = Json::CJsonEncoder::Encode(root);
    if (!mPersistence.SaveText(mPreferedNetworkDataFilename, text.mText, 0, 0))
        ZV_LOG_WARNING("backend", "%s could not be saved", mPreferedNetworkDataFilename);
}
} // namespace Morvane
