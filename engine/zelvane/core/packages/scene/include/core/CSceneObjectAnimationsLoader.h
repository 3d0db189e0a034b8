#pragma once

#include "core/ISceneObjectLoader.h"

class CSceneObjectAnimationSystem;

// The scene-file loader of "Animation" and "Animations" elements: each attaches an instance of the
// clip named by "animationData" to the node, with its playback attributes.
class CSceneObjectAnimationsLoader : public ISceneObjectLoader
{
public:
    explicit CSceneObjectAnimationsLoader(CSceneObjectAnimationSystem* system) : mSystem(system) {}
    bool Load(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node) override;

private:
    bool LoadAnimation(const Xml::CXmlNode& element, CSceneObject* node);

    CSceneObjectAnimationSystem* mSystem;
};
