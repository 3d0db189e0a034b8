#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "entities/backend/BackendManagers.h"

#include <memory>

namespace Game::Messages::Backend
{
struct ConnectToSocialNetwork;
struct DisconnectFromSocialNetwork;
struct GetCurrentNetworkReachabilityStateRequest;
struct GetCurrentSocialConnectionStateRequest;
struct OGPublishLevelCompleted;
struct OGPublishLifeGiven;
struct TrackEndGameRound;
struct TrackEndRoomCounters;
struct TrackGUIInteraction;
struct TrackGUILeft;
struct TrackGUIShown;
struct TrackStartGameRound;
} // namespace Game::Messages::Backend
namespace Engine::Framework::Messages
{
struct NetworkReachabilityStateChanged;
}
namespace Orvask::Backend::Messages
{
struct ActivityStateChanged;
struct ClientVersionCheck;
struct ConnectionDone;
struct FriendsBeaten;
struct FriendsPassed;
} // namespace Orvask::Backend::Messages

// The game's one entity that listens to the backend, "BackendEntity": the game's backend requests
// (connect, disconnect, publish, track, the state queries) become calls on the three managers, and
// the backend's results become the social connection state, the connecting and new-version popups,
// the spinner shown while a backend request runs, and the one registration for push notifications.
class BackendComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    // Social connection states.
    static constexpr int kConnecting = 0;
    static constexpr int kConnected = 1;
    static constexpr int kDisconnected = 2;
    // The push sender id is a deployment's setting; none is set here, so push is registered
    // without one (the platform then yields no token).
    static constexpr const char* kGoogleCloudMessageSenderId = "";

    explicit BackendComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}
    // Takes the managers (owned from here on).
    void Init(std::unique_ptr<IBackendSynchronizationManager> sync, std::unique_ptr<IBackendOpenGraphManager> openGraph,
              std::unique_ptr<IBackendTrackingManager> tracking);

    int GetSocialConnectionState() const { return mSocialConnectionState; }
    bool IsSpinnerShown() const { return mSpinnerShown; }
    bool IsSynchronising() const { return mSynchronising; }

protected:
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    void SetState(int state);
    void OpenPopup(int state);
    void LaunchSpinner();
    void DestroySpinner();

    void OnConnect(unsigned long, const Game::Messages::Backend::ConnectToSocialNetwork&);
    void OnDisconnect(unsigned long, const Game::Messages::Backend::DisconnectFromSocialNetwork&);
    void OnPublishLevel(unsigned long, const Game::Messages::Backend::OGPublishLevelCompleted& message);
    void OnPublishLife(unsigned long, const Game::Messages::Backend::OGPublishLifeGiven& message);
    void OnTrackStart(unsigned long, const Game::Messages::Backend::TrackStartGameRound& message);
    void OnTrackEnd(unsigned long, const Game::Messages::Backend::TrackEndGameRound& message);
    void OnTrackEndRoom(unsigned long, const Game::Messages::Backend::TrackEndRoomCounters& message);
    void OnTrackShown(unsigned long, const Game::Messages::Backend::TrackGUIShown& message);
    void OnTrackInteraction(unsigned long, const Game::Messages::Backend::TrackGUIInteraction& message);
    void OnTrackLeft(unsigned long, const Game::Messages::Backend::TrackGUILeft& message);
    void OnStateRequest(unsigned long sender, const Game::Messages::Backend::GetCurrentSocialConnectionStateRequest&);
    void OnReachabilityRequest(unsigned long sender,
                               const Game::Messages::Backend::GetCurrentNetworkReachabilityStateRequest&);
    void OnReachability(unsigned long, const Engine::Framework::Messages::NetworkReachabilityStateChanged& message);
    void OnConnectionDone(unsigned long, const Orvask::Backend::Messages::ConnectionDone& message);
    void OnActivity(unsigned long, const Orvask::Backend::Messages::ActivityStateChanged& message);
    void OnFriendsBeaten(unsigned long, const Orvask::Backend::Messages::FriendsBeaten& message);
    void OnFriendsPassed(unsigned long, const Orvask::Backend::Messages::FriendsPassed& message);
    void OnVersionCheck(unsigned long, const Orvask::Backend::Messages::ClientVersionCheck& message);

    Engine::Framework::IEntity mSpinner;
    bool mSpinnerShown = false;
    bool mSynchronising = false;
    int mSocialConnectionState = kDisconnected;
    bool mPushNotificationsInitialized = false;
    int mLastSignInNetwork = 7; // none
    std::unique_ptr<IBackendSynchronizationManager> mSync;
    std::unique_ptr<IBackendOpenGraphManager> mOpenGraph;
    std::unique_ptr<IBackendTrackingManager> mTracking;
};

class IBackendEntity
{
public:
    static constexpr const char* kTypeName = "BackendEntity";
    // A new entity under parent; with a backend session (the facade and its call records) it carries
    // BackendComponentLogic over the three managers built from the facade's services.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
