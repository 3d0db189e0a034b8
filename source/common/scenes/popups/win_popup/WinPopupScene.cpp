/*
 * Shows the result of a won level on top of the start-level popup's logic, with its own headers,
 * score, stars and music. The stars appear one by one, each started by the end of the clip before
 * it, for which ShowStars must have set the number first. The music runs from the level-passed
 * tune to the map's. Closing the popup moves the player on along the map.
 */
#include "scenes/popups/win_popup/WinPopupScene.h"

#include "Audio/ComponentAudio.h"
#include "Audio/IAudioSystem.h"
#include "Common/NumberFormat.h"
#include "Framework/IRenderObject.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "utils/GameUtils.h"

#include <cstdio>
#include <memory>

namespace
{
namespace M = Game::Messages;
constexpr int kRequestStartLevel = 6;

void PlayMusic(const char* music, int plays)
{
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    if (audio.IsAlive())
    {
        audio.PlayMusic(Engine::Common::StringId(music), true, true, plays);
    }
}
} // namespace

Engine::Framework::IComponentLogic WinPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<WinPopupSceneComponentLogic>(GetScopeId());
}

Engine::Framework::IComponentRender WinPopupScene::CreateComponentRender()
{
    return Engine::Framework::IComponentRender::Create(
        std::make_unique<WinPopupSceneComponentRender>(GetId(), GetFiles().scene, GetFiles().layout));
}

void WinPopupScene::CreateComponentAudio()
{
    Add(Engine::Framework::IComponentAudio::Create(GetScopeId()));
}

WinPopupSceneComponentLogic::WinPopupSceneComponentLogic(unsigned long scopeId)
    : StartLevelPopupSceneComponentLogic(scopeId, SCENE_LAUNCH_POPUP_WIN)
{
}

// The base sets up the shared popup first, and the lines after it then switch the parts to the won
// look. In the reverse order the base could undo them.
void WinPopupSceneComponentLogic::OnInitialise()
{
    StartLevelPopupSceneComponentLogic::OnInitialise();
    ShowLevelFail(false);
    ShowLevelStart(false);
    ShowLevelCompleted(true);
    ShowButtonText("popup_continue_button");
    // The won and lost headers take the place of the start's title.
    ShowOnBoth("level_text", false);
}

void WinPopupSceneComponentLogic::OnUpdate(float)
{
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    // Silence is the only sign used that the level-passed music is over, so it is polled on every
    // update.
    if (audio.IsAlive() && !audio.IsMusicPlaying())
    {
        // The map's music follows the level-passed music once that has played.
        audio.PlayMusic(Engine::Common::StringId(kMapMusic), true, true, 0);
    }
}

void WinPopupSceneComponentLogic::OnAnyWillAppear(ESceneState)
{
    PlayMusic(kPassedMusic, 1);
}

// Stops whatever is playing, so leaving early cuts the level-passed music off, and starts the
// map's at once instead of waiting for OnUpdate.
void WinPopupSceneComponentLogic::OnAnyWillDisappear(ESceneState)
{
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    if (audio.IsAlive())
    {
        audio.StopMusic();
    }
    PlayMusic(kMapMusic, 0);
}

void WinPopupSceneComponentLogic::ShowLevelName(int level)
{
    char number[16];
    std::snprintf(number, sizeof(number), "%d", level);
    LocalizeOnBoth("number_level_completed", "levelstart_header", number);
}

// Shows the score whatever the mode; the mode and its goal are not used here.
void WinPopupSceneComponentLogic::ShowObjectives(Game::DataModel::EGameModeType, int, int score)
{
    const Engine::Common::String text = Engine::Common::ConvertNumberToStringWithThousandSeparators(score);
    LocalizeOnBoth("number_score_text", "popup_your_score_value_m", text.GetText());
}

// Only stores the number and hides the stars. OnClipEnded brings them in after the popup has
// appeared.
void WinPopupSceneComponentLogic::ShowStars(int stars)
{
    mStarsToShow = stars;
    for (const char* star : kStarNames)
    {
        ShowOnBoth(star, false);
    }
}

void WinPopupSceneComponentLogic::AnimateStar(unsigned int index)
{
    // Keeps the index within the three stars, and so within kStarNames.
    if (index > 2)
    {
        return;
    }
    // The index counts from 0, so the first star plays Star_0.
    char sound[16];
    std::snprintf(sound, sizeof(sound), "Star_%u", index);
    GameUtils::PlaySound(sound, 1);
    ShowOnBoth(kStarNames[index], true);
    // The clip is started in both the portrait and the landscape tree, so the star is right
    // whichever way the device is held.
    GameUtils::PlayAnimationForChildren2(mOwner, "PlayStar", "portrait", kStarNames[index]);
    GameUtils::PlayAnimationForChildren2(mOwner, "PlayStar", "landscape", kStarNames[index]);
}

// Chains the star clips. With two stars won, the end of OnAppear starts star 0 and sets
// mStarsAnimated to 1. The end of star 0 starts star 1 and makes it 2. When star 1 ends, 2 < 2 is
// false and the chain stops.
void WinPopupSceneComponentLogic::OnClipEnded(const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (message.animation == Engine::Common::StringId("OnAppear"))
    {
        // The check for 0 lets a further OnAppear end pass without starting the first star again.
        if (mStarsToShow >= 1 && mStarsAnimated == 0)
        {
            AnimateStar(0);
            mStarsAnimated = 1;
        }
        return;
    }
    if (message.animation == Engine::Common::StringId("PlayStar"))
    {
        // A clip played on a found object names it through the object, one played by name by its name.
        Engine::Common::StringId finished = message.renderObjectName;
        if (finished == Engine::Common::StringId::Empty)
        {
            // The object is held weakly and may be gone by now. The name then stays empty and
            // matches no star.
            if (const auto object = message.renderObject.lock())
            {
                finished = object->GetName();
            }
        }
        // Only the end of the latest star counts. Each star plays in two trees and can end twice:
        // after the first end of star 0 mStarsAnimated is 2, so its second end no longer fits and
        // cannot start the third star early.
        const bool next = (mStarsAnimated == 1 && finished == Engine::Common::StringId(kStarNames[0])) ||
                          (mStarsAnimated == 2 && finished == Engine::Common::StringId(kStarNames[1]));
        if (next && mStarsAnimated < mStarsToShow)
        {
            AnimateStar(static_cast<unsigned int>(mStarsAnimated));
            ++mStarsAnimated;
        }
    }
}

void WinPopupSceneComponentLogic::OnButtonReleasedAux(unsigned long buttonId)
{
    // The close button only leaves. The buttons are disabled so that no further tap is taken while
    // the popup goes away.
    if (IsButton(buttonId, BUTTON_CLOSE))
    {
        StartClosingQuietly(false);
        DisableAllButtons();
        return;
    }
    StartLevelPopupSceneComponentLogic::OnButtonReleasedAux(buttonId);
    // After the last level there is no next one to start, so no popup is requested: with 100
    // levels, level 99 still asks and level 100 does not.
    if (GetLevel() < GameUtils::GetNumLevels())
    {
        EmitApp(M::VoyraMap::RequestPopup{kRequestStartLevel, {}});
    }
}

// The win popup is closed first, then the map is told to advance, and the cross-promotion request
// comes last.
void WinPopupSceneComponentLogic::OnDisappearedAux()
{
    CloseNewestPopups(1);
    EmitApp(M::VoyraMap::AdvanceVoyraLevel{});
    EmitApp(M::CrossPromo::ShowCrossPromoPopup{false});
}
