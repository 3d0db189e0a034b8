/*
 * Holds a list of avatars that lie stacked until a message or a release of the background button
 * spreads them along a spiral, and gathers them again on the next request. The handlers only set
 * the state and the starting progress; DoUpdate then moves the avatars frame by frame. mState
 * names the running movement, while mOpen changes only when a movement has ended. The avatars in
 * the list are destroyed together with this component.
 */
#include "entities/avatar_fan/component/AvatarFanComponentLogic.h"

#include "Framework/Entity.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "datamodel/ViewPorts.h"
#include "utils/GameUtils.h"

#include <cmath>

namespace Fan = Game::Messages::AvatarFan;
namespace OM = Orvask::Messages;

namespace
{
const Engine::Common::StringId kBackground("background");
}

AvatarFanComponentLogic::AvatarFanComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

AvatarFanComponentLogic::~AvatarFanComponentLogic() = default;

// Gives the place of avatar i when the fan is open by the fraction f. The angle adds a step of f *
// kTurn / (ln(k + 1) + 1) for each avatar, so the steps shrink along the spiral. The step for k =
// 0 is a full f * kTurn and is subtracted again, which leaves avatar 0 at angle 0. Avatar 1 is
// then at about 0.59 * f * kTurn and avatar 2 at about 1.07 * f * kTurn.
Math::CVector3f AvatarFanComponentLogic::SpiralPosition(int i, float f)
{
    double s = 0.0;
    for (int k = 0; k <= i; ++k)
    {
        s += static_cast<double>(f) * (kTurn / (std::log(static_cast<double>(k + 1)) + 1.0));
    }
    const float a = static_cast<float>(s - static_cast<double>(f) * kTurn);
    const float r = kRadiusGrowth * a + kRadiusBase;
    // Subtracting kRadiusBase puts angle 0 at the origin, so avatar 0 stays in place and f = 0
    // gathers all avatars there. The depth drops by 0.1 per index to keep overlapping avatars
    // apart.
    return Math::CVector3f(r * std::cos(a) - kRadiusBase, r * std::sin(a), kOpenDepth - 0.1f * static_cast<float>(i));
}

// Needs the render component on the owner already. On an early return mBackground is not assigned,
// which is why the other methods test it before use.
void AvatarFanComponentLogic::DoInitialise()
{
    mAvatars.clear();
    mState = kIdle;
    mOpen = false;
    Engine::Framework::IEntity owner = GetOwnerEntity();
    if (!owner.IsAlive())
    {
        return;
    }
    mBackgroundButton = GameUtils::CreateButton(owner, GetScopeId(), kBackground, Game::ViewPorts::kVoyraMapViewPort,
                                                0.0f, true, false);
    Engine::Framework::IComponentRender render(owner.GetComponentRender());
    if (!render.IsAlive())
    {
        return;
    }
    const Engine::Common::Vector<Engine::Framework::IRenderable> renderables = render.GetRenderables();
    if (renderables.empty() || !renderables.front().IsAlive() ||
        !renderables.front().CheckExistRenderObject(kBackground))
    {
        return;
    }
    mBackground = renderables.front().GetRenderObject(kBackground).lock();
    if (mBackground)
    {
        // Stays hidden until the first avatar arrives in OnAddAvatar, so an empty fan shows no
        // plate.
        mBackground->SetVisible(false);
        mBackground->SetScale(Math::CVector3f(kBackgroundScale, kBackgroundScale, kBackgroundScale));
    }
}

void AvatarFanComponentLogic::DoRegisterMessageHandlers()
{
    using Self = AvatarFanComponentLogic;
    Engine::Framework::IEntity owner = GetOwnerEntity();
    if (owner.IsAlive())
    {
        (void)owner.GetDynamicMessageCreator();
    }
    RegisterOwnerHandler<Self, Fan::AddAvatar>(this, &Self::OnAddAvatar);
    RegisterOwnerHandler<Self, Fan::OpenFan>(this, &Self::OnOpenFan);
    RegisterOwnerHandler<Self, Fan::CloseFan>(this, &Self::OnCloseFan);
    RegisterOwnerHandler<Self, OM::ButtonPressedMessage>(this, &Self::OnButtonPressed);
    RegisterOwnerHandler<Self, OM::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
}

void AvatarFanComponentLogic::OnAddAvatar(unsigned long, const Fan::AddAvatar& message)
{
    // An entity that is not alive is stored too and keeps its index, so the loops over this list
    // test IsAlive before touching an element.
    mAvatars.push_back(message.avatar);
    const int n = static_cast<int>(mAvatars.size());
    Engine::Framework::IEntity avatar = message.avatar;
    // Only the first avatar's message sets the size of the background. The scale in later messages
    // has no effect on it.
    if (n == 1 && mBackground)
    {
        mBackground->SetVisible(true);
        mBackground->SetScale(Math::CVector3f(kBackgroundScale * message.scale, kBackgroundScale * message.scale,
                                              kBackgroundScale * message.scale));
    }
    const float depth = n == 1 ? kStackDepth : kStackDepth - 0.1f * static_cast<float>(n);
    if (avatar.IsAlive())
    {
        avatar.GetMessageManager().EmitMessage(GetOwnerEntityId(), OM::ResetAvatar{message.userId});
        avatar.SetPosition(Math::CVector3f(0.0f, 0.0f, depth));
    }
    if (mBackground)
    {
        mBackground->SetLocalPosition(Math::CVector3f(0.0f, 0.0f, 0.0f));
    }
    Engine::Framework::IEntity owner = GetOwnerEntity();
    if (owner.IsAlive())
    {
        // The flag applies to the whole fan, so the latest message decides whether it is visible.
        owner.SetVisible(message.visible);
    }
}

void AvatarFanComponentLogic::StartOpening()
{
    mState = kOpening;
    mProgress = 0.0f;
    // Avatars from index 2 on were disabled at the end of the last closing and have to be enabled
    // before they can be spread. The first two are not disabled there.
    for (size_t i = 2; i < mAvatars.size(); ++i)
    {
        if (mAvatars[i].IsAlive() && !mAvatars[i].IsEnabled())
        {
            mAvatars[i].Enable();
        }
    }
}

void AvatarFanComponentLogic::StartClosing()
{
    mState = kClosing;
    mProgress = 1.0f;
}

void AvatarFanComponentLogic::OnOpenFan(unsigned long, const Fan::OpenFan&)
{
    StartOpening();
}

void AvatarFanComponentLogic::OnCloseFan(unsigned long, const Fan::CloseFan&)
{
    // mOpen is still true while the fan closes, so the state is tested as well. Otherwise a second
    // request would put the progress back to 1 and start the closing again.
    if (mOpen && mState != kClosing && mState != kSettling)
    {
        StartClosing();
    }
}

void AvatarFanComponentLogic::OnButtonPressed(unsigned long, const OM::ButtonPressedMessage&) {}

void AvatarFanComponentLogic::OnButtonReleased(unsigned long, const OM::ButtonReleasedMessage& message)
{
    // Releases of other buttons can arrive at the same owner, so only the id of the background
    // button toggles the fan.
    if (!mBackgroundButton.IsAlive() || message.buttonId != mBackgroundButton.GetId())
    {
        return;
    }
    if (mOpen)
    {
        if (mState != kClosing && mState != kSettling)
        {
            StartClosing();
        }
        return;
    }
    StartOpening();
}

void AvatarFanComponentLogic::LayOut(float f)
{
    for (size_t i = 0; i < mAvatars.size(); ++i)
    {
        if (mAvatars[i].IsAlive())
        {
            mAvatars[i].SetPosition(SpiralPosition(static_cast<int>(i), f));
        }
    }
}

void AvatarFanComponentLogic::DoUpdate(float dt)
{
    switch (mState)
    {
    case kOpening:
        // With fewer than two avatars there is nothing to spread, so the fan counts as open at
        // once without any movement.
        if (mAvatars.size() < 2)
        {
            mOpen = true;
            mState = kIdle;
            break;
        }
        // The progress is tested before the layout. With kSpeed * dt = 0.3 the frames lay out at
        // 0, 0.3, 0.6 and 0.9, and the fifth frame finds 1.2, clamps it to 1 and ends the
        // movement.
        if (mProgress >= 1.0f)
        {
            mOpen = true;
            mProgress = 1.0f;
            mState = kIdle;
            for (Engine::Framework::IEntity& avatar : mAvatars)
            {
                if (avatar.IsAlive())
                {
                    const Math::CVector3f p = avatar.GetPosition();
                    // x and y stay as the last layout left them. Only the depth changes, from the
                    // staggered values to one common kOpenDepth.
                    avatar.SetPosition(Math::CVector3f(p.x, p.y, kOpenDepth));
                }
            }
            break;
        }
        LayOut(mProgress);
        mProgress += kSpeed * dt;
        break;
    case kClosing:
        if (mAvatars.size() < 2)
        {
            mOpen = false;
            mState = kIdle;
            break;
        }
        if (mProgress <= 0.0f)
        {
            mOpen = false;
            mProgress = 0.0f;
            // Once gathered, the avatars from index 2 on are disabled, and StartOpening enables
            // them again.
            for (size_t i = 2; i < mAvatars.size(); ++i)
            {
                if (mAvatars[i].IsAlive())
                {
                    mAvatars[i].Disable();
                }
            }
            mState = kSettling;
            break;
        }
        LayOut(mProgress);
        mProgress -= kSpeed * dt;
        break;
    // Here mProgress serves as a timer from 0 to 1 while the avatars are held at their stacked
    // depths. mOpen is already false, so a button release in this phase opens the fan again.
    case kSettling:
        for (size_t i = 0; i < mAvatars.size(); ++i)
        {
            if (mAvatars[i].IsAlive())
            {
                mAvatars[i].SetPosition(Math::CVector3f(0.0f, 0.0f, kStackDepth - 0.1f * static_cast<float>(i)));
            }
        }
        mProgress += kSpeed * dt;
        if (mProgress >= 1.0f)
        {
            mState = kIdle;
        }
        break;
    default:
        break;
    }
}

void AvatarFanComponentLogic::DoDestroy()
{
    // The list is treated as the owner of its avatars: whoever added one must expect it to be gone
    // after this.
    for (Engine::Framework::IEntity& avatar : mAvatars)
    {
        if (avatar.IsAlive())
        {
            avatar.Destroy();
        }
    }
    mAvatars.clear();
}
