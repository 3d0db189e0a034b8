/*
 * Owns a shader manager and passes program lookups, release and reload on to it. The manager is
 * allocated without throwing and may be null: lookups then give null, and the other calls do
 * nothing.
 */
#include "core/CShaders.h"

#include "core/CShaderManager.h"

#include <new>

CShaders::CShaders(COglContext* context, IFileLocator* locator, EPlatform platform,
                   const CStringId& defaultProgramId)
    : mManager(new (std::nothrow) CShaderManager(context, platform)), mLocator(locator),
      mDefaultProgramId(defaultProgramId)
{
}

CShaders::~CShaders()
{
    // The locator is left alone; only the manager is deleted here.
    delete mManager;
}

CDefaultShaderProgram* CShaders::GetShaderProgram(const CStringId& name)
{
    return mManager != nullptr ? mManager->GetShaderProgram(name) : nullptr;
}

const CDefaultShaderProgram* CShaders::GetShaderProgram(const CStringId& name) const
{
    return mManager != nullptr ? mManager->GetShaderProgram(name) : nullptr;
}

void CShaders::Release()
{
    if (mManager != nullptr)
    {
        mManager->Release();
    }
}

void CShaders::Reload()
{
    if (mManager != nullptr)
    {
        mManager->Reload();
    }
}
