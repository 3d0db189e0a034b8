#include "Framework/Implementation/ZelvaneWrapper/DebugMessagesMng.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"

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

void DebugMessagesMng::Update(float delta)
{
    if (mPaused)
    {
        return;
    }
    mFrameTime = std::floor(delta * 1000.0f) / 1000.0f;
    mTotalTime += mFrameTime;
}

void DebugMessagesMng::SetLayer(const Engine::Common::StringId& layer)
{
    if (RenderMng* render = RenderMng::Get())
    {
        mLayerRoot = render->GetRoot(layer);
    }
}
} // namespace Engine::Framework::ZelvaneWrapper
