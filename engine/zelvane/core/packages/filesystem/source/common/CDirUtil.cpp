/*
 * Makes a single folder through POSIX mkdir, refusing a null path.
 */
#include "core/CDirUtil.h"

#include <sys/stat.h>

bool CDirUtil::CreateDirectory(const char* path)
{
    return path != nullptr && mkdir(path, 0777) == 0;
}
