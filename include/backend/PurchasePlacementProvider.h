#pragma once

#include "core/CString.h"

namespace Orvask::Backend
{
class IProgressionService;
}

// The placement tag of purchase tracking: where the player is ("Map", "Pre", ...) and which level is
// selected, "<word>,,<level>,<timestamp>".
class PurchasePlacementProvider
{
public:
    enum EPlacement : int
    {
        Pre = 0,
        In = 1,
        Post = 2,
        Map = 3,
        Msg = 4,
        CollUnlck = 5,
        Seed = 6,
    };
    static constexpr const char* kPlacementFormat = "%s,,%d,%s";
    static constexpr int kUnselectedLevelId = 0;

    // The selected level starts at the smaller of the current level and the last available one.
    PurchasePlacementProvider(Orvask::Backend::IProgressionService& progression, int lastAvailableLevel);

    void NotifyPlacementChanged(EPlacement placement);
    void NotifyLevelSelected(int level);
    void NotifyLevelUnselected();
    // Rebuilt when something changed since the last call.
    const char* GetCurrentPlacement();
    int GetSelectedLevel() const { return mSelectedLevel; }

private:
    void Recalculate();

    Orvask::Backend::IProgressionService& mProgression;
    CString mTag;
    CString mWord;
    int mSelectedLevel = kUnselectedLevelId;
    int mLastAvailableLevel = 0;
    bool mDirty = true;
};
