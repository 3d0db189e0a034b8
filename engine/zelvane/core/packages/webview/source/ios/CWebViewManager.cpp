/*
 * Owns the web views of the game: a full-screen controller, a tiny hidden page that reports how
 * its load ended, and an embedded page that exchanges messages with the game. It is the delegate
 * of the hidden and embedded views, so their callbacks arrive in the same methods and are told
 * apart by comparing addresses. Messages to the page go out as scripts; messages from it come in
 * as bridge addresses that ShouldStartLoad intercepts and checks against the address passed to
 * OpenEmbedded. The window is handed plain pointers to the views, so a view is taken out of it
 * before being destroyed.
 */
#include "core/CWebViewManager.h"

#include "core/CWebViewBridge.h"
#include "core/CWebViewController.h"
#include "core/IWebView.h"
#include "core/Log.h"
#include "platform/CHostRunLoop.h"
#include "platform/CPlatformFolders.h"

#include <uriparser/Uri.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <strings.h>

namespace
{
constexpr const char* kChannel = "webview";

// The pieces of an address that the checks below compare. While ok is false the strings are empty
// and mean nothing.
struct SUrlParts
{
    bool ok = false;
    std::string scheme;
    std::string host;
    std::string path; // decoded, for file URLs
};

SUrlParts Parts(const char* text)
{
    SUrlParts parts;
    UriUriA uri;
    const char* error = nullptr;
    if (text == nullptr || uriParseSingleUriA(&uri, text, &error) != URI_SUCCESS)
    {
        return parts;
    }
    // A component that is absent has a null range and becomes an empty string.
    auto range = [](const UriTextRangeA& r) {
        return r.first != nullptr && r.afterLast > r.first ? std::string(r.first, static_cast<size_t>(r.afterLast - r.first))
                                                           : std::string();
    };
    parts.ok = true;
    parts.scheme = range(uri.scheme);
    parts.host = range(uri.hostText);
    uriFreeUriMembersA(&uri);
    if (strcasecmp(parts.scheme.c_str(), "file") == 0)
    {
        // The query and the fragment are no part of the file's path.
        std::string address = text;
        address = address.substr(0, address.find_first_of("?#"));
        // Decoding does not lengthen the text, so the address's own length plus a terminator is
        // enough.
        std::string filename(address.size() + 1, '\0');
        if (uriUriStringToUnixFilenameA(address.c_str(), filename.data()) == URI_SUCCESS)
        {
            parts.path = filename.c_str();
        }
    }
    return parts;
}

bool IsWeb(const std::string& scheme)
{
    return strcasecmp(scheme.c_str(), "http") == 0 || strcasecmp(scheme.c_str(), "https") == 0;
}

// Compares real paths, so ".." and symbolic links are resolved before the prefix is tested. A file
// that does not exist cannot be resolved and counts as outside.
bool IsInBundle(const std::string& path)
{
    char resolved[PATH_MAX];
    char root[PATH_MAX];
    if (path.empty() || realpath(path.c_str(), resolved) == nullptr ||
        realpath(CPlatformFolders::GetBundleRoot().c_str(), root) == nullptr)
    {
        return false;
    }
    // The slash ends the folder name: with the root "/data/app", the path "/data/app2/x.html" does
    // not match.
    const std::string prefix = std::string(root) + "/";
    return std::string(resolved).rfind(prefix, 0) == 0;
}
} // namespace

CWebViewManager::CWebViewManager() : mAlive(std::make_shared<bool>(true)) {}

// Lowers the shared flag first, so a hidden load still waiting in the run loop does nothing, then
// detaches both views from their callbacks and from the window while they still exist.
CWebViewManager::~CWebViewManager()
{
    *mAlive = false;
    CHostWindow& window = CHostWindow::Get();
    for (CHostWebView* view : {mHiddenWebView.get(), mEmbeddedWebView.get()})
    {
        if (view != nullptr)
        {
            view->SetDelegate(nullptr);
            window.RemoveSubview(view);
        }
    }
    if (mController != nullptr && !window.GetModal().empty())
    {
        window.DismissModal();
    }
}

void CWebViewManager::TakeParentController()
{
    mWebViewParentController = true;
}

// Assigning the new controller destroys the previous one, so pointers to the old controller end
// here. The delegate is set before LoadView starts the request.
void CWebViewManager::ShowWebView(const char* url, const char* title, const char* offlineFile)
{
    TakeParentController();
    mController = std::make_unique<CWebViewController>(url, title, offlineFile);
    mController->SetDelegate(this);
    CHostWindow::Get().PresentModal("WebViewController");
    mController->LoadView();
}

// Dismisses the modal but keeps the controller object, which is still inside DonePressed when this
// call arrives. It lives until the next ShowWebView or the manager's end.
void CWebViewManager::WebViewControllerDone(CWebViewController& controller)
{
    if (&controller == mController.get())
    {
        CHostWindow::Get().DismissModal();
    }
}

// The one hidden view is created on first use and kept for later launches. The listener is
// replaced before the address is checked, so even a launch with an unusable address displaces the
// earlier listener.
void CWebViewManager::LaunchHiddenWebView(const char* url, IWebViewListener* listener)
{
    if (mHiddenWebView == nullptr)
    {
        mHiddenWebView = std::make_unique<CHostWebView>();
        mHiddenWebView->frame = {-1, -1, 1, 1};
        mHiddenWebView->userInteraction = false;
        mHiddenWebView->SetDelegate(this);
        CHostWindow::Get().AddSubview(mHiddenWebView.get());
    }
    mHiddenWebViewListener = listener;
    if (url == nullptr || !Parts(url).ok)
    {
        return; // no address to load: never reports
    }
    // Loaded on the next turn of the run loop, so the launch returns before loading starts.
    std::weak_ptr<bool> alive = mAlive;
    // Copied, because the caller's text may be gone by the time the posted task runs.
    const std::string address = url;
    CHostRunLoop::Main().Post([this, alive, address] {
        const std::shared_ptr<bool> living = alive.lock();
        if (living != nullptr && *living && mHiddenWebView != nullptr)
        {
            mHiddenWebView->LoadRequest(address.c_str());
        }
    });
}

// Builds a fresh view for each page, so pointers to the previous one are invalid afterwards. The
// delegate, the frame and the requested address are all in place before LoadRequest, since
// callbacks rely on them.
void CWebViewManager::OpenEmbedded(const char* url, float x, float y, float width, float height,
                                   IWebViewMessageListener* listener, bool showAfterOpen)
{
    TakeParentController();
    CHostWindow& window = CHostWindow::Get();
    if (mEmbeddedWebView != nullptr)
    {
        // The page being replaced is hidden and goes; the new one takes its place.
        mEmbeddedWebView->hidden = true;
        mEmbeddedWebView->SetDelegate(nullptr);
        window.RemoveSubview(mEmbeddedWebView.get());
        mEmbeddedWebView.reset();
    }
    mEmbeddedWebView = std::make_unique<CHostWebView>();
    CHostWebView& view = *mEmbeddedWebView;
    view.SetDelegate(this);
    view.hidden = !showAfterOpen;
    view.scalesPageToFit = true;
    view.transparentBackground = true;
    view.opaque = false;
    view.bounces = false;
    window.AddSubview(&view);
    window.BringToFront(&view);
    RepositionEmbedded(x, y, width, height);
    mEmbeddedWebViewMessageListener = listener;
    // The address after file substitution is what is kept, because IsFromRequestedPage compares
    // the loaded document with it.
    mEmbeddedRequestedUrl = CWebViewBridge::GetFileUrlIfExists(url);
    view.LoadRequest(mEmbeddedRequestedUrl.mText);
}

void CWebViewManager::ShowEmbedded()
{
    if (mEmbeddedWebView != nullptr)
    {
        mEmbeddedWebView->hidden = false;
    }
}

void CWebViewManager::HideEmbedded()
{
    if (mEmbeddedWebView != nullptr)
    {
        mEmbeddedWebView->hidden = true;
    }
}

// Turns fractions of the root size into a pixel frame for the current orientation. The zoom
// depends on the frame's width, so it is worked out again at once.
void CWebViewManager::RepositionEmbedded(float x, float y, float width, float height)
{
    if (mEmbeddedWebView == nullptr)
    {
        return;
    }
    const CHostWindow& window = CHostWindow::Get();
    const CWebViewBridge::SFrame frame = CWebViewBridge::ComputeEmbeddedFrame(
        x, y, width, height, window.GetRootWidth(), window.GetRootHeight(), window.GetDeviceOrientation());
    mEmbeddedWebView->frame = {frame.x, frame.y, frame.width, frame.height};
    UpdateZoom();
}

// Fits the content's width to the frame and pins the zoom there by making both limits equal: a
// frame 512 wide over content 1024 wide gives 0.5. Until the content has a width there is nothing
// to divide by and the zoom stays as it was.
void CWebViewManager::UpdateZoom()
{
    CHostWebView* view = mEmbeddedWebView.get();
    if (view == nullptr || view->contentWidth <= 0)
    {
        return;
    }
    const float zoom = static_cast<float>(view->frame.width) / static_cast<float>(view->contentWidth);
    view->minimumZoom = zoom;
    view->maximumZoom = zoom;
    view->zoom = zoom;
}

void CWebViewManager::SendEmbeddedMessage(const char* nameSpace, const char* message, const CVector<CString>& parameters)
{
    if (mEmbeddedWebView == nullptr)
    {
        return;
    }
    const CString script = CWebViewBridge::BuildScript(nameSpace, message, parameters);
    mEmbeddedWebView->EvaluateScript(script.mText);
}

// Can be called with no page open; the listener and the requested address are cleared either way.
void CWebViewManager::CloseEmbedded()
{
    if (mEmbeddedWebView != nullptr)
    {
        mEmbeddedWebView->SetDelegate(nullptr);
        CHostWindow::Get().RemoveSubview(mEmbeddedWebView.get());
        mEmbeddedWebView.reset();
    }
    mEmbeddedWebViewMessageListener = nullptr;
    mEmbeddedRequestedUrl.Set(nullptr);
}

// Decides whether the document now in the view may speak for the page that was opened. For a web
// address the hosts must match, ignoring case, while http and https are interchangeable. For any
// other requested address the document must be a file inside the bundle.
bool CWebViewManager::IsFromRequestedPage(const CHostWebView& view) const
{
    const SUrlParts requested = Parts(mEmbeddedRequestedUrl.mText);
    const SUrlParts page = Parts(view.GetDocumentUrl().c_str());
    if (!requested.ok || !page.ok)
    {
        return false;
    }
    if (IsWeb(requested.scheme))
    {
        return IsWeb(page.scheme) && !page.host.empty() && strcasecmp(page.host.c_str(), requested.host.c_str()) == 0;
    }
    return strcasecmp(page.scheme.c_str(), "file") == 0 && IsInBundle(page.path);
}

// Returns whether the view may go on to load the address. Ordinary addresses pass; a bridge
// address is stopped on every path, whether its message is delivered, refused or cannot be
// decoded.
bool CWebViewManager::ShouldStartLoad(CHostWebView& view, const char* url)
{
    if (!CWebViewBridge::IsBridgeUrl(url))
    {
        return true;
    }
    // A message, never a navigation.
    if (mEmbeddedWebViewMessageListener == nullptr)
    {
        return false;
    }
    if (&view != mEmbeddedWebView.get() || !IsFromRequestedPage(view))
    {
        ZV_LOG_WARNING(kChannel, "A page message from a page the game did not open was refused");
        return false;
    }
    CWebViewBridge::SMessage message;
    if (CWebViewBridge::DecodeMessage(url, message))
    {
        mEmbeddedWebViewMessageListener->OnWebViewMessage(message.mNamespace.mText, message.mMessage.mText,
                                                          message.mParameters);
    }
    return false;
}

// The hidden listener is taken out whichever view finished, so an embedded page that finishes
// while a hidden launch is pending drops that listener without a report.
void CWebViewManager::DidFinishLoad(CHostWebView& view)
{
    if (&view == mEmbeddedWebView.get())
    {
        UpdateZoom();
        view.contentOffsetX = 0;
        view.contentOffsetY = 0;
    }
    // Taken out before the call, so a listener that launches another page from its callback does
    // not have its new registration wiped.
    IWebViewListener* listener = mHiddenWebViewListener;
    mHiddenWebViewListener = nullptr; // every launch is reported at most once
    if (&view == mHiddenWebView.get() && listener != nullptr)
    {
        listener->OnWebViewPageLoadSuccess();
    }
}

void CWebViewManager::DidFailLoad(CHostWebView& view, const char* error)
{
    IWebViewListener* listener = mHiddenWebViewListener;
    mHiddenWebViewListener = nullptr;
    if (&view == mHiddenWebView.get() && listener != nullptr)
    {
        listener->OnWebViewPageLoadError(error);
    }
}
