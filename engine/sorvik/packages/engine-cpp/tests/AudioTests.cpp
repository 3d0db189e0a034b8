/*
 * Checks audio settings, the audio component and a whole application while sound is really mixed
 * into a null output. The settings tests put a text into a cache folder, start an audio system on
 * it and compare the two switches. The component tests hand events or messages to an entity's
 * component, run frames so that the requests travel through the message managers, then ask the
 * sound engine what plays. Persistence, component manager and audio system are process-wide
 * singletons, so fixtures inject them before use and destroy them afterwards. The last test starts
 * one host twice to carry a switch through the saved file.
 */
#include "Audio/AudioComponentManager.h"
#include "Audio/ComponentAudio.h"
#include "Audio/IAudioSystem.h"
#include "EngineFixture.h"
#include "FrameTestHost.h"
#include "core/CSounds.h"
#include "core/IFileLocator.h"
#include "testsupport/WaveBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// openal-soft's null output: real mixing without a sound card.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);

using Engine::Audio::ApplicationAudioSystem;
using Engine::Audio::IAudioSystem;
using Engine::Audio::ZelvaneWrapper::ZVAudioSystem;
using Engine::Common::Singleton;
using Engine::Common::StringId;
using Engine::Framework::ComponentAudio;
using Engine::Framework::IComponentAudio;
using Engine::Framework::IEntity;
using Engine::Framework::IPersistanceManager;

// A file that cannot be opened gives a marker text instead of an empty string, so a failed
// comparison tells a missing file from an empty one.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return "<missing>";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Finds every file that exists under its own name.
class CExistingFileLocator : public IFileLocator
{
public:
    // The name is copied out even when the file does not exist; only the return value tells the
    // two apart. The sound lists of these tests hold full paths, so no folder has to be searched.
    bool Locate(const char* name, char* out, unsigned long size) override
    {
        std::snprintf(out, size, "%s", name);
        return std::filesystem::exists(name);
    }
};

// A persistence manager over a temporary home and cache folder.
class AudioSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is initialised before it is injected, so nothing can reach it through the
        // singleton without its file system. It is given the address of a fixture member, which
        // outlives the singleton because TearDown runs before the members are destroyed.
        auto* persistence = new IPersistanceManager();
        persistence->Initialize(&fileSystem);
        Singleton<IPersistanceManager*>::Inject(persistence);
    }
    // SaveWritesBothSwitches has already destroyed the singleton when this runs, so the call must
    // also be harmless with nothing injected.
    void TearDown() override { Singleton<IPersistanceManager*>::DestroySingleton(); }

    void WriteSettings(const std::string& text) const
    {
        // Opening for output truncates the file, so each case replaces the text of the case
        // before. Folder and file name are joined as they stand, with no separator added between
        // them.
        std::ofstream out(fileSystem.cache + ZVAudioSystem::kSettingsFile, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.good());
    }

    FrameTest::FakeFileSystem fileSystem;
};
} // namespace

TEST_F(AudioSettingsTest, CachedSwitchesAreReadOnlyFromIntegers)
{
    struct SCase
    {
        const char* text;
        bool sound;
        bool music;
    };
    // A key that is absent leaves its switch on. A key that is present turns it on only with a
    // nonzero integer: 2 and -1 give on, 0 gives off, and so do true and 1.0, which are not
    // integers. A text that is empty, not JSON or not an object leaves both switches on.
    const SCase cases[] = {
        {R"({"playSound":0, "playMusic":1})", false, true},
        {R"({"playSound":true, "playMusic":1.0})", false, false},
        {R"({"playSound":2})", true, true},
        {R"({"playMusic":-1})", true, false},
        {"", true, true},
        {"not json", true, true},
        {"[1, 2]", true, true},
        // A text that does not parse applies none of what was read before the damage.
        {R"({"playSound":0, "playMusic":0)", true, true},
        {R"({"playSound":0, "playMusic":)", true, true},
        {R"({"playSound":0, "playMusic":0}})", true, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.text);
        WriteSettings(test.text);
        // A new system for each case starts from the defaults, so a switch turned off by one text
        // cannot leak into the next.
        ZVAudioSystem audio;
        // No system, locator or sound lists are needed here: the sounds object still exists
        // afterwards and carries the switches read from the file.
        audio.Initialise(nullptr, nullptr, nullptr, nullptr, 256);
        ASSERT_NE(nullptr, audio.GetSounds());
        EXPECT_EQ(test.sound, audio.GetSounds()->IsSoundEnabled());
        EXPECT_EQ(test.music, audio.GetSounds()->IsMusicEnabled());
    }
}

TEST_F(AudioSettingsTest, SaveWritesBothSwitches)
{
    ZVAudioSystem audio;
    audio.Initialise(nullptr, nullptr, nullptr, nullptr, 256);
    // Only the sound switch is touched. The music switch keeps its default and is still written,
    // as the 1 in the expected text shows.
    audio.GetSounds()->EnableSound(false);
    ASSERT_TRUE(audio.SaveSettings());
    EXPECT_EQ(R"({ "playSound":0, "playMusic":1 })",
              ReadFile(fileSystem.cache + ZVAudioSystem::kSettingsFile));
    // The audio system stays alive while its persistence manager goes, which shows that saving
    // looks the manager up at the time of the call and reports failure when there is none.
    Singleton<IPersistanceManager*>::DestroySingleton();
    EXPECT_FALSE(audio.SaveSettings()) << "no persistence manager, nothing written";
}

namespace
{
// Entities, the audio component manager and an audio system on the real OpenAL output, with two
// long effects "a" and "b" and a music "tune".
class ComponentAudioTest : public EngineTest::EngineFixture
{
protected:
    // The singletons come first, then the files, then Initialise, which is handed the finished
    // sound lists; the entity and its component are made last, on top of a working audio system.
    void SetUp() override
    {
        ASSERT_TRUE(kNullDriver);
        EngineFixture::SetUp();
        Singleton<Engine::Framework::IFrameAudioComponentManager*>::Inject(
            new Engine::Framework::AudioComponentManager());
        Singleton<Engine::Framework::IFrameAudioSystem*>::Inject(new ApplicationAudioSystem());
        // All three names share the same wave content. It has to last longer than the few frames
        // between a request and the IsPlayingSound check, or a sound that did start would already
        // count as stopped.
        const std::vector<unsigned char> wave = TestSupport::WaveBytes(1, 22050, 16).Build(22050 * 3);
        folder.Write("a.wav", wave);
        folder.Write("b.wav", wave);
        folder.Write("tune.wav", wave);
        // The file names in the list are full paths, built by putting the name directly after
        // folder.Path(), and the locator above accepts them unchanged.
        const std::string sounds =
            folder.Write("sounds.xml", "<Sounds><Sound name=\"a\" filename=\"" + folder.Path() +
                                           "a.wav\"/><Sound name=\"b\" "
                                           "filename=\"" +
                                           folder.Path() + "b.wav\"/></Sounds>");
        const std::string music = folder.Write("music.xml", "<Sounds><Sound name=\"tune\" filename=\"" +
                                                                folder.Path() + "tune.wav\"/></Sounds>");
        system.realSound = true;
        // The music list goes before the effects list. Both are plain character pointers, so
        // swapping them would still compile, and "tune" would then be listed as an effect.
        IAudioSystem::Get().GetImplementation()->GetWrapper().Initialise(&system, &locator, music.c_str(),
                                                                         sounds.c_str(), 256);
        entity = IEntity::Create(0, IEntity());
        component = IComponentAudio::Create(0);
        entity.AddComponent(component);
        Frame();
        audioManager()->DoPreUpdate(CTimer());
    }

    void TearDown() override
    {
        // The entity goes while the component manager and audio system still exist, then the
        // singletons go in the reverse order of their injection, and the engine below them last.
        entity.Destroy();
        Singleton<Engine::Framework::IFrameAudioSystem*>::DestroySingleton();
        Singleton<Engine::Framework::IFrameAudioComponentManager*>::DestroySingleton();
        EngineFixture::TearDown();
    }

    static Engine::Framework::AudioComponentManager* audioManager()
    {
        return Engine::Framework::AudioComponentManager::Get();
    }
    static CSounds& Sounds() { return *IAudioSystem::Get().GetSounds(); }
    // Tells whether a sound was started at any time, even if it has ended since, where
    // IsPlayingSound tells only about now. An unknown name also gives false, so a check for false
    // needs a name that is really in the list.
    static bool Started(const char* name)
    {
        const CSoundHandle* record = Sounds().GetSound(CStringId(name));
        return record != nullptr && record->mLastStartMs != 0;
    }

    // An animation event with its parameters.
    struct SEvent
    {
        CStringId name;
        std::vector<std::pair<CStringId, std::string>> parameters;
        const CStringId& GetName() const { return name; }
        // The first entry with the id wins, and null stands for an absent parameter. The returned
        // pointer refers to the event's own string, so it holds only while the event lives and its
        // parameters are unchanged.
        const char* GetParameter(const CStringId& id) const
        {
            for (const auto& [key, value] : parameters)
            {
                if (key == id)
                {
                    return value.c_str();
                }
            }
            return nullptr;
        }
    };

    void Send(const SEvent& event)
    {
        // The event is handed to the component directly, without an EventInvokedMessage on the
        // entity. That saves the frame which the message route needs before the PlaySound request
        // exists.
        component.GetAudio()->HandleAnimationEvent(event);
        Frame(); // the requests reach the component's own handlers
    }

    TestSupport::CTempFolder folder{"audio"};
    FrameTest::FakeSystem system;
    CExistingFileLocator locator;
    IEntity entity;
    IComponentAudio component;
};
} // namespace

TEST(ComponentAudio, SoundIdTextsSplitAtSeparators)
{
    using Ids = Engine::Common::Vector<StringId>;
    // Commas, spaces, tabs and line breaks all separate, and a run of them counts as one. In the
    // second text ",," and the blanks at both ends produce no empty ids, so exactly a, b and c
    // remain in order. Null is treated like a text without names.
    EXPECT_EQ((Ids{StringId("a"), StringId("b")}), ComponentAudio::ParseSoundIds("a, b"));
    EXPECT_EQ((Ids{StringId("a"), StringId("b"), StringId("c")}),
              ComponentAudio::ParseSoundIds(" ,\ta,,\nb c, "));
    EXPECT_TRUE(ComponentAudio::ParseSoundIds(", \t\n").empty());
    EXPECT_TRUE(ComponentAudio::ParseSoundIds(nullptr).empty());
}

TEST_F(ComponentAudioTest, SoundEventsPlayAndStopEveryNamedSound)
{
    Send({CStringId("PlaySound"), {{CStringId("SoundId"), "a, b"}}});
    EXPECT_TRUE(Sounds().IsPlayingSound(CStringId("a")));
    EXPECT_TRUE(Sounds().IsPlayingSound(CStringId("b")));
    // Stopping names only "b", so "a" has to keep playing; a stop that ignored its parameter would
    // silence both.
    Send({CStringId("StopSound"), {{CStringId("SoundId"), "b"}}});
    EXPECT_TRUE(Sounds().IsPlayingSound(CStringId("a")));
    EXPECT_FALSE(Sounds().IsPlayingSound(CStringId("b")));
    Send({CStringId("PlaySound"), {}}); // no "SoundId": nothing
    Send({CStringId("Unknown"), {{CStringId("SoundId"), "b"}}});
    EXPECT_FALSE(Sounds().IsPlayingSound(CStringId("b")));
}

// The animation events of the entity's render objects reach the audio component as messages on the
// entity's own manager.
TEST_F(ComponentAudioTest, AnimationEventMessagesOnTheEntityPlaySounds)
{
    // This is the engine's own event type, unlike the stand-alone SEvent of the other tests,
    // because the message carries an event of this type.
    CSceneObjectAnimationData::CEventData event(CStringId("PlaySound"));
    event.AddParameter(CStringId("SoundId"), "a");
    entity.GetMessageManager().EmitMessage(0, Engine::Framework::Messages::EventInvokedMessage{event, {}});
    Frame(); // the event becomes a PlaySound request
    Frame(); // which the component plays
    EXPECT_TRUE(Sounds().IsPlayingSound(CStringId("a")));
    EXPECT_FALSE(Sounds().IsPlayingSound(CStringId("b")));

    component.Disable();
    CSceneObjectAnimationData::CEventData other(CStringId("PlaySound"));
    other.AddParameter(CStringId("SoundId"), "b");
    entity.GetMessageManager().EmitMessage(0, Engine::Framework::Messages::EventInvokedMessage{other, {}});
    // As many frames run as in the enabled case above, so silence cannot merely mean that the
    // request is still on its way.
    Frame();
    Frame();
    EXPECT_FALSE(Sounds().IsPlayingSound(CStringId("b"))); // a disabled component ignores events
}

TEST_F(ComponentAudioTest, RandomSoundOfOneNameAlwaysPlaysIt)
{
    // With a single name in the list the random choice has one possible result, which makes the
    // outcome certain. The blanks around "b" are separators and must not add an empty candidate.
    Send({CStringId("PlaySoundRandom"), {{CStringId("SoundId"), " b "}}});
    EXPECT_TRUE(Started("b"));
    EXPECT_FALSE(Started("a"));
}

TEST_F(ComponentAudioTest, MusicEventLoopsUnlessLoopIsOtherThanTrue)
{
    // Looping is the default when the parameter is absent. A given text loops only if it reads
    // "true", in any case: "TRUE" loops, while "false" and "yes" both play the music once.
    struct SCase
    {
        const char* loop; // null: absent
        bool looping;
    };
    for (const SCase& test :
         {SCase{nullptr, true}, SCase{"TRUE", true}, SCase{"false", false}, SCase{"yes", false}})
    {
        SCOPED_TRACE(test.loop != nullptr ? test.loop : "(absent)");
        SEvent event{CStringId("PlayMusic"), {{CStringId("MusicId"), "tune"}}};
        if (test.loop != nullptr)
        {
            event.parameters.push_back({CStringId("Loop"), test.loop});
        }
        // The same tune is used in each case, so it is stopped first; otherwise the music of the
        // previous case could satisfy the checks of this one.
        IAudioSystem::Get().StopMusic();
        Send(event);
        EXPECT_EQ(CStringId("tune"), IAudioSystem::Get().GetImplementation()->GetCurrentMusic());
        ASSERT_NE(nullptr, Sounds().GetMusic(CStringId("tune")));
        EXPECT_EQ(test.looping, Sounds().GetMusic(CStringId("tune"))->mLooping);
        EXPECT_TRUE(IAudioSystem::Get().IsMusicPlaying());
    }
    IAudioSystem::Get().StopMusic();
    EXPECT_EQ(StringId::Empty, IAudioSystem::Get().GetImplementation()->GetCurrentMusic());
    // The music was stopped just above, so an event without an id that still started something
    // would show here.
    Send({CStringId("PlayMusic"), {}}); // no "MusicId": nothing
    EXPECT_FALSE(IAudioSystem::Get().IsMusicPlaying());
}

TEST_F(ComponentAudioTest, DisabledComponentIgnoresEventsAndMessages)
{
    component.Disable();
    // Both ways in are tried while disabled: the direct call of the event handler, then a
    // PlaySound message on the entity.
    Send({CStringId("PlaySound"), {{CStringId("SoundId"), "a"}}});
    entity.GetMessageManager().EmitMessage(0, Engine::Framework::Messages::PlaySound{StringId("a")});
    Frame();
    EXPECT_FALSE(Started("a"));
    component.Enable();
    // The same message as before now plays, which proves that the silence came from the disabled
    // state and not from a malformed message.
    entity.GetMessageManager().EmitMessage(0, Engine::Framework::Messages::PlaySound{StringId("a")});
    Frame();
    EXPECT_TRUE(Started("a"));
}

TEST_F(ComponentAudioTest, PauseStopsStepsAndSilencesTheOutput)
{
    IAudioSystem audio = IAudioSystem::Get();
    audio.Pause();
    EXPECT_TRUE(audio.GetImplementation()->IsPaused());
    audio.PlaySound(StringId("a"), 1);
    // A sound asked for during the pause does not play. The identical call after Resume does, so
    // neither the name nor the arguments were the cause.
    EXPECT_FALSE(Sounds().IsPlayingSound(CStringId("a")));
    audio.Resume();
    audio.PlaySound(StringId("a"), 1);
    EXPECT_TRUE(Sounds().IsPlayingSound(CStringId("a")));
}

// The application creates the audio system over the host's OpenAL output and the game's sound
// lists; a sound switched off stays off after the application is started again.
TEST(AudioEndToEnd, SoundSwitchSurvivesARestart)
{
    ASSERT_TRUE(kNullDriver);
    FrameTest::HostDriver host(false);
    // Set before Start, since the application creates its audio system while it starts and runs
    // its first ticks.
    host.system.realSound = true;
    host.Start();
    host.Ticks(3);
    IAudioSystem audio = IAudioSystem::Get();
    ASSERT_TRUE(audio.IsAlive());
    ASSERT_NE(nullptr, Engine::Framework::AudioComponentManager::Get());
    const CSoundHandle* click = audio.GetSounds()->GetSound(CStringId("ButtonClick"));
    ASSERT_NE(nullptr, click);
    // Handle 0 is a valid one, so the check is for not negative. A length above zero shows that
    // the sound's data was loaded and not just its name listed.
    EXPECT_GE(click->mHandle, 0);
    EXPECT_GT(click->mLength, 0.0);
    audio.PlaySound(StringId("ButtonClick"), 1);
    EXPECT_TRUE(audio.GetSounds()->IsPlayingSound(CStringId("ButtonClick")));
    audio.EnableSound(false);
    // The handle is emptied before Finish, so the test keeps no reference to a system that is
    // being taken down.
    audio = IAudioSystem();
    host.Finish();
    // The test never calls SaveSettings itself; the file is the application's own work.
    EXPECT_EQ(R"({ "playSound":0, "playMusic":1 })",
              ReadFile(host.system.fileSystem.cache + ZVAudioSystem::kSettingsFile));

    // The same host is started again, so its cache folder still holds the file just checked and
    // the new audio system finds it.
    host.Start();
    host.Ticks(3);
    audio = IAudioSystem::Get();
    EXPECT_FALSE(audio.IsSoundEnabled());
    EXPECT_TRUE(audio.IsMusicEnabled());
    audio.PlaySound(StringId("ButtonClick"), 1);
    EXPECT_FALSE(audio.GetSounds()->IsPlayingSound(CStringId("ButtonClick")));
    // Music has its own switch, so it plays although sounds are off.
    audio.PlayMusic(StringId("VoyraMapMusic"), true, true, 0);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio = IAudioSystem();
    host.Finish();
}
