/*
 * Passes reads and writes on to a CSharedKeyValueStore, whose service name is taken from a
 * process-wide setting at construction.
 */
#include "core/CCrossVelkAppShareManager.h"

#include "core/CSharedKeyValueStore.h"
#include "core/CString.h"

#include <string>

namespace
{
constexpr const char* kDefaultServiceName = "com.zelvane.shared";

std::string& ServiceName()
{
    static std::string name = kDefaultServiceName;
    return name;
}
} // namespace

CCrossVelkAppShareManager::CCrossVelkAppShareManager()
    : mStore(new CSharedKeyValueStore(ServiceName().c_str()))
{
}

CCrossVelkAppShareManager::~CCrossVelkAppShareManager()
{
    delete mStore;
}

void CCrossVelkAppShareManager::GetValue(const char* key, CString& out) const
{
    // Cleared first because the store leaves out untouched when it finds nothing, and an older
    // text would pass for the value.
    out.Set(nullptr);
    mStore->Get(key, out);
}

void CCrossVelkAppShareManager::SetValue(const char* key, const char* value)
{
    mStore->Set(key, value);
}

void CCrossVelkAppShareManager::SetSharedServiceName(const char* name)
{
    // Null or "" brings back the default name.
    ServiceName() = (name != nullptr && name[0] != 0) ? name : kDefaultServiceName;
}

const char* CCrossVelkAppShareManager::GetSharedServiceName()
{
    return ServiceName().c_str();
}
