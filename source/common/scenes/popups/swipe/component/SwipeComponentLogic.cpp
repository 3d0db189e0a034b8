/*
 * Runs the banner that slides over the screen when a level starts or has been won. OnInitialise
 * picks the pictures and texts, then the clips drive the rest: the end of OnLoad starts OnIdle,
 * and the end of OnIdle starts the closing. A press on the curtain closes it early. Once it is
 * gone, a won banner leads on to the map and the win popup, while a start banner just closes.
 */
#include "scenes/popups/swipe/component/SwipeComponentLogic.h"

#include "Common/NumberFormat.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "utils/GameUtils.h"

#include <cstdio>

namespace
{
namespace Director = Game::Messages::SceneDirector;
constexpr const char* kRoot = "LandscapeScene";

Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = kRoot;
    look.appear = "OnLoad";
    look.disappear = "OnUnload";
    return look;
}

ESceneState StateOf(Swipe::ESwipeType type)
{
    return type == Swipe::SWIPE_LEVEL_WON ? SCENE_LAUNCH_SWIPE_SUCCESS : SCENE_LAUNCH_SWIPE_START_LEVEL;
}
} // namespace

// Indexed by the mode number, so the order of the rows must follow EGameModeType. The singular and
// plural keys may be equal where the text does not change with the count.
const SwipeComponentLogic::SModeTexts SwipeComponentLogic::SWIPE_MODE_TEXTS[4] = {
    {"score_mode", "winswipe_second_line_score", "winswipe_second_line_score", true, "failswipe_score", true, "",
     "failswipe_score"},
    {"collect_mode", "winswipe_second_line_collect", "winswipe_second_line_collect", false, "popup_collect_items", true,
     "", "popup_collect_1item"},
    {"rescue_mode", "winswipe_second_line_rescue", "winswipe_second_line_rescue_singular", true, "popup_target_rescue",
     true, "", "popup_target_rescue_singular"},
    {"totem_mode", "swi_end_level_totem", "swi_end_level_totem", false, "pop_start_totem", true, "", "pop_start_1totem"},
};

SwipeComponentLogic::SwipeComponentLogic(unsigned long scopeId, const SwipeScene::SValues& values)
    : PopupComponentLogic(scopeId, StateOf(values.type), Look()), mValues(values)
{
}

// Shortens a text to at most kMaxStartText bytes without splitting a UTF-8 character. The limit is
// in bytes, so a text with accents may hold fewer characters.
std::string SwipeComponentLogic::CutToLimit(std::string text)
{
    if (text.size() <= kMaxStartText)
    {
        return text;
    }
    std::size_t end = kMaxStartText;
    // Back to the first byte of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u)
    {
        --end;
    }
    text.resize(end);
    return text;
}

void SwipeComponentLogic::OnInitialise()
{
    mCurtainButton = MakeButton(kCurtain, 0.0f);
    const bool won = mValues.type == Swipe::SWIPE_LEVEL_WON;
    ShowObject(kMascot, won);
    for (int mode = 0; mode < 4; ++mode)
    {
        // The goal picture belongs to the start banner alone. A won banner hides all four and
        // shows the mascot, and a negative mode matches none of them.
        ShowObject(SWIPE_MODE_TEXTS[mode].object, !won && mode == mValues.mode);
    }
    SetTexts();
}

// Fills the title and the line below it. The won line uses the won columns of the mode's row, the
// start line the start columns plus an optional suffix.
void SwipeComponentLogic::SetTexts()
{
    ShowObject(kTitle, true);
    const std::string count = Engine::Common::ConvertNumberToStringWithThousandSeparators(mValues.count).GetText();
    const bool won = mValues.type == Swipe::SWIPE_LEVEL_WON;
    if (won)
    {
        Localize(kTitle, "winswipe_header");
    }
    else
    {
        // Sixteen bytes hold any 32-bit int: the longest, -2147483648, needs 11 characters and the
        // closing zero.
        char level[16];
        std::snprintf(level, sizeof(level), "%d", mValues.level);
        GameUtils::LocalizeText1(mOwner, kTitle, "levelstart_header", level);
    }
    if (mValues.mode < 0)
    {
        // No mode, no goal to tell: the title alone.
        ShowObject(kDescription, false);
        return;
    }
    // The early return above keeps negative modes away from this index, and ReadValues keeps out
    // those above 3.
    const SModeTexts& row = SWIPE_MODE_TEXTS[mValues.mode];
    if (won)
    {
        // Counts of 0 and 1 take the singular key and 2 is the first plural, the same split as for
        // the start text below.
        const char* key = mValues.count > 1 ? row.wonMany : row.wonOne;
        if (row.wonTakesCount)
        {
            GameUtils::LocalizeText1(mOwner, kDescription, key, count.c_str());
        }
        else
        {
            Localize(kDescription, key);
        }
        return;
    }
    const char* key = mValues.count < 2 ? row.startOne : row.startMany;
    std::string text;
    if (row.startTakesCount)
    {
        Engine::Common::String localized;
        GameUtils::GetLocalizedText1(localized, key, count.c_str());
        // A std::string must not be built from a null pointer, so a missing text becomes an empty
        // one.
        text = localized.GetText() != nullptr ? localized.GetText() : "";
    }
    else
    {
        const CString localized = GameUtils::GetLocalizedText(key);
        text = localized.GetText() != nullptr ? localized.GetText() : "";
    }
    if (row.suffix[0] != 0)
    {
        const CString suffix = GameUtils::GetLocalizedText(row.suffix);
        text += " ";
        text += suffix.GetText() != nullptr ? suffix.GetText() : "";
    }
    // The cut comes last, so it covers the inserted count and the suffix too. Won texts do not
    // pass through it.
    GameUtils::SetText1(mOwner, kDescription, CutToLimit(std::move(text)).c_str());
}

void SwipeComponentLogic::RegisterServiceHandlers()
{
    using Self = SwipeComponentLogic;
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(this,
                                                                                           &Self::OnAnimationEnded);
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonPressedMessage>(this, &Self::OnPressed);
}

void SwipeComponentLogic::OnAnimationEnded(unsigned long,
                                           const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // Once the banner is on its way out, the ends of the earlier phases change nothing.
    if (IsClosing() || IsClosed())
    {
        return;
    }
    // The banner times itself by its clips: each end starts the next phase, and no separate timer
    // is involved.
    if (message.animation == Engine::Common::StringId("OnLoad"))
    {
        Play("OnIdle", kRoot);
    }
    else if (message.animation == Engine::Common::StringId("OnIdle"))
    {
        StartClosing();
    }
}

void SwipeComponentLogic::OnPressed(unsigned long, const Orvask::Messages::ButtonPressedMessage& message)
{
    // Reacts to the press, not the release, so the banner starts to leave as soon as the curtain
    // is touched.
    if (Is(mCurtainButton, message.buttonId))
    {
        StartClosing();
    }
}

void SwipeComponentLogic::OnDisappeared()
{
    // Its own popup, whatever may have opened over it meanwhile.
    CloseOwnPopup();
    if (mValues.type != Swipe::SWIPE_LEVEL_WON)
    {
        return;
    }
    // The map is requested before the win popup, so that the popup is opened after the change of
    // scene has been asked for.
    Director::ChangeScene map;
    map.state = SCENE_LOAD_VOYRA_MAP;
    EmitApp(map);
    EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_WIN, {}, false});
}
