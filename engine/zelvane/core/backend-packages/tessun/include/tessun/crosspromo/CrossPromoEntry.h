#pragma once

// One cross-promotion offer as the manager keeps it: where it is shown, how, for which app, its
// schedule, its share in the random choice and its own view counter.

#include "core/CString.h"
#include "morvane/ClientInfo.h"

namespace Morvane
{
class CrossPromotionDto;
}

namespace CrossPromo
{
// The first bytes of the two image kinds an offer may show: an ETC1 texture ("PKM ") for the
// Android background, a PNG for the dog-ear.
constexpr unsigned char kSignaturePkm[4] = {0x50, 0x4B, 0x4D, 0x20};
constexpr unsigned char kSignaturePng[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// The saved counters of one offer while the view file is read.
struct SEntryViewData
{
    int mId = 0;
    int mViewCount = 0;
    long long mFirstViewTime = 0;
};

class CCrossPromoEntry
{
public:
    enum EPlacement
    {
        EPlacement_None = 0,
        EPlacement_MainMenu = 1,
        EPlacement_BackToMap = 2,
        EPlacement_EndOfLevels = 3,
        EPlacement_Map = 4,
        EPlacement_Count = 5
    };
    enum EPromoMode
    {
        EPromoMode_Dogear = 1,   // the game's dog-ear element
        EPromoMode_Takeover = 2, // the game's cross-promotion popup
        EPromoMode_Message = 3
    };
    enum ECampaignKind
    {
        ECampaignKind_Other = 0,
        ECampaignKind_Cross = 1,    // never shown while the target app is installed
        ECampaignKind_Retention = 2 // shown either way; the store opens the app when installed
    };

    // The names of the placements, indexed by EPlacement.
    static const char* const sPlacementString[EPlacement_Count];
    // The name of a placement; "invalid" outside the table.
    static const char* GetPlacementName(int placement);
    // The placement of a name; EPlacement_None for any other text.
    static EPlacement PlacementFromName(const char* name);

    explicit CCrossPromoEntry(const Morvane::CrossPromotionDto& offer);

    // Whether the offer's own cap allows a view at now: a period has passed since the first view
    // of the current period, or fewer views than the frequency were counted in it.
    bool CanView(long long now) const;
    // Counts one view at now, starting a new period when the last one has run out.
    void AddViewCount(long long now);
    void SetViewData(int viewCount, long long firstViewTime)
    {
        mViewCount = viewCount;
        mFirstViewTime = firstViewTime;
    }

    int mId = 0;
    EPlacement mPlacement = EPlacement_None;
    EPromoMode mMode = EPromoMode_Takeover;
    ECampaignKind mCampaignKind = ECampaignKind_Other;
    CString mModeText{""};
    CString mCampaignTypeText{""};
    CString mBackgroundImageUrl{""};
    CString mBackgroundImagePath{""}; // empty until the image is on the device
    CString mDogearImageUrl{""};
    CString mDogearImagePath{""};
    CString mAbTestName{""};
    int mVersion = 0;
    CString mTrackingUrl{""}; // the base of the store redirect link
    CString mTrackingTag{""};
    int mSourceAppId = 0;
    Morvane::VelkApp mTargetAppId = 0;
    long long mStartTime = 0;
    long long mEndTime = 0;
    long long mPeriod = 0;
    int mFrequency = 0;
    int mWeight = 0;
    int mViewCount = 0;
    long long mFirstViewTime = 0;
    bool mDownloadableIn3g = false;

private:
    void Init();
};
} // namespace CrossPromo
