#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Logic/ComponentLogic.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// Where the HUD's elements are, for the effects that fly to them and for the tutorial's boxes: it
// answers NeedHudPosition for the anchors of the score, moves, goal window, stars and orb and
// CreateBoxMask for the goal window, score bar and moves counter, and passes the requests that
// need the booster buttons or the orb entity on to the render component on the HUD entity's own
// manager. It hides the HUD until the render component shows it.
class GameBoardHUDSceneComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    using Object = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

    static constexpr const char* kOrbScene = "scenes/entities/orb/orb.xml";
    static constexpr const char* kOrbLayout = "scenes/entities/orb/orb_layout.xml";
    static constexpr const char* kRoundingMaskScene = "scenes/tutorial/tutorialforegroundRoundingScene.xml";
    static constexpr const char* kMaskScene = "scenes/tutorial/tutorialforegroundscene.xml";

    // The elements one layout holds.
    struct Layout
    {
        Object score;
        Object moves;
        Object scoreFrame;
        Object goalCollectIcon;
        Object goalRescueIcon;
        Object goalRescueNumber;
        Object stars[3]; // lit blue, purple, yellow
        Object orbPlace;
        Object goalsBox;
    };

    explicit GameBoardHUDSceneComponentLogic(unsigned long scopeId);

    // What the tests read.
    const Layout& GetLayout(int orientation) const { return mLayouts[orientation != 0 ? 1 : 0]; }
    const Math::CVector3f& GetOrbOffset() const { return mOrbOffset; }
    int GetStarAnchorCounter() const { return mStarAnchor; }

    // The position of an anchor kind this component answers, in the current orientation; false
    // for the kinds it does not answer and when the object is missing.
    bool AnchorPosition(int kind, Math::CVector3f& position);

protected:
    void DoInitialise() override;
    void DoUpdate(float) override {}
    void DoRegisterMessageHandlers() override;

private:
    void OnInitializeHUD(unsigned long, const Game::Messages::InitializeHUD&);
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear&) {}
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear&);
    void OnBonusStateFinished(unsigned long, const Game::Messages::GameBoard::BonusStateFinished&);
    void OnNeedHudPosition(unsigned long, const Game::Messages::GameBoard::NeedHudPosition&);
    void OnCreateBoxMask(unsigned long, const Game::Messages::Tutorial::CreateBoxMask&);

    static bool IsLandscape();
    const Layout& Current() const { return mLayouts[IsLandscape() ? 1 : 0]; }

    Layout mLayouts[2];
    Math::CVector3f mOrbOffset{0.0f, 0.0f, 0.0f};
    int mStarAnchor = -1;
};
