// The store's files under a process that is killed at random moments of its writes: afterwards
// the purchase records read whole, never set aside, and the store state as one of the states
// written.

#include "crash/StoreWriter.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/KillLoop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace
{
void CheckWhole(const std::string& folder, int kill)
{
    const std::string path = folder + "purchases.dat";
    const CPurchaseStorage storage(path.c_str());
    ASSERT_EQ(TestSupport::CTempFolder::Read(path + ".corrupt"), "<missing>") << "kill " << kill << ": torn purchases";
    // The list before or after its last append: every record whole.
    ASSERT_GE(storage.GetRecords().GetSize(), 1) << "kill " << kill;
    for (const CPurchaseStorage::SPurchaseRecord& record : storage.GetRecords())
    {
        ASSERT_STREQ(record.productId.mText, StoreCrash::kProduct) << "kill " << kill;
        ASSERT_TRUE(record.info.mReceipt.mText != nullptr &&
                    std::string(record.info.mReceipt.mText).rfind("receipt-", 0) == 0 &&
                    CPurchaseInfo::SameText(record.info.mTransactionId, record.info.mReceipt))
            << "kill " << kill;
    }

    const CSavedStoreState state((folder + "storestate.dat").c_str());
    const std::string value = state.mValue.mText != nullptr ? state.mValue.mText : "";
    EXPECT_TRUE((!state.mIsSet && value.empty()) || (state.mIsSet && value == StoreCrash::InFlight(1)))
        << "kill " << kill << ": " << state.mIsSet << " '" << value << "'";
}

TEST(StoreKillTest, FilesAreWholeAfterAThousandKillsAtRandomPointsOfTheirWrites)
{
    TestSupport::CTempFolder folder("store_kill");
    std::vector<std::string> paths;
    for (int i = 0; i < 8; ++i)
    {
        paths.push_back(folder.Path() + "w" + std::to_string(i) + "/");
        ASSERT_EQ(::mkdir(paths.back().c_str(), 0700), 0);
        StoreCrash::CWriter writer(paths.back());
        for (int step = 0; step < StoreCrash::CWriter::kSteps; ++step)
            writer.Step(step, 0);
        CheckWhole(paths.back(), -1);
    }
    const int kills = CrashTest::KillAtRandom(ZV_STORE_WRITER, paths, 1000, 20261229,
                                              [](const std::string& path, int batch) { CheckWhole(path, batch); });
    EXPECT_GE(kills, 1000);
}
} // namespace
