#pragma once

#include "Common/GenericParameter.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

// The bonus mode's logic: from its first update it casts one firework per move left at an even
// interval (all within 4 s, a long frame casting several), each from the curtain's bottom edge,
// and on EndOfBonusMode it closes the popup, reports the final score and opens the won banner, once.
class BonusModeSceneComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr float kAllFireworksSeconds = 4.0f;

    // The tuning values, read from the debug parameters when a logic is made.
    struct STuning
    {
        int score = 2000;
        float flyTime = 0.5f;
        float speed = 0.9f;
        float speedSpread = 0.3f;
        float dirH = -1.0f;
        float dirHSpread = 2.0f;
        float dirV = -1.7f;
        float dirVSpread = 0.4f;
        float originH = 0.25f;
        float originHSpread = 0.5f;
        float dampening = -0.5f;

        static STuning Read();
    };

    BonusModeSceneComponentLogic(unsigned long scopeId, const Engine::Common::GenericParameters& parameters);

    // The firework for a curtain of w by h and the four draws r1 to r4.
    static Game::Messages::BonusMode::SetupFirework Firework(const STuning& tuning, float w, float h,
                                                              const float (&r)[4]);

    unsigned int GetMovesLeft() const { return mMovesLeft; }
    int GetFinalScore() const { return mFinalScore; }
    int GetLevel() const { return mLevel; }
    float GetAccumulator() const { return mAccumulator; }
    float GetInterval() const { return mInterval; }
    int GetCast() const { return mCast; }
    const Engine::Common::GenericParameters& GetBannerParameters() const { return mParameters; }

protected:
    void RegisterServiceHandlers() override;
    void OnUpdate(float delta) override;

private:
    void CastFirework();
    void Unload();
    void OnEndOfBonusMode(unsigned long, const Game::Messages::EndOfBonusMode&);

    Engine::Common::GenericParameters mParameters; // the banner's: entries 0 to 2
    unsigned int mMovesLeft = 0;
    int mFinalScore = 0;
    int mLevel = 0;
    float mAccumulator = 0.0f;
    float mInterval = kAllFireworksSeconds;
    STuning mTuning;
    int mCast = 0; // fireworks cast, shown or not
};
