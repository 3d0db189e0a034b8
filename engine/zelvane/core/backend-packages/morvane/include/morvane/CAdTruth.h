#pragma once

// Tells the install-attribution service, once per installation, that the app was installed and
// started: a first-start URL with the install id, the client flavour and the advertising
// identifiers, loaded in a hidden web page. Failed attempts are counted in "adtruth-state.dat" and
// the next run's attempt says how late it comes.

#include "core/CString.h"
#include "morvane/AppApi.h"
#include "morvane/ClientInfo.h"

#include "core/IWebView.h"

namespace AdIdentifiers
{
struct SAdIdentifiers;
}

namespace Morvane
{
class CClientFlavourProvider;
class IPersistenceManager;
class ITimeProvider;

class IAdTruthListener
{
public:
    virtual ~IAdTruthListener() = default;
    virtual void OnExecutionSuccess() = 0;
    virtual void OnExecutionFailed(const char* error) = 0;
};

class IAdTruthExecutor
{
public:
    virtual ~IAdTruthExecutor() = default;
    virtual void Execute(const char* url, IAdTruthListener* listener) = 0;
};

// Loads the URL in a hidden web page and reports the outcome.
class CAdTruthExecutor : public IAdTruthExecutor, public IWebViewListener
{
public:
    // Takes the web view; null makes the platform's.
    explicit CAdTruthExecutor(IWebView* webView = nullptr);
    ~CAdTruthExecutor() override;
    CAdTruthExecutor(const CAdTruthExecutor&) = delete;
    CAdTruthExecutor& operator=(const CAdTruthExecutor&) = delete;

    void Execute(const char* url, IAdTruthListener* listener) override;
    void OnWebViewPageLoadSuccess() override;
    void OnWebViewPageLoadError(const char* error) override;

private:
    IWebView* mWebView;
    IAdTruthListener* mListener = nullptr;
};

class CAdTruth : public IAdTruthListener, public IInstallAttributionPinger
{
public:
    static constexpr int kUrlSize = 1024;
    static const char* const mSavedStateFileName;

    class CSavedAdTruthState
    {
    public:
        bool Load(IPersistenceManager& persistence, const char* name);
        void Save(IPersistenceManager& persistence, const char* name) const;

        long long mFirstAttemptTimestamp = 0;
        int mNumFailedAttempts = 0;
        bool mNotificationSent = false;
        CString mInstallReferrer;
    };

    // Where the platform reports the install referrer; leaves the text as it is when there is none.
    using InstallReferrerSource = void (*)(CString& referrer);

    // The first-start endpoints of the deployment's configuration; none are built in.
    static void SetDefaultUrls(const char* liveUrl, const char* qaUrl);
    static const char* GetDefaultLiveUrl();
    static const char* GetDefaultQAUrl();

    // platform: 0 iOS, 1 Android. pingAllowed false marks a ping not yet made as made.
    CAdTruth(IAdTruthExecutor* executor, IPersistenceManager* persistence, IInstallIdProvider* installIdProvider,
             CClientFlavourProvider* clientFlavourProvider, ITimeProvider& timeProvider, const char* firstStartUrl,
             EPlatform platform, const char* androidId, bool pingAllowed,
             InstallReferrerSource installReferrerSource = nullptr);

    void NotifyInstallAndFirstStart(const AdIdentifiers::SAdIdentifiers& identifiers) override;
    void OnExecutionSuccess() override;
    void OnExecutionFailed(const char* error) override;

    // Every parameter value is percent-encoded; the text is cut to size - 1 characters.
    char* GenerateFullUrl(const AdIdentifiers::SAdIdentifiers& identifiers, char* buffer, int size) const;
    char* SetPlatformIdentifiersIos(const AdIdentifiers::SAdIdentifiers& identifiers, char* buffer, int size) const;
    char* SetPlatformIdentifiersAndroid(const AdIdentifiers::SAdIdentifiers& identifiers, char* buffer,
                                        int size) const;

    const CSavedAdTruthState& GetSavedState() const { return mSavedState; }

private:
    void Save() const;

    IAdTruthExecutor* mExecutor;
    IPersistenceManager* mPersistence;
    IInstallIdProvider* mInstallIdProvider;
    CClientFlavourProvider* mClientFlavourProvider;
    ITimeProvider* mTimeProvider;
    CString mFirstStartUrl;
    CSavedAdTruthState mSavedState;
    EPlatform mPlatform;
    CString mAndroidId;
};
} // namespace Morvane
