#pragma once

#include "backend/IABTestsManager.h"
#include "core/CVector.h"

namespace BrantisBackend::Service
{
class IAbTestService;
}

// The game's two A/B tests over the backend's A/B test service: the levels test, whose group 1
// plays the alternative levels and tutorials, and the lives-refill test, which the game only
// announces.
class ABTestsManager final : public IABTestsManager
{
public:
    static constexpr const char* kTestCasesArray[] = {kLevelsTestCase, "lives_refill_qxm_2041"};

    // The names in table order, for the backend to synchronise.
    static CVector<const char*> GetTestCases();

    explicit ABTestsManager(BrantisBackend::Service::IAbTestService& service) : mService(service) {}

    bool IsInLevelsABTestGroup() const override;

private:
    BrantisBackend::Service::IAbTestService& mService;
};
