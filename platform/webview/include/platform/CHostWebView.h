#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CHostWebView;

// What a web view asks of and tells its delegate, on the main thread.
class IHostWebViewDelegate
{
public:
    virtual ~IHostWebViewDelegate() = default;
    // Every load request (the view's own loads and the page's navigations): false refuses it.
    virtual bool ShouldStartLoad(CHostWebView& view, const char* url) = 0;
    virtual void DidFinishLoad(CHostWebView& view) = 0;
    virtual void DidFailLoad(CHostWebView& view, const char* error) = 0;
};

// Stand-in for the phone OS's web view. There is no HTML engine on this host: the view keeps its
// frame and flags, fetches the page it is asked to load (GET over http or https, following up to
// five redirects, or a file inside the resource bundle; nothing else) and reports the outcome to
// its delegate from the main run loop. An HTTP answer of 400 or above counts as a failed load.
// Scripts are kept in order, not run. Main thread only.
class CHostWebView
{
public:
    struct SRect
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    CHostWebView();
    ~CHostWebView(); // stops a load in flight; the delegate hears nothing more

    CHostWebView(const CHostWebView&) = delete;
    CHostWebView& operator=(const CHostWebView&) = delete;

    void SetDelegate(IHostWebViewDelegate* delegate) { mDelegate = delegate; }

    // Asks the delegate, then starts fetching url (a load in flight is dropped). A refused request
    // changes nothing.
    void LoadRequest(const char* url);
    void StopLoading();
    bool IsLoading() const;
    // The page shown: the address the last finished load ended at (after redirects).
    const std::string& GetDocumentUrl() const { return mDocumentUrl; }
    // The page navigates to url (a link or its script): asked of the delegate like any load.
    void Navigate(const char* url);

    // Evaluates a script in the page; no engine here, so the result is always empty.
    std::string EvaluateScript(const char* script);
    const std::vector<std::string>& GetEvaluatedScripts() const { return mScripts; }

    SRect frame;
    bool hidden = false;
    bool userInteraction = true;
    bool scalesPageToFit = false;
    bool bounces = true;
    bool opaque = true;
    bool transparentBackground = false;
    float minimumZoom = 1.0f, maximumZoom = 1.0f, zoom = 1.0f;
    int contentOffsetX = 0, contentOffsetY = 0;
    // The page's content size; a page laid out to the view without an engine: the frame's size,
    // until set otherwise.
    int contentWidth = 0, contentHeight = 0;

private:
    struct STransfer;

    void Poll();
    void Finish(bool ok, std::string error, std::string effectiveUrl); // copies: the transfer goes first

    IHostWebViewDelegate* mDelegate = nullptr;
    std::unique_ptr<STransfer> mTransfer;
    int mSource = 0;
    std::string mDocumentUrl;
    std::vector<std::string> mScripts;
};

// The key window of the game: the root view's size, the device orientation and the subviews laid
// over the game, front last. Defaults: 1024 by 768, orientation 3 (landscape).
class CHostWindow
{
public:
    static CHostWindow& Get();

    int GetRootWidth() const { return mWidth; }
    int GetRootHeight() const { return mHeight; }
    void SetRootSize(int width, int height);
    // The platform's device orientation: 1 portrait, 2 upside down, 3 and 4 landscape, 5 and 6 face
    // up and down, 0 unknown.
    int GetDeviceOrientation() const { return mOrientation; }
    // A change is told to every rotation observer.
    void SetDeviceOrientation(int orientation);
    // Told each change of the device orientation; answers the id to remove it with.
    int AddRotationObserver(std::function<void()> observer);
    void RemoveRotationObserver(int id);

    void AddSubview(CHostWebView* view);
    void BringToFront(CHostWebView* view);
    void RemoveSubview(CHostWebView* view);
    const std::vector<CHostWebView*>& GetSubviews() const { return mSubviews; }

    // A view controller presented modally over the game (by name), or empty.
    void PresentModal(const char* name) { mModal = name != nullptr ? name : ""; }
    void DismissModal() { mModal.clear(); }
    const std::string& GetModal() const { return mModal; }

private:
    int mWidth = 1024;
    int mHeight = 768;
    int mOrientation = 3;
    std::vector<CHostWebView*> mSubviews;
    std::string mModal;
    std::vector<std::pair<int, std::function<void()>>> mRotationObservers;
    int mNextObserverId = 1;
};
