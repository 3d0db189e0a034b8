/*
 * Gives each game-flow test new managers, a headless application, a message recorder and one
 * components-manager entity, and tears them down again afterwards. A test can put a fake backend
 * service into its slot with Installed, send messages through the harness, and then read either
 * the recorder or the lists and counters that the fakes keep. Sending also runs the message loop,
 * so effects can be checked on the next line. The fakes stay owned by the test, while the managers
 * sit in global slots that have to be emptied before the next test fills them again.
 */
#pragma once

// The game-flow components on their components-manager entity, over the application's real message
// system and the engine's entity and logic managers, with fake backend services in the slots the
// components read. A recorder notes every watched message in delivery order.

#include "Audio/IAudioSystem.h"
#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/HeadlessApplication.h"
#include "Logic/LogicComponentManager.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "backend/Episode.h"
#include "tutorial/ITutorialLoader.h"
#include "core/CFileData.h"
#include "datamodel/DataModelManager.h"
#include "entities/componentsmanager/IComponentsManagerEntity.h"
#include "utils/GameUtils.h"
#include "HeadlessStrategy.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace GameFlowTest
{
using Recorder = TestSupport::MessageRecorder;

class FakeProgression : public Orvask::Backend::IProgressionService
{
public:
    void UpdateLevel(int, int) override {}
    int GetCurrentLevel() override { return currentLevel; }
    long long GetLastStartLevelTimestamp() override { return 0; }
    int currentLevel = 1;
};

class FakeStore : public Orvask::Backend::IStoreService
{
public:
    void InitializeStore(const CVector<SProductDefinition>&, const char*, bool) override {}
    void RefreshBalance(unsigned long) override {}
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct&) override {}
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage&) override {}
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster&) override { return true; }
    void GetGameBooster(int id, BrantisBackend::Model::GameBooster& record) override
    {
        // Any other id leaves the caller's record as it came in, so an amount is filled in for
        // booster 1 alone.
        if (id == 1)
        {
            record.mGameBoosterId = 1;
            record.mAmount = firstBoosterAmount;
        }
    }
    void RefreshProductList(unsigned long) override {}
    void GetGameProductPackage(int, BrantisBackend::Model::GameProductPackage&) override {}
    // Both lists grow by one entry per call, so the same index in each describes the same call.
    // The balance is not touched: after a delta of -1, GetGameBooster still reports the old
    // firstBoosterAmount, and a test that needs another balance sets it by hand.
    void UpdateGameBoosterAmount(int id, int delta, const char* placement, const char*) override
    {
        updates.push_back({id, delta});
        // A null placement is kept as a visible marker, because building a std::string from a null
        // pointer is undefined behaviour.
        placements.emplace_back(placement != nullptr ? placement : "<null>");
    }
    void PurchaseGameProductPackage(int, const char*, unsigned long) override {}
    bool Purchase(const Morvane::SProductDefinition&, const char*, unsigned long) override { return false; }

    long long firstBoosterAmount = 0;
    std::vector<std::pair<int, int>> updates;
    std::vector<std::string> placements;
};

class FakeLives : public Orvask::Backend::ILifeServiceProxy
{
public:
    // Added lives are summed apart from the lives reported by GetLives, so a test can check what
    // was granted while the reported number stays where it was set.
    void AddLives(int count, const char*) override { added += count; }
    void RemoveLives(int) override {}
    int GetLives() const override { return lives; }
    int GetMaxLives() const override { return 5; }
    int lives = 5;
    int added = 0;
};

class FakeTracking : public Orvask::Backend::ITrackingServiceProxy
{
public:
    void SendCustomFunnelTrack(const char* funnel, const char* checkpoint, const char*) override
    {
        // The two names are joined by one space, so "shop" and "open" are kept as "shop open". The
        // third argument is dropped.
        calls.push_back(std::string(funnel) + " " + checkpoint);
    }
    void SendStats() override {}
    std::vector<std::string> calls;
};

class FakeEpisodes : public Episode::IManager
{
public:
    void Update() override {}
    int GetNumLevels() const override { return numLevels; }
    bool IsNewEpisodeAvailable() const override { return false; }
    int numLevels = 6;
};

class FakeTutorials : public Game::ITutorialLoader
{
public:
    void LoadTutorial(int level) override { loaded.push_back(level); }
    std::vector<int> loaded;
};

// Puts a service into its slot for the life of the object, and empties the slot afterwards.
template <typename T> class Installed
{
public:
    // The slot must accept the service, otherwise the test is marked as failed. Declare this
    // object after the service it installs: locals are destroyed in reverse order, so the slot is
    // emptied while the service still exists.
    explicit Installed(T* service) { EXPECT_TRUE(Engine::Common::Singleton<T*>::Inject(service)); }
    // The pointer is cleared directly and nothing is deleted here, because the service belongs to
    // the caller and is often a local variable of the test.
    ~Installed() { Engine::Common::Internal::SingletonHolder<T*>::ms_instance = nullptr; }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};

class Harness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The managers go into their slots before the application and the entity are created. The
        // recorder needs the application's message manager, so it comes after the application.
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
        application = std::make_unique<Engine::Framework::HeadlessApplication>();
        recorder = std::make_unique<Recorder>(application->GetMessageManager());
        entity = IComponentsManagerEntity::Create(3, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        // Messages emitted while the entity was being created are handled here, before the test
        // body starts.
        Deliver();
    }

    void TearDown() override
    {
        // The recorder was built on the application's message manager, so it goes first and the
        // application last. The entity handle is released while the entity and logic managers are
        // still in their slots.
        recorder.reset();
        entity = Engine::Framework::IEntity();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
        application.reset();
    }

    // The message loop of a frame, and a frame of the logic components after it.
    void Deliver() { HeadlessStrategy::Deliver(*application); }
    void Frame() { HeadlessStrategy::Frame(*application, 1.0f / 60.0f); }
    // Emits the message and runs the loop at once. Work that a component leaves for its frame
    // update still needs a call to Frame.
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }

    // Returns the first component that can be cast to the requested type, or null if there is
    // none. The pointer is borrowed from the entity and must not be used after TearDown.
    template <typename T> T* Find() const
    {
        for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<T*>(component.GetImplementation()))
            {
                return found;
            }
        }
        return nullptr;
    }

    Game::DataModel::DataModelManager& Model() { return *Game::DataModel::DataModelManager::Get(); }
    // Loads one of the test's level files (data/NNN.json: a score level, a collect level and a
    // rescue level); its rooms can then be changed. The shipped levels change with the game's
    // content, so the tests keep their own.
    void LoadLevel(int level)
    {
        char path[256];
        // The number is padded to three digits, so level 2 reads 002.json from the test data
        // folder.
        std::snprintf(path, sizeof(path), "%s/%03d.json", ZV_TEST_DATA_DIR, level);
        CFileData file;
        ASSERT_TRUE(file.LoadFile(path, false, false)) << path;
        // The text is built from the pointer and the size, so the file data needs no terminating
        // zero of its own.
        const std::string text(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
        ASSERT_TRUE(Model().LoadFromJSONString(text.c_str(), path));
    }

    std::unique_ptr<Engine::Framework::HeadlessApplication> application;
    std::unique_ptr<Recorder> recorder;
    Engine::Framework::IEntity entity;
};
} // namespace GameFlowTest
