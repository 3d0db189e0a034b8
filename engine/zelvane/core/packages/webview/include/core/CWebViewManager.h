#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "platform/CHostWebView.h"

#include <memory>

class CWebViewController;
class IWebViewListener;
class IWebViewMessageListener;

// Places the game's pages over the game and is the delegate of the embedded and the hidden view:
// it turns the embedded page's "zelvane" navigations into messages and reports the hidden page's
// load once. Bridge messages are taken only from the page the embedded view was asked to load
// (the same host, or a file of the bundle); the hidden page's are refused. Pages still on screen
// are removed with the manager. Main thread only.
class CWebViewManager : public IHostWebViewDelegate
{
public:
    CWebViewManager();
    ~CWebViewManager() override;

    CWebViewManager(const CWebViewManager&) = delete;
    CWebViewManager& operator=(const CWebViewManager&) = delete;

    void ShowWebView(const char* url, const char* title, const char* offlineFile);
    // The full-screen page's Done: dismisses it.
    void WebViewControllerDone(CWebViewController& controller);
    void LaunchHiddenWebView(const char* url, IWebViewListener* listener);
    void OpenEmbedded(const char* url, float x, float y, float width, float height, IWebViewMessageListener* listener,
                      bool showAfterOpen);
    void ShowEmbedded();
    void HideEmbedded();
    void RepositionEmbedded(float x, float y, float width, float height);
    void SendEmbeddedMessage(const char* nameSpace, const char* message, const CVector<CString>& parameters);
    void CloseEmbedded();

    CHostWebView* GetEmbeddedWebView() const { return mEmbeddedWebView.get(); }
    CHostWebView* GetHiddenWebView() const { return mHiddenWebView.get(); }
    CWebViewController* GetWebViewController() const { return mController.get(); }

    bool ShouldStartLoad(CHostWebView& view, const char* url) override;
    void DidFinishLoad(CHostWebView& view) override;
    void DidFailLoad(CHostWebView& view, const char* error) override;

private:
    void TakeParentController();
    void UpdateZoom();
    bool IsFromRequestedPage(const CHostWebView& view) const;

    bool mWebViewParentController = false; // the key window's root view controller, taken on first need
    std::unique_ptr<CHostWebView> mHiddenWebView;
    IWebViewListener* mHiddenWebViewListener = nullptr;
    std::unique_ptr<CHostWebView> mEmbeddedWebView;
    IWebViewMessageListener* mEmbeddedWebViewMessageListener = nullptr;
    CString mEmbeddedRequestedUrl; // what the embedded view was asked to load
    std::unique_ptr<CWebViewController> mController;
    std::shared_ptr<bool> mAlive; // false once the manager is gone, for work posted to the run loop
};
