#pragma once

// What board-rule tests need of the running game: an application whose message manager the rules
// emit on, with collectors for the messages a test reads back, and an audio system over a sound
// output that records which named sounds play.

#include "Audio/IAudioSystem.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "HeadlessStrategy.h"
#include "core/CSounds.h"
#include "core/IFileLocator.h"
#include "core/ISoundManager.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace BoardTest
{
// The application without a platform, with a delivery of its own queue only.
class TestApplication : public HeadlessStrategy::HeadlessApplication
{
public:
    // Delivers what was emitted, and what its handlers emitted in turn.
    void Deliver()
    {
        Engine::Framework::IMessageManager manager = GetMessageManager();
        for (int pass = 0; pass < kMaxMessageLoopPasses && manager.HasPendingMessages(); ++pass)
        {
            manager.Update();
        }
    }
};

// The messages of type M delivered on the application's manager, with their senders.
template <typename M> class MessageCollector
{
public:
    explicit MessageCollector(const Engine::Framework::Application& application)
        : mManager(application.GetMessageManager())
    {
        mManager.RegisterHandler<MessageCollector, M>(this, &MessageCollector::OnMessage);
    }
    ~MessageCollector() { mManager.UnregisterHandler<MessageCollector, M>(this, &MessageCollector::OnMessage); }
    MessageCollector(const MessageCollector&) = delete;
    MessageCollector& operator=(const MessageCollector&) = delete;

    void OnMessage(unsigned long sender, const M& message)
    {
        senders.push_back(sender);
        messages.push_back(message);
    }

    std::vector<M> messages;
    std::vector<unsigned long> senders;

private:
    Engine::Framework::IMessageManager mManager;
};

// A sound output that notes the file of every handle it starts. Nothing ever reports playing, so
// every request starts its sound again.
class RecordingSoundOutput : public ISoundManager
{
public:
    void Update() override {}
    int LoadSound(const char* file, ESoundType, double* length) override
    {
        *length = 1.0;
        files.emplace_back(file != nullptr ? file : "");
        return static_cast<int>(files.size()) - 1;
    }
    void ReleaseSound(int) override {}
    void PlaySound(const SPlaySoundParams& params) override
    {
        if (params.handle >= 0 && params.handle < static_cast<int>(files.size()))
        {
            played.push_back(files[static_cast<size_t>(params.handle)]);
        }
    }
    void StopSound(int) override {}
    int GetState(int) override { return 0; }
    void Resume() override {}
    void Suspend() override {}
    void EnableMusic(bool) override {}
    bool IsMusicEnabled() override { return true; }
    void SetVolume(int, float) override {}
    void SetPan(int, float) override {}
    bool Init() override { return true; }

    std::vector<std::string> files;
    std::vector<std::string> played; // the file of each start, in order
};

// A platform that only hands out the recording sound output.
class SoundOnlySystem : public ISystem
{
public:
    explicit SoundOnlySystem(RecordingSoundOutput& output) : mOutput(output) {}
    IInputTouch* CreateTouchInput(IInputTouchCallback*) override { return nullptr; }
    void ReleaseTouchInput(IInputTouch*) override {}
    IInputMouse* CreateMouseInput(IInputMouseCallback*) override { return nullptr; }
    void ReleaseMouseInput(IInputMouse*) override {}
    IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback*) override { return nullptr; }
    void ReleaseAccelerometerInput(IInputAccelerometer*) override {}
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback*) override { return nullptr; }
    void ReleaseKeyboardInput(IInputKeyboard*) override {}
    ITextInput* CreateTextInput(ITextInputCallback*) override { return nullptr; }
    void ReleaseTextInput(ITextInput*) override {}
    ISoundManager* CreateSoundManager(bool, bool, bool) override { return &mOutput; }
    void ReleaseSoundManager(ISoundManager*) override {}
    IFileSystem* GetFileSystem() override { return nullptr; }
    IDevice* GetDevice() override { return nullptr; }
    IDeviceLocale* GetDeviceLocale() override { return nullptr; }
    void SetScreenSize(const Math::CVector2i&) override {}
    IPlatformProxy* GetPlatformProxy() override { return nullptr; }
    const char* GetCommandLine() override { return nullptr; }

private:
    RecordingSoundOutput& mOutput;
};

// Finds every file under its own name.
class OwnNameLocator : public IFileLocator
{
public:
    bool Locate(const char* name, char* out, unsigned long outSize) override
    {
        const std::string text = name != nullptr ? name : "";
        if (text.empty() || outSize <= text.size())
        {
            return false;
        }
        text.copy(out, text.size());
        out[text.size()] = 0;
        return true;
    }
};

// The application's audio system with a sound list of the given names, each sound in the file of
// its own name; Played() lists the names of the sounds started, in order.
class RecordedSounds
{
public:
    explicit RecordedSounds(std::initializer_list<const char*> names)
    {
        std::string list = "<Sounds>";
        for (const char* name : names)
        {
            list += "<Sound name=\"";
            list += name;
            list += "\" filename=\"";
            list += name;
            list += "\"/>";
        }
        list += "</Sounds>";
        const std::string path = mFolder.Write("sounds.xml", list);
        EXPECT_TRUE(Slot::Inject(new Engine::Audio::ApplicationAudioSystem()));
        Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
        EXPECT_TRUE(audio.IsAlive());
        if (audio.IsAlive())
        {
            audio.GetImplementation()->GetWrapper().Initialise(&mSystem, &mLocator, nullptr, path.c_str(), 0);
        }
    }
    ~RecordedSounds() { Slot::DestroySingleton(); }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

    const std::vector<std::string>& Played() const { return mOutput.played; }
    void Clear() { mOutput.played.clear(); }

private:
    using Slot = Engine::Common::Singleton<Engine::Framework::IFrameAudioSystem*>;

    TestSupport::CTempFolder mFolder{"board_sounds"};
    RecordingSoundOutput mOutput;
    SoundOnlySystem mSystem{mOutput};
    OwnNameLocator mLocator;
};
} // namespace BoardTest
