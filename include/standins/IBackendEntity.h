#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"

namespace Game::Messages::Backend
{
struct TrackEndGameRound;
struct TrackEndRoomCounters;
struct TrackGUIInteraction;
struct TrackGUILeft;
struct TrackGUIShown;
struct TrackStartGameRound;
} // namespace Game::Messages::Backend

// The backend's entity, "BackendEntity": its component turns the game's tracking messages into the
// tracking proxy's events (the proxy in the slot of ITrackingServiceProxy*; nothing is sent while
// the slot is empty).
class BackendComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    explicit BackendComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

protected:
    void DoRegisterMessageHandlers() override;

private:
    void OnTrackGUIShown(unsigned long, const Game::Messages::Backend::TrackGUIShown& message);
    void OnTrackGUILeft(unsigned long, const Game::Messages::Backend::TrackGUILeft& message);
    void OnTrackGUIInteraction(unsigned long, const Game::Messages::Backend::TrackGUIInteraction& message);
    void OnTrackStartGameRound(unsigned long, const Game::Messages::Backend::TrackStartGameRound& message);
    void OnTrackEndGameRound(unsigned long, const Game::Messages::Backend::TrackEndGameRound& message);
    void OnTrackEndRoomCounters(unsigned long, const Game::Messages::Backend::TrackEndRoomCounters& message);
};

class IBackendEntity
{
public:
    static constexpr const char* kTypeName = "BackendEntity";
    // A new entity under parent with the backend component; the parameters carry the platform
    // (GenericParameter<EPlatform>), which the offline component does not need.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
