#pragma once

#include "core/CString.h"
#include "core/CVector.h"

// Told the outcome of a hidden page's load, once.
class IWebViewListener
{
public:
    virtual ~IWebViewListener() = default;
    virtual void OnWebViewPageLoadSuccess() = 0;
    virtual void OnWebViewPageLoadError(const char* error) = 0;
};

// Told the messages the embedded page sends (by navigating to "zelvane://<namespace>/<message>/
// <parameter>/...").
class IWebViewMessageListener
{
public:
    virtual ~IWebViewMessageListener() = default;
    // message is null when the page sent a namespace only.
    virtual void OnWebViewMessage(const char* nameSpace, const char* message, const CVector<CString>& parameters) = 0;
};

class IWebView
{
public:
    virtual ~IWebView() = default;
    // A full-screen page with a toolbar (a Done button and the title); offlineFile ("name.type" in
    // the resource bundle, or null) is shown once when the page fails to load.
    virtual void ShowWebView(const char* url, const char* title, const char* offlineFile) = 0;
    // Loads url in a page nobody sees and reports the outcome to the listener, once.
    virtual void LaunchHiddenWebView(const char* url, IWebViewListener* listener) = 0;
    // A page over the game in a rectangle given in fractions of the screen, with the message
    // bridge to the listener.
    virtual void OpenEmbedded(const char* url, float x, float y, float width, float height,
                              IWebViewMessageListener* listener, bool showAfterOpen) = 0;
    virtual void ShowEmbedded() = 0;
    virtual void RepositionEmbedded(float x, float y, float width, float height) = 0;
    // Calls the page's script "Zelvane.onWebViewMessage(namespace, message, parameters...)".
    virtual void SendEmbeddedMessage(const char* nameSpace, const char* message, const CVector<CString>& parameters) = 0;
    virtual void HideEmbedded() = 0;
    virtual void CloseEmbedded() = 0;
    virtual bool IsEmbeddedOpened() const = 0;
    virtual bool IsEmbeddedVisible() const = 0;
};
