/*
 * Builds a purchase placement tag from a placement word, a level and the timestamp of the last
 * level start. The Notify methods only store their input and mark the tag dirty;
 * GetCurrentPlacement rebuilds it on the next read, so several changes in a row cost one rebuild.
 */
#include "backend/PurchasePlacementProvider.h"

#include "Orvask/Backend/IProgressionService.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace
{
const char* PlacementWord(PurchasePlacementProvider::EPlacement placement)
{
    // Indexed by the value of EPlacement, so the order has to follow the enum; a value outside the
    // table gives an empty word.
    static const char* const kWords[] = {"Pre", "In", "Post", "Map", "Msg", "CollUnlck", "Seed"};
    const int index = static_cast<int>(placement);
    return index >= 0 && index < static_cast<int>(std::size(kWords)) ? kWords[index] : "";
}
} // namespace

PurchasePlacementProvider::PurchasePlacementProvider(Orvask::Backend::IProgressionService& progression,
                                                     int lastAvailableLevel)
    : mProgression(progression), mLastAvailableLevel(lastAvailableLevel)
{
    mSelectedLevel = std::min(mProgression.GetCurrentLevel(), mLastAvailableLevel);
}

void PurchasePlacementProvider::NotifyPlacementChanged(EPlacement placement)
{
    mWord.Set(PlacementWord(placement));
    mDirty = true;
}

void PurchasePlacementProvider::NotifyLevelSelected(int level)
{
    mSelectedLevel = level;
    mDirty = true;
}

void PurchasePlacementProvider::NotifyLevelUnselected()
{
    mSelectedLevel = kUnselectedLevelId;
    mDirty = true;
}

const char* PurchasePlacementProvider::GetCurrentPlacement()
{
    // A new timestamp or current level in the progression service does not set the flag; it shows
    // up at the next rebuild.
    if (mDirty)
    {
        Recalculate();
        mDirty = false;
    }
    return mTag.GetText() != nullptr ? mTag.GetText() : "";
}

void PurchasePlacementProvider::Recalculate()
{
    char timestamp[32];
    std::snprintf(timestamp, sizeof(timestamp), "%lld", mProgression.GetLastStartLevelTimestamp());
    int level = mSelectedLevel;
    // With no level selected the tag uses the current level, capped at the last available one, and
    // an empty timestamp.
    if (level == kUnselectedLevelId)
    {
        level = std::min(mProgression.GetCurrentLevel(), mLastAvailableLevel);
        timestamp[0] = 0;
    }
    const char* word = mWord.GetText() != nullptr ? mWord.GetText() : "";
    char tag[96];
    std::snprintf(tag, sizeof(tag), kPlacementFormat, word, level, timestamp);
    mTag.Set(tag);
}
