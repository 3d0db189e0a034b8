/*
 * Declares a scene that owns one render and one logic component, and the logic that carries a
 * single question from request to answer. The request arrives as a ShowBoosterConfirmationPopup
 * message, and the booster, its origin and the answer are kept in fields because showing, choosing
 * and hiding happen in separate calls. Both orientations are held at once in two-element arrays,
 * so turning the device changes which set is shown and needs no second load. The accept button's
 * place is also available to other code through AcceptPosition.
 */
#pragma once

#include "Common/GenericParameter.h"
#include "Common/SharedPtr.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The yes-or-no question before a booster the rules have placed is applied: a full scene on the
// HUD's viewport ("scenes/popups/popup_booster_apply.xml"), hidden until the rules ask, registered
// as "BoosterApplyPopup".
class BoosterApplyPopupScene : public Engine::Framework::Scene
{
public:
    static constexpr const char* kScene = "scenes/popups/popup_booster_apply.xml";
    static constexpr const char* kLayout = "scenes/popups/popup_booster_apply_layout.xml";

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);
    // Has to run before the scene director registers the registry's rows: a row that still has no
    // creation function then gets a placeholder, which makes no scene.
    static bool Register();

    BoosterApplyPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour);
    void LoadContents() override;

private:
    Engine::Framework::IComponentRender mRender;
    Engine::Framework::IComponentLogic mLogic;
};

class BoosterApplyPopupComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    enum EState : int
    {
        // The enum has no value of its own for a question that stands fully shown, so STATE_IDLE
        // alone does not tell whether the popup is on screen.
        STATE_IDLE = 0,
        STATE_APPEARING = 1,
        STATE_DISAPPEARING = 2,
    };
    static constexpr int kAcceptAnchor = 16;
    static constexpr int kAcceptMask = 9;
    // The order sets the index of every two-element array below: 0 is portrait and 1 is landscape,
    // which is also what mLandscape gives when converted to int.
    static constexpr const char* kRoots[2] = {"booster_apply_popup_portrait", "booster_apply_popup_landscape"};

    explicit BoosterApplyPopupComponentLogic(unsigned long scopeId);

    int GetState() const { return mState; }
    bool IsLandscape() const { return mLandscape; }
    // The index is not checked and must be 0 or 1. The reference points into this component, so it
    // must not be kept longer than the component lives.
    const Engine::Framework::IEntity& GetYesButton(int index) const { return mYes[index]; }
    const Engine::Framework::IEntity& GetNoButton(int index) const { return mNo[index]; }
    // The accept button's world position (moved by -4 in y in landscape).
    Math::CVector3f AcceptPosition() const;

    // Takes the player's choice; also what the buttons and the back key end in.
    void TakeChoice(bool accepted);

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

private:
    using Object = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear&);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear&);
    void OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);
    void OnShowConfirmation(unsigned long, const Game::Messages::GameBoard::ShowBoosterConfirmationPopup&);
    void OnCreateBoxMask(unsigned long, const Game::Messages::Tutorial::CreateBoxMask&);
    void OnNeedHudPosition(unsigned long, const Game::Messages::GameBoard::NeedHudPosition&);
    void OnAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage&);
    void OnButtonReleased(unsigned long, const Orvask::Messages::ButtonReleasedMessage&);
    void OnGoBack(unsigned long, const Game::Messages::Settings::GoBackButton&);

    void Appear(int booster, bool fromOrb);
    void Close();
    void ShowCurrentOrientation();
    // Meant to be paired with UnregisterShownHandlers, with mShownHandlers holding which of the
    // two came last, so a repeated show or hide can be recognised.
    void RegisterShownHandlers();
    void UnregisterShownHandlers();
    // Declared without a body, so its definition has to be visible wherever it is instantiated.
    // The sender is passed in, unlike in the board scene's EmitApp.
    template <typename M> void EmitApp(unsigned long sender, const M& message);

    Object mRoots[2];
    Object mAccept[2];
    Engine::Framework::IEntity mYes[2];
    Engine::Framework::IEntity mNo[2];
    bool mLandscape = false;
    bool mInitialised = false;
    bool mShownHandlers = false;
    int mState = STATE_IDLE;
    // Starts at 0xFFFFFF and not at 0, so a read before the first request does not look like
    // booster 0.
    int mBooster = 0xFFFFFF;
    bool mFromOrb = false;
    // Holds the answer beyond the call that took it, since the popup still has to disappear
    // afterwards.
    bool mAccepted = false;
};
