#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/InputMessages.h"
#include "Input/ComponentInput.h"
#include "Render/ComponentRender.h"
#include "core/CColorf.h"
#include "core/CHashMap.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/TutorialMessages.h"
#include "tutorial/TutorialTypes.h"

class TutorialComponentInput;

// One highlighted box of the tutorial: the scale of its "mask" object, the board cell size that
// scale was made for, where it sits relative to its owner, and what is reported when it is tapped.
class BoxMask
{
public:
    BoxMask() = default;
    BoxMask(const Math::CVector2f& size, const Math::CVector2f& cellSize, const Math::CVector3f& offset,
            const Engine::Framework::IEntity& owner, int renderableIndex, const CString& sceneXml,
            const CString& layoutXml, bool flag, const CString& name, Game::Tutorial::ETutorialMask type);

    // The owner's position (or the local position of the "cell" object of the owner's renderable
    // at the index) plus the offset; (0, 0, 0) when the owner or that renderable is gone.
    Math::CVector3f GetPosition() const;
    // The scale of the "mask" object: (size.x, size.y, 1).
    Math::CVector3f GetCellSize() const { return Math::CVector3f(mSize.x, mSize.y, 1.0f); }
    const CColorf& GetColor() const { return mColor; }
    // Rescales size and offset from the stored cell size to the new one (once a cell size is
    // known), then keeps the new one.
    void SetCellSize(const Math::CVector2f& cellSize);
    void SetSize(const Math::CVector2f& size) { mSize = size; }
    void SetOffset(const Math::CVector3f& offset) { mOffset = offset; }
    int GetId() const { return mId; }
    void SetIndex(int id) { mId = id; }
    const CString& GetSceneXML() const { return mSceneXml; }
    const CString& GetSceneLayoutXML() const { return mLayoutXml; }
    const CString& GetName() const { return mName; }
    Game::Tutorial::ETutorialMask GetType() const { return mType; }
    bool GetFlag() const { return mFlag; }
    const Math::CVector2f& GetSize() const { return mSize; }
    const Math::CVector2f& GetStoredCellSize() const { return mCellSize; }
    const Math::CVector3f& GetOffset() const { return mOffset; }
    // The size the owner gave and whether the screen was landscape then: a box of the HUD is
    // shaped for the orientation it was made in and transposed in the other one.
    const Math::CVector2f& GetCreatedSize() const { return mCreatedSize; }
    bool WasCreatedInLandscape() const { return mCreatedLandscape; }
    void SetCreatedOrientation(bool landscape) { mCreatedLandscape = landscape; }

private:
    Math::CVector2f mSize{0.0f, 0.0f};
    Math::CVector2f mCellSize{0.0f, 0.0f};
    Math::CVector3f mOffset{0.0f, 0.0f, 0.0f};
    Engine::Framework::IEntity mOwner;
    CColorf mColor{0.0f, 0.0f, 0.0f, 1.0f};
    CString mSceneXml;
    CString mLayoutXml;
    bool mFlag = false;
    CString mName;
    int mId = 1;
    int mRenderableIndex = -1;
    Game::Tutorial::ETutorialMask mType = Game::Tutorial::MASK_NONE;
    Math::CVector2f mCreatedSize{0.0f, 0.0f};
    bool mCreatedLandscape = true;
};

// The tutorial scene's render component: the darkening with its fade, the tutorial's content (its
// renderable 1, added by the scene) and one renderable per box. It keeps the boxes on their
// targets when the board's cell size, the screen or the HUD change, reports taps and removed
// patterns to the tutorial manager, fills the treasure texts and closes the tutorial's popup once
// the darkening has faded out.
class TutorialSceneComponentRender : public Engine::Framework::ComponentRender
{
public:
    struct MaskBoxData
    {
        Engine::Framework::IComponentInput input;
        Engine::Framework::IRenderable renderable;
    };

    static constexpr const char* kBackgroundObject = "tutorial_background";
    static constexpr const char* kMaskObject = "mask";
    static constexpr const char* kAnchorObject = "mask_anchor";
    static constexpr const char* kFadeIn = "OnFadeIn";
    static constexpr const char* kFadeOut = "OnFadeOut";
    static constexpr const char* kTreasureTexts[3] = {"SCORE_TREASURE_SMALL", "SCORE_TREASURE_MEDIUM",
                                                      "SCORE_TREASURE_LARGE"};
    static constexpr float kBackgroundZ = 95.0f;
    static constexpr float kMaskZ = 80.0f;

    TutorialSceneComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);
    ~TutorialSceneComponentRender() override;

    // The anchor kind that answers the box's position (0 for the kinds that are not of the HUD).
    static int HudKindOfMask(int type);
    static bool IsCircle(int type);

    bool IsShown() const { return mShown; }
    const CVector<BoxMask>& GetBoxes() const { return mBoxes; }
    const MaskBoxData* GetMaskBox(unsigned int id) const;
    TutorialComponentInput* GetGate() const { return mGateInput; }
    const int* GetTreasureScores() const { return mTreasures; }

protected:
    void DoInitialise() override;
    void DoDestroy() override;
    void DoRegisterMessageHandlers() override;
    virtual void OnMouseDown(unsigned long sender,
                             const Engine::Framework::Messages::InputMouseDown& message);
    virtual void OnMouseUp(unsigned long sender, const Engine::Framework::Messages::InputMouseUp& message);
    virtual void OnMouseMove(unsigned long sender,
                             const Engine::Framework::Messages::InputMouseMove& message);

private:
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear&);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear&);
    void OnBoardCellSizeChanded(unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded&);
    void OnTutorialExit(unsigned long, const Game::Messages::Tutorial::TutorialExit&);
    void OnRenderAnimationFinishedMessage(unsigned long,
                                          const Engine::Framework::Messages::RenderAnimationFinishedMessage&);
    void OnResolutionChanged(unsigned long, const Game::Messages::GameBoard::ResolutionChanged&);
    void OnAddBoxMask(unsigned long, const Game::Messages::Tutorial::AddBoxMask&);
    void OnResetTutorial(unsigned long, const Game::Messages::Tutorial::ResetTutorial&);
    void OnRemovePattern(unsigned long, const Game::Messages::GameBoard::RemovePattern&);
    void OnBonusPositionMessage(unsigned long, const Game::Messages::GameBoard::BonusPositionMessage&);

    void SetChildrenVisibility(bool visible);
    void SetTutorialComponentInputToRenderable(const Engine::Common::StringId& object);
    void SetBoxMaskToRenderable(Engine::Framework::IRenderable& renderable, const BoxMask& box);
    void SetComponentInputToRenderable(Engine::Framework::IRenderable& renderable, unsigned int boxId,
                                       bool registerWithGate, bool circle);
    static unsigned long HashFunction(unsigned int key) { return key; }
    unsigned long InputScope() const;
    void PlayOnBackground(const char* animation);
    void LaunchEvent(Game::Tutorial::ETutorialEvent event, const char* maskName);

    bool mShown = false;
    CVector<BoxMask> mBoxes;
    CHashMap<unsigned int, MaskBoxData> mMaskBoxes;
    Engine::Framework::IComponentInput mGate;
    TutorialComponentInput* mGateInput = nullptr;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mBackground;
    int mTreasures[3] = {50, 250, 1000};
};
