#pragma once

// One place in the game where cross-promotion offers appear: the offer chosen there now, the
// session id of the current showing, who looks at it (for tracking), its tracking events and the
// store redirect link.

#include "core/CString.h"
#include "morvane/CCoreUserId.h"
#include "tessun/crosspromo/CrossPromoEntry.h"

enum EPlatform : int;

namespace Morvane
{
class AppApi;
class ITimeProvider;
struct SRpcData;
} // namespace Morvane

namespace CrossPromo
{
class IUrlLauncher
{
public:
    virtual ~IUrlLauncher() = default;
    virtual void OpenUrl(const char* url) = 0;
};

// Hands the URL to the system (the browser or the store).
class CDefaultUrlLauncher : public IUrlLauncher
{
public:
    void OpenUrl(const char* url) override;
};

class CCrossPromoPlacement
{
public:
    // Every text this class builds is cut at this many characters.
    static constexpr int kMaxTextLength = 511;

    // A null launcher gives an owned CDefaultUrlLauncher; a null clock the core library's.
    CCrossPromoPlacement(const CCrossPromoEntry* entry, EPlatform platform, const char* installId,
                         const char* advertisingId, bool advertisingTrackingEnabled, Morvane::CCoreUserId coreUserId,
                         int signInSource, int gameId, Morvane::AppApi* trackingApi, const Morvane::SRpcData& rpc,
                         IUrlLauncher* urlLauncher, const Morvane::ITimeProvider* clock = nullptr);
    ~CCrossPromoPlacement();
    CCrossPromoPlacement(const CCrossPromoPlacement&) = delete;
    CCrossPromoPlacement& operator=(const CCrossPromoPlacement&) = delete;

    void SetCrossPromoEntry(const CCrossPromoEntry* entry) { mEntry = entry; }
    void SetCoreUserId(Morvane::CCoreUserId id) { mCoreUserId = id; }
    void SetSignInSource(int source) { mSignInSource = source; }
    const CCrossPromoEntry* GetCrossPromoEntry() const { return mEntry; }
    int GetLastChosenIndex() const { return mLastChosenIndex; }
    void SetLastChosenIndex(int index) { mLastChosenIndex = index; }
    const CString& GetSessionId() const { return mSessionId; }

    // A new session id: eight lower-case hexadecimal digits of the C library's generator.
    void StartCrossPromoSession();

    void TrackUserSawCallToAction(bool wasShown, const char* reason);
    void TrackUserClickedCallToAction();
    // With userClosed false a dog-ear is shown again: a new session and a saw event follow.
    void TrackUserClosedCallToAction(bool userClosed);

    void SendUserToAppStoreWithRedirect(const char* baseUrl);
    // The link that sends the player to the store through the backend's redirect: baseUrl (which
    // must be an http or https URL; otherwise out is emptied and false answered) with the offer's
    // tracking parameters, each value percent-encoded.
    bool BuildAppStoreRedirectLink(CString& out, const char* baseUrl);

    // Formats into a 512-byte buffer (cut at 511 characters) and stores the text in out.
    static void BuildString(CString& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    enum ECall
    {
        ECall_Saw,
        ECall_Clicked,
        ECall_Closed
    };
    void Track(ECall call, bool wasShown, const char* reason);
    long long NowSecs() const;

    const CCrossPromoEntry* mEntry;
    EPlatform mPlatform;
    CString mInstallId;
    CString mAdvertisingId;
    bool mAdvertisingTrackingEnabled;
    Morvane::CCoreUserId mCoreUserId;
    int mSignInSource;
    int mGameId;
    Morvane::AppApi* mTrackingApi;
    const Morvane::SRpcData& mRpc;
    IUrlLauncher* mUrlLauncher;
    bool mOwnsUrlLauncher;
    int mLastChosenIndex = -1;
    CString mSessionId{""};
    const Morvane::ITimeProvider* mClock;
};
} // namespace CrossPromo
