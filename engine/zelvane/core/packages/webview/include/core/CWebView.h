#pragma once

#include "core/IWebView.h"

class CWebViewPlatform;

// The game's web views (see IWebView). The opened and visible flags of the embedded page follow
// the calls made here, not the views, and are shared by every CWebView. Main thread only.
class CWebView : public IWebView
{
public:
    CWebView();
    ~CWebView() override;

    CWebView(const CWebView&) = delete;
    CWebView& operator=(const CWebView&) = delete;

    void ShowWebView(const char* url, const char* title, const char* offlineFile) override;
    void LaunchHiddenWebView(const char* url, IWebViewListener* listener) override;
    void OpenEmbedded(const char* url, float x, float y, float width, float height, IWebViewMessageListener* listener,
                      bool showAfterOpen) override;
    // Only once opened: marks the page visible and shows it.
    void ShowEmbedded() override;
    void RepositionEmbedded(float x, float y, float width, float height) override;
    void SendEmbeddedMessage(const char* nameSpace, const char* message, const CVector<CString>& parameters) override;
    void HideEmbedded() override;
    // Removes the embedded page and its message listener; the page is then neither opened nor
    // visible.
    void CloseEmbedded() override;
    bool IsEmbeddedOpened() const override { return mOpened; }
    bool IsEmbeddedVisible() const override { return mVisible; }

    CWebViewPlatform& GetPlatform() { return *mPlatform; }

    static bool mOpened;
    static bool mVisible;

private:
    CWebViewPlatform* mPlatform; // owned
};
