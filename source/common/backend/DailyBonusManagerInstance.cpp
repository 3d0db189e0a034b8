#include "Common/Singleton.h"
#include "backend/DailyBonusManagerSingleton.h"
#include "backend/IDailyBonusManager.h"

namespace
{
class NullDailyBonusManager : public IDailyBonusManager
{
public:
    void Refresh(bool) override {}
    bool HasAvailableCalendar() const override { return false; }
    bool PrizeAvailable() const override { return false; }
    void ConsumePrize() override {}
};

NullDailyBonusManager gNullDailyBonus;
} // namespace

IDailyBonusManager* DailyBonusManagerSingleton::GetInstance()
{
    IDailyBonusManager* manager = Engine::Common::Singleton<IDailyBonusManager*>::Get();
    return manager != nullptr ? manager : &gNullDailyBonus;
}
