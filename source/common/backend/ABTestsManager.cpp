/*
 * Lists the names in kTestCasesArray and asks mService whether the user is in group 1 of
 * kLevelsTestCase.
 */
#include "backend/ABTestsManager.h"

#include "BrantisBackend/Service/AbTestService.h"

CVector<const char*> ABTestsManager::GetTestCases()
{
    CVector<const char*> cases;
    for (const char* name : kTestCasesArray)
    {
        cases.PushBack(name);
    }
    return cases;
}

bool ABTestsManager::IsInLevelsABTestGroup() const
{
    return mService.IsUserInAbCaseGroup(kLevelsTestCase, 1);
}
