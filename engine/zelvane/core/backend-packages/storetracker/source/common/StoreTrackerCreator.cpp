/*
 * Wraps a store tracker in the holder that the backend client's root works with, so that the root
 * gets both the tracker and its transaction ids from one object.
 */
#include "storetracker/StoreTrackerCreator.h"

#include "storetracker/CStoreTracker.h"

namespace Morvane
{
namespace
{
class CStoreTrackerHolder : public IStoreTrackerHolder
{
public:
    explicit CStoreTrackerHolder(const SStoreTrackerArgs& args)
        : mTracker(args.productDefinitions, args.coreUserIds, args.installIds, args.signInSources, args.productApi,
                   args.appApi, *args.rpc, *args.time, args.funnelPerStoreVisit, args.testTransactions)
    {
    }
    CStoreTracker* GetStoreTracker() override { return &mTracker; }
    ITransactionIdProvider& GetTransactionIdProvider() override { return mTracker; }

private:
    CStoreTracker mTracker;
};
} // namespace

std::unique_ptr<IStoreTrackerHolder> CreateStoreTracker(const SStoreTrackerArgs& args)
{
    // The tracker keeps these two as references, so they can't be null. The other pointers may be,
    // because the tracker checks each before use.
    if (args.rpc == nullptr || args.time == nullptr)
        return nullptr;
    return std::make_unique<CStoreTrackerHolder>(args);
}
} // namespace Morvane
