/*
 * Shows on-screen debug messages in a chosen render layer, with its own pausable timer. SetLayer
 * picks the layer, and Update creates the message display once that layer's root exists.
 */
#include "Framework/Implementation/ZelvaneWrapper/DebugMessagesMng.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "core/CHudMessages.h"
#include "core/CSceneObject.h"

#include <cmath>

namespace Engine::Framework::ZelvaneWrapper
{
DebugMessagesMng::DebugMessagesMng()
{
    if (Application::ms_pInstance != nullptr)
    {
        mFontId = CStringId(Application::ms_pInstance->GetDefaultFontId());
    }
}

DebugMessagesMng::~DebugMessagesMng() = default;

void DebugMessagesMng::Update(float delta)
{
    if (mTimer.paused)
    {
        return;
    }
    // The step is cut down to whole milliseconds: 0.0167 becomes 0.016. The total adds up the cut
    // steps, so it can run behind real time.
    mTimer.delta = std::floor(delta * 1000.0f) / 1000.0f;
    mTimer.total += mTimer.delta;

    Engine::Common::SharedPtr<CSceneObject> root = mLayerRoot.lock();
    // The root is held weakly, so no layer chosen or a destroyed layer both end here.
    if (!root)
    {
        return;
    }
    if (!mHudMessages)
    {
        CFonts* fonts = ZVWResourceMng::m_Instance != nullptr ? ZVWResourceMng::m_Instance->GetFonts() : nullptr;
        mHudMessages = std::make_unique<CHudMessages>(root.get(), fonts, mFontId, Math::CVector3f(0.0f, 0.0f, 0.0f),
                                                      -1, 5000, true);
    }
    mHudMessages->Update(mTimer);
}

void DebugMessagesMng::SetLayer(const Engine::Common::StringId& layer)
{
    if (RenderMng* render = RenderMng::Get())
    {
        mLayerRoot = render->GetRoot(layer);
    }
}
} // namespace Engine::Framework::ZelvaneWrapper
