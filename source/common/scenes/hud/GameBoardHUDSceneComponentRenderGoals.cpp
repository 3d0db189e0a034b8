// The goal window of the level's game mode and the star bar with its three stars.
#include "Common/NumberFormat.h"
#include "Framework/Application.h"
#include "scenes/hud/GameBoardHUDSceneComponentRender.h"

#include <algorithm>
#include <cstdio>

namespace GB = Game::Messages::GameBoard;
using Mode = Game::DataModel::EGameModeType;

namespace
{
// Tolerates an empty object, so a layout may lack an element.
void Show(const GameBoardHUDSceneComponentRender::Object& object, bool visible)
{
    if (object)
    {
        object->SetVisible(visible);
    }
}

// Guards the per-mode arrays, which have four entries; check a mode with this before using it as
// an index.
bool IsGoalMode(Mode mode)
{
    return mode >= Game::DataModel::GAMEMODE_SCORE && mode <= Game::DataModel::GAMEMODE_TOTEM;
}
} // namespace

// Clears the scores, targets and fill of the previous level. The segments shrink to zero width as
// well, because UpdateStarBar writes them only while the fill grows and would otherwise leave the
// old bar standing.
void GameBoardHUDSceneComponentRender::ResetGoalsAndStars()
{
    for (unsigned int& score : mStarScores)
    {
        score = 0;
    }
    mTargetScore = 0;
    mRequired = 0;
    for (int i = 0; i < 3; ++i)
    {
        mStarPositions[i] = 0.0f;
        mLit[i] = false;
    }
    mTargetFill = 0.0f;
    mShownFill = 0.0f;
    for (const Layout& layout : mLayouts)
    {
        for (const Object& segment : layout.segments)
        {
            if (segment)
            {
                segment->SetScale(Math::CVector3f(0.0f, 1.0f, 1.0f));
            }
        }
    }
}

// Expects mTargetScore, mRequired and mStarScores to be filled already, as the goal text and the
// star positions are derived from them here.
void GameBoardHUDSceneComponentRender::InitializeObjectiveData(Mode mode)
{
    if (IsGoalMode(mode))
    {
        for (const Layout& layout : mLayouts)
        {
            Show(layout.goalIcon[mode], true);
        }
    }
    InitializeHudGoalWindowAndMoves(mode);
    InitializeHudStars();
    mGameMode = mode;
}

void GameBoardHUDSceneComponentRender::InitializeHudGoalWindowAndMoves(Mode mode)
{
    for (const Layout& layout : mLayouts)
    {
        for (int m = 0; m < 4; ++m)
        {
            // Just the level's own mode matches, so the numbers and icons of the others are
            // hidden; a mode outside the range hides all four.
            Show(layout.goalNumber[m], m == mode);
            Show(layout.goalIcon[m], m == mode);
            Show(layout.goalAchieved[m], false);
        }
    }
    // Has to follow the loop, since it may show the achieved mark that the loop hides.
    if (mode == Game::DataModel::GAMEMODE_SCORE)
    {
        UpdateGoalWindowScore();
    }
}

// Shows the target, not the current score, and leaves the number visible once the goal is met,
// unlike UpdateGoalWindow.
void GameBoardHUDSceneComponentRender::UpdateGoalWindowScore()
{
    const Engine::Common::String target =
        Engine::Common::ConvertNumberToStringWithThousandSeparators(static_cast<long long>(mTargetScore));
    for (const Layout& layout : mLayouts)
    {
        if (layout.goalNumber[Game::DataModel::GAMEMODE_SCORE])
        {
            layout.goalNumber[Game::DataModel::GAMEMODE_SCORE]->SetText(target.GetText());
        }
    }
    // The sign is tested before the cast, because a negative score would turn into a huge unsigned
    // number and count as achieved.
    if (mShown.score >= 0 && static_cast<unsigned int>(mShown.score) >= mTargetScore)
    {
        UpdateGoalAchieved(Game::DataModel::GAMEMODE_SCORE);
    }
}

// Writes progress such as 3/10 and swaps the number for the achieved mark at 10. A requirement of
// 0 counts as met straight away.
void GameBoardHUDSceneComponentRender::UpdateGoalWindow(Mode mode)
{
    if (!IsGoalMode(mode))
    {
        return;
    }
    const unsigned int collected = mShown.collected > 0 ? static_cast<unsigned int>(mShown.collected) : 0u;
    if (collected >= mRequired)
    {
        for (const Layout& layout : mLayouts)
        {
            Show(layout.goalNumber[mode], false);
        }
        UpdateGoalAchieved(mode);
        return;
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%u/%u", collected, mRequired);
    for (const Layout& layout : mLayouts)
    {
        if (layout.goalNumber[mode])
        {
            layout.goalNumber[mode]->SetText(text);
        }
    }
}

void GameBoardHUDSceneComponentRender::UpdateGoalAchieved(Mode mode)
{
    if (!IsGoalMode(mode))
    {
        return;
    }
    for (const Layout& layout : mLayouts)
    {
        Show(layout.goalAchieved[mode], true);
    }
    // The mark may be shown again on each update, but its animation runs once per mode until the
    // flag is cleared.
    if (!mAchievedPlayed[mode])
    {
        for (const Layout& layout : mLayouts)
        {
            PlayOn(layout.goalAchieved[mode], "OnAchieved");
        }
        mAchievedPlayed[mode] = true;
    }
}

// The bar stands upright in landscape, so its length is the y extent there and the x extent in
// portrait. Landscape bounds of 40 by 400 give length 400 and thickness 40. A missing bar gives 0.
float GameBoardHUDSceneComponentRender::BarLength(int orientation) const
{
    const Object& bar = mLayouts[orientation].emptyBar;
    if (!bar)
    {
        return 0.0f;
    }
    const CAABB3D bounds = bar->GetWorldBounds();
    return orientation == kLandscape ? bounds.max.y - bounds.min.y : bounds.max.x - bounds.min.x;
}

float GameBoardHUDSceneComponentRender::BarThickness(int orientation) const
{
    const Object& bar = mLayouts[orientation].emptyBar;
    if (!bar)
    {
        return 0.0f;
    }
    const CAABB3D bounds = bar->GetWorldBounds();
    return orientation == kLandscape ? bounds.max.x - bounds.min.x : bounds.max.y - bounds.min.y;
}

void GameBoardHUDSceneComponentRender::InitializeHudStars()
{
    const float threeStars = static_cast<float>(mStarScores[2]);
    // Without a three-star score there is nothing to place the stars against; the bar stays empty.
    const bool placed = threeStars > 0.0f;
    for (int k = 0; k < 3; ++k)
    {
        // Places each star by its share of the three-star score: scores of 1000, 2500 and 5000
        // give 0.2, 0.5 and 1.0, each times kBarShare.
        mStarPositions[k] = placed ? static_cast<float>(mStarScores[k]) / threeStars * kBarShare : 0.0f;
        mLit[k] = false;
    }
    for (int o = 0; o < 2 && placed; ++o)
    {
        const Layout& layout = mLayouts[o];
        if (!layout.emptyBar)
        {
            continue;
        }
        const float length = BarLength(o);
        const float thickness = BarThickness(o);
        const Math::CVector3f& bar = layout.emptyBar->GetLocalPosition();
        // The bar's position is its middle, so half the length leads back to its start: a bar at 0
        // with length 400 starts at -200.
        const float start = bar.x - length * 0.5f;
        for (int k = 0; k < 3; ++k)
        {
            const float x = start + length * mStarPositions[k];
            for (const Object* star : {&layout.starsOff[k], &layout.starsOn[k]})
            {
                if (*star)
                {
                    const float y = (*star)->GetLocalPosition().y;
                    (*star)->SetLocalPosition(Math::CVector3f(x, y, 0.0f));
                }
            }
            if (layout.starSticks[k])
            {
                layout.starSticks[k]->SetLocalPosition(Math::CVector3f(x, bar.y, 0.0f));
                layout.starSticks[k]->SetScale(Math::CVector3f(thickness, 3.0f, 1.0f));
            }
            if (layout.segments[k])
            {
                // A segment begins at the stick of the star before it, which was moved earlier in
                // this loop, so the stars must be handled in ascending order. Without that stick
                // it begins at the bar's start.
                const float from =
                    k == 0 || !layout.starSticks[k - 1] ? start : layout.starSticks[k - 1]->GetLocalPosition().x;
                layout.segments[k]->SetLocalPosition(Math::CVector3f(from, bar.y, 0.0f));
                layout.segments[k]->SetScale(Math::CVector3f(0.0f, layout.emptyBar->GetScale().y, 1.0f));
            }
        }
    }
    for (const Layout& layout : mLayouts)
    {
        Show(layout.emptyBar, true);
        for (int k = 0; k < 3; ++k)
        {
            Show(layout.segments[k], true);
            Show(layout.starSticks[k], true);
            Show(layout.starsOff[k], true);
            Show(layout.starsOn[k], false);
            Show(layout.starsAppear[k], false);
        }
    }
}

// Moves the shown fill towards the target and never back. The stars are tested in the same pass,
// so they light up only in calls where the fill is still below its target.
void GameBoardHUDSceneComponentRender::UpdateStarBar(float dt)
{
    if (mShownFill >= mTargetFill)
    {
        return;
    }
    // Limits the step to the remaining distance so that the fill cannot overshoot.
    const float step = std::min(kFillPerSecond * dt, mTargetFill - mShownFill);
    mShownFill = std::min(mShownFill + step, kMaxFill);
    // Brings the fill to the same scale as mStarPositions, so the two can be compared directly.
    const float fill = mShownFill * kBarShare;
    for (int o = 0; o < 2; ++o)
    {
        const Layout& layout = mLayouts[o];
        const float length = BarLength(o);
        const float thickness = BarThickness(o);
        float previous = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            float end = std::min(fill, mStarPositions[k]);
            // The last segment may run on past the third star, while the first two stop at theirs.
            if (k == 2 && fill > mStarPositions[k])
            {
                end = fill;
            }
            const float segment = length * (end - previous);
            // With a bar share of 1, length 400, stars at 0.2, 0.5 and 1.0 and a fill of 0.3, the
            // segments come to 80, 40 and -80. The negative one is not written and keeps its zero
            // width.
            if (segment >= 0.0f && layout.segments[k])
            {
                layout.segments[k]->SetScale(Math::CVector3f(segment, thickness, 1.0f));
            }
            const bool reached = mShown.score > 0 && static_cast<unsigned int>(mShown.score) >= mStarScores[k];
            // Both the bar and the score must have reached the star. mLit also stops the pass for
            // the second layout from sending DrawBonus again.
            if (!mLit[k] && fill > mStarPositions[k] && reached)
            {
                for (const Layout& both : mLayouts)
                {
                    Show(both.starsOff[k], false);
                    Show(both.starsOn[k], true);
                }
                mLit[k] = true;
                Engine::Framework::ApplicationUtils::EmitMessage(
                    GetId(), GB::DrawBonus{12, kNone, mLastTapped, 0, 0.0f});
            }
            // The next segment is measured from the star itself, not from the end of the fill.
            previous = mStarPositions[k];
        }
    }
}

void GameBoardHUDSceneComponentRender::OnStarReached()
{
    // Three stars a level; a star bonus past the third has no star to land on.
    if (mStarIndex >= 2)
    {
        return;
    }
    // Raised before use, so the index must stand at -1 for the first star to be number 0.
    ++mStarIndex;
    const int star = mStarIndex;
    for (const Layout& layout : mLayouts)
    {
        Show(layout.starsAppear[star], true);
        PlayOnChildren(layout.starsOn[star], "OnStarAppear");
    }
    // Played on one layout whatever the orientation, as playing it on both would start the sound
    // twice.
    PlayOn(mLayouts[kPortrait].starsOn[star], "OnAppearSound");
    // Adding the star number relies on three consecutive ids in each range. Each star asks for two
    // free effect handles.
    ShowParticleSfx(SFX_STAR_SPARKS_BLUE + star, true);
    ShowParticleSfx(SFX_STAR_MORE_SPARKS_BLUE + star, true);
}
