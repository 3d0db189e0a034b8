/*
 * Creates the web view manager and deletes it with itself.
 */
#include "core/CWebViewPlatform.h"

#include "core/CWebViewManager.h"

CWebViewPlatform::CWebViewPlatform() : mManager(new CWebViewManager()) {}

CWebViewPlatform::~CWebViewPlatform()
{
    delete mManager;
}
