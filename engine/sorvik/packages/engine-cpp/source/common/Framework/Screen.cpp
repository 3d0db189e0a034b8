/*
 * Derives the game size and the texture level from the screen size, then passes the sizes on to
 * the renderer, the system and message listeners. Init only fills the stored values, while
 * UpdateScreenSize and UpdateOrientation also push the projection out.
 */
#include "Framework/Screen.h"

#include "Framework/Application.h"
#include "Framework/Messages/SystemMessages.h"

namespace Engine::Framework
{
namespace
{
constexpr int kSmallScreenSide = 480;  // up to this: doubled game size, small textures
constexpr int kLargeScreenSide = 1501; // from this: halved game size, high-resolution textures

IFrameRenderManager* RenderManager()
{
    return Engine::Common::Singleton<IFrameRenderManager*>::Get();
}
} // namespace

void Screen::ApplySizeRules(const Math::CVector2i& size)
{
    mScreenSize = size;
    const int longer = size.x > size.y ? size.x : size.y;
    // A longer side of 480 is doubled to 960, 481 to 1500 stay as they are, and 1501 is halved to
    // 750 by integer division.
    if (longer > kSmallScreenSide)
    {
        const bool large = longer >= kLargeScreenSide;
        mGameSize = large ? Math::CVector2i(size.x / 2, size.y / 2) : size;
        mTextureResolution = large ? 0 : 1;
    }
    else
    {
        mGameSize = Math::CVector2i(size.x * 2, size.y * 2);
        mTextureResolution = 2;
    }
}

void Screen::Init(const Math::CVector2i& size)
{
    ApplySizeRules(size);
    // A low-memory device moves one step towards small textures, and the check keeps the level
    // from passing 2.
    if (mApplication.IsRunningInLowPhysicalMemDevice() && mTextureResolution < 2)
    {
        ++mTextureResolution;
    }
}

void Screen::UpdateScreenSize(const Math::CVector2i& size)
{
    if (size == mScreenSize)
    {
        return;
    }
    // The new sizes must be stored first, because UpdateProjection and the message below read them
    // from the members.
    ApplySizeRules(size);
    UpdateProjection();
    if (ISystem* system = mApplication.GetSystem())
    {
        system->SetScreenSize(size);
    }
    mApplication.UpdateSizes();
    ApplicationUtils::EmitMessage(0, Messages::SystemScreenSizeChange{mGameSize, mScreenSize});
}

void Screen::UpdateOrientation(EScreenRotation rotation)
{
    mRotation = rotation;
    UpdateProjection();
    mApplication.UpdateSizes();
}

void Screen::UpdateProjection()
{
    if (IFrameRenderManager* render = RenderManager())
    {
        render->UpdateProjection(mGameSize, mScreenSize);
    }
}
} // namespace Engine::Framework
