#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/ApplicationSystems.h"
#include "core/CTimer.h"

#include <memory>

class CHudMessages;
class CSceneObject;

namespace Engine::Framework::ZelvaneWrapper
{
// The on-screen debug messages' place: the root of the layer they are shown on, their own clock
// and their font.
class DebugMessagesMng : public IFrameDebugMessages
{
public:
    DebugMessagesMng();
    ~DebugMessagesMng() override;

    // Advances the clock by whole milliseconds unless paused, then the message list while the
    // layer's root exists (made under that root on first use).
    void Update(float delta) override;
    // The messages go under the root of that render layer.
    void SetLayer(const Engine::Common::StringId& layer) override;
    void SetFont(const char* name) { mFontId = CStringId(name); }
    void SetPaused(bool paused) { mTimer.paused = paused; }

    float GetTotalTime() const { return static_cast<float>(mTimer.total); }
    float GetFrameTime() const { return mTimer.delta; }
    // Null until the first update with a layer.
    CHudMessages* GetZVHudMessages() const { return mHudMessages.get(); }
    const CStringId& GetFontId() const { return mFontId; }
    Engine::Common::WeakPtr<CSceneObject> GetLayerRoot() const { return mLayerRoot; }

private:
    Engine::Common::WeakPtr<CSceneObject> mLayerRoot;
    CTimer mTimer;
    CStringId mFontId;
    std::unique_ptr<CHudMessages> mHudMessages;
};
} // namespace Engine::Framework::ZelvaneWrapper
