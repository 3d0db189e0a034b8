/*
 * Reports an install and first start by loading a URL in a hidden web view, and remembers in a
 * small JSON state whether that worked. CAdTruth loads the state when constructed, builds the URL
 * in NotifyInstallAndFirstStart and hands it to an executor. The executor's outcome comes back
 * through the listener methods, which mark the report as sent or count the failure, and then save.
 * A later notification after failures adds the delay and the number of attempts to the URL.
 */
#include "morvane/CAdTruth.h"

#include "core/CAdIdentifiersProvider.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CUri.h"
#include "core/CWebView.h"
#include "core/Log.h"
#include "core/Saturated.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"

#include <cstring>
#include <string>
#include <vector>

namespace Morvane
{
namespace
{
CString gLiveUrl;
CString gQaUrl;

const char* TextOf(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

// Null is treated as empty text, so callers can pass an optional value straight in.
std::string Encoded(const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    std::vector<char> buffer(Http::CUri::EncodedSize(length));
    Http::CUri::EncodeUrlParameter(text != nullptr ? text : "", buffer.data(),
                                   static_cast<unsigned int>(buffer.size()));
    return buffer.data();
}

// Copies url into buffer, cut to size - 1 characters.
char* Finish(const std::string& url, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return buffer;
    // One place is kept for the terminator: a URL of 10 characters in a buffer of 8 is cut to 7,
    // with the zero at index 7.
    size_t length = url.size();
    if (length > static_cast<size_t>(size - 1))
    {
        ZV_LOG_WARNING("backend", "the first-start URL of %zu characters is cut to %d", length, size - 1);
        length = static_cast<size_t>(size - 1);
    }
    std::memcpy(buffer, url.data(), length);
    buffer[length] = '\0';
    return buffer;
}
} // namespace

const char* const CAdTruth::mSavedStateFileName = "adtruth-state.dat";

void CAdTruth::SetDefaultUrls(const char* liveUrl, const char* qaUrl)
{
    gLiveUrl = liveUrl;
    gQaUrl = qaUrl;
}

const char* CAdTruth::GetDefaultLiveUrl()
{
    // Gives empty text, not null, as long as no URL has been set. The pointer leads into the
    // global string, so it should not be kept across another SetDefaultUrls.
    return TextOf(gLiveUrl);
}

const char* CAdTruth::GetDefaultQAUrl()
{
    return TextOf(gQaUrl);
}

// Returns false and leaves the members untouched when there is no text or its root is not an
// object. A key of the wrong type resets its member to zero, false or empty, while a missing key
// leaves the member as it was.
bool CAdTruth::CSavedAdTruthState::Load(IPersistenceManager& persistence, const char* name)
{
    CString text;
    if (!persistence.LoadText(name, text, 0) || text.GetText() == nullptr)
        return false;
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        StateFiles::ParseJson(text.GetText(), static_cast<int>(std::strlen(text.GetText())), parser);
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_OBJECT)
        return false;
    if (const Json::CJsonNode* node = root->GetObjectValue("firstAttemptTimestamp"))
        mFirstAttemptTimestamp = node->GetType() == Json::CJsonNode::TYPE_INTEGER ? node->GetInteger() : 0;
    if (const Json::CJsonNode* node = root->GetObjectValue("numFailedAttempts"))
        mNumFailedAttempts =
            node->GetType() == Json::CJsonNode::TYPE_INTEGER ? static_cast<int>(node->GetInteger()) : 0;
    if (const Json::CJsonNode* node = root->GetObjectValue("notificationSent"))
        mNotificationSent = node->GetType() == Json::CJsonNode::TYPE_BOOL && node->GetBool();
    if (const Json::CJsonNode* node = root->GetObjectValue("installReferrer"))
        mInstallReferrer = node->GetType() == Json::CJsonNode::TYPE_STRING ? CString(node->GetString()) : CString();
    return true;
}

void CAdTruth::CSavedAdTruthState::Save(IPersistenceManager& persistence, const char* name) const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("firstAttemptTimestamp", mFirstAttemptTimestamp);
    root.AddObjectValue("numFailedAttempts", mNumFailedAttempts);
    root.AddObjectValue("notificationSent", mNotificationSent);
    // An empty referrer is left out of the file, and Load then finds no key and keeps the member's
    // initial value.
    if (TextOf(mInstallReferrer)[0] != '\0')
        root.AddObjectValue("installReferrer", TextOf(mInstallReferrer));
    const CString text = Json::CJsonEncoder::Encode(root);
    persistence.SaveText(name, TextOf(text), 0, 0);
}

CAdTruth::CAdTruth(IAdTruthExecutor* executor, IPersistenceManager* persistence,
                   IInstallIdProvider* installIdProvider, CClientFlavourProvider* clientFlavourProvider,
                   ITimeProvider& timeProvider, const char* firstStartUrl, EPlatform platform, const char* androidId,
                   bool pingAllowed, InstallReferrerSource installReferrerSource)
    : mExecutor(executor), mPersistence(persistence), mInstallIdProvider(installIdProvider),
      mClientFlavourProvider(clientFlavourProvider), mTimeProvider(&timeProvider), mFirstStartUrl(firstStartUrl),
      mPlatform(platform), mAndroidId(androidId)
{
    if (mPersistence != nullptr)
        mSavedState.Load(*mPersistence, mSavedStateFileName);
    // When the ping is not allowed, the report is marked as sent and that mark is saved, so later
    // starts that load this state stay silent too, even if they allow the ping.
    if (!pingAllowed && !mSavedState.mNotificationSent)
    {
        mSavedState.mNotificationSent = true;
        Save();
    }
    if (installReferrerSource != nullptr)
    {
        CString referrer;
        installReferrerSource(referrer);
        // A referrer found now replaces the stored one; an empty answer keeps the one saved by an
        // earlier start.
        if (TextOf(referrer)[0] != '\0')
        {
            mSavedState.mInstallReferrer = referrer;
            Save();
        }
    }
}

void CAdTruth::Save() const
{
    if (mPersistence != nullptr)
        mSavedState.Save(*mPersistence, mSavedStateFileName);
}

// Does nothing once the report is marked as sent. The mark is not set here but in
// OnExecutionSuccess, so further calls made before that callback start another execution.
void CAdTruth::NotifyInstallAndFirstStart(const AdIdentifiers::SAdIdentifiers& identifiers)
{
    if (mSavedState.mNotificationSent)
        return;
    if (TextOf(mFirstStartUrl)[0] == '\0')
    {
        ZV_LOG_INFO("backend", "no first-start URL is configured; the install is not reported");
        return;
    }
    if (mExecutor == nullptr)
        return;
    char url[kUrlSize] = {};
    GenerateFullUrl(identifiers, url, kUrlSize);
    mExecutor->Execute(url, this);
}

void CAdTruth::OnExecutionSuccess()
{
    mSavedState.mNotificationSent = true;
    Save();
}

// Only records the failure and starts no retry; the next NotifyInstallAndFirstStart makes the new
// attempt. The time is taken at the first failure alone, so the delay is measured from there
// however many follow.
void CAdTruth::OnExecutionFailed(const char*)
{
    if (mSavedState.mNumFailedAttempts == 0)
        mSavedState.mFirstAttemptTimestamp = mTimeProvider->GetSecsSince1970();
    ++mSavedState.mNumFailedAttempts;
    Save();
}

char* CAdTruth::SetPlatformIdentifiersIos(const AdIdentifiers::SAdIdentifiers& identifiers, char* buffer,
                                          int size) const
{
    // The buffer is input as well as output: it must already hold terminated text, to which the
    // parameters are appended. Working on a copy keeps Finish from reading the memory it writes.
    std::string url = buffer != nullptr ? buffer : "";
    const char* id = TextOf(identifiers.mAdvertisingId);
    // The limited flag is the inverse of mTrackingEnabled, so enabled tracking sends "false".
    // Without an advertising id neither parameter is added.
    if (id[0] != '\0')
        url += "&idfa=" + Encoded(id) + "&idfa_limited=" + (identifiers.mTrackingEnabled ? "false" : "true");
    return Finish(url, buffer, size);
}

char* CAdTruth::SetPlatformIdentifiersAndroid(const AdIdentifiers::SAdIdentifiers& identifiers, char* buffer,
                                              int size) const
{
    std::string url = buffer != nullptr ? buffer : "";
    const char* id = TextOf(identifiers.mAdvertisingId);
    if (id[0] != '\0')
        url += "&googleAdId=" + Encoded(id) + "&googleAdId_limited=" +
               (identifiers.mTrackingEnabled ? "false" : "true");
    // The Android id is independent of the advertising id; either can appear without the other.
    if (TextOf(mAndroidId)[0] != '\0')
        url += "&androidId=" + Encoded(TextOf(mAndroidId));
    return Finish(url, buffer, size);
}

// Assembles the URL in stages through the caller's buffer, which has to exist because it is read
// back as text halfway. An install id abc with flavour 3 starts as
// "?installId=abc&clientFlavourId=3"; the question mark is added unconditionally, so the
// configured URL must not contain a query of its own.
char* CAdTruth::GenerateFullUrl(const AdIdentifiers::SAdIdentifiers& identifiers, char* buffer, int size) const
{
    const char* installId = mInstallIdProvider != nullptr ? mInstallIdProvider->GetInstallId() : "";
    const int flavour = mClientFlavourProvider != nullptr ? mClientFlavourProvider->GetClientFlavour() : 0;
    std::string url = std::string(TextOf(mFirstStartUrl)) + "?installId=" + Encoded(installId) +
                      "&clientFlavourId=" + std::to_string(flavour);
    Finish(url, buffer, size);
    // Platform 0 adds the iOS identifiers and 1 the Android ones; any other value adds none.
    if (static_cast<int>(mPlatform) == 0)
        SetPlatformIdentifiersIos(identifiers, buffer, size);
    else if (static_cast<int>(mPlatform) == 1)
        SetPlatformIdentifiersAndroid(identifiers, buffer, size);
    // Takes up the text that the platform step extended; going on with the old string would lose
    // those identifiers.
    url = buffer;
    // Zero means that nothing is known and leaves the parameter out; 1 gives "true" and any other
    // value "false".
    if (identifiers.mInstallAttribution != 0)
        url += std::string("&iAdDriven=") + (identifiers.mInstallAttribution == 1 ? "true" : "false");
    if (TextOf(mSavedState.mInstallReferrer)[0] != '\0')
        url += "&referrer=" + Encoded(TextOf(mSavedState.mInstallReferrer));
    if (mSavedState.mNumFailedAttempts > 0)
    {
        // The stored first attempt may lie anywhere: the delay is held at the range's ends.
        const long long delay =
            Saturated::Sub(mTimeProvider->GetSecsSince1970(), mSavedState.mFirstAttemptTimestamp);
        // A clock set back since the first failure would make the delay negative, so it is raised
        // to 0. A first failure at 1000 and a call at 1600 give a deliveryDelay of 600.
        url += "&deliveryDelay=" + std::to_string(delay > 0 ? delay : 0) +
               "&numFailedAttempts=" + std::to_string(mSavedState.mNumFailedAttempts);
    }
    return Finish(url, buffer, size);
}

// Takes ownership of the web view, whether passed in or created here, and the destructor deletes
// it; a caller must not delete the one it supplied.
CAdTruthExecutor::CAdTruthExecutor(IWebView* webView) : mWebView(webView != nullptr ? webView : new CWebView()) {}

CAdTruthExecutor::~CAdTruthExecutor()
{
    delete mWebView;
}

void CAdTruthExecutor::Execute(const char* url, IAdTruthListener* listener)
{
    // Stored before the launch, so that a result reported during the launch already finds its
    // listener. A later Execute replaces it.
    mListener = listener;
    mWebView->LaunchHiddenWebView(url, this);
}

void CAdTruthExecutor::OnWebViewPageLoadSuccess()
{
    if (mListener != nullptr)
        mListener->OnExecutionSuccess();
}

void CAdTruthExecutor::OnWebViewPageLoadError(const char* error)
{
    if (mListener != nullptr)
        mListener->OnExecutionFailed(error);
}
} // namespace Morvane
