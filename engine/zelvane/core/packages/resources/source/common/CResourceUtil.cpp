#include "core/CResourceUtil.h"

#include "core/CSystemCmd.h"

void CResourceUtil::CopyResources()
{
    CSystemCmd::Run("sh resources_update.sh", 50000);
}
