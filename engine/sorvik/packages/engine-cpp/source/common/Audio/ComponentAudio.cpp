/*
 * Turns named events into sound messages and sound messages into calls on the audio system.
 * HandleEvent does the first half: it emits PlaySound, StopSound or PlayMusic on the owner's
 * message manager. The OnMessage handlers, registered on that same manager, do the second half
 * while the component is enabled. Other senders can thus trigger audio by emitting the same
 * messages there. The component enters itself with the audio component manager on construction and
 * is taken out again in InternalDestroy.
 */
#include "Audio/ComponentAudio.h"

#include "Audio/AudioComponentManager.h"
#include "Audio/IAudioSystem.h"
#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/FrameworkStats.h"
#include "core/CRand.h"

#include <new>

namespace Engine::Framework
{
namespace
{
bool IsSeparator(char c)
{
    return c == ' ' || c == ',' || c == '\t' || c == '\n';
}

// "true" in any letter case.
bool IsTrueText(const char* text)
{
    // The text must not be null; HandleEvent tests for that before calling.
    static const char kTrue[] = "true";
    for (int i = 0; i < 4; ++i)
    {
        const char c = text[i];
        // Setting bit 0x20 lowers a capital letter: 'T' (0x54) becomes 't' (0x74). Stopping at the
        // terminator keeps the loop from reading beyond a shorter text.
        if (c == 0 || (c | 0x20) != kTrue[i])
        {
            return false;
        }
    }
    // The text has to end here, so "trueish" does not count as true.
    return text[4] == 0;
}
} // namespace

AudioComponentManager* AudioComponentManager::Get()
{
    return dynamic_cast<AudioComponentManager*>(
        Engine::Common::Singleton<IFrameAudioComponentManager*>::Get());
}

IComponentAudio::IComponentAudio(ComponentAudio* component) : IComponent(component) {}

IComponentAudio IComponentAudio::Create(unsigned long scopeId)
{
    return IComponentAudio(new (std::nothrow) ComponentAudio(scopeId, false));
}

ComponentAudio* IComponentAudio::GetAudio() const
{
    // The cast is unchecked; it relies on the handle having been made from a ComponentAudio, as
    // the constructor above requires.
    return static_cast<ComponentAudio*>(GetImplementation());
}

ComponentAudio::ComponentAudio(unsigned long scopeId, bool canPreUpdate)
    : Component(scopeId, AudioComponentManager::Get(), canPreUpdate)
{
    // With no audio component manager in the slot the component still exists, merely unregistered,
    // and InternalDestroy makes the same test.
    if (mManager != nullptr)
    {
        mManager->RegisterComponent(IComponent(this));
    }
}

// Splits at runs of separators, keeping order and duplicates. For " hit,,miss" the leading blank
// is skipped, "hit" is taken with length 3, both commas are skipped, and "miss" follows with
// length 4. Null or blank text gives an empty list.
Engine::Common::Vector<Engine::Common::StringId> ComponentAudio::ParseSoundIds(const char* text)
{
    Engine::Common::Vector<Engine::Common::StringId> ids;
    if (text == nullptr)
    {
        return ids;
    }
    const char* cursor = text;
    while (*cursor != 0)
    {
        while (*cursor != 0 && IsSeparator(*cursor))
        {
            ++cursor;
        }
        const char* start = cursor;
        while (*cursor != 0 && !IsSeparator(*cursor))
        {
            ++cursor;
        }
        // Separators at the end of the text leave start and cursor both at the terminator; without
        // this test they would add an empty id.
        if (cursor > start)
        {
            ids.push_back(Engine::Common::StringId(start, static_cast<unsigned int>(cursor - start)));
        }
    }
    return ids;
}

// The message carries this component's id as its sender.
template <typename M> void ComponentAudio::EmitOnOwner(const M& message)
{
    IMessageManager manager = mOwner.GetMessageManager();
    manager.EmitMessage(mId, message);
}

void ComponentAudio::HandleEvent(const CStringId& name, const char* soundIds, const char* musicId,
                                 const char* loop)
{
    if (name == CStringId("PlaySound") || name == CStringId("StopSound"))
    {
        const bool play = name == CStringId("PlaySound");
        for (const Engine::Common::StringId& id : ParseSoundIds(soundIds))
        {
            if (play)
            {
                EmitOnOwner(Messages::PlaySound{id});
            }
            else
            {
                EmitOnOwner(Messages::StopSound{id});
            }
        }
    }
    else if (name == CStringId("PlaySoundRandom"))
    {
        const Engine::Common::Vector<Engine::Common::StringId> ids = ParseSoundIds(soundIds);
        // An empty list would make the modulo below divide by zero.
        if (!ids.empty())
        {
            // The cast to unsigned comes before the modulo, so even a negative random number gives
            // a valid index. With three ids, a draw of 7 picks index 1, the second one. An id
            // listed twice is twice as likely to be picked.
            EmitOnOwner(Messages::PlaySound{ids[static_cast<std::size_t>(CRand::Rand()) % ids.size()]});
        }
    }
    else if (name == CStringId("PlayMusic") && musicId != nullptr)
    {
        // Music loops when the loop text is missing or spells "true" in any case; other text, such
        // as "1" or "yes", plays it once.
        EmitOnOwner(
            Messages::PlayMusic{Engine::Common::StringId(musicId), loop == nullptr || IsTrueText(loop)});
    }
}

void ComponentAudio::InternalRegisterMessageHandlers()
{
    IMessageManager manager = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<ComponentAudio, Messages::EventInvokedMessage>(manager, this,
                                                                             &ComponentAudio::OnMessage);
    mHandlers.RegisterHandler<ComponentAudio, Messages::PlaySound>(manager, this, &ComponentAudio::OnMessage);
    mHandlers.RegisterHandler<ComponentAudio, Messages::StopSound>(manager, this, &ComponentAudio::OnMessage);
    mHandlers.RegisterHandler<ComponentAudio, Messages::PlayMusic>(manager, this, &ComponentAudio::OnMessage);
    DoRegisterMessageHandlers();
}

void ComponentAudio::OnMessage(unsigned long, const Messages::EventInvokedMessage& message)
{
    HandleAnimationEvent(message.event);
}

void ComponentAudio::OnMessage(unsigned long, const Messages::PlaySound& message)
{
    // A message that arrives while the component is disabled is dropped, not kept for later.
    if (IsEnabled())
    {
        Engine::Audio::IAudioSystem::Get().PlaySound(message.soundId, 1);
    }
}

void ComponentAudio::OnMessage(unsigned long, const Messages::StopSound& message)
{
    // Stop requests are dropped too while disabled, so a sound already playing is not stopped
    // through this component then.
    if (IsEnabled())
    {
        Engine::Audio::IAudioSystem::Get().StopSound(message.soundId);
    }
}

void ComponentAudio::OnMessage(unsigned long, const Messages::PlayMusic& message)
{
    if (IsEnabled())
    {
        // A looping request goes out as a play count of 0, a single one as 1.
        Engine::Audio::IAudioSystem::Get().PlayMusic(message.musicId, true, true, message.loop ? 0 : 1);
    }
}

void ComponentAudio::InternalDestroy()
{
    // DoDestroy runs while the component is still registered with its manager.
    DoDestroy();
    if (mManager != nullptr)
    {
        mManager->UnregisterComponent(mId);
    }
}

void ComponentAudio::DumpStatistics(IFrameworkStats& stats) const
{
    stats.Push();
    stats << FormatDepth << "ComponentAudio"
          << "\n";
    stats.Pop();
}
} // namespace Engine::Framework
