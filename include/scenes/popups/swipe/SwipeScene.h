#pragma once

#include "scenes/SceneParameters.h"
#include "scenes/popups/framework/PopupScene.h"

// The level banner ("Swipe"), one scene for two states: 46 when a level starts (the level, its
// goal and the mode's icon) and 45 when it is won (the won header, what was achieved and the
// mascot). It runs by itself: in, a moment's stay, out; a tap on the curtain cuts it short. The
// won banner then asks for the level map and opens the win popup. It has no back key.
//
// Parameters (the director puts the banner's kind in front of the opener's): [ESwipeType, game
// mode, level, count]; the count is read only when all four are there, as an int or unsigned.
class SwipeScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "Swipe";
    static constexpr const char* kSceneFile = "scenes/popups/swipe_level_scene.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/swipe_level_layout.xml";

    struct SValues
    {
        Swipe::ESwipeType type = Swipe::SWIPE_START_LEVEL;
        int mode = -1; // -1: none given, or not one of the four modes
        int level = 0;
        int count = 0;
    };

    SwipeScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
               const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<SwipeScene>(scopeId, sceneId, behaviour, parameters);
    }

    static SValues ReadValues(const Engine::Common::GenericParameters& parameters);
    const SValues& GetValues() const { return mValues; }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
    bool HasInput() const override { return false; }

private:
    SValues mValues;
};
