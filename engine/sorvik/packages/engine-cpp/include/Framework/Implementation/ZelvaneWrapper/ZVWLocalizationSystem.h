#pragma once

#include "Common/LocalizationParameters.h"
#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Common/String.h"
#include "Framework/ApplicationSystems.h"
#include "core/CString.h"

class CLocalizationSystem;
class CSceneObject;

namespace Engine::Framework::ZelvaneWrapper
{
// Localised texts with up to eight positional parameters: the i-th value fills the parameter named
// by the digit i ("0" to "7").
class IZVWLocalizationSystem : public IFrameLocalizationSystem
{
public:
    virtual CString GetText(const Engine::Common::StringId& key,
                            const Engine::Common::LocalizationParameters& parameters) const = 0;
};

class ZVWLocalizationSystem : public IZVWLocalizationSystem
{
public:
    static constexpr int kMaxParameters = 8;
    static constexpr unsigned int kTextBufferSize = 1024;

    // The application's instance (in the localisation slot), or null.
    static ZVWLocalizationSystem* Get();

    void SetLocalizationSystem(CLocalizationSystem* system) { mSystem = system; }
    CLocalizationSystem* GetLocalizationSystem() const { return mSystem; }

    // The key's text; empty with more than eight values or without a localisation system.
    CString GetText(const Engine::Common::StringId& key,
                    const Engine::Common::LocalizationParameters& parameters) const override;
    // Prints the key's text into the node's text component (nothing with more than eight values),
    // then updates the node.
    void SetText(CSceneObject* object, const Engine::Common::StringId& key,
                 const Engine::Common::LocalizationParameters& parameters) const;
    // The same into the render object's node (nothing once it is gone), which then lays out again.
    void SetText(const Engine::Common::WeakPtr<IRenderObject>& object, const Engine::Common::StringId& key,
                 const Engine::Common::LocalizationParameters& parameters) const;

private:
    CLocalizationSystem* mSystem = nullptr;
};
} // namespace Engine::Framework::ZelvaneWrapper
