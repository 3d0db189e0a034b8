#pragma once

#include "Common/String.h"
#include "Framework/RenderObjectFinder.h"
#include "Render/ComponentRender.h"
#include "messagesdefinitions/VoyraMapMessages.h"

// The lock's look: hidden, locked (the padlock and the three photo frames glow up, question marks
// in the frames) or unlocked (the padlock springs open once, then the opened lock sparkles; the
// sparkles start again whenever the map comes back), and the friends' pictures in the frames.
class CollaborationLockComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr const char* kMascotPhoto = "tex/voyramap/pembo_collab_photo.png";
    static constexpr const char* kQuestionPhoto = "tex/voyramap/question_collab_photo.png";
    static constexpr int kSlots = 3;
    static constexpr int kPictureSize = 50;
    enum EDisplayState : int
    {
        DISPLAY_HIDDEN = 0,
        DISPLAY_UNLOCKED = 1,
        DISPLAY_LOCKED = 2,
        DISPLAY_UNDECIDED = 0xFFFFFF,
    };

    CollaborationLockComponentRender(unsigned long id, const char* sceneFile, const char* layoutFile);

    EDisplayState GetDisplayState() const { return mDisplayState; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    using Object = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

    void SetupDefaultPortraits(const Engine::Common::String& path);
    void PutPhoto(int slot, const char* path);
    void ShowParticles();
    Object Found(const Engine::Framework::RenderObjectFinder& finder) const;
    void Play(Engine::Framework::RenderObjectFinder& finder, const char* animation);

    void OnHideAll(unsigned long sender, const Game::Messages::CollaborationLockMessages::HideAll& message);
    void OnShowLocked(unsigned long sender, const Game::Messages::CollaborationLockMessages::ShowLocked& message);
    void OnShowUnlocked(unsigned long sender, const Game::Messages::CollaborationLockMessages::ShowUnlocked& message);
    void OnRestoreParticles(unsigned long sender,
                            const Game::Messages::CollaborationLockMessages::RestoreParticles& message);
    void OnSetAvatarImage(unsigned long sender, const Game::Messages::CollaborationLockMessages::SetAvatarImage& message);
    void OnSetAvatarImageDefault(unsigned long sender,
                                 const Game::Messages::CollaborationLockMessages::SetAvatarImageDefault& message);
    void OnAnimationFinished(unsigned long sender,
                             const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);

    Engine::Framework::RenderObjectFinder mUnlocked;
    Engine::Framework::RenderObjectFinder mParticles;
    Engine::Framework::RenderObjectFinder mLock;
    Engine::Framework::RenderObjectFinder mAvatars;
    Engine::Framework::RenderObjectFinder mPhotos[kSlots];
    Engine::Common::String mMascotPhoto{kMascotPhoto};
    Engine::Common::String mQuestionPhoto{kQuestionPhoto};
    EDisplayState mDisplayState = DISPLAY_UNDECIDED;
    // One glow-up plays on two objects (the padlock and the frames); its end is told once.
    bool mGlowUpPending = false;
};
