#pragma once

#include "core/CString.h"
#include "platform/CHostWebView.h"

#include <memory>

class CWebViewManager;

// The full-screen page: a 50-point toolbar at the top with a Done button and the title, the page
// below it. When the page fails to load, the offline page of the bundle is shown instead, once.
class CWebViewController : public IHostWebViewDelegate
{
public:
    struct SLabel
    {
        CHostWebView::SRect frame;
        CString text;
        const char* font = "Helvetica-Bold";
        int fontSize = 18;
    };

    CWebViewController(const char* url, const char* title, const char* offlineFile);
    ~CWebViewController() override;

    void SetDelegate(CWebViewManager* delegate) { mDelegate = delegate; }
    // Builds the page's views (laid out again on every rotation), then requests the URL.
    void LoadView();
    void LayoutViews();
    // The toolbar's Done button.
    void DonePressed();

    CHostWebView* GetWebView() const { return mWebView.get(); }
    const CHostWebView::SRect& GetToolbarFrame() const { return mToolbarView; }
    const SLabel& GetTitleLabel() const { return mTitleLabel; }
    bool IsOfflinePageShown() const { return mSecondaryURLLoaded; }

    bool ShouldStartLoad(CHostWebView& view, const char* url) override;
    void DidFinishLoad(CHostWebView& view) override;
    void DidFailLoad(CHostWebView& view, const char* error) override;

private:
    std::unique_ptr<CHostWebView> mWebView;
    CHostWebView::SRect mToolbarView;
    SLabel mTitleLabel;
    CWebViewManager* mDelegate = nullptr;
    bool mParentViewController = false;
    CString mUrlString;
    CString mTitle;
    CString mOfflineUrlString;
    bool mSecondaryURLLoaded = false;
    bool mDonePressed = false;
    int mRotationObserver = 0;
};
