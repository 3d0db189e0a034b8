#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/ApplicationSystems.h"

class CSceneObject;

namespace Engine::Framework::ZelvaneWrapper
{
// The on-screen debug messages' place: the root of the layer they are shown on, their own clock
// and their font.
class DebugMessagesMng : public IFrameDebugMessages
{
public:
    DebugMessagesMng();

    // Advances the clock by whole milliseconds unless paused.
    void Update(float delta) override;
    // The messages go under the root of that render layer.
    void SetLayer(const Engine::Common::StringId& layer) override;
    void SetFont(const char* name) { mFontId = CStringId(name); }
    void SetPaused(bool paused) { mPaused = paused; }

    float GetTotalTime() const { return mTotalTime; }
    float GetFrameTime() const { return mFrameTime; }
    const CStringId& GetFontId() const { return mFontId; }
    Engine::Common::WeakPtr<CSceneObject> GetLayerRoot() const { return mLayerRoot; }

private:
    Engine::Common::WeakPtr<CSceneObject> mLayerRoot;
    float mTotalTime = 0.0f;
    float mFrameTime = 0.0f;
    bool mPaused = false;
    CStringId mFontId;
};
} // namespace Engine::Framework::ZelvaneWrapper
