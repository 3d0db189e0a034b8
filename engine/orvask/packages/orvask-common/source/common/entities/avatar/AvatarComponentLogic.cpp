#include "Orvask/entities/avatar/AvatarComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/RenderObjectFinder.h"

#include <cmath>

using Engine::Common::StringId;
using Engine::Framework::RenderObjectFinder;
namespace FrameworkMessages = Engine::Framework::Messages;

namespace Orvask
{
const StringId AvatarComponentLogic::kPicture("fb_background");
const StringId AvatarComponentLogic::kSpinner("spinner");
const StringId AvatarComponentLogic::kCrown("crown");

AvatarComponentLogic::AvatarComponentLogic(unsigned long scopeId, int userId, const StringId& viewport, bool showFrame)
    : ComponentLogic(scopeId, false), mViewport(viewport), mUserId(userId), mShowFrame(showFrame)
{
}

void AvatarComponentLogic::DoRegisterMessageHandlers()
{
    using Self = AvatarComponentLogic;
    RegisterOwnerHandler<Self, Orvask::Messages::MoveAvatar>(this, &Self::OnMessage);
    RegisterOwnerHandler<Self, Orvask::Messages::ResetAvatar>(this, &Self::OnMessage);
    RegisterOwnerHandler<Self, Orvask::AvatarTextureDownloaded>(this, &Self::OnMessage);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager application = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        mHandlers.RegisterHandler<Self, Orvask::AvatarTexturesCleared>(application, this, &Self::OnMessage);
    }
}

void AvatarComponentLogic::DoInitialise()
{
    Engine::Framework::ApplicationUtils::EmitMessage(
        GetId(), PrepareRenderObjectAsAvatar{mOwner.GetId(), RenderObjectFinder::CreateRenderableAgnostic(kPicture)});
    if (mShowFrame)
    {
        SetVisibility(kPicture, true);
        SetVisibility(kCrown, true);
    }
    DownloadPicture();
}

void AvatarComponentLogic::SetVisibility(const StringId& object, bool visible)
{
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    manager.EmitMessage(GetId(), FrameworkMessages::SetRenderObjectVisibility(RenderObjectFinder::CreateRenderableAgnostic(object),
                                                                     visible));
}

void AvatarComponentLogic::DownloadPicture()
{
    SetVisibility(kSpinner, true);
    DownloadAvatarTexture request;
    request.entityId = mOwner.GetId();
    request.finder = RenderObjectFinder::CreateRenderableAgnostic(kPicture);
    request.userId = mUserId;
    request.pictureSize = kPictureSize;
    request.replace = false;
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), request);
}

void AvatarComponentLogic::OnMessage(unsigned long, const Orvask::Messages::ResetAvatar& message)
{
    mUserId = message.userId;
    DownloadPicture();
}

void AvatarComponentLogic::OnMessage(unsigned long, const Orvask::AvatarTextureDownloaded&)
{
    SetVisibility(kSpinner, false);
}

void AvatarComponentLogic::OnMessage(unsigned long, const Orvask::AvatarTexturesCleared&)
{
    if (mUserId != -1)
    {
        DownloadPicture();
    }
}

void AvatarComponentLogic::Finish()
{
    mMoving = false;
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), AvatarAnimationFinishedMessage{});
}

void AvatarComponentLogic::OnMessage(unsigned long, const Orvask::Messages::MoveAvatar& message)
{
    mPath = message.path;
    mPointIndex = 0;
    if (mPath.empty())
    {
        // Nowhere to go: the walk is over before it began.
        Finish();
        return;
    }
    const Math::CVector3f world = mOwner.GetWorldPosition();
    if (message.instant)
    {
        const Math::CVector2f& last = mPath.back();
        const Math::CVector3f target(last.x, last.y, world.z);
        const Engine::Framework::IEntity parent = mOwner.GetParent();
        mOwner.SetPosition(parent.IsAlive() ? parent.WorldToLocal(target) : target);
        mPositionX = last.x;
        mPositionY = last.y;
        Finish();
        return;
    }
    mPositionX = world.x;
    mPositionY = world.y;
    mStartWorldScale = mOwner.GetWorldScale().x;
    if (!StartSegment(0))
    {
        Finish();
        return;
    }
    mMoving = true;
    mStartDelay = 0.0f;
    mSpeed = kSpeed;
}

bool AvatarComponentLogic::StartSegment(unsigned int index)
{
    mPointIndex = index;
    const float dx = mPath[index].x - mPositionX;
    const float dy = mPath[index].y - mPositionY;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f))
    {
        return false;
    }
    mDirectionX = dx / length;
    mDirectionY = dy / length;
    mRemaining = length;
    return true;
}

void AvatarComponentLogic::DoUpdate(float dt)
{
    if (!mMoving)
    {
        return;
    }
    mStartDelay -= dt;
    if (mStartDelay > 0.0f)
    {
        return;
    }
    const float step = dt * mSpeed;
    if (mRemaining - step > 0.0f)
    {
        mRemaining -= step;
        MoveBy(step * mDirectionX, step * mDirectionY);
        return;
    }
    // Onto the point exactly; the rest of the step is dropped.
    const Math::CVector2f& point = mPath[mPointIndex];
    MoveBy(point.x - mPositionX, point.y - mPositionY);
    mPositionX = point.x;
    mPositionY = point.y;
    // A later point equal to the one before it is passed over.
    for (unsigned int next = mPointIndex + 1; next < mPath.size(); ++next)
    {
        if (StartSegment(next))
        {
            return;
        }
    }
    Finish();
}

void AvatarComponentLogic::MoveBy(float dx, float dy)
{
    mPositionX += dx;
    mPositionY += dy;
    const float ownScale = mOwner.GetScale().x;
    // A zero scale would give no finite position; the walk then moves by the plain step.
    const float factor = ownScale != 0.0f ? mStartWorldScale / ownScale : 1.0f;
    const Math::CVector3f world = mOwner.GetWorldPosition();
    mOwner.SetWorldPosition(Math::CVector3f(world.x + dx * factor, world.y + dy * factor, world.z));
}
} // namespace Orvask
