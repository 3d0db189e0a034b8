/*
 * Runs the offline services the way the game meets them: levels are read from the source tree,
 * progress goes through a save file, and purchases answer by message. Level and progress tests
 * build one service on a folder and read its answers back, the progress test through a second
 * service on the same folder. The store test needs both engine managers in their singleton slots
 * and the buyer processed before a purchase, since results reach a component on the buyer's entity
 * when pending messages are sent. The last test builds the whole set and checks that the slots are
 * filled while it lives and empty afterwards.
 */
#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/HeadlessApplication.h"
#include "Logic/ComponentLogic.h"
#include "Logic/LogicComponentManager.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "core/IFileLocator.h"
#include "standins/OfflineServices.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace
{
// Finds names under a root folder.
class FolderLocator : public IFileLocator
{
public:
    // The root is put in front of names without a separator, so it has to end in a slash, as
    // "/res/" does below.
    explicit FolderLocator(std::string root) : mRoot(std::move(root)) {}
    // Reports a file as found by opening it, then copies the joined path to the caller. The buffer
    // is left untouched when the result is false.
    bool Locate(const char* name, char* out, unsigned long outSize) override
    {
        // A null name counts as an empty one, because adding a null pointer to a std::string is
        // undefined.
        const std::string path = mRoot + (name != nullptr ? name : "");
        std::FILE* file = std::fopen(path.c_str(), "rb");
        // The terminator needs a place too: a path of 10 characters is refused for a buffer of 10
        // and fits one of 11. The file may already be open when the path is too long, so this
        // branch has to close it.
        if (file == nullptr || path.size() >= outSize)
        {
            if (file != nullptr)
            {
                std::fclose(file);
            }
            return false;
        }
        std::fclose(file);
        // std::string::copy writes no terminator, so the next line adds it.
        path.copy(out, path.size());
        out[path.size()] = 0;
        return true;
    }

private:
    std::string mRoot;
};

TEST(OfflineServicesTest, LevelsComeFromThePackagedFolder)
{
    FolderLocator locator(ZV_SOURCE_ROOT "/res/");
    Standins::OfflineLevelDataService levels(&locator);
    CString text;
    levels.GetLevelData(1, text);
    ASSERT_NE(text.GetText(), nullptr);
    EXPECT_NE(std::string(text.GetText()).find("\"level\""), std::string::npos);
    CString headers;
    levels.GetLevelHeaders(headers);
    ASSERT_NE(headers.GetText(), nullptr);
    EXPECT_NE(std::string(headers.GetText()).find("levelHeaders"), std::string::npos);
    // The text is set beforehand so that the check can tell a string left alone from one that was
    // cleared.
    CString missing("unchanged");
    levels.GetLevelData(999, missing);
    EXPECT_STREQ(missing.GetText(), "unchanged");

    Standins::OfflineEpisodeManager episodes(levels);
    // Counts levels upward from 1 and stops at the first number without a level; the episode
    // manager has to arrive at the same number.
    int files = 0;
    while (levels.HasLevel(files + 1))
    {
        ++files;
    }
    // Without this check an empty folder would pass, as 0 equals 0.
    EXPECT_GE(files, 1);
    EXPECT_EQ(episodes.GetNumLevels(), files);
}

TEST(OfflineServicesTest, ProgressIsKeptAcrossRuns)
{
    TestSupport::CTempFolder folder("progress");
    {
        // This service is destroyed at the end of the block, before the next one opens the folder,
        // so the second can know the scores only from the file.
        Standins::OfflineProgressionService progress(folder.Path());
        EXPECT_EQ(progress.GetCurrentLevel(), 1);
        progress.UpdateLevel(1, 2500);
        progress.UpdateLevel(2, 900);
        progress.UpdateLevel(1, 1000); // a worse score keeps the better one
        progress.UpdateLevel(4, 0);    // no score completes nothing
        // Levels 1 and 2 have scores, so the player stands at 3; the zero for level 4 does not
        // move that.
        EXPECT_EQ(progress.GetCurrentLevel(), 3);
    }
    Standins::OfflineProgressionService again(folder.Path());
    EXPECT_EQ(again.GetCurrentLevel(), 3);
    EXPECT_EQ(again.GetScore(1), 2500);
    EXPECT_EQ(again.GetScore(2), 900);

    // A damaged file starts from level 1 and is kept aside, as the next save replaces it; an empty
    // one holds nothing to keep.
    const std::string kept = folder.Path() + Standins::OfflineProgressionService::kFileName + ".damaged";
    // The three texts fail in different ways: cut short, valid JSON that is no object, and an
    // object whose levels are no list. Each round has to replace the copy kept by the round
    // before, as the copy is compared with this round's text.
    for (const char* damaged : {"{\"version\": 1, \"levels\": [[1, 2", "[1, 2]", "{\"levels\": 3}"})
    {
        SCOPED_TRACE(damaged);
        folder.Write(Standins::OfflineProgressionService::kFileName, damaged);
        Standins::OfflineProgressionService fresh(folder.Path());
        EXPECT_EQ(fresh.GetCurrentLevel(), 1);
        EXPECT_EQ(TestSupport::CTempFolder::Read(kept), damaged);
    }
    // The copy from the loop has to go first, or the two checks below for no kept copy would find
    // the old one.
    ASSERT_TRUE(std::filesystem::remove(kept));
    folder.Write(Standins::OfflineProgressionService::kFileName, "");
    Standins::OfflineProgressionService empty(folder.Path());
    EXPECT_EQ(empty.GetCurrentLevel(), 1);
    EXPECT_FALSE(std::filesystem::exists(kept));
    // A list whose entries are all unreadable is a list: nothing in it counts and nothing is kept.
    folder.Write(Standins::OfflineProgressionService::kFileName, "{\"levels\": [[\"a\", 5], [3]]}");
    Standins::OfflineProgressionService unreadable(folder.Path());
    EXPECT_EQ(unreadable.GetCurrentLevel(), 1);
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(OfflineServicesTest, LivesAreNotLimited)
{
    Standins::UnlimitedLifeService lives;
    lives.RemoveLives(3);
    EXPECT_EQ(lives.GetLives(), lives.GetMaxLives());
}

// Notes the purchase results its entity receives.
class PurchaseListener : public Engine::Framework::ComponentLogic
{
public:
    explicit PurchaseListener(unsigned long scope) : ComponentLogic(scope, false) {}
    void DoRegisterMessageHandlers() override
    {
        RegisterOwnerHandler<PurchaseListener, Orvask::Backend::Messages::PurchaseResult>(this, &PurchaseListener::OnResult);
        RegisterOwnerHandler<PurchaseListener, Orvask::Backend::Messages::GamePurchaseResult>(
            this, &PurchaseListener::OnGameResult);
    }
    // Results are stored as copies, so the test can read them after the message itself is gone.
    void OnResult(unsigned long, const Orvask::Backend::Messages::PurchaseResult& result) { results.push_back(result); }
    void OnGameResult(unsigned long, const Orvask::Backend::Messages::GamePurchaseResult& result)
    {
        gameResults.push_back(result);
    }
    std::vector<Orvask::Backend::Messages::PurchaseResult> results;
    std::vector<Orvask::Backend::Messages::GamePurchaseResult> gameResults;
};

TEST(OfflineServicesTest, TheStoreSellsNothingAndSaysSo)
{
    // The component manager goes in first and out last. The inner block ends before either is
    // destroyed, so the application, the buyer handle and the store go while both managers are
    // still in place.
    Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
        new Engine::Framework::LogicComponentManager());
    Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
    {
        Engine::Framework::HeadlessApplication application;
        Engine::Framework::IEntity buyer = Engine::Framework::IEntity::Create(1, Engine::Framework::IEntity());
        auto* listener = new PurchaseListener(1);
        Engine::Framework::IComponentLogic component{listener};
        buyer.AddComponent(component);
        auto* entities = Engine::Framework::EntityManager::Get();
        // One pass may create work for the next, so four are made. New entities are processed
        // before messages are sent, so that a fresh entity can receive them in the same pass.
        auto deliver = [&] {
            for (int pass = 0; pass < 4; ++pass)
            {
                entities->ProcessNewEntities();
                entities->SendPendingMessages();
            }
        };
        // The buyer and its handlers have to be in place before the store posts to it.
        deliver();

        Standins::EmptyStoreService store;
        EXPECT_FALSE(store.RegisterGameBooster({}));
        BrantisBackend::Model::GameBooster booster;
        store.GetGameBooster(1, booster);
        EXPECT_EQ(booster.mGameBoosterId, -1);
        Morvane::SProductDefinition product;
        product.mProductId = "gold.1";
        product.mProductPackageType = 12;
        // A refused purchase says so twice: the return value is false, and a result message is on
        // its way to the buyer.
        EXPECT_FALSE(store.Purchase(product, "Map,,1,", buyer.GetId()));
        store.PurchaseGameProductPackage(3, "In,,1,0", buyer.GetId());
        store.Purchase(product, "Map,,1,", 987654); // no such entity: nothing, no crash
        deliver();
        // The product purchase gives a result of kind 1. The package purchase gives one of kind 0
        // and also a game purchase result with package 3. The unknown entity adds none, which
        // makes two and one.
        ASSERT_EQ(listener->results.size(), 2u);
        EXPECT_EQ(listener->results[0].result, Orvask::Backend::IStoreService::kPurchaseResultUnavailable);
        EXPECT_EQ(listener->results[0].purchaseKind, 1);
        EXPECT_EQ(listener->results[0].productPackageType, 12);
        EXPECT_EQ(listener->results[1].purchaseKind, 0);
        ASSERT_EQ(listener->gameResults.size(), 1u);
        EXPECT_EQ(listener->gameResults[0].gameProductPackageId, 3);
        EXPECT_EQ(listener->gameResults[0].result, Orvask::Backend::IStoreService::kPurchaseResultUnavailable);
    }
    Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
    Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
}

TEST(OfflineServicesTest, InstalledInTheServiceSlotsForTheirLifetime)
{
    TestSupport::CTempFolder folder("offline");
    FolderLocator locator(ZV_SOURCE_ROOT "/res/");
    {
        Standins::OfflineServices services(&locator, folder.Path());
        EXPECT_EQ(Engine::Common::Singleton<Orvask::Backend::IProgressionService*>::Get(), &services.Progression());
        EXPECT_NE(Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get(), nullptr);
        EXPECT_NE(Engine::Common::Singleton<Orvask::Backend::ILifeServiceProxy*>::Get(), nullptr);
        EXPECT_NE(Engine::Common::Singleton<Episode::IManager*>::Get(), nullptr);
        PurchasePlacementProvider* placement = Engine::Common::Singleton<PurchasePlacementProvider*>::Get();
        ASSERT_NE(placement, nullptr);
        placement->NotifyPlacementChanged(PurchasePlacementProvider::Map);
        placement->NotifyLevelUnselected();
        // With no level selected the third field is 1 and the last is empty; selecting level 4
        // gives 4 and 0.
        EXPECT_STREQ(placement->GetCurrentPlacement(), "Map,,1,");
        placement->NotifyLevelSelected(4);
        EXPECT_STREQ(placement->GetCurrentPlacement(), "Map,,4,0");
    }
    // The slots must be null again once the services are destroyed, or later code would follow
    // pointers to dead objects.
    EXPECT_EQ(Engine::Common::Singleton<Orvask::Backend::IProgressionService*>::Get(), nullptr);
    EXPECT_EQ(Engine::Common::Singleton<PurchasePlacementProvider*>::Get(), nullptr);
}
} // namespace
