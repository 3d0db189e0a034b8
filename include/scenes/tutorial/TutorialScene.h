#pragma once

#include "Common/GenericParameter.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"
#include "messagesdefinitions/TutorialMessages.h"

// The tutorial popup ("TutorialScene", the state SCENE_LAUNCH_TUTORIAL): the darkening with its
// boxes (TutorialSceneComponentRender), the logic that feeds the tutorial manager, and the content
// scene that the loaded tutorial names.
class TutorialScene : public Engine::Framework::Scene
{
public:
    static constexpr const char* kSceneName = "TutorialScene";
    static constexpr const char* kBackgroundScene = "scenes/tutorial/tutorialbackgroundscene.xml";
    static constexpr const char* kBackgroundLayout = "scenes/tutorial/tutorialbackgroundscene_layout.xml";
    static constexpr const char* kContentRoot = "root";

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId,
                                            unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);

    TutorialScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour);
    void LoadContents() override;

protected:
    void DoDestroy() override;

private:
    void CreateComponentRender();
    void CreateComponentLogic();

    Engine::Framework::IComponentLogic mLogic;
    Engine::Framework::IComponentRender mRender;
};

// Relays the application-wide messages that concern the tutorial to the scene's own entity, turns
// game events into tutorial events, ends the tutorial when the level moves on, and allows input a
// fixed delay ("tutorial_input_delay") after each finished animation of the scene.
class TutorialSceneComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    explicit TutorialSceneComponentLogic(unsigned long scopeId);

    bool IsInputTimerArmed() const { return mInputTimerArmed; }
    float GetInputTimer() const { return mInputTimer; }
    float GetInputDelay() const { return mInputDelay; }

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear&);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear&);
    void OnResolutionChanged(unsigned long, const Game::Messages::GameBoard::ResolutionChanged&);
    void OnBoardCellSizeChanded(unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded&);
    void OnTutorialExit(unsigned long, const Game::Messages::Tutorial::TutorialExit&);
    void OnBoosterActivated(unsigned long, const Game::Messages::GameBoard::BoosterActivated&);
    void OnStartLevelPopupClosed(unsigned long,
                                 const Game::Messages::StartLevelPopup::StartLevelPopupClosed&);
    void OnStartScroll(unsigned long, const Game::Messages::GameBoardScroller::StartScroll&);
    void OnRenderAnimationFinishedMessage(unsigned long,
                                          const Engine::Framework::Messages::RenderAnimationFinishedMessage&);
    template <typename M> void Relay(const M& message);

    bool mInputTimerArmed = false;
    float mInputTimer = 0.0f;
    float mInputDelay = 0.5f;
};
