#pragma once

class CWebViewManager;

// The platform part of a CWebView: owns its web-view manager.
class CWebViewPlatform
{
public:
    CWebViewPlatform();
    ~CWebViewPlatform();

    CWebViewPlatform(const CWebViewPlatform&) = delete;
    CWebViewPlatform& operator=(const CWebViewPlatform&) = delete;

    CWebViewManager& GetManager() { return *mManager; }

private:
    CWebViewManager* mManager; // owned
};
