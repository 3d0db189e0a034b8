#pragma once

#include "scenes/popups/framework/PopupComponentLogic.h"
#include "scenes/popups/swipe/SwipeScene.h"

#include <string>

// The banner's logic: "OnLoad" on "LandscapeScene" as it appears, then "OnIdle", then "OnUnload"
// with the curtain's "OnFadeOut"; a press on the curtain goes to the last step at once. When
// "OnUnload" has ended the banner closes itself (once), and the won banner asks for the map and
// the win popup.
class SwipeComponentLogic : public Popups::PopupComponentLogic
{
public:
    // One row per game mode, in mode order.
    struct SModeTexts
    {
        const char* object;     // the mode's icon
        const char* wonMany;    // won, count above 1
        const char* wonOne;     // won, count 1 or less
        bool wonTakesCount;
        const char* startMany;  // start, count 2 or more
        bool startTakesCount;
        const char* suffix;     // appended to the start text when not empty
        const char* startOne;   // start, count below 2
    };
    static const SModeTexts SWIPE_MODE_TEXTS[4];
    static constexpr const char* kMascot = "super_pembo";
    static constexpr const char* kTitle = "title_swipe";
    static constexpr const char* kDescription = "description_swipe";
    static constexpr std::size_t kMaxStartText = 511; // bytes

    SwipeComponentLogic(unsigned long scopeId, const SwipeScene::SValues& values);

    const SwipeScene::SValues& GetValues() const { return mValues; }
    const Engine::Framework::IEntity& GetCurtainButton() const { return mCurtainButton; }
    // The text cut to at most kMaxStartText bytes, not inside a UTF-8 character.
    static std::string CutToLimit(std::string text);

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnDisappeared() override;

private:
    void SetTexts();
    void OnAnimationEnded(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnPressed(unsigned long, const Orvask::Messages::ButtonPressedMessage& message);

    SwipeScene::SValues mValues;
    Engine::Framework::IEntity mCurtainButton;
};
