/*
 * Turns the start-level popup into the one for a lost level. The scene reads two flags from the
 * launch parameters, quit and out of moves, and hands them to the logic, which chooses the failure
 * text from them and from the game mode. The base class sets the popup up first, and the logic
 * then switches sections, header and button text. A press on play is checked for lives twice, at
 * the press and after the popup has gone, before the retry is requested.
 */
#include "scenes/popups/lose_popup/LoosePopupScene.h"

#include "Audio/IAudioSystem.h"
#include "Common/NumberFormat.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "utils/GameUtils.h"

#include <cstdio>
#include <memory>

namespace
{
namespace M = Game::Messages;

// A parameter that is not found reads as false, so a popup opened without flags shows the plain
// failure text of the mode.
bool Flag(const Engine::Common::GenericParameters& parameters, std::size_t index)
{
    const auto* flag = Engine::Common::GetParameter<bool>(parameters, index);
    return flag != nullptr && flag->mValue;
}

void PlayMusic(const char* music, int plays)
{
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    if (audio.IsAlive())
    {
        audio.PlayMusic(Engine::Common::StringId(music), true, true, plays);
    }
}

// The longest start of the text, within the limit, that ends between two UTF-8 characters.
std::string CutBetweenCharacters(std::string text, std::size_t limit)
{
    if (text.size() <= limit)
    {
        return text;
    }
    // text[end] is the first byte to be dropped. If it is a continuation byte (10xxxxxx), the cut
    // would split a character, so end moves back to that character's first byte. With limit 4 and
    // "abc" followed by a two-byte character, byte 4 is a continuation byte and byte 3 is not, so
    // "abc" remains.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    {
        --end;
    }
    text.resize(end);
    return text;
}
} // namespace

LoosePopupScene::LoosePopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                 const Engine::Common::GenericParameters& parameters)
    : StartLevelPopupScene(scopeId, sceneId, behaviour, parameters), mQuit(Flag(parameters, 0)),
      mOutOfMoves(Flag(parameters, 1))
{
}

Engine::Framework::IComponentLogic LoosePopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<LoosePopupSceneComponentLogic>(GetScopeId(), mQuit,
                                                                                     mOutOfMoves);
}

Engine::Framework::IComponentRender LoosePopupScene::CreateComponentRender()
{
    return Engine::Framework::IComponentRender::Create(
        std::make_unique<LoosePopupSceneComponentRender>(GetId(), GetFiles().scene, GetFiles().layout));
}

LoosePopupSceneComponentLogic::LoosePopupSceneComponentLogic(unsigned long scopeId, bool quit, bool outOfMoves)
    : StartLevelPopupSceneComponentLogic(scopeId, SCENE_LAUNCH_POPUP_LOSE), mQuit(quit), mOutOfMoves(outOfMoves)
{
}

// A null part counts as empty. The limit applies to the joined text, so an overlong result loses
// the end of the goal before it loses the out-of-moves sentence.
std::string LoosePopupSceneComponentLogic::Composed(const char* outOfMoves, const char* goal)
{
    std::string text = outOfMoves != nullptr ? outOfMoves : "";
    text.append(" ").append(goal != nullptr ? goal : "");
    return CutBetweenCharacters(std::move(text), kMaxTextBytes);
}

void LoosePopupSceneComponentLogic::OnInitialise()
{
    // The base set-up has to run first, so that the choices made below have the last word.
    StartLevelPopupSceneComponentLogic::OnInitialise();
    ShowLevelFail(true);
    ShowLevelStart(false);
    ShowLevelCompleted(false);
    ShowButtonText("popup_retry_button");
    // The won and lost headers take the place of the start's title.
    ShowOnBoth("level_text", false);
}

void LoosePopupSceneComponentLogic::OnUpdate(float)
{
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    // The lost tune is started with a play count of 1. Once it ends nothing is playing, and the
    // next update brings the map music back.
    if (audio.IsAlive() && !audio.IsMusicPlaying())
    {
        audio.StopMusic();
        audio.PlayMusic(Engine::Common::StringId(kMapMusic), true, true, 0);
    }
}

void LoosePopupSceneComponentLogic::OnWillAppearAux()
{
    StartLevelPopupSceneComponentLogic::OnWillAppearAux();
    PlayMusic(kLostMusic, 1);
}

void LoosePopupSceneComponentLogic::OnAnyWillDisappear(ESceneState)
{
    // The map music is started here too, because the popup may leave before the lost tune has
    // ended and OnUpdate has seen the silence.
    PlayMusic(kMapMusic, 0);
}

void LoosePopupSceneComponentLogic::ShowLevelName(int level)
{
    char number[16];
    std::snprintf(number, sizeof(number), "%d", level);
    LocalizeOnBoth("level_failed_text", "failpopup_header", number);
}

void LoosePopupSceneComponentLogic::ShowObjectives(Game::DataModel::EGameModeType mode, int objective, int)
{
    // Quitting has a text of its own, which takes precedence over the mode's goal and over the
    // out-of-moves flag.
    if (mQuit)
    {
        for (const char* root : kRoots)
        {
            GameUtils::LocalizeTextSubObjects(mOwner, root, "info_failed_text", "failpopup_quit");
        }
        return;
    }
    const int index = static_cast<int>(mode);
    std::string goal;
    // A mode outside the tables leaves the goal empty instead of reading past their ends.
    if (index >= 0 && index < kModes)
    {
        if (kTextParameter[index])
        {
            const Engine::Common::String value = Engine::Common::ConvertNumberToStringWithThousandSeparators(objective);
            Engine::Common::String text;
            GameUtils::GetLocalizedText1(text, kFailedTexts[index], value.GetText());
            goal = text.GetText();
        }
        else
        {
            goal = GameUtils::GetLocalizedText(kFailedTexts[index]).GetText();
        }
    }
    if (mOutOfMoves)
    {
        // Composed builds a separate string before goal is assigned, so goal can be both its input
        // and the target.
        goal = Composed(GameUtils::GetLocalizedText("failswipe_out_of_moves").GetText(), goal.c_str());
    }
    for (const char* root : kRoots)
    {
        GameUtils::SetText2(mOwner, root, "info_failed_text", goal.c_str());
    }
}

void LoosePopupSceneComponentLogic::OnButtonReleasedAux(unsigned long buttonId)
{
    if (!IsButton(buttonId, BUTTON_PLAY))
    {
        StartLevelPopupSceneComponentLogic::OnButtonReleasedAux(buttonId);
        return;
    }
    // Without a life service the player counts as having no lives, and the popup stays open.
    if (mLives == nullptr || mLives->GetLives() < 1)
    {
        // The refill-lives popup covers this one, which stays usable under it.
        EmitApp(M::SceneDirector::OpenPopup{SCENE_LAUNCH_POPUP_REFILL_LIVES, Engine::Common::GenericParameters(), true});
        return;
    }
    // The retry is not requested here. OnDisappearedAux does that after the closing, going by the
    // last released button, and disabling the buttons keeps a later press from replacing it.
    StartClosingQuietly(true);
    DisableAllButtons();
}

void LoosePopupSceneComponentLogic::OnDisappearedAux()
{
    const unsigned long released = GetLastReleasedButton();
    if (IsButton(released, BUTTON_PLAY))
    {
        // The popup is removed before the request goes out. In the other order, the count of one
        // could hit a popup that the request had opened.
        CloseNewestPopups(1);
        // The lives are read again: one lost meanwhile ends the popup without the retry.
        if (mLives != nullptr && mLives->GetLives() >= 1)
        {
            EmitApp(M::VoyraMap::RequestPopup{kRequestRetryLevel, {}});
        }
    }
    else if (IsButton(released, BUTTON_CLOSE))
    {
        CloseNewestPopups(1);
        EmitApp(M::CrossPromo::ShowCrossPromoPopup{false});
    }
}
