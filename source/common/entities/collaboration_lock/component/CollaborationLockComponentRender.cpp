/*
 * Draws one collaboration lock and moves it between hidden, locked and unlocked in answer to
 * messages on its owner entity. Each show handler sets the visibility of the four scene parts,
 * starts the animation or particles that are due, and then writes a default picture into every
 * portrait frame. Helpers' avatars follow as separate messages per slot, which are turned into
 * download requests. When a glow-up or unlock animation ends, the component reports it to the
 * game, so the next step can wait for the picture.
 */
#include "entities/collaboration_lock/component/CollaborationLockComponentRender.h"

#include "Framework/Application.h"
#include "Orvask/Messages/OrvaskMessages.h"

using Engine::Common::StringId;
using Engine::Framework::RenderObjectFinder;
namespace Lock = Game::Messages::CollaborationLockMessages;

namespace
{
constexpr const char* kGlowUp = "level_aparition";
constexpr const char* kUnlockAnimation = "collaboration_unlocked";
constexpr const char* kParticleAnimation = "unlocked_particle";
constexpr const char* kParticleStarsAnimation = "unlocked_particle_stars";
} // namespace

CollaborationLockComponentRender::CollaborationLockComponentRender(unsigned long id, const char* sceneFile,
                                                                   const char* layoutFile)
    : ComponentRender(id, false)
{
    AddRenderable(Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile));
}

void CollaborationLockComponentRender::DoInitialise()
{
    mUnlocked = RenderObjectFinder::CreateRenderableAgnostic(StringId("collaboration_unlocked"));
    mParticles = RenderObjectFinder::CreateRenderableAgnostic(StringId("unlocked_particle"));
    mLock = RenderObjectFinder::CreateRenderableAgnostic(StringId("coll_lock"));
    mAvatars = RenderObjectFinder::CreateRenderableAgnostic(StringId("allavatar"));
    const char* photos[kSlots] = {"photo_1", "photo_2", "photo_3"};
    for (int slot = 0; slot < kSlots; ++slot)
    {
        // Each photo is looked up by two names, the avatar group and the frame, and the array
        // index is the slot number used in the avatar messages.
        mPhotos[slot] = RenderObjectFinder::CreateRenderableAgnostic(StringId("allavatar"), StringId(photos[slot]));
    }
}

void CollaborationLockComponentRender::DoRegisterMessageHandlers()
{
    using Self = CollaborationLockComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Lock::HideAll>(own, this, &Self::OnHideAll);
    mHandlers.RegisterHandler<Self, Lock::ShowLocked>(own, this, &Self::OnShowLocked);
    mHandlers.RegisterHandler<Self, Lock::ShowUnlocked>(own, this, &Self::OnShowUnlocked);
    mHandlers.RegisterHandler<Self, Lock::RestoreParticles>(own, this, &Self::OnRestoreParticles);
    mHandlers.RegisterHandler<Self, Lock::SetAvatarImage>(own, this, &Self::OnSetAvatarImage);
    mHandlers.RegisterHandler<Self, Lock::SetAvatarImageDefault>(own, this, &Self::OnSetAvatarImageDefault);
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnAnimationFinished);
}

// Searches the renderables in order and returns the first match. The result is empty when nothing
// matches, so callers must test it.
CollaborationLockComponentRender::Object CollaborationLockComponentRender::Found(const RenderObjectFinder& finder) const
{
    for (const Engine::Framework::IRenderable& renderable : mRenderables)
    {
        // The finder gives a weak reference; lock turns it into an owning one, which keeps the
        // object alive while the caller works on it.
        if (Object object = finder.FindRenderObjectInRenderable(renderable).lock())
        {
            return object;
        }
    }
    return Object();
}

void CollaborationLockComponentRender::Play(RenderObjectFinder& finder, const char* animation)
{
    PlayAnimationForChildren(StringId(animation), finder, 0.0f);
}

// The photos are bundle textures and go straight onto the frame's object: the render component
// applies local files of the image cache only.
void CollaborationLockComponentRender::PutPhoto(int slot, const char* path)
{
    // The slot may come straight from a message, so it is checked here before it indexes mPhotos.
    // A frame missing from the scene is skipped silently.
    if (slot < 0 || slot >= kSlots)
    {
        return;
    }
    if (const Object photo = Found(mPhotos[slot]))
    {
        photo->SetTexture(Engine::Common::String(path));
    }
}

void CollaborationLockComponentRender::SetupDefaultPortraits(const Engine::Common::String& path)
{
    for (int slot = 0; slot < kSlots; ++slot)
    {
        PutPhoto(slot, path.GetText());
    }
}

// The sparkles of the open lock; those of an earlier start stop first, so that showing the map
// again and again never piles them up.
void CollaborationLockComponentRender::ShowParticles()
{
    StopParticleEffects(true);
    SetRenderObjectVisibility(mParticles, true);
    Play(mParticles, kParticleAnimation);
    Play(mParticles, kParticleStarsAnimation);
}

void CollaborationLockComponentRender::OnHideAll(unsigned long, const Lock::HideAll&)
{
    SetRenderObjectVisibility(mLock, false);
    SetRenderObjectVisibility(mUnlocked, false);
    SetRenderObjectVisibility(mParticles, false);
    SetRenderObjectVisibility(mAvatars, false);
    StopParticleEffects(true);
    // Hiding cancels a glow-up still under way: if its end is reported later, OnAnimationFinished
    // sends nothing.
    mGlowUpPending = false;
    // Back to hidden, so that the next ShowLocked plays the glow-up again.
    mDisplayState = DISPLAY_HIDDEN;
}

void CollaborationLockComponentRender::OnShowLocked(unsigned long, const Lock::ShowLocked&)
{
    SetRenderObjectVisibility(mLock, true);
    SetRenderObjectVisibility(mAvatars, true);
    SetRenderObjectVisibility(mUnlocked, false);
    SetRenderObjectVisibility(mParticles, false);
    StopParticleEffects(true);
    // The glow-up plays only on the change into the locked state. A second ShowLocked in a row
    // resets the visibility and portraits but neither replays the animation nor announces its end
    // again.
    if (mDisplayState != DISPLAY_LOCKED)
    {
        // One animation name is started on two objects, the lock and the avatars, so its end can
        // be reported twice. The flag lets the first report through and drops the other.
        mGlowUpPending = true;
        Play(mLock, kGlowUp);
        Play(mAvatars, kGlowUp);
    }
    // This overwrites avatars already in the frames, which is why the logic component forgets its
    // shown friends on every show message.
    SetupDefaultPortraits(mQuestionPhoto);
    mDisplayState = DISPLAY_LOCKED;
}

void CollaborationLockComponentRender::OnShowUnlocked(unsigned long, const Lock::ShowUnlocked& message)
{
    SetRenderObjectVisibility(mLock, false);
    // With animate set, the unlocked object plays its animation and the particles wait for the end
    // of it. Without it, that object stays hidden and the particles start at once.
    SetRenderObjectVisibility(mUnlocked, message.animate);
    SetRenderObjectVisibility(mAvatars, true);
    // A glow-up interrupted by the unlock must not be announced as finished any more.
    mGlowUpPending = false;
    if (message.animate)
    {
        StopParticleEffects(true);
        SetRenderObjectVisibility(mParticles, false);
        Play(mUnlocked, kUnlockAnimation);
    }
    else
    {
        ShowParticles();
    }
    SetupDefaultPortraits(mMascotPhoto);
    mDisplayState = DISPLAY_UNLOCKED;
}

void CollaborationLockComponentRender::OnRestoreParticles(unsigned long, const Lock::RestoreParticles&)
{
    // Only an open lock has particles; in the hidden and locked states the request is ignored.
    if (mDisplayState == DISPLAY_UNLOCKED)
    {
        ShowParticles();
    }
}

void CollaborationLockComponentRender::OnSetAvatarImage(unsigned long, const Lock::SetAvatarImage& message)
{
    // The slot indexes mPhotos directly below, so the range test has to come first.
    if (!message.valid || message.slot < 0 || message.slot >= kSlots)
    {
        return;
    }
    Orvask::DownloadAvatarTexture request;
    request.entityId = GetOwnerEntityId();
    // The request carries the finder of the frame and not the object itself, so whoever fulfils it
    // can look the frame up when the picture is there.
    request.finder = mPhotos[message.slot];
    request.userId = static_cast<int>(message.userId);
    request.pictureSize = kPictureSize;
    request.replace = false;
    Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), request);
}

void CollaborationLockComponentRender::OnSetAvatarImageDefault(unsigned long, const Lock::SetAvatarImageDefault& message)
{
    if (message.show)
    {
        // The slot is passed on unchecked because PutPhoto does the range test.
        PutPhoto(message.slot, kMascotPhoto);
    }
}

void CollaborationLockComponentRender::OnAnimationFinished(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (message.animation == StringId(kGlowUp))
    {
        if (mGlowUpPending)
        {
            mGlowUpPending = false;
            Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), Lock::LockGlowUpFinished{});
        }
    }
    else if (message.animation == StringId(kUnlockAnimation))
    {
        // Does the step that OnShowUnlocked put off when animate was set. The particles start
        // before the end of the unlock is announced.
        ShowParticles();
        Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), Lock::UnlockGlowUpFinished{});
    }
}
