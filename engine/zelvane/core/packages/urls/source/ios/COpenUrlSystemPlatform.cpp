/*
 * Points the shared application delegate at the callback on construction and sets it to null on
 * destruction.
 */
#include "core/COpenUrlSystemPlatform.h"

#include "core/AppDelegate.h"

COpenUrlSystemPlatform::COpenUrlSystemPlatform(IOpenUrlSystemPlatformCallback* callback)
{
    AppDelegate::Get().SetOpenUrlCallback(callback);
}

COpenUrlSystemPlatform::~COpenUrlSystemPlatform()
{
    AppDelegate::Get().SetOpenUrlCallback(nullptr);
}
