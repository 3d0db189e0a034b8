#pragma once

#include "scenes/popups/startlevel/StartLevelPopupScene.h"
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentLogic.h"
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentRender.h"

// The win popup (state 26, "WinPopupScene"): the start-level popup's scene over the map after a won
// level, with the level's number, the score, the stars earned shown one after the other with their
// sounds, the friends' top list and the level-passed music. "continue" also asks the map for the
// next level's start; every way out closes it, lets the map advance and asks for a cross-promotion.
class WinPopupScene : public StartLevelPopupScene
{
public:
    static constexpr const char* kSceneName = "WinPopupScene";

    using StartLevelPopupScene::StartLevelPopupScene;

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<WinPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
    Engine::Framework::IComponentRender CreateComponentRender() override;
    // The stars' sound events in the clips play through it.
    void CreateComponentAudio() override;
};

// The start-level render without booster buttons.
class WinPopupSceneComponentRender : public StartLevelPopupSceneComponentRender
{
public:
    using StartLevelPopupSceneComponentRender::StartLevelPopupSceneComponentRender;

protected:
    void InitBoosters() override {}
};

class WinPopupSceneComponentLogic : public StartLevelPopupSceneComponentLogic
{
public:
    static constexpr const char* kStarNames[3] = {"star1_completed", "star2_completed", "star3_completed"};
    static constexpr const char* kPassedMusic = "GamePassedMusic";
    static constexpr const char* kMapMusic = "VoyraMapMusic";

    explicit WinPopupSceneComponentLogic(unsigned long scopeId);

    int GetStarsToShow() const { return mStarsToShow; }
    int GetStarsAnimated() const { return mStarsAnimated; }

protected:
    void OnInitialise() override;
    void OnUpdate(float delta) override;
    void ShowLevelName(int level) override;
    void ShowObjectives(Game::DataModel::EGameModeType mode, int objective, int score) override;
    void ShowStars(int stars) override;
    void OnButtonReleasedAux(unsigned long buttonId) override;
    void OnDisappearedAux() override;
    void OnClipEnded(const Engine::Framework::Messages::RenderAnimationFinishedMessage& message) override;
    void OnAnyWillAppear(ESceneState state) override;
    void OnAnyWillDisappear(ESceneState state) override;

private:
    void AnimateStar(unsigned int index);

    int mStarsToShow = 0;
    int mStarsAnimated = 0;
};
