/*
 * Fetches a page without showing it and tells the view's delegate how the load ended; it also
 * keeps the host window's size, orientation, rotation observers and list of views. LoadRequest
 * builds a transfer and registers Poll as a source on the main run loop. Poll drives libcurl a
 * step per call without blocking and hands the outcome to Finish, which clears the load before
 * calling the delegate. The transfer and the run-loop source belong together: both are set by
 * LoadRequest and dropped by StopLoading.
 */
#include "platform/CHostWebView.h"

#include "core/Log.h"
#include "platform/CHostRunLoop.h"
#include "platform/CPlatformFolders.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <curl/curl.h>
#include <mutex>
#include <sys/stat.h>

namespace
{
constexpr const char* kChannel = "webview";

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

// Reports the whole chunk as consumed, because libcurl aborts a transfer whose write callback
// returns a smaller number.
size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count; // no HTML engine: the page is fetched, not shown
}

// A part of url through libcurl's URL parser (decoded when asked); empty when it has none.
std::string UrlPart(const char* url, CURLUPart part, unsigned int flags)
{
    std::string result;
    CURLU* handle = curl_url();
    if (handle == nullptr)
    {
        return result;
    }
    // The flag lets the parser accept schemes libcurl itself cannot fetch, so LoadRequest still
    // gets their name and decides what to do.
    if (curl_url_set(handle, CURLUPART_URL, url, CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
    {
        char* text = nullptr;
        if (curl_url_get(handle, part, &text, flags) == CURLUE_OK && text != nullptr)
        {
            result = text;
            curl_free(text);
        }
    }
    curl_url_cleanup(handle);
    return result;
}

// Whether path names an existing regular file inside the resource bundle (links resolved).
bool IsBundleFile(const std::string& path)
{
    char resolved[PATH_MAX];
    char root[PATH_MAX];
    const std::string bundle = CPlatformFolders::GetBundleRoot();
    if (realpath(path.c_str(), resolved) == nullptr || realpath(bundle.c_str(), root) == nullptr)
    {
        return false;
    }
    std::string rootText = root;
    // The trailing slash makes the prefix test stop at a folder boundary: with the root
    // "/app/res", the file "/app/res2/a.html" does not match "/app/res/".
    if (rootText.empty() || rootText.back() != '/')
    {
        rootText.push_back('/');
    }
    struct stat info = {};
    return std::string(resolved).rfind(rootText, 0) == 0 && stat(resolved, &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace

struct CHostWebView::STransfer
{
    // The easy handle has to leave the multi handle before either is cleaned up. If creating one
    // of them failed, only the other is released.
    ~STransfer()
    {
        if (multi != nullptr && easy != nullptr)
        {
            curl_multi_remove_handle(multi, easy);
        }
        if (easy != nullptr)
        {
            curl_easy_cleanup(easy);
        }
        if (multi != nullptr)
        {
            curl_multi_cleanup(multi);
        }
    }

    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    // libcurl keeps a pointer to this buffer, so it must live as long as the easy handle; the
    // destructor body cleans that handle up before the members go.
    char error[CURL_ERROR_SIZE] = {};
    std::string url;
    // A load decided before any transfer (a bundle file, a refused address): reported on the next
    // turn like any other.
    bool decided = false;
    bool decidedOk = false;
    std::string decidedError;
};

CHostWebView::CHostWebView() = default;

CHostWebView::~CHostWebView()
{
    // The run-loop source captures this view, so it must be removed before the view is gone.
    StopLoading();
}

// True from LoadRequest until the outcome is reported or the load is stopped, also for a load that
// was decided without a transfer.
bool CHostWebView::IsLoading() const
{
    return mTransfer != nullptr;
}

// Drops the current load without telling the delegate; with no load it does nothing.
void CHostWebView::StopLoading()
{
    if (mSource != 0)
    {
        CHostRunLoop::Main().RemoveSource(mSource);
        mSource = 0;
    }
    mTransfer.reset();
}

void CHostWebView::Navigate(const char* url)
{
    LoadRequest(url);
}

void CHostWebView::LoadRequest(const char* url)
{
    // The delegate is asked before the current load is stopped, so a refused address leaves that
    // load running.
    if (url == nullptr || (mDelegate != nullptr && !mDelegate->ShouldStartLoad(*this, url)))
    {
        return;
    }
    StopLoading();
    auto transfer = std::make_unique<STransfer>();
    transfer->url = url;
    const std::string scheme = UrlPart(url, CURLUPART_SCHEME, 0);
    if (scheme == "file")
    {
        transfer->decided = true;
        transfer->decidedOk = IsBundleFile(UrlPart(url, CURLUPART_PATH, CURLU_URLDECODE));
        // Set whatever the check gave: Finish ignores the text when the load succeeded.
        transfer->decidedError = "The file is not a resource of the application.";
    }
    else if (scheme == "http" || scheme == "https")
    {
        InitCurlOnce();
        transfer->multi = curl_multi_init();
        transfer->easy = curl_easy_init();
        if (transfer->multi == nullptr || transfer->easy == nullptr)
        {
            transfer->decided = true;
            transfer->decidedError = "The page could not be requested.";
        }
        else
        {
            CURL* easy = transfer->easy;
            curl_easy_setopt(easy, CURLOPT_URL, url);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            // Redirects are held to the same two schemes, so a web page cannot lead the transfer
            // to a file address.
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT, 60L);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "zelvane/1.0");
            // Nothing is sent yet: the transfer advances when Poll calls curl_multi_perform.
            curl_multi_add_handle(transfer->multi, easy);
        }
    }
    else
    {
        transfer->decided = true;
        transfer->decidedError = "The address is not supported.";
    }
    mTransfer = std::move(transfer);
    mSource = CHostRunLoop::Main().AddSource([this] { Poll(); });
}

void CHostWebView::Poll()
{
    if (mTransfer == nullptr)
    {
        return;
    }
    if (mTransfer->decided)
    {
        Finish(mTransfer->decidedOk, mTransfer->decidedError, mTransfer->url);
        return;
    }
    int running = 0;
    curl_multi_perform(mTransfer->multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(mTransfer->multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        const CURLcode result = message->data.result;
        long status = 0;
        char* effective = nullptr;
        curl_easy_getinfo(mTransfer->easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(mTransfer->easy, CURLINFO_EFFECTIVE_URL, &effective);
        // The effective address is the one reached after redirects. libcurl owns its text, so it
        // is copied before Finish frees the handle.
        const std::string effectiveUrl = effective != nullptr ? effective : mTransfer->url;
        if (result != CURLE_OK)
        {
            // libcurl may leave the buffer empty on an error; the general text for the code is
            // used then.
            const std::string error = mTransfer->error[0] != 0 ? mTransfer->error : curl_easy_strerror(result);
            Finish(false, error, effectiveUrl);
        }
        else if (status >= 400)
        {
            Finish(false, std::string("HTTP error ") + std::to_string(status), effectiveUrl);
        }
        else
        {
            Finish(true, std::string(), effectiveUrl);
        }
        // Finish has destroyed the transfer and the delegate may have deleted the view, so the
        // loop must not read another message.
        return;
    }
}

// The strings are taken by value because Poll passes members of the transfer, which StopLoading
// destroys before they are used.
void CHostWebView::Finish(bool ok, std::string error, std::string effectiveUrl)
{
    // Comes before the delegate call, so that the delegate sees no load in progress and a load it
    // starts is not cancelled here.
    StopLoading();
    if (ok)
    {
        // A failed load skips this, so the address and content size of the last successful one
        // stay.
        mDocumentUrl = effectiveUrl;
        contentWidth = frame.width;
        contentHeight = frame.height;
    }
    else
    {
        ZV_LOG_INFO(kChannel, "Page load failed: %s", error.c_str());
    }
    // The delegate may start another load or delete this view: nothing is touched afterwards.
    if (mDelegate != nullptr)
    {
        if (ok)
        {
            mDelegate->DidFinishLoad(*this);
        }
        else
        {
            mDelegate->DidFailLoad(*this, error.c_str());
        }
    }
}

std::string CHostWebView::EvaluateScript(const char* script)
{
    mScripts.emplace_back(script != nullptr ? script : "");
    return std::string();
}

CHostWindow& CHostWindow::Get()
{
    static CHostWindow window;
    return window;
}

void CHostWindow::SetRootSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
}

void CHostWindow::SetDeviceOrientation(int orientation)
{
    // Setting the current orientation again notifies nobody.
    if (orientation == mOrientation)
    {
        return;
    }
    mOrientation = orientation;
    const auto observers = mRotationObservers; // an observer may remove itself
    // The pass runs over the copy: an observer added during it waits for the next change, and one
    // removed during it is still called if its turn has not come.
    for (const auto& observer : observers)
    {
        observer.second();
    }
}

int CHostWindow::AddRotationObserver(std::function<void()> observer)
{
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer observer.
    const int id = mNextObserverId++;
    mRotationObservers.emplace_back(id, std::move(observer));
    return id;
}

void CHostWindow::RemoveRotationObserver(int id)
{
    for (auto it = mRotationObservers.begin(); it != mRotationObservers.end(); ++it)
    {
        if (it->first == id)
        {
            mRotationObservers.erase(it);
            return;
        }
    }
}

void CHostWindow::AddSubview(CHostWebView* view)
{
    // Removing first keeps a view in the list once and moves one already there to the end, which
    // is what BringToFront relies on.
    RemoveSubview(view);
    mSubviews.push_back(view);
}

void CHostWindow::BringToFront(CHostWebView* view)
{
    AddSubview(view);
}

void CHostWindow::RemoveSubview(CHostWebView* view)
{
    // Only the pointer leaves the list, the view itself is not deleted; a view that is not listed
    // changes nothing.
    mSubviews.erase(std::remove(mSubviews.begin(), mSubviews.end(), view), mSubviews.end());
}
