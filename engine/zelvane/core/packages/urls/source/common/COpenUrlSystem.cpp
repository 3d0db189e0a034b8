#include "core/COpenUrlSystem.h"

#include "core/COpenUrlSystemPlatform.h"
#include "core/IOpenUrlSystemCallback.h"

COpenUrlSystem::COpenUrlSystem(IOpenUrlSystemCallback* listener) : mListener(listener), mPlatform(nullptr)
{
    // Installing delivers a URL kept by the delegate, so the listener is set first.
    mPlatform = new COpenUrlSystemPlatform(this);
}

COpenUrlSystem::~COpenUrlSystem()
{
    delete mPlatform;
}

void COpenUrlSystem::OnOpenUrl(const char* url)
{
    if (mListener != nullptr)
    {
        mListener->OnOpenUrl(url);
    }
}
