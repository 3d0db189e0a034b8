#pragma once

#include "core/ISceneObjectLoader.h"

class CEffects;

// The scene-file "Effects" (a list) and "Effect" elements: named entries of the node's effects
// component, optionally played at once. Without a registry nothing is read or created.
class CSceneObjectEffectsLoader : public ISceneObjectLoader
{
public:
    explicit CSceneObjectEffectsLoader(CEffects* effects) : mEffects(effects) {}

    // Always true.
    bool Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object) override;
    // "effectData" (the definition) and "name" (the entry); "play" starts it.
    void LoadEffect(const Xml::CXmlNode& node, CSceneObject* object);

private:
    CEffects* mEffects;
};
