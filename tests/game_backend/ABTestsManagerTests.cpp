/*
 * Checks which A/B cases the manager lists, their order, and that a player is in the levels test
 * for group 1 of the first case and not for group 0 or 2. A fake service answers from a map that
 * the test rewrites between queries, and the manager built on it sees each change.
 */
#include "BrantisBackend/Service/AbTestService.h"
#include "backend/ABTestsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Groups the test sets by case name.
class CGroups : public BrantisBackend::Service::IAbTestService
{
public:
    void SetSyncInterval(int) override {}
    bool IsUserInAbCaseGroup(const char* caseName, int group) override { return GetUserAbCaseGroup(caseName) == group; }
    int GetUserAbCaseGroup(const char* caseName) override
    {
        const auto found = groups.find(caseName);
        return found != groups.end() ? found->second : 0;
    }
    bool IsAbTestsSyncComplete() override { return true; }
    std::map<std::string, int> groups;
};

TEST(ABTestsManagerTest, TheLevelsTestComesFirstAndOnlyItsGroupOneCounts)
{
    const CVector<const char*> cases = ABTestsManager::GetTestCases();
    ASSERT_EQ(cases.GetSize(), 2);
    EXPECT_STREQ(cases[0], "level_qxm_1744");
    EXPECT_STREQ(cases[1], "lives_refill_qxm_2041");

    CGroups service;
    ABTestsManager manager(service);
    for (const auto& [group, inGroup] : {std::pair{0, false}, {1, true}, {2, false}})
    {
        service.groups["level_qxm_1744"] = group;
        EXPECT_EQ(manager.IsInLevelsABTestGroup(), inGroup) << group;
    }
    // Assigning a new map drops the levels case, which then reads as group 0.
    service.groups = {{"lives_refill_qxm_2041", 1}};
    EXPECT_FALSE(manager.IsInLevelsABTestGroup());
}
} // namespace
