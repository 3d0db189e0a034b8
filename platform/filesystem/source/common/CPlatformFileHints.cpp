#include "platform/CPlatformFileHints.h"

#include <fcntl.h>

void CPlatformFileHints::HintSequentialRead(int fd)
{
    if (fd < 0)
    {
        return;
    }
    // Double the read-ahead window and start reading the file in now.
    (void)posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    (void)posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
}
