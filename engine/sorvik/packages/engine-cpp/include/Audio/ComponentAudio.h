#pragma once

#include "Common/String.h"
#include "Common/Vector.h"
#include "Framework/Component.h"
#include "Framework/Messages/AudioMessages.h"
#include "Framework/Messages/ComponentRenderMessages.h"

namespace Engine::Framework
{
class ComponentAudio;

// The handle on an audio component.
class IComponentAudio : public IComponent
{
public:
    IComponentAudio() = default;
    explicit IComponentAudio(ComponentAudio* component);

    // A new audio component of the scope.
    static IComponentAudio Create(unsigned long scopeId);

    ComponentAudio* GetAudio() const;
};

// An entity's audio component: plays the sound requests sent to its entity (PlaySound, StopSound,
// PlayMusic) on the audio system, and turns the sound events of the entity's animations into such
// requests. A disabled component ignores both.
class ComponentAudio : public Component
{
public:
    ComponentAudio(unsigned long scopeId, bool canPreUpdate);

    // The names of a "SoundId" text: its runs of characters other than space, comma, tab and line
    // feed, in order.
    static Engine::Common::Vector<Engine::Common::StringId> ParseSoundIds(const char* text);

    // An animation event: "PlaySound", "StopSound", "PlaySoundRandom" (its "SoundId" names) and
    // "PlayMusic" (its "MusicId", looping unless "Loop" is other than "true") become requests on
    // the owner entity. Event is any type with GetName() and GetParameter(CStringId) -> const char*.
    template <typename Event> void HandleAnimationEvent(const Event& event)
    {
        if (IsEnabled())
        {
            HandleEvent(event.GetName(), event.GetParameter(CStringId("SoundId")),
                        event.GetParameter(CStringId("MusicId")), event.GetParameter(CStringId("Loop")));
        }
    }

    void DumpStatistics(IFrameworkStats& stats) const override;

protected:
    void InternalInitialise() override { DoInitialise(); }
    void InternalDestroy() override;
    void InternalPreUpdate(float) override {}
    void InternalUpdate(float delta) override { DoUpdate(delta); }
    void InternalEnable() override { DoEnable(); }
    void InternalDisable() override { DoDisable(); }
    void InternalRegisterMessageHandlers() override;

    virtual void DoInitialise() {}
    virtual void DoUpdate(float delta) { (void)delta; }
    virtual void DoEnable() {}
    virtual void DoDisable() {}
    virtual void DoRegisterMessageHandlers() {}
    virtual void DoDestroy() {}

private:
    void HandleEvent(const CStringId& name, const char* soundIds, const char* musicId, const char* loop);
    void OnMessage(unsigned long senderId, const Messages::EventInvokedMessage& message);
    void OnMessage(unsigned long senderId, const Messages::PlaySound& message);
    void OnMessage(unsigned long senderId, const Messages::StopSound& message);
    void OnMessage(unsigned long senderId, const Messages::PlayMusic& message);
    template <typename M> void EmitOnOwner(const M& message);
};
} // namespace Engine::Framework
