/*
 * Runs a full-screen page under a toolbar with a centred title. LoadView builds the web view, lays
 * it out and requests the main address, and a rotation observer repeats the layout from then on.
 * When a load fails, DidFailLoad may swap in a page from the bundle, and the flags for that
 * fallback and for the done button decide whether it still may. Closing is left to the delegate,
 * which DonePressed tells last.
 */
#include "core/CWebViewController.h"

#include "core/CWebViewManager.h"
#include "core/Log.h"
#include "platform/CPlatformFolders.h"

#include <algorithm>
#include <string>
#include <uriparser/Uri.h>

namespace
{
constexpr const char* kChannel = "webview";
constexpr int kToolbarHeight = 50;
constexpr int kTitleWidth = 200;
} // namespace

CWebViewController::CWebViewController(const char* url, const char* title, const char* offlineFile)
    : mUrlString(url), mTitle(title), mOfflineUrlString(offlineFile)
{
}

CWebViewController::~CWebViewController()
{
    // The observer's callback holds a bare this, so it has to go before the object does.
    if (mRotationObserver != 0)
    {
        CHostWindow::Get().RemoveRotationObserver(mRotationObserver);
    }
    if (mWebView != nullptr)
    {
        mWebView->SetDelegate(nullptr);
    }
}

void CWebViewController::LoadView()
{
    ZV_LOG_INFO(kChannel, "WebViewController: LoadView");
    mParentViewController = true;
    mWebView = std::make_unique<CHostWebView>();
    mWebView->SetDelegate(this);
    mWebView->scalesPageToFit = true;
    mTitleLabel.text = mTitle;
    LayoutViews();
    // Zero means not registered yet, so a repeated LoadView adds no second observer.
    if (mRotationObserver == 0)
    {
        mRotationObserver = CHostWindow::Get().AddRotationObserver([this] { LayoutViews(); });
    }
    // The view is loaded: request the page.
    mWebView->LoadRequest(mUrlString.mText);
}

void CWebViewController::LayoutViews()
{
    // The application frame in portrait terms, exchanged in a landscape device orientation.
    const CHostWindow& window = CHostWindow::Get();
    int width = std::min(window.GetRootWidth(), window.GetRootHeight());
    int height = std::max(window.GetRootWidth(), window.GetRootHeight());
    const int orientation = window.GetDeviceOrientation();
    if (orientation == 3 || orientation == 4)
    {
        std::swap(width, height);
    }
    // A 1024 by 768 root in orientation 3 gives a toolbar 1024 wide, a title at (1024 - 200) / 2 =
    // 412 and a page 768 - 50 = 718 high.
    mToolbarView = {0, 0, width, kToolbarHeight};
    mTitleLabel.frame = {(width - kTitleWidth) / 2, 0, kTitleWidth, kToolbarHeight};
    if (mWebView != nullptr)
    {
        mWebView->frame = {0, kToolbarHeight, width, height - kToolbarHeight};
    }
}

void CWebViewController::DonePressed()
{
    // Set before loading stops, so a failure reported from here on does not bring up the offline
    // page.
    mDonePressed = true;
    if (mWebView != nullptr)
    {
        mWebView->StopLoading();
    }
    if (mDelegate != nullptr)
    {
        mDelegate->WebViewControllerDone(*this);
    }
}

bool CWebViewController::ShouldStartLoad(CHostWebView&, const char*)
{
    return true;
}

void CWebViewController::DidFinishLoad(CHostWebView&) {}

void CWebViewController::DidFailLoad(CHostWebView& view, const char*)
{
    if (mSecondaryURLLoaded || mDonePressed || mOfflineUrlString.mText == nullptr)
    {
        return;
    }
    // "name.type": the bundle's resource of that name and type; a name without a dot has none.
    const std::string offline = mOfflineUrlString.mText;
    const size_t dot = offline.find('.');
    if (dot == std::string::npos)
    {
        return;
    }
    const size_t nextDot = offline.find('.', dot + 1);
    const std::string name = offline.substr(0, dot);
    const std::string type = offline.substr(dot + 1, nextDot == std::string::npos ? std::string::npos : nextDot - dot - 1);
    std::string path;
    // Set before the lookup: one attempt is all there is, even if the resource is missing or the
    // offline page fails too.
    mSecondaryURLLoaded = true;
    if (!CPlatformFolders::FindBundleResource((name + "." + type).c_str(), path))
    {
        return;
    }
    std::string fileUrl(7 + path.size() * 3 + 1, '\0');
    if (uriUnixFilenameToUriStringA(path.c_str(), fileUrl.data()) == URI_SUCCESS)
    {
        view.LoadRequest(fileUrl.c_str());
    }
}
