#include "tessun/crosspromo/CrossPromoPlacement.h"

#include "core/CRand.h"
#include "core/CUri.h"
#include "core/CUrlLauncher.h"
#include "core/Log.h"
#include "morvane/AppApi.h"
#include "morvane/TimeProvider.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace CrossPromo
{
namespace
{
constexpr int kPlatformIos = 0;
constexpr int kPlatformAndroid = 1;
constexpr unsigned int kBufferSize = CCrossPromoPlacement::kMaxTextLength + 1;

const Morvane::CTimeProvider kCoreClock;

const char* Text(const CString& text)
{
    return text.mText != nullptr ? text.mText : "";
}

bool StartsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix != 0; ++text, ++prefix)
    {
        if (std::tolower(static_cast<unsigned char>(*text)) != *prefix)
            return false;
    }
    return true;
}

// One query value, percent-encoded; the empty text when its encoded form does not fit.
struct CEncoded
{
    explicit CEncoded(const char* text) { Http::CUri::EncodeUrlParameter(text, mBuffer, kBufferSize); }
    char mBuffer[kBufferSize] = {};
};
} // namespace

void CDefaultUrlLauncher::OpenUrl(const char* url)
{
    CUrlLauncher::OpenUrl(url);
}

CCrossPromoPlacement::CCrossPromoPlacement(const CCrossPromoEntry* entry, EPlatform platform, const char* installId,
                                           const char* advertisingId, bool advertisingTrackingEnabled,
                                           Morvane::CCoreUserId coreUserId, int signInSource, int gameId,
                                           Morvane::AppApi* trackingApi, const Morvane::SRpcData& rpc,
                                           IUrlLauncher* urlLauncher, const Morvane::ITimeProvider* clock)
    : mEntry(entry), mPlatform(platform), mInstallId(installId != nullptr ? installId : ""),
      mAdvertisingId(advertisingId != nullptr ? advertisingId : ""),
      mAdvertisingTrackingEnabled(advertisingTrackingEnabled), mCoreUserId(coreUserId), mSignInSource(signInSource),
      mGameId(gameId), mTrackingApi(trackingApi), mRpc(rpc),
      mUrlLauncher(urlLauncher != nullptr ? urlLauncher : new CDefaultUrlLauncher()),
      mOwnsUrlLauncher(urlLauncher == nullptr), mClock(clock != nullptr ? clock : &kCoreClock)
{
}

CCrossPromoPlacement::~CCrossPromoPlacement()
{
    if (mOwnsUrlLauncher)
        delete mUrlLauncher;
}

void CCrossPromoPlacement::BuildString(CString& out, const char* format, ...)
{
    char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (written < 0)
        buffer[0] = 0;
    out.Set(buffer);
}

long long CCrossPromoPlacement::NowSecs() const
{
    return mClock->GetSecsSince1970();
}

void CCrossPromoPlacement::StartCrossPromoSession()
{
    BuildString(mSessionId, "%08lx", static_cast<unsigned long>(CRand::Rand()));
}

void CCrossPromoPlacement::Track(ECall call, bool wasShown, const char* reason)
{
    if (mEntry == nullptr || mTrackingApi == nullptr)
        return;
    const char* const placement = CCrossPromoEntry::GetPlacementName(mEntry->mPlacement);
    const long long clientMsts = NowSecs() * 1000;
    const char* const type = "crosspromotion";
    switch (call)
    {
    case ECall_Saw:
        mTrackingApi->trackUserSawCallToAction(mRpc, mSignInSource, mCoreUserId, Text(mInstallId), type, mGameId,
                                               mEntry->mTargetAppId, Text(mEntry->mModeText), placement,
                                               Text(mSessionId), Text(mEntry->mCampaignTypeText),
                                               Text(mEntry->mTrackingTag), mEntry->mId, wasShown, reason, clientMsts);
        break;
    case ECall_Clicked:
        mTrackingApi->trackUserClickedCallToAction(mRpc, mSignInSource, mCoreUserId, Text(mInstallId), type, mGameId,
                                                   mEntry->mTargetAppId, Text(mEntry->mModeText), placement,
                                                   Text(mSessionId), Text(mEntry->mCampaignTypeText),
                                                   Text(mEntry->mTrackingTag), mEntry->mId, wasShown, reason,
                                                   clientMsts);
        break;
    case ECall_Closed:
        mTrackingApi->trackUserClosedCallToAction(mRpc, mSignInSource, mCoreUserId, Text(mInstallId), type, mGameId,
                                                  mEntry->mTargetAppId, Text(mEntry->mModeText), placement,
                                                  Text(mSessionId), Text(mEntry->mCampaignTypeText),
                                                  Text(mEntry->mTrackingTag), mEntry->mId, wasShown, reason,
                                                  clientMsts);
        break;
    }
}

void CCrossPromoPlacement::TrackUserSawCallToAction(bool wasShown, const char* reason)
{
    Track(ECall_Saw, wasShown, reason != nullptr ? reason : "");
}

void CCrossPromoPlacement::TrackUserClickedCallToAction()
{
    Track(ECall_Clicked, true, "");
}

void CCrossPromoPlacement::TrackUserClosedCallToAction(bool userClosed)
{
    Track(ECall_Closed, true, "");
    if (!userClosed && mEntry != nullptr && mEntry->mMode == CCrossPromoEntry::EPromoMode_Dogear)
    {
        // The dog-ear stays on screen: a new showing begins.
        StartCrossPromoSession();
        Track(ECall_Saw, true, "");
    }
}

bool CCrossPromoPlacement::BuildAppStoreRedirectLink(CString& out, const char* baseUrl)
{
    out.Set("");
    if (mEntry == nullptr)
        return false;
    if (baseUrl == nullptr || !(StartsWithNoCase(baseUrl, "http://") || StartsWithNoCase(baseUrl, "https://")))
    {
        ZV_LOG_WARNING("crosspromo", "Store redirect of offer %d dropped: its base URL is not http or https",
                       mEntry->mId);
        return false;
    }
    CString tag;
    if (mEntry->mCampaignKind == CCrossPromoEntry::ECampaignKind_Retention)
        tag.Set("igp-retentionpromo");
    else if (mEntry->mCampaignKind == CCrossPromoEntry::ECampaignKind_Cross)
        tag.Set("igp-crosspromo");
    else
    {
        BuildString(tag, "igp-%spromo", Text(mEntry->mCampaignTypeText));
        for (char* c = tag.mText; c != nullptr && *c != 0; ++c)
            *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    const CEncoded installId(Text(mInstallId));
    const CEncoded campaign(tag.mText);
    const CEncoded mode(Text(mEntry->mModeText));
    const CEncoded placement(CCrossPromoEntry::GetPlacementName(mEntry->mPlacement));
    const CEncoded session(Text(mSessionId));
    const CEncoded trackingTag(Text(mEntry->mTrackingTag));
    BuildString(out, "%s&installId=%s&deviceTimestamp=%lld&st1=%s&st2=%d&st3=%s&st4=%s&st5=%d&st6=%s&st7=%s&st8=%d",
                baseUrl, installId.mBuffer, NowSecs() * 1000, campaign.mBuffer, mGameId, mode.mBuffer,
                placement.mBuffer, mEntry->mTargetAppId, session.mBuffer, trackingTag.mBuffer, mEntry->mId);
    if (mAdvertisingId.GetSize() > 0)
    {
        const CEncoded id(mAdvertisingId.mText);
        const char* const limited = mAdvertisingTrackingEnabled ? "false" : "true";
        if (mPlatform == kPlatformIos)
            BuildString(out, "%s&idfa=%s&idfa_limited=%s", out.mText, id.mBuffer, limited);
        else if (mPlatform == kPlatformAndroid)
            BuildString(out, "%s&googleAdId=%s&googleAdId_limited=%s", out.mText, id.mBuffer, limited);
    }
    return true;
}

void CCrossPromoPlacement::SendUserToAppStoreWithRedirect(const char* baseUrl)
{
    CString link;
    if (BuildAppStoreRedirectLink(link, baseUrl))
        mUrlLauncher->OpenUrl(link.mText);
}
} // namespace CrossPromo
