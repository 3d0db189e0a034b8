#include "platform/CHostMemory.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
// Set when the program starts, before its first thread: an arena made before the limit would
// count against it and keep what it holds.
const bool kArenasLimited = (CHostMemory::LimitArenas(), true);
} // namespace

void CHostMemory::LimitArenas()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}
