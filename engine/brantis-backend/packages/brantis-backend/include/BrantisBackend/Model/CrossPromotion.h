#pragma once

#include "core/CString.h"

namespace BrantisBackend::Model
{
// Where a promotion is offered.
enum ECrossPromotionPlacement : int
{
    CrossPromotionPlacement_LevelEnd = 1,
    CrossPromotionPlacement_DogEar = 2,
};

// One promotion of another app, as the network-growth service finds it.
struct CrossPromotion
{
    int mPlacement = 0;     // ECrossPromotionPlacement, 1 or 2
    int mMode = 0;          // 1 full-screen takeover, 2 dog-ear, 0xFFFFFF message
    int mPromotionKind = 0; // 1 cross promotion, 2 retention promotion, 0 other
    CString mImagePath;
    CString mSecondImagePath;
    CString mTarget;
};
} // namespace BrantisBackend::Model
