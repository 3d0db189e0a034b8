#pragma once

#include "Common/SharedPtr.h"
#include "Common/Vector.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"

// The friends' avatars standing on one level of the map. Closed, they stand stacked on one spot
// over a small round plate ("background"); a tap on the plate (or OpenFan) swings them out along a
// widening spiral in a third of a second of frame time, another tap (or CloseFan) folds them back.
// After a close the avatars from the third on are disabled until the next opening. A fan of fewer
// than two avatars never lays out: a tap only flips it open or closed.
class AvatarFanComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    enum EState : int
    {
        kIdle = 0,
        kOpening = 1,
        kClosing = 2,
        kSettling = 3
    };

    static constexpr float kSpeed = 3.0f;     // progress per second
    static constexpr double kTurn = 2.042035; // the spiral's step, 0.65 pi
    static constexpr float kRadiusBase = 46.0f;
    static constexpr float kRadiusGrowth = 10.4f;
    static constexpr float kOpenDepth = 50.0f;
    static constexpr float kStackDepth = 30.0f;
    static constexpr float kBackgroundScale = 0.2f;

    explicit AvatarFanComponentLogic(unsigned long scopeId);
    ~AvatarFanComponentLogic() override;

    EState GetState() const { return mState; }
    float GetProgress() const { return mProgress; }
    bool IsOpen() const { return mOpen; }
    int GetAvatarCount() const { return static_cast<int>(mAvatars.size()); }
    const Engine::Framework::IEntity& GetBackgroundButton() const { return mBackgroundButton; }

    // Avatar i's place in the fan at progress f (0 closed, 1 open), relative to the fan.
    static Math::CVector3f SpiralPosition(int i, float f);

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    void OnAddAvatar(unsigned long, const Game::Messages::AvatarFan::AddAvatar& message);
    void OnOpenFan(unsigned long, const Game::Messages::AvatarFan::OpenFan& message);
    void OnCloseFan(unsigned long, const Game::Messages::AvatarFan::CloseFan& message);
    void OnButtonPressed(unsigned long, const Orvask::Messages::ButtonPressedMessage& message);
    void OnButtonReleased(unsigned long, const Orvask::Messages::ButtonReleasedMessage& message);
    void StartOpening();
    void StartClosing();
    void LayOut(float f);

    Engine::Common::Vector<Engine::Framework::IEntity> mAvatars;
    EState mState = kIdle;
    float mProgress = 0.0f;
    bool mOpen = false;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mBackground;
    Engine::Framework::IEntity mBackgroundButton;
};
