#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Logic/ComponentLogic.h"
#include "core/CString.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// A cell item's sparkle: after its delay it shows the sparkle object of its kind (small, big or
// colour bomb), plays the animation of the item's colour on it (one look, "Create", for the colour
// bomb) and, when that animation ends, disables its entity, which hands it back to its pool.
class SparkleComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr int kKinds = 3;
    static constexpr int kColours = 5;
    static constexpr int kColourBombKind = 2;
    static const char* const SPARKLES_NAMES[kKinds];
    static const char* const SPARKLE_ANIM_NAMES[kColours];

    explicit SparkleComponentLogic(unsigned long scopeId);
    ~SparkleComponentLogic() override;

    const CString& GetObjectName() const { return mObjectName; }
    const CString& GetAnimationName() const { return mAnimationName; }
    float GetDelay() const { return mDelay; }
    bool IsStarted() const { return mStarted; }

    // The object and animation of a kind and colour; false (both untouched) for a kind outside 0 to
    // 2 or, but for the colour bomb, a colour outside 0 to 4, which have no sparkle.
    static bool Look(int kind, int colour, const char*& object, const char*& animation);

protected:
    void DoInitialise() override;
    void DoDisable() override;
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnSetupCellItemSparkle(unsigned long, const Game::Messages::GameBoard::SetupCellItemSparkle& message);

    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mSparkleObject;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mSparkles;
    CString mObjectName;
    CString mAnimationName;
    float mDelay = 0.0f;
    // Nothing to play until a set-up names a look.
    bool mStarted = true;
};
