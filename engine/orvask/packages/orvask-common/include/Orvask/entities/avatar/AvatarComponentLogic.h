#pragma once

#include "Common/String.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "core/CVector2f.h"

#include <vector>

namespace Orvask
{
// The avatar's logic. It asks the avatar image provider for the user's picture on its
// "fb_background" object (showing "spinner" until the answer arrives), asks again when the
// pictures are cleared, and walks the entity through the points of MoveAvatar at 100 units a
// second, reporting the end of each walk with AvatarAnimationFinishedMessage on the application's
// manager.
class AvatarComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr float kSpeed = 100.0f; // path units per second
    static constexpr int kPictureSize = 50;
    static const Engine::Common::StringId kPicture; // "fb_background"
    static const Engine::Common::StringId kSpinner; // "spinner"
    static const Engine::Common::StringId kCrown;   // "crown"

    AvatarComponentLogic(unsigned long scopeId, int userId, const Engine::Common::StringId& viewport, bool showFrame);

    bool IsMoving() const { return mMoving; }
    int GetUserId() const { return mUserId; }
    bool ShowsFrame() const { return mShowFrame; }
    const Engine::Common::StringId& GetViewport() const { return mViewport; }
    // Where the walk is, in path units.
    Math::CVector2f GetWalkPosition() const { return Math::CVector2f(mPositionX, mPositionY); }

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

    void OnMessage(unsigned long sender, const Orvask::Messages::MoveAvatar& message);
    void OnMessage(unsigned long sender, const Orvask::Messages::ResetAvatar& message);
    void OnMessage(unsigned long sender, const Orvask::AvatarTextureDownloaded& message);
    void OnMessage(unsigned long sender, const Orvask::AvatarTexturesCleared& message);

private:
    void DownloadPicture();
    void SetVisibility(const Engine::Common::StringId& object, bool visible);
    // Starts the segment from the walk position to the point at the index; false when it has no
    // length.
    bool StartSegment(unsigned int index);
    void MoveBy(float dx, float dy);
    void Finish();

    bool mMoving = false;
    std::vector<Math::CVector2f> mPath;
    float mPositionX = 0.0f;
    float mPositionY = 0.0f;
    float mStartWorldScale = 1.0f;
    float mDirectionX = 0.0f;
    float mDirectionY = 0.0f;
    unsigned int mPointIndex = 0;
    float mRemaining = 0.0f;
    float mStartDelay = 0.0f;
    float mSpeed = kSpeed;
    Engine::Common::StringId mViewport;
    int mUserId = -1;
    bool mShowFrame = false;
};
} // namespace Orvask
