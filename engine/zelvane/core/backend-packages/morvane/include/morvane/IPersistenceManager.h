#pragma once

#include "morvane/CCoreUserId.h"

class CString;

namespace Morvane
{
// Loading and saving of named state files per backend user. Every operation answers true on
// success.
class IPersistenceManager
{
public:
    virtual ~IPersistenceManager() = default;

    virtual bool LoadText(const char* name, CString& contents, CCoreUserId id) const = 0;
    // size 0 means the length of data up to its zero byte.
    virtual bool SaveText(const char* name, const char* data, unsigned int size, CCoreUserId id) const = 0;
    virtual bool LoadBinary(const char* name, void* buffer, unsigned int size, CCoreUserId id) const = 0;
    virtual bool SaveBinary(const char* name, void* buffer, unsigned int size, CCoreUserId id) const = 0;
    virtual bool Exists(const char* name, CCoreUserId id) const = 0;
    virtual bool Remove(const char* name, CCoreUserId id) const = 0;
};
} // namespace Morvane
