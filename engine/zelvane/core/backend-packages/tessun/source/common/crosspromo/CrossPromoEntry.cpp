/*
 * Turns one offer of the cross-promotion answer into an entry with parsed placement, mode and
 * campaign kind, and keeps its view limit. The constructor copies the offer, replaces null texts
 * with empty ones and lets Init derive the enums. Afterwards CanView is asked before a showing and
 * AddViewCount records it, both working on the same first view time and count.
 */
#include "tessun/crosspromo/CrossPromoEntry.h"

#include "core/Saturated.h"
#include "morvane/PromotionApi.h"

#include <cstdlib>
#include <cstring>

namespace CrossPromo
{
// Indexed by EPlacement, so order and length must follow the enum: a placement without a name here
// would leave a null pointer that PlacementFromName hands to strcmp.
const char* const CCrossPromoEntry::sPlacementString[EPlacement_Count] = {"none", "main_menu", "back_to_map",
                                                                          "end_of_levels", "map"};

namespace
{
bool Same(const char* a, const char* b)
{
    return a != nullptr && std::strcmp(a, b) == 0;
}
} // namespace

const char* CCrossPromoEntry::GetPlacementName(int placement)
{
    return placement >= 0 && placement < EPlacement_Count ? sPlacementString[placement] : "invalid";
}

CCrossPromoEntry::EPlacement CCrossPromoEntry::PlacementFromName(const char* name)
{
    // The search starts after "none", so that text, an unknown name and null all end as
    // EPlacement_None.
    for (int placement = EPlacement_MainMenu; placement < EPlacement_Count; ++placement)
    {
        if (Same(name, sPlacementString[placement]))
            return static_cast<EPlacement>(placement);
    }
    return EPlacement_None;
}

CCrossPromoEntry::CCrossPromoEntry(const Morvane::CrossPromotionDto& offer)
    : mId(offer.GetId()), mPlacement(PlacementFromName(offer.GetPlacementName())), mModeText(offer.GetMode()),
      mCampaignTypeText(offer.GetCampaignType()), mBackgroundImageUrl(offer.GetBackgroundImage()),
      mDogearImageUrl(offer.GetDogearImage()), mAbTestName(offer.GetAbTestName()),
      mVersion(offer.GetVersion() != nullptr ? std::atoi(offer.GetVersion()) : 0), mTrackingUrl(offer.GetTrackingUrl()),
      mTrackingTag(offer.GetTrackingTag()), mSourceAppId(offer.GetSourceAppId()),
      mTargetAppId(offer.GetTargetAppId()), mStartTime(offer.GetStartTime()), mEndTime(offer.GetEndTime()),
      mPeriod(offer.GetPeriod()), mFrequency(offer.GetFrequency()), mWeight(offer.GetWeight()),
      mDownloadableIn3g(offer.IsDownloadableIn3g())
{
    // Texts of another type in the answer come as no text; the entry keeps them empty.
    for (CString* text : {&mModeText, &mCampaignTypeText, &mBackgroundImageUrl, &mDogearImageUrl, &mAbTestName,
                          &mTrackingUrl, &mTrackingTag})
    {
        if (text->mText == nullptr)
            text->Set("");
    }
    Init();
}

void CCrossPromoEntry::Init()
{
    if (Same(mModeText.mText, "dogear"))
        mMode = EPromoMode_Dogear;
    else if (Same(mModeText.mText, "message"))
        mMode = EPromoMode_Message;
    else
        mMode = EPromoMode_Takeover; // "takeover" and any other text
    if (Same(mCampaignTypeText.mText, "CROSS"))
        mCampaignKind = ECampaignKind_Cross;
    else if (Same(mCampaignTypeText.mText, "RETENTION"))
        mCampaignKind = ECampaignKind_Retention;
    else
        mCampaignKind = ECampaignKind_Other;
}

// With a period of 3600 and a frequency of 2, views at 1000 and 2000 use up the limit: 3000 is
// refused, 4600 is allowed again.
bool CCrossPromoEntry::CanView(long long now) const
{
    return Saturated::Sub(now, mFirstViewTime) >= mPeriod || mViewCount < mFrequency;
}

void CCrossPromoEntry::AddViewCount(long long now)
{
    // The stored first view and count may lie anywhere: both are held at the range's ends.
    if (Saturated::Sub(now, mFirstViewTime) < mPeriod && mViewCount != 0)
    {
        mViewCount = Saturated::Add(mViewCount, 1);
        return;
    }
    // The first view, or one after the period has run out, opens a new period starting now.
    mViewCount = 1;
    mFirstViewTime = now;
}
} // namespace CrossPromo
