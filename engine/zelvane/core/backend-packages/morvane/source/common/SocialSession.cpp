/*
 * Keeps one shared list that links network numbers to constructors, created on the first Get and
 * searched in order of registration.
 */
#include "morvane/SocialSession.h"

namespace Social
{
CSocialFactory* CSocialFactory::sSingletonFactory = nullptr;

CSocialFactory& CSocialFactory::Get()
{
    if (sSingletonFactory == nullptr)
        sSingletonFactory = new CSocialFactory();
    return *sSingletonFactory;
}

void CSocialFactory::Register(int network, ISocialConstructor* constructor)
{
    mEntries.PushBack(SFactoryEntry{network, constructor});
}

void CSocialFactory::Unregister(ISocialConstructor* constructor)
{
    // Runs backwards so that RemoveAt cannot shift an unchecked entry past i; one constructor may
    // be registered for several networks.
    for (int i = mEntries.GetSize() - 1; i >= 0; --i)
    {
        if (mEntries[i].mConstructor == constructor)
            mEntries.RemoveAt(i);
    }
}

ISocialConstructor* CSocialFactory::Find(int network) const
{
    for (const SFactoryEntry& entry : mEntries)
    {
        // The earliest usable entry wins when a network was registered twice; entries with a null
        // constructor are passed over.
        if (entry.mNetwork == network && entry.mConstructor != nullptr)
            return entry.mConstructor;
    }
    return nullptr;
}
} // namespace Social
