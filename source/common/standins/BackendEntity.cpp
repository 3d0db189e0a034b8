/*
 * Passes the game's tracking messages on to the backend's tracking proxy. IBackendEntity::Create
 * builds an entity with one logic component, which subscribes to the application's message
 * manager. Each handler looks the proxy up anew and drops the message when there is none, so
 * nothing is stored between messages.
 */
#include "standins/IBackendEntity.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "messagesdefinitions/BackendMessages.h"

namespace
{
// The facade's tracking proxy when the facade exists, else whatever sits in the proxy's slot.
Orvask::Backend::ITrackingServiceProxy* Tracking()
{
    if (Orvask::Backend::Context* context = Orvask::Backend::Context::Get())
    {
        // Once a context exists it alone decides: if its proxy is null, null is returned and the
        // slot is not tried. Callers therefore test the result each time.
        return context->GetTrackingServiceProxy();
    }
    return Engine::Common::Singleton<Orvask::Backend::ITrackingServiceProxy*>::Get();
}
} // namespace

void BackendComponentLogic::DoRegisterMessageHandlers()
{
    using Self = BackendComponentLogic;
    namespace M = Game::Messages::Backend;
    // Without an application there is no manager to listen on, and the component then forwards
    // nothing.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    // The game broadcasts its tracking on the application's message manager.
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<Self, M::TrackGUIShown>(app, this, &Self::OnTrackGUIShown);
    GetHandlers().RegisterHandler<Self, M::TrackGUILeft>(app, this, &Self::OnTrackGUILeft);
    GetHandlers().RegisterHandler<Self, M::TrackGUIInteraction>(app, this, &Self::OnTrackGUIInteraction);
    GetHandlers().RegisterHandler<Self, M::TrackStartGameRound>(app, this, &Self::OnTrackStartGameRound);
    GetHandlers().RegisterHandler<Self, M::TrackEndGameRound>(app, this, &Self::OnTrackEndGameRound);
    GetHandlers().RegisterHandler<Self, M::TrackEndRoomCounters>(app, this, &Self::OnTrackEndRoomCounters);
}

// The proxy is fetched for each message instead of being kept from registration, so one that
// appears later is picked up by the next message. The other handlers work the same way.
void BackendComponentLogic::OnTrackGUIShown(unsigned long, const Game::Messages::Backend::TrackGUIShown& message)
{
    if (Orvask::Backend::ITrackingServiceProxy* tracking = Tracking())
    {
        tracking->TrackGUIShown(message.gui);
    }
}

void BackendComponentLogic::OnTrackGUILeft(unsigned long, const Game::Messages::Backend::TrackGUILeft& message)
{
    if (Orvask::Backend::ITrackingServiceProxy* tracking = Tracking())
    {
        tracking->TrackGUILeft(message.gui, message.reason);
    }
}

void BackendComponentLogic::OnTrackGUIInteraction(unsigned long,
                                                  const Game::Messages::Backend::TrackGUIInteraction& message)
{
    if (Orvask::Backend::ITrackingServiceProxy* tracking = Tracking())
    {
        tracking->TrackGUIInteraction(message.gui, message.interaction);
    }
}

void BackendComponentLogic::OnTrackStartGameRound(unsigned long,
                                                  const Game::Messages::Backend::TrackStartGameRound& message)
{
    if (Orvask::Backend::ITrackingServiceProxy* tracking = Tracking())
    {
        // The message supplies only the level; the second argument is fixed at 0.
        tracking->TrackStartLevel(message.level, 0);
    }
}

void BackendComponentLogic::OnTrackEndGameRound(unsigned long, const Game::Messages::Backend::TrackEndGameRound& message)
{
    if (Orvask::Backend::ITrackingServiceProxy* tracking = Tracking())
    {
        // The text is passed as a pointer into the message's own string, so it should be relied on
        // only while the message exists.
        tracking->TrackEndLevel(message.score, message.endReason, message.text.GetText());
    }
}

// Copies the message field by field into the backend's own structure, since the two types are
// separate and some names differ, such as level and levelId. A counter added to the message
// reaches the backend only if it is also copied here.
void BackendComponentLogic::OnTrackEndRoomCounters(unsigned long,
                                                   const Game::Messages::Backend::TrackEndRoomCounters& message)
{
    Orvask::Backend::ITrackingServiceProxy* tracking = Tracking();
    if (tracking == nullptr)
    {
        return;
    }
    Orvask::Backend::RoomCounters counters;
    counters.levelId = message.level;
    counters.roomId = message.roomId;
    counters.gameEndReason = message.endReason;
    // The backend structure holds the mode as a plain number, so the numeric values of the game's
    // modes are what gets reported.
    counters.gameMode = static_cast<int>(message.gameMode);
    counters.nextRoomId = message.nextRoomId;
    counters.roomScore = message.roomScore;
    counters.cumulativeScore = message.cumulativeScore;
    counters.movesUsed = message.movesUsed;
    counters.cumulativeMoves = message.cumulativeMoves;
    counters.movesGiven = message.movesGiven;
    counters.itemsCollected = message.itemsCollected;
    counters.cumulativeItemsCollected = message.cumulativeItemsCollected;
    counters.collectedTarget = message.collectedTarget;
    counters.timeSpentInSeconds = message.timeSpentInRoomSeconds;
    counters.totalTimeInSeconds = message.totalTimeSeconds;
    counters.powerUpsUsed = message.powerUpsUsed;
    counters.powerUpsGiven = message.powerUpsGiven;
    tracking->TrackEndRoom(counters);
}

// Builds the entity under the given parent and attaches the tracking logic. The caller must check
// the result with IsAlive, because a failed creation returns the dead handle as it is. The generic
// parameters are not used.
Engine::Framework::IEntity IBackendEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                  const Engine::Common::GenericParameters&)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<BackendComponentLogic>(scopeId);
    // If the component could not be created, the entity is still returned, but without it no
    // tracking messages are forwarded.
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    return entity;
}
