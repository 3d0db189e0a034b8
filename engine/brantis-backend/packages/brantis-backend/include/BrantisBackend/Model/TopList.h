#pragma once

#include "core/CVector.h"
#include "morvane/CCoreUserId.h"

namespace BrantisBackend::Model
{
struct TopListEntry
{
    Morvane::CCoreUserId mCoreUserId = 0;
    long long mValue = 0;
};

// A level's top list, in the order the backend sent it.
struct TopList
{
    CVector<TopListEntry> mEntries;
};
} // namespace BrantisBackend::Model
