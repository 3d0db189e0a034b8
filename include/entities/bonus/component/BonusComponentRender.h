#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Render/ComponentRender.h"
#include "core/CParticleEffectHandle.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <array>
#include <string>

// The look of one bonus overlay. Each set-up from the bonus's logic hides what the last bonus
// showed and stops its particles, then shows what this bonus is: the score text sized by the score
// and kept on the screen, a treasure, collectable or rescue figure, the end-of-level moves, the
// room's depth text, or one of the treasure-room, few-moves, score-reached, lot-of-collectables and
// star overlays, with their particles, cheer sounds and viewport. When an overlay's own animation
// ends the entity is hidden and disabled, which hands it back to the pool.
class BonusComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr int kOverlayCount = 19;

    struct FontScaling
    {
        float minScale = 1.0f;
        float maxScale = 3.0f;
        int scoreMin = 100;
        int scoreMax = 10000;
    };
    // A rectangle of an object in its own units.
    struct Rect
    {
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
    };

    explicit BonusComponentRender(unsigned long scopeId);
    ~BonusComponentRender() override;

    // A render component with one renderable of the scene file.
    static Engine::Framework::IComponentRender Create(unsigned long scopeId, const char* sceneFile);

    // The score text's scale: linear in the score between the two scores, clamped to the two scales.
    // Equal scores give the largest scale.
    static float FontScale(int amount, const FontScaling& scaling);
    // Where an object of the rectangle at x scale sx goes so that it stays on a game screen of
    // width by height around point p; k is the text root's y scale.
    static Math::CVector3f InBounds(const Math::CVector3f& p, const Rect& rect, float sx, float k, float width,
                                    float height);
    // "<localised> <amount>/<depth count>".
    static std::string DepthText(const std::string& localised, int amount, int depthCount);
    // The number of room rows of the current level: one more than its largest room row (0 without
    // a level model).
    static int CurrentLevelDepthCount();

    // What the tests read.
    int GetOverlay() const { return mOverlay; }
    const FontScaling& GetFontScaling() const { return mScaling; }
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& GetTextRoot() const { return mTextRoot; }
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& GetText() const { return mText; }
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& GetOverlayObject(int overlay) const
    {
        return mOverlayObjects[static_cast<std::size_t>(overlay)];
    }
    const CParticleEffectHandle& GetMainEffect() const { return mMainEffect; }
    const CParticleEffectHandle& GetRescueEffect1() const { return mRescueEffect1; }
    const CParticleEffectHandle& GetRescueEffect2() const { return mRescueEffect2; }
    const Math::CVector3f& GetTextBaseScale() const { return mTextBaseScale; }
    const Math::CVector3f& GetEndOfLevelBaseScale() const { return mEndOfLevelBaseScale; }

protected:
    void DoInitialise() override;
    void DoDisable() override;
    void DoRegisterMessageHandlers() override;
    void DoOnScreenChange(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize) override;

private:
    using RenderObject = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

    void Init();
    void SetBonusVisible(const RenderObject& object, bool visible, const Math::CVector3f& scale);
    RenderObject ActivateBonus(const Engine::Common::StringId& viewport, int overlay, bool visible,
                               const Math::CVector3f& scale);
    void HideAllHardcoded();
    void CreateBonusParticles(int kind);
    void SetScoreText(int subKind, const char* text);
    void ShowScoreText(const Game::Messages::GameBoard::SetupBonusMessage& message);
    void ShowDepthText(const Game::Messages::GameBoard::SetupBonusMessage& message);
    // Entity at the message position, the overlay's object shown at the text's base scale, its
    // animation played.
    void ShowCentredOverlay(const Game::Messages::GameBoard::SetupBonusMessage& message, int overlay,
                            const char* animation);
    void Play(const RenderObject& object, const char* animation);
    // The overlay's object, loaded the first time it is asked for when the bonus left it out.
    RenderObject Object(int overlay);

    void OnSetupBonusMessage(unsigned long, const Game::Messages::GameBoard::SetupBonusMessage& message);
    void OnChangeRenderableViewport(unsigned long, const Game::Messages::ChangeRenderableViewport& message);
    void OnRenderAnimationFinishedMessage(unsigned long,
                                          const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);

    RenderObject mTextRoot;
    RenderObject mText;
    std::array<RenderObject, kOverlayCount> mOverlayObjects{};
    CParticleEffectHandle mMainEffect;
    CParticleEffectHandle mRescueEffect1;
    CParticleEffectHandle mRescueEffect2;
    Math::CVector3f mTextBaseScale{0.0f, 0.0f, 0.0f};
    Math::CVector3f mEndOfLevelBaseScale{0.0f, 0.0f, 0.0f};
    int mOverlay = 0xFFFFFF;
    FontScaling mScaling{0.0f, 1.0f, 0, 0};
};
