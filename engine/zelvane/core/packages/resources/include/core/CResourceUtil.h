#pragma once

class CResourceUtil
{
public:
    // Asks the host to refresh the resource folder ("sh resources_update.sh"); a no-op on hosts
    // that run no commands.
    static void CopyResources();
};
