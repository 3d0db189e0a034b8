/*
 * Checks where the persistence manager puts state and cached files, what it returns when it has no
 * file system, and that starting the application creates it. Files are written through the manager
 * and some are read back directly from the fake folders to see what is really stored. The last
 * test covers the singleton slot itself, for plain pointers and for handles.
 */
#include "Common/Config.h"
#include "Common/Singleton.h"
#include "FrameTestHost.h"
#include "Framework/MessageManager.h"
#include "Framework/PersistanceManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace FrameTest;
using Engine::Common::Singleton;

std::string ReadFile(const std::string& path)
{
    return TestSupport::CTempFolder::Read(path);
}

std::string Text(const CString& text)
{
    // Building a std::string from a null pointer is undefined, and the marker keeps a null text
    // apart from an empty one.
    return text.GetText() != nullptr ? text.GetText() : "<null>";
}

TEST(PersistenceHandleTest, StateFilesGoToHomeForNoUserAndCachedFilesToTheCache)
{
    FakeFileSystem folders;
    IPersistanceManager persistence;
    persistence.Initialize(&folders);

    ASSERT_TRUE(persistence.SavePersistantTextFile("settings.json", "{\"a\":1}"));
    EXPECT_NE(ReadFile(folders.home + "settings.json.0"), "{\"a\":1}"); // stored scrambled
    EXPECT_EQ(Text(persistence.LoadPersistantTextFile("settings.json")), "{\"a\":1}");
    // A file that does not exist loads as an empty text, not as null.
    EXPECT_EQ(Text(persistence.LoadPersistantTextFile("missing.json")), "");
    EXPECT_TRUE(persistence.Exists("settings.json"));

    unsigned char bytes[3] = {1, 2, 3};
    ASSERT_TRUE(persistence.SavePersistantBinaryFile("blob", bytes, 3));
    unsigned char loaded[3] = {};
    ASSERT_TRUE(persistence.LoadPersistantBinaryFile("blob", loaded, 3));
    EXPECT_EQ(loaded[2], 3);

    ASSERT_TRUE(
        persistence.SaveCachedFile("AudioSystemSettingsCache.dat", "{ \"playSound\":1, \"playMusic\":0 }"));
    // Unlike state files, cached files are stored as given and under their plain name.
    EXPECT_EQ(ReadFile(folders.cache + "AudioSystemSettingsCache.dat"),
              "{ \"playSound\":1, \"playMusic\":0 }");
    // A second save replaces the old content instead of adding to it.
    ASSERT_TRUE(persistence.SaveCachedFile("AudioSystemSettingsCache.dat", "x"));
    EXPECT_EQ(Text(persistence.LoadCachedFile("AudioSystemSettingsCache.dat")), "x");
    EXPECT_EQ(Text(persistence.LoadCachedFile("absent.dat")), "");
}

TEST(PersistenceHandleTest, WithoutAFileSystemEverythingFails)
{
    IPersistanceManager persistence;
    // With no file system, saves return false and loads return an empty text.
    persistence.Initialize(nullptr);
    EXPECT_FALSE(persistence.SavePersistantTextFile("a", "b"));
    EXPECT_EQ(Text(persistence.LoadPersistantTextFile("a")), "");
    EXPECT_FALSE(persistence.Exists("a"));
    EXPECT_FALSE(persistence.SaveCachedFile("a", "b"));
    EXPECT_EQ(Text(persistence.LoadCachedFile("a")), "");
}

TEST(PersistenceHandleTest, TheApplicationCreatesItOverTheSystemsHomeFolder)
{
    HostDriver host;
    host.Start();
    IPersistanceManager* persistence = Singleton<IPersistanceManager*>::Get();
    ASSERT_NE(persistence, nullptr);
    ASSERT_TRUE(persistence->SavePersistantTextFile("progress.json", "{}"));
    EXPECT_NE(ReadFile(host.system.fileSystem.home + "progress.json.0"), "<missing>");
    // The configuration is made in the same step.
    EXPECT_NE(Engine::Common::Config::pInstance, nullptr);
}

struct CountedSystem
{
    // Counts living instances, so a leak or an unwanted creation shows as a value other than 0 at
    // the end.
    static inline int alive = 0;
    CountedSystem() { ++alive; }
    ~CountedSystem() { --alive; }
};

TEST(SingletonTest, CreatesOnlyIntoAnEmptySlotAndReleasesPointersAndHandles)
{
    using Slot = Singleton<CountedSystem*>;
    CountedSystem* injected = new CountedSystem();
    EXPECT_TRUE(Slot::Inject(injected));
    EXPECT_TRUE(Slot::IsInjected());
    // Returns true because the slot is filled, but creates nothing.
    EXPECT_TRUE(Slot::CreateInstance(Engine::Common::SingletonCreatorNew<CountedSystem>()));
    EXPECT_EQ(Slot::Get(), injected);     // the injected system stays
    EXPECT_FALSE(Slot::Inject(injected)); // an occupied slot takes nothing
    // A successful injection hands the object over, so the slot deletes it here; the test must
    // not.
    Slot::DestroySingleton();
    EXPECT_EQ(CountedSystem::alive, 0);
    EXPECT_FALSE(Slot::IsAlive());
    EXPECT_FALSE(Slot::IsInjected());
    Slot::DestroySingleton(); // an empty slot is fine

    using HandleSlot = Singleton<IMessageManager>;
    EXPECT_FALSE(HandleSlot::IsAlive());
    EXPECT_TRUE(HandleSlot::CreateInstance([] { return IMessageManager::Create(false); }));
    // A second handle to the same manager shows whether the slot destroys it or merely drops its
    // own reference.
    IMessageManager copy = HandleSlot::Get();
    HandleSlot::DestroySingleton();
    EXPECT_FALSE(HandleSlot::IsAlive());
    EXPECT_FALSE(copy.IsAlive()); // destroyed, not just let go
}
} // namespace
