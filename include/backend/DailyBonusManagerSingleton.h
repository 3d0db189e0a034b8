#pragma once

class IDailyBonusManager;

namespace Morvane
{
struct SApiInitData;
struct SRpcData;
class ITimeProvider;
} // namespace Morvane
namespace Orvask::Backend
{
class IConnectionServiceProxy;
}

// The game's one daily-bonus manager: made by SetUp from the backend's call records, its connection
// and its clock, deleted by TearDown. Without a backend session (any argument null) there is none.
class DailyBonusManagerSingleton
{
public:
    DailyBonusManagerSingleton() = delete;

    static void SetUp(const Morvane::SRpcData* rpcData, const Morvane::SApiInitData* apiInitData,
                      Orvask::Backend::IConnectionServiceProxy* connection, Morvane::ITimeProvider* timeProvider);
    static void TearDown();
    // Whether a manager is set up.
    static bool IsSetUp();
    // The manager in the engine's singleton slot of IDailyBonusManager*, else a do-nothing one
    // without a calendar or a prize; never null.
    static IDailyBonusManager* GetInstance();
};
