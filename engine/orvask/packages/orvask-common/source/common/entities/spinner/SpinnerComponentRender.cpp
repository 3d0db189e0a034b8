#include "Orvask/entities/spinner/SpinnerComponentRender.h"

#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/RenderObjectFinder.h"
#include "core/CQuaternion.h"

#include <algorithm>

using Engine::Common::StringId;
using Engine::Framework::RenderObjectFinder;
namespace FrameworkMessages = Engine::Framework::Messages;

namespace Orvask
{
const StringId SpinnerComponentRender::kMainScene("MainScene");
const StringId SpinnerComponentRender::kSpinner("spinner");
const StringId SpinnerComponentRender::kBackground("background");
const StringId SpinnerComponentRender::kConnectivity("connectivity");

SpinnerComponentRender::SpinnerComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile)
    : ComponentRender(scopeId, false),
      mRenderable(Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile))
{
    mSpinnerObject = mRenderable.GetRenderObject(kSpinner);
    AddRenderable(mRenderable);
    mRenderable.SetVertexColorAlpha(0.0f);
}

void SpinnerComponentRender::DoRegisterMessageHandlers()
{
    using Self = SpinnerComponentRender;
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Orvask::Messages::SpinnerInitialize>(manager, this, &Self::OnMessage);
    mHandlers.RegisterHandler<Self, Orvask::Messages::SpinnerSpin>(manager, this, &Self::OnMessage);
    mHandlers.RegisterHandler<Self, Orvask::Messages::SpinnerStop>(manager, this, &Self::OnMessage);
}

void SpinnerComponentRender::OnMessage(unsigned long, const Orvask::Messages::SpinnerInitialize& message)
{
    if (const auto main = mRenderable.GetRenderObject(kMainScene).lock())
    {
        main->SetScale(Math::CVector3f(message.scale, message.scale, message.scale));
    }
    mShowBackground = message.showBackground;
    mShowConnectivity = message.showConnectivity;
    const auto show = [this](const StringId& name, bool visible) {
        EmitOnOwner(GetId(), FrameworkMessages::SetRenderObjectVisibility(RenderObjectFinder::CreateRenderableAgnostic(name), visible));
    };
    show(kSpinner, true);
    show(kBackground, mShowBackground);
    show(kConnectivity, mShowConnectivity);
    mSpeed = message.rotationSpeed;
}

void SpinnerComponentRender::OnMessage(unsigned long, const Orvask::Messages::SpinnerSpin&)
{
    mSpinning = true;
    mRenderable.SetEnabled(true);
}

void SpinnerComponentRender::OnMessage(unsigned long, const Orvask::Messages::SpinnerStop&)
{
    mSpinning = false;
    mRenderable.SetEnabled(false);
}

void SpinnerComponentRender::DoUpdate(float dt)
{
    if (!mSpinning)
    {
        return;
    }
    mFade = std::clamp(mFade + dt, -kFadeLimit, kFadeLimit);
    mRenderable.SetVertexColorAlpha(std::clamp(mFade, 0.0f, 1.0f));
    mAngle += mSpeed * dt;
    if (const auto spinner = mSpinnerObject.lock())
    {
        spinner->SetLocalRotation(Math::CQuaternion(0.0f, 0.0f, mAngle));
    }
}
} // namespace Orvask
