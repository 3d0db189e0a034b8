/*
 * Forwards the web-view calls to the manager held by CWebViewPlatform and keeps the two flags of
 * the embedded page. OpenEmbedded, ShowEmbedded, HideEmbedded and CloseEmbedded set the flags
 * before they forward, so code that runs during the call already sees the new state. Only
 * ShowEmbedded depends on a flag.
 */
#include "core/CWebView.h"

#include "core/CWebViewManager.h"
#include "core/CWebViewPlatform.h"

bool CWebView::mOpened = false;
bool CWebView::mVisible = false;

CWebView::CWebView() : mPlatform(new CWebViewPlatform()) {}

CWebView::~CWebView()
{
    delete mPlatform;
}

void CWebView::ShowWebView(const char* url, const char* title, const char* offlineFile)
{
    mPlatform->GetManager().ShowWebView(url, title, offlineFile);
}

void CWebView::LaunchHiddenWebView(const char* url, IWebViewListener* listener)
{
    mPlatform->GetManager().LaunchHiddenWebView(url, listener);
}

void CWebView::OpenEmbedded(const char* url, float x, float y, float width, float height,
                            IWebViewMessageListener* listener, bool showAfterOpen)
{
    mOpened = true;
    // With showAfterOpen false the page counts as opened but not visible until ShowEmbedded is
    // called.
    mVisible = showAfterOpen;
    mPlatform->GetManager().OpenEmbedded(url, x, y, width, height, listener, showAfterOpen);
}

void CWebView::ShowEmbedded()
{
    // Without this check the visible flag could be set for a page that was never opened or is
    // already closed.
    if (!mOpened)
    {
        return;
    }
    mVisible = true;
    mPlatform->GetManager().ShowEmbedded();
}

void CWebView::RepositionEmbedded(float x, float y, float width, float height)
{
    mPlatform->GetManager().RepositionEmbedded(x, y, width, height);
}

void CWebView::SendEmbeddedMessage(const char* nameSpace, const char* message, const CVector<CString>& parameters)
{
    mPlatform->GetManager().SendEmbeddedMessage(nameSpace, message, parameters);
}

void CWebView::HideEmbedded()
{
    // mOpened stays set, so ShowEmbedded can bring the page back.
    mVisible = false;
    mPlatform->GetManager().HideEmbedded();
}

void CWebView::CloseEmbedded()
{
    // A closed page is not visible either: keeping the visible flag would report a page on screen
    // that no longer exists.
    mOpened = false;
    mVisible = false;
    mPlatform->GetManager().CloseEmbedded();
}
