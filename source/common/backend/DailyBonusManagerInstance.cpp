/*
 * Builds the process-wide daily bonus manager together with its two backend wrappers, and gives
 * callers a do-nothing one when there is none. SetUp creates the wrappers, then the manager that
 * points to them, fills its item type table and only then injects it into the singleton; TearDown
 * takes this apart again. The globals below own the three objects, while the singleton holder
 * merely points at the manager.
 */
#include "Common/Singleton.h"
#include "backend/DailyBonusManager.h"
#include "backend/DailyBonusManagerSingleton.h"
#include "backend/IDailyBonusManager.h"
#include "core/Log.h"

#include <new>

namespace
{
// Answers as if there were no calendar and no prize, so code that asks first does not go on to
// consume one.
class NullDailyBonusManager : public IDailyBonusManager
{
public:
    void AddItemTypeMapping(Morvane::ItemType, int) override {}
    void Refresh(bool) override {}
    const Calendar& GetCurrentCalendar() const override { return mCalendar; }
    bool HasAvailableCalendar() const override { return false; }
    bool PrizeAvailable() const override { return false; }
    void ConsumePrize() override {}

private:
    Calendar mCalendar;
};

NullDailyBonusManager gNullDailyBonus;
DailyBonusManager* gDailyBonusManager = nullptr;
IAppTimeApiWrapper* gTimeApiWrapper = nullptr;
IAppDailyLoginApiWrapper* gDailyLoginApiWrapper = nullptr;

// The backend's item types of the calendar's prizes and the boosters they stand for.
struct SItemTypeRow
{
    int itemType;
    int booster;
};
constexpr SItemTypeRow kItemTypes[] = {
    {9103, 1}, // two extra moves before the level
    {9105, 7}, // colour bomb
    {9101, 1}, // extra moves
    {9104, 0}, // line blast
    {9109, 8}, // dynamite
    {9110, 6}, // faster orb
    {9113, 9}, // earthquake
};
} // namespace

void DailyBonusManagerSingleton::SetUp(const Morvane::SRpcData* rpcData, const Morvane::SApiInitData* apiInitData,
                                       Orvask::Backend::IConnectionServiceProxy* connection,
                                       Morvane::ITimeProvider* timeProvider)
{
    // A second call keeps the existing manager and ignores the new arguments; TearDown has to come
    // first to change the session.
    if (gDailyBonusManager != nullptr)
    {
        return;
    }
    // The daily bonus needs a backend session: without its call records, connection and clock
    // there is no manager.
    if (rpcData == nullptr || apiInitData == nullptr || connection == nullptr || timeProvider == nullptr)
    {
        ZV_LOG_DEBUG("backend", "no daily bonus without a backend session");
        return;
    }
    gTimeApiWrapper = new (std::nothrow) AppTimeApiWrapper(*rpcData, *apiInitData);
    gDailyLoginApiWrapper = new (std::nothrow) AppDailyLoginApiWrapper(*rpcData, *apiInitData);
    if (gTimeApiWrapper != nullptr && gDailyLoginApiWrapper != nullptr)
    {
        gDailyBonusManager =
            new (std::nothrow) DailyBonusManager(*connection, *timeProvider, gTimeApiWrapper, gDailyLoginApiWrapper);
    }
    if (gDailyBonusManager == nullptr)
    {
        // One wrapper may exist even though the manager does not. TearDown frees whichever was
        // made, since deleting null does nothing.
        TearDown();
        return;
    }
    for (const SItemTypeRow& row : kItemTypes)
    {
        gDailyBonusManager->AddItemTypeMapping(static_cast<Morvane::ItemType>(row.itemType), row.booster);
    }
    Engine::Common::Singleton<IDailyBonusManager*>::Inject(gDailyBonusManager);
}

void DailyBonusManagerSingleton::TearDown()
{
    // Another manager may have been injected since. The holder is cleared only if it still points
    // at ours, and before the delete, so that it is not left pointing at freed memory.
    if (Engine::Common::Singleton<IDailyBonusManager*>::Get() == gDailyBonusManager && gDailyBonusManager != nullptr)
    {
        Engine::Common::Internal::SingletonHolder<IDailyBonusManager*>::ms_instance = nullptr;
    }
    // The manager was given raw pointers to both wrappers, so it goes before them.
    delete gDailyBonusManager;
    gDailyBonusManager = nullptr;
    delete gDailyLoginApiWrapper;
    gDailyLoginApiWrapper = nullptr;
    delete gTimeApiWrapper;
    gTimeApiWrapper = nullptr;
}

bool DailyBonusManagerSingleton::IsSetUp()
{
    return gDailyBonusManager != nullptr;
}

// Does not return null: without an injected manager the caller gets the null object, which is
// static and must not be deleted.
IDailyBonusManager* DailyBonusManagerSingleton::GetInstance()
{
    IDailyBonusManager* manager = Engine::Common::Singleton<IDailyBonusManager*>::Get();
    return manager != nullptr ? manager : &gNullDailyBonus;
}
