#pragma once

#include "Framework/Platform/PlatformTypes.h"
#include "core/CVector2i.h"

namespace Engine::Framework
{
class Application;

// The screen's size and rotation, the game size the layers lay out in, and the texture resolution
// class: 0 for large screens (the high-resolution file variants), 1 for normal, 2 for small ones.
class Screen
{
public:
    explicit Screen(Application& application) : mApplication(application) {}
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The first size; a low-memory device gets one texture resolution class lower.
    void Init(const Math::CVector2i& size);
    // Nothing for the current size; otherwise new sizes, projection, viewports and a
    // SystemScreenSizeChange message.
    void UpdateScreenSize(const Math::CVector2i& size);
    void UpdateOrientation(EScreenRotation rotation);
    void UpdateProjection();

    const Math::CVector2i& GetScreenSize() const { return mScreenSize; }
    const Math::CVector2i& GetGameSize() const { return mGameSize; }
    EScreenRotation GetRotation() const { return mRotation; }
    int GetTextureResolution() const { return mTextureResolution; }

private:
    void ApplySizeRules(const Math::CVector2i& size);

    Application& mApplication;
    Math::CVector2i mScreenSize;
    EScreenRotation mRotation = EScreenRotation_0;
    Math::CVector2i mGameSize;
    int mTextureResolution = 1;
};
} // namespace Engine::Framework
