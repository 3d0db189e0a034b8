/*
 * Hands out process-wide ids from one counter, as a number or as its decimal text; both forms use
 * up a value, and the first is 1.
 */
#include "Common/UniqueId.h"

#include "core/Printf.h"
#include "core/ZvStdLib.h"

namespace Engine::Common
{
namespace
{
unsigned int gLastUniqueId = 0;
}

unsigned int CreateUniqueId()
{
    return ++gLastUniqueId;
}

StringId CreateUniqueStringId()
{
    // The largest value, 4294967295, has 10 digits and fits.
    char text[16];
    const int written = GetSnprintf()(text, sizeof(text), "%u", CreateUniqueId());
    zvNullTerminateSnprintf(written, static_cast<int>(sizeof(text)), text);
    return StringId(text);
}
} // namespace Engine::Common
