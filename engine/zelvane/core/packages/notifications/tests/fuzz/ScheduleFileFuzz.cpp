// Feeds arbitrary bytes to the schedule-file reader (copied into a buffer of exactly their size,
// so a read past the end is caught). Whatever it keeps must write out and read back the same.
#include "core/CLocalNotificationSystem.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
void Free(CVector<SLocalNotification*>& list)
{
    for (SLocalNotification* notification : list)
    {
        delete notification;
    }
    list.Clear();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
    {
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(std::malloc(size > 0 ? size : 1));
    if (bytes == nullptr)
    {
        return 0;
    }
    if (size > 0)
    {
        std::memcpy(bytes, data, size);
    }
    CVector<SLocalNotification*> first;
    const int nextId = CLocalNotificationSystem::ReadSchedule(bytes, static_cast<int>(size), 1000, first);
    if (first.IsEmpty() && nextId != 0)
    {
        __builtin_trap();
    }
    const CString text = CLocalNotificationSystem::WriteSchedule(first, nextId);
    CVector<SLocalNotification*> second;
    const int again = CLocalNotificationSystem::ReadSchedule(reinterpret_cast<const unsigned char*>(text.mText),
                                                             text.GetSize(), 1000, second);
    if (again != nextId || second.GetSize() != first.GetSize())
    {
        __builtin_trap();
    }
    for (int i = 0; i < first.GetSize(); ++i)
    {
        if (first[i]->mTime != second[i]->mTime || first[i]->mId != second[i]->mId)
        {
            __builtin_trap();
        }
    }
    Free(first);
    Free(second);
    std::free(bytes);
    return 0;
}
