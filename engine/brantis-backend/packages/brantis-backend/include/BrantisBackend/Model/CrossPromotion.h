#pragma once

#include "core/CString.h"

namespace BrantisBackend::Model
{
// Where a promotion is offered: 1 from the main menu, 2 on the way back to the map.
enum ECrossPromotionPlacement : int
{
    CrossPromotionPlacement_MainMenu = 1,
    CrossPromotionPlacement_BackToMap = 2,
    CrossPromotionPlacement_None = 0xFFFFFF,
};

// One promotion offer of the network-growth service.
struct CrossPromotion
{
    ECrossPromotionPlacement mPlacement = CrossPromotionPlacement_None;
    int mMode = 0xFFFFFF;         // 1 full-screen takeover, 2 dog-ear, 0xFFFFFF none
    int mCampaignKind = 0xFFFFFF; // 1 another app ("CROSS"), 2 retention ("RETENTION"), 0 other
    CString mDogEarImagePath;     // local files, empty until downloaded
    CString mBackgroundImagePath;
    CString mTrackingUrl;         // the offer's tracking link
};
} // namespace BrantisBackend::Model
